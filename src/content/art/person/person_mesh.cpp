#include "content/art/person/person_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/person/mesh_kit.hpp"

namespace content {

using engine::kPi;
using engine::Side;

namespace {

constexpr int B(HumanBone b) { return engine::boneIndex(b); }
HumanBone sided(Side s, HumanBone left) { return s == Side::Left ? left : engine::mirror(left); }

float ramp(float e0, float e1, float x) {
    const float t = engine::clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Color shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color mixColor(const Color& a, const Color& b, float t) { return engine::lerp(a, b, t); }

// One key of a body profile: a ring at a height with its half-width, front and back depth and
// the centre's forward offset. Profiles are drawn at the reference size and scaled.
struct ProfileKey {
    float y, halfWidth, front, back, z;
};

Ring profileRing(const std::vector<ProfileKey>& keys, float y) {
    std::size_t i = 0;
    while (i + 2 < keys.size() && keys[i + 1].y < y) ++i;
    const ProfileKey& a = keys[i];
    const ProfileKey& b = keys[std::min(i + 1, keys.size() - 1)];
    const float t = b.y > a.y ? engine::clamp01((y - a.y) / (b.y - a.y)) : 0.0f;
    Ring r;
    r.center = {0, y, a.z + (b.z - a.z) * t};
    r.halfWidth = a.halfWidth + (b.halfWidth - a.halfWidth) * t;
    r.frontDepth = a.front + (b.front - a.front) * t;
    r.backDepth = a.back + (b.back - a.back) * t;
    return r;
}

/// What the person wears, worked out once from the look.
struct Outfit {
    Color top, bottom, accent;
    /// Where the top meets the bottom on the trunk.
    float waist = 0;
    bool belt = false;
    Color beltColor = Color::hex(0x2A1D16);
    /// Sleeve end as a share of the arm's length (0 none: a vest).
    float sleeve = 0.4f;
    bool vest = false;
    /// Trousers to this height (below it, bare leg); negative: bare legs.
    float trouserHem = -1;
    float trouserLoose = 0.008f;
    Color trousers;
    bool collar = false;
    bool openCollar = false;
    struct Skirt {
        bool on = false;
        float top = 0, hem = 0;
        float flare = 0;
        Color color, border;
        bool checks = false;
        bool borderBands = false;
        /// The legs under it are not drawn (a wrap to the ankles).
        bool hidesLegs = false;
    } skirt;
    bool pallu = false, dupatta = false;
    bool buttons = false;
    bool epaulettes = false;
};

class PersonMaker {
public:
    PersonMaker(const PersonLook& look, Detail detail)
        : look_(look), body_(PersonBody::measure(look)), near_(detail == Detail::Near) {
        s_ = body_.scale;
        g_ = body_.girth;
        limb_ = 0.93f + 0.22f * engine::clamp01(look.weight);
        outfit_ = dress();
        buildHeadProfile();
    }

    engine::Mesh make() {
        trunk();
        neck();
        head();
        if (near_) face();
        hair();
        headwear();
        for (Side side : {Side::Left, Side::Right}) {
            arm(side);
            hand(side);
            leg(side);
            foot(side);
        }
        skirt();
        drapes();
        trims();
        return mb_.finish(near_ ? "person" : "person far");
    }

private:
    // --- measures --------------------------------------------------------------------------
    Vec3 at(HumanBone b) const { return body_.at(b); }
    int sides(int nearCount, int farCount) const { return near_ ? nearCount : farCount; }
    /// A reference length at this body's size.
    float len(float v) const { return v * s_; }

    // --- the outfit ------------------------------------------------------------------------
    Outfit dress() const {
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
                    o.waist = hips - len(0.25f);
                    o.skirt.on = true;
                    o.skirt.top = spine + len(0.02f);
                    o.skirt.hem = hips - len(0.10f);
                    o.skirt.color = o.top;
                }
                break;
            case Dress::Lungi:
                o.vest = (look_.detail & 1u) != 0;
                o.sleeve = o.vest ? 0.0f : 0.4f;
                o.collar = !o.vest;
                o.buttons = !o.vest;
                o.skirt = {
                    true, spine + len(0.005f), ankle + len(0.06f), 0.005f, o.bottom, o.accent, true, true,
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

    /// The colour of the trunk's surface at a point (p in body space, angle round the ring).
    Color trunkColor(const Vec3& p, float angle) const {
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
            if (front > 0.6f && p.y > shoulder - len(0.04f)) return look_.skin;
        }
        return o.top;
    }

    /// Trunk skinning: hips, spine and chest by height; the corners follow the shoulders.
    Skin trunkSkin(const Vec3& p) const {
        const float hips = at(HumanBone::Hips).y, spine = at(HumanBone::Spine).y,
                    chest = at(HumanBone::Chest).y, shoulder = at(HumanBone::LeftShoulder).y,
                    neck = at(HumanBone::Neck).y;
        Skin sk = Skin::blend(B(HumanBone::Hips), B(HumanBone::Spine),
                              ramp(hips + len(0.03f), spine + len(0.03f), p.y));
        if (p.y > spine + len(0.03f))
            sk = Skin::blend(B(HumanBone::Spine), B(HumanBone::Chest),
                             ramp(spine + len(0.06f), chest + len(0.04f), p.y));
        if (p.y > chest + len(0.04f))
            sk = Skin::blend(B(HumanBone::Chest), B(HumanBone::Neck),
                             0.5f * ramp(shoulder, neck + len(0.01f), p.y));
        const float ax = std::fabs(p.x);
        const Side side = p.x < 0 ? Side::Left : Side::Right;
        const float girdle = 0.55f * ramp(len(0.07f), len(0.14f), ax) *
                             ramp(shoulder - len(0.12f), shoulder - len(0.03f), p.y);
        const float arm =
            0.3f * ramp(len(0.12f), len(0.155f), ax) * ramp(shoulder - len(0.1f), shoulder - len(0.04f), p.y);
        sk = Skin::mix(sk, Skin(B(sided(side, HumanBone::LeftShoulder))), girdle);
        sk.add(B(sided(side, HumanBone::LeftUpperArm)), arm);
        // The seat follows the thighs a little.
        const float seat =
            0.35f * ramp(hips - len(0.01f), hips - len(0.07f), p.y) * ramp(len(0.01f), len(0.07f), ax);
        return Skin::mix(sk, Skin(B(sided(side, HumanBone::LeftUpperLeg))), seat);
    }

    /// The trunk's surface where it reaches across to x at height y, front or back, and its
    /// outward normal there.
    std::pair<Vec3, Vec3> trunkSurface(float x, float y, bool front) const {
        const std::vector<ProfileKey> keys = trunkProfile();
        Ring r = profileRing(keys, std::clamp(y, keys.front().y, keys.back().y));
        r.squareness = 2.3f;
        float lo = front ? 0.0f : kPi, hi = front ? kPi : 2 * kPi;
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
        Vec3 n = engine::normalizeSafe(glm::cross(engine::kUp, t));
        if (glm::dot(n, p - r.center) < 0) n = -n;
        return {p, n};
    }

    // --- the trunk -------------------------------------------------------------------------
    std::vector<ProfileKey> trunkProfile() const {
        const float hj = at(HumanBone::LeftUpperLeg).y, h = at(HumanBone::Hips).y,
                    sp = at(HumanBone::Spine).y, ch = at(HumanBone::Chest).y,
                    sh = at(HumanBone::LeftShoulder).y, nk = at(HumanBone::Neck).y;
        const bool w = body_.woman;
        const float hipW = w ? 1.12f : 1.0f, waistW = w ? 0.88f : 1.0f, chestW = w ? 0.9f : 1.0f;
        const float bust = w ? 0.028f : 0.0f, belly = body_.belly;
        auto k = [&](float y, float hw, float f, float b, float z) {
            return ProfileKey{y, len(hw) * g_, len(f) * g_, len(b) * g_, len(z)};
        };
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

    void trunk() {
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
                    if (outfit_.belt && y > outfit_.waist && y < outfit_.waist + len(0.036f)) {
                        r.halfWidth += len(0.004f);
                        r.frontDepth += len(0.004f);
                        r.backDepth += len(0.004f);
                    }
                    rings.push_back(r);
                }
            std::sort(rings.begin(), rings.end(),
                      [](const Ring& a, const Ring& b) { return a.center.y < b.center.y; });
        }
        mb_.loft(
            rings, sides(16, 7), true, false, [&](int, float a, const Vec3& p) { return trunkColor(p, a); },
            [&](int, float, const Vec3& p) { return trunkSkin(p); });
    }

    void neck() {
        const float nk = at(HumanBone::Neck).y, hd = at(HumanBone::Head).y;
        std::vector<Ring> rings;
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
                if (i == 0) return Skin::blend(B(HumanBone::Chest), B(HumanBone::Neck), 0.5f);
                if (i == 1) return Skin(B(HumanBone::Neck));
                return Skin::blend(B(HumanBone::Neck), B(HumanBone::Head), 0.7f);
            });
    }

