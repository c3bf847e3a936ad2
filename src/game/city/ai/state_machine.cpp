/*
 * Decides what a fighter does next; each function works on the machine passed in, so one graph can
 * serve many characters. A state's actions run first, then its transitions, which ask their
 * decisions and may write the machine's current state. Detection writes the machine's target,
 * which the attack check and the attack and chase actions read, so those do nothing useful until
 * something has been seen. The actions act through the agent's destination and the animator's
 * triggers, and all of them wait while an attack is playing.
 */
#include "game/city/ai/state_machine.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "game/city/ai/base_state_machine.hpp"
#include "game/player/shooter/common_functions.hpp"

namespace {
constexpr int kPatrolTries = 30;
constexpr float kAttackReachExtra = 0.5f;

// Reads the flag that AttackEvent sets on entering an attack state and clears on leaving it. A
// fighter without an animator counts as not attacking.
bool attacking(BaseStateMachine& m) {
    auto* a = m.Animator.get();
    return a && a->getBool(AIConstants::IsAttacking);
}
}  // namespace

void BaseState::Execute(BaseStateMachine&) {}

void State::Execute(BaseStateMachine& machine) {
    for (auto& a : Action)
        if (a) a->Execute(machine);
    // The loop goes on after a transition has changed the state, so later decisions are still
    // asked, including those that update the target.
    for (auto& t : Transitions)
        if (t) t->Execute(machine);
}

// A missing decision counts as no. The marker is recognised by its type, so any RemainInState
// object will do, and a null state on a side likewise leaves the machine where it is.
void Transition::Execute(BaseStateMachine& machine) {
    const bool decided = Decision && Decision->Decide(machine);
    if (decided && TrueState && !dynamic_cast<RemainInState*>(TrueState.get())) {
        machine.CurrentState = TrueState;
        return;
    }
    if (FalseState && !dynamic_cast<RemainInState*>(FalseState.get())) machine.CurrentState = FalseState;
}

bool AttackDecision::Decide(BaseStateMachine& machine) {
    const engine::GameObject* target = machine.Target.get();
    if (!target || !machine.Data) return false;
    // A stopping distance of 1.5 gives a reach of 2. The extra half metre keeps the target in
    // reach once the agent has halted at its stopping distance.
    return engine::distance(machine.transform().position(), target->transform().position()) <=
           machine.Data->StopDistance + kAttackReachExtra;
}

bool EnemyDetectionDecision::Decide(BaseStateMachine& machine) {
    const AIData* data = machine.Data.get();
    const engine::GameObject* eyesObject = machine.Eyes.get();
    const engine::Transform* eyes = eyesObject ? &eyesObject->transform() : nullptr;
    if (!data || !eyes) {
        machine.Target.reset();
        return false;
    }
    engine::QueryFilter targets;
    targets.layers = data->TargetLayer;
    targets.hitTriggers = true;
    // The nearest collider comes first, and a character whose kind is a target would otherwise
    // always spot itself.
    targets.ignore = &machine.gameObject();
    const auto found = engine::physics().overlapSphere(eyes->position(), data->Radius, targets);
    // Only the nearest collider is judged; the rest of the list is not looked at.
    engine::Collider* first = found.empty() ? nullptr : found.front().get();
    if (!first) {
        machine.Target.reset();
        return false;
    }
    engine::Transform& seen = first->transform();
    const engine::Vec3 self = machine.transform().position();
    const engine::Vec3 to = seen.position() - self;
    // When both stand on the same spot the direction is zero instead of a division by zero. The
    // angle below then stays 0, which lies inside any cone wider than zero.
    const engine::Vec3 dir = engine::length(to) < 0.00001f ? engine::Vec3(0) : to / engine::length(to);
    const engine::Vec3 fwd = machine.transform().forward();
    float angle = 0;
    if (engine::length(fwd) * engine::length(dir) >= 1e-15f) angle = engine::angleBetween(fwd, dir);
    // Data holds the full angle, so 90 allows less than 45 degrees to either side.
    if (angle < data->Angle / 2) {
        engine::QueryFilter walls;
        walls.layers = data->ObstructionMask;
        // The ray ends at the target's distance, so a wall behind the target does not hide it.
        const float reach = engine::distance(eyes->position(), seen.position());
        if (!engine::physics().raycast(eyes->position(), dir, reach, walls)) {
            machine.Target = seen.gameObject().ref();
            return true;
        }
    }
    machine.Target.reset();
    return false;
}

void AttackAction::Execute(BaseStateMachine& machine) {
    const AIData* data = machine.Data.get();
    engine::GameObject* target = machine.Target.get();
    // Without a target there is nothing to strike at.
    if (!data || !target || data->Attacks.empty() || attacking(machine)) return;
    Dorvane::CommonFunctions::LookAtTargetWithoutChaningY(machine.transform(),
                                                          target->transform().position());
    auto* animator = machine.Animator.get();
    if (!animator) return;
    const std::size_t n = data->Attacks.size();
    // A single attack needs no random draw; with three, the draw runs from 0 to 2.
    const std::size_t pick =
        n == 1 ? 0 : static_cast<std::size_t>(engine::random().intRange(0, static_cast<int>(n) - 1));
    animator->setTrigger(data->Attacks[pick]);
}

void ChaseAction::Execute(BaseStateMachine& machine) {
    const engine::GameObject* target = machine.Target.get();
    if (!target || attacking(machine)) return;
    // Set anew each frame because the target may move. During an attack the agent keeps the last
    // destination.
    if (auto* agent = machine.Agent.get()) agent->setDestination(target->transform().position());
}

void PartrolAction::Execute(BaseStateMachine& machine) {
    const AIData* data = machine.Data.get();
    auto* agent = machine.Agent.get();
    // The agent's own stopping distance is this same value, so a fighter that has halted also
    // counts as arrived and gets a new point.
    if (!data || !agent || attacking(machine) || agent->remainingDistance() > data->StopDistance) return;
    engine::Vec3 point{0};
    if (RandomPoint(machine.transform().position(), data->WonderRange, point)) agent->setDestination(point);
}

bool PartrolAction::RandomPoint(engine::Vec3 center, float range, engine::Vec3& result) {
    auto* nav = engine::Navigation::find();
    // Without a navigation mesh the loop ends before its first try.
    for (int i = 0; nav && i < kPatrolTries; ++i) {
        // The points fill a ball, not a disc, so on flat ground with a large range many lie more
        // than a metre above or below the mesh and miss; hence the repeated tries.
        const engine::Vec3 candidate = center + engine::random().insideUnitSphere() * range;
        if (auto hit = nav->samplePosition(candidate, 1.0f)) {
            // The result is the point found on the mesh, not the candidate, so it can lie slightly
            // outside the ball.
            result = hit->position;
            return true;
        }
    }
    result = engine::Vec3(0);
    return false;
}
