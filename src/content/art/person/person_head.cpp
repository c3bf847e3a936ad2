// The head: skull, face, hair, beard and whatever is worn on it.
#include <algorithm>
#include <cmath>
#include "content/art/person/person_maker.hpp"

namespace content::person_detail {

// Fills headProfile_, which headRing interpolates and head() lofts in table order, so it must run
// before the skull or anything fitted to it is built. The keys have to stay in rising height, from
// chin to crown.
void PersonMaker::buildHeadProfile() {
    // Keys from the chin up, for a head whose skull base sits at the head joint.
    const float base = at(HumanBone::Head).y;
    const float k = headScale();
    // Each row gives height above the Head joint, half-width, depth to the front, depth to the
    // back and a shift of the ring's centre along z. All five are multiplied by k, so a larger
    // head grows about the joint and stays seated on the neck.
    auto key = [&](float dy, float hw, float f, float b, float z) {
        return ProfileKey{base + len(dy) * k, len(hw) * k, len(f) * k, len(b) * k, len(z) * k};
    };
    // Narrows the widths of the three lowest keys and nothing else, so a woman's jaw key goes from
    // 0.058 to about 0.053 while the face has the same width from the mouth upwards.
    const float jaw = body_.woman ? 0.92f : 1.0f;
    headProfile_ = {
        key(-0.082f, 0.022f * jaw, 0.014f, 0.014f, 0.058f),  // under the chin
        key(-0.072f, 0.041f * jaw, 0.032f, 0.044f, 0.046f),  // chin
        key(-0.053f, 0.058f * jaw, 0.060f, 0.058f, 0.027f),  // jaw
        key(-0.028f, 0.067f, 0.079f, 0.072f, 0.013f),        // mouth
        key(0.000f, 0.071f, 0.087f, 0.084f, 0.006f),         // under the nose
        key(0.025f, 0.075f, 0.090f, 0.093f, 0.001f),         // cheekbones
        key(0.050f, 0.077f, 0.089f, 0.098f, -0.003f),        // eyes
        key(0.075f, 0.078f, 0.087f, 0.100f, -0.006f),        // brow
        key(0.100f, 0.075f, 0.081f, 0.097f, -0.010f),        // forehead
        key(0.120f, 0.067f, 0.070f, 0.087f, -0.013f),
        key(0.135f, 0.053f, 0.054f, 0.069f, -0.015f),
        key(0.146f, 0.032f, 0.032f, 0.042f, -0.016f),
        key(0.152f, 0.008f, 0.008f, 0.010f, -0.016f),  // crown
    };
}

Ring PersonMaker::headRing(float y) const {
    Ring r = profileRing(headProfile_, y);
    r.squareness = 2.1f;
    return r;
}

// Finds the angle round the head at which the surface at height y has the given x. Angle 0 is the
// +x side, half a turn is the -x side, and the face lies between them where the sine is positive.
// The search relies on x falling steadily across that range. An x wider than the head gives no
// failure: the result settles at the nearer limit, 0.02 short of the side.
float PersonMaker::faceAngle(float y, float x) const {
    float lo = 0.02f, hi = kPi - 0.02f;  // x falls from +halfWidth to -halfWidth over the front
    // Thirty halvings shrink a range of about 3.1 radians to a few billionths, which is finer than
    // a float can hold here, so no tolerance test is needed.
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (headPoint(y, mid).x > x)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) * 0.5f;
}

// Takes the normal from two central differences, one along the height and one round the head. The
// same small step e serves as a distance in y and as an angle in radians.
Vec3 PersonMaker::surfaceNormal(float y, float angle) const {
    // Tangents are normalised first: their raw cross product is tiny.
    const float e = 1e-3f;
    const Vec3 dy = engine::normalizeSafe(headPoint(y + e, angle) - headPoint(y - e, angle));
    const Vec3 da = engine::normalizeSafe(headPoint(y, angle + e) - headPoint(y, angle - e));
    Vec3 n = engine::normalizeSafe(glm::cross(dy, da));
    // The cross product gives a line but not a dependable direction along it, so the normal is
    // turned to point away from the middle of the head. Features lifted along it would otherwise
    // sink into the skull.
    if (glm::dot(n, headPoint(y, angle) - headCenter()) < 0) n = -n;
    return n;
}

