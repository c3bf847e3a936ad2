/*
 * Checks the two-bone limb solver on bare points first, then through the animator and the rig
 * constraint on a humanoid body. The solver tests apply the returned rotations to a small point
 * chain and measure where the tip and middle joint land. The body tests step whole frames and read
 * world positions and rotations back from the bones. Goals there are placed relative to the upper
 * arm, so they stay near the shoulder whatever the body's size.
 */
#include "engine/anim/ik.hpp"
#include "anim_fixture.hpp"
#include "engine/anim/pose.hpp"
#include "engine/anim/rig.hpp"
#include "engine/scene/scene.hpp"

using namespace animtest;

namespace {

// A straight limb of two unit bones hanging down from the origin, so its full reach is 2. Being
// straight, its joints alone define no bend plane.
struct Chain {
    Vec3 a{0}, b{0, -1, 0}, c{0, -2, 0};
    void apply(const TwoBoneSolution& s) {
        // As on bones: the mid joint turns about itself, then the whole limb about the root.
        c = b + s.mid * (c - b);
        // The mid rotation must already have been applied about the old b; moving b first would
        // swing the tip around the wrong point.
        b = a + s.root * (b - a);
        c = a + s.root * (c - a);
    }
};

/// Holds the left hand at a point through the animator's IK pass.
struct Reach : Component {
    Vec3 target{0};
    Quat rotation = identity();
    bool on = true;
    int calls = 0;
    // Counts the call before looking at `on`, so a pass that sets no goals is still counted.
    void onInverseKinematics(int layer) override {
        ++calls;
        EXPECT_EQ(layer, 0);
        if (!on) return;
        Animator& a = *get<Animator>();
        a.setIKPosition(AvatarIKGoal::LeftHand, target);
        a.setIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        a.setIKRotation(AvatarIKGoal::LeftHand, rotation);
        a.setIKRotationWeight(AvatarIKGoal::LeftHand, 1);
        a.setLookAtPosition(target);
        a.setLookAtWeight(1, 0, 1, 0, 0);
    }
};

// Builds a one-state controller whose only variation is whether layer 0 requests the IK pass.
ControllerPtr standing(bool ik) {
    auto c = std::make_shared<AnimatorController>();
    c->layer(0).ikPass = ik;
    // Arms at rest, but posed by the animator every frame.
    c->layer(0).addState("Stand",
                         ClipBuilder("stand", 1, 1)
                             .key(0, HumanPose())
                             .only({HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand,
                                    HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,
                                    HumanBone::Neck, HumanBone::Head})
                             .build());
    return c;
}

}  // namespace

TEST(TwoBoneIK, ReachesReachableTargetsAndKeepsBoneLengths) {
    // Every target is less than 2 from the root, so it can be met exactly. The second lies on the
    // limb's own line, which forces a fold from the straight pose.
    for (const Vec3 target :
         {Vec3(0.5f, -1.2f, 0.8f), Vec3(0, -0.5f, 0), Vec3(-1.2f, -0.3f, 0.9f), Vec3(0, 0.6f, 1.1f)}) {
        Chain ch;
        ch.apply(solveTwoBone(ch.a, ch.b, ch.c, target, 1, nullptr, 0, kRight));
        EXPECT_NEAR(glm::length(ch.c - target), 0, 1e-3f) << target.x << "," << target.y << "," << target.z;
        EXPECT_NEAR(glm::length(ch.b - ch.a), 1, 1e-4f);
        EXPECT_NEAR(glm::length(ch.c - ch.b), 1, 1e-4f);
    }
}

TEST(TwoBoneIK, OutOfReachPointsStraightAtTheTargetAndWeightBlends) {
    Chain far;
    // The target is 5 away and the reach is 2, so the limb should end up straight, with its tip 2
    // along that direction.
    far.apply(solveTwoBone(far.a, far.b, far.c, {3, 0, 4}, 1, nullptr, 0, kRight));
    EXPECT_NEAR(glm::length(far.c), 2, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(far.c), glm::normalize(Vec3(3, 0, 4))), 0.9999f);
    Chain half;
    // The tip starts at y = -2 and the target is at -1, so weight 0.5 should leave it at -1.5.
    half.apply(solveTwoBone(half.a, half.b, half.c, {0, -1, 0}, 0.5f, nullptr, 0, kRight));
    EXPECT_NEAR(half.c.y, -1.5f, 1e-3f);  // half way from the old tip
}

