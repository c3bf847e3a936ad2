#pragma once
/// A walker whose ground movement is the animation's root motion, carried by a capsule mover,
/// with a jump, gravity and steering of its own in the air. Reads "Move" of `TppInputZT4` into
/// the animator's "InputX" and "InputY"; Space jumps, whatever the set binds.
#include <memory>

#include "engine/math/math.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/sequence.hpp"
#include "game/player/input/tpp_input_zt4.hpp"

namespace engine {
class Animator;
class CharacterMover;
}  // namespace engine

class CharacterLocomotion : public engine::Component {
public:
    // --- settings --------------------------------------------------------------------------
    engine::Ref<engine::CharacterMover> ch;
    engine::Ref<engine::Animator> animator;
    /// Per-frame blend factor of the animator inputs (clamped to 0..1).
    float SmoothT = 0.4f;
    /// Blend the animator inputs instead of setting them.
    bool SmoothLocoMotion = false;
    /// Metres.
    float jumpHeight = 1;
    /// Downward acceleration in the air, metres per second squared (positive).
    float gravity = 20;
    /// Metres pressed down with each ground move, so the walker hugs slopes and steps.
    float stepDown = 0.3f;
    /// Steering in the air, per cent.
    float airControl = 2.5f;
    /// Share of the animation's horizontal velocity kept on leaving the ground.
    float jumpDamp = 0.5f;
    /// Scale of root motion on the ground and of the take-off velocity.
    float groundSpeed = 1;
    /// Length of the ground ray, metres.
    float groundDetect = 2;
    engine::LayerMask groundLayer = engine::kAllLayers;

    // --- state -----------------------------------------------------------------------------
    std::unique_ptr<TppInputZT4> inputActions;
    engine::Vec2 moveInput{0};
    /// Root-motion displacement collected since the last physics step.
    engine::Vec3 rootMotion{0};
    /// Velocity in the air.
    engine::Vec3 velocity{0};
    bool isJumping = false;
    bool isGrounded = true;
    /// Landing may be detected; clear for 0.2 s after a take-off.
    bool CanCheckGround = true;

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onFrame() override;
    void onPhysicsStep() override;
    bool onAnimatorMove() override;
    void leaveGround(float verticalSpeed);
    engine::Sequence jumpCooldown();
    engine::Vec3 steering() const;

    bool toldNoMover_ = false;
};