// Lofts the skull from the profile keys themselves, closed at both ends and bound wholly to the
// Head bone, so the face never stretches when the neck bends.
void PersonMaker::head() {
    std::vector<Ring> rings;
    // Far figures keep every second key. With 13 keys that leaves indices 0, 2 and so on up to 12,
    // seven rings in all. The test for the last key keeps the crown even if the table gets an even
    // number of rows.
    for (std::size_t i = 0; i < headProfile_.size(); ++i)
        if (near_ || i % 2 == 0 || i + 1 == headProfile_.size()) rings.push_back(headRing(headProfile_[i].y));
    const Skin s(B(HumanBone::Head));
    mb_.loft(
        rings, sides(16, 7), true, true,
        [&](int, float a, const Vec3& p) {
            // A little warmth on the cheeks, and shadow under the jaw.
            const float cheek = std::max(0.0f, std::sin(a)) * ramp(headY(0.045f), headY(0.01f), p.y) *
                                ramp(headY(-0.03f), headY(0.0f), p.y);
            // cheek is a product of three factors, so it fades towards the back of the head, above
            // the cheek and below it. The first ramp has its edges given high to low, which makes
            // it fall as the height rises.
            Color c = mixColor(look_.skin, shade(look_.skin, 1.05f), cheek);
            if (p.y < headY(-0.06f)) c = shade(c, 0.92f);
            return c;
        },
        [&](int, float, const Vec3&) { return s; });
}

// Turns a flat face position, x across and y in height, into a point on the curved skull with its
// normal and a frame that looks along that normal. A positive lift raises the feature off the skin
// and a negative one sets it in. It reaches the front of the head and no further, because
// faceAngle searches just that half.
PersonMaker::Spot PersonMaker::faceSpot(float x, float y, float lift) const {
    const float a = faceAngle(y, x);
    const Vec3 n = surfaceNormal(y, a);
    const Vec3 p = headPoint(y, a) + n * lift;
    return {p, n, engine::lookRotation(n, engine::kUp)};
}

void PersonMaker::face() {
    const Skin s(B(HumanBone::Head));
    const Color white = Color::hex(0xE8E2D6), iris = Color::hex(0x2A1A12);
    const Color brow = shade(look_.hairColor, 1.05f), lid = shade(look_.skin, 0.55f);
    const float eyeY = headY(0.048f), eyeX = hs(0.031f);
    // side mirrors each pair: it flips the x position and also the sign of every tilt, so both
    // sides slope the same way relative to the nose.
    for (float side : {-1.0f, 1.0f}) {
        // An almond of white set into the face, the dark iris standing just proud of it, and
        // a line of lid and lashes along its top.
        const Spot e = faceSpot(side * eyeX, eyeY, -hs(0.0015f));
        mb_.dome(e.p, Vec3(hs(0.0115f), hs(0.0058f), hs(0.004f)), e.frame, 8, 4, white, s);
        // The lifts and depths are tuned together. The white starts at -0.0015 and is 0.004 deep,
        // so it ends 0.0025 above the skin; the iris starts at 0.0014 and is 0.0024 deep, ending
        // at 0.0038. Raising the white by more than 0.0013 would bury the iris.
        const Spot i = faceSpot(side * eyeX, eyeY - hs(0.0004f), hs(0.0014f));
        mb_.dome(i.p, Vec3(hs(0.0052f), hs(0.0056f), hs(0.0024f)), i.frame, 8, 4, iris, s);
        const Spot l = faceSpot(side * eyeX, eyeY + hs(0.0047f), hs(0.0012f));
        mb_.dome(l.p, Vec3(hs(0.0125f), hs(0.0017f), hs(0.0025f)),
                 l.frame * engine::angleAxis(side * -4.0f, engine::kForward), 6, 3, lid, s);
        // Brows, tilted a touch down at the outer end.
        const Spot b = faceSpot(side * hs(0.032f), headY(0.068f), hs(0.001f));
        const Quat tilt = b.frame * engine::angleAxis(side * -7.0f, engine::kForward);
        mb_.dome(b.p, Vec3(hs(0.017f), hs(0.0034f), hs(0.004f)), tilt, 6, 3, brow, s);
        // Ears.
        const float earY = headY(0.036f);
        const Ring r = headRing(earY);
        // The ears sit at the side of the head and a little behind its centre, where faceSpot
        // can't reach, so they are placed from the ring's half-width instead.
        const Vec3 ear{side * (r.halfWidth + hs(0.002f)), earY, r.center.z - hs(0.01f)};
        mb_.dome(ear, Vec3(hs(0.018f), hs(0.028f), hs(0.01f)),
                 engine::lookRotation(engine::angleAxis(side * -12.0f, engine::kUp) * Vec3(side, 0, 0),
                                      engine::kUp),
                 6, 4, shade(look_.skin, 0.92f), s);
    }
    nose();
    const bool woman = body_.woman;
    const Color lips =
        mixColor(shade(look_.skin, 0.7f), Color::hex(woman ? 0x9A3540 : 0x7A3A34), woman ? 0.5f : 0.3f);
    const Spot mouth = faceSpot(0, headY(-0.03f), hs(0.0004f));
    mb_.dome(mouth.p, Vec3(hs(0.02f), hs(0.0068f), hs(0.0048f)), mouth.frame, 8, 4, lips, s);
    const Spot line = faceSpot(0, headY(-0.0295f), hs(0.003f));
    mb_.dome(line.p, Vec3(hs(0.0185f), hs(0.0011f), hs(0.0018f)), line.frame, 6, 3, shade(lips, 0.55f), s);
    // The moustache is drawn for every kind of facial hair, a full beard included, since beard()
    // starts below the mouth and doesn't cover the upper lip.
    if (look_.facialHair != FacialHair::None) {
        const Spot t = faceSpot(0, headY(-0.019f), hs(0.003f));
        mb_.dome(t.p, Vec3(hs(0.025f), hs(0.0048f), hs(0.005f)), t.frame, 8, 3, shade(look_.hairColor, 1.1f),
                 s);
    }
}

