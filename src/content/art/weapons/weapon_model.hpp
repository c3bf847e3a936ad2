#pragma once
/// Weapons and what they leave behind: the melee crowbar and blade, the pistol, two long guns,
/// ammunition boxes, shell casings, the muzzle flash and the bullet-hole decal.
///
/// A weapon is modelled as held: its origin is the right hand's grip, the barrel or blade runs
/// along +z and its top faces +y, in metres. Painted with vertex colours times the shared
/// weapons atlas.
#include <memory>
#include <string>
#include <vector>

#include "content/art/vehicles/vehicle_model.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh.hpp"

namespace content::art {

enum class WeaponKind {
    Crowbar,  ///< melee: a bent iron bar
    Machete,  ///< melee: a broad blade on a wooden handle
    Pistol,   ///< one-handed, semi-automatic
    Rifle,    ///< primary: automatic rifle with a wooden stock and a curved magazine
    Shotgun,  ///< primary: pump gun with a long stock
};

struct WeaponModel {
    std::string name;
    WeaponKind kind = WeaponKind::Pistol;
    engine::MeshPtr mesh;
    std::shared_ptr<const engine::Image> paint;
    /// Hand targets for two-bone hand constraints: where each palm goes, facing the way the
    /// fingers point. The right hand is the origin; the left is on the fore-end (two-handed) or
    /// cupping the right (pistol), or on the shaft (crowbar).
    AttachPoint rightHand;
    AttachPoint leftHand;
    /// The muzzle, facing the shot (guns only; at the tip for melee).
    AttachPoint muzzle;
    /// Where spent cases leave, facing their way out (guns only).
    AttachPoint ejection;
    /// The part that strikes (melee) or the stock's butt (guns), for hit checks and holsters.
    AttachPoint strike;
    bool melee = false;
    bool twoHanded = false;

    std::size_t triangleCount() const { return mesh ? mesh->triangleCount() : 0; }
};

/// Builds a weapon; the same kind always gives the same mesh.
WeaponModel weaponModel(WeaponKind kind);
const std::vector<WeaponKind>& allWeaponKinds();

/// A small thing that goes with the weapons, standing on y = 0 (or, for the flash and the
/// decal, centred on the origin and facing +z).
struct WeaponProp {
    std::string name;
    engine::MeshPtr mesh;
    /// The picture it samples: the weapons atlas, or its own for the flash and the decal.
    std::shared_ptr<const engine::Image> paint;
    /// Drawn added over what is behind, unlit (the flash), or blended over a wall (the decal).
    bool additive = false;
    bool decal = false;
};

enum class AmmoKind { PistolRounds, RifleRounds, Shells };

/// A box of ammunition to pick up.
WeaponProp ammoBox(AmmoKind kind);
/// A spent brass case, lying on its side along x.
WeaponProp shellCasing();
/// Crossed quads along +z from the origin, about 0.25 m long: drawn additive, unlit and
/// double-sided for a frame or two.
WeaponProp muzzleFlash();
/// A 6 cm square facing +z, a hair in front of the origin: put it on the hit point along the
/// surface's normal.
WeaponProp bulletHole();

}  // namespace content::art
