// Street furniture: poles and wires, lamps, benches, bags, drums, barriers, bunting.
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

// Builds street furniture models out of simple coloured, textured shapes, varied by a seed. Each
// builder makes its own random stream, adds shapes to a MeshBuilder and returns the finished
// Model, some with named anchors for cables, light, seats or use. The colour and surface set on
// the MeshBuilder hold for the shapes that follow, so the order of those calls matters. So does
// the order of random draws: one added early on changes what the later ones give for the same
// seed. Props that stand on the ground have it at y = 0.
engine::Random seeded(std::uint32_t seed, std::uint32_t salt) {
    // The unsigned product wraps, so a seed of any size works. Each builder passes a salt of its
    // own, 1 to 8, so a pole and a lamp with the same seed start from different values.
    return engine::Random(seed * 2246822519u + salt);
}

// A sagging span as a polyline: a parabola is close enough to a hanging wire at these sags.
std::vector<Vec3> sagging(Vec3 a, Vec3 b, float sag, int segments) {
    std::vector<Vec3> pts;
    // Both ends are included, so the result holds segments + 1 points. The count must be at least
    // 1, since 0 would divide zero by zero; the callers clamp theirs to at least 4 or 2.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the ends stay in place
        // and the midpoint drops by the full sag; a quarter of the way along, the drop is 0.75 of
        // it.
        pts.push_back(glm::mix(a, b, t) - Vec3(0, sag * 4 * t * (1 - t), 0));
    }
    return pts;
}

}  // namespace

Model propElectricPole(std::uint32_t seed) {
    auto rng = seeded(seed, 1);
    MeshBuilder b("electric pole");
    const float h = rng.floatRange(8.5f, 10);
    const UvRect concrete = cellUv(Cell::Concrete), metal = cellUv(Cell::RustMetal),
                 grain = cellUv(Cell::Grain);
    b.setColor(Color::hex(0xc9c4b8));
    // A tapered square pole, as the concrete ones are cast.
    const Vec2 taper[] = {{0.16f, 0}, {0.1f, h}};
    b.lathe(Vec3(0), taper, 4, concrete, false, true);
    b.setColor(Color::hex(0x6b6258));
    b.box(Vec3(-0.9f, h - 0.6f, -0.05f), Vec3(0.9f, h - 0.48f, 0.05f), metal);
    std::vector<Anchor> anchors;
    b.setColor(Color::hex(0xe8e4da));
    for (float x : {-0.8f, 0.0f, 0.8f}) {
        b.cylinder(Vec3(x, h - 0.48f, 0), 0.05f, 0.035f, 0.16f, 5, grain, true);
        // The insulator runs from h - 0.48 to h - 0.32, so a cable tied here meets it 2 cm below
        // its top.
        anchors.push_back({"cable", Vec3(x, h - 0.34f, 0), Vec3(1, 0, 0), Vec2(0)});
    }
    if (rng.chance(0.3f)) {
        // A transformer drum on a bracket, with its fins.
        b.setColor(Color::hex(0x7d8a86));
        b.box(Vec3(-0.15f, h - 2.6f, -0.5f), Vec3(0.15f, h - 2.5f, -0.1f), metal);
        b.cylinder(Vec3(0, h - 2.5f, -0.45f), 0.32f, 0.32f, 0.8f, 8, metal, true);
        for (int i = 0; i < 3; ++i)
            b.box(Vec3(-0.38f, h - 2.4f + i * 0.22f, -0.5f), Vec3(0.38f, h - 2.34f + i * 0.22f, -0.4f),
                  metal);
    }
    // The tangle of service wires and a meter box most poles carry.
    b.setColor(Color::hex(0x1f1f1f));
    for (int i = 0; i < 3; ++i) {
        const float y = h - 1.2f - i * 0.25f;
        const Vec3 loop[] = {Vec3(0.1f, y, -0.12f), Vec3(0.35f, y - 0.5f, -0.2f),
                             Vec3(0.05f, y - 0.9f, -0.14f), Vec3(-0.3f, y - 0.5f, -0.2f),
                             Vec3(-0.1f, y, -0.12f)};
        b.tube(loop, 0.018f, 0.018f, 3, grain);
    }
    b.setColor(Color::hex(0x9aa29c));
    b.box(Vec3(-0.17f, 2.0f, -0.35f), Vec3(0.17f, 2.45f, -0.12f), metal, kAllFaces);
    b.bakeContactShade(0, 0, 0.8f, 0.6f);
    return b.finish(anchors);
}

