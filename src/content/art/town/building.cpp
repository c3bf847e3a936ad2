#include "content/art/town/building.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/town/atlas.hpp"
#include "content/art/town/mesh_builder.hpp"
#include "engine/math/random.hpp"

namespace content::art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Faded washes, as the sun and the monsoon leave them.
constexpr std::array<std::uint32_t, 13> kPlaster = {0xe3b35f, 0xdcbb86, 0xdf9f98, 0xe6afb3, 0xa9d6b9,
                                                    0x9fc6e0, 0xb7d2e6, 0xece0c6, 0xc9da9e, 0xc8b6d8,
                                                    0xeaa886, 0xeeece6, 0x93d0c8};
// The draws from this table, in the House constructor and in awning(), spell out the index range 0
// to 4, so a change of length has to reach both.
constexpr std::array<std::uint32_t, 5> kShutter = {0x8aaecb, 0x95b98f, 0xb9b9b0, 0xcf8a66, 0xd7c37a};

// One factor scales all three channels, and green gets a second, weaker one that shifts the hue a
// little. With amount 0.05, brightness moves by up to 5% and green by up to 1.5% more. Alpha is
// kept and nothing is clamped.
Color jitter(Color c, engine::Random& rng, float amount) {
    const float k = 1 + rng.floatRange(-amount, amount);
    return Color(c.r * k, c.g * k * (1 + rng.floatRange(-amount, amount) * 0.3f), c.b * k, c.a);
}

// A vertical wall in the building's space: points are (along, height, depth into the wall).
struct Wall {
    Vec3 origin;
    Vec3 right;  // unit, along the wall as seen from outside
    // The outward normal follows from the direction of right, so reversing right turns the wall
    // inside out. For the front, up (0,1,0) cross (1,0,0) gives (0,0,-1), towards the street.
    Vec3 out() const { return glm::cross(engine::kUp, right); }
    // Positive depth goes into the building. Parts that stand proud of the wall add a multiple of
    // out() to the result instead.
    Vec3 at(float u, float y, float depth = 0) const {
        return origin + right * u + Vec3(0, y, 0) - out() * depth;
    }
};

// The wall cell is painted for one bay of one storey; every piece of wall maps the part of the
// cell it covers, so stains and patches line up around openings.
struct Tile {
    // The rectangle on the wall, in wall units, over which the whole cell is stretched: u0 and y0
    // are its lower corner.
    float u0, width, y0, height;
};

// The piece is given in wall units and turned into fractions of the tile. In a 2.9 wide bay, a
// piece from 0.825 to 2.075 takes the cell from 0.28 to 0.72. Shades go corner by corner: origin,
// origin plus second edge, the opposite corner, origin plus first edge, so for an upright panel
// the first and last values are the bottom.
void wallPiece(MeshBuilder& b, const Wall& w, float u0, float u1, float y0, float y1, const UvRect& cell,
               const Tile& t, float depth = 0, Vec4 shade = Vec4(1)) {
    // Callers cut walls around openings without checking for leftovers; slivers and negative sizes
    // drop out here.
    if (u1 - u0 < 1e-3f || y1 - y0 < 1e-3f) return;
    const float s0 = (u0 - t.u0) / t.width, s1 = (u1 - t.u0) / t.width;
    const float t0 = (y0 - t.y0) / t.height, t1 = (y1 - t.y0) / t.height;
    b.panel(w.at(u0, y0, depth), w.right * (u1 - u0), Vec3(0, y1 - y0, 0),
            cell.sub(std::clamp(s0, 0.f, 1.f), std::clamp(t0, 0.f, 1.f), std::clamp(s1, 0.f, 1.f),
                     std::clamp(t1, 0.f, 1.f)),
            shade);
}

// A hole in the wall from (u0, y0) to (u1, y1), `depth` deep, with its four reveals; the back of
// the hole is left to the caller.
void reveals(MeshBuilder& b, const Wall& w, float u0, float u1, float y0, float y1, float depth,
             const UvRect& cell, float dark = 0.62f) {
    // The order of a panel's two edges sets the side it faces: the second crossed with the first
    // points to the viewer. That is why the two jambs start at opposite ends of the depth, so both
    // face into the opening.
    const Vec3 in = -w.out() * depth, up(0, y1 - y0, 0), across = w.right * (u1 - u0);
    const UvRect strip = cell.sub(0, 0, 0.08f, 1);
    b.panel(w.at(u0, y0), in, up, strip, Vec4(1, 1, dark, dark));
    b.panel(w.at(u1, y0, depth), -in, up, strip, Vec4(dark, dark, 1, 1));
    // The soffit starts at the back and comes forward, so its dark corners are the first and last.
    // The floor panel below runs the other way and has them in the middle.
    b.panel(w.at(u0, y1, depth), across, -in, cell.sub(0, 0, 1, 0.08f), Vec4(dark * 0.8f, 1, 1, dark * 0.8f));
    b.panel(w.at(u0, y0), across, in, cell.sub(0, 0, 1, 0.08f), Vec4(1, dark, dark, 1));
}

// A ledge along the wall at height y: front, top and underside (the underside darker).
void ledge(MeshBuilder& b, const Wall& w, float u0, float u1, float y, float h, float jut,
           const UvRect& cell) {
    // The front face stands jut away from the wall, and top and underside bridge the gap. Callers
    // pass a u0 below zero and a u1 past the wall's end to let the ledge overhang the corners.
    const Vec3 out = w.out() * jut, across = w.right * (u1 - u0);
    const Vec3 base = w.at(u0, y) + out;
    b.panel(base, across, Vec3(0, h, 0), cell.sub(0, 0, 1, 0.1f), Vec4(0.85f, 1, 1, 0.85f));
    b.panel(base + Vec3(0, h, 0), across, -out, cell.sub(0, 0, 1, 0.05f), Vec4(1.05f));
    b.panel(w.at(u0, y), across, out, cell.sub(0, 0, 1, 0.05f), Vec4(0.55f));
    // Ends, so a ledge does not look like paper from the side.
    b.panel(w.at(u0, y), out, Vec3(0, h, 0), cell.sub(0, 0, 0.05f, 0.1f), Vec4(0.8f));
    b.panel(w.at(u1, y) + out, -out, Vec3(0, h, 0), cell.sub(0, 0, 0.05f, 0.1f), Vec4(0.8f));
}

