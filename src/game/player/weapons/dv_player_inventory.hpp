#pragma once
/// The layered controller's ammunition reserve: rounds by ammunition type, in memory only.
#include <string>
#include <vector>

#include "game/player/weapons/dv_weapon_types.hpp"

namespace Dorvane::ThirdPersonController {

class DVPlayerInventory {
public:
    std::vector<DVItem> _itemLists;

    /// Adds the amount to the entry of the same name (exact), or appends the item.
    void AddItem(const DVItem& item);
    /// Sets the amount of the entry of the same name; nothing when there is none.
    void UpdateItem(const DVItem& item);
    /// The amount of the first entry of that name, 0 when there is none.
    int GetAmmo(const std::string& ammoName) const;
};

}  // namespace Dorvane::ThirdPersonController
