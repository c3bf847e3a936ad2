#pragma once
/// A box of ammunition lying in the world, on the layer "ItemPickUp" with the tag "Ammo".
#include <memory>

#include "engine/scene/component.hpp"
#include "game/player/weapons/dv_weapon_types.hpp"

namespace Dorvane::ThirdPersonController {

class DVPickUpAmmo : public engine::Component, public IItemImage, public IItemName {
public:
    std::shared_ptr<const DVAmmoData> _data;
    /// Rounds in the box.
    int _ammount = 0;

    int Ammount() const { return _ammount; }
    engine::ui::SpritePtr GetItemImage() const override { return _data ? _data->AmmoImage : nullptr; }
    std::string GetItemName() const override { return _data ? _data->AmmoType : std::string(); }
};

}  // namespace Dorvane::ThirdPersonController
