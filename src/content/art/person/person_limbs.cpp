// Arms, hands, legs and feet, with the sleeves and trousers over them.
#include <algorithm>
#include <cmath>
#include "content/art/person/person_maker.hpp"

namespace content::person_detail {

// Sweeps one tube from inside the shoulder to the wrist, with the sleeve as part of the same
// surface: rings within its length are made wider and coloured as cloth. Positions are given as u,
// where 0 is the shoulder, 1 the elbow and 2 the wrist, so the shape fits any bone lengths.
void PersonMaker::arm(Side side) {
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
    std::vector<Key> keys = {
        {-0.16f, 0.026f * k, 0.028f * k}, {-0.09f, 0.040f * k, 0.042f * k}, {-0.035f, 0.046f * k, 0.047f * k},
        {0.0f, 0.047f * k, 0.048f * k},   {0.25f, 0.044f * k, 0.046f * k},  {0.6f, 0.040f * k, 0.043f * k},
        {0.92f, 0.034f * k, 0.036f * k},  {1.0f, 0.033f * k, 0.035f * k},   {1.22f, 0.036f * k, 0.036f * k},
        {1.6f, 0.029f * k, 0.027f * k},   {1.98f, 0.021f * k, 0.025f * k}};
    // outfit_.sleeve is a share of the whole arm's length, while sleeveEnd is a distance. -1
    // stands for no sleeve, and the later tests for a positive value depend on that.
    const float sleeveEnd = outfit_.sleeve <= 0 ? -1 : outfit_.sleeve * total;
    auto point = [&](float u) {
        // u in [0, 1] covers the upper arm, [1, 2] the forearm.
        // Above the joint the deltoid rounds over towards the neck.
        if (u < 0) {
            // t runs from 0 at the joint to 1 at the top ring. The square root makes the line rise
            // at once and the square makes it move inwards late, which gives a rounded shoulder.
            // At t = 0 both terms vanish, so it joins the upper arm without a step.
            const float t = -u / 0.16f;
            return s0 + Vec3(-out * len(0.034f) * t * t, len(0.032f) * std::sqrt(t), 0);
        }
        if (u <= 1) return s0 + (e - s0) * u;
        return e + (w - e) * (u - 1);
    };
    // Turns u into a distance down the arm, since the two segments may differ in length. Above the
    // shoulder the result is negative, which the skinning below uses as its test.
    auto along = [&](float u) { return u <= 1 ? u * l1 : l1 + (u - 1) * l2; };
    std::vector<float> us;
    for (const Key& k : keys) us.push_back(k.u);
    us.push_back(1.1f);  // the elbow's far side
    if (sleeveEnd > 0 && near_) {
        // The reverse of along(). With l1 = 0.30, l2 = 0.25 and a sleeve of 0.8, the sleeve ends
        // at 0.44 and su = 1 + 0.14 / 0.25 = 1.56. A ring just before and one just after it keep
        // the change of width and colour to a narrow cuff.
        const float su = sleeveEnd <= l1 ? sleeveEnd / l1 : 1 + (sleeveEnd - l1) / l2;
        us.push_back(su - 0.02f);
        us.push_back(su + 0.005f);
    }
    // Far arms drop the elbow and cuff rings added above and keep four, so their sleeve ends at
    // whichever of these rings is the last within its length.
    if (!near_) us = {-0.16f, 0.0f, 1.0f, 1.98f};
    // The extra rings were appended out of order, and the loft joins neighbours, so an unsorted
    // list would fold the tube back on itself.
    std::sort(us.begin(), us.end());
    std::vector<Ring> rings;
    for (float u : us) {
        // Finds the pair of keys around u. Stopping at the last pair keeps keys[i + 1] in range,
        // and the clamp holds the end size for a u beyond the table.
        std::size_t i = 0;
        while (i + 2 < keys.size() && keys[i + 1].u < u) ++i;
        const float t = engine::clamp01((u - keys[i].u) / (keys[i + 1].u - keys[i].u));
        const float across = keys[i].across + (keys[i + 1].across - keys[i].across) * t;
        const float depth = keys[i].depth + (keys[i + 1].depth - keys[i].depth) * t;
        const Vec3 dir = engine::normalizeSafe(u <= 1 ? e - s0 : w - e);
        Ring r;
        r.center = point(u);
        // The ring's axes come from the bone's direction and the forward axis. For an arm hanging
        // straight down they are the sideways and forward axes, so across and depth mean what the
        // table says. An arm pointing straight forward would leave the cross product with no
        // direction.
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
            // Each ring was made from the us entry with the same index, so us must not change
            // between building the rings and this loft.
            const float a = along(us[static_cast<std::size_t>(i)]);
            const bool sleeved = sleeveEnd > 0 && a <= sleeveEnd + 1e-4f;
            if (!sleeved) return skin;
            // With a sari the sleeve belongs to the blouse, which takes the accent colour.
            return look_.dress == Dress::Sari ? outfit_.accent : outfit_.top;
        },
        [&](int i, float, const Vec3&) {
            const float a = along(us[static_cast<std::size_t>(i)]);
            if (a < 0) return Skin::blend(B(girdle), B(upper), 0.55f);
            Skin sk = Skin::blend(B(girdle), B(upper), ramp(0.0f, len(0.06f), a));
            // The elbow and wrist tests replace the blend from the joint above. Each begins 0.005
            // before its own ramp, where the weight is still wholly on the upper bone, so the
            // switch can't be seen.
            if (a > l1 - len(0.05f))
                sk = Skin::blend(B(upper), B(lower), ramp(l1 - len(0.045f), l1 + len(0.04f), a));
            if (a > total - len(0.03f))
                sk = Skin::blend(B(lower), B(hand), ramp(total - len(0.025f), total + len(0.005f), a));
            return sk;
        });
}

