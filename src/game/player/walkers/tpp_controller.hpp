#pragma once
/// A walker driven by a rigid body: pushes the body with impulses relative to the camera, jumps,
/// turns towards its direction of travel, and throws punches and kicks (which hurt nobody here).
///
/// Reads the "Player" map of `ThirdPersonInput`: Move every physics step, Jump and Attack when
/// they start. An attack holds movement and new attacks for a second; a jump pressed meanwhile
/// waits in the collected impulse until movement resumes.
#include <memory>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/sequence.hpp"
#include "game/player/input/third_person_input.hpp"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class TPP_Controller : public engine::Component {
public:
    // --- settings --------------------------------------------------------------------------
    /// Impulse scale below full forward input.
    float normalForce = 0.7f;
    /// Upward impulse of a jump.
    float jumpForce = 5;
    /// Horizontal speed limit, metres per second.
    float maxSpeed = 5;
    /// Share of the horizontal velocity the smoothed limit pulls towards.
    float SmothmaxSpeed = 0.2f;
    /// The camera whose heading steers the movement.
    engine::Ref<engine::GameObject> playerCamera;
    /// Seconds of the smoothed limit.
    float smoothVal = 0.2f;
    /// Use the smoothed limit instead of the hard one.
    bool SmothMove = false;
    /// Turn smoothly instead of snapping; every attack sets it.
    bool SmothRotate = false;
    /// Smooth turning rate, interpolation factor per second.
    float rotaionMulti = 1;

    // --- state -----------------------------------------------------------------------------
    /// The action set, made at creation.
    std::unique_ptr<ThirdPersonInput> playerActionAssest;
    /// The "Player" map's "Move" action, taken when enabled.
    engine::InputAction* move = nullptr;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Animator> animator;
    /// Impulse scale of the current step: 1 at full forward input, else `normalForce`.
    float movementForce = 1;
    /// Impulse collected for the next step in which the walker may move.
    engine::Vec3 forceDirection{0};
    /// Movement impulses are applied; cleared during an attack.
    bool CanMove = true;
    /// Velocity memory of the smoothed limit.
    engine::Vec3 refVel{0};
    bool rightPunching = false;
    bool kicking = false;
    bool canAttack = true;

    /// The "Jump" action started: adds an upward impulse when the ground is underfoot.
    void OnJump();
    /// The "Attack" action started: one of four blows, facing where the main camera looks.
    void OnAttack();
    /// Whether the short ground ray below the body hits anything.
    bool IsGrounded() const;

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPhysicsStep() override;
    void turn(const engine::Vec3& horizontal, engine::Vec2 input);
    engine::Sequence recover();

    int jumpSub_ = 0, attackSub_ = 0;
    bool toldNoCamera_ = false, toldNoBody_ = false, toldNoMainCamera_ = false;
};
