/*
 * Paints one square picture of 8 by 8 cells plus a smaller mask of what shines, and tells meshes
 * which rectangle to sample. `paintTownAtlas` gives every cell a pen over the same square of both
 * pictures, `paintCell` hands that pen to the cell's painter, and the finished mask is then shrunk
 * by four. The cell's enum value is the shared key: it sets the painted square, the rectangle from
 * `cellUv` and the random seed. Reordering the enum moves painting and lookup together, but
 * changes the random detail and can break the range test in `isCutoutCell`.
 */
#include "content/art/town/atlas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "content/art/town/atlas_painters.hpp"

namespace content::art {

using engine::Color;
using engine::Vec2;

// Brick has the value 4, so it is column 4 of row 0: u runs from about 0.502 to 0.623 and v from
// 0.877 to 0.998. `paintTownAtlas` splits the value into column and row in the same way, which is
// what makes a lookup land on the painted square.
UvRect cellUv(Cell cell) {
    const int i = static_cast<int>(cell);
    const int col = i % kAtlasGrid, row = i / kAtlasGrid;
    const float g = 1.0f / kAtlasGrid;
    // A 1/64-cell inset keeps the sampler (and the first mip levels) inside the cell.
    const float inset = g / 64.0f;
    // Rows are counted from the top of the picture; v = 0 is its bottom.
    const float u0 = col * g + inset, u1 = (col + 1) * g - inset;
    const float v1 = 1 - row * g - inset, v0 = 1 - (row + 1) * g + inset;
    return {{u0, v0}, {u1, v1}};
}

// The run from BalconyGrille to Bunting, 24 to 31, is tested as a range, so those cells must stay
// together in the enum. A cut-out cell outside the run needs its own test, as Skyline has.
bool isCutoutCell(Cell cell) {
    const int i = static_cast<int>(cell);
    return (i >= static_cast<int>(Cell::BalconyGrille) && i <= static_cast<int>(Cell::Bunting)) ||
           cell == Cell::Skyline;
}

// This list is kept apart from the painting. The four window cells in it are the ones `paintCell`
// draws with `glows` set, so a change on one side alone would make the answer disagree with the
// mask.
bool glowsAtNight(Cell cell) {
    switch (cell) {
        case Cell::WindowGrille:
        case Cell::WindowShutters:
        case Cell::WindowArched:
        case Cell::WindowBars:
        case Cell::ShopInterior:
        case Cell::LampGlow:
        case Cell::FarStorey:
        case Cell::FarShop:
            return true;
        default:
            return false;
    }
}

// Medicine is 3, so it lies in the right-hand column of the middle row: s from 0.5 to 1 and t from
// 1/3 to 2/3. `stockBay` paints by the same halves and thirds, so the two must change together.
// The remainder wraps a value past the last stock back to the first ones.
UvRect shopStockUv(ShopStock stock) {
    const int i = static_cast<int>(stock) % kShopStockCount;
    // Bays count down from the top of the cell; t counts up from its bottom.
    const float s0 = (i % 2) * 0.5f, t1 = 1 - (i / 2) / 3.0f;
    return cellUv(Cell::ShopInterior).sub(s0, t1 - 1 / 3.0f, s0 + 0.5f, t1);
}

namespace atlas_detail {
namespace {

// There is no default case, so a compiler that checks switches over enums can point out a new cell
// without a painter. Such a cell would keep the opaque white that `paintTownAtlas` starts from.
void paintCell(Cell cell, Pen& p) {
    switch (cell) {
        case Cell::Plaster:
            return plaster(p, false, false, false);
        case Cell::PlasterStreaked:
            return plaster(p, true, false, false);
        case Cell::PlasterDamp:
            return plaster(p, true, true, false);
        case Cell::PlasterPeeling:
            return plaster(p, false, true, true);
        case Cell::Brick:
            return bricks(p, false);
        case Cell::BrickOld:
            return bricks(p, true);
        case Cell::Concrete:
            return concrete(p, false);
        case Cell::RoofSlab:
            return concrete(p, true);
        case Cell::WindowGrille:
            // The last argument salts the window's random draws. The eight window cells use 1 to
            // 8, so a dark window picks its own frame colour and need not match its lit twin.
            return window(p, WindowStyle::Grille, true, 1);
        case Cell::WindowShutters:
            return window(p, WindowStyle::Shutters, true, 2);
        case Cell::WindowArched:
            return window(p, WindowStyle::Arched, true, 3);
        case Cell::WindowBars:
            return window(p, WindowStyle::Bars, true, 4);
        case Cell::WindowGrilleDark:
            return window(p, WindowStyle::Grille, false, 5);
        case Cell::WindowShuttersDark:
            return window(p, WindowStyle::Shutters, false, 6);
        case Cell::WindowArchedDark:
            return window(p, WindowStyle::Arched, false, 7);
        case Cell::WindowBarsDark:
            return window(p, WindowStyle::Bars, false, 8);
        case Cell::DoorWood:
            return door(p, false);
        case Cell::DoorMetal:
            return door(p, true);
        case Cell::ShutterClosed:
            return rollingShutter(p);
        case Cell::ShopInterior:
            return shopInterior(p);
        case Cell::ShutterRoll:
            return shutterRoll(p);
        case Cell::AwningStripes:
            return awning(p, true);
        case Cell::AwningPlain:
            return awning(p, false);
        case Cell::TinSheet:
            return tinSheet(p);
        case Cell::BalconyGrille:
            return balconyGrille(p);
        case Cell::Washing:
            return washing(p);
        case Cell::Railing:
            return railing(p);
        case Cell::ChainFence:
            return chainFence(p);
        case Cell::PalmFrond:
            return palmFrond(p);
        case Cell::BananaLeaf:
            return bananaLeaf(p);
        case Cell::LeafClump:
            return leafClump(p);
        case Cell::Bunting:
            return bunting(p);
        case Cell::Asphalt:
            return asphalt(p, false);
        case Cell::AsphaltPatched:
            return asphalt(p, true);
        case Cell::PavementTiles:
            return pavementTiles(p);
        case Cell::Kerb:
            return kerb(p);
        case Cell::MarketPavers:
            return marketPavers(p);
        case Cell::BrickLane:
            return brickLane(p);
        case Cell::Dirt:
            return dirt(p);
        case Cell::StoneSteps:
            return stoneSteps(p);
        case Cell::WaterRipples:
            return water(p);
        case Cell::MudBank:
            return mudBank(p);
        case Cell::WoodPlanks:
            return woodPlanks(p);
        case Cell::BoatHull:
            return boatHull(p);
        case Cell::RustMetal:
            return rust(p);
        case Cell::Junk:
            return junk(p);
        case Cell::Crates:
            return crates(p);
        case Cell::Sacks:
            return sacks(p);
        case Cell::Bark:
            return bark(p);
        case Cell::Grain:
            return grain(p);
        case Cell::Cloth:
            return cloth(p);
        case Cell::Posters:
            return posters(p);
        case Cell::LampGlow:
            return lampGlow(p);
        case Cell::Produce:
            return produce(p);
        case Cell::ShelfGoods:
            return shelfGoods(p);
        case Cell::Skyline:
            return skyline(p);
        case Cell::FarStorey:
            return farStorey(p, true, false);
        case Cell::FarStoreyDark:
            return farStorey(p, false, false);
        case Cell::FarShop:
            return farStorey(p, true, true);
        case Cell::Paint:
            return paint(p);
        case Cell::FloorTiles:
            return floorTiles(p);
        case Cell::FloorBoards:
            return floorBoards(p);
        case Cell::Tarpaulin:
            return tarpaulin(p);
        case Cell::Mattress:
            return mattress(p);
    }
}

// A box filter down by a whole factor.
engine::Image downsample(const engine::Image& src, int factor) {
    engine::Image out;
    out.width = src.width / factor;
    out.height = src.height / factor;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                // Adds up one channel over a block and divides, rounding down: with a factor of 4,
                // eight white and eight black samples give 2040 / 16 = 127.
                int sum = 0;
                for (int j = 0; j < factor; ++j)
                    for (int i = 0; i < factor; ++i)
                        sum += src.pixels[(static_cast<std::size_t>(y * factor + j) * src.width + x * factor +
                                           i) *
                                              4 +
                                          ch];
                out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4 + ch] =
                    static_cast<std::uint8_t>(sum / (factor * factor));
            }
    return out;
}

engine::Image blank(int size, std::uint8_t value, std::uint8_t alpha) {
    engine::Image img;
    img.width = img.height = size;
    img.pixels.resize(static_cast<std::size_t>(size) * size * 4);
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = img.pixels[i + 1] = img.pixels[i + 2] = value;
        img.pixels[i + 3] = alpha;
    }
    return img;
}

}  // namespace
}  // namespace atlas_detail