// Repeating a cell in the list raises its odds: {Brick, Brick, BrickOld} gives Brick two times in
// three. The list must not be empty, since the last index is its size less one.
Cell pick(engine::Random& rng, std::initializer_list<Cell> cells) {
    const int i = rng.intRange(0, static_cast<int>(cells.size()) - 1);
    return *(cells.begin() + i);
}

// Holds the state of one house while it is built. The builder's colour and surface stay set
// between calls, so each part sets what it needs before adding panels.
struct House {
    // A reference, not a copy: the plan has to outlive the House.
    const BuildingDesign& plan;
    engine::Random rng;
    MeshBuilder b;
    Model model;
    float w, d;
    int bays;
    float bayW;
    float groundH, storeyH, top;
    Color wall, trim, shutter;
    Cell wallCell, groundCell, windowStyle;
    bool brick;

    // The members are settled in an order that matters twice: later ones use earlier ones, and the
    // random draws follow the same sequence. Some draws happen only when the plan leaves a choice
    // open, so fixing the finish or the colour also shifts what comes after.
    explicit House(const BuildingDesign& s) : plan(s), rng(s.seed * 7919u + 17u), b("building") {
        w = std::clamp(s.width, 3.0f, 20.0f);
        d = std::clamp(s.depth, 4.0f, 20.0f);
        // The same clamp as in storeys(); top is worked out from this value and the floor loops
        // use the other, so the two must agree.
        const int storeys = std::clamp(s.storeys, 2, 6);
        // Bays aim at 2.9 wide and then stretch to fill the front exactly. A width of 10 gives
        // 3.45, rounded to 3 bays of 3.33.
        bays = std::max(1, static_cast<int>(std::lround(w / 2.9f)));
        bayW = w / static_cast<float>(bays);
        groundH = s.frontage == Frontage::Shop ? rng.floatRange(3.5f, 3.9f) : rng.floatRange(3.1f, 3.4f);
        storeyH = rng.floatRange(2.95f, 3.25f);
        // The ground floor has its own height, so only the storeys above it count here: 3.7 + 3.1
        // * 2 = 9.9 for three storeys.
        top = groundH + storeyH * static_cast<float>(storeys - 1);
        // The chance is drawn only for FromSeed; a plan that names its finish skips it.
        brick = s.finish == Finish::Brick || (s.finish == Finish::FromSeed && rng.chance(0.18f));
        // A given index wraps round the palette, and a negative one asks for a random colour.
        // Brick houses go through this step too, though the result only tints plaster.
        const int ci =
            s.colorIndex >= 0 ? s.colorIndex % plasterColorCount() : rng.intRange(0, plasterColorCount() - 1);
        wall = brick ? Color(1, 1, 1, 1)
                     : jitter(Color::hex(kPlaster[static_cast<std::size_t>(ci)]), rng, 0.05f);
        // The trim sits seven places further round the 13 washes, so it never starts from the
        // wall's own colour: index 10 gives 17 % 13 = 4. The 13 has to follow the length of
        // kPlaster.
        trim = brick ? Color::hex(0xe9e1d2)
                     : jitter(Color::hex(kPlaster[static_cast<std::size_t>((ci + 7) % 13)]), rng, 0.04f);
        shutter = Color::hex(kShutter[static_cast<std::size_t>(rng.intRange(0, 4))]);
        // Rain streaks the upper floors; damp and knocks wear the street floor.
        wallCell = brick ? pick(rng, {Cell::Brick, Cell::Brick, Cell::BrickOld})
                         : pick(rng, {Cell::Plaster, Cell::PlasterStreaked, Cell::PlasterStreaked});
        // Brick runs unbroken to the ground. Plaster usually changes to a worn cell, but one entry
        // in four is wallCell itself.
        groundCell = brick
                         ? wallCell
                         : pick(rng, {Cell::PlasterDamp, Cell::PlasterPeeling, Cell::PlasterDamp, wallCell});
        windowStyle =
            pick(rng, {Cell::WindowGrille, Cell::WindowShutters, Cell::WindowArched, Cell::WindowBars});
    }

    // Seen from above, the four walls form a closed loop. Each origin is the corner where u = 0,
    // and each right is chosen so that out() points away from the house.
    Wall front() const { return {Vec3(-w / 2, 0, 0), Vec3(1, 0, 0)}; }
    Wall back() const { return {Vec3(w / 2, 0, d), Vec3(-1, 0, 0)}; }
    Wall left() const { return {Vec3(-w / 2, 0, d), Vec3(0, 0, -1)}; }
    Wall right() const { return {Vec3(w / 2, 0, 0), Vec3(0, 0, 1)}; }

    // Storey 0 is the ground floor. Storey 1 starts exactly at groundH, and each one after that is
    // storeyH higher.
    float storeyBase(int s) const { return s == 0 ? 0 : groundH + storeyH * static_cast<float>(s - 1); }
    float storeyTop(int s) const { return storeyBase(s) + (s == 0 ? groundH : storeyH); }
    int storeys() const { return std::clamp(plan.storeys, 2, 6); }

