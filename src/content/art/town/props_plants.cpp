// Trees: coconut palms, banana clumps and the banyan, each with a cheap far model.
#include <algorithm>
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

engine::Random seeded(std::uint32_t seed, std::uint32_t salt) {
    return engine::Random(seed * 3266489917u + salt);
}

Vec3 dirFromYaw(float yawDeg) {
    return {std::sin(yawDeg * engine::kDeg2Rad), 0, std::cos(yawDeg * engine::kDeg2Rad)};
}

// A leaf blade as a bent strip from `root` out along `dir`: it rises, then droops under its own
// weight. The cell runs from the stem (u = 0) to the tip (u = 1) with the blade across v.
void blade(MeshBuilder& b, Vec3 root, Vec3 dir, float length, float width, float lift, float droop,
           int segments, const UvRect& cell) {
    const Vec3 side = engine::normalizeSafe(glm::cross(engine::kUp, dir)) * (width / 2);
    for (int i = 0; i < segments; ++i) {
        const float t0 = static_cast<float>(i) / segments, t1 = static_cast<float>(i + 1) / segments;
        const auto at = [&](float t) {
            return root + dir * (length * t) + Vec3(0, lift * t - droop * t * t, 0);
        };
        const Vec3 a = at(t0), c = at(t1);
        // Blades dip along their midrib, so each half tilts down a little.
        const Vec3 sag(0, -width * 0.12f, 0);
        const UvRect part = cell.sub(t0, 0, t1, 1);
        b.quad(a - side + sag, a + side + sag, c + side + sag, c - side + sag, part,
               Vec4(0.85f, 0.85f, 1, 1));
    }
}

}  // namespace

Model propPalm(std::uint32_t seed) {
    auto rng = seeded(seed, 21);
    MeshBuilder b("palm");
    const float h = rng.floatRange(7, 11), lean = rng.floatRange(0.6f, 2.2f);
    const Vec3 leanDir = dirFromYaw(rng.floatRange(0, 360));
    // The trunk bows away from the upright and back a little near the crown, as palms do.
    std::vector<Vec3> trunk;
    for (int i = 0; i <= 7; ++i) {
        const float t = static_cast<float>(i) / 7;
        trunk.push_back(leanDir * (lean * (t * t * 0.8f + t * 0.2f)) + Vec3(0, h * t, 0));
    }
    b.setColor(Color(1, 1, 1, 1));
    b.tube(trunk, 0.22f, 0.14f, 6, cellUv(Cell::Bark));
    const Vec3 crown = trunk.back();
    b.setColor(Color::hex(0x6a5a3a));
    b.ball(crown + Vec3(0, 0.1f, 0), Vec3(0.32f, 0.4f, 0.32f), 3, 6, cellUv(Cell::Bark));
    // Coconuts under the fronds.
    b.setColor(Color::hex(0x6a7a2a));
    for (int i = 0; i < 4; ++i) {
        const Vec3 d = dirFromYaw(i * 90.0f + rng.floatRange(-20, 20));
        b.ball(crown + d * 0.28f + Vec3(0, -0.2f, 0), Vec3(0.14f), 3, 5, cellUv(Cell::Grain));
    }
    b.setSurface(Surface::Cutout);
    const int fronds = rng.intRange(9, 12);
    for (int i = 0; i < fronds; ++i) {
        const float yaw = 360.0f * i / fronds + rng.floatRange(-12, 12);
        const bool upper = i % 3 == 0;
        b.setColor(upper ? Color(1.05f, 1.05f, 0.95f, 1) : Color(0.85f, 0.9f, 0.8f, 1));
        blade(b, crown + Vec3(0, 0.15f, 0), dirFromYaw(yaw), rng.floatRange(3.2f, 4.2f), 1.5f,
              upper ? 1.6f : 0.9f, upper ? 2.4f : 2.6f, 3, cellUv(Cell::PalmFrond));
    }
    b.bakeContactShade(0, 0, 1.0f, 0.6f);
    Model m;
    m.near = b.buildShared();
    // Far: a three-sided trunk and four crossed fronds.
    MeshBuilder f("palm far");
    const Vec3 farTrunk[] = {trunk[0], trunk[4], trunk[7]};
    f.tube(farTrunk, 0.22f, 0.15f, 3, cellUv(Cell::Bark));
    f.setSurface(Surface::Cutout);
    f.setColor(Color(0.9f, 0.95f, 0.85f, 1));
    for (int i = 0; i < 4; ++i)
        blade(f, crown, dirFromYaw(i * 90.0f + 20), 3.8f, 1.6f, 1.0f, 2.4f, 1, cellUv(Cell::PalmFrond));
    m.far = f.buildShared();
    m.farDistance = 60;
    m.anchors = {{"crown", crown, Vec3(0, 1, 0), Vec2(8)}};
    return m;
}

Model propBanana(std::uint32_t seed) {
    auto rng = seeded(seed, 22);
    MeshBuilder b("banana");
    const int stems = rng.intRange(2, 4);
    for (int s = 0; s < stems; ++s) {
        const Vec3 base = s == 0 ? Vec3(0) : dirFromYaw(rng.floatRange(0, 360)) * rng.floatRange(0.4f, 0.9f);
        const float h = rng.floatRange(1.8f, 2.8f);
        b.setSurface(Surface::Opaque);
        b.setColor(Color::hex(0x8aa05a));
        b.cylinder(base, 0.12f, 0.08f, h, 6, cellUv(Cell::Bark), false);
        b.setSurface(Surface::Cutout);
        const int leaves = rng.intRange(5, 7);
        for (int i = 0; i < leaves; ++i) {
            const float yaw = 360.0f * i / leaves + rng.floatRange(-20, 20);
            b.setColor(Color(rng.floatRange(0.85f, 1.05f), 1, rng.floatRange(0.85f, 1.0f), 1));
            blade(b, base + Vec3(0, h - 0.1f, 0), dirFromYaw(yaw), rng.floatRange(1.5f, 2.2f), 0.65f, 1.2f,
                  rng.floatRange(1.2f, 1.9f), 2, cellUv(Cell::BananaLeaf));
        }
    }
    b.setSurface(Surface::Opaque);
    b.bakeContactShade(0, 0, 0.6f, 0.6f);
    Model m;
    m.near = b.buildShared();
    return m;
}

