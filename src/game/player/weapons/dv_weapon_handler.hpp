#pragma once
/// Where the layered controller's weapons go: picked up into the hand or a holster, drawn and
/// holstered by the switch animations' events, thrown back into the world, and reloaded.
#include "engine/scene/ref.hpp"
#include "game/player/weapons/dv_weapon_types.hpp"

namespace engine {
class GameObject;
}

namespace Dorvane::ThirdPersonController {

struct DVPlayerContext;
class DVWeapon;

class DVWeaponHandler {
public:
    /// Puts the weapon in reach into the hand or a holster, by its kind and what is carried.
    void OnWeaponPickUP(DVPlayerContext& context);
    /// Hangs the weapon from the anchor at the pose, with the label.
    void EquipWeapon(DVPlayerContext& context, DVWeapon& weapon, const DVWeaponPositionData& position,
                     engine::GameObject& anchor, WeaponSlot label);
    /// Throws the weapon back into the world, with its rounds.
    void DropWeapon(DVPlayerContext& context, engine::GameObject& weapon);
    /// Holsters the weapon in hand, or draws the one in holster 1 to 4.
    void OnWeaponSwitch(DVPlayerContext& context, int index);
    /// The weapon in the right hand, or null; shows the crosshair and the weapon panels to suit.
    DVWeapon* GetCurrentWeapon(DVPlayerContext& context);
    /// A reload's transfer of rounds from the reserve into the magazine in hand.
    void OnMagIn(DVPlayerContext& context);
};

/// Takes the item in reach: a weapon into a slot, ammunition into the reserve.
class DVItemPickUpManager {
public:
    void OnItemPickUp(DVPlayerContext& context);
};

}  // namespace Dorvane::ThirdPersonController