    Cell windowCell() {
        // Roughly half the windows can light up at night; the rest stay dark.
        const bool lit = rng.chance(0.5f);
        // The style is kept as an offset from WindowGrille and added to either the lit or the dark
        // base. This relies on both groups of four cells being listed in the same order without
        // gaps.
        const int style = static_cast<int>(windowStyle) - static_cast<int>(Cell::WindowGrille);
        // One window in five draws its style afresh and may land on the house style again, so
        // about 85% match: 0.8 + 0.2 / 4.
        const int pickStyle = rng.chance(0.8f) ? style : rng.intRange(0, 3);
        return static_cast<Cell>(static_cast<int>(lit ? Cell::WindowGrille : Cell::WindowGrilleDark) +
                                 pickStyle);
    }

    // The small margin keeps rounding from putting the first floor, whose base equals groundH,
    // into the ground cell.
    Cell cellAt(float y) const { return y < groundH - 0.01f ? groundCell : wallCell; }

    // One window in a bay of a wall: the wall around it, the reveals, the glass, a sill.
    void windowIn(const Wall& wl, float bu0, float bw, float y0, float h, float winW, float winH,
                  float sill) {
        // The bay is split into two full-height strips beside the opening and two short pieces
        // below and above it, all sharing one tile so the painting runs through. The opening must
        // fit: winW within bw, and sill plus winH within h. With bw 2.9 and winW 1.25, each side
        // strip is 0.825 wide.
        const UvRect cell = cellUv(cellAt(y0));
        const Tile tile{bu0, bw, y0, h};
        const float u0 = bu0 + (bw - winW) / 2, u1 = u0 + winW;
        const float wy0 = y0 + sill, wy1 = wy0 + winH;
        b.setColor(wall);
        // Darkens the two top corners, for the shade under the ledge above.
        const Vec4 underLedge(1, 0.86f, 0.86f, 1);
        wallPiece(b, wl, bu0, u0, y0, y0 + h, cell, tile, 0, underLedge);
        wallPiece(b, wl, u1, bu0 + bw, y0, y0 + h, cell, tile, 0, underLedge);
        wallPiece(b, wl, u0, u1, y0, wy0, cell, tile);
        wallPiece(b, wl, u0, u1, wy1, y0 + h, cell, tile, 0, underLedge);
        const float depth = 0.16f;
        reveals(b, wl, u0, u1, wy0, wy1, depth, cell);
        b.setColor(Color(1, 1, 1, 1));
        // The glass sits at the same depth as the reveals, which closes the back of the hole.
        // windowCell() draws from the random stream, so each window advances it.
        b.panel(wl.at(u0, wy0, depth), wl.right * winW, Vec3(0, winH, 0), cellUv(windowCell()),
                Vec4(0.8f, 0.9f, 0.9f, 0.8f));
        // A concrete sill that juts out and catches the light.
        b.setColor(trim);
        const Vec3 out = wl.out() * 0.1f;
        const Vec3 s0 = wl.at(u0 - 0.08f, wy0 - 0.08f) + out;
        const Vec3 across = wl.right * (winW + 0.16f);
        const UvRect c = cellUv(Cell::Concrete).sub(0, 0, 1, 0.1f);
        b.panel(s0, across, Vec3(0, 0.08f, 0), c, Vec4(0.8f, 1, 1, 0.8f));
        b.panel(s0 + Vec3(0, 0.08f, 0), across, -out, c, Vec4(1.1f));
        // A lintel shadow band over the window.
        b.panel(wl.at(u0 - 0.06f, wy1) + out * 0.5f, wl.right * (winW + 0.12f), Vec3(0, 0.12f, 0), c,
                Vec4(0.9f, 1, 1, 0.9f));
    }

    // The length is cut into equal columns close to tileW: 10 at 3.0 gives three columns of 3.33.
    // Each column is then built storey by storey, which keeps the cell at the same scale as on the
    // front.
    void plainWall(const Wall& wl, float length, float y0, float y1, float tileW, Cell cell) {
        const int n = std::max(1, static_cast<int>(std::lround(length / tileW)));
        const float tw = length / static_cast<float>(n);
        b.setColor(wall);
        for (int i = 0; i < n; ++i) {
            const float u0 = tw * static_cast<float>(i);
            for (int s = 0; s < storeys(); ++s) {
                // Clips the storey to the asked range; storeys wholly outside it are skipped.
                const float a = std::max(y0, storeyBase(s)), z = std::min(y1, storeyTop(s));
                if (z <= a) continue;
                // Only the house's own wall cell changes to the ground cell on the street floor. A
                // different side cell runs all the way down.
                wallPiece(b, wl, u0, u0 + tw, a, z, cellUv(s == 0 && cell == wallCell ? groundCell : cell),
                          {u0, tw, storeyBase(s), storeyTop(s) - storeyBase(s)});
            }
        }
    }

    // Starts at storey 1, as the ground floor belongs to the frontage methods.
    void upperStoreys() {
        const Wall f = front();
        // Balconies favour the middle bays and the upper floors.
        for (int s = 1; s < storeys(); ++s) {
            const float y0 = storeyBase(s), h = storeyH;
            for (int bay = 0; bay < bays; ++bay) {
                const float bu0 = bayW * static_cast<float>(bay);
                // Narrow bays and civic buildings get plain windows only. The first floor has
                // lower odds than those above it.
                const bool balcony = bayW > 2.2f && rng.chance(s == 1 ? 0.25f : 0.38f) && !plan.civic;
                if (balcony)
                    balconyIn(f, bu0, y0, h);
                else
                    windowIn(f, bu0, bayW, y0, h, std::min(1.25f, bayW * 0.55f), 1.45f, 0.85f);
            }
            // Needed after a balcony, which leaves the colour white.
            b.setColor(trim);
            ledge(b, f, -0.05f, w + 0.05f, y0 - 0.08f, 0.2f, 0.14f, cellUv(Cell::Concrete));
        }
    }