// Builds the hand as one closed mitten from the wrist, without separate fingers, and adds a thumb
// for near figures. The arm leaves its wrist end open and this loft leaves its first ring open, so
// the two tubes meet there.
void PersonMaker::hand(Side side) {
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
    const std::vector<Key> nearKeys = {{0.0f, 0.019f, 0.026f, 0.0f},     {0.035f, 0.017f, 0.041f, 0.001f},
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
        // The palm faces the thigh, so the hand is thin from side to side and broad from front to
        // back. That is why the thickness goes into halfWidth and the width into the two depths.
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
            // Points more than 0.008 to the palm side of the wrist's axis get the lighter tone.
            // The curl moves the fingers that way too.
            return glm::dot(rel, palm) > len(0.008f) ? palmSkin : skin;
        },
        [&](int i, float, const Vec3&) { return i == 0 ? Skin::blend(B(lower), B(hb), 0.6f) : Skin(B(hb)); });
    if (!near_) return;
    // The thumb, from the front of the palm, curling in and down.
    std::vector<Ring> thumb;
    // The root is 0.03 forward while the palm reaches about 0.04, so the thumb's open first ring
    // is hidden inside the hand.
    const Vec3 root = w + down * (len(0.03f) * k) + front * (len(0.03f) * k) + palm * (len(0.008f) * k);
    const Vec3 dir = engine::normalizeSafe(down * 0.8f + front * 0.2f + palm * 0.5f);
    // The thumb slants, so the palm's axes aren't square to it and it needs a pair of its own.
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

