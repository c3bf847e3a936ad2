/*
 * Passes a placed object's item name to the carrying state when the player selects it.
 */
#include "game/city/carrying/inventory_building_interactor.hpp"

#include "engine/scene/game_object.hpp"
#include "facilities/inventory/inventory.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/core/hubs/zt4_manager.hpp"

void InventoryBuildingInteractor::onStart() {
    ItemObject = engine::Ref<facilities::inventory::ItemObject>(get<facilities::inventory::ItemObject>());
}

void InventoryBuildingInteractor::Interact() {
    auto* hub = Zt4Manager::Vantor.get();
    auto* pickup = hub ? hub->playerPickup.get() : nullptr;
    auto* named = ItemObject ? ItemObject.get() : get<facilities::inventory::ItemObject>();
    if (!pickup || !named) return;
    pickup->Setup(named->itemName, gameObject());
    // Sleep comes second, since Setup hides the sleep button that SetupSleep shows; with busy
    // hands it stays hidden.
    if (isBed) pickup->SetupSleep();
}