    void balconyIn(const Wall& f, float bu0, float y0, float h) {
        // A French door behind a slab with an iron grille; washing hangs on some.
        windowIn(f, bu0, bayW, y0, h, std::min(1.3f, bayW * 0.5f), 2.15f, 0.05f);
        // The slab stops 0.15 short of the bay on each side, so balconies in neighbouring bays
        // stay 0.3 apart.
        const float u0 = bu0 + 0.15f, u1 = bu0 + bayW - 0.15f;
        const float jut = rng.floatRange(0.8f, 1.1f);
        const Vec3 out = f.out() * jut;
        b.setColor(trim);
        const Vec3 a = f.at(u0, y0 - 0.05f), across = f.right * (u1 - u0);
        const UvRect slab = cellUv(Cell::Concrete);
        b.panel(a + out, across, Vec3(0, 0.16f, 0), slab.sub(0, 0, 1, 0.1f), Vec4(0.85f, 1, 1, 0.85f));
        b.panel(a + out + Vec3(0, 0.16f, 0), across, -out, slab.sub(0, 0, 1, 0.3f));
        b.panel(a, across, out, slab.sub(0, 0, 1, 0.3f), Vec4(0.5f, 0.7f, 0.7f, 0.5f));
        b.panel(a, out, Vec3(0, 0.16f, 0), slab.sub(0, 0, 0.1f, 0.1f), Vec4(0.8f));
        b.panel(a + across + out, -out, Vec3(0, 0.16f, 0), slab.sub(0, 0, 0.1f, 0.1f), Vec4(0.8f));
        // The grille, cut out and seen from both sides.
        b.setSurface(Surface::Cutout);
        b.setColor(Color(1, 1, 1, 1));
        // Starts on top of the slab: it begins 0.05 below the floor and is 0.16 thick, which gives
        // 0.11.
        const float gy = y0 + 0.11f, gh = 1.0f;
        const UvRect grille = cellUv(Cell::BalconyGrille);
        b.panel(f.at(u0, gy) + out, across, Vec3(0, gh, 0), grille.sub(0, 0, 1, 1));
        // The side takes only the share of the cell that matches its length, so the bars keep the
        // spacing of the front. A jut of 0.9 on a 2.6 wide balcony uses 0.35 of it.
        b.panel(f.at(u0, gy), out, Vec3(0, gh, 0), grille.sub(0, 0, std::min(1.0f, jut / (u1 - u0)), 1));
        b.panel(f.at(u1, gy) + out, -out, Vec3(0, gh, 0),
                grille.sub(0, 0, std::min(1.0f, jut / (u1 - u0)), 1));
        if (rng.chance(0.55f) && !plan.civic) {
            const float lineY = y0 + rng.floatRange(1.8f, 2.1f);
            // Clothes a person's size: the cell is about 2.5 m wide and 2.2 m tall.
            const float drop = rng.floatRange(0.8f, 1.1f), span = (u1 - u0) * 0.95f;
            // Picks a random stretch of the line when the balcony is narrower than the cell. From
            // 2.5 up, the start is 0 and the end is capped at 1, so the cell stretches slightly.
            // Vertically the clothes hang from the top: a drop of 1.1 shows the upper half.
            const float s0 = rng.floatRange(0, std::max(0.0f, 1 - span / 2.5f));
            b.panel(f.at(u0 + 0.05f, lineY - drop) + out * 0.7f, across * 0.95f, Vec3(0, drop, 0),
                    cellUv(Cell::Washing).sub(s0, 1 - drop / 2.2f, std::min(1.0f, s0 + span / 2.5f), 1));
        }
        b.setSurface(Surface::Opaque);
    }

