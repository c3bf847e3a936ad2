// Clothes that hang free of the body: skirts and wraps, sari ends and scarves, and the trims.
#include <algorithm>
#include <cmath>
#include "content/art/person/person_maker.hpp"

namespace content::person_detail {

// Weights for hanging cloth: the hips keep 1 - follow, and the rest is shared between left and
// right by x, then between thigh and shin by height. The shares add up to 1 at any point. A lower
// strength leaves more of the cloth with the hips.
Skin PersonMaker::skirtSkin(const Vec3& p, float strength) const {
    const float hipY = at(HumanBone::LeftUpperLeg).y, kneeY = at(HumanBone::LeftLowerLeg).y,
                ankleY = at(HumanBone::LeftFoot).y;
    // 0 from len(0.04f) above the hip joints upwards, 1 from the same distance above the knees
    // downwards. At strength 1, halfway gives a follow of 0.6, and the cap of 0.95 leaves the hips
    // some hold even at the hem.
    const float down = engine::clamp01((hipY + len(0.04f) - p.y) / (hipY - kneeY));
    const float follow = std::min(0.95f, (0.05f + 1.1f * down) * strength);
    // Left is negative x. The centre line is shared half and half, and one leg takes over fully
    // len(0.06f) to its side, so cloth between the legs stretches smoothly instead of splitting.
    const float leftShare = engine::clamp01(0.5f - p.x / len(0.12f));
    const float shin = engine::clamp01((kneeY - p.y) / (kneeY - ankleY)) * 0.6f;
    Skin s(B(HumanBone::Hips));
    s.weight[0] = 1 - follow;
    for (auto [side, share] : {std::pair{Side::Left, leftShare}, std::pair{Side::Right, 1 - leftShare}}) {
        s.add(B(sided(side, HumanBone::LeftUpperLeg)), follow * share * (1 - shin));
        s.add(B(sided(side, HumanBone::LeftLowerLeg)), follow * share * shin);
    }
    return s;
}

// The cloth's cross-section at one height: wide enough for both the trunk and the thighs, plus
// padding and flare. The heights in sk are compared directly with joint heights, so they are
// already at body size, while sk.flare still goes through len.
Ring PersonMaker::skirtRing(const Outfit::Skirt& sk, float y) const {
    const std::vector<ProfileKey> keys = trunkProfile();
    const float hipY = at(HumanBone::LeftUpperLeg).y, kneeY = at(HumanBone::LeftLowerLeg).y;
    // A skirt reaches below the trunk's profile, so lower heights reuse a section near its bottom
    // end.
    const Ring trunk = profileRing(keys, std::clamp(y, keys.front().y + len(0.05f), keys.back().y));
    const float pad = len(0.016f);
    const float loose = outfit_.trouserHem > 0 ? len(outfit_.trouserLoose) : 0.0f;
    // How far the thighs reach out and forward at this height.
    const float down = engine::clamp01((hipY - y) / (hipY - kneeY));
    // Before limb_ and loose are applied, the thigh radius shrinks from 0.086 at the hip joint to
    // 0.05 at the knee.
    const float thigh = len(0.086f - 0.036f * down) * limb_ + loose;
    const float legSide = std::fabs(at(HumanBone::LeftUpperLeg).x) + thigh + pad;
    const float legDepth = thigh + pad;
    // Nothing at the top, the full flare at the hem. The minimum divisor guards against a skirt
    // whose top and hem coincide.
    const float flare = len(sk.flare) * engine::clamp01((sk.top - y) / std::max(1e-3f, sk.top - sk.hem));
    // The leg tubes start inside the pelvis, a hand above the hip joints: a wrap tied at the
    // waist widens over them sharply, a tunic falls from the waist in an easy curve.
    const float from = hipY + len(sk.hidesLegs ? 0.09f : 0.15f),
                to = hipY + len(sk.hidesLegs ? 0.04f : 0.02f);
    const float belowHip = ramp(from, to, y);
    Ring r;
    // The thigh sizes are measured about z = 0, so the trunk's own offset fades out as the legs
    // take over.
    r.center = {0, y, trunk.center.z * (1 - belowHip)};
    r.halfWidth = std::max(trunk.halfWidth + pad, legSide * belowHip) + flare;
    r.frontDepth = std::max(trunk.frontDepth + pad, legDepth * belowHip) + flare * 0.9f;
    r.backDepth = std::max(trunk.backDepth + pad, legDepth * belowHip) + flare * 0.9f;
    r.squareness = 2.2f;
    return r;
}

// Gathers ring heights, sorts them from the top down, and lofts one ring per height plus a lip.
// The same heights are used again for the short shirt, which must clear this surface.
void PersonMaker::skirt() {
    const Outfit::Skirt& sk = outfit_.skirt;
    if (!sk.on) return;
    std::vector<float> ys;
    const int n = near_ ? 8 : 3;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // The power below 1 packs rings towards the hem: with eight steps the first covers about
        // 17% of the drop and the last about 11%.
        ys.push_back(sk.top + (sk.hem - sk.top) * std::pow(t, 0.85f));
    }
    // The rings at 0.055 and 0.065 straddle the colour limit at 0.06, which keeps that edge sharp.
    // Those at 0.12 and 0.13 fall inside the thin upper band, which could otherwise lie between
    // rings and never show. Change them together with the limits in the colour callback.
    if (near_ && sk.borderBands)
        for (float d : {0.055f, 0.065f, 0.12f, 0.13f}) ys.push_back(sk.hem + len(d));
    // Where the cloth leaves the waist for the thighs, so it follows that bend rather than
    // cutting straight across it.
    const float hipY = at(HumanBone::LeftUpperLeg).y;
    // The outer two values repeat the from and to offsets in skirtRing and the middle one is their
    // midpoint, so an edit there has to be made here too.
    const float bend[3] = {sk.hidesLegs ? 0.09f : 0.15f, sk.hidesLegs ? 0.065f : 0.085f,
                           sk.hidesLegs ? 0.04f : 0.02f};
    for (int i = 0; i < 3; ++i) {
        const float y = hipY + len(bend[i]);
        // Heights outside the skirt are dropped, so its top and hem remain the first and last
        // rings. The far model keeps just the midpoint.
        if (y < sk.top && y > sk.hem && (near_ || i == 1)) ys.push_back(y);
    }
    // Bands and bends were appended out of order, and both the loft and the lip below rely on the
    // hem being last.
    std::sort(ys.begin(), ys.end(), std::greater<>());
    std::vector<Ring> rings;
    for (float y : ys) rings.push_back(skirtRing(sk, y));
    // A rolled edge at the hem, so the cloth has some thickness seen from below.
    Ring lip = rings.back();
    lip.center.y += len(0.012f);
    lip.halfWidth -= len(0.01f);
    lip.frontDepth -= len(0.01f);
    lip.backDepth -= len(0.01f);
    rings.push_back(lip);
    const int count = static_cast<int>(rings.size());
    const int around = sides(18, 7);
    const bool pattern = sk.checks && near_;
    // The far model has no check texture, so it takes one colour, 40% of the way to the border
    // colour.
    const Color plain = sk.checks && !near_ ? mixColor(sk.color, sk.border, 0.4f) : sk.color;
    mb_.loft(
        rings, around, false, false,
        [&](int i, float, const Vec3& p) {
            // The last ring is the lip, darkened as the inside of the hem.
            if (i >= count - 1) return shade(plain, 0.8f);
            if (pattern) return sk.border;  // the light colour; the texture lays the dark checks
            if (sk.borderBands && near_) {
                const float above = p.y - sk.hem;
                if (above < len(0.06f) || (above > len(0.118f) && above < len(0.132f))) return sk.border;
            }
            // The tunic's hem gets a thread of the accent colour.
            if (p.y < sk.hem + len(0.03f) &&
                (look_.dress == Dress::Panjabi || look_.dress == Dress::SalwarKameez))
                return mixColor(sk.color, sk.border, 0.6f);
            return plain;
        },
        [&](int, float, const Vec3& p) { return skirtSkin(p, 1.0f); },
        pattern ? SkinnedMeshBuilder::Map([&](int, float a, const Vec3& p) {
            // Three checks round the body, and as tall as they are wide.
            return Vec2(a / (2 * kPi) * 3, p.y / len(0.33f));
        })
                : SkinnedMeshBuilder::Map());

