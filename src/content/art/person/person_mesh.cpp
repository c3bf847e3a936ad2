/*
 * Turns a look into a skinned mesh, with the choice of clothes and the trunk and neck worked out
 * here. buildPersonMesh creates a maker whose constructor measures the body and then stores the
 * result of dress() in outfit_, which the later steps read. make() then adds the parts to one
 * shared mesh builder. trunk() and trunkSurface() both take their shape from trunkProfile(), so a
 * change to that profile also moves whatever is placed through trunkSurface(). Heights start from
 * bone positions, and offsets from them are reference lengths scaled by len().
 */
#include "content/art/person/person_mesh.hpp"

#include <algorithm>
#include <cmath>
#include "content/art/person/person_maker.hpp"

namespace content::person_detail {

// Must run after the constructor has set s_, since len() multiplies by it and would otherwise
// measure at scale 1. A case sets only what differs from Outfit's defaults: the lungi and the sari
// leave trouserHem at -1, which means bare legs.
Outfit PersonMaker::dress() const {
    Outfit o;
    o.top = look_.top;
    o.bottom = look_.bottom;
    o.accent = look_.accent;
    o.trousers = look_.bottom;
    const float spine = at(HumanBone::Spine).y;
    const float hips = at(HumanBone::Hips).y;
    const float knee = at(HumanBone::LeftLowerLeg).y;
    const float ankle = at(HumanBone::LeftFoot).y;
    o.waist = spine - len(0.035f);
    switch (look_.dress) {
        case Dress::ShirtTrousers:
            o.sleeve = look_.longSleeves ? 0.97f : 0.42f;
            o.belt = !look_.untucked;
            o.trouserHem = ankle + len(0.015f);
            o.collar = true;
            o.buttons = true;
            if (look_.untucked) {
                // An untucked shirt drops the colour boundary well below the hips, so trunkColor()
                // carries the shirt colour on down past the spine. The tail itself is a short
                // skirt without flare, overlapping the trunk from just above the spine joint.
                o.waist = hips - len(0.25f);
                o.skirt.on = true;
                o.skirt.top = spine + len(0.02f);
                o.skirt.hem = hips - len(0.10f);
                o.skirt.color = o.top;
            }
            break;
        case Dress::Lungi:
            // The lowest bit of detail picks the garment: 0 gives a shirt with collar and buttons,
            // 1 a vest with no sleeves.
            o.vest = (look_.detail & 1u) != 0;
            o.sleeve = o.vest ? 0.0f : 0.4f;
            o.collar = !o.vest;
            o.buttons = !o.vest;
            // The values are positional, in the order on, top, hem, flare, color, border, checks,
            // borderBands, hidesLegs. The last three are all bools, so a swap or a new field in
            // the middle would still compile.
            o.skirt = {true, spine + len(0.005f), ankle + len(0.06f), 0.005f, o.bottom, o.accent, true, true,
                       true};
            if (!o.vest) {
                // A short shirt worn over the wrap's knot: a second, shorter skirt is the trims' job.
                o.waist = hips - len(0.10f);
            }
            break;
        case Dress::Panjabi:
            o.waist = hips - len(0.25f);
            o.sleeve = 0.97f;
            o.collar = true;
            o.buttons = true;
            o.trouserHem = ankle + len(0.02f);
            o.trouserLoose = 0.016f;
            o.skirt = {true, spine + len(0.03f), knee - len(0.05f), 0.03f, o.top, o.accent, false, true,
                       false};
            break;
        case Dress::Sari:
            o.sleeve = 0.32f;
            // This hem is a height above y = 0, not an offset from the ankle as in the other long
            // garments.
            o.skirt = {true, spine - len(0.01f), len(0.025f), 0.03f, o.top, o.accent, false, true, true};
            o.pallu = true;
            break;
        case Dress::SalwarKameez:
            o.waist = hips - len(0.25f);
            o.sleeve = 0.78f;
            o.trouserHem = ankle + len(0.02f);
            o.trouserLoose = 0.02f;
            o.skirt = {true, spine + len(0.03f), knee - len(0.03f), 0.035f, o.top, o.accent, false, true,
                       false};
            o.dupatta = true;
            break;
        case Dress::PoliceUniform:
            o.sleeve = look_.longSleeves ? 0.97f : 0.45f;
            o.belt = true;
            o.beltColor = Color::hex(0x1C1A18);
            o.trouserHem = ankle + len(0.015f);
            o.collar = true;
            o.buttons = true;
            o.epaulettes = true;
            break;
    }
    return o;
}

// The order of the tests matters: sari first, then below the waist, then the belt, then the vest's
// openings. The angle is a quarter turn at the front, so its sine is 1 there and negative across
// the back.
Color PersonMaker::trunkColor(const Vec3& p, float angle) const {
    const Outfit& o = outfit_;
    const float front = std::sin(angle);
    const float shoulder = at(HumanBone::LeftShoulder).y;
    if (look_.dress == Dress::Sari) {
        // A blouse over the chest; the wrap covers the rest (and its end is a drape of its own).
        return p.y > at(HumanBone::Chest).y - len(0.01f) ? o.accent : o.top;
    }
    if (p.y < o.waist) return look_.dress == Dress::Lungi ? o.skirt.color : o.trousers;
    if (o.belt && p.y < o.waist + len(0.035f)) return o.beltColor;
    // Necklines: a vest's scoop and bare shoulders.
    if (o.vest) {
        if (std::fabs(p.x) > len(0.11f) && p.y > shoulder - len(0.07f)) return look_.skin;
        // A sine above 0.6 covers roughly 37 to 143 degrees, so the scoop is cut at the front
        // only.
        if (front > 0.6f && p.y > shoulder - len(0.04f)) return look_.skin;
    }
    return o.top;
}

Skin PersonMaker::trunkSkin(const Vec3& p) const {
    const float hips = at(HumanBone::Hips).y, spine = at(HumanBone::Spine).y, chest = at(HumanBone::Chest).y,
                shoulder = at(HumanBone::LeftShoulder).y, neck = at(HumanBone::Neck).y;
    // The three height blends hand over without a jump. At spine + 0.03, for example, this one has
    // fully reached the spine bone, while the next has not yet left it.
    Skin sk = Skin::blend(B(HumanBone::Hips), B(HumanBone::Spine),
                          ramp(hips + len(0.03f), spine + len(0.03f), p.y));
    if (p.y > spine + len(0.03f))
        sk = Skin::blend(B(HumanBone::Spine), B(HumanBone::Chest),
                         ramp(spine + len(0.06f), chest + len(0.04f), p.y));
    if (p.y > chest + len(0.04f))
        sk = Skin::blend(B(HumanBone::Chest), B(HumanBone::Neck),
                         0.5f * ramp(shoulder, neck + len(0.01f), p.y));
    const float ax = std::fabs(p.x);
    // The centre line counts as right, but the sideways ramps below are zero there, so changing
    // sides causes no step in the weights.
    const Side side = p.x < 0 ? Side::Left : Side::Right;
    const float girdle =
        0.55f * ramp(len(0.07f), len(0.14f), ax) * ramp(shoulder - len(0.12f), shoulder - len(0.03f), p.y);
    const float arm =
        0.3f * ramp(len(0.12f), len(0.155f), ax) * ramp(shoulder - len(0.1f), shoulder - len(0.04f), p.y);
    sk = Skin::mix(sk, Skin(B(sided(side, HumanBone::LeftShoulder))), girdle);
    sk.add(B(sided(side, HumanBone::LeftUpperArm)), arm);
    // The seat follows the thighs a little.
    const float seat =
        0.35f * ramp(hips - len(0.01f), hips - len(0.07f), p.y) * ramp(len(0.01f), len(0.07f), ax);
    return Skin::mix(sk, Skin(B(sided(side, HumanBone::LeftUpperLeg))), seat);
}

std::pair<Vec3, Vec3> PersonMaker::trunkSurface(float x, float y, bool front) const {
    const std::vector<ProfileKey> keys = trunkProfile();
    Ring r = profileRing(keys, std::clamp(y, keys.front().y, keys.back().y));
    r.squareness = 2.3f;
    float lo = front ? 0.0f : kPi, hi = front ? kPi : 2 * kPi;
    // Bisects on the angle. Across the front x falls as the angle grows, across the back it rises,
    // hence the comparison with front. An x beyond the body's width ends at the side edge instead
    // of failing.
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) * 0.5f;
        const bool right = SkinnedMeshBuilder::ringPoint(r, mid).x > x;
        if (right == front)
            lo = mid;
        else
            hi = mid;
    }
    const float a = (lo + hi) * 0.5f;
    const Vec3 p = SkinnedMeshBuilder::ringPoint(r, a);
    const Vec3 t = engine::normalizeSafe(SkinnedMeshBuilder::ringPoint(r, a + 1e-3f) -
                                         SkinnedMeshBuilder::ringPoint(r, a - 1e-3f));
    // A cross product with up is always level, so the normal ignores the trunk's slope. The check
    // below turns it away from the ring's centre.
    Vec3 n = engine::normalizeSafe(glm::cross(engine::kUp, t));
    if (glm::dot(n, p - r.center) < 0) n = -n;
    return {p, n};
}

