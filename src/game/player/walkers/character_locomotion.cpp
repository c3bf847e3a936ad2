/*
 * Input and animation are gathered per frame, while movement is applied per physics step. onFrame
 * starts jumps, feeds the move input to the animator and refreshes isGrounded; onAnimatorMove adds
 * up root motion; onPhysicsStep spends that sum on the ground or integrates velocity in the air.
 * isJumping picks between the two, and leaveGround sets it both for a jump and for a walk off an
 * edge.
 */
#include "game/player/walkers/character_locomotion.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"

void CharacterLocomotion::onCreate() { inputActions = std::make_unique<TppInputZT4>(); }

void CharacterLocomotion::onEnable() {
    if (inputActions) inputActions->Enable();
}

void CharacterLocomotion::onDisable() {
    if (inputActions) inputActions->Disable();
}

void CharacterLocomotion::onDestroy() { inputActions.reset(); }

void CharacterLocomotion::onFrame() {
    auto* in = engine::Input::current();
    if (in && in->keyDown(engine::Key::Space) && !isJumping) {
        // The take-off speed that rises to jumpHeight under gravity, from v * v = 2 * g * h: with
        // 20 and 1 it is sqrt(40), about 6.3 metres per second.
        leaveGround(std::sqrt(2 * gravity * jumpHeight));
        start(jumpCooldown());
    }
    moveInput =
        inputActions && inputActions->Player.Move ? inputActions->Player.Move->readVec2() : engine::Vec2(0);
    if (engine::Animator* a = animator.get()) {
        if (SmoothLocoMotion) {
            const float t = engine::clamp01(SmoothT);
            a->setFloat("InputX", engine::lerp(a->getFloat("InputX"), moveInput.x, t));
            a->setFloat("InputY", engine::lerp(a->getFloat("InputY"), moveInput.y, t));
        } else {
            a->setFloat("InputX", moveInput.x);
            a->setFloat("InputY", moveInput.y);
        }
    }
    // The ray starts a hair above the feet: one that starts on the ground's surface counts as
    // starting inside it, and would pass through.
    constexpr float kLift = 0.02f;
    engine::QueryFilter ground;
    ground.layers = groundLayer;
    ground.ignore = &gameObject();
    isGrounded = engine::physics()
                     .raycast(transform().position() + engine::Vec3(0, kLift, 0), engine::Vec3(0, -1, 0),
                              groundDetect + kLift, ground)
                     .has_value();
}

bool CharacterLocomotion::onAnimatorMove() {
    // Summed rather than assigned, because several frames can pass between two physics steps.
    if (engine::Animator* a = animator.get()) rootMotion += a->deltaPosition();
    return true;
}

void CharacterLocomotion::onPhysicsStep() {
    engine::CharacterMover* mover = ch.get();
    if (!mover) {
        if (!toldNoMover_)
            engine::logError("CharacterLocomotion on '{}': no character controller to move",
                             gameObject().name);
        toldNoMover_ = true;
        return;
    }
    const float dt = engine::time().fixedDeltaTime;
    if (!isJumping) {
        mover->move(rootMotion * groundSpeed + engine::Vec3(0, -1, 0) * stepDown);
        // Cleared once spent, or the next step would apply the same displacement again.
        rootMotion = engine::Vec3(0);
        // Losing the ground without a jump starts a fall with no vertical speed.
        if (!isGrounded) leaveGround(0);
        return;
    }
    velocity.y -= gravity * dt;
    mover->move(velocity * dt + steering());
    // During the cooldown isJumping stays set, so a ground ray that still reaches the floor just
    // after take-off cannot end the jump.
    if (CanCheckGround) isJumping = !isGrounded;
    // Root motion is thrown away in the air: the jump carries the walker.
    rootMotion = engine::Vec3(0);
    if (engine::Animator* a = animator.get()) a->setBool("Jumping", isJumping);
}

engine::Vec3 CharacterLocomotion::steering() const {
    // A displacement per physics step, with no time factor: full forward input at airControl 2.5
    // adds 2.5 / 100 = 0.025 metres each step.
    return (transform().forward() * moveInput.y + transform().right() * moveInput.x) * airControl / 100.0f;
}

void CharacterLocomotion::leaveGround(float v) {
    isJumping = true;
    engine::Animator* a = animator.get();
    const engine::Vec3 run = a ? a->velocity() : engine::Vec3(0);
    velocity = engine::Vec3(run.x * jumpDamp * groundSpeed, v, run.z * jumpDamp * groundSpeed);
    if (a) a->setBool("Jumping", true);
}

engine::Sequence CharacterLocomotion::jumpCooldown() {
    CanCheckGround = false;
    isGrounded = false;
    co_await engine::seconds(0.2f);
    CanCheckGround = true;
}