Model buildCables(const std::vector<Vec3>& from, const std::vector<Vec3>& to, float sag, std::uint32_t seed) {
    auto rng = seeded(seed, 2);
    MeshBuilder b("cables");
    b.setColor(Color::hex(0x202020));
    const UvRect grain = cellUv(Cell::Grain);
    // Wires join the two lists index by index, so both must give their ends in the same order or
    // the wires cross. Surplus points in the longer list are ignored, and an empty list gives no
    // wires.
    const std::size_t n = std::min(from.size(), to.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float span = glm::length(to[i] - from[i]);
        // One piece per 2.5 m, rounded down: 18 m gives 7 pieces, 5 m would give 2 and is raised
        // to 4, and from 30 m on the count stays at 12 while the pieces grow longer.
        const int segments = std::clamp(static_cast<int>(span / 2.5f), 4, 12);
        // Each wire hangs a little differently, so the bundle reads as many.
        const auto pts = sagging(from[i], to[i], sag * rng.floatRange(0.85f, 1.2f), segments);
        b.tube(pts, 0.014f, 0.014f, 3, grain);
    }
    return b.finish();
}

Model propStreetLamp(std::uint32_t seed) {
    auto rng = seeded(seed, 3);
    MeshBuilder b("street lamp");
    const float h = rng.floatRange(6.0f, 7.0f), reach = rng.floatRange(1.2f, 1.8f);
    const UvRect metal = cellUv(Cell::RustMetal), grain = cellUv(Cell::Grain);
    b.setColor(Color::hex(0x5a6468));
    b.cylinder(Vec3(0), 0.16f, 0.16f, 0.6f, 6, metal, true);
    // The post starts on top of the 0.6 m base and is shortened by as much, so its top lands at h,
    // where the arm begins.
    b.cylinder(Vec3(0, 0.6f, 0), 0.08f, 0.06f, h - 0.6f, 6, grain, false);
    // The arm curves out over the road (towards -z) and down to the lantern.
    std::vector<Vec3> arm;
    for (int i = 0; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        // The sine stops at 0.8 of a half turn, so the arm climbs 0.35 m by about five eighths of
        // its reach and then dips, with its tip still about 0.21 m above h.
        arm.push_back(Vec3(0, h + 0.35f * std::sin(t * engine::kPi * 0.8f), -reach * t));
    }
    b.tube(arm, 0.05f, 0.04f, 5, grain);
    const Vec3 lantern(0, h - 0.05f, -reach);
    b.setColor(Color::hex(0x3d4548));
    b.box(lantern + Vec3(-0.22f, 0, -0.32f), lantern + Vec3(0.22f, 0.12f, 0.32f), grain);
    b.setColor(Color(1, 1, 1, 1));
    // The glowing box sits flush under the housing, so its top face is hidden and left out.
    b.box(lantern + Vec3(-0.17f, -0.08f, -0.26f), lantern + Vec3(0.17f, 0, 0.26f), cellUv(Cell::LampGlow),
          kAllFaces & ~kFacePosY);
    b.bakeContactShade(0, 0, 0.6f, 0.6f);
    return b.finish({{"light", lantern + Vec3(0, -0.15f, 0), Vec3(0, -1, 0), Vec2(0)}});
}

