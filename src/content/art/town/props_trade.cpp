// Street trade and the river: the tea stall, fruit cart, market stalls and country boats.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/town/atlas.hpp"
#include "content/art/town/mesh_builder.hpp"
#include "content/art/town/props.hpp"
#include "engine/math/random.hpp"

namespace content::art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Builds the models of street sellers' stalls and carts and of a country boat, varied by a seed.
// Small helpers add repeated parts to the caller's MeshBuilder, and some leave their own colour
// set there, so callers set a colour again before their next shape. Each builder adds its shapes,
// builds the mesh into the model's near member and then fills in the anchors. The stalls have
// their customers at -z and the vendor behind at +z, while the fruit cart puts the vendor at its
// +x end. The order of random draws shapes the look of a given seed.
engine::Random seeded(std::uint32_t seed, std::uint32_t salt) {
    return engine::Random(seed * 2654435761u + salt);
}

// Makes one draw whose upper bound is the last index, size - 1. The list must not be empty: the
// bound would be -1 and there would be no colour to read.
Color pickColor(engine::Random& rng, std::initializer_list<std::uint32_t> hexes) {
    return Color::hex(*(hexes.begin() + rng.intRange(0, static_cast<int>(hexes.size()) - 1)));
}

// A sloping roof or awning seen from above and below: a top and an underside, darker.
void sheet(MeshBuilder& b, Vec3 origin, Vec3 across, Vec3 down, const UvRect& uv, float under = 0.6f) {
    // Both panels cover the same four corners. The first starts at the low edge and runs back
    // along -down, which reverses its winding, so it faces up while the second faces down with the
    // darker shade.
    b.panel(origin + down, across, -down, uv);
    b.panel(origin, across, down, uv, Vec4(under));
}

// A wheel whose axle runs along x.
void wheel(MeshBuilder& b, Vec3 hub, float radius, float width) {
    const auto g =
        b.place(engine::trs(hub + Vec3(-width / 2, 0, 0), engine::angleAxis(-90, engine::kForward), Vec3(1)));
    b.setColor(Color::hex(0x262626));
    b.cylinder(Vec3(0), radius, radius, width, 10, cellUv(Cell::Grain), true);
}

// Here at is the point on the ground under the middle of the bench. The seat top is 0.47 m up, and
// propTeaStall repeats that number for its seat anchors, so the two must change together.
void plankBench(MeshBuilder& b, Vec3 at, float w) {
    b.setColor(Color::hex(0xa07848));
    b.box(at + Vec3(-w / 2, 0.42f, -0.18f), at + Vec3(w / 2, 0.47f, 0.18f),
          cellUv(Cell::WoodPlanks).sub(0, 0, 1, 0.2f));
    b.setColor(Color::hex(0x7a5a38));
    for (float x : {-w / 2 + 0.1f, w / 2 - 0.16f})
        b.box(at + Vec3(x, 0, -0.15f), at + Vec3(x + 0.06f, 0.42f, 0.15f),
              cellUv(Cell::WoodPlanks).sub(0, 0, 0.1f, 0.3f), kNoBottom, 0.7f);
}

}  // namespace

