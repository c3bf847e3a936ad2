/*
 * Runs a melee swing in stages that are driven by the animation. EquipWeapon copies the chosen
 * model's stats into the current weapon fields, and Attack turns the player, fires the animator
 * trigger and sets isAttacking. Damage comes later, when the animation event ActivateWeapon looks
 * for targets with those stats; the event EndAttack then clears isAttacking so another swing can
 * start. Both events must therefore be present in the swing's animation.
 */
#include "game/player/melee/melee_weapon.hpp"

#include <fmt/format.h>

#include "engine/anim/animation_event.hpp"
#include "engine/anim/animator.hpp"
#include "engine/input/actions.hpp"
#include "engine/input/input.hpp"
#include "engine/nav/nav_agent.hpp"  // the pedestrian header reads its agent inline
#include "engine/physics/physics.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "game/city/npc/npc.hpp"
#include "game/player/weapons/pedestrian_damage.hpp"

void MeleeWeapon::onCreate() {
    interactAction =
        std::make_shared<engine::InputAction>("Interact", engine::InputActionType::Button, "<Keyboard>/p");
    interactAction->enable();
}

// Uses the action without a null check, so it relies on onCreate having made it.
void MeleeWeapon::onEnable() {
    attackSub_ =
        interactAction->performed.subscribe([this](const engine::InputActionContext& c) { Attack(c); }, this);
}

void MeleeWeapon::onDisable() { interactAction->performed.unsubscribe(attackSub_); }

void MeleeWeapon::onStart() {
    _camera = gameObject().scene().findWithTag("MainCamera");
    animator = get<engine::Animator>();
}

void MeleeWeapon::onFrame() {
    if (!engine::input().keyDown(engine::Key::Q) || weapons.empty()) return;
    // Wraps round at the end: with three weapons, Q goes from index 0 to 1, 2 and back to 0. The
    // empty check above also keeps this from dividing by zero.
    currentWeaponIndex = (currentWeaponIndex + 1) % static_cast<int>(weapons.size());
    EquipWeapon(currentWeaponIndex);
}

void MeleeWeapon::TurnOffWeapons() {
    for (auto& w : weapons)
        if (auto* o = w.get()) o->setActive(false);
    hasWeapon = false;
    if (auto* b = AttackButton.get()) b->setActive(false);
    if (auto* s = slotActive.get()) s->setActive(false);
    if (auto* s = slot0Active.get()) s->setActive(true);
}

void MeleeWeapon::EquipWeapon(int index) {
    // Everything is cleared first, so an index past the end or an empty model reference leaves the
    // player with no weapon and hasWeapon false.
    TurnOffWeapons();
    if (index < 0) {
        if (auto* s = slot0Active.get()) s->setActive(true);
        if (auto* s = slotActive.get()) s->setActive(false);
        return;
    }
    if (index >= static_cast<int>(weapons.size())) return;
    if (index == 0) {
        if (auto* s = slotActive.get()) s->setActive(true);
        if (auto* s = slot0Active.get()) s->setActive(false);
    }
    engine::GameObject* model = weapons[static_cast<std::size_t>(index)].get();
    if (!model) return;
    // Stats are copied at this point; later changes to the model's data count only once it is
    // equipped again.
    if (auto* data = model->get<ZtWeaponData>()) {
        currentWeaponName = data->data.name;
        currentWeaponDamage = data->data.damage;
        currentWeaponRange = data->data.attackRange;
        currentWeaponCooldown = data->data.attackCooldown;
    }
    model->setActive(true);
    if (auto* b = AttackButton.get()) b->setActive(true);
    hasWeapon = true;
}

void MeleeWeapon::Attack(const engine::InputActionContext&) {
    if (!hasWeapon) {
        engine::logInfo(" Player has not a weapon");
        return;
    }
    if (isAttacking) return;
    const double now = engine::time().time;
    // The gap must be strictly longer than the cooldown: with a cooldown of 1.5 and a last swing
    // at 10, time 11.5 is refused and 11.6 accepted.
    if (!(now - lastAttackTime > currentWeaponCooldown)) return;
    if (auto* cam = _camera.get()) {
        const engine::Vec3 at = transform().position();
        engine::Vec3 ahead = at + cam->transform().forward();
        // Flattened to the player's own height so the body turns without tilting. A camera looking
        // straight up or down leaves no horizontal direction, and the turn is skipped.
        ahead.y = at.y;
        if (engine::length(ahead - at) > 1e-5f) transform().lookAt(ahead);
    }
    // Stays set until the EndAttack event; until then further presses are dropped, even once the
    // cooldown has passed.
    isAttacking = true;
    if (auto* a = animator.get()) a->setTrigger("MeleeTrigger");
    lastAttackTime = now;
    engine::logInfo("Attacking");
}

void MeleeWeapon::hit(engine::GameObject& target) {
    // The crosshair flashes only when DamagePedestrian reports true, so striking a wall or a prop
    // gives no hit feedback.
    if (Dorvane::DamagePedestrian(target, currentWeaponDamage)) crossCR = start(crossHair());
}

void MeleeWeapon::ActivateWeapon() {
    if (RaycastMode) {
        engine::logInfo("Raycast Mode");
        engine::GameObject* cam = _camera.get();
        if (!cam) return;
        engine::QueryFilter filter;
        filter.layers = damageLayer;
        auto h = engine::physics().raycast(cam->transform().position(), cam->transform().forward(),
                                           currentWeaponRange, filter);
        if (!h || !h->gameObject()) return;
        engine::logInfo("Raycast hit {}", h->gameObject()->name);
        hit(*h->gameObject());
        return;
    }
    for (const auto& c : engine::physics().overlapSphere(transform().position(), currentWeaponRange))
        if (auto* collider = c.get()) hit(collider->gameObject());
}

void MeleeWeapon::Damage(NPC& npc, float damage) {
    npc.OnDamageTaken(damage);
    crossCR = start(crossHair());
}

engine::Sequence MeleeWeapon::crossHair() {
    if (auto* c = crosshair.get()) c->color = engine::Color(1, 0, 0, 1);
    co_await engine::seconds(1);
    // The reference is resolved again because the crosshair may have gone during the one-second
    // wait.
    if (auto* c = crosshair.get()) c->color = engine::Color(1, 1, 1, 1);
}

void MeleeWeapon::EndAttack() { isAttacking = false; }

void MeleeWeapon::onAnimationEvent(const engine::AnimationEvent& e) {
    if (e.is("ActivateWeapon"))
        ActivateWeapon();
    else if (e.is("EndAttack"))
        EndAttack();
}
