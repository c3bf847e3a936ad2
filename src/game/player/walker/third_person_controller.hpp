#pragma once
/// The player walker: walks and sprints relative to the camera, turns the body towards where it
/// goes, jumps and falls under gravity, keeps the camera target turned by the look input when
/// asked to, drives the animator, and plays footsteps and landings on animation events. It also
/// holds the player's current quest.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"
#include "game/city/quests/vantor_quest.hpp"

namespace engine {
class Animator;
class CharacterMover;
struct AnimationEvent;
}  // namespace engine

class PlayerInput;
class TrailkitInputs;
struct Quests;

class ThirdPersonController : public engine::Component {
public:
    // --- settings --------------------------------------------------------------------------
    /// Units per second.
    float MoveSpeed = 2.0f;
    /// Units per second; the service hub's boosts set it to 25 and back to 5.
    float SprintSpeed = 5.335f;
    /// Seconds the body takes to turn towards the travel direction.
    float RotationSmoothTime = 0.12f;
    /// How quickly the speed follows its target.
    float SpeedChangeRate = 10.0f;
    engine::AudioClip LandingAudioClip;
    /// One is picked at random for each step.
    std::vector<engine::AudioClip> FootstepAudioClips;
    float FootstepAudioVolume = 0.5f;
    /// Units.
    float JumpHeight = 1.2f;
    /// Units per second squared.
    float Gravity = -15.0f;
    /// Seconds on the ground before another jump is allowed.
    float JumpTimeout = 0.5f;
    /// Seconds in the air before the fall animation starts.
    float FallTimeout = 0.15f;

    /// The ground check's last result (state).
    bool Grounded = true;
    /// The ground-check sphere's centre is this far above the body's position, negated.
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.28f;
    engine::LayerMask GroundLayers = engine::kNoLayers;

    /// The camera target the look input turns, with its pitch limits (degrees).
    engine::Ref<engine::GameObject> ViewrigCameraTarget;
    float TopClamp = 70.0f;
    float BottomClamp = -30.0f;
    /// Extra pitch put on the camera target.
    float CameraAngleOverride = 0.0f;
    bool LockCameraPosition = false;
    /// Set: the walker turns the camera target from the look input. Clear: it leaves it alone.
    bool Camerafeature = false;

    // --- state -----------------------------------------------------------------------------
    float _viewrigTargetYaw = 0;
    float _viewrigTargetPitch = 0;
    float _speed = 0;
    float _animationBlend = 0;
    float _targetRotation = 0;
    float _rotationVelocity = 0;
    float _verticalVelocity = 0;
    /// Gravity is added only while the vertical speed is below this.
    float _terminalVelocity = 53.0f;
    float _jumpTimeoutDelta = 0;
    float _fallTimeoutDelta = 0;
    int _animIDSpeed = 0;
    int _animIDGrounded = 0;
    int _animIDJump = 0;
    int _animIDFreeFall = 0;
    int _animIDMotionSpeed = 0;
    engine::Ref<PlayerInput> _playerInput;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::CharacterMover> _controller;
    engine::Ref<TrailkitInputs> _input;
    /// The object tagged "MainCamera"; travel is relative to its yaw.
    engine::Ref<engine::GameObject> _mainCamera;
    bool _hasAnimator = false;

    /// Carried as a setting; the walker does not read it.
    std::shared_ptr<Quests> quests;
    /// The player's current quest. It always holds a record, so other code reads it without a
    /// test; the walker itself never touches it.
    std::shared_ptr<Vantor_Quest> quest = std::make_shared<Vantor_Quest>();
    /// The animator on the player object; other code sets its "Speed" to 0.
    engine::Ref<engine::Animator> animator;

    /// Squared length below which the look input is ignored.
    static constexpr float kThreshold = 0.01f;

    /// The player is on keyboard and mouse (the input's current scheme is "KeyboardMouse").
    bool IsCurrentDeviceMouse() const;

    /// Animation events of the walking and landing clips.
    void OnFootstep(const engine::AnimationEvent& animationEvent);
    void OnLand(const engine::AnimationEvent& animationEvent);

private:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override;
    void onAnimationEvent(const engine::AnimationEvent& e) override;

    void JumpAndGravity(float dt);
    void GroundedCheck();
    void Move(float dt);
    void CameraRotation(float dt);
    void playAtFeet(const engine::AudioClip& clip) const;
};
