#pragma once
/// The fighters' brain: a small state machine whose states, transitions, decisions and actions
/// are shared assets, run each frame by the `BaseStateMachine` on each character. A state runs
/// its actions, then its transitions; each transition asks its decision and picks the next state.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/layers.hpp"
#include "game/player/shooter/attack_part.hpp"

class BaseStateMachine;

/// A node of a graph.
class BaseState {
public:
    virtual ~BaseState() = default;
    /// Runs one frame of the state for a character; the base does nothing.
    virtual void Execute(BaseStateMachine& machine);
};
using BaseStatePtr = std::shared_ptr<BaseState>;

/// Asked by a transition.
class Decision {
public:
    virtual ~Decision() = default;
    virtual bool Decide(BaseStateMachine& machine) = 0;
};

/// Done every frame by a state.
class FSMAction {
public:
    virtual ~FSMAction() = default;
    virtual void Execute(BaseStateMachine& machine) = 0;
};

/// A marker: the machine stays where it is.
class RemainInState final : public BaseState {};

/// Moves the machine to `TrueState` when its decision holds, else to `FalseState`; a
/// `RemainInState` on the chosen side falls through to the other side.
class Transition final {
public:
    std::shared_ptr<::Decision> Decision;
    BaseStatePtr TrueState;
    BaseStatePtr FalseState;

    void Execute(BaseStateMachine& machine);
};
using TransitionPtr = std::shared_ptr<Transition>;

/// A state that does something: its actions in order, then every transition in order (the last
/// one that sets a state wins; the new state runs from the next frame).
class State final : public BaseState {
public:
    std::vector<std::shared_ptr<FSMAction>> Action;
    std::vector<TransitionPtr> Transitions;

    void Execute(BaseStateMachine& machine) override;
};

/// True when the target is within the stopping distance plus half a metre; false with none.
class AttackDecision : public Decision {
public:
    bool Decide(BaseStateMachine& machine) override;
};

/// Looks for a target of the target layers (other than the character itself) in the sight cone,
/// unblocked; sets or clears it.
class EnemyDetectionDecision : public Decision {
public:
    bool Decide(BaseStateMachine& machine) override;
};

/// Turns to the target and fires one of the attack triggers (not while attacking; nothing
/// without a target).
class AttackAction : public FSMAction {
public:
    void Execute(BaseStateMachine& machine) override;
};

/// Heads for the target every frame (not while attacking).
class ChaseAction : public FSMAction {
public:
    void Execute(BaseStateMachine& machine) override;
};

/// Wanders: on arriving, heads for a random point of the mesh within the wander range.
class PartrolAction : public FSMAction {
public:
    void Execute(BaseStateMachine& machine) override;
    /// Up to 30 tries at a point of the ball of `range` around `center` that lies within 1 m of
    /// the mesh; false (and zero) when all miss.
    static bool RandomPoint(engine::Vec3 center, float range, engine::Vec3& result);
};

/// The tuning of one kind of fighter.
struct AIData {
    /// Damping of the animator float "speed" while moving, and while stopped.
    float StartAnimTime = 0.1f;
    float StopAnimTime = 0.15f;
    /// Health taken from each victim of a melee hit.
    float Damage = 0;
    /// Animator triggers, one per attack animation.
    std::vector<std::string> Attacks;
    float Health = 0;
    /// Full angle of the sight cone, degrees.
    float Angle = 0;
    /// Sight radius, metres.
    float Radius = 0;
    /// The agent's stopping distance; also the patrol's arrival and the base of the attack reach.
    float StopDistance = 0;
    /// Patrol radius, metres.
    float WonderRange = 10;
    engine::LayerMask TargetLayer = 0;
    engine::LayerMask ObstructionMask = 0;
    /// The agent's speed.
    float Speed = 0;
};
using AIDataPtr = std::shared_ptr<const AIData>;

/// One attack's hit, carried by the attack clip's "OnAttack" event.
struct MeleeAttack {
    Dorvane::AIHelper::AttackPart AttackPart = Dorvane::AIHelper::AttackPart::None;
    float AttackRadius = 0;
    bool IsHeavyAttack = false;
    engine::Vec3 Force{0};
    bool LeftWeaponAttack = false;
    engine::AudioClip AttackClip;
};

/// The animator parameters the fighters use.
struct AIConstants {
    static inline const std::string IsAttacking = "isAttacking";
    static inline const std::string Dead = "dead";
    static inline const std::string Speed = "speed";
};
