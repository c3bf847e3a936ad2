/*
 * Walks, turns and jumps a character from its input, moves it through the character mover and
 * mirrors its state in animator parameters. Each frame runs JumpAndGravity(), GroundedCheck() and
 * Move() in that order, so the jump logic sees the ground result of the frame before, while Move()
 * uses the vertical speed just worked out. CameraRotation() follows after the frame, when
 * Camerafeature is on. Footstep and landing sounds are driven separately, by animation events.
 */
#include "game/player/walker/third_person_controller.hpp"

#include <cfloat>
#include <cmath>

#include "engine/anim/animation_event.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/input/player_input.hpp"
#include "game/player/input/trailkit_inputs.hpp"

namespace {

// Removes at most one full turn before limiting: 370 becomes 10 and -400 becomes -40, but 800 only
// comes down to 440. With the FLT_MAX limits used for yaw, only this wrapping has an effect.
float clampAngle(float angle, float lo, float hi) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::max(lo, std::min(angle, hi));
}

/// To three decimals, halves going to the even neighbour.
float roundToThousandths(float v) { return std::nearbyint(v * 1000.0f) / 1000.0f; }

}  // namespace

void ThirdPersonController::onCreate() {
    if (!_mainCamera) _mainCamera = gameObject().scene().findWithTag("MainCamera");
    animator = get<engine::Animator>();
}

void ThirdPersonController::onStart() {
    // Takes over the target's present heading; otherwise the first CameraRotation() would swing it
    // round to the stored yaw.
    if (Camerafeature && ViewrigCameraTarget)
        _viewrigTargetYaw = ViewrigCameraTarget->transform().eulerAngles().y;
    _animator = get<engine::Animator>();
    _hasAnimator = static_cast<bool>(_animator);
    _controller = get<engine::CharacterMover>();
    _input = get<TrailkitInputs>();
    _playerInput = get<PlayerInput>();
    _animIDSpeed = engine::Animator::stringToHash("Speed");
    _animIDGrounded = engine::Animator::stringToHash("Grounded");
    _animIDJump = engine::Animator::stringToHash("Jump");
    _animIDFreeFall = engine::Animator::stringToHash("FreeFall");
    _animIDMotionSpeed = engine::Animator::stringToHash("MotionSpeed");
    // Starts full and runs down only on the ground, so the first jump has to wait for JumpTimeout.
    _jumpTimeoutDelta = JumpTimeout;
    _fallTimeoutDelta = FallTimeout;
}

bool ThirdPersonController::IsCurrentDeviceMouse() const {
    auto* in = _playerInput.get();
    return in && in->currentControlScheme() == PlayerInput::kKeyboardMouse;
}

void ThirdPersonController::onFrame() {
    // Fetched anew each frame so that a replaced or removed animator is noticed; the methods below
    // rely on _hasAnimator being current.
    _animator = get<engine::Animator>();
    _hasAnimator = static_cast<bool>(_animator);
    if (!_mainCamera) _mainCamera = gameObject().scene().findWithTag("MainCamera");
    const float dt = engine::time().deltaTime;
    JumpAndGravity(dt);
    GroundedCheck();
    Move(dt);
}

