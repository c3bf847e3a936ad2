#pragma once
/// The town atlas: one painted picture that holds every surface the town's meshes map onto, and
/// a matching mask of what glows at night.
///
/// Walls and plain parts are painted pale and take their colour from the vertex colours, so one
/// plaster cell serves ochre, rose, mint and sky-blue houses alike. Cells in the cut-out rows
/// (grilles, leaves, washing, bunting, fence) carry coverage in alpha; elsewhere alpha is 1.
#include <cstdint>

#include "content/art/town/mesh_builder.hpp"
#include "engine/render/image.hpp"

namespace content::art {

/// A cell of the atlas. The grid is 8 x 8; the value is row * 8 + column.
enum class Cell : std::uint8_t {
    // Walls, one cell per bay and storey.
    Plaster,
    PlasterStreaked,
    PlasterDamp,
    PlasterPeeling,
    Brick,
    BrickOld,
    Concrete,
    RoofSlab,
    // Windows whose glass glows at night, and their twins that stay dark.
    WindowGrille,
    WindowShutters,
    WindowArched,
    WindowBars,
    WindowGrilleDark,
    WindowShuttersDark,
    WindowArchedDark,
    WindowBarsDark,
    // Street level.
    DoorWood,
    DoorMetal,
    ShutterClosed,
    ShopInterior,
    ShutterRoll,
    AwningStripes,
    AwningPlain,
    TinSheet,
    // Cut-out.
    BalconyGrille,
    Washing,
    Railing,
    ChainFence,
    PalmFrond,
    BananaLeaf,
    LeafClump,
    Bunting,
    // Ground.
    Asphalt,
    AsphaltPatched,
    PavementTiles,
    Kerb,
    MarketPavers,
    BrickLane,
    Dirt,
    StoneSteps,
    // Things.
    WaterRipples,
    MudBank,
    WoodPlanks,
    BoatHull,
    RustMetal,
    Junk,
    Crates,
    Sacks,
    Bark,
    Grain,
    Cloth,
    Posters,
    LampGlow,
    Produce,
    ShelfGoods,
    Skyline,
    // Far models and paint.
    FarStorey,
    FarStoreyDark,
    FarShop,
    Paint,
    FloorTiles,
    FloorBoards,
    Tarpaulin,
    Mattress,
};

inline constexpr int kAtlasGrid = 8;

/// What a shop opening shows behind its rolled-up shutter: each is one part of
/// `Cell::ShopInterior`, so neighbouring shops sell visibly different things.
enum class ShopStock : std::uint8_t { Groceries, Cloth, Phones, Medicine, Sweets, Hardware };
inline constexpr int kShopStockCount = 6;

/// The UV rectangle of a cell, pulled in a little from its edges so filtering does not bleed.
UvRect cellUv(Cell cell);
/// The part of the shop cell that shows this stock.
UvRect shopStockUv(ShopStock stock);
/// Whether a cell's pixels are cut out by alpha (its meshes go in `Surface::Cutout`).
bool isCutoutCell(Cell cell);
/// Whether a cell's glass or bulb lights up in the night mask.
bool glowsAtNight(Cell cell);

struct TownAtlas {
    /// sRGB colour; alpha is coverage in the cut-out cells and 1 elsewhere.
    engine::Image albedo;
    /// White where lit windows, shop interiors and lamps glow; black elsewhere. Same layout as the
    /// albedo at a quarter of its side, so the renderer can mask emission with it at night.
    engine::Image emission;
};

/// Paints the atlas. `size` is the albedo's side in pixels (a power of two, 256 or more); the same
/// seed and size give the same pixels.
TownAtlas paintTownAtlas(std::uint32_t seed = 1, int size = 2048);

}  // namespace content::art
