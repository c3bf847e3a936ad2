// The rigid-body walker: impulses relative to the camera and their scale, the speed limit, turning,
// jumps (also one pressed during a blow), the blows themselves, and a missing camera.
#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/player/player_fixture.hpp"
#include "game/player/walkers/foot_steep.hpp"
#include "game/player/walkers/tpp_animation.hpp"
#include "game/player/walkers/tpp_controller.hpp"

namespace {

using engine::Key;
using engine::Vec3;

// Drives the walker through real physics steps and reads the outcome from the body, the animator
// and the walker's own fields. The constructor lays the ground; a test then calls make once, which
// fills the three pointers, null until then. Input arrives either as simulated keys and stick
// through `in`, or by calling OnJump and OnAttack directly, and movement shows only after frames
// have run.
struct RigidWalker : PlayerWorld {
    TPP_Controller* walker = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;

    RigidWalker() { ground(); }

    static engine::ControllerPtr parameters() {
        auto c = std::make_shared<engine::AnimatorController>("rigid");
        c->addFloat("speed").addTrigger("attack").addTrigger("attack2").addTrigger("attack4").addTrigger(
            "attack5");
        return c;
    }

    void make(float cameraYaw = 0, bool withCamera = true) {
        engine::GameObject* cam = withCamera ? &camera(cameraYaw) : nullptr;
        rt.buildInto(*scene, [&](engine::Scene& s) {
            auto& p = s.create("Player");
            p.transform().setPosition({0, 0.02f, 0});
            auto& shape = p.add<engine::CapsuleCollider>();
            shape.radius = 0.3f;
            shape.height = 1.7f;
            // Half of 1.7 is 0.85, so the capsule's lower end sits at the object's origin and the
            // position can be read as the height of the feet.
            shape.center = {0, 0.85f, 0};
            auto& b = p.add<engine::Rigidbody>();
            b.constraints = engine::freeze::RotationX | engine::freeze::RotationZ;
            b.drag = 4;
            p.add<engine::Animator>().setController(parameters());
            auto& w = p.add<TPP_Controller>();
            w.playerCamera = cam;
            w.maxSpeed = 3.4f;
            p.add<TPP_Animation>().maxSpeed = 3.4f;
            walker = &w;
        });
        body = walker->gameObject().get<engine::Rigidbody>();
        animator = walker->gameObject().get<engine::Animator>();
        // Lets the body drop the last 0.02 and come to rest, since a jump needs the walker
        // grounded.
        frames(3);
    }
    Vec3 flatVelocity() const {
        const Vec3 v = body->velocity();
        return {v.x, 0, v.z};
    }
};

TEST_F(RigidWalker, FullForwardPushesHarderThanAlmostFull) {
    make();
    in->setGamepadConnected(true);
    // The change lies between 0.94 and 0.95, with 0.95 itself already at full scale; a centred
    // stick keeps 0.7, not 0. The lower values come last, which shows that the scale drops back.
    for (auto [forward, scale] : {std::pair{0.95f, 1.0f}, {1.0f, 1.0f}, {0.94f, 0.7f}, {0.0f, 0.7f}}) {
        in->setGamepadStick(engine::GamepadStick::Left, {0, forward});
        frames(2);
        EXPECT_FLOAT_EQ(walker->movementForce, scale) << forward;
    }
}

TEST_F(RigidWalker, WalksWhereTheCameraLooksAndKeepsToItsTopSpeed) {
    make(90);  // the camera looks along +x
    in->pressKey(Key::W);
    seconds(1.5f);
    const Vec3 v = flatVelocity();
    // Held at the top speed each step, less what drag and friction take in the step after.
    EXPECT_GT(v.x, 2.6f);
    EXPECT_NEAR(v.z, 0, 0.2f);
    EXPECT_LE(glm::length(v), 3.4f + 0.01f);
    // It has turned to face where it goes, at once (smooth turning is off until the first blow).
    EXPECT_GT(walker->transform().forward().x, 0.99f);
    EXPECT_GT(animator->getFloat("speed"), 0.85f);
}

TEST_F(RigidWalker, LettingGoStopsTheTurningEvenWhileItSlides) {
    make();
    in->pressKey(Key::D);
    seconds(0.6f);
    in->releaseKey(Key::D);
    frames(1);
    // A spin put in by hand after the key is up, so the check does not depend on one left over
    // from the turn.
    body->setAngularVelocity({0, 3, 0});
    rt.frame(0.02f);
    EXPECT_LT(glm::length(body->angularVelocity()), 1e-3f);
    EXPECT_GT(glm::length(flatVelocity()), 0.2f) << "still sliding";
}

TEST_F(RigidWalker, JumpsOnlyFromTheGroundAndTwoPressesInAStepPushTwice) {
    make();
    walker->OnJump();
    walker->OnJump();
    // Each press adds 5 at once, before a physics step has run: 5 + 5 = 10.
    EXPECT_FLOAT_EQ(walker->forceDirection.y, 10);
    rt.frame(0.02f);
    EXPECT_GT(body->velocity().y, 7);
    seconds(0.2f);
    ASSERT_FALSE(walker->IsGrounded());
    walker->OnJump();
    // The step has used up the 10 and cleared it, and a press in the air adds nothing.
    EXPECT_FLOAT_EQ(walker->forceDirection.y, 0) << "no jump in the air";
    seconds(2);
    EXPECT_TRUE(walker->IsGrounded());
}

TEST_F(RigidWalker, ABlowHoldsMovementForASecondAndAJumpPressedMeanwhileWaits) {
    make(40);
    walker->SmothRotate = false;
    in->pressKey(Key::Enter);
    frames(1);
    in->releaseKey(Key::Enter);
    EXPECT_FALSE(walker->CanMove);
    EXPECT_FALSE(walker->canAttack);
    EXPECT_NEAR(walker->transform().eulerAngles().y, 40, 0.5f) << "faces where the camera looks";
    int blows = 0;
    // Which of the four blows comes is left open. No transition in the controller uses a trigger
    // up, and getBool adds 1 for one that is set, so the sum says how many were fired.
    for (const char* t : {"attack", "attack2", "attack4", "attack5"}) blows += animator->getBool(t);
    EXPECT_EQ(blows, 1);
    in->pressKey(Key::Enter);  // a second blow waits for the first to end
    frames(1);
    in->releaseKey(Key::Enter);
    in->pressKey(Key::Space);
    frames(1);
    in->releaseKey(Key::Space);
    // The press is stored as the usual push of 5 even while movement is held; it goes out once
    // CanMove comes back.
    EXPECT_FLOAT_EQ(walker->forceDirection.y, 5);
    seconds(0.5f);
    EXPECT_LT(body->velocity().y, 0.1f) << "the jump is held";
    // Brings the wait to 1.1 s, just past the second for which the blow holds the walker, and
    // early enough to catch the jump still in the air.
    seconds(0.6f);
    EXPECT_TRUE(walker->CanMove);
    EXPECT_TRUE(walker->canAttack);
    EXPECT_TRUE(walker->SmothRotate) << "turning is smooth from the first blow on";
    EXPECT_FALSE(walker->rightPunching || walker->kicking);
    EXPECT_GT(walker->transform().position().y, 0.15f) << "the held jump has gone out";
}

TEST_F(RigidWalker, TheHubBeingBusyHoldsEveryBlow) {
    GameManager* hub = nullptr;
    rt.buildInto(*scene, [&](engine::Scene& s) { hub = &s.create("Scene Hub").add<GameManager>(); });
    make();
    hub->busy = true;
    walker->OnAttack();
    EXPECT_TRUE(walker->canAttack);
    EXPECT_TRUE(walker->CanMove);
}

TEST_F(RigidWalker, ADisposedSetLeavesItDeafButStanding) {
    make();
    walker->playerActionAssest->Dispose();
    in->pressKey(Key::W);
    seconds(0.3f);
    // Switching off and on again runs against the disposed set, which must neither fail nor bring
    // the keys back.
    walker->setEnabled(false);
    walker->setEnabled(true);
    in->pressKey(Key::Space);
    seconds(0.3f);
    EXPECT_LT(glm::length(body->velocity()), 0.01f);
}

TEST_F(RigidWalker, WithoutACameraItSaysSoOnceAndStillStands) {
    make(0, false);
    in->pressKey(Key::W);
    seconds(0.5f);
    EXPECT_EQ(count("no player camera"), 1);
    EXPECT_LT(glm::length(flatVelocity()), 0.01f);
    // The blows still come, facing where the walker faces.
    for (int i = 0; i < 2; ++i) {
        walker->OnAttack();
        // Longer than the one-second hold, so the second round is a real blow and not one turned
        // away.
        seconds(1.1f);
    }
    EXPECT_EQ(count("no main camera"), 1);
    log.errors.clear();
}

TEST_F(RigidWalker, FootstepsSoundOnlyWhileTheBodyMoves) {
    make();
    auto& source = walker->gameObject().add<engine::AudioSource>();
    (void)source;
    auto& steps = walker->gameObject().add<FootSteep>();
    steps.clips = {engine::AudioClip::fromSamples("step", 1, 8000, std::vector<float>(800, 0.1f))};
    steps.Step();
    EXPECT_TRUE(played.empty());
    in->pressKey(Key::W);
    seconds(0.5f);
    steps.Step();
    frames(1);
    // A single entry also rules out a sound from the first Step, made while standing, or one
    // started by walking alone.
    EXPECT_EQ(played, std::vector<std::string>{"step"});
}

}  // namespace