Model propTeaStall(std::uint32_t seed) {
    auto rng = seeded(seed, 11);
    MeshBuilder b("tea stall");
    const float w = rng.floatRange(1.8f, 2.3f), d = 0.8f, h = 1.0f, roof = 2.3f;
    const UvRect wood = cellUv(Cell::WoodPlanks), grain = cellUv(Cell::Grain);
    // The counter: planks on the sides, a painted front with old posters.
    b.setColor(Color::hex(0xb8905c));
    // The front face is left out because the poster panel lies in the same plane, z = 0, and the
    // two would flicker against each other.
    b.tiledBox(Vec3(-w / 2, 0, 0), Vec3(w / 2, h, d), wood, 1.0f, kNoBottom & ~kFaceNegZ, 0.7f);
    b.setColor(Color(1, 1, 1, 1));
    b.panel(Vec3(-w / 2, 0, 0), Vec3(w, 0, 0), Vec3(0, h, 0), cellUv(Cell::Posters).sub(0, 0, 0.66f, 0.33f),
            Vec4(0.7f, 1, 1, 0.7f));
    b.setColor(Color::hex(0x8a6a44));
    b.box(Vec3(-w / 2 - 0.05f, h, -0.08f), Vec3(w / 2 + 0.05f, h + 0.05f, d + 0.05f),
          wood.sub(0, 0, 1, 0.2f));
    // Bamboo poles and a sloping tin roof.
    b.setColor(Color::hex(0xc9b27a));
    // Rear poles are 0.25 m taller to follow the roof, which falls 0.35 m over 1.75 m. At z = 1.0
    // it is 2.57 m up and the poles end at 2.55; at z = -0.3 it is 2.31 m up and they end at 2.3.
    for (float x : {-w / 2, w / 2})
        for (float z : {-0.3f, d + 0.2f})
            b.cylinder(Vec3(x, 0, z), 0.04f, 0.035f, roof + (z > 0 ? 0.25f : 0), 4, grain, false);
    b.setColor(Color(1, 1, 1, 1));
    sheet(b, Vec3(-w / 2 - 0.3f, roof + 0.3f, d + 0.35f), Vec3(w + 0.6f, 0, 0), Vec3(0, -0.35f, -(d + 0.95f)),
          cellUv(Cell::TinSheet));
    // The clay stove with its kettle, a pot, jars of biscuits.
    const Vec3 top(0, h + 0.05f, d * 0.5f);
    b.setColor(Color::hex(0xa8623e));
    b.cylinder(top + Vec3(w * 0.25f, 0, 0), 0.2f, 0.17f, 0.22f, 8, cellUv(Cell::MudBank), true);
    b.setColor(Color::hex(0xd8d8d4));
    const Vec2 kettle[] = {{0.13f, 0}, {0.16f, 0.06f}, {0.15f, 0.16f}, {0.09f, 0.22f}, {0.03f, 0.26f}};
    b.lathe(top + Vec3(w * 0.25f, 0.22f, 0), kettle, 8, grain);
    const Vec3 spout[] = {top + Vec3(w * 0.25f - 0.12f, 0.3f, 0), top + Vec3(w * 0.25f - 0.25f, 0.4f, 0)};
    b.tube(spout, 0.025f, 0.012f, 4, grain);
    b.setColor(Color::hex(0xb0a898));
    b.cylinder(top + Vec3(w * 0.05f, 0, 0.05f), 0.14f, 0.14f, 0.18f, 8, grain, true);
    for (int i = 0; i < 3; ++i) {
        const Vec3 jar = top + Vec3(-w * 0.35f + i * 0.2f, 0, -0.2f);
        b.setColor(Color::hex(0xd8e4e4));
        b.cylinder(jar, 0.08f, 0.08f, 0.22f, 6, grain, false);
        b.setColor(pickColor(rng, {0xc0392b, 0x2e86c1, 0xf1c40f}));
        b.cylinder(jar + Vec3(0, 0.22f, 0), 0.085f, 0.085f, 0.04f, 6, grain, true);
    }
    // Strings of snack packets along the front of the roof.
    b.setSurface(Surface::Cutout);
    b.setColor(Color(1, 1, 1, 1));
    b.panel(Vec3(-w / 2, roof - 0.45f, -0.28f), Vec3(w, 0, 0), Vec3(0, 0.45f, 0),
            cellUv(Cell::Bunting).sub(0, 0.55f, 0.7f, 0.95f));
    // Put back before the benches are added, or they would become cutout too.
    b.setSurface(Surface::Opaque);
    std::vector<Anchor> anchors = {{"vendor", Vec3(0, 0, d + 0.5f), Vec3(0, 0, -1), Vec2(0)},
                                   {"use", Vec3(0, 0, -0.7f), Vec3(0, 0, 1), Vec2(0)}};
    for (float x : {-1.3f, 1.3f}) {
        // Here x is a factor, not a position: a stall 2 m wide gets its benches at -1.56 and 1.56.
        // Each is 1.5 m long, so their inner ends lie 0.81 m from the middle and leave the use
        // anchor free.
        const Vec3 at(x * (w / 2 + 0.2f), 0, -1.6f);
        plankBench(b, at, 1.5f);
        anchors.push_back({"seat", at + Vec3(-0.35f, 0.47f, 0), Vec3(0, 0, 1), Vec2(0)});
        anchors.push_back({"seat", at + Vec3(0.35f, 0.47f, 0), Vec3(0, 0, 1), Vec2(0)});
    }
    b.bakeContactShade(0, 0, 0.5f, 0.6f);
    Model m;
    m.near = b.buildShared();
    m.anchors = std::move(anchors);
    return m;
}

