// The root-motion walker: the animator inputs and their blending, ground movement from the clip,
// its own jump on Space and the landing cool-down, falling off an edge; and the aiming turn.
#include "engine/anim/pose.hpp"
#include "game/player/player_fixture.hpp"
#include "game/player/walkers/character_aiming.hpp"
#include "game/player/walkers/character_locomotion.hpp"

namespace {

using engine::Key;
using engine::Vec3;

// Runs the walker with a small controller whose walk clip carries the motion, so the distance
// covered follows from the animator parameters the walker sets. A test lays its own ground, calls
// make, then presses keys and steps frames; the blending share, the bindings and the velocity are
// reached through the walker's public fields. The last test shares the fixture but not the walker:
// it turns a bare object by the camera's heading.
struct RootMotion : PlayerWorld {
    CharacterLocomotion* walker = nullptr;
    engine::Animator* animator = nullptr;

    /// Walks forward at 1.5 m/s whenever "InputY" is up.
    static engine::ControllerPtr controller() {
        auto c = std::make_shared<engine::AnimatorController>("root");
        c->addFloat("InputX").addFloat("InputY").addBool("Jumping");
        auto still = std::make_shared<engine::AnimationClip>("still", 1, true);
        engine::ClipPtr walk = engine::ClipBuilder("walk", 1, 0).loop().rootVelocity({0, 0, 1.5f}).build();
        // Only InputY feeds the blend: at 0 the character stands, at 1 it gets the clip's full 1.5
        // m/s.
        c->layer(0).addState("Move", engine::BlendTree::linear("InputY", {{still, 0}, {walk, 1}}));
        return c;
    }