    void shopFront() {
        const Wall f = front();
        // Each opening steps on from the last by 1 to kShopStockCount - 1 places, modulo the
        // count, so it can never land on the same stock twice running. The random start gives the
        // first opening something to differ from.
        int lastStock = static_cast<int>(rng.intRange(0, kShopStockCount - 1));
        const UvRect cell = cellUv(groundCell);
        // Openings span one or two bays; pillars of wall stand between them.
        int bay = 0;
        while (bay < bays) {
            // A double opening needs two bays left, so the loop never runs past the end of the
            // front, and bays under 3.2 wide.
            const int span = (bays - bay >= 2 && bayW < 3.2f && rng.chance(0.5f)) ? 2 : 1;
            const float bu0 = bayW * static_cast<float>(bay), bw = bayW * static_cast<float>(span);
            const float pillar = 0.28f;
            // Each opening gives up a pillar at both ends, so two neighbours have 0.56 of wall
            // between them. Two joined 2.9 bays leave an opening of 5.24.
            const float u0 = bu0 + pillar, u1 = bu0 + bw - pillar;
            // Open shops are recessed so the stock is seen deep inside; a closed shutter sits just
            // behind the wall face.
            const float oh = 2.65f, depth = plan.shuttersOpen ? 0.9f : 0.12f;
            // Neighbouring openings of one house sell different things unless the plan says.
            const int stock = plan.stock >= 0
                                  ? plan.stock % kShopStockCount
                                  : (lastStock + 1 + rng.intRange(0, kShopStockCount - 2)) % kShopStockCount;
            lastStock = stock;
            const Tile tile{bu0, bw, 0, groundH};
            b.setColor(wall);
            wallPiece(b, f, bu0, u0, 0, groundH, cell, tile);
            wallPiece(b, f, u1, bu0 + bw, 0, groundH, cell, tile);
            wallPiece(b, f, u0, u1, oh, groundH, cell, tile, 0, Vec4(1, 0.85f, 0.85f, 1));
            reveals(b, f, u0, u1, 0, oh, depth, cell, 0.5f);
            b.setColor(plan.shuttersOpen ? Color(1, 1, 1, 1) : shutter);
            if (plan.shuttersOpen) {
                b.panel(f.at(u0, 0, depth), f.right * (u1 - u0), Vec3(0, oh, 0),
                        shopStockUv(static_cast<ShopStock>(stock)), Vec4(0.7f, 1, 1, 0.7f));
                // The rolled shutter in its box under the lintel.
                b.setColor(shutter);
                b.panel(f.at(u0, oh - 0.32f, 0.1f), f.right * (u1 - u0), Vec3(0, 0.32f, 0),
                        cellUv(Cell::ShutterRoll), Vec4(0.8f, 1, 1, 0.8f));
            } else {
                b.panel(f.at(u0, 0, depth), f.right * (u1 - u0), Vec3(0, oh, 0), cellUv(Cell::ShutterClosed),
                        Vec4(0.8f, 1, 1, 0.8f));
            }
            // Turns a distance along the front wall into x, as u = 0 lies at -w / 2.
            const float mid = -w / 2 + (u0 + u1) / 2;
            // The sign is centred, just above the middle, in the band between opening and first
            // floor, and kept inside it: a ground floor of 3.5 leaves 0.85 and a sign 0.75 tall,
            // while 3.9 reaches the cap of 0.8.
            model.anchors.push_back({"sign", Vec3(mid, oh + (groundH - oh) / 2 + 0.02f, -0.06f),
                                     Vec3(0, 0, -1),
                                     Vec2(u1 - u0 + 0.2f, std::min(0.8f, groundH - oh - 0.1f))});
            model.anchors.push_back({"shutter", Vec3(mid, 0, -0.6f), Vec3(0, 0, -1), Vec2(u1 - u0, oh)});
            // Here the size field carries no size: its x is the stock index, stored as a float.
            model.anchors.push_back(
                {"stock", Vec3(mid, 0, -depth), Vec3(0, 0, -1), Vec2(static_cast<float>(stock), 0)});
            if (rng.chance(0.6f)) awning(f, u0 - 0.1f, u1 + 0.1f, oh + 0.05f);
            bay += span;
        }
    }

    void awning(const Wall& f, float u0, float u1, float y) {
        const float reach = rng.floatRange(0.9f, 1.4f), drop = rng.floatRange(0.35f, 0.5f);
        const Vec3 across = f.right * (u1 - u0);
        // A single vector from the wall to the outer edge, out by reach and down by drop. Cloth,
        // valance and cheeks are all built from it, so they meet at the edges.
        const Vec3 lip = f.out() * reach + Vec3(0, -drop, 0);
        const bool stripes = rng.chance(0.5f);
        const UvRect cloth = cellUv(stripes ? Cell::AwningStripes : Cell::AwningPlain);
        b.setColor(stripes ? Color(1, 1, 1, 1)
                           : jitter(Color::hex(kShutter[rng.intRange(0, 4)]), rng, 0.05f));
        const Vec3 root = f.at(u0, y);
        // Top and underside of the sloping cloth, then the hanging valance front and back.
        b.panel(root + lip, across, -lip, cloth.sub(0, 0.15f, 1, 1));
        b.panel(root, across, lip, cloth.sub(0, 0.15f, 1, 1), Vec4(0.6f, 0.75f, 0.75f, 0.6f));
        const Vec3 hem = root + lip;
        // The lowest 0.15 of the cell is kept for the valance and the rest covers the slope, so
        // the pattern carries on over the edge. The second panel runs backwards along the same
        // line to face the house.
        b.panel(hem + Vec3(0, -0.22f, 0), across, Vec3(0, 0.22f, 0), cloth.sub(0, 0, 1, 0.15f));
        b.panel(hem + across + Vec3(0, -0.22f, 0), -across, Vec3(0, 0.22f, 0), cloth.sub(0, 0, 1, 0.15f),
                Vec4(0.6f));
        // Cheeks at either end.
        b.tri(root, root + lip, root + Vec3(0, -drop, 0), cloth.at(0, 1), cloth.at(0.2f, 0.2f),
              cloth.at(0, 0.2f));
        // The last two corners are swapped compared with the other cheek, so this one faces the
        // opposite way.
        b.tri(root + across, root + across + Vec3(0, -drop, 0), root + across + lip, cloth.at(1, 1),
              cloth.at(1, 0.2f), cloth.at(0.8f, 0.2f));
    }

