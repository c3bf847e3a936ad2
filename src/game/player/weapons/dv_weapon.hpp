#pragma once
/// A weapon of the layered controller: its magazine, its shots with their sound, shell, flash,
/// bullet ray and hole, and its reload sounds.
#include <memory>

#include "engine/physics/collision.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"
#include "game/player/weapons/dv_weapon_data.hpp"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace Dorvane::ThirdPersonController {

class DVWeapon : public engine::Component, public IItemImage, public IItemName {
public:
    std::shared_ptr<const DVWeaponData> Data;
    /// Its holster label (state).
    ThirdPersonController::WeaponSlot WeaponSlot = ThirdPersonController::WeaponSlot::None;
    /// Where the left hand grips; none for a one-handed hold.
    engine::Ref<engine::GameObject> LeftHandRef;
    /// Where shells appear; its right is the way they fly.
    engine::Ref<engine::GameObject> _shellSpawnPoint;
    /// Played per shot; bullet rays start where it is.
    engine::Ref<engine::ParticleSystem> _muzzelFlash;

    int _currentAmmo = 0;
    engine::Ref<engine::AudioSource> _audioSource;
    /// Earliest game time of the next shot.
    double _nextFire = 0;
    int _index = 0;
    engine::Vec3 _directionToTarget{0};
    engine::RaycastHit _hit;

    int CurrentAmmo() const { return _currentAmmo; }

    /// One shot at the target point (zero: nothing aimed at) against the mask.
    void Fire(engine::Vec3 targetPoint, engine::LayerMask mask);
    /// The effect of a bullet that hit.
    void OnTargetHit(const engine::RaycastHit& hit);
    /// Throws out one shell case.
    void OnCaseOut();
    /// The direction with a random offset in -inaccuracy..inaccuracy added to x, y and z in turn.
    engine::Vec3 CalculatelateSpread(float inaccuracy, engine::Vec3 direction) const;
    /// Adds rounds to the magazine (a reload's transfer).
    void AddAmmo(int ammount);
    void MagIn();
    void MagOut();
    void Bolt();
    /// Destroys its rigid body (when it is equipped).
    void RemoveRigidBody();

    engine::ui::SpritePtr GetItemImage() const override;
    std::string GetItemName() const override;

protected:
    void onStart() override;
};

/// The panel a weapon shows in: 1 and 2 for a primary labelled `First` or `Second` (0 for
/// `None`), 3 for a secondary, 4 for a melee weapon.
int displaySlotNumber(const DVWeapon& weapon);

}  // namespace Dorvane::ThirdPersonController