    void make(Vec3 at = Vec3(0), bool smooth = false, float smoothT = 0.4f) {
        rt.buildInto(*scene, [&](engine::Scene& s) {
            auto& p = s.create("Player");
            p.transform().setPosition(at);
            auto& mover = p.add<engine::CharacterMover>();
            mover.radius = 0.3f;
            mover.height = 1.7f;
            // Raised by the skin width, so the capsule, resting that far above the ground, leaves
            // the object's origin at ground height.
            mover.center = {0, 0.85f + mover.skinWidth, 0};
            auto& a = p.add<engine::Animator>();
            a.setController(controller());
            auto& w = p.add<CharacterLocomotion>();
            w.ch = &mover;
            w.animator = &a;
            w.SmoothLocoMotion = smooth;
            w.SmoothT = smoothT;
            w.jumpHeight = 1;
            w.gravity = 20;
            w.stepDown = 0.05f;
            w.groundDetect = 0.2f;
            walker = &w;
            animator = &a;
        });
        frames(2);
    }
};

TEST_F(RootMotion, BlendedInputsCoverTheirShareOfTheWayEachFrame) {
    ground();
    make({0, 0, 0}, true);
    in->pressKey(Key::W);
    struct Case {
        float smoothT, afterOne, afterTwo;
    };
    // With 0.4 the value goes 0, 0.4, then 0.4 + 0.6 * 0.4 = 0.64. Shares outside 0..1 are
    // clamped: 3 arrives at once like 1, and -1 stays at 0.
    for (const Case c : {Case{0.4f, 0.4f, 0.64f}, Case{1, 1, 1}, Case{3, 1, 1}, Case{-1, 0, 0}}) {
        walker->SmoothT = c.smoothT;
        // Blending starts from the value the animator holds, so each case must begin at 0 again.
        animator->setFloat("InputY", 0);
        frames(1);
        EXPECT_NEAR(animator->getFloat("InputY"), c.afterOne, 1e-4f) << c.smoothT;
        frames(1);
        EXPECT_NEAR(animator->getFloat("InputY"), c.afterTwo, 1e-4f) << c.smoothT;
    }
}

TEST_F(RootMotion, WalksAsFarAsTheClipCarriesIt) {
    ground();
    make();
    in->pressKey(Key::W);
    seconds(2);
    EXPECT_EQ(animator->getFloat("InputY"), 1) << "set at once without blending";
    const Vec3 p = walker->transform().position();
    EXPECT_NEAR(p.z, 2 * 1.5f, 0.35f);
    EXPECT_NEAR(p.y, 0, 0.05f);
    EXPECT_FALSE(walker->isJumping);
}

TEST_F(RootMotion, SpaceJumpsWhateverTheBindingsAndLandsOnlyAfterTheCoolDown) {
    ground();
    make();
    walker->inputActions->Disable();  // the jump is a plain key, not an action
    in->pressKey(Key::Space);
    frames(1);
    in->releaseKey(Key::Space);
    EXPECT_TRUE(walker->isJumping);
    // Right after take-off the ground is still within reach; checking it now would end the jump at
    // once.
    EXPECT_FALSE(walker->CanCheckGround);
    EXPECT_NEAR(walker->velocity.y, std::sqrt(2 * 20.0f * 1), 0.7f);
    EXPECT_TRUE(animator->getBool("Jumping"));
    // A second press in the air does nothing.
    const float vy = walker->velocity.y;
    in->pressKey(Key::Space);
    frames(1);
    in->releaseKey(Key::Space);
    EXPECT_LT(walker->velocity.y, vy);
    // Rising at about 6.3 m/s for 0.25 s against a gravity of 20 gives roughly 6.3 * 0.25 - 10 *
    // 0.0625 = 0.95, so the ground check is back while the walker is still well up.
    seconds(0.25f);
    EXPECT_TRUE(walker->CanCheckGround);
    EXPECT_GT(walker->transform().position().y, 0.5f);
    seconds(1);
    EXPECT_FALSE(walker->isJumping);
    EXPECT_FALSE(animator->getBool("Jumping"));
    EXPECT_NEAR(walker->transform().position().y, 0, 0.1f);
}

TEST_F(RootMotion, WalkingOffAnEdgeFallsWithNoUpwardSpeed) {
    ground(0, {4, 1, 4});
    ground(-3, {50, 1, 50}, {0, 0, 0});
    make({0, 0, 1.6f});
    in->pressKey(Key::W);
    // At 1.5 m/s a second carries it about 1.5 m, from 1.6 to past the upper slab's edge; the fall
    // of 3 m then takes about 0.55 s.
    seconds(1);
    in->releaseKey(Key::W);
    seconds(1.5f);
    EXPECT_NEAR(walker->transform().position().y, -3, 0.15f);
    EXPECT_FALSE(walker->isJumping);
}

TEST_F(RootMotion, WithoutAMoverItSaysSoOnce) {
    rt.buildInto(*scene, [&](engine::Scene& s) { walker = &s.create("Player").add<CharacterLocomotion>(); });
    seconds(0.3f);
    EXPECT_EQ(count("no character controller"), 1);
    log.errors.clear();
}

TEST_F(RootMotion, AimingTurnsTheBodyTowardsTheCameraHeadingOnly) {
    engine::GameObject& cam = camera(90);
    cam.transform().setRotation(engine::euler(30, 90, 0));
    CharacterAiming* aim = nullptr;
    rt.buildInto(*scene, [&](engine::Scene& s) {
        aim = &s.create("Player").add<CharacterAiming>();
        aim->m_Camera = &cam;
    });
    rt.frame(0.02f);
    // A gap of 90 degrees closes by 90 * 15 * 0.02 = 27 degrees in the first step.
    EXPECT_NEAR(aim->transform().eulerAngles().y, 90 * 15 * 0.02f, 1.5f) << "a step's share of the turn";
    seconds(1);
    const Vec3 e = aim->transform().eulerAngles();
    EXPECT_NEAR(e.y, 90, 0.5f);
    EXPECT_NEAR(e.x, 0, 0.01f) << "the camera's pitch is not taken";
}

}  // namespace