Model propFruitCart(std::uint32_t seed) {
    auto rng = seeded(seed, 12);
    MeshBuilder b("fruit cart");
    const float w = 1.1f, l = 1.8f, deck = 0.85f;
    const UvRect wood = cellUv(Cell::WoodPlanks), grain = cellUv(Cell::Grain);
    b.setColor(pickColor(rng, {0x3a7abd, 0x2e8b57, 0xc0392b}));
    b.box(Vec3(-l / 2, deck - 0.1f, -w / 2), Vec3(l / 2, deck, w / 2), wood);
    for (float z : {-w / 2, w / 2 - 0.04f})
        b.box(Vec3(-l / 2, deck, z), Vec3(l / 2, deck + 0.12f, z + 0.04f), wood.sub(0, 0, 1, 0.15f));
    // Handles behind, a prop stick in front, two bicycle wheels.
    b.setColor(Color::hex(0x6b4a30));
    for (float z : {-w / 2 + 0.05f, w / 2 - 0.05f}) {
        const Vec3 bar[] = {Vec3(l / 2, deck - 0.05f, z), Vec3(l / 2 + 0.7f, deck - 0.1f, z)};
        b.tube(bar, 0.025f, 0.025f, 4, grain);
    }
    b.box(Vec3(-l / 2 + 0.05f, 0, -0.03f), Vec3(-l / 2 + 0.1f, deck - 0.1f, 0.03f), grain, kNoBottom);
    wheel(b, Vec3(0, 0.35f, -w / 2 - 0.06f), 0.35f, 0.06f);
    wheel(b, Vec3(0, 0.35f, w / 2 + 0.06f), 0.35f, 0.06f);
    // The pile of fruit.
    b.setColor(Color(1, 1, 1, 1));
    // Half-widths of 0.83 by 0.48 m keep the heap on the deck and inside the side rails, whose
    // inner faces are at 0.51.
    b.ball(Vec3(0, deck, 0), Vec3(l * 0.46f, 0.28f, w * 0.44f), 4, 10, cellUv(Cell::Produce));
    // A parasol on a pole.
    b.setColor(Color::hex(0x8a8a84));
    // The pole ends at 2.25 m, above the canopy's rim at 2.0 and under its peak at 2.35, so it
    // does not poke through.
    b.cylinder(Vec3(l / 2 - 0.15f, deck, 0), 0.02f, 0.02f, 1.4f, 4, grain, false);
    b.setColor(Color(1, 1, 1, 1));
    const Vec2 canopy[] = {{1.0f, 0}, {0.6f, 0.22f}, {0.0f, 0.35f}};
    b.lathe(Vec3(l / 2 - 0.15f, deck + 1.15f, 0), canopy, 8, cellUv(Cell::AwningStripes), true, false);
    b.bakeContactShade(0, 0, 0.4f, 0.6f);
    Model m;
    m.near = b.buildShared();
    // The cart is long along x: the seller stands at the handles, customers at its side (-z).
    m.anchors = {{"vendor", Vec3(l / 2 + 0.9f, 0, 0), Vec3(-1, 0, 0), Vec2(0)},
                 {"use", Vec3(0, 0, -w / 2 - 0.7f), Vec3(0, 0, 1), Vec2(0)}};
    return m;
}