    void homeFront() {
        const Wall f = front();
        // Exactly one bay gets the door; the others get a window through windowIn().
        const int doorBay = rng.intRange(0, bays - 1);
        for (int bay = 0; bay < bays; ++bay) {
            const float bu0 = bayW * static_cast<float>(bay);
            if (bay != doorBay) {
                windowIn(f, bu0, bayW, 0, groundH, std::min(1.2f, bayW * 0.5f), 1.35f, 0.95f);
                continue;
            }
            const UvRect cell = cellUv(groundCell);
            const Tile tile{bu0, bayW, 0, groundH};
            const float dw = std::min(1.3f, bayW * 0.6f), dh = 2.3f;
            const float u0 = bu0 + (bayW - dw) / 2, u1 = u0 + dw;
            b.setColor(wall);
            wallPiece(b, f, bu0, u0, 0, groundH, cell, tile);
            wallPiece(b, f, u1, bu0 + bayW, 0, groundH, cell, tile);
            wallPiece(b, f, u0, u1, dh, groundH, cell, tile);
            reveals(b, f, u0, u1, 0, dh, 0.2f, cell);
            b.setColor(Color(1, 1, 1, 1));
            const bool metal = plan.frontage == Frontage::Wall || rng.chance(0.35f);
            b.panel(f.at(u0, 0, 0.2f), f.right * dw, Vec3(0, dh, 0),
                    cellUv(metal ? Cell::DoorMetal : Cell::DoorWood), Vec4(0.7f, 1, 1, 0.7f));
            // A step in front of the door.
            b.setColor(trim);
            const Vec3 s0 = f.at(u0 - 0.2f, 0) + f.out() * 0.4f;
            // A box wants its lowest and highest corners. Taking min and max of two opposite
            // corners gives these whichever way the wall runs.
            b.box(glm::min(s0, s0 + f.right * (dw + 0.4f) - f.out() * 0.4f + Vec3(0, 0.15f, 0)),
                  glm::max(s0, s0 + f.right * (dw + 0.4f) - f.out() * 0.4f + Vec3(0, 0.15f, 0)),
                  cellUv(Cell::Concrete).sub(0, 0, 0.5f, 0.1f), kNoBottom);
            const float mid = -w / 2 + (u0 + u1) / 2;
            // The point stands 0.7 in front of the door and the direction looks back at the house,
            // opposite to the sign's.
            model.anchors.push_back({"door", Vec3(mid, 0, -0.7f), Vec3(0, 0, 1), Vec2(dw, dh)});
            if (plan.frontage == Frontage::Home)
                model.anchors.push_back(
                    {"sign", Vec3(mid, dh + 0.35f, -0.05f), Vec3(0, 0, -1), Vec2(dw + 0.4f, 0.45f)});
        }
    }

    void blankFront() {
        // A godown wall: one metal door, the rest plastered over, posters pasted low down.
        const Wall f = front();
        homeFrontDoorOnly(f);
    }

    void homeFrontDoorOnly(const Wall& f) {
        // The middle bay, or the one right of centre in u when the count is even: 3 bays give 1, 4
        // give 2.
        const int doorBay = bays / 2;
        for (int bay = 0; bay < bays; ++bay) {
            const float bu0 = bayW * static_cast<float>(bay);
            const Tile tile{bu0, bayW, 0, groundH};
            const UvRect cell = cellUv(groundCell);
            if (bay != doorBay) {
                b.setColor(wall);
                wallPiece(b, f, bu0, bu0 + bayW, 0, groundH, cell, tile);
                if (!plan.civic && rng.chance(0.5f)) {
                    b.setColor(Color(1, 1, 1, 1));
                    // Lifted 0.01 off the wall so the two surfaces do not flicker through each
                    // other. The cell is read as 2 wide, so a 2.5 bay with 1.9 of posters uses
                    // 0.95 of it, and wider ones stretch.
                    b.panel(f.at(bu0 + 0.3f, 0.6f) + f.out() * 0.01f, f.right * (bayW - 0.6f),
                            Vec3(0, 1.4f, 0),
                            cellUv(Cell::Posters).sub(0, 0, std::min(1.0f, (bayW - 0.6f) / 2), 0.66f));
                }
                continue;
            }
            const float dw = std::min(1.8f, bayW * 0.7f), dh = 2.4f;
            const float u0 = bu0 + (bayW - dw) / 2, u1 = u0 + dw;
            b.setColor(wall);
            wallPiece(b, f, bu0, u0, 0, groundH, cell, tile);
            wallPiece(b, f, u1, bu0 + bayW, 0, groundH, cell, tile);
            wallPiece(b, f, u0, u1, dh, groundH, cell, tile);
            reveals(b, f, u0, u1, 0, dh, 0.15f, cell);
            b.setColor(shutter);
            b.panel(f.at(u0, 0, 0.15f), f.right * dw, Vec3(0, dh, 0), cellUv(Cell::DoorMetal),
                    Vec4(0.7f, 1, 1, 0.7f));
            model.anchors.push_back(
                {"door", Vec3(-w / 2 + (u0 + u1) / 2, 0, -0.7f), Vec3(0, 0, 1), Vec2(dw, dh)});
        }
    }

    void sides() {
        // Used for hidden sides and the back. Exposed sides take their cells from cellAt(), like
        // the front.
        const Cell sideCell = brick ? wallCell : pick(rng, {Cell::PlasterStreaked, Cell::Plaster, wallCell});
        for (int side = 0; side < 2; ++side) {
            const Wall wl = side == 0 ? left() : right();
            const bool exposed = side == 0 ? plan.leftExposed : plan.rightExposed;
            if (!exposed) {
                plainWall(wl, d, 0, top, 3.0f, sideCell);
                continue;
            }
            const int n = std::max(1, static_cast<int>(std::lround(d / 3.0f)));
            const float tw = d / static_cast<float>(n);
            // Side walls are seen at a slant: a window in every other bay is enough.
            for (int s = 0; s < storeys(); ++s)
                for (int i = 0; i < n; ++i) {
                    const float y0 = storeyBase(s), y1 = storeyTop(s), u0 = tw * static_cast<float>(i);
                    // Bay plus storey makes a chequerboard: with three bays, the ground floor has
                    // windows in 0 and 2 and the first floor in 1. A wall one bay deep would lose
                    // every second floor, so there each storey gets one.
                    if ((i + s) % 2 == 0 || n == 1)
                        windowIn(wl, u0, tw, y0, y1 - y0, 1.0f, 1.3f, 0.9f);
                    else {
                        b.setColor(wall);
                        wallPiece(b, wl, u0, u0 + tw, y0, y1, cellUv(cellAt(y0)), {u0, tw, y0, y1 - y0});
                    }
                }
        }
        // The back: plain, with the odd small window.
        plainWall(back(), w, 0, top, 3.0f, sideCell);
    }

