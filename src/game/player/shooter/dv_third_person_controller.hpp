#pragma once
/// The layered shooter controller: owns the context and its steps, runs them each frame and
/// physics step, applies the recoil and the crosshair, grips with the left hand, offers items in
/// reach, and answers the character's animation events.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"
#include "game/player/shooter/dv_player_context.hpp"
#include "game/player/shooter/dv_player_steps.hpp"
#include "game/player/shooter/i_state.hpp"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace Dorvane::ThirdPersonController {

class DVThirdPersonController : public engine::Component {
public:
    DVPlayerContext _context;
    /// Which layers it has; duplicates are dropped at start.
    std::vector<PlayerState> _states;
    std::vector<std::shared_ptr<IState>> _playerStates;
    std::unique_ptr<DVPlayerMovement> _movement;
    std::unique_ptr<DVPlayerIKHandle> _ikHandler;

    DVPlayerContext& Context() { return _context; }
    bool ContainsShooter() const;
    /// The melee hit check round the strike's origin.
    void CheckForEnemies(engine::Transform& origin);

    // Animation events.
    void OnItemEquip();
    void OnWeaponSwitch(int index);
    void OnSwitchStart();
    void OnSwitchEnd();
    void OnMagIn();
    void OnMagOut();
    void OnBolt();
    void OnMeleeAttack();

protected:
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;
    void onInverseKinematics(int layer) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onAnimationEvent(const engine::AnimationEvent& e) override;
};

/// Footsteps of the walk and run clips while the character is really moving.
class DVPlayerAudioHandler : public engine::Component {
public:
    engine::AudioClip _footSteps;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<DVThirdPersonController> _controller;

    /// The walk clips' event.
    void FootSteps();

protected:
    void onStart() override;
    void onAnimationEvent(const engine::AnimationEvent& e) override;
};

}  // namespace Dorvane::ThirdPersonController