// Builds the nose from eight flat triangles hung between points found on the face: two along the
// bridge, two down its sides, two towards the tip and two underneath. Because the anchor points
// come from faceSpot, the nose follows any change to the head profile.
void PersonMaker::nose() {
    const Skin s(B(HumanBone::Head));
    const Color c = look_.skin, side = shade(look_.skin, 0.97f);
    const Spot bridge = faceSpot(0, headY(0.05f), hs(0.002f));
    const Spot tipBase = faceSpot(0, headY(0.006f), 0);
    // The tip is pushed out along the normal at the nose's base and then raised slightly, so its
    // reach doesn't depend on how the forehead or the bridge slopes.
    const Vec3 tip = tipBase.p + tipBase.n * hs(body_.woman ? 0.019f : 0.022f) + Vec3(0, hs(0.002f), 0);
    const Spot left = faceSpot(-hs(0.02f), headY(0.002f), -hs(0.001f));
    const Spot right = faceSpot(hs(0.02f), headY(0.002f), -hs(0.001f));
    const Spot under = faceSpot(0, headY(-0.006f), 0);
    const Spot leftTop = faceSpot(-hs(0.009f), headY(0.03f), hs(0.002f));
    const Spot rightTop = faceSpot(hs(0.009f), headY(0.03f), hs(0.002f));
    // Faceted: each face its own vertices, so the nose catches light like a carved one.
    auto face = [&](const Vec3& a, const Vec3& b, const Vec3& d, const Color& col) {
        Vec3 n = engine::normalizeSafe(glm::cross(b - a, d - a));
        const Vec3 centre = (a + b + d) / 3.0f;
        if (glm::dot(n, centre - headCenter()) < 0) n = -n;
        const auto ia = mb_.vertex(a, n, col, s), ib = mb_.vertex(b, n, col, s),
                   id = mb_.vertex(d, n, col, s);
        mb_.triangle(ia, ib, id, n);
    };
    // Lifting the midpoint of bridge and tip off the straight line between them gives the nose its
    // slight arch; without it the bridge triangles would run flat to the tip.
    const Vec3 ridge = (bridge.p + tip) * 0.5f + tipBase.n * hs(0.004f);
    face(bridge.p, ridge, leftTop.p, c);
    face(bridge.p, rightTop.p, ridge, c);
    face(leftTop.p, ridge, left.p, side);
    face(rightTop.p, right.p, ridge, side);
    face(ridge, tip, left.p, c);
    face(ridge, right.p, tip, c);
    face(left.p, tip, under.p, shade(side, 0.9f));
    face(right.p, under.p, tip, shade(side, 0.9f));
}