    void roof() {
        const float ph = rng.floatRange(0.8f, 1.05f), t = 0.16f;
        // Roof slab.
        b.setColor(Color(1, 1, 1, 1));
        // Only the upward face is built, since the rest would be inside the house.
        b.tiledBox(Vec3(-w / 2, top - 0.02f, 0), Vec3(w / 2, top, d), cellUv(Cell::RoofSlab), 3.0f,
                   kFacePosY);
        // Parapet: outer faces carry the wall, inner faces and cap are plain render.
        const std::array<std::pair<Vec3, Vec3>, 4> runs = {{
            {Vec3(-w / 2, top, 0), Vec3(w / 2, top + ph, t)},
            {Vec3(-w / 2, top, d - t), Vec3(w / 2, top + ph, d)},
            {Vec3(-w / 2, top, t), Vec3(-w / 2 + t, top + ph, d - t)},
            {Vec3(w / 2 - t, top, t), Vec3(w / 2, top + ph, d - t)},
        }};
        b.setColor(wall);
        // The front and back runs span the full width, and the side runs fit between them from t
        // to d - t, so the corners are not built twice.
        for (const auto& [lo, hi] : runs)
            b.tiledBox(lo, hi, cellUv(wallCell).sub(0, 0.6f, 1, 1), 3.0f, kNoBottom);
        b.setColor(trim);
        ledge(b, front(), -0.08f, w + 0.08f, top - 0.1f, 0.22f, 0.16f, cellUv(Cell::Concrete));
        const float ry = top;
        // Centre of the roof, with the whole footprint as its size, parapet included.
        model.anchors.push_back({"roof", Vec3(0, ry, d / 2), Vec3(0, 1, 0), Vec2(w, d)});
        // A water tank on a little stand; black or the blue of the common plastic ones.
        const Vec3 tankAt(rng.floatRange(-w / 2 + 1.2f, w / 2 - 1.2f), ry,
                          rng.floatRange(d * 0.45f, d - 1.3f));
        b.setColor(Color::hex(0x8a8a82));
        b.box(tankAt + Vec3(-0.6f, 0, -0.6f), tankAt + Vec3(0.6f, 0.5f, 0.6f), cellUv(Cell::Concrete),
              kNoBottom, 0.7f);
        b.setColor(rng.chance(0.6f) ? Color::hex(0x2b2b2b) : Color::hex(0x3f78b5));
        const Vec2 tankProfile[] = {{0.5f, 0}, {0.55f, 0.1f}, {0.55f, 1.0f}, {0.45f, 1.15f}, {0.12f, 1.22f}};
        // The profile lists radius and height from the bottom up, and the 0.5 lift puts it on top
        // of the stand.
        b.lathe(tankAt + Vec3(0, 0.5f, 0), tankProfile, 8, cellUv(Cell::Grain), false, true);
        // A stair head with its door, set back from the front.
        if (d > 6 && w > 4.5f) {
            // Placed against the left or the right parapet. The 2.4 is its width, and the size
            // test above keeps it off small roofs.
            const float sx = rng.chance(0.5f) ? -w / 2 + t : w / 2 - t - 2.4f;
            const Vec3 lo(sx, ry, d - t - 3.0f), hi(sx + 2.4f, ry + 2.5f, d - t);
            b.setColor(wall);
            // The face towards the street is left out and built below from three pieces, to leave
            // a gap for the door.
            b.tiledBox(lo, hi, cellUv(wallCell), 2.5f, kNoBottom & ~kFaceNegZ, 0.8f);
            const Wall face{Vec3(lo.x, ry, lo.z), Vec3(1, 0, 0)};
            wallPiece(b, face, 0, 0.55f, 0, 2.5f, cellUv(wallCell), {0, 2.4f, 0, 2.5f});
            wallPiece(b, face, 1.45f, 2.4f, 0, 2.5f, cellUv(wallCell), {0, 2.4f, 0, 2.5f});
            wallPiece(b, face, 0.55f, 1.45f, 2.1f, 2.5f, cellUv(wallCell), {0, 2.4f, 0, 2.5f});
            b.setColor(shutter);
            b.panel(face.at(0.55f, 0, 0.05f), Vec3(0.9f, 0, 0), Vec3(0, 2.1f, 0), cellUv(Cell::DoorMetal));
            b.setColor(trim);
            // The lower corner plus 2.5 is the top of the walls, so this is a lid 0.12 thick that
            // overhangs by 0.1 all round.
            b.box(lo + Vec3(-0.1f, 2.5f, -0.1f), hi + Vec3(0.1f, 0.12f, 0.1f),
                  cellUv(Cell::Concrete).sub(0, 0, 1, 0.1f), kAllFaces);
        }
        // Rods left standing for the next storey, as on half the roofs in town.
        if (rng.chance(0.4f)) {
            b.setColor(Color::hex(0x6b4a36));
            for (int i = 0; i < 4; ++i) {
                // The low bit of i picks the side and the high bit front or back, so 0 to 3 visit
                // the four corners.
                const float x = (i % 2 ? w / 2 - 0.3f : -w / 2 + 0.3f), z = (i / 2 ? d - 0.3f : 0.3f);
                b.box(Vec3(x - 0.03f, ry + ph, z - 0.03f), Vec3(x + 0.03f, ry + ph + 0.9f, z + 0.03f),
                      cellUv(Cell::RustMetal), kNoBottom & ~kFacePosY);
            }
        }
    }

