#pragma once
/// The layered controller's view of the character's animator: its parameters by hashes made once.
#include "engine/math/math.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Dorvane::ThirdPersonController {

class DVThirdPersonAnimator {
public:
    /// Takes the animator on the character (none: every call does nothing and reads false).
    explicit DVThirdPersonAnimator(engine::GameObject& character);

    /// "Ver" then "Hor" move towards the values with the damping time, over the frame's step.
    void Move(float hor, float ver, float dampTime);
    void OnGround(bool state, float distance);
    void OnJump();
    void OnItemPickUp();
    void OnReload();
    void OnMeleeAttack();
    /// Fires "Switch1" to "Switch16" for 1 to 16; other values do nothing.
    void WeaponSwitch(int index);
    void OnSwitch(bool state);
    void SetReload(bool state);
    bool IsSwitching() const;
    bool IsReloading() const;
    bool IsMeleeAttacking() const;
    void SetWeaponIdex(int index);
    /// The left hand's IK goal at the pose, both at weight 1 (inside the IK pass).
    void setLeftHand(engine::Vec3 position, engine::Quat rotation);

    engine::Animator* animator() const;

private:
    engine::Ref<engine::Animator> animator_;
    int hor_, ver_, freeMovement_, jump_, groundDistance_, isGrounded_, itemPickUp_, isSwitching_;
    int weaponIndex_, reload_, isReload_, meleeAttack_, isMeleeAttacking_;
    int switches_[16];
};

}  // namespace Dorvane::ThirdPersonController