Model propBench(std::uint32_t seed) {
    auto rng = seeded(seed, 4);
    MeshBuilder b("bench");
    const float w = rng.floatRange(1.6f, 2.2f);
    const UvRect wood = cellUv(Cell::WoodPlanks), brick = cellUv(Cell::BrickOld);
    if (rng.chance(0.5f)) {
        // A plank on two brick piers, as outside a tea stall.
        b.setColor(Color(1, 1, 1, 1));
        // These are the left edges of piers 0.3 m wide, hence the uneven offsets: a width of 2
        // puts them at -0.85 to -0.55 and 0.55 to 0.85, both 0.15 m in from the ends.
        for (float x : {-w / 2 + 0.15f, w / 2 - 0.45f})
            b.box(Vec3(x, 0, -0.15f), Vec3(x + 0.3f, 0.4f, 0.15f), brick.sub(0, 0, 0.2f, 0.2f), kNoBottom,
                  0.7f);
        b.setColor(Color::hex(0xb08a5a));
        b.box(Vec3(-w / 2, 0.4f, -0.2f), Vec3(w / 2, 0.46f, 0.2f), wood.sub(0, 0, 1, 0.25f));
    } else {
        // A slatted park bench on iron legs.
        b.setColor(Color::hex(0x2f4a3a));
        for (float x : {-w / 2 + 0.1f, w / 2 - 0.15f}) {
            b.box(Vec3(x, 0, -0.22f), Vec3(x + 0.05f, 0.42f, -0.17f), cellUv(Cell::Grain), kNoBottom);
            b.box(Vec3(x, 0, 0.17f), Vec3(x + 0.05f, 0.85f, 0.22f), cellUv(Cell::Grain), kNoBottom);
            b.box(Vec3(x, 0.4f, -0.22f), Vec3(x + 0.05f, 0.45f, 0.22f), cellUv(Cell::Grain));
        }
        b.setColor(Color::hex(0xa0683e));
        for (int i = 0; i < 3; ++i)
            b.box(Vec3(-w / 2, 0.45f, -0.2f + i * 0.14f), Vec3(w / 2, 0.49f, -0.09f + i * 0.14f),
                  wood.sub(0, 0, 1, 0.12f));
        for (int i = 0; i < 2; ++i)
            b.box(Vec3(-w / 2, 0.55f + i * 0.15f, 0.19f), Vec3(w / 2, 0.66f + i * 0.15f, 0.23f),
                  wood.sub(0, 0, 1, 0.12f));
    }
    b.bakeContactShade(0, 0, 0.3f, 0.6f);
    // Both bench styles share these two seats. They face -z because the park bench has its back at
    // +z.
    return b.finish({{"seat", Vec3(-w / 4, 0.45f, -0.05f), Vec3(0, 0, -1), Vec2(0)},
                     {"seat", Vec3(w / 4, 0.45f, -0.05f), Vec3(0, 0, -1), Vec2(0)}});
}

Model propRubbishBag(std::uint32_t seed) {
    auto rng = seeded(seed, 5);
    MeshBuilder b("rubbish bag");
    const bool blue = rng.chance(0.3f);
    b.setColor(blue ? Color::hex(0x2a4f8a) : Color::hex(0x262626));
    const float r = rng.floatRange(0.28f, 0.36f);
    // A slumped sack, dented by whatever is inside.
    const Vec2 body[] = {{0.0f, 0},
                         {r * 0.9f, 0.03f},
                         {r * 1.05f, r * 0.5f},
                         {r * 0.9f, r * 1.1f},
                         {r * 0.45f, r * 1.5f},
                         {0.07f, r * 1.65f}};
    {
        // The turn and squash apply while this object lives. The inner braces end it before the
        // knot is added, so the knot is placed in plain model space.
        const auto g = b.place(Vec3(0), rng.floatRange(0, 360), Vec3(1, 1, rng.floatRange(0.8f, 1.0f)));
        b.lathe(Vec3(0), body, 7, cellUv(Cell::Tarpaulin));
    }
    // Has to equal the height of the last body point, or the knot would float above the sack or
    // sink into it.
    const float top = r * 1.65f;
    b.cylinder(Vec3(0, top, 0), 0.07f, 0.03f, 0.06f, 4, cellUv(Cell::Grain), false);
    // Knot ears.
    b.tri(Vec3(0, top + 0.05f, 0), Vec3(-0.1f, top + 0.16f, 0.02f), Vec3(0.01f, top + 0.08f, 0.02f),
          Vec2(0.5f), Vec2(0.5f), Vec2(0.5f));
    b.tri(Vec3(0, top + 0.05f, 0), Vec3(0.01f, top + 0.08f, -0.02f), Vec3(0.11f, top + 0.15f, -0.02f),
          Vec2(0.5f), Vec2(0.5f), Vec2(0.5f));
    b.bakeContactShade(0, 0, 0.2f, 0.5f);
    return b.finish({{"use", Vec3(0, 0, -0.6f), Vec3(0, 0, 1), Vec2(0)}});
}