    // --- the head --------------------------------------------------------------------------
    void buildHeadProfile() {
        // Keys from the chin up, for a head whose skull base sits at the head joint.
        const float base = at(HumanBone::Head).y;
        const float k = headScale();
        auto key = [&](float dy, float hw, float f, float b, float z) {
            return ProfileKey{base + len(dy) * k, len(hw) * k, len(f) * k, len(b) * k, len(z) * k};
        };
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
    /// Heads are drawn a little large: a stylised face reads better at a distance.
    float headScale() const { return (body_.woman ? 0.97f : 1.0f) * 1.07f; }
    float headY(float dy) const { return at(HumanBone::Head).y + len(dy) * headScale(); }
    float hs(float v) const { return len(v) * headScale(); }
    Ring headRing(float y) const {
        Ring r = profileRing(headProfile_, y);
        r.squareness = 2.1f;
        return r;
    }
    Vec3 headPoint(float y, float angle) const { return SkinnedMeshBuilder::ringPoint(headRing(y), angle); }
    Vec3 headCenter() const { return {0, headY(0.035f), len(-0.005f)}; }
    /// The face-side angle at which the head's surface at height y reaches across to x.
    float faceAngle(float y, float x) const {
        float lo = 0.02f, hi = kPi - 0.02f;  // x falls from +halfWidth to -halfWidth over the front
        for (int i = 0; i < 30; ++i) {
            const float mid = (lo + hi) * 0.5f;
            if (headPoint(y, mid).x > x)
                lo = mid;
            else
                hi = mid;
        }
        return (lo + hi) * 0.5f;
    }
    Vec3 surfaceNormal(float y, float angle) const {
        // Tangents are normalised first: their raw cross product is tiny.
        const float e = 1e-3f;
        const Vec3 dy = engine::normalizeSafe(headPoint(y + e, angle) - headPoint(y - e, angle));
        const Vec3 da = engine::normalizeSafe(headPoint(y, angle + e) - headPoint(y, angle - e));
        Vec3 n = engine::normalizeSafe(glm::cross(dy, da));
        if (glm::dot(n, headPoint(y, angle) - headCenter()) < 0) n = -n;
        return n;
    }

    void head() {
        std::vector<Ring> rings;
        for (std::size_t i = 0; i < headProfile_.size(); ++i)
            if (near_ || i % 2 == 0 || i + 1 == headProfile_.size())
                rings.push_back(headRing(headProfile_[i].y));
        const Skin s(B(HumanBone::Head));
        mb_.loft(
            rings, sides(16, 7), true, true,
            [&](int, float a, const Vec3& p) {
                // A little warmth on the cheeks, and shadow under the jaw.
                const float cheek = std::max(0.0f, std::sin(a)) * ramp(headY(0.045f), headY(0.01f), p.y) *
                                    ramp(headY(-0.03f), headY(0.0f), p.y);
                Color c = mixColor(look_.skin, shade(look_.skin, 1.05f), cheek);
                if (p.y < headY(-0.06f)) c = shade(c, 0.92f);
                return c;
            },
            [&](int, float, const Vec3&) { return s; });
    }

    /// A feature sitting on the face at (x, y), pushed out along the surface by lift.
    struct Spot {
        Vec3 p, n;
        Quat frame;
    };
    Spot faceSpot(float x, float y, float lift) const {
        const float a = faceAngle(y, x);
        const Vec3 n = surfaceNormal(y, a);
        const Vec3 p = headPoint(y, a) + n * lift;
        return {p, n, engine::lookRotation(n, engine::kUp)};
    }

    void face() {
        const Skin s(B(HumanBone::Head));
        const Color white = Color::hex(0xE8E2D6), iris = Color::hex(0x2A1A12);
        const Color brow = shade(look_.hairColor, 1.05f), lid = shade(look_.skin, 0.55f);
        const float eyeY = headY(0.048f), eyeX = hs(0.031f);
        for (float side : {-1.0f, 1.0f}) {
            // An almond of white set into the face, the dark iris standing just proud of it, and
            // a line of lid and lashes along its top.
            const Spot e = faceSpot(side * eyeX, eyeY, -hs(0.0015f));
            mb_.dome(e.p, Vec3(hs(0.0115f), hs(0.0058f), hs(0.004f)), e.frame, 8, 4, white, s);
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
        mb_.dome(line.p, Vec3(hs(0.0185f), hs(0.0011f), hs(0.0018f)), line.frame, 6, 3, shade(lips, 0.55f),
                 s);
        if (look_.facialHair != FacialHair::None) {
            const Spot t = faceSpot(0, headY(-0.019f), hs(0.003f));
            mb_.dome(t.p, Vec3(hs(0.025f), hs(0.0048f), hs(0.005f)), t.frame, 8, 3,
                     shade(look_.hairColor, 1.1f), s);
        }
    }

    void nose() {
        const Skin s(B(HumanBone::Head));
        const Color c = look_.skin, side = shade(look_.skin, 0.97f);
        const Spot bridge = faceSpot(0, headY(0.05f), hs(0.002f));
        const Spot tipBase = faceSpot(0, headY(0.006f), 0);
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

    // --- hair ------------------------------------------------------------------------------
    /// Height of the hairline around the head (angle 0 at the right ear, a quarter at the face).
    float hairline(float a) const {
        const float front = std::max(0.0f, std::sin(a));
        const float back = std::max(0.0f, -std::sin(a));
        const bool woman = body_.woman;
        const float sideY = woman ? headY(0.028f) : headY(0.052f);
        const float frontY = headY(woman ? 0.1f : 0.104f);
        const float backY = woman ? headY(-0.045f) : headY(-0.02f);
        float y = sideY + (frontY - sideY) * std::pow(front, 1.6f) + (backY - sideY) * std::pow(back, 0.8f);
        // Sideburns come down in front of the ears.
        const float c = std::cos(a);
        if (!woman && front > 0.05f && front < 0.6f)
            y -= hs(0.03f) * std::pow(std::sin((front - 0.05f) / 0.55f * kPi), 2.0f) * std::fabs(c);
        if (look_.hair == HairStyle::Balding) y = std::min(y, headY(0.065f));
        return y;
    }

    void hair() {
        const HairStyle style = look_.hair;
        const int cols = sides(16, 8);
        const int rowsN = near_ ? 6 : 2;
        const float top = headY(0.152f);
        const bool balding = style == HairStyle::Balding;
        const bool longHair =
            style == HairStyle::Bun || style == HairStyle::Braid || style == HairStyle::Loose;
        const bool flip = (look_.detail & 2u) != 0;
        std::vector<std::vector<Vec3>> rows;
        for (int k = 0; k <= rowsN; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(rowsN);
            std::vector<Vec3> row;
            for (int j = 0; j < cols; ++j) {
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
                if (!longHair && !balding) thick += hs(0.008f) * front * ramp(0.1f, 0.5f, t) * (1 - 0.6f * t);
                if (style == HairStyle::Side) {
                    const float sweep = flip ? std::cos(a) : -std::cos(a);
                    thick += hs(0.01f) * edge * (0.65f + 0.35f * sweep);
                }
                if (longHair) thick = hs(0.005f) + hs(0.009f) * edge;
                if (balding) thick = hs(0.003f) + hs(0.005f) * edge;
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
        const bool veiled = look_.headwear == Headwear::Veil;
        if (style == HairStyle::Bun && !veiled)
            mb_.ellipsoid(back + Vec3(0, hs(0.012f), -hs(0.024f)), Vec3(hs(0.042f), hs(0.036f), hs(0.032f)),
                          engine::identity(), sides(8, 5), near_ ? 5 : 3, shade(base, 1.05f), s);
        if (style == HairStyle::Braid && !veiled) braid(back);
        if (style == HairStyle::Loose && !veiled) fall(back);
        if (look_.facialHair == FacialHair::Beard) beard();
    }

    /// The plait: a tube of swellings down the back, tied at the end.
    void braid(const Vec3& back) {
        const float endY = at(HumanBone::Spine).y + len(0.05f);
        const int n = near_ ? 10 : 3;
        std::vector<Ring> rings;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            const float y = back.y - len(0.02f) + (endY - back.y) * t;
            const float z = profileRing(trunkProfile(), std::min(y, at(HumanBone::Neck).y)).center.z -
                            profileRing(trunkProfile(), std::min(y, at(HumanBone::Neck).y)).backDepth;
            Ring r;
            r.center = {0, y, std::min(back.z - len(0.01f), z) - len(0.022f)};
            r.side = engine::kRight;
            r.front = engine::kForward;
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
                return i >= n - 1 ? look_.accent : shade(base, i % 2 ? 1.1f : 0.9f);
            },
            [&](int i, float, const Vec3& p) { return hangingSkin(p.y, i == 0); });
    }

    /// Loose hair falling over the upper back.
    void fall(const Vec3& back) {
        const float endY = at(HumanBone::Chest).y + len(0.03f);
        const int n = near_ ? 6 : 3;
        std::vector<Ring> rings;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            const float y = back.y + len(0.03f) + (endY - back.y - len(0.03f)) * t;
            const Ring trunk = profileRing(trunkProfile(), std::min(y, at(HumanBone::Neck).y));
            const float bodyBack = std::min(back.z + len(0.02f), trunk.center.z - trunk.backDepth);
            Ring r;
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

    /// For things hanging down the back: the head at the top, then the neck, the chest, the spine.
    Skin hangingSkin(float y, bool top) const {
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

    void beard() {
        const int cols = sides(16, 8);
        std::vector<std::vector<Vec3>> rows;
        const int n = near_ ? 3 : 1;
        for (int k = 0; k <= n; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(n);
            std::vector<Vec3> row;
            for (int j = 0; j < cols; ++j) {
                const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(cols);
                const float front = std::max(0.0f, std::sin(a));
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

    void headwear() {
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
            const Ring h = headRing(band);
            std::vector<Ring> rings;
            for (auto [dy, grow] : {std::pair{0.0f, 0.012f}, std::pair{0.035f, 0.016f},
                                    std::pair{0.06f, 0.03f}, std::pair{0.075f, 0.034f}}) {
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
                    const float low = headY(-0.035f) + (headY(0.1f) - headY(-0.035f)) * std::pow(front, 0.6f);
                    const float y = low + (headY(0.15f) - low) * std::pow(t, 0.9f);
                    const Vec3 surface = headPoint(y, a);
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

    // --- arms and hands --------------------------------------------------------------------
    void arm(Side side) {
        const Vec3 s0 = at(sided(side, HumanBone::LeftUpperArm));
        const Vec3 e = at(sided(side, HumanBone::LeftLowerArm));
        const Vec3 w = at(sided(side, HumanBone::LeftHand));
        const float l1 = glm::length(e - s0), l2 = glm::length(w - e), total = l1 + l2;
        const float out = side == Side::Left ? -1.0f : 1.0f;
        // Distance along the arm, half-width (across), depth (front to back).
        struct Key {
            float u, across, depth;
        };
        // The top sinks into the trunk under the shoulder, so the deltoid rounds off into it.
        const float k = body_.woman ? 0.9f : 1.0f;
        std::vector<Key> keys = {{-0.16f, 0.026f * k, 0.028f * k},  {-0.09f, 0.040f * k, 0.042f * k},
                                 {-0.035f, 0.046f * k, 0.047f * k}, {0.0f, 0.047f * k, 0.048f * k},
                                 {0.25f, 0.044f * k, 0.046f * k},   {0.6f, 0.040f * k, 0.043f * k},
                                 {0.92f, 0.034f * k, 0.036f * k},   {1.0f, 0.033f * k, 0.035f * k},
                                 {1.22f, 0.036f * k, 0.036f * k},   {1.6f, 0.029f * k, 0.027f * k},
                                 {1.98f, 0.021f * k, 0.025f * k}};
        const float sleeveEnd = outfit_.sleeve <= 0 ? -1 : outfit_.sleeve * total;
        auto point = [&](float u) {
            // u in [0, 1] covers the upper arm, [1, 2] the forearm.
            // Above the joint the deltoid rounds over towards the neck.
            if (u < 0) {
                const float t = -u / 0.16f;
                return s0 + Vec3(-out * len(0.034f) * t * t, len(0.032f) * std::sqrt(t), 0);
            }
            if (u <= 1) return s0 + (e - s0) * u;
            return e + (w - e) * (u - 1);
        };
        auto along = [&](float u) { return u <= 1 ? u * l1 : l1 + (u - 1) * l2; };
        std::vector<float> us;
        for (const Key& k : keys) us.push_back(k.u);
        us.push_back(1.1f);  // the elbow's far side
        if (sleeveEnd > 0 && near_) {
            const float su = sleeveEnd <= l1 ? sleeveEnd / l1 : 1 + (sleeveEnd - l1) / l2;
            us.push_back(su - 0.02f);
            us.push_back(su + 0.005f);
        }
        if (!near_) us = {-0.16f, 0.0f, 1.0f, 1.98f};
        std::sort(us.begin(), us.end());
        std::vector<Ring> rings;
        for (float u : us) {
            std::size_t i = 0;
            while (i + 2 < keys.size() && keys[i + 1].u < u) ++i;
            const float t = engine::clamp01((u - keys[i].u) / (keys[i + 1].u - keys[i].u));
            const float across = keys[i].across + (keys[i + 1].across - keys[i].across) * t;
            const float depth = keys[i].depth + (keys[i + 1].depth - keys[i].depth) * t;
            const Vec3 dir = engine::normalizeSafe(u <= 1 ? e - s0 : w - e);
            Ring r;
            r.center = point(u);
            r.side = engine::normalizeSafe(glm::cross(engine::kForward, dir));
            r.front = engine::normalizeSafe(glm::cross(dir, r.side));
            const bool sleeved = sleeveEnd > 0 && along(u) <= sleeveEnd + 1e-4f;
            // Sleeves hang a little looser towards their end.
            const float loose =
                sleeved ? len(0.004f) + len(0.006f) * engine::clamp01(along(u) / std::max(1e-3f, sleeveEnd))
                        : 0.0f;
            r.halfWidth = len(across) * limb_ + loose;
            r.frontDepth = r.backDepth = len(depth) * limb_ + loose;
            rings.push_back(r);
        }
        const Color skin = look_.skin;
        const HumanBone upper = sided(side, HumanBone::LeftUpperArm),
                        lower = sided(side, HumanBone::LeftLowerArm), hand = sided(side, HumanBone::LeftHand),
                        girdle = sided(side, HumanBone::LeftShoulder);
        mb_.loft(
            rings, sides(10, 5), true, false,
            [&](int i, float, const Vec3&) {
                const float a = along(us[static_cast<std::size_t>(i)]);
                const bool sleeved = sleeveEnd > 0 && a <= sleeveEnd + 1e-4f;
                if (!sleeved) return skin;
                return look_.dress == Dress::Sari ? outfit_.accent : outfit_.top;
            },
            [&](int i, float, const Vec3&) {
                const float a = along(us[static_cast<std::size_t>(i)]);
                if (a < 0) return Skin::blend(B(girdle), B(upper), 0.55f);
                Skin sk = Skin::blend(B(girdle), B(upper), ramp(0.0f, len(0.06f), a));
                if (a > l1 - len(0.05f))
                    sk = Skin::blend(B(upper), B(lower), ramp(l1 - len(0.045f), l1 + len(0.04f), a));
                if (a > total - len(0.03f))
                    sk = Skin::blend(B(lower), B(hand), ramp(total - len(0.025f), total + len(0.005f), a));
                return sk;
            });
    }

    void hand(Side side) {
        const Vec3 e = at(sided(side, HumanBone::LeftLowerArm));
        const Vec3 w = at(sided(side, HumanBone::LeftHand));
        const Vec3 down = engine::normalizeSafe(w - e);
        const float out = side == Side::Left ? -1.0f : 1.0f;
        const Vec3 palm = Vec3(-out, 0, 0);  // palms face the thighs
        const Vec3 across = engine::normalizeSafe(glm::cross(engine::kForward, down));
        const Vec3 front = engine::normalizeSafe(glm::cross(down, across));
        const float k = (body_.woman ? 0.9f : 1.0f) * limb_;
        struct Key {
            float d, thick, width, curl;
        };
        // A relaxed hand: the fingers curl in towards the palm.
        const std::vector<Key> nearKeys = {
            {0.0f, 0.019f, 0.026f, 0.0f},     {0.035f, 0.017f, 0.041f, 0.001f},
            {0.075f, 0.016f, 0.042f, 0.004f}, {0.102f, 0.0135f, 0.038f, 0.011f},
            {0.126f, 0.011f, 0.034f, 0.022f}, {0.143f, 0.008f, 0.027f, 0.034f}};
        const std::vector<Key> farKeys = {
            {0.0f, 0.018f, 0.03f, 0.0f}, {0.08f, 0.016f, 0.04f, 0.003f}, {0.15f, 0.01f, 0.03f, 0.015f}};
        const auto& keys = near_ ? nearKeys : farKeys;
        std::vector<Ring> rings;
        for (const Key& key : keys) {
            Ring r;
            r.center = w + down * (len(key.d) * k) + palm * (len(key.curl) * k);
            r.side = across;
            r.front = front;
            r.halfWidth = len(key.thick) * k;
            r.frontDepth = r.backDepth = len(key.width) * k;
            r.squareness = 2.4f;
            rings.push_back(r);
        }
        const Color skin = look_.skin;
        const Color palmSkin = mixColor(skin, Color::hex(0xD9A58C), 0.22f);
        const HumanBone hb = sided(side, HumanBone::LeftHand), lower = sided(side, HumanBone::LeftLowerArm);
        mb_.loft(
            rings, sides(10, 4), false, true,
            [&](int, float, const Vec3& p) {
                const Vec3 rel = p - w;
                return glm::dot(rel, palm) > len(0.008f) ? palmSkin : skin;
            },
            [&](int i, float, const Vec3&) {
                return i == 0 ? Skin::blend(B(lower), B(hb), 0.6f) : Skin(B(hb));
            });
        if (!near_) return;
        // The thumb, from the front of the palm, curling in and down.
        std::vector<Ring> thumb;
        const Vec3 root = w + down * (len(0.03f) * k) + front * (len(0.03f) * k) + palm * (len(0.008f) * k);
        const Vec3 dir = engine::normalizeSafe(down * 0.8f + front * 0.2f + palm * 0.5f);
        const Vec3 tSide = engine::normalizeSafe(glm::cross(front, dir));
        const Vec3 tFront = engine::normalizeSafe(glm::cross(dir, tSide));
        for (auto [d, r] : {std::pair{0.0f, 0.013f}, std::pair{0.03f, 0.011f}, std::pair{0.055f, 0.0085f}}) {
            Ring ring;
            ring.center = root + dir * (len(d) * k);
            ring.side = tSide;
            ring.front = tFront;
            ring.halfWidth = ring.frontDepth = ring.backDepth = len(r) * k;
            thumb.push_back(ring);
        }
        mb_.loft(
            thumb, 6, false, true, [&](int, float, const Vec3&) { return skin; },
            [&](int, float, const Vec3&) { return Skin(B(hb)); });
    }

    // --- legs and feet ---------------------------------------------------------------------
    void leg(Side side) {
        const Vec3 hip = at(sided(side, HumanBone::LeftUpperLeg));
        const Vec3 knee = at(sided(side, HumanBone::LeftLowerLeg));
        const Vec3 ankle = at(sided(side, HumanBone::LeftFoot));
        const float l1 = glm::length(knee - hip);
        struct Key {
            float u, across, front, back, z;
        };
        // u: 0 hip, 1 knee, 2 ankle; negative reaches up into the pelvis.
        const std::vector<Key> keys = {
            {-0.15f, 0.080f, 0.08f, 0.08f, 0.0f},     {0.0f, 0.086f, 0.086f, 0.09f, -0.005f},
            {0.35f, 0.075f, 0.078f, 0.078f, 0.0f},    {0.75f, 0.058f, 0.062f, 0.06f, 0.002f},
            {1.0f, 0.050f, 0.054f, 0.05f, 0.006f},    {1.3f, 0.052f, 0.05f, 0.066f, -0.008f},
            {1.62f, 0.042f, 0.042f, 0.048f, -0.004f}, {2.0f, 0.031f, 0.032f, 0.033f, 0.0f}};
        auto point = [&](float u) {
            if (u < 0) return hip + Vec3(0, -u * l1, 0);
            if (u <= 1) return hip + (knee - hip) * u;
            return knee + (ankle - knee) * (u - 1);
        };
        auto heightOf = [&](float u) { return point(u).y; };
        std::vector<float> us;
        if (near_) {
            for (const Key& k : keys) us.push_back(k.u);
            // Rings either side of the knee, so it bends round rather than folding.
            us.push_back(0.88f);
            us.push_back(1.13f);
        } else {
            us = {-0.15f, 0.0f, 1.0f, 1.4f, 2.0f};
        }
        const bool trousers = outfit_.trouserHem > 0;
        float hemU = -1;
        if (trousers) {
            hemU = 1 + (knee.y - outfit_.trouserHem) / (knee.y - ankle.y);
            if (near_) {
                us.push_back(hemU - 0.03f);
                us.push_back(hemU + 0.012f);
            }
        }
        float startU = -0.15f;
        if (outfit_.skirt.on && outfit_.skirt.hidesLegs) {
            // Only the part below the wrap is ever seen.
            startU = std::max(1.0f, 1 + (knee.y - (outfit_.skirt.hem + len(0.06f))) / (knee.y - ankle.y));
            us.erase(std::remove_if(us.begin(), us.end(), [&](float u) { return u < startU; }), us.end());
            us.push_back(startU);
        }
        std::sort(us.begin(), us.end());
        us.erase(std::unique(us.begin(), us.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }),
                 us.end());
        std::vector<Ring> rings;
        for (float u : us) {
            std::size_t i = 0;
            while (i + 2 < keys.size() && keys[i + 1].u < u) ++i;
            const float t = engine::clamp01((u - keys[i].u) / (keys[i + 1].u - keys[i].u));
            auto lerpK = [&](float Key::*f) { return keys[i].*f + (keys[i + 1].*f - keys[i].*f) * t; };
            const bool covered = trousers && u <= hemU + 1e-4f;
            const float loose = covered ? len(outfit_.trouserLoose) * (u > 1 ? 1.3f : 1.0f) : 0.0f;
            Ring r;
            r.center = point(u) + Vec3(0, 0, len(lerpK(&Key::z)));
            r.halfWidth = len(lerpK(&Key::across)) * limb_ + loose;
            r.frontDepth = len(lerpK(&Key::front)) * limb_ + loose;
            r.backDepth = len(lerpK(&Key::back)) * limb_ + loose;
            if (look_.feet == Footwear::Boots && u > 1.7f) {
                r.halfWidth += len(0.006f);
                r.frontDepth += len(0.006f);
                r.backDepth += len(0.006f);
            }
            rings.push_back(r);
        }
        const HumanBone upper = sided(side, HumanBone::LeftUpperLeg),
                        lower = sided(side, HumanBone::LeftLowerLeg), foot = sided(side, HumanBone::LeftFoot);
        const bool capTop = startU > 0;
        mb_.loft(
            rings, sides(12, 5), capTop, false,
            [&](int i, float, const Vec3&) {
                const float u = us[static_cast<std::size_t>(i)];
                if (look_.feet == Footwear::Boots && u > 1.7f) return look_.footwearColor;
                // Under a tunic the thigh wears the tunic's colour: where a raised knee pushes
                // through, it reads as the cloth pulled tight over it.
                if (outfit_.skirt.on && heightOf(u) > outfit_.skirt.hem + len(0.05f))
                    return outfit_.skirt.color;
                if (trousers && u <= hemU + 1e-4f) return outfit_.trousers;
                return look_.skin;
            },
            [&](int i, float angle, const Vec3&) {
                const float a = us[static_cast<std::size_t>(i)];
                if (a < 0) return Skin::blend(B(HumanBone::Hips), B(upper), 0.35f);
                Skin sk = Skin::blend(B(HumanBone::Hips), B(upper), ramp(-0.05f, 0.12f, a));
                // A long blend round the front keeps the kneecap round; a short one behind keeps
                // the hollow of the knee from folding in.
                const float front = 0.5f + 0.5f * std::sin(angle);
                const float from = 0.9f - 0.12f * front, to = 1.1f + 0.12f * front;
                if (a > 0.6f) sk = Skin::blend(B(upper), B(lower), ramp(from, to, a));
                if (a > 1.9f) sk = Skin::blend(B(lower), B(foot), ramp(1.92f, 2.02f, a) * 0.6f);
                return sk;
            });
    }

    void foot(Side side) {
        const Vec3 ankle = at(sided(side, HumanBone::LeftFoot));
        const float k = (body_.woman ? 0.92f : 1.0f) * s_;
        struct Key {
            float z, y, width, up, down;
        };
        const std::vector<Key> nearKeys = {
            {-0.06f, 0.035f, 0.028f, 0.03f, 0.035f}, {-0.035f, 0.045f, 0.037f, 0.045f, 0.045f},
            {0.02f, 0.043f, 0.043f, 0.043f, 0.043f}, {0.09f, 0.026f, 0.048f, 0.026f, 0.026f},
            {0.14f, 0.018f, 0.046f, 0.018f, 0.018f}, {0.175f, 0.014f, 0.036f, 0.013f, 0.014f}};
        const std::vector<Key> farKeys = {{-0.05f, 0.04f, 0.035f, 0.04f, 0.04f},
                                          {0.05f, 0.035f, 0.045f, 0.035f, 0.035f},
                                          {0.17f, 0.015f, 0.038f, 0.014f, 0.015f}};
        const auto& keys = near_ ? nearKeys : farKeys;
        const float bare = look_.feet == Footwear::Sandals ? 0.0f : 0.006f;
        std::vector<Ring> rings;
        for (const Key& key : keys) {
            Ring r;
            r.center = {ankle.x, key.y * k, ankle.z + key.z * k};
            r.side = engine::kRight;
            r.front = engine::kUp;
            r.halfWidth = key.width * k + bare;
            r.frontDepth = key.up * k + bare;
            r.backDepth = key.down * k;
            r.squareness = 2.3f;
            rings.push_back(r);
        }
        const HumanBone foot = sided(side, HumanBone::LeftFoot), toes = sided(side, HumanBone::LeftToes),
                        lower = sided(side, HumanBone::LeftLowerLeg);
        const Vec3 toeJoint = at(toes);
        const Color sole = Color::hex(0x2B211B);
        mb_.loft(
            rings, sides(10, 4), true, true,
            [&](int, float, const Vec3& p) {
                if (look_.feet != Footwear::Sandals) return p.y < len(0.008f) ? sole : look_.footwearColor;
                if (p.y < len(0.011f)) return look_.footwearColor;
                const float strap = std::fabs(p.z - (toeJoint.z - len(0.035f)));
                return strap < len(0.012f) && p.y > len(0.025f) ? look_.footwearColor : look_.skin;
            },
            [&](int, float, const Vec3& p) {
                Skin sk = Skin::blend(B(foot), B(toes),
                                      ramp(toeJoint.z - len(0.03f), toeJoint.z + len(0.02f), p.z));
                if (p.y > len(0.07f)) sk = Skin::mix(sk, Skin(B(lower)), 0.3f);
                return sk;
            });
    }

    // --- clothes that hang free ------------------------------------------------------------
    /// Hangs between the hips and both legs: the lower, the more it follows the leg on its side.
    Skin skirtSkin(const Vec3& p, float strength) const {
        const float hipY = at(HumanBone::LeftUpperLeg).y, kneeY = at(HumanBone::LeftLowerLeg).y,
                    ankleY = at(HumanBone::LeftFoot).y;
        const float down = engine::clamp01((hipY + len(0.04f) - p.y) / (hipY - kneeY));
        const float follow = std::min(0.95f, (0.05f + 1.1f * down) * strength);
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

    /// The skirt's cross-section at a height: round the trunk above the legs, round both legs
    /// (trousers and all) below, flaring towards the hem.
    Ring skirtRing(const Outfit::Skirt& sk, float y) const {
        const std::vector<ProfileKey> keys = trunkProfile();
        const float hipY = at(HumanBone::LeftUpperLeg).y, kneeY = at(HumanBone::LeftLowerLeg).y;
        const Ring trunk = profileRing(keys, std::clamp(y, keys.front().y + len(0.05f), keys.back().y));
        const float pad = len(0.016f);
        const float loose = outfit_.trouserHem > 0 ? len(outfit_.trouserLoose) : 0.0f;
        // How far the thighs reach out and forward at this height.
        const float down = engine::clamp01((hipY - y) / (hipY - kneeY));
        const float thigh = len(0.086f - 0.036f * down) * limb_ + loose;
        const float legSide = std::fabs(at(HumanBone::LeftUpperLeg).x) + thigh + pad;
        const float legDepth = thigh + pad;
        const float flare = len(sk.flare) * engine::clamp01((sk.top - y) / std::max(1e-3f, sk.top - sk.hem));
        // The leg tubes start inside the pelvis, a hand above the hip joints: a wrap tied at the
        // waist widens over them sharply, a tunic falls from the waist in an easy curve.
        const float from = hipY + len(sk.hidesLegs ? 0.09f : 0.15f),
                    to = hipY + len(sk.hidesLegs ? 0.04f : 0.02f);
        const float belowHip = ramp(from, to, y);
        Ring r;
        r.center = {0, y, trunk.center.z * (1 - belowHip)};
        r.halfWidth = std::max(trunk.halfWidth + pad, legSide * belowHip) + flare;
        r.frontDepth = std::max(trunk.frontDepth + pad, legDepth * belowHip) + flare * 0.9f;
        r.backDepth = std::max(trunk.backDepth + pad, legDepth * belowHip) + flare * 0.9f;
        r.squareness = 2.2f;
        return r;
    }

    void skirt() {
        const Outfit::Skirt& sk = outfit_.skirt;
        if (!sk.on) return;
        std::vector<float> ys;
        const int n = near_ ? 8 : 3;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            ys.push_back(sk.top + (sk.hem - sk.top) * std::pow(t, 0.85f));
        }
        if (near_ && sk.borderBands)
            for (float d : {0.055f, 0.065f, 0.12f, 0.13f}) ys.push_back(sk.hem + len(d));
        // Where the cloth leaves the waist for the thighs, so it follows that bend rather than
        // cutting straight across it.
        const float hipY = at(HumanBone::LeftUpperLeg).y;
        const float bend[3] = {sk.hidesLegs ? 0.09f : 0.15f, sk.hidesLegs ? 0.065f : 0.085f,
                               sk.hidesLegs ? 0.04f : 0.02f};
        for (int i = 0; i < 3; ++i) {
            const float y = hipY + len(bend[i]);
            if (y < sk.top && y > sk.hem && (near_ || i == 1)) ys.push_back(y);
        }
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
        const Color plain = sk.checks && !near_ ? mixColor(sk.color, sk.border, 0.4f) : sk.color;
        mb_.loft(
            rings, around, false, false,
            [&](int i, float, const Vec3& p) {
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
            mb_.loft(
                shirt, sides(16, 8), false, false, [&](int, float, const Vec3&) { return outfit_.top; },
                [&](int, float, const Vec3& p) { return Skin::mix(trunkSkin(p), skirtSkin(p, 0.6f), 0.5f); });
        }
    }

    /// A strip of cloth laid over the trunk along a path of (x, y, front) points, then hanging.
    void sash(const std::vector<Vec3>& pathIn, float width, const Color& front, const Color& back) {
        // The far model follows the same path with half the points.
        std::vector<Vec3> path;
        for (std::size_t i = 0; i < pathIn.size(); ++i)
            if (near_ || i % 2 == 0 || i + 1 == pathIn.size()) path.push_back(pathIn[i]);
        std::vector<Vec3> points, across;
        std::vector<Skin> skins;
        const float gap = len(0.016f);
        for (std::size_t i = 0; i < path.size(); ++i) {
            const auto [p, n] = trunkSurface(path[i].x, path[i].y, path[i].z > 0);
            const float shoulder =
                ramp(at(HumanBone::Chest).y + len(0.08f), at(HumanBone::LeftShoulder).y, p.y);
            points.push_back(p + n * (gap * (1 + 1.5f * shoulder)));
            const Vec3 next = path[std::min(i + 1, path.size() - 1)], prev = path[i > 0 ? i - 1 : 0];
            const Vec3 dir = engine::normalizeSafe(trunkSurface(next.x, next.y, next.z > 0).first -
                                                   trunkSurface(prev.x, prev.y, prev.z > 0).first);
            // Gathered narrower over the shoulder, where the arm's top would come through a wide one.
            const float gather = 1 - 0.45f * shoulder;
            across.push_back(engine::normalizeSafe(glm::cross(n, dir)) * (width * 0.5f * gather));
            skins.push_back(trunkSkin(p));
        }
        mb_.ribbon(points, across, front, back, skins, len(0.004f));
    }

    /// The sari's end from the right hip over the left shoulder and down the back; a scarf's loop
    /// over the chest with both ends down the back.
    void drapes() {
        const float shoulder = at(HumanBone::LeftShoulder).y, chest = at(HumanBone::Chest).y,
                    spine = at(HumanBone::Spine).y, hips = at(HumanBone::Hips).y;
        if (outfit_.pallu) {
            std::vector<Vec3> path;
            const int n = near_ ? 12 : 4;
            for (int i = 0; i <= n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n);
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

    /// Collars, buttons, buckles and shoulder straps.
    void trims() {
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
            mb_.loft(
                rings, sides(12, 6), false, false,
                [&](int, float a, const Vec3&) {
                    return open && std::sin(a) > 0.8f ? look_.skin : outfit_.top;
                },
                [&](int i, float, const Vec3&) {
                    return Skin::blend(B(HumanBone::Chest), B(HumanBone::Neck), i == 0 ? 0.3f : 0.6f);
                });
        }
        if (!near_) return;
        const std::vector<ProfileKey> trunkKeys = trunkProfile();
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
                if (y < outfit_.waist + len(0.04f)) break;
                mb_.dome(onFront(y, 0) + Vec3(0, 0, len(0.002f)),
                         Vec3(len(0.0055f), len(0.0055f), len(0.003f)), engine::identity(), 5, 3, button,
                         y > at(HumanBone::Chest).y ? chest : spine);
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
                const Vec3 sh = at(sided(side, HumanBone::LeftUpperArm));
                mb_.ellipsoid(
                    sh + Vec3((side == Side::Left ? 1 : -1) * len(0.045f), len(0.05f), 0),
                    Vec3(len(0.045f), len(0.008f), len(0.028f)), engine::identity(), 6, 3,
                    shade(look_.top, 0.8f),
                    Skin::blend(B(sided(side, HumanBone::LeftShoulder)), B(HumanBone::Chest), 0.3f));
            }
    }

    const PersonLook& look_;
    PersonBody body_;
    bool near_;
    float s_ = 1, g_ = 1, limb_ = 1;
    Outfit outfit_;
    std::vector<ProfileKey> headProfile_;
    SkinnedMeshBuilder mb_;
};

}  // namespace

engine::Mesh buildPersonMesh(const PersonLook& look, Detail detail) {
    return PersonMaker(look, detail).make();
}

}  // namespace content
