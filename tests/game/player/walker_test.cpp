// The walker: speed, jumping, falling, the camera target and the footsteps, on a real mover and
// a real physics world.
#include <cmath>

#include "engine/anim/animation_event.hpp"
#include "engine/audio/synth.hpp"
#include "game/player/player_fixture.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// One row of the speed test: the stick, the sprint key, the sprint speed given to the walker and
// the exact speed it must end at.
struct SpeedCase {
    const char* name;
    Vec2 move;
    bool sprint;
    float sprintSpeed;
    float expected;
};

class WalkerSpeed : public PlayerWorld, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WalkerSpeed, ApproachesInThousandthsThenSnapsToTheTarget) {
    const SpeedCase& c = GetParam();
    ground();
    camera();
    auto& w = walker();
    w.SprintSpeed = c.sprintSpeed;
    frames(1);
    inputs(w).move = c.move;
    inputs(w).sprint = c.sprint;
    bool snapped = false;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // The exact comparison is meant: near the target the walker stops rounding and takes the
        // target value itself. This has to happen within the 60 frames, or 2 s.
        if (w._speed == c.expected) snapped = true;
        if (!snapped) {
            // On the way, the speed is kept to three decimals.
            const float thousandths = w._speed * 1000.0f;
            EXPECT_NEAR(thousandths, std::round(thousandths), 1e-2f) << "frame " << i << ": " << w._speed;
        }
    }
    EXPECT_TRUE(snapped) << "speed ended at " << w._speed;
    EXPECT_EQ(w._speed, c.expected);
}

