#pragma once
/// Weapons as the scenes use them: their looks, their pictures for panels, what shots leave
/// behind (shells, holes, sparks, flames), their sounds, the layered controller's weapon kinds
/// and the pick-ups lying in the world.
#include <memory>

#include "content/art/weapons/weapon_model.hpp"
#include "content/templates/people/people_layers.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "game/player/weapons/dv_weapon_data.hpp"

namespace engine {
class ParticleSystem;
}

namespace content {

/// The physics layers the weapons use: what lies to be picked up, and what is carried (the
/// player's own layer is the people's `kPlayerLayer`).
inline constexpr int kItemPickUpLayer = 11;
inline constexpr int kWeaponLayer = 13;
/// Names the layers above (and the people's); every scene with weapons calls it once, and
/// carried weapons meet nothing.
void nameWeaponLayers();

/// The weapon's model under `parent` (an object named after the weapon, at the grip).
engine::GameObject& weaponLook(engine::GameObject& parent, art::WeaponKind kind);
/// A side view of the real model, for panels and prompts.
engine::ui::SpritePtr weaponPicture(art::WeaponKind kind);
engine::ui::SpritePtr ammoPicture(art::AmmoKind kind);

/// A spent case that tumbles away: a small body with a box.
const engine::Template& shellCasingTemplate();
/// The bullet hole decal with its back (-z) along the surface normal.
const engine::Template& bulletHoleTemplate();
/// The same decal with its top (+y) along the normal.
const engine::Template& bulletHoleUpTemplate();
/// Sparks and grit where a bullet strikes, gone after a second.
const engine::Template& impactSparksTemplate();
/// A fire that keeps burning: flames, smoke and a flickering light.
const engine::Template& barrelFireTemplate();
/// A short bright flash at the muzzle, played per shot.
engine::ParticleSystem& addMuzzleFlash(engine::GameObject& muzzle);

struct WeaponSounds {
    engine::AudioClip pistolShot, rifleShot, shotgunShot, dryFire;
    engine::AudioClip magOut, magIn, bolt, reloadStart, reloadEnd;
    engine::AudioClip swing, pickUp;
};
/// Made with the synthesiser, each named as it is ("pistol-shot", "mag-in"...).
const WeaponSounds& weaponSounds();

/// The layered controller's weapon of a kind (the crowbar and machete are melee weapons).
std::shared_ptr<const Dorvane::ThirdPersonController::DVWeaponData> dvWeaponData(art::WeaponKind kind);
/// The ammunition for a kind of weapon ("pistol rounds", "rifle rounds", "shells"); none for a
/// melee weapon.
std::shared_ptr<const Dorvane::ThirdPersonController::DVAmmoData> dvAmmoData(art::AmmoKind kind);
art::AmmoKind ammoOf(art::WeaponKind kind);

/// A weapon lying in the world, ready to be picked up by the layered controller.
const engine::Template& weaponPickupTemplate(art::WeaponKind kind);
/// A box of rounds lying in the world.
const engine::Template& ammoPickupTemplate(art::AmmoKind kind);

}  // namespace content
