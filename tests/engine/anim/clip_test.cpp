#include <gtest/gtest.h>

#include "engine/anim/clip.hpp"
#include "engine/anim/pose.hpp"

using namespace engine;

namespace {

float angleTo(const Quat& a, const Quat& b) { return angleBetween(a, b); }

}  // namespace

TEST(Curve, InterpolatesEachWayBetweenKeysAndHoldsOutside) {
    struct Case {
        Interpolation interp;
        float at;
        float expected;
    };
    // Keys 0 -> 10 over one second, then 10 -> 10.
    for (const Case c : {Case{Interpolation::Linear, 0.25f, 2.5f}, Case{Interpolation::Step, 0.99f, 0.0f},
                         Case{Interpolation::Eased, 0.5f, 5.0f}, Case{Interpolation::Linear, -1.0f, 0.0f},
                         Case{Interpolation::Linear, 5.0f, 10.0f}}) {
        FloatCurve f;
        f.add(0, 0, c.interp, Ease::InOutSine);
        f.add(1, 10, c.interp);
        f.add(2, 10, c.interp);
        EXPECT_NEAR(f.sample(c.at), c.expected, 1e-4f) << static_cast<int>(c.interp) << " at " << c.at;
    }
    // Eased keys start slowly.
    FloatCurve eased;
    eased.add(0, 0, Interpolation::Eased, Ease::InOutSine);
    eased.add(1, 10);
    EXPECT_LT(eased.sample(0.1f), 1.0f);
}

TEST(Curve, SmoothKeysPassThroughEveryKeyWithContinuousVelocity) {
    FloatCurve f;
    for (int i = 0; i <= 4; ++i) f.add(static_cast<float>(i), static_cast<float>(i % 2 ? 1 : -1));
    for (int i = 0; i <= 4; ++i) EXPECT_NEAR(f.sample(static_cast<float>(i)), i % 2 ? 1 : -1, 1e-5f);
    // Velocity just either side of an inner key matches.
    const float h = 1e-3f;
    const float left = (f.sample(2.0f) - f.sample(2.0f - h)) / h;
    const float right = (f.sample(2.0f + h) - f.sample(2.0f)) / h;
    EXPECT_NEAR(left, right, 0.05f);
}

TEST(Curve, LoopWrapsAroundTheClipLengthSmoothly) {
    // A cycle keyed at 0, 0.25, 0.5, 0.75 of one second: the last segment runs back to the first key.
    FloatCurve f;
    f.add(0, 0);
    f.add(0.25f, 1);
    f.add(0.5f, 0);
    f.add(0.75f, -1);
    EXPECT_NEAR(f.sample(1.0f, true, 1.0f), 0, 1e-5f);
    EXPECT_NEAR(f.sample(1.25f, true, 1.0f), 1, 1e-5f);
    EXPECT_NEAR(f.sample(-0.75f, true, 1.0f), 1, 1e-5f);
    EXPECT_LT(f.sample(0.875f, true, 1.0f), 0.0f);
    // The same cycle with the first key repeated at the end samples identically.
    FloatCurve closed = f;
    closed.add(1.0f, 0);
    for (float t : {0.1f, 0.6f, 0.9f, 0.99f})
        EXPECT_NEAR(closed.sample(t, true, 1.0f), f.sample(t, true, 1.0f), 1e-5f) << t;
    // Crossing the seam keeps going the same way (no flat spot or kink).
    const float h = 1e-3f;
    EXPECT_NEAR((f.sample(1.0f + h, true, 1) - f.sample(1.0f, true, 1)) / h,
                (f.sample(1.0f, true, 1) - f.sample(1.0f - h, true, 1)) / h, 0.1f);
}

TEST(Curve, RotationsTakeTheShortWayAndStayUnit) {
    QuatCurve q;
    q.add(0, euler(0, 170, 0), Interpolation::Linear);
    q.add(1, euler(0, -170, 0), Interpolation::Linear);
    const Quat mid = q.sample(0.5f);
    EXPECT_NEAR(glm::length(mid), 1.0f, 1e-5f);
    EXPECT_LT(angleTo(mid, euler(0, 180, 0)), 0.5f);
    // Keys stored with opposite signs (the same rotation) do not spin the long way.
    QuatCurve s;
    s.add(0, euler(0, 10, 0));
    s.add(1, -euler(0, 20, 0));
    EXPECT_LT(angleTo(s.sample(0.5f), euler(0, 15, 0)), 1.0f);
}