    // Uses the same sizes, colours and wall cell as the near mesh, so the outline barely changes
    // at the switch. It runs after that mesh is finished, so its own draws cannot alter it.
    void far() {
        // A box: per-bay storeys in the far façade cells at the front, plain sides, a tank.
        MeshBuilder fb("building far");
        const Wall f = front();
        for (int s = 0; s < storeys(); ++s)
            for (int bay = 0; bay < bays; ++bay) {
                const float u0 = bayW * static_cast<float>(bay);
                Cell c = s == 0 ? (plan.frontage == Frontage::Shop ? Cell::FarShop : Cell::FarStoreyDark)
                                : (rng.chance(0.5f) ? Cell::FarStorey : Cell::FarStoreyDark);
                // The shop cell is shown untinted; the storey cells take the wall colour.
                fb.setColor(c == Cell::FarShop ? Color(1, 1, 1, 1) : wall);
                fb.panel(f.at(u0, storeyBase(s)), f.right * bayW, Vec3(0, storeyTop(s) - storeyBase(s), 0),
                         cellUv(c));
            }
        fb.setColor(wall);
        // A fixed 0.9 stands in for the parapet, whose real height is drawn between 0.8 and 1.05.
        // Sides, back and roof all go up to this line, so no inner parapet faces are needed.
        const float top1 = top + 0.9f;
        const UvRect plain = cellUv(wallCell);
        fb.panel(f.at(0, top), f.right * w, Vec3(0, 0.9f, 0), plain.sub(0, 0.7f, 1, 1));
        for (const Wall& wl : {left(), right()}) fb.panel(wl.at(0, 0), wl.right * d, Vec3(0, top1, 0), plain);
        fb.panel(back().at(0, 0), back().right * w, Vec3(0, top1, 0), plain);
        fb.setColor(Color(1, 1, 1, 1));
        fb.box(Vec3(-w / 2, top1 - 0.02f, 0), Vec3(w / 2, top1, d), cellUv(Cell::RoofSlab), kFacePosY);
        fb.setColor(Color::hex(0x2b2b2b));
        fb.box(Vec3(-0.5f, top1, d * 0.6f), Vec3(0.5f, top1 + 1.1f, d * 0.6f + 1), cellUv(Cell::Grain),
               kNoBottom);
        fb.bakeContactShade(0, 0, 1.5f, 0.6f);
        model.far = fb.buildShared();
    }

    // Call once per House, as the model is moved out at the end. The steps share one random
    // stream, so swapping them changes every seeded house.
    Model build() {
        switch (plan.frontage) {
            case Frontage::Shop:
                shopFront();
                break;
            case Frontage::Home:
                homeFront();
                break;
            case Frontage::Wall:
                blankFront();
                break;
        }
        b.setColor(trim);
        ledge(b, front(), -0.05f, w + 0.05f, groundH - 0.1f, 0.22f, 0.18f, cellUv(Cell::Concrete));
        upperStoreys();
        sides();
        roof();
        // Soft darkening at the foot of the walls, where street dust and shade gather.
        b.bakeContactShade(0, 0, 1.4f, 0.62f);
        model.near = b.buildShared();
        far();
        // Taller houses keep their detail for longer: two storeys switch at 72, six at 96.
        model.farDistance = 60 + 6 * static_cast<float>(storeys());
        // A member is not moved on return by itself, so without std::move the anchors would be
        // copied.
        return std::move(model);
    }
};

}  // namespace

int plasterColorCount() { return static_cast<int>(kPlaster.size()); }

Model buildBuilding(const BuildingDesign& plan) {
    House house(plan);
    return house.build();
}

// Fills the length from one end to the other. offsets is emptied first and then runs parallel to
// the returned row, holding the centre of each house along the street. A length under 3 gives an
// empty row.
std::vector<BuildingDesign> streetRow(std::uint32_t seed, float length, std::vector<float>& offsets,
                                      Frontage mostly) {
    engine::Random rng(seed * 104729u + 3u);
    std::vector<BuildingDesign> row;
    offsets.clear();
    float x = 0;
    int lastColor = -1, lastStoreys = -1;
    bool lastBrick = false;
    // Three is also the least width House accepts, so no plan is widened later and made to overlap
    // its neighbour.
    while (length - x >= 3.0f) {
        BuildingDesign s;
        s.seed = static_cast<std::uint32_t>(rng.next() & 0xffffffu);
        const float left = length - x;
        // With less than 13 left, one last house takes it all.
        s.width = left < 13 ? left : rng.floatRange(4.5f, 10.5f);
        // Avoids a gap too small for another house: with 13 left and a width of 10.2, the
        // remaining 2.8 is added and the house becomes 13 wide.
        if (length - x - s.width < 3.0f) s.width = left;
        s.width = std::min(s.width, 20.0f);
        s.depth = rng.floatRange(8, 14);
        // Neighbours differ in height, colour and finish.
        do s.storeys = rng.intRange(2, 6);
        while (s.storeys == lastStoreys);
        do s.colorIndex = rng.intRange(0, plasterColorCount() - 1);
        while (s.colorIndex == lastColor);
        // Two brick houses never stand side by side. A colour is drawn for brick as well and still
        // counts as the last colour.
        const bool brick = !lastBrick && rng.chance(0.2f);
        s.finish = brick ? Finish::Brick : Finish::Plaster;
        // About one house in five breaks the pattern: a home among shops, or a shop in a row of
        // homes or blank walls.
        s.frontage = rng.chance(0.8f) ? mostly : (mostly == Frontage::Shop ? Frontage::Home : Frontage::Shop);
        s.shuttersOpen = rng.chance(0.7f);
        lastColor = s.colorIndex;
        lastStoreys = s.storeys;
        lastBrick = brick;
        offsets.push_back(x + s.width / 2);
        row.push_back(s);
        x += s.width;
    }
    // Only the two ends of the row get exposed sides here, and a row of one house gets both.
    if (!row.empty()) {
        row.front().leftExposed = true;
        row.back().rightExposed = true;
    }
    return row;
}

}  // namespace content::art
