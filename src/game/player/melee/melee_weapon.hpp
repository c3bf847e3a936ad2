#pragma once
/// The walker's melee weapon: one of the weapon models on the body in hand at a time, cycled
/// with Q, swung on the attack input with a cooldown, hitting pedestrians on the swing's impact
/// event with a ray from the camera or a sphere round the player.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class InputAction;
struct InputActionContext;
namespace ui {
class Graphic;
}
}  // namespace engine

class NPC;

class MeleeWeapon : public engine::Component {
public:
    /// A weapon's stats.
    struct RWeaponData {
        std::string name;
        float damage = 0;
        /// Length of the hit ray, or radius of the hit sphere.
        float attackRange = 0;
        /// Least time between swings, seconds.
        float attackCooldown = 0;
    };

    engine::LayerMask damageLayer = engine::kNoLayers;
    /// Hit with the camera ray; otherwise with the sphere round the player.
    bool RaycastMode = true;
    /// The weapon models on the body, in cycling order.
    std::vector<engine::Ref<engine::GameObject>> weapons;
    /// Not read.
    engine::Ref<engine::GameObject> raycastPoint;
    /// Tinted red for a second on a hit.
    engine::Ref<engine::ui::Graphic> crosshair;
    /// Indicators for a weapon in hand and for empty hands.
    engine::Ref<engine::GameObject> slotActive;
    engine::Ref<engine::GameObject> slot0Active;
    /// Shown while a weapon is held.
    engine::Ref<engine::GameObject> AttackButton;

    // --- state -----------------------------------------------------------------------------
    std::shared_ptr<engine::InputAction> interactAction;
    bool hasWeapon = false;
    engine::Ref<engine::GameObject> _camera;
    engine::Ref<engine::Animator> animator;
    int currentWeaponIndex = 0;
    bool isAttacking = false;
    double lastAttackTime = 0;
    std::string currentWeaponName;
    float currentWeaponDamage = 0;
    float currentWeaponRange = 0;
    float currentWeaponCooldown = 0;
    engine::SequenceId crossCR = 0;

    /// Equips weapon `index`; a negative index unequips.
    void EquipWeapon(int index);
    /// The attack action's performed callback: starts a swing.
    void Attack(const engine::InputActionContext& context);
    /// Animation events: the moment of impact, and the end of the swing.
    void ActivateWeapon();
    void EndAttack();
    /// Damages one pedestrian and flashes the crosshair.
    void Damage(NPC& npc, float damage);
    /// Hides every weapon and resets the indicators.
    void TurnOffWeapons();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;
    void onAnimationEvent(const engine::AnimationEvent& e) override;

private:
    void hit(engine::GameObject& target);
    engine::Sequence crossHair();
    int attackSub_ = 0;
};

/// Carried on each weapon model: its stats.
class ZtWeaponData : public engine::Component {
public:
    MeleeWeapon::RWeaponData data;
};