// Gives the height of the hair's lower edge at angle a. It starts from sideY and is drawn towards
// frontY or backY by the sine of the angle; front and back are never both above zero, so the two
// pulls don't mix.
float PersonMaker::hairline(float a) const {
    const float front = std::max(0.0f, std::sin(a));
    const float back = std::max(0.0f, -std::sin(a));
    const bool woman = body_.woman;
    const float sideY = woman ? headY(0.028f) : headY(0.052f);
    const float frontY = headY(woman ? 0.1f : 0.104f);
    const float backY = woman ? headY(-0.045f) : headY(-0.02f);
    float y = sideY + (frontY - sideY) * std::pow(front, 1.6f) + (backY - sideY) * std::pow(back, 0.8f);
    // Sideburns come down in front of the ears.
    const float c = std::cos(a);
    // The squared sine is zero at both ends of the band, so the sideburn grows out of the hairline
    // without a step. For a man at front = 0.325 the plain edge is at about 0.061, the dip is 0.03
    // times a cosine of 0.946, and the edge comes down to about 0.032.
    if (!woman && front > 0.05f && front < 0.6f)
        y -= hs(0.03f) * std::pow(std::sin((front - 0.05f) / 0.55f * kPi), 2.0f) * std::fabs(c);
    // Balding hair stops at 0.1 in hair(), but a man's front hairline is at 0.104. Capping the
    // edge at 0.065 keeps every column's start below its end, so the rows still climb.
    if (look_.hair == HairStyle::Balding) y = std::min(y, headY(0.065f));
    return y;
}

// Builds the hair as a shell of rows from the hairline to the top, each point pushed out from the
// skull by a thickness, then adds the bun, braid or loose length and the beard. hairline() gives
// each column its own start, so one row doesn't lie at one height.
void PersonMaker::hair() {
    const HairStyle style = look_.hair;
    const int cols = sides(16, 8);
    const int rowsN = near_ ? 6 : 2;
    const float top = headY(0.152f);
    const bool balding = style == HairStyle::Balding;
    const bool longHair = style == HairStyle::Bun || style == HairStyle::Braid || style == HairStyle::Loose;
    const bool flip = (look_.detail & 2u) != 0;
    std::vector<std::vector<Vec3>> rows;
    for (int k = 0; k <= rowsN; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(rowsN);
        std::vector<Vec3> row;
        for (int j = 0; j < cols; ++j) {
            // The columns stop one step short of a full turn, so no point is repeated at the seam.
            const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(cols);
            const float front = std::max(0.0f, std::sin(a));
            const float start = hairline(a);
            const float end = balding ? headY(0.1f) : top - hs(0.004f);
            const float y = start + (end - start) * std::pow(t, 0.8f);
            const Vec3 surface = headPoint(y, a);
            const Vec3 n = engine::normalizeSafe(surface - headCenter());
            // Thin at the edge, full over the crown; men's hair stands up a little at the front.
            const float edge = ramp(0.0f, 0.35f, t);
            float thick = hs(0.004f) + hs(0.011f) * edge;
            // For short hair at the middle of the forehead and t = 0.5, both ramps are full: 0.004
            // + 0.011 for the body plus 0.008 * 0.7 for the lift gives 0.0206. The last factor
            // then takes the lift down to 0.0032 at the top.
            if (!longHair && !balding) thick += hs(0.008f) * front * ramp(0.1f, 0.5f, t) * (1 - 0.6f * t);
            if (style == HairStyle::Side) {
                // One bit of look_.detail chooses which way the hair is swept. The added thickness
                // ranges from 0.3 of its full amount on one side to all of it on the other.
                const float sweep = flip ? std::cos(a) : -std::cos(a);
                thick += hs(0.01f) * edge * (0.65f + 0.35f * sweep);
            }
            // Long and balding hair replace the thickness worked out so far instead of adding to
            // it, so these two lines must stay after the ones above.
            if (longHair) thick = hs(0.005f) + hs(0.009f) * edge;
            if (balding) thick = hs(0.003f) + hs(0.005f) * edge;
            // The first row lies almost on the skin whatever the style, so the hair's edge shows
            // no gap beneath it.
            row.push_back(surface + n * (k == 0 ? hs(0.0015f) : thick));
        }
        rows.push_back(std::move(row));
    }
    const Color base = look_.hairColor;
    const Skin s(B(HumanBone::Head));
    // A parting down the middle for long hair, a sheen on top, and a grain of strands.
    mb_.grid(
        rows, headCenter(), !balding,
        [&](int row, int col, const Vec3& p) {
            float k = 0.82f + 0.3f * static_cast<float>(row) / static_cast<float>(rowsN);
            if (col % 2) k *= 0.94f;
            if (longHair && std::fabs(p.x) < hs(0.006f) && p.z > headCenter().z) k *= 0.7f;
            return shade(base, k);
        },
        [&](int, int, const Vec3&) { return s; });

    const Vec3 back{0, headY(0.03f), headRing(headY(0.03f)).center.z - headRing(headY(0.03f)).backDepth};
    // A veil leaves out the bun, braid and loose hair because they would come through it. The
    // bun's far side is 0.024 + 0.032 = 0.056 behind the skull, while the veil stands off by 0.04
    // at most. The beard isn't affected.
    const bool veiled = look_.headwear == Headwear::Veil;
    if (style == HairStyle::Bun && !veiled)
        mb_.ellipsoid(back + Vec3(0, hs(0.012f), -hs(0.024f)), Vec3(hs(0.042f), hs(0.036f), hs(0.032f)),
                      engine::identity(), sides(8, 5), near_ ? 5 : 3, shade(base, 1.05f), s);
    if (style == HairStyle::Braid && !veiled) braid(back);
    if (style == HairStyle::Loose && !veiled) fall(back);
    if (look_.facialHair == FacialHair::Beard) beard();
}

