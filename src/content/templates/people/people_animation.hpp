#pragma once
/// The animator controllers of the townspeople, officers, fighters, waypoint walkers and the
/// ghost, and the small driver that feeds an officer's walking pace to its animator.
#include "engine/anim/controller.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace content {

/// A pedestrian: walking and running by "speed" (metres per second), a flinch on "Damage", the
/// punch on "attack" (its "DamageToPlayer" event at the blow), and the bools "Dead", "Dead2",
/// "Dead3" for three ways of falling.
engine::ControllerPtr pedestrianController();

/// An officer: the pedestrian's walk and deaths, the baton blow on "attack", the shove on
/// "attack02", and "PickingBox" to carry.
engine::ControllerPtr officerController();

/// A fighter: "speed" from 0 to 1 (standing to running), the jab on "jab" and the hook on
/// "hook" (each sets "isAttacking" while it plays and raises "OnAttack" at the blow, carrying
/// the hit), and "dead".
engine::ControllerPtr fighterController();

/// A waypoint walker: standing or walking by "vertical" (0 or 1).
engine::ControllerPtr waypointWalkerController();

/// The ghost's hover.
engine::ControllerPtr ghostController();

/// The animator triggers of the fighters' two attacks.
inline constexpr const char* kJabTrigger = "jab";
inline constexpr const char* kHookTrigger = "hook";

/// Sets the animator float "speed" to the navigation agent's pace every frame (for walkers
/// whose behaviour does not).
class AgentPace : public engine::Component {
private:
    void onCreate() override;
    void onFrame() override;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::NavAgent> agent_;
};

}  // namespace content