TEST(Clip, RootDeltaAcrossLoopsTurnsWithTheCharacter) {
    AnimationClip clip("turn", 1.0f, true);
    clip.rootPosition.add(0, Vec3(0), Interpolation::Linear);
    clip.rootPosition.add(1, Vec3(0, 0, 2), Interpolation::Linear);
    clip.rootYaw.add(0, 0, Interpolation::Linear);
    clip.rootYaw.add(1, 90, Interpolation::Linear);
    Vec3 dp;
    float dy;
    clip.rootDelta(0.25, 0.75, dp, dy);
    EXPECT_NEAR(dy, 45, 1e-3f);
    EXPECT_NEAR(glm::length(dp), 1.0f, 1e-4f);
    // Two whole passes: the second pass goes off to the side, turned 90 degrees by the first.
    clip.rootDelta(0, 2, dp, dy);
    EXPECT_NEAR(dy, 180, 1e-3f);
    EXPECT_NEAR(dp.z, 2, 1e-4f);
    EXPECT_NEAR(dp.x, 2, 1e-4f);
    // A clip that does not loop stops moving at its end.
    AnimationClip once("step", 1.0f, false);
    once.rootPosition = clip.rootPosition;
    once.rootDelta(0.5, 3.0, dp, dy);
    EXPECT_NEAR(dp.z, 1.0f, 1e-4f);
    EXPECT_NEAR(once.averageVelocity().z, 2, 1e-5f);
}

TEST(Pose, NamedJointsBendTheNaturalWayAndMirror) {
    // A leg hanging along -y swung forward moves its foot to +z; a knee bend moves the shin back.
    HumanPose p;
    p.thigh(Side::Left, 30).knee(Side::Left, 40).arm(Side::Right, 20, 10).body(HumanBone::Head, 15, 20);
    const Vec3 down{0, -1, 0};
    EXPECT_GT((euler(p[HumanBone::LeftUpperLeg]) * down).z, 0.4f);
    EXPECT_LT((euler(p[HumanBone::LeftLowerLeg]) * down).z, -0.6f);
    EXPECT_GT((euler(p[HumanBone::RightUpperArm]) * down).x, 0.1f);  // raised out to the right
    const Vec3 face = euler(p[HumanBone::Head]) * kForward;
    EXPECT_LT(face.y, 0.0f);  // looks down
    EXPECT_GT(face.x, 0.0f);  // turned right

    const HumanPose m = p.mirrored();
    EXPECT_EQ(m[HumanBone::RightUpperLeg], p[HumanBone::LeftUpperLeg]);  // pitch only: same numbers
    const Vec3 mirroredArm = euler(m[HumanBone::LeftUpperArm]) * down;
    const Vec3 arm = euler(p[HumanBone::RightUpperArm]) * down;
    EXPECT_NEAR(mirroredArm.x, -arm.x, 1e-5f);
    EXPECT_NEAR(mirroredArm.z, arm.z, 1e-5f);
    EXPECT_LT((euler(m[HumanBone::Head]) * kForward).x, 0.0f);  // now turned left
}

TEST(ClipBuilder, MirroredGaitRepeatsTheStepOnTheOtherSide) {
    HumanPose contact;
    contact.thigh(Side::Left, 25).thigh(Side::Right, -20).arm(Side::Left, -15).arm(Side::Right, 15);
    HumanPose passing;
    passing.thigh(Side::Left, 0).knee(Side::Right, 50).hipsAt({0, 0.02f, 0});
    const ClipPtr clip = ClipBuilder("walk", 1.0f, 0.9f)
                             .loop()
                             .key(0, contact)
                             .key(0.25f, passing)
                             .mirroredEvent(0.0f, "Step")
                             .mirrorSecondHalf()
                             .rootVelocity({0, 0, 1.4f})
                             .build();
    EXPECT_TRUE(clip->loop);
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    EXPECT_FLOAT_EQ(clip->referenceHipsHeight, 0.9f);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_FLOAT_EQ(clip->events[1].time, 0.5f);
    const Track* left = clip->findTrack(HumanBone::LeftUpperLeg);
    const Track* right = clip->findTrack(HumanBone::RightUpperLeg);
    ASSERT_TRUE(left && right);
    // Half a cycle later the right leg is where the left one was.
    for (float t : {0.0f, 0.1f, 0.25f, 0.4f})
        EXPECT_LT(angleTo(right->rotation.sample(t + 0.5f, true, 1), left->rotation.sample(t, true, 1)), 0.5f)
            << t;
    // Bones no key moves get no track; the hips get a position track for the bob.
    EXPECT_EQ(clip->findTrack(HumanBone::Head), nullptr);
    ASSERT_NE(clip->findTrack(HumanBone::Hips), nullptr);
    EXPECT_NEAR(clip->findTrack(HumanBone::Hips)->position.sample(0.75f, true, 1).y, 0.02f, 1e-5f);
    EXPECT_NEAR(clip->averageVelocity().z, 1.4f, 1e-5f);
}