    if (look_.dress == Dress::Lungi && !outfit_.vest) {
        // A short shirt worn over the wrap's knot, a little wider than the wrap everywhere.
        std::vector<Ring> shirt;
        const float from = at(HumanBone::Spine).y + len(0.04f), to = at(HumanBone::Hips).y - len(0.09f);
        // At the wrap's own rings and where it widens over the thighs, so that between
        // rings the shirt's straight runs never cut inside the wrap's.
        std::vector<float> heights{from, to};
        // Strict comparisons keep the two end heights from being added twice.
        for (float y : ys)
            if (y < from && y > to) heights.push_back(y);
        std::sort(heights.begin(), heights.end(), std::greater<>());
        for (float y : heights) {
            // Over the wrap everywhere, including its rolled top.
            Ring r = skirtRing(sk, y);
            const float pad = len(0.014f);
            r.halfWidth += pad;
            r.frontDepth += pad;
            r.backDepth += pad;
            r.center.y = y;
            r.squareness = 2.2f;
            shirt.push_back(r);
        }
        Ring l = shirt.back();
        l.center.y += len(0.01f);
        l.halfWidth -= len(0.008f);
        l.frontDepth -= len(0.008f);
        l.backDepth -= len(0.008f);
        shirt.push_back(l);
        // Half trunk and half a weaker skirt weighting, so the shirt bends with the torso yet
        // still gives way to the thighs under it.
        mb_.loft(
            shirt, sides(16, 8), false, false, [&](int, float, const Vec3&) { return outfit_.top; },
            [&](int, float, const Vec3& p) { return Skin::mix(trunkSkin(p), skirtSkin(p, 0.6f), 0.5f); });
    }
}