using namespace atlas_detail;

TownAtlas paintTownAtlas(std::uint32_t seed, int size) {
    // A power of two has a single bit set, so 2048 & 2047 is 0, while 768 & 767 is 512 and is
    // refused. This also keeps the divisions by 8 and by 4 below exact.
    if (size < 256 || (size & (size - 1)) != 0)
        throw std::invalid_argument("town atlas size must be a power of two >= 256");
    TownAtlas atlas;
    atlas.albedo = blank(size, 255, 255);
    // Both pictures get their full size before the loop, because the canvases are laid over them
    // while cells are painted in parallel.
    engine::Image glow = blank(size, 0, 255);
    const int cellPx = size / kAtlasGrid;
    // Each cell paints only its own square of the two pictures.
    paintInParallel(kAtlasGrid * kAtlasGrid, [&](int i) {
        const Cell cell = static_cast<Cell>(i);
        const int x = (i % kAtlasGrid) * cellPx, y = (i / kAtlasGrid) * cellPx;
        // The seed comes from the cell's index and not from the order in which cells finish, so
        // parallel painting stays repeatable. The last value is pixels per pen unit: a cell is 256
        // units wide, so a 2048 atlas gives 1 and a 256 atlas gives 0.125.
        Pen pen{Canvas(atlas.albedo, x, y, cellPx, cellPx), Canvas(glow, x, y, cellPx, cellPx),
                seed * 977u + static_cast<std::uint32_t>(i) * 131u, cellPx / 256.0f};
        paintCell(cell, pen);
    });
    atlas.emission = downsample(glow, 4);
    return atlas;
}

}  // namespace content::art
