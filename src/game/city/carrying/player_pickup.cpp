#include "game/city/carrying/player_pickup.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/ui/selectable.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/popups/popup.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/interface/panels/ui_manager.hpp"

void PlayerPickup::onCreate() {
    notificationHelper =
        engine::Ref<facilities::popups::NotificationHelper>(get<facilities::popups::NotificationHelper>());
    inventory = engine::Ref<facilities::inventory::Inventory>(get<facilities::inventory::Inventory>());
    if (auto* hub = Zt4Manager::Vantor.get()) soundManager = hub->soundManager;
}

void PlayerPickup::Setup(const ProductsPtr& _product, engine::GameObject& interOBJ) {
    if (auto* b = SleepUIButton.get()) b->setActive(false);
    if (Busy) {
        engine::logInfo("Busy");
        return;
    }
    engine::logInfo("Player status: Not Busy.");
    if (product) {
        engine::logInfo("Product status: Available.(RedFlag)");
        return;
    }
    engine::logInfo("Product status:Not available.(GreenFlag)");
    product = _product;
    interactOBJ = engine::Ref<engine::GameObject>(interOBJ);
    if (auto* b = UnpackBTN.get())
        b->interactable = product && product->ProductType == ProductTypes::Paperbox;
    isInventoryItem = false;
    if (auto* ui = uiManager.get()) ui->OpenInteractUI();
}

void PlayerPickup::Setup(const std::string& _item, engine::GameObject& interOBJ) {
    if (auto* b = SleepUIButton.get()) b->setActive(false);
    if (Busy) {
        engine::logInfo("Busy");
        return;
    }
    item = _item;
    interactOBJ = engine::Ref<engine::GameObject>(interOBJ);
    if (auto* b = UnpackBTN.get()) b->interactable = false;
    if (auto* ui = uiManager.get()) ui->OpenInteractUI();
    isInventoryItem = false;
    engine::logInfo("Successfully setupped");
}

void PlayerPickup::SetupSleep() {
    if (Busy) return;
    if (auto* b = UnpackBTN.get()) b->interactable = false;
    if (auto* b = SleepUIButton.get()) b->setActive(true);
    if (auto* ui = uiManager.get()) ui->OpenInteractUI();
}

void PlayerPickup::CloseInteractUI() {
    if (Busy) return;
    if (auto* ui = uiManager.get()) ui->CloseInteractUI();
    product.reset();
    item.clear();
}

void PlayerPickup::HaventPlace() {
    if (!isInventoryItem) return;
    if (auto* inv = inventory.get()) inv->add(_cachedInventoryItem, 1);
    _cachedInventoryItem.clear();
    isInventoryItem = false;
}

void PlayerPickup::CheckPlacementMode() {
    if (auto* b = PlacementBTN.get()) b->gameObject().setActive(product != nullptr);
}
