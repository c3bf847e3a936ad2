/*
 * Runs one fighter: while it lives, each frame executes the current state and then turns the
 * agent's motion into an animator value. Incoming damage only lowers the health, and the next
 * frame notices that it has run out and starts the death. Outgoing damage starts in the animation:
 * a clip event names a hand and a radius, and whatever is found around that hand bone is struck.
 * The graph's assets hold no character's progress, so the current state, the target and the dead
 * flag live here.
 */
#include "game/city/ai/base_state_machine.hpp"

#include <algorithm>
#include <any>

#include "engine/anim/animation_event.hpp"
#include "engine/anim/animator.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "game/player/shooter/common_functions.hpp"

namespace {
constexpr float kBodyStaysSeconds = 5;
}

// --- Health ---------------------------------------------------------------------------------

void Health::onStart() {
    // Full health is whatever has been set by now; for a fighter that is the value
    // AssignDefaultData took from Data. A maximum of zero shows an empty bar instead of dividing
    // by zero.
    _maxHealth = CurrrentHealth;
    if (auto* bar = _healthUI.get()) bar->fillAmount = _maxHealth > 0 ? CurrrentHealth / _maxHealth : 0;
}

void Health::ApplyDamage(float damage) {
    if (CurrrentHealth <= 0) return;
    CurrrentHealth -= damage;
    if (auto* bar = _healthUI.get()) bar->fillAmount = _maxHealth > 0 ? CurrrentHealth / _maxHealth : 0;
}

// --- BaseStateMachine -----------------------------------------------------------------------

void BaseStateMachine::onCreate() {
    // The references must be found first, because the defaults are written through them.
    AssignComponents();
    AssignDefaultData();
}

// A component that is absent leaves its reference empty, so the code below tests each one before
// use.
void BaseStateMachine::AssignComponents() {
    Agent = engine::Ref<engine::NavAgent>(get<engine::NavAgent>());
    Animator = engine::Ref<engine::Animator>(get<engine::Animator>());
    _health = engine::Ref<::Health>(get<::Health>());
}

void BaseStateMachine::AssignDefaultData() {
    if (Data)
        if (auto* agent = Agent.get()) {
            agent->speed = Data->Speed;
            agent->stoppingDistance = Data->StopDistance;
        }
    CurrentState = _initialState;
    // Without an animator or a head bone Eyes stays empty, and EnemyDetectionDecision then answers
    // false.
    if (auto* a = Animator.get())
        if (engine::Transform* head = a->boneTransform(engine::HumanBone::Head))
            Eyes = head->gameObject().ref();
    if (auto* h = _health.get(); h && Data) h->CurrrentHealth = Data->Health;
    // Every fighter shares one person material; it is drawn one by one.
    const bool instanced = false;
    if (getInChildren<engine::SkinnedMeshRenderer>(true)) engine::logInfo(instanced ? "True" : "False");
}

void BaseStateMachine::ApplyDamage(float damage, engine::Vec3 /*damagePoint*/) {
    // The flag is set only in onFrame, so further hits in the killing frame still pass here;
    // Health ignores them once it is at zero or below.
    if (_isdead) return;
    if (auto* h = _health.get()) h->ApplyDamage(damage);
}

void BaseStateMachine::onFrame() {
    ::Health* h = _health.get();
    if (h && h->CurrrentHealth <= 0) {
        // Runs once. The body stays for five seconds, and during that time every frame leaves
        // early, so no state runs and the speed is no longer updated.
        if (!_isdead) {
            if (auto* agent = Agent.get()) agent->setStopped(true);
            if (auto* a = Animator.get()) a->setTrigger(AIConstants::Dead);
            _isdead = true;
            engine::logInfo("{} is down", gameObject().name);
            gameObject().scene().destroy(gameObject(), kBodyStaysSeconds);
        }
        return;
    }
    // The local copy keeps the state alive while it executes, since a transition inside it may
    // replace CurrentState.
    if (BaseStatePtr state = CurrentState) state->Execute(*this);

    // An agent within its stopping distance counts as standing, even if some velocity is left, so
    // the walk animation does not linger.
    engine::Vec3 move{0};
    if (auto* agent = Agent.get(); agent && agent->remainingDistance() > agent->stoppingDistance)
        move = agent->velocity();
    Move(move);
}

void BaseStateMachine::Move(engine::Vec3 velocity) {
    // This is the squared speed capped at 1: 0.5 gives 0.25, and anything from 1 upwards gives 1.
    _speedAmount = std::min(glm::dot(velocity, velocity), 1.0f);
    auto* a = Animator.get();
    if (!a || !Data) return;
    const float damp = _speedAmount > 0 ? Data->StartAnimTime : Data->StopAnimTime;
    a->setFloat(AIConstants::Speed, _speedAmount, damp, engine::time().deltaTime);
}

void BaseStateMachine::onAnimationEvent(const engine::AnimationEvent& e) {
    if (!e.is("OnAttack")) return;
    // The pointer form of any_cast gives null for a payload of another type, so such an event is
    // ignored and nothing is thrown.
    if (const auto* attack = std::any_cast<MeleeAttack>(&e.objectParameter)) OnAttack(*attack);
}

void BaseStateMachine::OnAttack(const MeleeAttack& attack) {
    auto* a = Animator.get();
    if (!a) return;
    // Only the two hands are mapped to bones; an attack with another part strikes nothing.
    engine::Transform* bone = nullptr;
    if (attack.AttackPart == Dorvane::AIHelper::AttackPart::RightHand)
        bone = a->boneTransform(engine::HumanBone::RightHand);
    else if (attack.AttackPart == Dorvane::AIHelper::AttackPart::LeftHand)
        bone = a->boneTransform(engine::HumanBone::LeftHand);
    if (bone) CheckForEnemies(*bone, attack);
}

void BaseStateMachine::CheckForEnemies(engine::Transform& bone, const MeleeAttack& attack) {
    if (!Data) return;
    engine::QueryFilter filter;
    filter.layers = Data->TargetLayer;
    filter.hitTriggers = true;
    // Victims are told the attacker's own position, not that of the striking hand.
    const engine::Vec3 from = transform().position();
    for (auto& c : engine::physics().overlapSphere(bone.position(), attack.AttackRadius, filter))
        if (engine::Collider* hit = c.get())
            Dorvane::CommonFunctions::ApplyDamage(&hit->gameObject(), Data->Damage, from);
}

// --- AttackEvent ----------------------------------------------------------------------------

void AttackEvent::onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // Until onStateExit clears this flag, the attack, chase and patrol actions hold back.
    animator.setBool(AIConstants::IsAttacking, true);
}

void AttackEvent::onStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.setBool(AIConstants::IsAttacking, false);
}
