/*
 * Starts placing an inventory item by handing its template key to the user's PlayerPickup, then
 * takes the unit out of the inventory.
 */
#include "game/city/carrying/build_item_action.hpp"

#include "engine/scene/game_object.hpp"
#include "facilities/inventory/inventory.hpp"
#include "game/city/carrying/player_pickup.hpp"

bool BuildItemAction::isAvailable(const facilities::inventory::ItemInfo&,
                                  facilities::inventory::ItemUser& user) const {
    return user.get<PlayerPickup>() != nullptr;
}

void BuildItemAction::execute(const facilities::inventory::ItemInfo& item,
                              facilities::inventory::ItemUser& user) {
    auto* pickup = user.get<PlayerPickup>();
    if (!pickup || !item.item) return;
    const std::string key = item.item->text(m_AttributeName).value_or("");
    pickup->UseFromInventory(key, item);
    // Removal comes last because UseFromInventory still reads the item's name, which a cancelled
    // placement needs.
    if (auto* from = item.inventory.get()) from->remove(item);
}
