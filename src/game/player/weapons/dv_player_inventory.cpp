/*
 * Keeps item amounts in a plain list searched from the front by exact name. AddItem merges into a
 * matching entry, which keeps names unique as long as the list is filled through it.
 */
#include "game/player/weapons/dv_player_inventory.hpp"

namespace Dorvane::ThirdPersonController {

void DVPlayerInventory::AddItem(const DVItem& item) {
    for (DVItem& entry : _itemLists)
        if (entry.ItemName == item.ItemName) {
            // An entry of 30 given 15 more becomes 45; UpdateItem with 15 would leave 15.
            entry.ItemAmount += item.ItemAmount;
            return;
        }
    _itemLists.push_back(item);
}

void DVPlayerInventory::UpdateItem(const DVItem& item) {
    for (DVItem& entry : _itemLists)
        if (entry.ItemName == item.ItemName) {
            entry.ItemAmount = item.ItemAmount;
            return;
        }
}

int DVPlayerInventory::GetAmmo(const std::string& ammoName) const {
    for (const DVItem& entry : _itemLists)
        if (entry.ItemName == ammoName) return entry.ItemAmount;
    // A missing type and an empty one both read as 0.
    return 0;
}

}  // namespace Dorvane::ThirdPersonController