Model propBanyan(std::uint32_t seed) {
    auto rng = seeded(seed, 23);
    MeshBuilder b("banyan");
    const float trunkH = rng.floatRange(3.2f, 4.2f), spread = rng.floatRange(6, 8);
    b.setColor(Color::hex(0xa49a8a));
    // A fluted trunk of several stems twisted together.
    for (int i = 0; i < 4; ++i) {
        const Vec3 d = dirFromYaw(i * 90.0f + rng.floatRange(-15, 15));
        const Vec3 stem[] = {d * 0.55f + Vec3(0, -0.05f, 0), d * 0.3f + Vec3(0, trunkH * 0.5f, 0),
                             d * 0.35f + Vec3(0, trunkH, 0)};
        b.tube(stem, 0.42f, 0.3f, 6, cellUv(Cell::Bark));
    }
    // Limbs reaching out, and aerial roots hanging from them to the ground.
    const int limbs = rng.intRange(5, 7);
    for (int i = 0; i < limbs; ++i) {
        const Vec3 d = dirFromYaw(360.0f * i / limbs + rng.floatRange(-15, 15));
        const float reach = spread * rng.floatRange(0.55f, 0.85f);
        const Vec3 limb[] = {Vec3(0, trunkH * 0.9f, 0), d * (reach * 0.5f) + Vec3(0, trunkH + 1.2f, 0),
                             d * reach + Vec3(0, trunkH + rng.floatRange(1.2f, 2.2f), 0)};
        b.tube(limb, 0.26f, 0.1f, 5, cellUv(Cell::Bark));
        for (int r = 0; r < 2; ++r) {
            const Vec3 top = glm::mix(limb[1], limb[2], 0.3f + 0.5f * r);
            const float len = rng.floatRange(0.4f, 1.0f) * top.y;
            const Vec3 root[] = {top,
                                 top + Vec3(rng.floatRange(-0.1f, 0.1f), -len, rng.floatRange(-0.1f, 0.1f))};
            b.tube(root, 0.035f, 0.02f, 3, cellUv(Cell::Bark));
        }
    }
    // The crown: a dark core so it never looks hollow, then clumps of leaves round it.
    const float crownY = trunkH + 2.6f;
    b.setColor(Color::hex(0x5a7a44));
    b.ball(Vec3(0, crownY + 0.6f, 0), Vec3(spread * 0.6f, 1.7f, spread * 0.6f), 4, 10,
           cellUv(Cell::LeafClump).sub(0.3f, 0.3f, 0.7f, 0.7f));
    b.setSurface(Surface::Cutout);
    const int clumps = 44;
    for (int i = 0; i < clumps; ++i) {
        const float a = rng.floatRange(0, 360), r = spread * std::sqrt(rng.floatRange(0.1f, 1.0f));
        // Clumps hang lowest at the rim, so the crown reads as a canopy and not a lid.
        const float y = crownY + rng.floatRange(-0.6f, 2.4f) * (1 - 0.5f * r / spread) - 1.0f * (r / spread);
        const Vec3 c = dirFromYaw(a) * r + Vec3(0, y, 0);
        const float s = rng.floatRange(1.8f, 2.8f);
        const float k = 0.75f + 0.35f * (y - crownY + 1.4f) / 3.6f;
        b.setColor(Color(k, k, k * 0.95f, 1));
        // Two crossed quads and a flat one on top: full from any side and from below.
        const Vec3 u = dirFromYaw(a + 45) * (s / 2), v = dirFromYaw(a - 45) * (s / 2);
        const UvRect cell = cellUv(Cell::LeafClump);
        b.quad(c - u - Vec3(0, s / 2, 0), c - u + Vec3(0, s / 2, 0), c + u + Vec3(0, s / 2, 0),
               c + u - Vec3(0, s / 2, 0), cell);
        b.quad(c - v - Vec3(0, s / 2, 0), c - v + Vec3(0, s / 2, 0), c + v + Vec3(0, s / 2, 0),
               c + v - Vec3(0, s / 2, 0), cell);
        b.quad(c - u - v, c - u + v, c + u + v, c + u - v, cell);
    }
    b.setSurface(Surface::Opaque);
    b.bakeContactShade(0, 0, 1.2f, 0.55f);
    Model m;
    m.near = b.buildShared();
    MeshBuilder f("banyan far");
    f.setColor(Color::hex(0xa49a8a));
    f.cylinder(Vec3(0), 0.8f, 0.6f, trunkH + 1, 5, cellUv(Cell::Bark), false);
    f.setColor(Color::hex(0x4a6a32));
    f.ball(Vec3(0, crownY, 0), Vec3(spread * 0.95f, 2.8f, spread * 0.95f), 3, 8,
           cellUv(Cell::LeafClump).sub(0.3f, 0.3f, 0.7f, 0.7f));
    m.far = f.buildShared();
    m.farDistance = 80;
    m.anchors = {{"shade", Vec3(0, 0, -2.5f), Vec3(0, 0, -1), Vec2(spread * 2)}};
    return m;
}

}  // namespace content::art