// Sweeps one leg from inside the pelvis to the ankle, with trousers, boot tops and the tunic's
// colour all put on the same tube. The list of stations us is gathered first, then cut, sorted and
// cleared of repeats before any ring is made.
void PersonMaker::leg(Side side) {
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
        // Turns the hem's height into u, counted in shin lengths below the knee. With the knee at
        // 0.5, the ankle at 0.1 and the hem at 0.15, hemU = 1 + 0.35 / 0.4 = 1.875.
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
        // Puts a ring exactly at the cut, since the erase may have left the first one well below
        // it.
        us.push_back(startU);
    }
    std::sort(us.begin(), us.end());
    // startU or a hem station can fall on a table key, and two rings in one place would give faces
    // with no area. unique compares neighbours only, so the sort has to come first.
    us.erase(std::unique(us.begin(), us.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }),
             us.end());
    std::vector<Ring> rings;
    for (float u : us) {
        std::size_t i = 0;
        while (i + 2 < keys.size() && keys[i + 1].u < u) ++i;
        const float t = engine::clamp01((u - keys[i].u) / (keys[i + 1].u - keys[i].u));
        auto lerpK = [&](float Key::*f) { return keys[i].*f + (keys[i + 1].*f - keys[i].*f) * t; };
        // The small tolerance keeps a ring that sits at the hem inside the trousers despite
        // rounding.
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
    // A whole leg starts inside the pelvis, where its open top can't be seen. One cut off under a
    // skirt starts at the knee or lower and is closed.
    const bool capTop = startU > 0;
    mb_.loft(
        rings, sides(12, 5), capTop, false,
        [&](int i, float, const Vec3&) {
            const float u = us[static_cast<std::size_t>(i)];
            // The order of these tests decides what lies on top: boots cover trouser legs, the
            // tunic's colour covers trousers, and skin is what remains.
            if (look_.feet == Footwear::Boots && u > 1.7f) return look_.footwearColor;
            // Under a tunic the thigh wears the tunic's colour: where a raised knee pushes
            // through, it reads as the cloth pulled tight over it.
            if (outfit_.skirt.on && heightOf(u) > outfit_.skirt.hem + len(0.05f)) return outfit_.skirt.color;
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
            // At the front the knee blend runs from 0.78 to 1.22, at the back from 0.9 to 1.1, and
            // points at the side lie in between.
            const float from = 0.9f - 0.12f * front, to = 1.1f + 0.12f * front;
            if (a > 0.6f) sk = Skin::blend(B(upper), B(lower), ramp(from, to, a));
            // The foot's share stops at 0.6, so the ankle ring still partly follows the shin when
            // the foot turns.
            if (a > 1.9f) sk = Skin::blend(B(lower), B(foot), ramp(1.92f, 2.02f, a) * 0.6f);
            return sk;
        });
}

// Lays the rings along the foot from heel to toe, so a ring's front axis points up: frontDepth is
// the height above its centre and backDepth the depth below it. The heights are measured from y =
// 0 and not from the ankle joint, which supplies x and z alone.
void PersonMaker::foot(Side side) {
    const Vec3 ankle = at(sided(side, HumanBone::LeftFoot));
    const float k = (body_.woman ? 0.92f : 1.0f) * s_;
    struct Key {
        float z, y, width, up, down;
    };
    // In every row y equals down, so the underside of each ring lands at height 0. Changing one
    // without the other would sink the foot into the ground or lift it off.
    const std::vector<Key> nearKeys = {
        {-0.06f, 0.035f, 0.028f, 0.03f, 0.035f}, {-0.035f, 0.045f, 0.037f, 0.045f, 0.045f},
        {0.02f, 0.043f, 0.043f, 0.043f, 0.043f}, {0.09f, 0.026f, 0.048f, 0.026f, 0.026f},
        {0.14f, 0.018f, 0.046f, 0.018f, 0.018f}, {0.175f, 0.014f, 0.036f, 0.013f, 0.014f}};
    const std::vector<Key> farKeys = {{-0.05f, 0.04f, 0.035f, 0.04f, 0.04f},
                                      {0.05f, 0.035f, 0.045f, 0.035f, 0.035f},
                                      {0.17f, 0.015f, 0.038f, 0.014f, 0.015f}};
    const auto& keys = near_ ? nearKeys : farKeys;
    // This is the extra thickness of a closed shoe, and sandals have none.
    const float bare = look_.feet == Footwear::Sandals ? 0.0f : 0.006f;
    std::vector<Ring> rings;
    for (const Key& key : keys) {
        Ring r;
        r.center = {ankle.x, key.y * k, ankle.z + key.z * k};
        r.side = engine::kRight;
        r.front = engine::kUp;
        r.halfWidth = key.width * k + bare;
        r.frontDepth = key.up * k + bare;
        // The shoe's thickness is left out here, because adding it would push the sole below the
        // ground.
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
            // The strap is a band 0.024 wide across the foot, centred 0.035 behind the toe joint.
            // The height test keeps it on the upper part of the foot.
            const float strap = std::fabs(p.z - (toeJoint.z - len(0.035f)));
            return strap < len(0.012f) && p.y > len(0.025f) ? look_.footwearColor : look_.skin;
        },
        [&](int, float, const Vec3& p) {
            Skin sk =
                Skin::blend(B(foot), B(toes), ramp(toeJoint.z - len(0.03f), toeJoint.z + len(0.02f), p.z));
            // Points high on the foot, near the ankle, take 0.3 from the lower leg on top of the
            // blend they already have, to soften the join with the shin.
            if (p.y > len(0.07f)) sk = Skin::mix(sk, Skin(B(lower)), 0.3f);
            return sk;
        });
}

}  // namespace content::person_detail