// Hangs a plait from the back of the skull down towards the Spine joint, following the trunk's
// back so that it lies outside the body.
void PersonMaker::braid(const Vec3& back) {
    const float endY = at(HumanBone::Spine).y + len(0.05f);
    const int n = near_ ? 10 : 3;
    std::vector<Ring> rings;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float y = back.y - len(0.02f) + (endY - back.y) * t;
        // Heights above the neck are read at the neck, because the trunk's profile describes
        // nothing useful beside the head.
        const float z = profileRing(trunkProfile(), std::min(y, at(HumanBone::Neck).y)).center.z -
                        profileRing(trunkProfile(), std::min(y, at(HumanBone::Neck).y)).backDepth;
        Ring r;
        // The smaller z is the one further back, so the braid hangs behind the skull or the trunk,
        // whichever sticks out more. The extra 0.022 is more than 0.019, the greatest depth a ring
        // can have, which keeps its front off that surface.
        r.center = {0, y, std::min(back.z - len(0.01f), z) - len(0.022f)};
        r.side = engine::kRight;
        r.front = engine::kForward;
        // Near braids alternate thick and thin rings to look plaited. Far ones have too few rings
        // for that and just taper.
        const float swell = near_ ? (i % 2 ? 1.0f : 0.78f) : 1.0f;
        r.halfWidth = len(0.024f) * (1 - 0.45f * t) * swell;
        r.frontDepth = r.backDepth = len(0.019f) * (1 - 0.45f * t) * swell;
        rings.push_back(r);
    }
    // Rings go downwards: the loft's caps close the top and the tip.
    const Color base = look_.hairColor;
    mb_.loft(
        rings, sides(8, 4), true, true,
        [&](int i, float, const Vec3&) {
            // The last two rings take the accent colour, as a tie at the end.
            return i >= n - 1 ? look_.accent : shade(base, i % 2 ? 1.1f : 0.9f);
        },
        [&](int i, float, const Vec3& p) { return hangingSkin(p.y, i == 0); });
}