// In the first row sprint is not held, so its sprint speed plays no part and the walker ends at 2.
// In the second, sprint is held without the stick and the target is 0. The last row moves
// sideways, and its 25 comes from the field and not from a fixed limit.
INSTANTIATE_TEST_SUITE_P(Walker, WalkerSpeed,
                         ::testing::Values(SpeedCase{"walk", {0, 1}, false, 5.335f, 2.0f},
                                           SpeedCase{"sprint_without_moving", {0, 0}, true, 5.335f, 0.0f},
                                           SpeedCase{"sprint", {0, 1}, true, 5.335f, 5.335f},
                                           SpeedCase{"boosted_sprint", {1, 0}, true, 25.0f, 25.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerWorld, WalksWhereTheCameraFacesAndTurnsTheBodyThatWay) {
    ground();
    camera(90);
    auto& w = walker();
    frames(1);
    // The stick is pushed forward, but the camera looks along +x, so the walker has to move along
    // x and hardly at all along z.
    inputs(w).move = {0, 1};
    seconds(1.5f);
    const Vec3 p = w.transform().position();
    // At 2 units a second, 1.5 s would give 3 units. The lower limit leaves room for the time it
    // takes to get up to speed.
    EXPECT_GT(p.x, 2.0f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    EXPECT_NEAR(w.transform().eulerAngles().y, 90.0f, 1.0f);
    // With the stick let go the body keeps facing where it went.
    inputs(w).move = {0, 0};
    seconds(0.5f);
    EXPECT_NEAR(w.transform().eulerAngles().y, 90.0f, 1.0f);
}

TEST_F(PlayerWorld, OnTheGroundTheFallingSpeedIsHeldAtMinusTwo) {
    ground();
    auto& w = walker();
    seconds(2);
    EXPECT_TRUE(w.Grounded);
    // Held at -2, then this frame's gravity on top; it never builds up.
    EXPECT_NEAR(w._verticalVelocity, -2.0f + w.Gravity * kFrame, 1e-4f);
    EXPECT_NEAR(w.transform().position().y, 0.0f, 0.05f);
}

TEST_F(PlayerWorld, AJumpRightAfterLandingWaitsForTheTimeOut) {
    ground();
    auto& w = walker();
    // Held from the very first frame: the walker has just "landed" at start.
    float firstTakeOff = -1, landed = -1, secondTakeOff = -1;
    bool wasGrounded = true;
    float lastSpeed = 0;
    // The loop ends at the second take-off or after 150 frames, which is 5 s. Times that stay at
    // -1 fail the checks below it.
    for (int i = 1; i <= 150 && secondTakeOff < 0; ++i) {
        // The flag is set again before each frame because the walker clears it while in the air.
        // Setting it once would not act as a held key.
        inputs(w).jump = true;
        frames(1);
        const float t = static_cast<float>(i) * kFrame;
        // A take-off is the frame where the vertical speed turns from zero or below to above zero.
        // The conditional picks which variable gets the time: the first one until it is set, then
        // the second.
        if (w._verticalVelocity > 0 && lastSpeed <= 0) (firstTakeOff < 0 ? firstTakeOff : secondTakeOff) = t;
        // A landing needs a change from air to ground after the first take-off, so standing on the
        // ground at the start is not taken for one.
        if (firstTakeOff > 0 && landed < 0 && w.Grounded && !wasGrounded) landed = t;
        wasGrounded = w.Grounded;
        lastSpeed = w._verticalVelocity;
    }
    ASSERT_GT(firstTakeOff, 0);
    ASSERT_GT(landed, 0);
    ASSERT_GT(secondTakeOff, 0);
    // Take-offs and landings are seen at frame ends, so the times can be off by a frame or so on
    // each side. The tolerance of 2.5 frames covers that.
    EXPECT_NEAR(firstTakeOff, w.JumpTimeout, 2.5f * kFrame);
    EXPECT_NEAR(secondTakeOff - landed, w.JumpTimeout, 2.5f * kFrame);
    // The jump reaches its height: v = sqrt(2 g h) at take-off.
    EXPECT_NEAR(std::sqrt(w.JumpHeight * -2.0f * w.Gravity), 6.0f, 1e-4f);
}

TEST_F(PlayerWorld, TheFallAnimationWaitsForTheFallTimeOut) {
    // The floor is 30 below zero, so the walker has 35 units to fall and cannot land while the
    // test runs.
    ground(-30);
    auto& w = walker({0, 5, 0});
    engine::Animator& anim = *w.animator;
    // After three frames the walker already counts as off the ground, but the animation flag is
    // held back. About 0.15 s later the time-out has passed and the flag is set.
    seconds(0.1f);
    EXPECT_FALSE(w.Grounded);
    EXPECT_FALSE(anim.getBool("FreeFall"));
    seconds(0.15f);
    EXPECT_TRUE(anim.getBool("FreeFall"));
    EXPECT_FALSE(anim.getBool("Grounded"));
}

TEST_F(PlayerWorld, AJumpPressedInTheAirIsDroppedAtTheLanding) {
    ground();
    auto& w = walker({0, 1.5f, 0});
    frames(3);
    ASSERT_FALSE(w.Grounded);
    inputs(w).jump = true;
    frames(1);
    // The press is used up in the air within one frame, so it is not kept for the landing.
    EXPECT_FALSE(inputs(w).jump);
    float highest = -100;
    for (int i = 0; i < 45; ++i) {
        frames(1);
        highest = std::max(highest, w._verticalVelocity);
    }
    EXPECT_TRUE(w.Grounded);
    // A jump would make the vertical speed positive. Its highest value stays below zero through
    // the fall, the landing and the time on the ground, so none took place.
    EXPECT_LT(highest, 0.0f);
}

TEST_F(PlayerWorld, WithoutAnAnimatorTheWalkerStillWalks) {
    ground();
    camera();
    auto& w = walker(Vec3(0), false);
    frames(1);
    inputs(w).move = {0, 1};
    seconds(1);
    // The missing animator is noted in this flag, and the walker moves on without it.
    EXPECT_FALSE(w._hasAnimator);
    EXPECT_GT(w.transform().position().z, 1.0f);
}

struct LookCase {
    const char* scheme;
    bool perFrame;
};

class WalkerLook : public PlayerWorld, public ::testing::WithParamInterface<LookCase> {};

TEST_P(WalkerLook, MouseLookIsPerFrameAndEveryOtherDeviceIsPerSecond) {
    engine::GameObject& target = scene->create("Camera Target");
    target.transform().setRotation(engine::euler(0, 40, 0));
    auto& w = walker();
    w.Camerafeature = true;
    // The target is set before the first frame runs. The walker takes its starting yaw of 40 from
    // the target's rotation, and the look is added to that.
    w.ViewrigCameraTarget = &target;
    w.gameObject().get<PlayerInput>()->switchControlScheme(GetParam().scheme);
    inputs(w).look = {12, 3};
    frames(1);
    // With a mouse the look counts in full and gives a yaw of 40 + 12 = 52. For the other schemes
    // it is scaled by the frame time: 40 + 12 / 30 = 40.4.
    const float k = GetParam().perFrame ? 1.0f : kFrame;
    EXPECT_EQ(w.IsCurrentDeviceMouse(), GetParam().perFrame);
    EXPECT_NEAR(w._viewrigTargetYaw, 40 + 12 * k, 1e-3f);
    EXPECT_NEAR(w._viewrigTargetPitch, 3 * k, 1e-3f);
    EXPECT_NEAR(target.transform().eulerAngles().y, 40 + 12 * k, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Walker, WalkerLook,
                         ::testing::Values(LookCase{"KeyboardMouse", true}, LookCase{"Touch", false},
                                           LookCase{"Gamepad", false}),
                         [](const auto& info) { return std::string(info.param.scheme); });

TEST_F(PlayerWorld, TheCameraTargetPitchStaysWithinItsClampsAndLockedLookIsIgnored) {
    engine::GameObject& target = scene->create("Camera Target");
    auto& w = walker();
    w.Camerafeature = true;
    w.ViewrigCameraTarget = &target;
    w.CameraAngleOverride = 5;
    inputs(w).look = {0, 500};
    frames(3);
    EXPECT_EQ(w._viewrigTargetPitch, w.TopClamp);
    // The override is added when the target is turned and is not part of the stored pitch. The
    // target can therefore stand 5 degrees beyond the clamp.
    EXPECT_NEAR(target.transform().eulerAngles().x, w.TopClamp + 5, 1e-2f);
    // The value is large enough to cross from the top clamp to the bottom one in a single frame,
    // even when scaled by the frame time.
    inputs(w).look = {0, -5000};
    frames(1);
    EXPECT_EQ(w._viewrigTargetPitch, w.BottomClamp);
    // Below the threshold, or with the camera locked, look does nothing.
    inputs(w).look = {0.05f, 0.05f};
    frames(1);
    EXPECT_EQ(w._viewrigTargetYaw, 0.0f);
    // This look is far above the threshold, so what keeps the yaw at 0 now is the lock.
    w.LockCameraPosition = true;
    inputs(w).look = {90, 0};
    frames(1);
    EXPECT_EQ(w._viewrigTargetYaw, 0.0f);
}

TEST_F(PlayerWorld, WithoutTheCameraFeatureTheTargetIsLeftAlone) {
    engine::GameObject& target = scene->create("Camera Target");
    target.transform().setRotation(engine::euler(10, 40, 0));
    auto& w = walker();
    // The target is assigned but the camera feature is left off. The walker then neither turns the
    // target nor adds up the look.
    w.ViewrigCameraTarget = &target;
    inputs(w).look = {30, 30};
    frames(5);
    EXPECT_EQ(w._viewrigTargetYaw, 0.0f);
    EXPECT_NEAR(target.transform().eulerAngles().y, 40, 1e-3f);
    EXPECT_NEAR(target.transform().eulerAngles().x, 10, 1e-3f);
}

TEST_F(PlayerWorld, FootstepsAndLandingsPlayOnlyFromClipsThatWeighMoreThanHalf) {
    auto& w = walker();
    frames(1);
    auto clip = [](const char* name) {
        return engine::synth::toClip(name, engine::synth::tone({engine::synth::Wave::Noise, 0, 0, 0.05f}));
    };
    engine::AnimationEvent step;
    step.functionName = "OnFootstep";
    step.weight = 0.9f;
    w.OnFootstep(step);  // no clips yet: nothing
    EXPECT_TRUE(played.empty());
    w.FootstepAudioClips = {clip("step-a"), clip("step-b")};
    w.LandingAudioClip = clip("land");
    for (int i = 0; i < 20; ++i) w.OnFootstep(step);
    // A weight of exactly 0.5 is not more than half, so this step stays silent.
    step.weight = 0.5f;
    w.OnFootstep(step);
    engine::AnimationEvent land;
    land.functionName = "OnLand";
    land.weight = 0.4f;
    w.OnLand(land);
    land.weight = 1;
    w.OnLand(land);
    // The 20 heavy steps and the one landing at full weight make 21. The step at 0.5 and the
    // landing at 0.4 add nothing.
    ASSERT_EQ(played.size(), 21u);
    EXPECT_EQ(played.back(), "land");
    const auto a = std::count(played.begin(), played.end(), std::string("step-a"));
    // The clip for each step is picked from the list at random. Among 20 steps both clips must
    // turn up, so neither all nor none may be "step-a".
    EXPECT_GT(a, 0);
    EXPECT_LT(a, 20);
}

TEST_F(PlayerWorld, TheQuestRecordIsThereFromTheStart) {
    auto& w = walker();
    // No frame has run yet, so the record must exist as soon as the walker has been built, and it
    // starts inactive.
    ASSERT_NE(w.quest, nullptr);
    EXPECT_FALSE(w.quest->isActive);
}

}  // namespace
