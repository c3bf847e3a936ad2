/*
 * Wraps the character's animator so that the controller and its steps can set and read parameters
 * without handling names. The constructor hashes the names once; later calls pass the hashes to
 * the animator. One-off actions go out as triggers, while lasting states such as switching or
 * reloading are bools that can be read back. The left hand's IK goal goes through the same
 * wrapper.
 */
#include "game/player/shooter/dv_third_person_animator.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"

namespace Dorvane::ThirdPersonController {

using engine::Animator;

// The names must match the animator's own parameters. "IsReload" and "IsMeleeAttacking" are also
// written by name in the state behaviours `WeaponReloadEvent` and `DVMeleeAttackEvent`, so
// renaming one here alone would cut the readers off from the writers.
DVThirdPersonAnimator::DVThirdPersonAnimator(engine::GameObject& character)
    : animator_(character.get<Animator>()),
      hor_(Animator::stringToHash("Hor")),
      ver_(Animator::stringToHash("Ver")),
      freeMovement_(Animator::stringToHash("FreeMovement")),
      jump_(Animator::stringToHash("Jump")),
      groundDistance_(Animator::stringToHash("GroundDistance")),
      isGrounded_(Animator::stringToHash("IsGrounded")),
      itemPickUp_(Animator::stringToHash("ItemPickUp")),
      isSwitching_(Animator::stringToHash("IsSwitching")),
      weaponIndex_(Animator::stringToHash("WeaponIndex")),
      reload_(Animator::stringToHash("Reload")),
      isReload_(Animator::stringToHash("IsReload")),
      meleeAttack_(Animator::stringToHash("MeleeAttack")),
      isMeleeAttacking_(Animator::stringToHash("IsMeleeAttacking")) {
    // Slot 0 holds the hash of "Switch1" and slot 15 that of "Switch16", which is why
    // `WeaponSwitch` subtracts 1.
    for (int i = 0; i < 16; ++i) switches_[i] = Animator::stringToHash("Switch" + std::to_string(i + 1));
}

engine::Animator* DVThirdPersonAnimator::animator() const { return animator_.get(); }

void DVThirdPersonAnimator::Move(float hor, float ver, float dampTime) {
    Animator* a = animator_.get();
    if (!a) return;
    const float dt = engine::time().deltaTime;
    a->setFloat(ver_, ver, dampTime, dt);
    a->setFloat(hor_, hor, dampTime, dt);
}

void DVThirdPersonAnimator::OnGround(bool state, float distance) {
    if (Animator* a = animator_.get()) {
        a->setBool(isGrounded_, state);
        a->setFloat(groundDistance_, distance);
    }
}

void DVThirdPersonAnimator::OnJump() {
    if (Animator* a = animator_.get()) a->setTrigger(jump_);
}
void DVThirdPersonAnimator::OnItemPickUp() {
    if (Animator* a = animator_.get()) a->setTrigger(itemPickUp_);
}
void DVThirdPersonAnimator::OnReload() {
    if (Animator* a = animator_.get()) a->setTrigger(reload_);
}
void DVThirdPersonAnimator::OnMeleeAttack() {
    if (Animator* a = animator_.get()) a->setTrigger(meleeAttack_);
}

void DVThirdPersonAnimator::WeaponSwitch(int index) {
    // Bounds the array access below: 1 reads slot 0 and 16 reads slot 15, while 0 or 17 would read
    // outside the array.
    if (index < 1 || index > 16) return;
    if (Animator* a = animator_.get()) a->setTrigger(switches_[index - 1]);
}

void DVThirdPersonAnimator::OnSwitch(bool state) {
    if (Animator* a = animator_.get()) a->setBool(isSwitching_, state);
}
// Writes the same bool that `WeaponReloadEvent` sets on entering and clears on leaving its state,
// so whichever wrote last is what `IsReloading` reads.
void DVThirdPersonAnimator::SetReload(bool state) {
    if (Animator* a = animator_.get()) a->setBool(isReload_, state);
}

bool DVThirdPersonAnimator::IsSwitching() const {
    Animator* a = animator_.get();
    return a && a->getBool(isSwitching_);
}
bool DVThirdPersonAnimator::IsReloading() const {
    Animator* a = animator_.get();
    return a && a->getBool(isReload_);
}
// Nothing in this class sets this bool; it follows `DVMeleeAttackEvent` as the animator enters and
// leaves that state.
bool DVThirdPersonAnimator::IsMeleeAttacking() const {
    Animator* a = animator_.get();
    return a && a->getBool(isMeleeAttacking_);
}

void DVThirdPersonAnimator::SetWeaponIdex(int index) {
    // The parameter is a float in the animator, hence the cast from the whole-number index.
    if (Animator* a = animator_.get()) a->setFloat(weaponIndex_, static_cast<float>(index));
}

void DVThirdPersonAnimator::setLeftHand(engine::Vec3 position, engine::Quat rotation) {
    Animator* a = animator_.get();
    if (!a) return;
    a->setIKPositionWeight(engine::AvatarIKGoal::LeftHand, 1);
    a->setIKRotationWeight(engine::AvatarIKGoal::LeftHand, 1);
    a->setIKPosition(engine::AvatarIKGoal::LeftHand, position);
    a->setIKRotation(engine::AvatarIKGoal::LeftHand, rotation);
}

}  // namespace Dorvane::ThirdPersonController
