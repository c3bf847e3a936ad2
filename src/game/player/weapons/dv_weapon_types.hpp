#pragma once
/// What the layered controller's arsenal is made of: weapon kinds, holster labels, poses,
/// ammunition records and the two things a pick-up prompt shows.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/math.hpp"
#include "engine/ui/graphic.hpp"

namespace Dorvane::ThirdPersonController {

enum class DVWeaponType : std::int32_t { Primary = 0, Secondary = 1, Melee = 2 };

/// A carried weapon's holster label: a primary belongs to "PrimarySlot1" (`First`) or
/// "PrimarySlot2" (`Second`); every other weapon, and any lying in the world, is `None`.
enum class WeaponSlot : std::int32_t { None = 0, First = 1, Second = 2 };

/// How the fire button acts: `None` strikes (a melee weapon), `Auto` fires while held, `Semi`
/// once per press.
enum class FireType : std::int32_t { None = 0, Auto = 1, Semi = 2 };

/// A weapon's pose relative to the anchor it hangs from.
struct DVWeaponPositionData {
    engine::Vec3 Position{0};
    /// Euler degrees.
    engine::Vec3 Rotation{0};
};

enum class DVItemType : std::int32_t { Bullet = 0 };

/// Rounds of one ammunition type held in reserve.
struct DVItem {
    std::string ItemName;
    DVItemType ItemType = DVItemType::Bullet;
    int ItemAmount = 0;
};

/// One ammunition type: its name (matching the weapons' `AmmoType`) and its picture.
struct DVAmmoData {
    std::string AmmoType;
    engine::ui::SpritePtr AmmoImage;
};

/// What the pick-up prompt shows of an item.
class IItemImage {
public:
    virtual ~IItemImage() = default;
    virtual engine::ui::SpritePtr GetItemImage() const = 0;
};
class IItemName {
public:
    virtual ~IItemName() = default;
    virtual std::string GetItemName() const = 0;
};

}  // namespace Dorvane::ThirdPersonController
