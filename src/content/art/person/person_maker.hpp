#pragma once
// The person's mesh is made by one maker in parts: the trunk and its outfit, the head and hair,
// the limbs, and the clothes that hang free. Only those parts include this.
#include <algorithm>
#include <utility>
#include <vector>

#include "content/art/person/mesh_kit.hpp"
#include "content/art/person/person_mesh.hpp"

namespace content::person_detail {

using engine::kPi;
using engine::Side;

constexpr int B(HumanBone b) { return engine::boneIndex(b); }
inline HumanBone sided(Side s, HumanBone left) { return s == Side::Left ? left : engine::mirror(left); }

inline float ramp(float e0, float e1, float x) {
    const float t = engine::clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

inline Color shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Color mixColor(const Color& a, const Color& b, float t) { return engine::lerp(a, b, t); }

// One key of a body profile: a ring at a height with its half-width, front and back depth and
// the centre's forward offset. Profiles are drawn at the reference size and scaled.
struct ProfileKey {
    float y, halfWidth, front, back, z;
};

inline Ring profileRing(const std::vector<ProfileKey>& keys, float y) {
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
    Outfit dress() const;

    /// The colour of the trunk's surface at a point (p in body space, angle round the ring).
    Color trunkColor(const Vec3& p, float angle) const;

    /// Trunk skinning: hips, spine and chest by height; the corners follow the shoulders.
    Skin trunkSkin(const Vec3& p) const;

    /// The trunk's surface where it reaches across to x at height y, front or back, and its
    /// outward normal there.
    std::pair<Vec3, Vec3> trunkSurface(float x, float y, bool front) const;

    // --- the trunk -------------------------------------------------------------------------
    std::vector<ProfileKey> trunkProfile() const;
    void trunk();
    void neck();

    // --- the head --------------------------------------------------------------------------
    void buildHeadProfile();
    /// Heads are drawn a little large: a stylised face reads better at a distance.
    float headScale() const { return (body_.woman ? 0.97f : 1.0f) * 1.07f; }
    float headY(float dy) const { return at(HumanBone::Head).y + len(dy) * headScale(); }
    float hs(float v) const { return len(v) * headScale(); }
    Ring headRing(float y) const;
    Vec3 headPoint(float y, float angle) const { return SkinnedMeshBuilder::ringPoint(headRing(y), angle); }
    Vec3 headCenter() const { return {0, headY(0.035f), len(-0.005f)}; }
    /// The face-side angle at which the head's surface at height y reaches across to x.
    float faceAngle(float y, float x) const;
    Vec3 surfaceNormal(float y, float angle) const;
    void head();

    /// A feature sitting on the face at (x, y), pushed out along the surface by lift.
    struct Spot {
        Vec3 p, n;
        Quat frame;
    };
    Spot faceSpot(float x, float y, float lift) const;
    void face();
    void nose();

    // --- hair ------------------------------------------------------------------------------
    /// Height of the hairline around the head (angle 0 at the right ear, a quarter at the face).
    float hairline(float a) const;
    void hair();

    /// The plait: a tube of swellings down the back, tied at the end.
    void braid(const Vec3& back);

    /// Loose hair falling over the upper back.
    void fall(const Vec3& back);

    /// For things hanging down the back: the head at the top, then the neck, the chest, the spine.
    Skin hangingSkin(float y, bool top) const;
    void beard();
    void headwear();

    // --- arms and hands --------------------------------------------------------------------
    void arm(Side side);
    void hand(Side side);

    // --- legs and feet ---------------------------------------------------------------------
    void leg(Side side);
    void foot(Side side);

    // --- clothes that hang free ------------------------------------------------------------
    /// Hangs between the hips and both legs: the lower, the more it follows the leg on its side.
    Skin skirtSkin(const Vec3& p, float strength) const;

    /// The skirt's cross-section at a height: round the trunk above the legs, round both legs
    /// (trousers and all) below, flaring towards the hem.
    Ring skirtRing(const Outfit::Skirt& sk, float y) const;
    void skirt();

    /// A strip of cloth laid over the trunk along a path of (x, y, front) points, then hanging.
    void sash(const std::vector<Vec3>& pathIn, float width, const Color& front, const Color& back);

    /// The sari's end from the right hip over the left shoulder and down the back; a scarf's loop
    /// over the chest with both ends down the back.
    void drapes();

    /// Collars, buttons, buckles and shoulder straps.
    void trims();

    const PersonLook& look_;
    PersonBody body_;
    bool near_;
    float s_ = 1, g_ = 1, limb_ = 1;
    Outfit outfit_;
    std::vector<ProfileKey> headProfile_;
    SkinnedMeshBuilder mb_;
};

}  // namespace content::person_detail
