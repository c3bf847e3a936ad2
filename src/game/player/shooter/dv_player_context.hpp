#pragma once
/// The layered controller's shared context: its four settings, and everything the steps reach
/// (animator, mover, input, camera, inventory, weapon handling, anchors) filled in at start.
#include <memory>

#include "engine/math/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "game/player/shooter/dv_player_data.hpp"
#include "game/player/shooter/dv_third_person_animator.hpp"
#include "game/player/weapons/dv_player_inventory.hpp"
#include "game/player/weapons/dv_weapon_handler.hpp"

namespace engine {
class GameObject;
class VirtualCamera;
namespace ui {
class RectTransform;
}
}  // namespace engine

class DVInputHandler;

namespace Dorvane::CharacterController {
class DVCharacterController;
}

namespace Dorvane::IKHepler {

/// The spine turned towards an aim target while a gun is held.
struct LookAtIK {
    engine::Ref<engine::GameObject> LookAt;
    engine::Ref<engine::GameObject> Spine;
    /// Euler degrees applied after the turn, about the bone's own axes.
    engine::Vec3 SpineRotation{0};
};

}  // namespace Dorvane::IKHepler

namespace Dorvane::ThirdPersonController {

class DVWeapon;

/// The crosshair's rectangle and its spread (its width and height, interface units).
struct CrossHairSettings {
    engine::Ref<engine::ui::RectTransform> CrossHair;
    float CrossHairSpread = 40;
    float MinSpread = 30;
    float MaxSpread = 80;
};

/// The five anchors weapons hang from.
struct DVWeaponSlots {
    engine::Ref<engine::GameObject> RightHandReference, PrimarySlot1, PrimarySlot2, SecondarySlot, MeleeSlot;
};

struct DVPlayerContext {
    // --- settings --------------------------------------------------------------------------
    std::shared_ptr<DVPlayerData> _data;
    IKHepler::LookAtIK _weaponIK;
    CrossHairSettings _crossHairSetting;
    /// The aiming camera; its point-of-view axes turn the view.
    engine::Ref<engine::VirtualCamera> _camera;

    // --- filled by SetData ----------------------------------------------------------------
    std::shared_ptr<DVThirdPersonAnimator> _animator;
    engine::Ref<CharacterController::DVCharacterController> _controller;
    engine::Ref<DVInputHandler> _input;
    DVItemPickUpManager _pickUpManager;
    /// The scene's main camera.
    engine::Ref<engine::GameObject> _playerCamera;
    /// The camera whose vertical and horizontal point-of-view axes the recoil moves.
    engine::Ref<engine::VirtualCamera> _pov;
    std::shared_ptr<DVPlayerInventory> _inventory;
    engine::Ref<engine::GameObject> _transform;
    DVWeaponHandler _weaponHandler;
    DVWeaponSlots _weaponSlots;

    // --- run-time state -------------------------------------------------------------------
    /// The item in reach, or none.
    engine::Ref<engine::GameObject> CurrentPickUpItem;
    /// The weapon in the right hand as of the end of the last frame.
    engine::Ref<DVWeapon> CurrentWeapon;
    float RecoilTime = 0;
    /// Input strength of the last physics step, 0 to 1.
    float Speed = 0;

    DVPlayerData& Data() const { return *_data; }
    IKHepler::LookAtIK& WeaponIK() { return _weaponIK; }
    CrossHairSettings& CrossHair() { return _crossHairSetting; }
    DVThirdPersonAnimator& Animator() const { return *_animator; }
    CharacterController::DVCharacterController* Controller() const;
    DVInputHandler* Input() const;
    DVItemPickUpManager& PickUpManager() { return _pickUpManager; }
    engine::GameObject* PlayerCamera() const { return _playerCamera.get(); }
    engine::VirtualCamera* Pov() const;
    DVPlayerInventory& Inventory() const { return *_inventory; }
    engine::GameObject* Transform() const { return _transform.get(); }
    DVWeaponHandler& WeaponHandler() { return _weaponHandler; }
    DVWeaponSlots& WeaponSlots() { return _weaponSlots; }

    /// Fills the run-time fields from the character.
    void SetData(engine::GameObject& character);
    /// The five anchors, by name below the character's bones; a missing one stays empty.
    static DVWeaponSlots GetWeaponSlots(engine::GameObject& character);
    /// "WeaponIndex" to the index.
    void SetAnimator(int index);
    /// "WeaponIndex" to the weapon in hand's, or 0.
    void SetAnimator();
    /// Every active weapon below the character shows its counts.
    void UpdateAmmo();
    void UpdateAmmo(DVWeapon& weapon);
    void GenerateRecoil(float time) { RecoilTime = time; }
};

}  // namespace Dorvane::ThirdPersonController