void ThirdPersonController::JumpAndGravity(float dt) {
    TrailkitInputs* in = _input.get();
    engine::Animator* anim = _hasAnimator ? _animator.get() : nullptr;
    if (Grounded) {
        _fallTimeoutDelta = FallTimeout;
        if (anim) {
            anim->setBool(_animIDJump, false);
            anim->setBool(_animIDFreeFall, false);
        }
        // Pressed gently to the ground, so slopes and steps down keep it grounded.
        if (_verticalVelocity < 0.0f) _verticalVelocity = -2.0f;
        // The jump flag is not cleared on this branch, so a press made during the timeout can
        // still fire when the timeout runs out.
        if (in && in->jump && _jumpTimeoutDelta <= 0.0f) {
            // The take-off speed that peaks at JumpHeight, from v * v = 2 * g * h. Gravity has to
            // be negative, or the root has no real value. A height of 1.2 with gravity -15 gives
            // the root of 36, a speed of 6.
            _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
            if (anim) anim->setBool(_animIDJump, true);
        }
        if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
    } else {
        _jumpTimeoutDelta = JumpTimeout;
        // The free-fall animation waits until FallTimeout has passed in the air, so a short drop
        // such as a stair does not start it.
        if (_fallTimeoutDelta >= 0.0f)
            _fallTimeoutDelta -= dt;
        else if (anim)
            anim->setBool(_animIDFreeFall, true);
        // A jump pressed in the air is dropped, not saved for the landing.
        if (in) in->jump = false;
    }
    // This adds to a speed, and Move() multiplies by dt again to get a distance, so dt belongs in
    // both places.
    if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void ThirdPersonController::GroundedCheck() {
    const engine::Vec3 p = transform().position();
    // The offset is subtracted, so a negative GroundedOffset raises the sphere: -0.14 puts its
    // centre 0.14 above the object's position.
    const engine::Vec3 centre{p.x, p.y - GroundedOffset, p.z};
    engine::QueryFilter filter;
    filter.layers = GroundLayers;
    filter.hitTriggers = false;
    // The walker's own capsule always overlaps the sphere; it is not ground.
    filter.ignore = &gameObject();
    Grounded = engine::physics().checkSphere(centre, GroundedRadius, filter);
    if (_hasAnimator)
        if (auto* anim = _animator.get()) anim->setBool(_animIDGrounded, Grounded);
}

void ThirdPersonController::Move(float dt) {
    TrailkitInputs* in = _input.get();
    engine::CharacterMover* mover = _controller.get();
    const engine::Vec2 move = in ? in->move : engine::Vec2(0);
    const bool sprint = in && in->sprint;
    const bool analog = in && in->analogMovement;

    float targetSpeed = sprint ? SprintSpeed : MoveSpeed;
    if (glm::dot(move, move) < 1e-10f) targetSpeed = 0.0f;

    // The ramp starts from the speed the mover reports, not from the last _speed, so a character
    // stopped by a wall builds up speed again. The vertical part is dropped so that falling does
    // not count as walking.
    engine::Vec3 velocity = mover ? mover->velocity() : engine::Vec3(0);
    velocity.y = 0;
    const float currentHorizontalSpeed = glm::length(velocity);
    const float speedOffset = 0.1f;
    const float inputMagnitude = analog ? glm::length(move) : 1.0f;

    const float blend = engine::clamp01(dt * SpeedChangeRate);
    // Outside a band of 0.1 around the target the speed closes part of the gap each frame; inside
    // it, it snaps to the target. From 0 towards 2 with a blend of 0.2, the first step gives 0.4.
    if (currentHorizontalSpeed < targetSpeed - speedOffset ||
        currentHorizontalSpeed > targetSpeed + speedOffset)
        _speed =
            roundToThousandths(engine::lerp(currentHorizontalSpeed, targetSpeed * inputMagnitude, blend));
    else
        _speed = targetSpeed;

    _animationBlend = engine::lerp(_animationBlend, targetSpeed, blend);
    // The blend only creeps towards zero, so the small remainder is cut off to let the animator
    // reach a true standstill.
    if (_animationBlend < 0.01f) _animationBlend = 0.0f;

    if (glm::dot(move, move) >= 1e-10f) {
        const float cameraYaw = _mainCamera ? _mainCamera->transform().eulerAngles().y : 0.0f;
        // With x as the first argument, 0 degrees means straight ahead as the camera sees it. A
        // push to the right, (1, 0), gives 90; with the camera at yaw 30 the heading becomes 120.
        _targetRotation = std::atan2(move.x, move.y) * engine::kRad2Deg + cameraYaw;
        const float yaw = engine::smoothDampAngle(transform().eulerAngles().y, _targetRotation,
                                                  _rotationVelocity, RotationSmoothTime, dt);
        transform().setRotation(engine::euler(0.0f, yaw, 0.0f));
    }

    // Movement follows the wanted heading at once while the body's yaw is still catching up.
    // Without input _targetRotation keeps its last value, so the character slows down along the
    // same line.
    const engine::Vec3 direction = engine::euler(0.0f, _targetRotation, 0.0f) * engine::kForward;
    if (mover) mover->move(direction * (_speed * dt) + engine::Vec3(0, _verticalVelocity, 0) * dt);

    if (_hasAnimator)
        if (auto* anim = _animator.get()) {
            anim->setFloat(_animIDSpeed, _animationBlend);
            anim->setFloat(_animIDMotionSpeed, inputMagnitude);
        }
}

void ThirdPersonController::onAfterFrame() {
    if (Camerafeature) CameraRotation(engine::time().deltaTime);
}

void ThirdPersonController::CameraRotation(float dt) {
    const engine::Vec2 look = _input ? _input->look : engine::Vec2(0);
    if (glm::dot(look, look) >= kThreshold && !LockCameraPosition) {
        // A mouse reports movement per frame already; a stick or a touch zone reports a rate.
        const float multiplier = IsCurrentDeviceMouse() ? 1.0f : dt;
        _viewrigTargetYaw += look.x * multiplier;
        _viewrigTargetPitch += look.y * multiplier;
    }
    _viewrigTargetYaw = clampAngle(_viewrigTargetYaw, -FLT_MAX, FLT_MAX);
    _viewrigTargetPitch = clampAngle(_viewrigTargetPitch, BottomClamp, TopClamp);
    // The world rotation is written even when there is no look input or the camera is locked, so a
    // turning parent does not drag the target round. CameraAngleOverride is added after the clamp
    // and can take the pitch past the limits.
    if (auto* target = ViewrigCameraTarget.get())
        target->transform().setRotation(
            engine::euler(_viewrigTargetPitch + CameraAngleOverride, _viewrigTargetYaw, 0.0f));
}

void ThirdPersonController::onAnimationEvent(const engine::AnimationEvent& e) {
    if (e.is("OnFootstep"))
        OnFootstep(e);
    else if (e.is("OnLand"))
        OnLand(e);
}

void ThirdPersonController::playAtFeet(const engine::AudioClip& clip) const {
    auto* audio = engine::AudioSystem::current();
    if (!audio || !clip) return;
    // The mover's center is in local space and has to be converted to a world position for the
    // sound.
    const engine::Vec3 centre =
        _controller ? transform().transformPoint(_controller->center) : transform().position();
    audio->playClipAtPoint(clip, centre, FootstepAudioVolume);
}

void ThirdPersonController::OnFootstep(const engine::AnimationEvent& animationEvent) {
    // A step of a clip that is fading out (a walk under a run) is not heard twice.
    if (animationEvent.weight <= 0.5f || FootstepAudioClips.empty()) return;
    // The empty list was turned away above; it would make this -1.
    const int last = static_cast<int>(FootstepAudioClips.size()) - 1;
    playAtFeet(FootstepAudioClips[static_cast<std::size_t>(engine::random().intRange(0, last))]);
}

void ThirdPersonController::OnLand(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.weight > 0.5f) playAtFeet(LandingAudioClip);
}