Model propMarketStall(std::uint32_t seed, Goods goods) {
    auto rng = seeded(seed, 13);
    MeshBuilder b("market stall");
    const float w = rng.floatRange(2.2f, 2.8f), d = 1.0f, table = 0.8f;
    const UvRect wood = cellUv(Cell::WoodPlanks), grain = cellUv(Cell::Grain);
    b.setColor(Color::hex(0x9a7448));
    b.box(Vec3(-w / 2, table - 0.06f, 0), Vec3(w / 2, table, d), wood);
    for (float x : {-w / 2 + 0.05f, w / 2 - 0.1f})
        for (float z : {0.05f, d - 0.1f})
            b.box(Vec3(x, 0, z), Vec3(x + 0.05f, table - 0.06f, z + 0.05f), grain, kNoBottom);
    // Poles and the awning, sloping to the front.
    b.setColor(Color::hex(0x8a7a5a));
    for (float x : {-w / 2, w / 2 - 0.05f}) {
        b.box(Vec3(x, 0, -0.25f), Vec3(x + 0.05f, 2.1f, -0.2f), grain, kNoBottom);
        b.box(Vec3(x, 0, d + 0.1f), Vec3(x + 0.05f, 2.45f, d + 0.15f), grain, kNoBottom);
    }
    const bool stripes = rng.chance(0.4f);
    // A striped awning skips the colour draw, so the goods that follow take earlier numbers from
    // the stream than they would under a plain one.
    b.setColor(stripes ? Color(1, 1, 1, 1) : pickColor(rng, {0xffffff, 0xf4d47a, 0xf08a6a, 0xa6d8a0}));
    sheet(b, Vec3(-w / 2 - 0.15f, 2.5f, d + 0.3f), Vec3(w + 0.3f, 0, 0), Vec3(0, -0.5f, -(d + 0.75f)),
          cellUv(stripes ? Cell::AwningStripes : Cell::Tarpaulin));
    const Vec3 top(0, table, d / 2);
    // There is no default, so a value without a case here would leave the table bare but still
    // give a stall with its anchors.
    switch (goods) {
        case Goods::Produce:
            b.setColor(Color(1, 1, 1, 1));
            for (int i = 0; i < 3; ++i) {
                const float x = -w / 3 + i * w / 3;
                b.setColor(Color::hex(0xb89a5a));
                const Vec2 basket[] = {{0.28f, 0}, {0.38f, 0.16f}, {0.36f, 0.18f}};
                b.lathe(top + Vec3(x, 0, 0), basket, 8, cellUv(Cell::Sacks));
                b.setColor(Color(1, 1, 1, 1));
                // Moves the origin to the basket and turns the heap, so the ball is added at zero.
                // It lasts until the end of this pass, which keeps the next basket out of the
                // placement.
                const auto g = b.place(top + Vec3(x, 0.1f, 0), rng.floatRange(0, 360));
                // The heap's 0.36 radius matches the basket's rim. Each basket shows its own third
                // of the cell, the last from 0.66 to 0.99.
                b.ball(Vec3(0), Vec3(0.36f, 0.22f, 0.36f), 3, 8,
                       cellUv(Cell::Produce).sub(i * 0.33f, 0, i * 0.33f + 0.33f, 1));
            }
            break;
        case Goods::Sacks:
            for (int i = 0; i < 4; ++i) {
                const float x = -w / 2 + 0.35f + i * (w - 0.7f) / 3;
                b.setColor(Color(1, 1, 1, 1));
                const Vec2 sack[] = {{0.2f, 0}, {0.26f, 0.1f}, {0.25f, 0.35f}, {0.28f, 0.42f}};
                b.lathe(top + Vec3(x, 0, 0), sack, 7, cellUv(Cell::Sacks));
                b.setColor(pickColor(rng, {0xe8c870, 0xc8a060, 0xf0e8d0, 0xb05030, 0x8a5a2a}));
                b.cylinder(top + Vec3(x, 0.36f, 0), 0.25f, 0.1f, 0.1f, 7, cellUv(Cell::Dirt), true);
            }
            break;
        case Goods::Crates:
            for (int i = 0; i < 5; ++i) {
                // Remainder and integer division give column and row: crates 0 to 2 form the
                // bottom row, 3 and 4 go on top of the first two columns. With a width of 2.4 the
                // columns begin at -1.1, -0.2 and 0.7.
                const float x = -w / 2 + 0.3f + (i % 3) * (w - 0.6f) / 2 - 0.2f, y = (i / 3) * 0.32f;
                b.setColor(Color(1, 1, 1, 1));
                b.box(top + Vec3(x, y, -0.25f), top + Vec3(x + 0.45f, y + 0.3f, 0.2f), cellUv(Cell::Crates));
            }
            break;
        case Goods::Cloth:
            for (int i = 0; i < 5; ++i) {
                // Bolts are 0.36 m wide, and their spacing is also 0.36 at the narrowest stall,
                // 2.2 m. They touch there and have gaps on wider ones; a smaller stall would make
                // them overlap.
                const float x = -w / 2 + 0.2f + i * (w - 0.4f) / 5;
                b.setColor(pickColor(rng, {0xffffff, 0xf4a0a0, 0xa0c0f4, 0xf4e0a0, 0xb0f0c0}));
                b.box(top + Vec3(x, 0, -0.2f),
                      top + Vec3(x + 0.36f, 0.1f + 0.05f * static_cast<float>(i % 3), 0.25f),
                      cellUv(Cell::Cloth));
            }
            b.setSurface(Surface::Cutout);
            b.setColor(Color(1, 1, 1, 1));
            b.panel(Vec3(-w / 2, 1.1f, -0.22f), Vec3(w, 0, 0), Vec3(0, 0.95f, 0),
                    cellUv(Cell::Washing).sub(0, 0.2f, 1, 0.95f));
            b.setSurface(Surface::Opaque);
            break;
        case Goods::Hardware:
            for (int i = 0; i < 3; ++i) {
                b.setColor(pickColor(rng, {0xd84a3a, 0x3a7ad8, 0xe8c83a, 0x3aa85a}));
                const Vec2 bucket[] = {{0.12f, 0}, {0.16f, 0.26f}, {0.15f, 0.27f}};
                b.lathe(top + Vec3(-w / 3 + i * 0.35f, 0, -0.1f), bucket, 8, grain);
            }
            b.setColor(Color::hex(0x9aa0a0));
            for (int i = 0; i < 4; ++i) {
                const Vec3 pipe[] = {top + Vec3(0.2f, 0.04f + i * 0.05f, -0.3f + i * 0.04f),
                                     top + Vec3(w / 2 - 0.1f, 0.04f + i * 0.05f, -0.2f + i * 0.04f)};
                b.tube(pipe, 0.025f, 0.025f, 5, grain);
            }
            b.setColor(Color::hex(0xc9a44a));
            b.box(top + Vec3(0.3f, 0.25f, 0), top + Vec3(0.8f, 0.45f, 0.35f), cellUv(Cell::Crates));
            break;
    }
    b.bakeContactShade(0, 0, 0.4f, 0.6f);
    Model m;
    m.near = b.buildShared();
    // The goods anchor carries the table's width and depth along with the middle of its top.
    m.anchors = {{"vendor", Vec3(0, 0, d + 0.6f), Vec3(0, 0, -1), Vec2(0)},
                 {"goods", top, Vec3(0, 1, 0), Vec2(w, d)},
                 {"use", Vec3(0, 0, -0.8f), Vec3(0, 0, 1), Vec2(0)}};
    return m;
}

