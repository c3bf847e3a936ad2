#pragma once
/// One kind of weapon for the layered controller: its look in the hand and holsters, how it fires
/// and recoils, its effects and its sounds. Shared by every weapon of the kind.
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "game/player/weapons/dv_weapon_types.hpp"

namespace engine {
class Template;
}

namespace Dorvane::ThirdPersonController {

struct DVWeaponData {
    engine::ui::SpritePtr WeaponImage;
    std::string WeaponName;
    DVWeaponPositionData WeaponHandPosition;
    /// In its holster ("PrimarySlot1" for a primary weapon).
    DVWeaponPositionData WeaponSlotPosition;
    /// In "PrimarySlot2".
    DVWeaponPositionData WeaponSlot2Position;
    DVWeaponType WeaponType = DVWeaponType::Primary;
    /// The animator's "WeaponIndex" while it is in the hand.
    int WeaponIndex = 0;
    /// Key of its reserve in the inventory.
    std::string AmmoType;
    ThirdPersonController::FireType FireType = ThirdPersonController::FireType::Semi;
    /// Thrown out per shot; needs a rigid body. Null: no shell.
    const engine::Template* BulletShell = nullptr;
    /// Metres per second.
    float BulletEjectingSpeed = 2;
    /// Left where a bullet hits. Null: no hole.
    const engine::Template* BulletHole = nullptr;
    /// Added to the crosshair's spread per fire request, interface units.
    float CrossHairSpread = 10;
    /// Seconds the camera recoil runs after a fire request.
    float RecoilDuration = 0.1f;
    /// Degrees off the camera's vertical axis per frame of recoil.
    float VerticalRecoil = 0.3f;
    /// Bound of the random change of the horizontal axis per frame of recoil, degrees.
    float HorizontalRecoil = 0.2f;
    /// Bound of the bullet ray's random offset on each axis, metres.
    float WeaponSpread = 0;
    float Damage = 10;
    /// Least time between two shots, seconds.
    float FireRate = 0.1f;
    int MagSize = 30;
    /// Length of the aim and bullet rays; radius of a melee strike, metres.
    float Range = 100;
    engine::AudioClip FireSound, MagOutSound, MagInSound, BoltSound;
};

}  // namespace Dorvane::ThirdPersonController