TEST(TwoBoneIK, TheHintChoosesWhereTheMidJointPoints) {
    for (const Vec3 hint : {Vec3(0, -1, 5), Vec3(0, -1, -5), Vec3(5, -1, 0)}) {
        Chain ch;
        // A target 1.5 below the root makes the limb bend: the middle joint sits at y = -0.75,
        // about 0.66 out to the side. That sideways part is what gets compared with the hint, and
        // it is long enough to normalize.
        ch.apply(solveTwoBone(ch.a, ch.b, ch.c, {0, -1.5f, 0}, 1, &hint, 1, kRight));
        EXPECT_NEAR(glm::length(ch.c - Vec3(0, -1.5f, 0)), 0, 1e-3f);
        const Vec3 side = projectOnPlane(ch.b, kUp);
        EXPECT_GT(glm::dot(glm::normalize(side), glm::normalize(projectOnPlane(hint, kUp))), 0.99f);
    }
}

TEST_F(AnimFixture, IKPassPutsTheHandOnItsGoalAndTheHeadOnItsTarget) {
    GameObject& body = humanoid();
    Animator& a = body.add<Animator>();
    a.setController(standing(true));
    Reach& r = body.add<Reach>();
    // Read before the first frame, so the goal is fixed from the arm's starting position, about
    // 0.41 from the shoulder.
    r.target = a.boneTransform(HumanBone::LeftUpperArm)->position() + Vec3(0.1f, -0.2f, 0.35f);
    r.rotation = euler(20, 30, 0);
    frames(1);
    EXPECT_EQ(r.calls, 1);
    EXPECT_NEAR(distance(a.boneTransform(HumanBone::LeftHand)->position(), r.target), 0, 1e-3f);
    EXPECT_LT(angleBetween(a.boneTransform(HumanBone::LeftHand)->rotation(), r.rotation), 0.1f);
    const Vec3 toTarget = glm::normalize(r.target - a.boneTransform(HumanBone::Head)->position());
    EXPECT_GT(glm::dot(a.boneTransform(HumanBone::Head)->forward(), toTarget), 0.999f);

    // The goals are asked for again every pass: with none set, the pose is the animated one.
    r.on = false;
    // The callback still runs here but sets nothing, so a weight of 0 shows that the previous
    // frame's goal did not carry over.
    frames(1);
    EXPECT_FLOAT_EQ(a.getIKPositionWeight(AvatarIKGoal::LeftHand), 0);
    // A layer that does not ask for the pass gets no call.
    Animator& other = humanoid("other").add<Animator>();
    other.setController(standing(false));
    Reach& r2 = other.gameObject().add<Reach>();
    frames(2);
    EXPECT_EQ(r2.calls, 0);
}

TEST_F(AnimFixture, TwoBoneConstraintHoldsTheHandAfterTheAnimatorAtItsRigsWeight) {
    GameObject& body = humanoid();
    Animator& a = body.add<Animator>();
    a.setController(standing(false));
    RigBuilder& builder = body.add<RigBuilder>();
    GameObject& rigObject = scene->create("HandsRig", &body.transform());
    Rig& rig = rigObject.add<Rig>();
    GameObject& grip = scene->create("RightGrip", &rigObject.transform());
    TwoBoneIKConstraint& hold = grip.add<TwoBoneIKConstraint>();
    // Only the tip is given; the check on `hold.mid` below expects the lower arm to have been
    // found from it.
    hold.setTip(a.boneTransform(HumanBone::RightHand)->gameObject());
    GameObject& target = scene->create("Gun Grip");
    const Vec3 goal = a.boneTransform(HumanBone::RightUpperArm)->position() + Vec3(-0.05f, -0.1f, 0.4f);
    target.transform().setPosition(goal);
    target.transform().setRotation(euler(0, -40, 0));
    hold.target = target.ref();
    EXPECT_EQ(hold.mid.get(), &a.boneTransform(HumanBone::RightLowerArm)->gameObject());

    frames(1);
    Transform& hand = *a.boneTransform(HumanBone::RightHand);
    EXPECT_NEAR(distance(hand.position(), goal), 0, 1e-3f);
    EXPECT_LT(angleBetween(hand.rotation(), target.transform().rotation()), 0.1f);

    rig.weight = 0;  // off: the arm hangs as animated
    frames(1);
    EXPECT_GT(distance(hand.position(), goal), 0.2f);
    builder.layers.front().active = true;
    // Full weight is restored so that the inactive layer alone must account for the hand leaving
    // the goal.
    rig.weight = 1;
    builder.layers.front().active = false;
    frames(1);
    EXPECT_GT(distance(hand.position(), goal), 0.2f);
}