std::vector<ProfileKey> PersonMaker::trunkProfile() const {
    const float hj = at(HumanBone::LeftUpperLeg).y, h = at(HumanBone::Hips).y, sp = at(HumanBone::Spine).y,
                ch = at(HumanBone::Chest).y, sh = at(HumanBone::LeftShoulder).y, nk = at(HumanBone::Neck).y;
    const bool w = body_.woman;
    const float hipW = w ? 1.12f : 1.0f, waistW = w ? 0.88f : 1.0f, chestW = w ? 0.9f : 1.0f;
    const float bust = w ? 0.028f : 0.0f, belly = body_.belly;
    // y arrives at body size, the rest at reference size. Girth widens and deepens the ring but
    // leaves z alone, so a heavier body thickens without shifting forward.
    auto k = [&](float y, float hw, float f, float b, float z) {
        return ProfileKey{y, len(hw) * g_, len(f) * g_, len(b) * g_, len(z)};
    };
    // Keys must rise in height, because profileRing() searches upwards and trunkSurface() takes
    // the first and last as limits. The far model picks keys by index, so inserting one means
    // renumbering that list in trunk().
    return {
        k(hj - len(0.045f), 0.115f * hipW, 0.070f, 0.080f, 0.0f),
        k(h - len(0.035f), 0.160f * hipW, 0.088f, 0.104f, -0.008f),
        k(h + len(0.030f), 0.155f * hipW, 0.086f, 0.096f, -0.006f),
        k(sp, 0.137f * waistW, 0.082f + belly * 0.05f, 0.074f, 0.004f),
        k(sp + len(0.08f), 0.143f * waistW, 0.088f + belly * 0.045f, 0.075f, 0.002f),
        k(ch, 0.152f * chestW, 0.094f + belly * 0.02f, 0.083f, -0.004f),
        k(ch + len(0.07f), 0.160f * chestW, 0.098f + bust, 0.088f, -0.008f),
        k(sh - len(0.06f), 0.165f * chestW, 0.090f + bust * 0.6f, 0.090f, -0.012f),
        k(sh - len(0.012f), 0.150f * chestW, 0.070f, 0.080f, -0.018f),
        k(sh + len(0.028f), 0.105f * chestW, 0.055f, 0.066f, -0.02f),
        k(nk + len(0.005f), 0.058f, 0.050f, 0.050f, -0.014f),
    };
}