// Loose hair is a broad, shallow sheet from the back of the head to just above the Chest joint.
// Its top is left open, and its end is capped.
void PersonMaker::fall(const Vec3& back) {
    const float endY = at(HumanBone::Chest).y + len(0.03f);
    const int n = near_ ? 6 : 3;
    std::vector<Ring> rings;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float y = back.y + len(0.03f) + (endY - back.y - len(0.03f)) * t;
        const Ring trunk = profileRing(trunkProfile(), std::min(y, at(HumanBone::Neck).y));
        const float bodyBack = std::min(back.z + len(0.02f), trunk.center.z - trunk.backDepth);
        Ring r;
        // The sheet stands 0.022 behind the body at the top and 0.012 at the end. Its front depth
        // is 0.006, so even the end keeps clear of the back.
        r.center = {0, y, bodyBack - len(0.012f) - len(0.01f) * (1 - t)};
        r.halfWidth = len(0.075f) * (1 - 0.2f * t) + len(0.01f) * std::sin(t * kPi);
        r.frontDepth = len(0.006f);
        r.backDepth = len(0.02f) * (1 - 0.5f * t);
        rings.push_back(r);
    }
    const Color base = look_.hairColor;
    mb_.loft(
        rings, sides(10, 6), false, true,
        [&](int i, float, const Vec3&) { return shade(base, 1.0f - 0.03f * i); },
        [&](int, float, const Vec3& p) { return hangingSkin(p.y, false); });
}

// Chooses bones by height, so hanging hair follows the head at the top and the back lower down.
// Adjoining bands meet on the same bone, Neck at the neck and Chest at the chest, which avoids a
// crease where one hands over to the next. top pins a ring to the head whatever its height.
Skin PersonMaker::hangingSkin(float y, bool top) const {
    if (top || y > at(HumanBone::Head).y) return Skin(B(HumanBone::Head));
    if (y > at(HumanBone::Neck).y)
        return Skin::blend(B(HumanBone::Neck), B(HumanBone::Head),
                           ramp(at(HumanBone::Neck).y, at(HumanBone::Head).y, y));
    if (y > at(HumanBone::Chest).y)
        return Skin::blend(B(HumanBone::Chest), B(HumanBone::Neck),
                           ramp(at(HumanBone::Chest).y + len(0.15f), at(HumanBone::Neck).y, y));
    return Skin::blend(B(HumanBone::Spine), B(HumanBone::Chest),
                       ramp(at(HumanBone::Spine).y, at(HumanBone::Chest).y, y));
}

void PersonMaker::beard() {
    const int cols = sides(16, 8);
    std::vector<std::vector<Vec3>> rows;
    const int n = near_ ? 3 : 1;
    for (int k = 0; k <= n; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n);
        std::vector<Vec3> row;
        for (int j = 0; j < cols; ++j) {
            const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(cols);
            const float front = std::max(0.0f, std::sin(a));
            // The upper edge is lowest under the mouth, at -0.035, and climbs to 0.025 beside the
            // ears. Halfway round, where the sine is 0.5, it is at -0.035 + 0.06 * 0.75 = 0.01.
            const float topY = headY(-0.035f) + (headY(0.025f) - headY(-0.035f)) * (1 - front * front);
            const float y = headY(-0.084f) + (topY - headY(-0.084f)) * t;
            const Vec3 surface = headPoint(y, a);
            row.push_back(surface + engine::normalizeSafe(surface - headCenter()) * len(0.006f));
        }
        rows.push_back(std::move(row));
    }
    const Skin s(B(HumanBone::Head));
    mb_.grid(
        rows, headCenter(), false,
        [&](int row, int, const Vec3&) { return shade(look_.hairColor, 0.9f + 0.1f * row); },
        [&](int, int, const Vec3&) { return s; });
}