Model propBarrel(std::uint32_t seed) {
    auto rng = seeded(seed, 6);
    MeshBuilder b("barrel");
    const std::array<std::uint32_t, 4> paints = {0x2d5fa0, 0xb03a2e, 0x3a7a4a, 0xd9a93a};
    // The 3 is the last index of paints, so it must change along with the number of paints.
    b.setColor(Color::hex(paints[static_cast<std::size_t>(rng.intRange(0, 3))]));
    const float r = 0.3f, h = 0.88f;
    // Two rolling hoops stand proud of the drum.
    const Vec2 drum[] = {{r * 0.96f, 0}, {r, 0.03f},     {r, h * 0.3f},          {r * 1.04f, h * 0.32f},
                         {r, h * 0.34f}, {r, h * 0.66f}, {r * 1.04f, h * 0.68f}, {r, h * 0.7f},
                         {r, h - 0.03f}, {r * 0.96f, h}};
    b.lathe(Vec3(0), drum, 10, cellUv(Cell::RustMetal), false, true);
    b.bakeContactShade(0, 0, 0.25f, 0.55f);
    return b.finish();
}

Model propRoadblock(std::uint32_t seed) {
    auto rng = seeded(seed, 7);
    MeshBuilder b("roadblock");
    const float w = 2.4f;
    const UvRect stripes = cellUv(Cell::AwningStripes), grain = cellUv(Cell::Grain);
    // Two trestles of steel tube carrying red-and-white striped boards.
    b.setColor(Color::hex(0x9a9a96));
    for (float x : {-w / 2 + 0.1f, w / 2 - 0.1f}) {
        b.box(Vec3(x - 0.03f, 0, -0.3f), Vec3(x + 0.03f, 1.0f, -0.26f), grain, kNoBottom);
        b.box(Vec3(x - 0.03f, 0, 0.26f), Vec3(x + 0.03f, 1.0f, 0.3f), grain, kNoBottom);
        b.box(Vec3(x - 0.03f, 0.95f, -0.3f), Vec3(x + 0.03f, 1.0f, 0.3f), grain);
    }
    b.setColor(rng.chance(0.7f) ? Color(1, 1, 1, 1) : Color::hex(0xf2c04a));
    for (float y : {0.45f, 0.8f})
        b.box(Vec3(-w / 2, y, -0.04f), Vec3(w / 2, y + 0.22f, 0.04f), stripes.sub(0, 0.3f, 1, 0.6f));
    b.bakeContactShade(0, 0, 0.3f, 0.6f);
    return b.finish();
}

Model buildBunting(Vec3 from, Vec3 to, float sag, std::uint32_t seed) {
    auto rng = seeded(seed, 8);
    MeshBuilder b("bunting");
    const float span = glm::length(to - from);
    // Roughly one flag strip per metre: 12.7 m gives 12 strips of about 1.06 m. Below 2 m there
    // are still 2, and well beyond 40 m the 40 strips stretch.
    const int segments = std::clamp(static_cast<int>(span / 1.0f), 2, 40);
    const auto pts = sagging(from, to, sag, segments);
    b.setColor(Color::hex(0x444444));
    b.tube(pts, 0.006f, 0.006f, 3, cellUv(Cell::Grain));
    // Flags ride the string: each piece of string carries one strip of the bunting cell.
    b.setSurface(Surface::Cutout);
    b.setColor(Color(1, 1, 1, 1));
    const UvRect flags = cellUv(Cell::Bunting);
    for (int i = 0; i < segments; ++i) {
        const Vec3 a = pts[i], c = pts[i + 1];
        // A strip is half a cell wide, so a start of at most 0.5 ends at 1 at the latest and stays
        // out of the neighbouring atlas cell.
        const float s0 = rng.floatRange(0, 0.5f);
        // The offsets are vertical, so flags hang straight down even where the string slopes.
        b.quad(a - Vec3(0, 0.34f, 0), a + Vec3(0, 0.03f, 0), c + Vec3(0, 0.03f, 0), c - Vec3(0, 0.34f, 0),
               flags.sub(s0, 0.55f, s0 + 0.5f, 0.93f));
    }
    return b.finish();
}

}  // namespace content::art
