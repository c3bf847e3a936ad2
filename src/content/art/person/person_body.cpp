/*
 * Turns a look into joint positions for the rest pose, then into a bone hierarchy. Measuring picks
 * one of two proportion tables, places each joint as an offset from one already placed, and scales
 * it as it is stored; the skeleton is then built from those stored joints. Weight changes only
 * girth and belly, so two people of one height and body kind share the same bones.
 */
#include "content/art/person/person_body.hpp"

#include <cmath>

namespace content {

using engine::Vec3;

namespace {

// Metres at the reference height, except armTilt in degrees. The hips, knee and ankle values are
// heights above the ground and toeForward is a z position; the others are offsets or bone lengths.
struct Proportions {
    float hips, hipJointX, hipJointDrop, knee, ankle;
    float spine, chest, neck, head;
    float shoulderX, shoulderY, armX;
    float upperArm, forearm, armTilt;
    float toeForward;
};

// Joint heights of a man of 1.65 m and a woman of 1.52 m, from standard figure proportions:
// a woman's hips sit wider and her shoulders narrower, her arms angle out a little more.
constexpr Proportions kMan{0.90f, 0.085f, 0.05f, 0.47f,  0.075f, 0.10f,  0.17f, 0.25f,
                           0.10f, 0.035f, 0.20f, 0.135f, 0.30f,  0.245f, 6.0f,  0.12f};
constexpr Proportions kWoman{0.82f,  0.088f, 0.045f, 0.43f,  0.07f,  0.095f, 0.155f, 0.225f,
                             0.095f, 0.03f,  0.185f, 0.118f, 0.275f, 0.22f,  9.0f,   0.11f};

}  // namespace

PersonBody PersonBody::measure(const PersonLook& look) {
    PersonBody b;
    b.woman = look.body == BodyKind::Woman;
    const Proportions& p = b.woman ? kWoman : kMan;
    const float referenceHeight = b.woman ? 1.52f : kReferenceHeight;
    b.scale = look.height / referenceHeight;
    const float w = engine::clamp01(look.weight);
    // Weight 0 gives a girth of 0.88, 0.4 gives 1.0 and 1 gives 1.18. The belly stays 0 up to
    // weight 0.45, then grows to 1; weight 0.725 gives 0.5.
    b.girth = 0.88f + 0.3f * w;
    b.belly = engine::clamp01((w - 0.45f) / 0.55f);
    const float s = b.scale;

    // The only place where scale is applied: the vectors below stay at reference size, and scaling
    // one beforehand would scale it twice.
    auto set = [&](HumanBone bone, const Vec3& v) {
        b.joints[static_cast<std::size_t>(engine::boneIndex(bone))] = v * s;
    };
    const Vec3 hips{0, p.hips, 0};
    set(HumanBone::Hips, hips);
    const Vec3 spine = hips + Vec3(0, p.spine, 0.005f);
    set(HumanBone::Spine, spine);
    const Vec3 chest = spine + Vec3(0, p.chest, -0.005f);
    set(HumanBone::Chest, chest);
    const Vec3 neck = chest + Vec3(0, p.neck, -0.01f);
    set(HumanBone::Neck, neck);
    set(HumanBone::Head, neck + Vec3(0, p.head, 0.012f));

    // Measured from straight down: at 6 degrees the man's 0.30 upper arm puts the elbow about
    // 0.031 out and 0.298 down.
    const float tilt = p.armTilt * engine::kDeg2Rad;
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        const Vec3 shoulder = chest + Vec3(side * p.shoulderX, p.shoulderY, -0.005f);
        const Vec3 upperArm = shoulder + Vec3(side * p.armX, -0.01f, -0.005f);
        const Vec3 elbow =
            upperArm + Vec3(side * std::sin(tilt) * p.upperArm, -std::cos(tilt) * p.upperArm, -0.01f);
        const Vec3 wrist =
            elbow + Vec3(side * std::sin(tilt) * p.forearm, -std::cos(tilt) * p.forearm, 0.015f);
        set(left ? HumanBone::LeftShoulder : HumanBone::RightShoulder, shoulder);
        set(left ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm, upperArm);
        set(left ? HumanBone::LeftLowerArm : HumanBone::RightLowerArm, elbow);
        set(left ? HumanBone::LeftHand : HumanBone::RightHand, wrist);

        const Vec3 hip = hips + Vec3(side * p.hipJointX, -p.hipJointDrop, 0);
        const Vec3 knee{hip.x, p.knee, 0.005f};
        const Vec3 ankle{hip.x, p.ankle, -0.01f};
        set(left ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg, hip);
        set(left ? HumanBone::LeftLowerLeg : HumanBone::RightLowerLeg, knee);
        set(left ? HumanBone::LeftFoot : HumanBone::RightFoot, ankle);
        set(left ? HumanBone::LeftToes : HumanBone::RightToes, Vec3(hip.x, 0.02f, p.toeForward));
    }
    return b;
}

engine::Skeleton PersonBody::skeleton() const {
    engine::Skeleton s;
    for (int i = 0; i < engine::kHumanBoneCount; ++i) {
        const HumanBone bone = engine::humanBone(i);
        const auto parent = engine::humanParent(bone);
        const int p = parent ? engine::boneIndex(*parent) : -1;
        // Joints are stored in body space, and with identity rest rotations a plain difference
        // gives the parent-relative offset. A bone without a parent keeps its full position.
        const Vec3 local = p >= 0 ? at(bone) - at(*parent) : at(bone);
        s.add(std::string(engine::humanBoneName(bone)), p, local);
    }
    return s;
}

}  // namespace content
