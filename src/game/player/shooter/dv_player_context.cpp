/*
 * Gathers what the controller's steps share and passes weapon state on to the animator and the
 * interface. SetData must run before the accessors that dereference the animator or inventory are
 * used. After that, SetAnimator mirrors the weapon in hand and UpdateAmmo pushes counts to the
 * weapon display.
 */
#include "game/player/shooter/dv_player_context.hpp"

#include "engine/anim/animator.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/shooter/dv_character_controller.hpp"
#include "game/player/shooter/dv_input_handler.hpp"
#include "game/player/shooter/third_person_controller_helper.hpp"
#include "game/player/weapons/dv_ui.hpp"
#include "game/player/weapons/dv_weapon.hpp"

namespace Dorvane::ThirdPersonController {

CharacterController::DVCharacterController* DVPlayerContext::Controller() const { return _controller.get(); }
DVInputHandler* DVPlayerContext::Input() const { return _input.get(); }
engine::VirtualCamera* DVPlayerContext::Pov() const { return _pov.get(); }

// The settings are read, not filled: _data must be assigned separately, and _camera must be set
// beforehand because _pov is copied from it. Calling this again starts with a new, separate
// inventory and fresh pick-up and weapon handlers.
void DVPlayerContext::SetData(engine::GameObject& character) {
    _animator = std::make_shared<DVThirdPersonAnimator>(character);
    _controller = character.get<CharacterController::DVCharacterController>();
    _input = character.get<DVInputHandler>();
    _pov = _camera;
    _pickUpManager = DVItemPickUpManager();
    _playerCamera = character.scene().findWithTag("MainCamera");
    _inventory = std::make_shared<DVPlayerInventory>();
    _transform = &character;
    _weaponHandler = DVWeaponHandler();
    _weaponSlots = GetWeaponSlots(character);
}

DVWeaponSlots DVPlayerContext::GetWeaponSlots(engine::GameObject& character) {
    DVWeaponSlots slots;
    auto* animator = character.get<engine::Animator>();
    // Each lookup may fail, for want of an animator, the bone or the named child, and every
    // failure ends in null, so one absent anchor does not affect the others.
    auto under = [animator](engine::HumanBone bone, const char* name) -> engine::GameObject* {
        engine::Transform* b = animator ? animator->boneTransform(bone) : nullptr;
        engine::Transform* t = b ? b->find(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    };
    slots.RightHandReference = under(engine::HumanBone::RightHand, "RightHandRef");
    slots.PrimarySlot1 = under(engine::HumanBone::Spine, "PrimarySlot1");
    slots.PrimarySlot2 = under(engine::HumanBone::Spine, "PrimarySlot2");
    slots.SecondarySlot = under(engine::HumanBone::LeftUpperLeg, "SecondarySlot");
    slots.MeleeSlot = under(engine::HumanBone::Spine, "MeleeSlot");
    return slots;
}

void DVPlayerContext::SetAnimator(int index) {
    if (_animator) _animator->SetWeaponIdex(index);
}

void DVPlayerContext::SetAnimator() {
    DVWeapon* w = CurrentWeapon.get();
    // Empty hands and a weapon without data both give index 0.
    SetAnimator(w && w->Data ? w->Data->WeaponIndex : 0);
}

void DVPlayerContext::UpdateAmmo() {
    engine::GameObject* character = _transform.get();
    // Before SetData there is no character, so there is nothing to show.
    if (!character) return;
    for (DVWeapon* w : character->getAllInChildren<DVWeapon>()) UpdateAmmo(*w);
}

void DVPlayerContext::UpdateAmmo(DVWeapon& weapon) {
    // The reserve comes from the inventory by ammo type, so weapons of one type show the same
    // reserve; without an inventory or weapon data it is 0.
    const int reserve = _inventory && weapon.Data ? _inventory->GetAmmo(weapon.Data->AmmoType) : 0;
    DVUIActions::SetPrimaryWeaponUI().invoke(displaySlotNumber(weapon),
                                             ThirdPersonControllerHelper::GetItemImage(&weapon.gameObject()),
                                             weapon.CurrentAmmo(), reserve);
}

}  // namespace Dorvane::ThirdPersonController