// Adds at most one item, chosen by look_.headwear, and binds it wholly to the Head bone so that it
// turns with the skull.
void PersonMaker::headwear() {
    const Skin s(B(HumanBone::Head));
    const int cols = sides(16, 8);
    if (look_.headwear == Headwear::Cap) {
        // The prayer cap: a close white shell on the crown.
        std::vector<std::vector<Vec3>> rows;
        for (int k = 0; k <= 3; ++k) {
            const float t = static_cast<float>(k) / 3.0f;
            std::vector<Vec3> row;
            for (int j = 0; j < cols; ++j) {
                const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(cols);
                const float y = headY(0.1f) + (headY(0.148f) - headY(0.1f)) * t;
                const Vec3 surface = headPoint(y, a);
                row.push_back(surface + engine::normalizeSafe(surface - headCenter()) * len(0.02f));
            }
            rows.push_back(std::move(row));
        }
        const Color white = Color::hex(0xF1EEE6);
        mb_.grid(
            rows, headCenter(), true,
            [&](int k, int j, const Vec3&) { return shade(white, k == 0 || (j + k) % 2 ? 0.92f : 1.0f); },
            [&](int, int, const Vec3&) { return s; });
    }
    if (look_.headwear == Headwear::PoliceCap) {
        const float band = headY(0.1f);
        // Every ring of the police cap is a copy of the head's outline at the band, widened by
        // grow. Reading the head afresh at each height would make the cap narrow with the skull
        // instead of flaring.
        const Ring h = headRing(band);
        std::vector<Ring> rings;
        for (auto [dy, grow] : {std::pair{0.0f, 0.012f}, std::pair{0.035f, 0.016f}, std::pair{0.06f, 0.03f},
                                std::pair{0.075f, 0.034f}}) {
            Ring r = h;
            r.center.y = band + len(dy);
            r.center.z = h.center.z - len(0.01f);
            r.halfWidth = h.halfWidth + len(grow);
            r.frontDepth = h.frontDepth + len(grow) * 1.2f;
            r.backDepth = h.backDepth + len(grow);
            rings.push_back(r);
        }
        const Color khaki = look_.top, dark = Color::hex(0x1A1A1C);
        mb_.loft(
            rings, cols, false, true, [&](int i, float, const Vec3&) { return i == 0 ? dark : khaki; },
            [&](int, float, const Vec3&) { return s; });
        // The brim's centre is 0.018 ahead of the forehead and its half-depth is 0.045, so its
        // rear part runs back into the head and leaves no gap at the band.
        const Vec3 brimAt{0, band - len(0.004f), h.center.z + h.frontDepth + len(0.018f)};
        mb_.ellipsoid(brimAt, Vec3(h.halfWidth * 0.95f, len(0.005f), len(0.045f)),
                      engine::angleAxis(12, engine::kRight), sides(10, 6), 3, dark, s);
        if (near_)
            mb_.ellipsoid({0, band + len(0.028f), h.center.z + h.frontDepth + len(0.02f)},
                          Vec3(len(0.012f), len(0.012f), len(0.004f)), engine::identity(), 6, 3,
                          Color::hex(0xD4B04A), s);
    }
    if (look_.headwear == Headwear::Veil) {
        // The sari's end over the head, down to the neck at the back and sides.
        std::vector<std::vector<Vec3>> rows;
        const int n = near_ ? 5 : 3;
        for (int k = 0; k <= n; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(n);
            std::vector<Vec3> row;
            for (int j = 0; j < cols; ++j) {
                const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(cols);
                const float front = std::max(0.0f, std::sin(a));
                // The lower edge is at 0.1 over the forehead and -0.035 from the sides backwards,
                // which leaves the face open. The power of 0.6 lifts it quickly: where the sine is
                // 0.5, the edge is already at about 0.054.
                const float low = headY(-0.035f) + (headY(0.1f) - headY(-0.035f)) * std::pow(front, 0.6f);
                const float y = low + (headY(0.15f) - low) * std::pow(t, 0.9f);
                const Vec3 surface = headPoint(y, a);
                // The cloth stands 0.02 off the head, and up to 0.04 at the rim behind and beside
                // it. The extra fades with the square of the height, so the veil falls loosely
                // there but fits closely on top.
                const float lift = hs(0.02f) + hs(0.02f) * (1 - front) * (1 - t) * (1 - t);
                row.push_back(surface + engine::normalizeSafe(surface - headCenter()) * lift);
            }
            rows.push_back(std::move(row));
        }
        mb_.grid(
            rows, headCenter(), true,
            [&](int k, int, const Vec3&) { return k == 0 ? look_.accent : look_.top; },
            [&](int, int, const Vec3&) { return s; });
    }
}

}  // namespace content::person_detail