Model propBoat(std::uint32_t seed) {
    auto rng = seeded(seed, 14);
    MeshBuilder b("boat");
    const float len = rng.floatRange(5.5f, 8.0f), beam = rng.floatRange(1.3f, 1.7f);
    constexpr int kSections = 11;
    // Cross-sections from stern to bow: gunwale, bilge, keel; the ends sweep up and pinch in.
    struct Section {
        Vec3 p[5];
    };
    std::array<Section, kSections> sec{};
    for (int i = 0; i < kSections; ++i) {
        // e is 1 at stern and bow and 0 amidships, so both ends get the same shape.
        const float t = static_cast<float>(i) / (kSections - 1), e = std::abs(2 * t - 1);
        // The floor of 0.06 keeps the ends from closing to a line: with a beam of 1.5 the
        // half-width goes from 0.75 amidships to 0.045 at the tips.
        const float half = beam / 2 * std::max(0.06f, 1 - std::pow(e, 2.2f));
        // From the middle to the tips the gunwale climbs from 0.45 to 1.05 and the keel from -0.3
        // to 0.05. The keel, on a square, starts to rise sooner than the gunwale, on a cube.
        const float gun = 0.45f + 0.6f * std::pow(e, 3.0f), keel = -0.3f + 0.35f * e * e;
        const float z = -len / 2 + len * t;
        sec[i].p[0] = Vec3(-half, gun, z);
        sec[i].p[1] = Vec3(-half * 0.85f, keel + (gun - keel) * 0.3f, z);
        sec[i].p[2] = Vec3(0, keel, z);
        sec[i].p[3] = Vec3(half * 0.85f, keel + (gun - keel) * 0.3f, z);
        sec[i].p[4] = Vec3(half, gun, z);
    }
    const UvRect hull = cellUv(Cell::BoatHull), inside = cellUv(Cell::WoodPlanks);
    // Painted bands run along the hull: the gunwale carries the top band, the keel the bottom.
    constexpr float kBand[5] = {1.0f, 0.55f, 0.0f, 0.55f, 1.0f};
    for (int i = 0; i + 1 < kSections; ++i) {
        const float u0 = static_cast<float>(i) / (kSections - 1),
                    u1 = static_cast<float>(i + 1) / (kSections - 1);
        for (int j = 0; j < 4; ++j) {
            const Vec3 a = sec[i].p[j], c = sec[i].p[j + 1], a2 = sec[i + 1].p[j], c2 = sec[i + 1].p[j + 1];
            b.setColor(Color(1, 1, 1, 1));
            // kBand falls from 1 to 0 at the keel and rises again, so the paint on the two sides
            // is mirrored and joins up at the keel.
            b.quad(a, c, c2, a2, hull.sub(u0, kBand[j], u1, kBand[j + 1]));
            b.setColor(Color(0.7f, 0.65f, 0.6f, 1));
            // The same corners in reverse order, so this face looks into the boat where the one
            // before looks out.
            b.quad(a2, c2, c, a, inside.sub(u0, 0, u1, 0.5f));
        }
    }
    // Thwarts, and on some a rounded canopy of bamboo matting.
    b.setColor(Color::hex(0x8a6a44));
    for (float z : {-len * 0.25f, len * 0.2f})
        b.box(Vec3(-beam * 0.42f, 0.3f, z - 0.1f), Vec3(beam * 0.42f, 0.35f, z + 0.1f), inside);
    if (rng.chance(0.6f)) {
        b.setColor(Color::hex(0xc8a870));
        const float r = beam * 0.48f, cz0 = -len * 0.2f, cz1 = len * 0.15f;
        // Six flat strips of 30 degrees each make a half circle from +x over the top to -x. One
        // strip ends where the next begins, both in the mesh and across the matting cell.
        for (int k = 0; k < 6; ++k) {
            const float a0 = engine::kPi * k / 6, a1 = engine::kPi * (k + 1) / 6;
            const Vec3 p0(std::cos(a0) * r, 0.4f + std::sin(a0) * r, 0),
                p1(std::cos(a1) * r, 0.4f + std::sin(a1) * r, 0);
            const UvRect mat = cellUv(Cell::Sacks).sub(k / 6.0f, 0, (k + 1) / 6.0f, 1);
            b.quad(p0 + Vec3(0, 0, cz0), p1 + Vec3(0, 0, cz0), p1 + Vec3(0, 0, cz1), p0 + Vec3(0, 0, cz1),
                   mat);
            b.quad(p0 + Vec3(0, 0, cz1), p1 + Vec3(0, 0, cz1), p1 + Vec3(0, 0, cz0), p0 + Vec3(0, 0, cz0),
                   mat, Vec4(0.5f));
        }
    }
    // No contact shade is baked here, unlike for the props that stand on the ground; this hull
    // reaches below y = 0.
    Model m;
    m.near = b.buildShared();
    m.anchors = {{"use", Vec3(0, 0.35f, 0), Vec3(0, 0, 1), Vec2(0)}};
    return m;
}

}  // namespace content::art
