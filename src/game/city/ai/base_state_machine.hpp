#pragma once
/// A fighter: runs its state graph every frame, animates its movement, takes damage through
/// `IDamageable` and deals it from its attack clips' "OnAttack" events.
#include "engine/anim/controller.hpp"
#include "engine/scene/component.hpp"
#include "game/city/ai/state_machine.hpp"
#include "game/player/shooter/i_damageable.hpp"

namespace engine {
class Animator;
class NavAgent;
class Transform;
namespace ui {
class ImageView;
}
}  // namespace engine

/// Health of a fighter, with an optional bar.
class Health : public engine::Component {
public:
    engine::Ref<engine::ui::ImageView> _healthUI;
    float CurrrentHealth = 0;
    float _maxHealth = 0;

    /// Only while alive: takes the damage (health may end below zero) and updates the bar.
    void ApplyDamage(float damage);

private:
    void onStart() override;
};

class BaseStateMachine : public engine::Component, public Dorvane::IDamageable {
public:
    AIDataPtr Data;
    BaseStatePtr _initialState;
    BaseStatePtr CurrentState;
    engine::Ref<engine::NavAgent> Agent;
    engine::Ref<engine::Animator> Animator;
    /// The head bone: where sight starts.
    engine::Ref<engine::GameObject> Eyes;
    /// The spotted target, or empty.
    engine::Ref<engine::GameObject> Target;

    /// Unless dead, the health takes the damage; the point is not used.
    void ApplyDamage(float damage, engine::Vec3 damagePoint) override;
    bool dead() const { return _isdead; }

private:
    void onCreate() override;
    void onFrame() override;
    void onAnimationEvent(const engine::AnimationEvent& e) override;
    void AssignComponents();
    void AssignDefaultData();
    void OnAttack(const MeleeAttack& attack);
    void CheckForEnemies(engine::Transform& bone, const MeleeAttack& attack);
    void Move(engine::Vec3 velocity);

    float _speedAmount = 0;
    engine::Ref<::Health> _health;
    bool _isdead = false;
};

/// Put on a fighter's attack states: sets the animator bool "isAttacking" while one plays.
class AttackEvent : public engine::StateBehaviour {
public:
    void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
    void onStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};