void PersonMaker::trunk() {
    const std::vector<ProfileKey> profile = trunkProfile();
    std::vector<Ring> rings;
    const float shoulderY = at(HumanBone::LeftShoulder).y;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        // The far model keeps the rings that make the outline: crotch, hips, waist, chest, shoulders.
        if (!near_ && !(i == 0 || i == 1 || i == 3 || i == 6 || i == 8 || i == 10)) continue;
        const ProfileKey& key = profile[i];
        Ring r = profileRing(profile, key.y);
        r.squareness = key.y > shoulderY - len(0.03f) ? 2.0f : 2.3f;
        rings.push_back(r);
    }
    if (near_) {
        // Extra rings where colour changes sharply (a belt, a waistband).
        const float ys[] = {outfit_.waist - len(0.004f), outfit_.waist + len(0.003f),
                            outfit_.waist + len(0.032f), outfit_.waist + len(0.038f)};
        for (float y : ys)
            if (y > profile.front().y && y < profile.back().y) {
                Ring r = profileRing(profile, y);
                r.squareness = 2.3f;
                // Of the four heights only +0.003 and +0.032 pass, so the belt stands out by 0.004
                // while the rings at -0.004 and +0.038 stay on the body.
                if (outfit_.belt && y > outfit_.waist && y < outfit_.waist + len(0.036f)) {
                    r.halfWidth += len(0.004f);
                    r.frontDepth += len(0.004f);
                    r.backDepth += len(0.004f);
                }
                rings.push_back(r);
            }
        // The extra rings were appended after the top of the trunk and have to be put back in
        // height order before lofting.
        std::sort(rings.begin(), rings.end(),
                  [](const Ring& a, const Ring& b) { return a.center.y < b.center.y; });
    }
    mb_.loft(
        rings, sides(16, 7), true, false, [&](int, float a, const Vec3& p) { return trunkColor(p, a); },
        [&](int, float, const Vec3& p) { return trunkSkin(p); });
}

void PersonMaker::neck() {
    const float nk = at(HumanBone::Neck).y, hd = at(HumanBone::Head).y;
    std::vector<Ring> rings;
    // Girth affects the neck only gently: at girth 1.0 the factor is 1.04, at 1.5 it is 1.10.
    const float r = len(0.05f) * (0.92f + 0.12f * g_);
    for (auto [y, k, z] :
         {std::tuple{nk - len(0.03f), 1.08f, -0.012f}, std::tuple{nk + len(0.04f), 1.0f, -0.006f},
          std::tuple{hd + len(0.01f), 0.94f, 0.0f}}) {
        Ring ring;
        ring.center = {0, y, len(z)};
        ring.halfWidth = r * k;
        ring.frontDepth = r * k * 0.95f;
        ring.backDepth = r * k;
        rings.push_back(ring);
    }
    mb_.loft(
        rings, sides(10, 5), false, false, [&](int, float, const Vec3&) { return look_.skin; },
        [&](int i, float, const Vec3&) {
            // Weights go by ring index, so they must change along with the ring list. The lowest
            // ring starts below the trunk's top and is half neck, close to the trunk's own share
            // there, which keeps the two together when the neck bends.
            if (i == 0) return Skin::blend(B(HumanBone::Chest), B(HumanBone::Neck), 0.5f);
            if (i == 1) return Skin(B(HumanBone::Neck));
            return Skin::blend(B(HumanBone::Neck), B(HumanBone::Head), 0.7f);
        });
}

}  // namespace content::person_detail

namespace content {

// The maker keeps a reference to look, which is enough because it lives only for this one
// expression.
engine::Mesh buildPersonMesh(const PersonLook& look, Detail detail) {
    return person_detail::PersonMaker(look, detail).make();
}

}  // namespace content
