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
                o.collar = o.openCollar = true;
                o.buttons = true;
                if (look_.untucked) {
                    o.skirt.on = true;
                    o.skirt.top = spine + len(0.02f);
                    o.skirt.hem = hips - len(0.10f);
                    o.skirt.color = o.top;
                }
                break;
            case Dress::Lungi:
                o.vest = (look_.detail & 1u) != 0;
                o.sleeve = o.vest ? 0.0f : 0.4f;
                o.collar = o.openCollar = !o.vest;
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
        if (p.y < o.waist) return o.trousers;
        if (o.belt && p.y < o.waist + len(0.035f)) return o.beltColor;
        Color top = o.top;
        if (look_.dress == Dress::Sari) {
            // Blouse above the wrap; the wrap's end crosses from the right hip to the left shoulder.
            top = p.y > at(HumanBone::Chest).y - len(0.02f) ? o.accent : o.top;
            const Vec3 a{len(0.14f), at(HumanBone::Spine).y, 0}, b{-len(0.14f), shoulder + len(0.03f), 0};
            const Vec3 d = glm::normalize(b - a);
            const Vec3 rel{p.x - a.x, p.y - a.y, 0};
            const float off = glm::length(rel - d * glm::dot(rel, d));
            const bool onBand =
                front > -0.2f ? off < len(0.085f) : (p.x < len(0.02f) && p.y > at(HumanBone::Chest).y);
            if (onBand) return o.top;
            if (front < 0 && p.y < at(HumanBone::Chest).y - len(0.02f)) return o.top;
        }
        if (o.dupatta && front > 0.2f && p.y > at(HumanBone::Chest).y + len(0.05f) &&
            p.y < at(HumanBone::Chest).y + len(0.15f) - std::fabs(p.x) * 0.4f)
            return o.accent;
        // Necklines: a vest's scoop and bare shoulders, a shirt's open collar, a blouse's round neck.
        if (o.vest) {
            if (std::fabs(p.x) > len(0.105f) && p.y > shoulder - len(0.08f)) return look_.skin;
            if (front > 0.5f && p.y > shoulder - len(0.06f)) return look_.skin;
        }
        if (o.openCollar && front > 0.85f && p.y > shoulder - len(0.04f)) return look_.skin;
        if (!o.collar && !o.vest && front > 0.6f && p.y > shoulder - len(0.015f)) return look_.skin;
        return top;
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
            k(sh - len(0.012f), 0.158f * chestW, 0.070f, 0.080f, -0.018f),
            k(sh + len(0.028f), 0.105f * chestW, 0.055f, 0.066f, -0.02f),
            k(nk + len(0.005f), 0.058f, 0.050f, 0.050f, -0.014f),
        };
    }

    void trunk() {
        const std::vector<ProfileKey> profile = trunkProfile();
        std::vector<Ring> rings;
        for (const auto& key : profile) {
            Ring r = profileRing(profile, key.y);
            r.squareness = 2.3f;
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
        const float hips = at(HumanBone::Hips).y, spine = at(HumanBone::Spine).y,
                    chest = at(HumanBone::Chest).y, shoulder = at(HumanBone::LeftShoulder).y,
                    neck = at(HumanBone::Neck).y;
        mb_.loft(
            rings, sides(16, 8), true, false, [&](int, float a, const Vec3& p) { return trunkColor(p, a); },
            [&](int, float, const Vec3& p) {
                Skin sk = Skin::blend(B(HumanBone::Hips), B(HumanBone::Spine),
                                      ramp(hips + len(0.03f), spine + len(0.03f), p.y));
                if (p.y > spine + len(0.03f))
                    sk = Skin::blend(B(HumanBone::Spine), B(HumanBone::Chest),
                                     ramp(spine + len(0.06f), chest + len(0.04f), p.y));
                if (p.y > chest + len(0.04f))
                    sk = Skin::blend(B(HumanBone::Chest), B(HumanBone::Neck),
                                     0.5f * ramp(shoulder, neck + len(0.01f), p.y));
                // Shoulders and the tops of the arms pull the trunk's corners along.
                const float ax = std::fabs(p.x);
                const Side side = p.x < 0 ? Side::Left : Side::Right;
                const float girdle = 0.55f * ramp(len(0.08f), len(0.15f), ax) *
                                     ramp(shoulder - len(0.12f), shoulder - len(0.03f), p.y);
                const float arm = 0.3f * ramp(len(0.13f), len(0.165f), ax) *
                                  ramp(shoulder - len(0.1f), shoulder - len(0.04f), p.y);
                sk = Skin::mix(sk, Skin(B(sided(side, HumanBone::LeftShoulder))), girdle);
                sk.add(B(sided(side, HumanBone::LeftUpperArm)), arm);
                // The seat follows the thighs a little.
                const float seat = 0.35f * ramp(hips - len(0.01f), hips - len(0.07f), p.y) *
                                   ramp(len(0.01f), len(0.07f), ax);
                return Skin::mix(sk, Skin(B(sided(side, HumanBone::LeftUpperLeg))), seat);
            });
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
            rings, sides(10, 6), false, false, [&](int, float, const Vec3&) { return look_.skin; },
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
        const float k = body_.woman ? 0.95f : 1.0f;
        auto key = [&](float dy, float hw, float f, float b, float z) {
            return ProfileKey{base + len(dy) * k, len(hw) * k, len(f) * k, len(b) * k, len(z) * k};
        };
        headProfile_ = {
            key(-0.085f, 0.018f, 0.012f, 0.012f, 0.062f),  // under the chin
            key(-0.072f, 0.040f, 0.030f, 0.042f, 0.048f),  // chin
            key(-0.052f, 0.057f, 0.058f, 0.056f, 0.027f),  // jaw
            key(-0.027f, 0.065f, 0.078f, 0.071f, 0.013f),  // mouth
            key(0.000f, 0.070f, 0.087f, 0.083f, 0.006f),   // under the nose
            key(0.025f, 0.074f, 0.090f, 0.092f, 0.001f),   // cheekbones
            key(0.050f, 0.076f, 0.089f, 0.097f, -0.003f),  // eyes
            key(0.075f, 0.077f, 0.087f, 0.099f, -0.006f),  // brow
            key(0.100f, 0.073f, 0.080f, 0.095f, -0.010f),  // forehead
            key(0.123f, 0.062f, 0.064f, 0.081f, -0.014f), key(0.140f, 0.040f, 0.040f, 0.053f, -0.016f),
            key(0.150f, 0.012f, 0.012f, 0.015f, -0.016f),  // crown
        };
    }
    float headY(float dy) const { return at(HumanBone::Head).y + len(dy) * (body_.woman ? 0.95f : 1.0f); }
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
        const float e = 1e-3f;
        const Vec3 dy = headPoint(y + e, angle) - headPoint(y - e, angle);
        const Vec3 da = headPoint(y, angle + e) - headPoint(y, angle - e);
        Vec3 n = engine::normalizeSafe(glm::cross(dy, da));
        if (glm::dot(n, headPoint(y, angle) - headCenter()) < 0) n = -n;
        return n;
    }

    void head() {
        std::vector<Ring> rings;
        for (const auto& key : headProfile_) rings.push_back(headRing(key.y));
        const Skin s(B(HumanBone::Head));
        mb_.loft(
            rings, sides(16, 8), true, true,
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
        const Color white = Color::hex(0xEDE6DA), iris = Color::hex(0x2B1B12);
        const Color brow = shade(look_.hairColor, 1.1f);
        const float eyeY = headY(0.049f), eyeX = len(0.031f);
        for (float side : {-1.0f, 1.0f}) {
            const Spot e = faceSpot(side * eyeX, eyeY, -len(0.0025f));
            mb_.ellipsoid(e.p, Vec3(len(0.0125f), len(0.0068f), len(0.006f)), e.frame, 8, 4, white, s);
            const Spot i = faceSpot(side * eyeX, eyeY, len(0.0012f));
            mb_.ellipsoid(i.p, Vec3(len(0.0058f), len(0.0062f), len(0.0035f)), i.frame, 6, 4, iris, s);
            // Brows, tilted a touch down at the outer end.
            const Spot b = faceSpot(side * len(0.033f), headY(0.068f), len(0.001f));
            const Quat tilt = b.frame * engine::angleAxis(side * -6.0f, engine::kForward);
            mb_.ellipsoid(b.p, Vec3(len(0.017f), len(0.0032f), len(0.004f)), tilt, 6, 3, brow, s);
            // Ears.
            const float earY = headY(0.038f);
            const Ring r = headRing(earY);
            const Vec3 ear{side * (r.halfWidth + len(0.002f)), earY, r.center.z - len(0.008f)};
            mb_.ellipsoid(ear, Vec3(len(0.009f), len(0.027f), len(0.017f)), engine::identity(), 6, 4,
                          shade(look_.skin, 0.93f), s);
        }
        nose();
        const Color lips = mixColor(shade(look_.skin, 0.72f), Color::hex(0x7A2E2A), 0.35f);
        const Spot m = faceSpot(0, headY(-0.028f), len(0.0005f));
        mb_.ellipsoid(m.p, Vec3(len(0.021f), len(0.0045f), len(0.005f)), m.frame, 8, 3, lips, s);
        if (look_.facialHair != FacialHair::None) {
            const Spot t = faceSpot(0, headY(-0.016f), len(0.003f));
            mb_.ellipsoid(t.p, Vec3(len(0.026f), len(0.0055f), len(0.006f)), t.frame, 8, 3, look_.hairColor,
                          s);
        }
    }

    void nose() {
        const Skin s(B(HumanBone::Head));
        const Color c = shade(look_.skin, 0.97f);
        const Spot bridge = faceSpot(0, headY(0.045f), 0);
        const Spot tipBase = faceSpot(0, headY(0.004f), 0);
        const Vec3 tip = tipBase.p + tipBase.n * len(0.022f) + Vec3(0, len(0.002f), 0);
        const Spot left = faceSpot(-len(0.017f), headY(0.0f), -len(0.001f));
        const Spot right = faceSpot(len(0.017f), headY(0.0f), -len(0.001f));
        const Spot under = faceSpot(0, headY(-0.006f), 0);
        const Vec3 out = tipBase.n;
        // Faceted: each face its own vertices, so the nose catches light like a carved one.
        auto face = [&](const Vec3& a, const Vec3& b, const Vec3& d) {
            Vec3 n = engine::normalizeSafe(glm::cross(b - a, d - a));
            const Vec3 centre = (a + b + d) / 3.0f;
            if (glm::dot(n, centre - headCenter()) < 0) n = -n;
            const auto ia = mb_.vertex(a, n, c, s), ib = mb_.vertex(b, n, c, s), id = mb_.vertex(d, n, c, s);
            mb_.triangle(ia, ib, id, n);
        };
        face(bridge.p, tip, left.p);
        face(bridge.p, right.p, tip);
        face(left.p, tip, under.p);
        face(right.p, under.p, tip);
        (void)out;
    }

    // --- hair ------------------------------------------------------------------------------
    /// Height of the hairline around the head (angle 0 at the right ear, a quarter at the face).
    float hairline(float a) const {
        const float front = std::max(0.0f, std::sin(a));
        const float back = std::max(0.0f, -std::sin(a));
        const float sideY = body_.woman ? headY(0.03f) : headY(0.058f);
        const float frontY = headY(0.103f);
        const float backY = body_.woman ? headY(-0.04f) : headY(-0.015f);
        float y = sideY + (frontY - sideY) * std::pow(front, 1.5f) + (backY - sideY) * std::pow(back, 0.8f);
        if (look_.hair == HairStyle::Balding) y = std::min(y, headY(0.07f));
        return y;
    }

    void hair() {
        const HairStyle style = look_.hair;
        const int cols = sides(16, 8);
        const int rowsN = near_ ? 6 : 3;
        const float top = headY(0.15f);
        const bool balding = style == HairStyle::Balding;
        const bool flip = (look_.detail & 2u) != 0;
        std::vector<std::vector<Vec3>> rows;
        for (int k = 0; k <= rowsN; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(rowsN);
            std::vector<Vec3> row;
            for (int j = 0; j < cols; ++j) {
                const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(cols);
                const float start = hairline(a);
                const float end = balding ? headY(0.1f) : top - len(0.003f);
                const float y = start + (end - start) * std::pow(t, 0.85f);
                const Vec3 surface = headPoint(y, a);
                const Vec3 n = engine::normalizeSafe(surface - headCenter());
                float thick = len(0.007f) + len(0.007f) * t;
                if (style == HairStyle::Side) {
                    // Fuller on top, swept over from the parting.
                    const float sweep = flip ? std::cos(a) : -std::cos(a);
                    thick +=
                        len(0.012f) * t * (0.6f + 0.4f * sweep) * (0.7f + 0.3f * std::max(0.0f, std::sin(a)));
                }
                if (style == HairStyle::Bun || style == HairStyle::Braid || style == HairStyle::Loose)
                    thick = len(0.008f) + len(0.004f) * t;
                row.push_back(surface + n * (k == 0 ? len(0.002f) : thick));
            }
            rows.push_back(std::move(row));
        }
        const Color base = look_.hairColor;
        const Skin s(B(HumanBone::Head));
        mb_.grid(
            rows, headCenter(), !balding,
            [&](int row, int, const Vec3&) {
                return shade(base, 0.85f + 0.3f * static_cast<float>(row) / rowsN);
            },
            [&](int, int, const Vec3&) { return s; });

        const Vec3 back{0, headY(0.03f), headRing(headY(0.03f)).center.z - headRing(headY(0.03f)).backDepth};
        if (style == HairStyle::Bun)
            mb_.ellipsoid(back + Vec3(0, len(0.005f), -len(0.025f)),
                          Vec3(len(0.04f), len(0.034f), len(0.03f)), engine::identity(), sides(8, 5),
                          near_ ? 5 : 3, shade(base, 1.05f), s);
        if (style == HairStyle::Braid) braid(back);
        if (style == HairStyle::Loose) fall(back);
        if (look_.facialHair == FacialHair::Beard) beard();
    }

    /// The plait: a tube of swellings down the back, tied at the end.
    void braid(const Vec3& back) {
        const float endY = at(HumanBone::Spine).y + len(0.05f);
        const int n = near_ ? 14 : 5;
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
                    const float low = headY(-0.07f) + (headY(0.105f) - headY(-0.07f)) * std::pow(front, 0.7f);
                    const float y = low + (headY(0.148f) - low) * std::pow(t, 0.9f);
                    const Vec3 surface = headPoint(y, a);
                    const float lift = len(0.022f) + len(0.012f) * (1 - front) * (1 - t);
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
        std::vector<Key> keys = {{-0.04f, 0.040f, 0.042f}, {0.0f, 0.052f, 0.055f},  {0.28f, 0.047f, 0.049f},
                                 {0.62f, 0.042f, 0.046f},  {0.92f, 0.036f, 0.038f}, {1.0f, 0.035f, 0.036f},
                                 {1.22f, 0.039f, 0.037f},  {1.6f, 0.031f, 0.028f},  {1.98f, 0.021f, 0.026f}};
        const float sleeveEnd = outfit_.sleeve <= 0 ? -1 : outfit_.sleeve * total;
        auto point = [&](float u) {
            // u in [0, 1] covers the upper arm, [1, 2] the forearm.
            if (u < 0) return s0 + Vec3(-out * len(0.01f), -u * l1 * 0.9f, 0);
            if (u <= 1) return s0 + (e - s0) * u;
            return e + (w - e) * (u - 1);
        };
        auto along = [&](float u) { return u <= 1 ? u * l1 : l1 + (u - 1) * l2; };
        std::vector<float> us;
        for (const Key& k : keys) us.push_back(k.u);
        if (sleeveEnd > 0 && near_) {
            const float su = sleeveEnd <= l1 ? sleeveEnd / l1 : 1 + (sleeveEnd - l1) / l2;
            us.push_back(su - 0.02f);
            us.push_back(su + 0.005f);
        }
        if (!near_) us = {-0.04f, 0.0f, 0.5f, 1.0f, 1.5f, 1.98f};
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
            const float loose = sleeved ? len(0.006f) + len(0.004f) * (u > 0.5f ? 1.0f : 0.0f) : 0.0f;
            r.halfWidth = len(across) * limb_ + loose;
            r.frontDepth = r.backDepth = len(depth) * limb_ + loose;
            rings.push_back(r);
        }
        const Color skin = look_.skin;
        const HumanBone upper = sided(side, HumanBone::LeftUpperArm),
                        lower = sided(side, HumanBone::LeftLowerArm), hand = sided(side, HumanBone::LeftHand),
                        girdle = sided(side, HumanBone::LeftShoulder);
        mb_.loft(
            rings, sides(10, 6), true, false,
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
        const std::vector<Key> nearKeys = {
            {0.0f, 0.019f, 0.026f, 0.0f},     {0.035f, 0.017f, 0.041f, 0.001f},
            {0.075f, 0.016f, 0.042f, 0.003f}, {0.105f, 0.0135f, 0.038f, 0.007f},
            {0.135f, 0.011f, 0.034f, 0.013f}, {0.155f, 0.008f, 0.027f, 0.019f}};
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
        const Vec3 dir = engine::normalizeSafe(down * 0.75f + front * 0.35f + palm * 0.45f);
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
        if (near_)
            for (const Key& k : keys) us.push_back(k.u);
        else
            us = {-0.15f, 0.0f, 0.5f, 1.0f, 1.4f, 2.0f};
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
            rings, sides(12, 6), capTop, false,
            [&](int i, float, const Vec3&) {
                const float u = us[static_cast<std::size_t>(i)];
                if (look_.feet == Footwear::Boots && u > 1.7f) return look_.footwearColor;
                if (trousers && u <= hemU + 1e-4f) return outfit_.trousers;
                if (outfit_.skirt.on && heightOf(u) > outfit_.skirt.hem) return outfit_.trousers;
                return look_.skin;
            },
            [&](int i, float, const Vec3&) {
                const float a = us[static_cast<std::size_t>(i)];
                if (a < 0) return Skin::blend(B(HumanBone::Hips), B(upper), 0.35f);
                Skin sk = Skin::blend(B(HumanBone::Hips), B(upper), ramp(-0.05f, 0.12f, a));
                if (a > 0.8f) sk = Skin::blend(B(upper), B(lower), ramp(0.86f, 1.1f, a));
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
            rings, sides(10, 5), true, true,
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
        const float down = engine::clamp01((hipY - p.y) / (hipY - kneeY));
        const float follow = std::min(0.85f, (0.08f + 0.62f * down) * strength);
        const float leftShare = engine::clamp01(0.5f - p.x / len(0.11f));
        const float shin = engine::clamp01((kneeY - p.y) / (kneeY - ankleY)) * 0.5f;
        Skin s(B(HumanBone::Hips));
        s.weight[0] = 1 - follow;
        for (auto [side, share] : {std::pair{Side::Left, leftShare}, std::pair{Side::Right, 1 - leftShare}}) {
            s.add(B(sided(side, HumanBone::LeftUpperLeg)), follow * share * (1 - shin));
            s.add(B(sided(side, HumanBone::LeftLowerLeg)), follow * share * shin);
        }
        return s;
    }

    void skirt() {
        const Outfit::Skirt& sk = outfit_.skirt;
        if (!sk.on) return;
        const std::vector<ProfileKey> trunkKeys = trunkProfile();
        const float hipY = at(HumanBone::LeftUpperLeg).y, kneeY = at(HumanBone::LeftLowerLeg).y;
        std::vector<float> ys;
        const int n = near_ ? 9 : 4;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            ys.push_back(sk.top + (sk.hem - sk.top) * std::pow(t, 0.85f));
        }
        if (near_ && sk.borderBands) {
            for (float d : {0.055f, 0.065f, 0.12f, 0.13f}) ys.push_back(sk.hem + len(d));
            std::sort(ys.begin(), ys.end(), std::greater<>());
        }
        std::vector<Ring> rings;
        for (float y : ys) {
            Ring r;
            const float ty = std::max(y, trunkKeys.front().y + len(0.05f));
            const Ring trunk = profileRing(trunkKeys, std::min(ty, trunkKeys.back().y));
            const float below = engine::clamp01((hipY - y) / (hipY - kneeY + 1e-4f));
            const float legSpan = len(0.178f) * g_;
            const float flare = len(sk.flare) * engine::clamp01((sk.top - y) / (sk.top - sk.hem + 1e-4f));
            const float pad = len(0.01f);
            r.center = {0, y, trunk.center.z * (1 - below)};
            r.halfWidth =
                std::max(trunk.halfWidth + pad, legSpan * below + (trunk.halfWidth + pad) * (1 - below)) +
                flare;
            r.frontDepth = std::max(trunk.frontDepth + pad, len(0.112f) * g_) + flare * 0.9f;
            r.backDepth = std::max(trunk.backDepth + pad, len(0.11f) * g_) + flare * 0.9f;
            r.squareness = 2.2f;
            rings.push_back(r);
        }
        // A rolled edge at the hem, so the cloth has some thickness seen from below.
        Ring lip = rings.back();
        lip.center.y += len(0.012f);
        lip.halfWidth -= len(0.01f);
        lip.frontDepth -= len(0.01f);
        lip.backDepth -= len(0.01f);
        rings.push_back(lip);
        const int count = static_cast<int>(rings.size());
        const int around = sides(18, 8);
        const float checkRows = 0.06f;
        mb_.loft(
            rings, around, false, false,
            [&](int i, float a, const Vec3& p) {
                if (i >= count - 1) return shade(sk.color, 0.8f);
                if (sk.borderBands && near_) {
                    const float above = p.y - sk.hem;
                    if (above < len(0.06f) || (above > len(0.118f) && above < len(0.132f))) return sk.border;
                }
                if (sk.checks) {
                    const int row = static_cast<int>(std::floor(p.y / len(checkRows)));
                    const int col =
                        static_cast<int>(std::floor(a / (2 * kPi) * static_cast<float>(around) / 2));
                    const bool stripe = ((row + col) & 1) != 0;
                    return stripe ? mixColor(sk.color, sk.border, 0.45f) : sk.color;
                }
                // The tunic's hem and placket get a thread of the accent colour.
                if (p.y < sk.hem + len(0.03f) &&
                    (look_.dress == Dress::Panjabi || look_.dress == Dress::SalwarKameez))
                    return mixColor(sk.color, sk.border, 0.6f);
                return sk.color;
            },
            [&](int, float, const Vec3& p) { return skirtSkin(p, sk.hidesLegs ? 1.0f : 0.85f); });

        if (look_.dress == Dress::Lungi && !outfit_.vest) {
            // The short shirt over the wrap's knot.
            std::vector<Ring> shirt;
            for (float y : {at(HumanBone::Spine).y + len(0.03f), at(HumanBone::Hips).y - len(0.02f),
                            at(HumanBone::Hips).y - len(0.09f)}) {
                Ring r = profileRing(trunkKeys, std::max(y, trunkKeys.front().y));
                const float pad = len(0.022f);
                r.halfWidth = std::max(r.halfWidth, len(0.16f) * g_) + pad;
                r.frontDepth += pad;
                r.backDepth += pad;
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
                [&](int, float, const Vec3& p) { return skirtSkin(p, 0.5f); });
        }
    }

    /// Cloth that hangs from the shoulders: the sari's end, a scarf's two ends.
    void drapes() {
        const float shoulder = at(HumanBone::LeftShoulder).y;
        auto hang = [&](float x, float fromY, float toY, float width, const Color& front, const Color& back) {
            const std::vector<ProfileKey> trunkKeys = trunkProfile();
            std::vector<Vec3> points, across;
            std::vector<Skin> skins;
            const int n = near_ ? 6 : 2;
            for (int i = 0; i <= n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n);
                const float y = fromY + (toY - fromY) * t;
                const Ring r = profileRing(trunkKeys, std::min(y, trunkKeys.back().y - len(0.04f)));
                // Where the back is at this height and across, plus a finger's gap.
                const float ax = std::fabs(x) / std::max(1e-3f, r.halfWidth);
                const float depth = r.backDepth * std::sqrt(std::max(0.0f, 1 - std::min(0.95f, ax * ax)));
                points.push_back({x, y, r.center.z - depth - len(0.012f) - len(0.01f) * t});
                across.push_back(Vec3(width * (0.5f + 0.15f * t), 0, 0));
                skins.push_back(hangingSkin(y, false));
            }
            mb_.ribbon(points, across, front, back, skins, len(0.006f));
        };
        if (outfit_.pallu)
            hang(-len(0.075f), shoulder + len(0.01f), at(HumanBone::Hips).y - len(0.1f), len(0.14f),
                 outfit_.top, shade(outfit_.top, 0.8f));
        if (outfit_.dupatta)
            for (float side : {-1.0f, 1.0f})
                hang(side * len(0.09f), shoulder, at(HumanBone::Spine).y - len(0.05f), len(0.08f),
                     outfit_.accent, shade(outfit_.accent, 0.8f));
    }

    /// Collars, buttons, buckles and shoulder straps.
    void trims() {
        const float neckY = at(HumanBone::Neck).y;
        if (outfit_.collar) {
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
                mb_.ellipsoid(onFront(y, 0) + Vec3(0, 0, len(0.002f)),
                              Vec3(len(0.0055f), len(0.0055f), len(0.003f)), engine::identity(), 5, 3, button,
                              y > at(HumanBone::Chest).y ? chest : spine);
            }
        }
        if (outfit_.belt) {
            const Color buckle = Color::hex(0xB59A57);
            mb_.ellipsoid(onFront(outfit_.waist + len(0.018f), 0) + Vec3(0, 0, len(0.004f)),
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