// Lays a ribbon over the trunk along a path. Only x, y and the sign of z are read from each point:
// z picks the front or back surface, and trunkSurface supplies the real depth.
void PersonMaker::sash(const std::vector<Vec3>& pathIn, float width, const Color& front, const Color& back) {
    // The far model follows the same path with half the points.
    std::vector<Vec3> path;
    // The last point is kept even at an odd index, so both models end at the same place: 14 points
    // become 8.
    for (std::size_t i = 0; i < pathIn.size(); ++i)
        if (near_ || i % 2 == 0 || i + 1 == pathIn.size()) path.push_back(pathIn[i]);
    std::vector<Vec3> points, across;
    std::vector<Skin> skins;
    const float gap = len(0.016f);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto [p, n] = trunkSurface(path[i].x, path[i].y, path[i].z > 0);
        const float shoulder = ramp(at(HumanBone::Chest).y + len(0.08f), at(HumanBone::LeftShoulder).y, p.y);
        // The gap grows from 0.016 at the chest to 0.04 at the shoulder, in len units.
        points.push_back(p + n * (gap * (1 + 1.5f * shoulder)));
        // Neighbours are clamped at the ends, which gives a one-sided direction there. Surface
        // points are compared because the path's z is only a flag.
        const Vec3 next = path[std::min(i + 1, path.size() - 1)], prev = path[i > 0 ? i - 1 : 0];
        const Vec3 dir = engine::normalizeSafe(trunkSurface(next.x, next.y, next.z > 0).first -
                                               trunkSurface(prev.x, prev.y, prev.z > 0).first);
        // Gathered narrower over the shoulder, where the arm's top would come through a wide one.
        const float gather = 1 - 0.45f * shoulder;
        across.push_back(engine::normalizeSafe(glm::cross(n, dir)) * (width * 0.5f * gather));
        // Weighted at the surface point under the cloth rather than the lifted one, so the ribbon
        // moves with the body beneath it.
        skins.push_back(trunkSkin(p));
    }
    mb_.ribbon(points, across, front, back, skins, len(0.004f));
}

void PersonMaker::drapes() {
    const float shoulder = at(HumanBone::LeftShoulder).y, chest = at(HumanBone::Chest).y,
                spine = at(HumanBone::Spine).y, hips = at(HumanBone::Hips).y;
    if (outfit_.pallu) {
        std::vector<Vec3> path;
        const int n = near_ ? 12 : 4;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            // The front run climbs from the right of the waist to the left shoulder; the next loop
            // carries on down the back to just below the hips.
            path.push_back({len(0.12f) + (-len(0.085f) - len(0.12f)) * t,
                            spine - len(0.02f) + (shoulder + len(0.02f) - spine) * t, 1});
        }
        for (int i = 0; i <= (near_ ? 5 : 2); ++i) {
            const float t = static_cast<float>(i) / (near_ ? 5.0f : 2.0f);
            path.push_back({-len(0.085f) + len(0.02f) * t,
                            shoulder + len(0.015f) - (shoulder - hips + len(0.1f)) * t, -1});
        }
        sash(path, len(0.17f), outfit_.top, shade(outfit_.top, 0.82f));
    }
    if (outfit_.dupatta) {
        std::vector<Vec3> path;
        // Up the left of the back, across the chest in a sagging curve, and down the right of the
        // back. Repeating the shoulder height with z flipped takes the cloth over each shoulder.
        for (float y : {spine + len(0.02f), chest, shoulder - len(0.03f), shoulder + len(0.02f)})
            path.push_back({-len(0.095f), y, -1});
        for (float t : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
            const float x = -len(0.095f) + len(0.19f) * t;
            path.push_back({x, shoulder + len(0.02f) - len(0.16f) * std::sin(t * kPi), 1});
        }
        for (float y : {shoulder + len(0.02f), shoulder - len(0.03f), chest, spine + len(0.02f)})
            path.push_back({len(0.095f), y, -1});
        sash(path, len(0.085f), outfit_.accent, shade(outfit_.accent, 0.82f));
    }
}

void PersonMaker::trims() {
    const float neckY = at(HumanBone::Neck).y;
    if (outfit_.collar && near_) {
        std::vector<Ring> rings;
        const float r0 = len(0.058f) * (0.92f + 0.12f * g_);
        for (auto [dy, grow] :
             {std::pair{-0.012f, 1.12f}, std::pair{0.012f, 1.08f}, std::pair{0.028f, 1.03f}}) {
            Ring r;
            r.center = {0, neckY + len(dy), len(-0.012f)};
            r.halfWidth = r.frontDepth = r.backDepth = r0 * grow;
            rings.push_back(r);
        }
        const bool open = outfit_.openCollar;
        // On an open collar, a sine above 0.8 leaves a gap of about 74 degrees in skin colour.
        mb_.loft(
            rings, sides(12, 6), false, false,
            [&](int, float a, const Vec3&) { return open && std::sin(a) > 0.8f ? look_.skin : outfit_.top; },
            [&](int i, float, const Vec3&) {
                return Skin::blend(B(HumanBone::Chest), B(HumanBone::Neck), i == 0 ? 0.3f : 0.6f);
            });
    }
    if (!near_) return;
    const std::vector<ProfileKey> trunkKeys = trunkProfile();
    // Solves a plain ellipse for z, ignoring the ring's squareness. At x = 0, as both callers
    // pass, the result is the full front depth; the max avoids the root of a negative number
    // beyond the half width.
    auto onFront = [&](float y, float x) {
        const Ring r = profileRing(trunkKeys, y);
        const float ax = x / r.halfWidth;
        return Vec3(x, y, r.center.z + r.frontDepth * std::sqrt(std::max(0.0f, 1 - ax * ax)));
    };
    const Skin chest(B(HumanBone::Chest)), spine(B(HumanBone::Spine));
    if (outfit_.buttons) {
        const Color button =
            look_.dress == Dress::PoliceUniform ? Color::hex(0xC9A54A) : shade(outfit_.top, 1.35f);
        const float topY = at(HumanBone::LeftShoulder).y - len(0.06f);
        const int count = look_.dress == Dress::Panjabi ? 3 : 4;
        for (int i = 0; i < count; ++i) {
            const float y = topY - len(0.075f) * static_cast<float>(i);
            // Heights only fall, so the first button too close to the waist ends the row.
            if (y < outfit_.waist + len(0.04f)) break;
            mb_.dome(onFront(y, 0) + Vec3(0, 0, len(0.002f)), Vec3(len(0.0055f), len(0.0055f), len(0.003f)),
                     engine::identity(), 5, 3, button, y > at(HumanBone::Chest).y ? chest : spine);
        }
    }
    if (outfit_.belt) {
        const Color buckle = Color::hex(0xB59A57);
        mb_.dome(onFront(outfit_.waist + len(0.018f), 0) + Vec3(0, 0, len(0.004f)),
                 Vec3(len(0.02f), len(0.015f), len(0.004f)), engine::identity(), 6, 3, buckle,
                 Skin(B(HumanBone::Hips)));
    }
    if (outfit_.epaulettes)
        for (Side side : {Side::Left, Side::Right}) {
            // The offset points inwards on both sides, moving the pad from the arm joint towards
            // the neck.
            const Vec3 sh = at(sided(side, HumanBone::LeftUpperArm));
            mb_.ellipsoid(sh + Vec3((side == Side::Left ? 1 : -1) * len(0.045f), len(0.05f), 0),
                          Vec3(len(0.045f), len(0.008f), len(0.028f)), engine::identity(), 6, 3,
                          shade(look_.top, 0.8f),
                          Skin::blend(B(sided(side, HumanBone::LeftShoulder)), B(HumanBone::Chest), 0.3f));
        }
}

}  // namespace content::person_detail
