/*
 * Runs what the player selects, carries, unpacks, drops and places. Setup stores a selection, and
 * PickUp, Unpack or OnPlacement then acts on it. Goods in the hands are described by product,
 * currentObject and Busy together, which freeHands clears as one, while an item being placed from
 * the inventory is tracked apart by isInventoryItem and its cached name. Place and HaventPlace
 * settle a placement, and each world object made or taken here is matched by a record in the
 * store. Stow and onDestroy keep carried goods from being lost when play ends.
 */
#include "game/city/carrying/player_pickup.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/selectable.hpp"
#include "facilities/inventory/display.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/popups/popup.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/city/carrying/product_holder.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/player/melee/melee_weapon.hpp"

namespace {

PrefabDataManager* store() { return PrefabDataManager::Instance.get(); }

/// Where the i-th of n unpacked items appears: a small ring around the hand point, so that
/// bodies made at once never start inside each other and fly apart.
engine::Vec3 unpackSpot(const engine::Vec3& at, int i, int n) {
    if (n <= 1) return at;
    // The ring widens with the count to keep neighbours apart: for n = 4 the radius is 0.14 + 0.12
    // = 0.26, and item 1 sits a quarter turn round, raised by 0.05 because its index is odd.
    const float ring = 0.14f + 0.03f * static_cast<float>(n);
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    return at + engine::Vec3(std::cos(a) * ring, 0.05f * static_cast<float>(i % 2), std::sin(a) * ring);
}

}  // namespace

void PlayerPickup::onCreate() {
    notificationHelper =
        engine::Ref<facilities::popups::NotificationHelper>(get<facilities::popups::NotificationHelper>());
    inventory = engine::Ref<facilities::inventory::Inventory>(get<facilities::inventory::Inventory>());
    if (auto* hub = Zt4Manager::Vantor.get()) soundManager = hub->soundManager;
}

// Selects goods. A selection already held in product is kept and the new one refused, so product
// must be reset, as CloseInteractUI does, before other goods can be chosen.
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

// Selects an inventory-type object by name. Unpacking is switched off, as only goods of the
// Paperbox type can be opened.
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

// Adds the sleep offer to a selection; it has to follow Setup, which hides the button again.
void PlayerPickup::SetupSleep() {
    if (Busy) return;
    if (auto* b = UnpackBTN.get()) b->interactable = false;
    if (auto* b = SleepUIButton.get()) b->setActive(true);
    if (auto* ui = uiManager.get()) ui->OpenInteractUI();
}

void PlayerPickup::CloseInteractUI() {
    // While Busy, product describes what is in the hands and no longer a mere selection, so
    // clearing it here would lose the carried goods.
    if (Busy) return;
    if (auto* ui = uiManager.get()) ui->CloseInteractUI();
    product.reset();
    item.clear();
}

void PlayerPickup::UseFromInventory(const std::string& itemKey,
                                    const facilities::inventory::ItemInfo& itemInfo) {
    // Select runs before the flag and the cached name change: it cancels any pending object, and
    // that cancel must still find the values of the earlier item.
    if (auto* building = buildingManager.get()) building->Select(itemKey, true);
    if (auto* ui = uiManager.get())
        if (auto* panel = ui->InventoryUI.get()) panel->smartClose();
    isInventoryItem = true;
    _cachedInventoryItem = itemInfo.item ? itemInfo.item->name : std::string();
}

// Makes the carried copy from product's template and shows the drop button. The callers set Busy
// themselves; without a template nothing is made.
void PlayerPickup::takeIntoHand() {
    if (!product || !product->ProductPrefab) return;
    auto* hand = p_Hand.get();
    const engine::Vec3 at = hand ? hand->transform().position() : transform().position();
    const engine::Quat turn = hand ? hand->transform().rotation() : transform().rotation();
    engine::GameObject& copy = gameObject().scene().instantiate(*product->ProductPrefab, at, turn);
    currentObject = engine::Ref<engine::GameObject>(copy);
    if (hand) copy.transform().setParent(&hand->transform(), true);
    // The scale is read after parenting and taken from x alone, so the copy ends up uniform: x = 1
    // with p_Size = 2 gives 0.5. p_Size must not be zero.
    const float s = copy.transform().localScale().x / p_Size;
    copy.transform().setLocalScale(engine::Vec3(s));
    if (auto* body = copy.get<engine::Rigidbody>()) {
        body->useGravity = false;
        // A kinematic body without gravity follows the hand instead of falling away from it.
        body->isKinematic = true;
    }
    // The copy in the hands is only a picture of the goods: nothing may pick it up, place it or
    // bump into it.
    if (auto* holder = copy.get<ProductHolder>()) holder->setEnabled(false);
    for (auto* c : copy.getAllInChildren<engine::Collider>(true)) c->setEnabled(false);
    if (auto* b = dropButton.get()) b->setActive(true);
    setCarryPose(true);
}

// Puts goods straight into the hands with no world object behind them. It returns false and
// changes nothing when something is carried, goods are merely selected, or _products is null.
bool PlayerPickup::PickUp(const ProductsPtr& _products) {
    if (currentObject || product || Busy || !_products) return false;
    product = _products;
    takeIntoHand();
    setMeleeWheel(false);
    putMeleeAway();
    Busy = true;
    if (auto* s = soundManager.get()) s->OnPickupSFX2();
    CheckPlacementMode();
    return true;
}

// Picks up the selection in one of two ways: goods go into the hands and make the player Busy,
// while a named item goes into the inventory and leaves the hands free. Anything else, such as a
// second pick-up with full hands, ends in the notice.
void PlayerPickup::PickUp() {
    auto* selected = interactOBJ.get();
    if (!currentObject && product && selected) {
        takeIntoHand();
        // The very object leaves the stock, not merely the first one of its kind.
        if (auto* shop = shopSimulator.get())
            if (auto* holder = selected->get<ProductHolder>()) shop->RemoveHolder(*holder);
        // The store finds the record by the object's name, so this has to happen while the object
        // still exists.
        if (auto* s = store()) s->RemoveItem(selected->name);
        selected->setActive(false);
        gameObject().scene().destroy(*selected);
        // Only the object reference is dropped; product stays set, since it now names the goods in
        // the hands.
        interactOBJ.reset();
        if (auto* ui = uiManager.get()) ui->CloseInteractUI();
        CheckPlacementMode();
        setMeleeWheel(false);
        putMeleeAway();
        Busy = true;
        if (auto* s = soundManager.get()) s->OnPickupSFX2();
        return;
    }
    if (!item.empty() && selected && !Busy) {
        if (auto* inv = inventory.get()) inv->add(item, 1);
        if (auto* ui = uiManager.get()) ui->CloseInteractUI();
        selected->setActive(false);
        if (auto* s = store()) s->RemoveItem(selected->name);
        gameObject().scene().destroy(*selected);
        interactOBJ.reset();
        item.clear();
        putMeleeAway();
        setMeleeWheel(true);
        return;
    }
    if (auto* n = notificationHelper.get()) {
        n->setStyle("SideNotification");
        n->setStyleVariation(1);
        n->setTexts("Sorry!", "You cant pick multiple!");
        n->show();
    }
    if (auto* ui = uiManager.get()) ui->CloseInteractUI();
}

// Replaces the selected box with Quantity copies of its content, each with its own record, then
// removes the box and its record. The hands must be empty.
void PlayerPickup::Unpack() {
    auto* box = interactOBJ.get();
    if (!currentObject && product && box && product->ProductType == ProductTypes::Paperbox) {
        auto* hand = p_Hand.get();
        const engine::Vec3 at = hand ? hand->transform().position() : box->transform().position();
        const engine::Quat turn = hand ? hand->transform().rotation() : engine::identity();
        const int n = product->InBoxProduct ? product->Quantity : 0;
        for (int i = 0; i < n; ++i) {
            engine::GameObject& one =
                gameObject().scene().instantiate(*product->InBoxProduct, unpackSpot(at, i, n), turn);
            auto* holder = one.get<ProductHolder>();
            if (auto* s = store()) {
                s->AddItem(one, holder && holder->products ? holder->products->ProductKey : "", false);
                s->SavePrefab();
            }
            if (auto* s = soundManager.get()) s->OnPickupSFX2();
        }
        if (auto* s = store()) {
            s->RemoveItem(box->name);
            s->SavePrefab();
        }
        box->setActive(false);
        gameObject().scene().destroy(*box);
        interactOBJ.reset();
        // Clearing product frees the way for the next selection and lets CheckPlacementMode below
        // hide the placement button.
        product.reset();
    }
    if (auto* ui = uiManager.get()) ui->CloseInteractUI();
    CheckPlacementMode();
}

// Starts placing the goods but leaves them in the hands; they are given up only in Place, so a
// cancelled placement costs nothing.
void PlayerPickup::OnPlacement() {
    if (!product) {
        engine::logInfo("no goods to place");
        return;
    }
    engine::logInfo("{}", product->ProductKey);
    if (auto* building = buildingManager.get()) building->Select(product->ProductKey, false);
}

// Puts the carried goods into the world at the drop point and records them, without saving or
// emptying the hands. Callers follow with freeHands, which must come second because this reads
// product. Null means nothing was left.
engine::GameObject* PlayerPickup::leaveCarried() {
    if (!currentObject || !product || !product->ProductPrefab) return nullptr;
    auto* spot = d_dropLocation.get();
    const engine::Vec3 at = spot ? spot->transform().position() : transform().position();
    engine::GameObject& dropped = gameObject().scene().instantiate(*product->ProductPrefab, at);
    if (auto* holder = dropped.get<ProductHolder>()) holder->products = product;
    if (auto* s = store()) s->AddItem(dropped, product->ProductKey, false);
    return &dropped;
}

void PlayerPickup::freeHands() {
    if (auto* copy = currentObject.get()) gameObject().scene().destroy(*copy);
    currentObject.reset();
    product.reset();
    if (auto* b = dropButton.get()) b->setActive(false);
    Busy = false;
    setCarryPose(false);
}

void PlayerPickup::DropProduct() {
    if (!currentObject || !product) return;
    if (leaveCarried())
        if (auto* s = store()) s->SavePrefab();
    freeHands();
    // Runs after freeHands, as the button's state follows product, which is now empty.
    CheckPlacementMode();
    setMeleeWheel(true);
    if (auto* s = soundManager.get()) s->OnDropSFX2();
}

void PlayerPickup::Place() {
    if (isInventoryItem) {
        // The item left the inventory when its action ran; carried goods stay in the hands.
        _cachedInventoryItem.clear();
        isInventoryItem = false;
    } else if (currentObject && product) {
        freeHands();
        putMeleeAway();
        if (auto* s = soundManager.get()) s->OnPlaceSFX2();
    }
    // Busy decides, not the placement: furniture placed from the inventory while a box is carried
    // leaves the wheel locked.
    setMeleeWheel(!Busy);
    CheckPlacementMode();
}

// Returns the unplaced item to the inventory. Clearing the flag makes a second call do nothing, so
// one item is never given back twice.
void PlayerPickup::HaventPlace() {
    if (!isInventoryItem) return;
    if (auto* inv = inventory.get()) inv->add(_cachedInventoryItem, 1);
    _cachedInventoryItem.clear();
    isInventoryItem = false;
}

// Settles both kinds of unfinished business: an item awaiting placement returns to the inventory,
// and carried goods are set down and recorded. Saving is left to the caller.
void PlayerPickup::Stow() {
    if (isInventoryItem) {
        // Cancelling gives the item back before the inventory's slot is written.
        if (auto* building = buildingManager.get(); building && building->pendingOBJ)
            building->closeBuilding();
        else
            HaventPlace();
    }
    if (leaveCarried()) freeHands();
}

void PlayerPickup::onQuit() {
    Stow();
    // The save manager and the store may already have written: write again with the goods in.
    if (auto* s = store()) s->SavePrefab();
}

void PlayerPickup::onDestroy() {
    // Leaving the city: the scene is going, so no object may be made; the goods are written into
    // the store's list by hand, at the drop point, while the store is still there to take them.
    auto* s = store();
    // With no loaded store there is no list to write into, so nothing is settled here.
    if (!s || !s->loaded()) return;
    if (isInventoryItem) HaventPlace();
    if (currentObject && product) {
        auto* spot = d_dropLocation.get();
        const engine::Vec3 at = spot ? spot->transform().position() : transform().position();
        PrefabDataManager::Item record;
        record.PrefabID = product->ProductKey;
        // Numbering starts at the record count and climbs until the ID is free: with three records
        // and the key "Crate", "Crate3" is tried first, then "Crate4" if that is taken. The list
        // is finite, so the search ends.
        for (int n = static_cast<int>(s->itemDB.items.size());; ++n) {
            record.ItemID = product->ProductKey + std::to_string(n);
            bool taken = false;
            for (const auto& i : s->itemDB.items) taken = taken || i.ItemID == record.ItemID;
            if (!taken) break;
        }
        record.position = {at.x, at.y, at.z};
        s->itemDB.items.push_back(record);
        // The copy is let go without being destroyed, since it leaves with the scene.
        currentObject.reset();
        product.reset();
        Busy = false;
        s->writeFile();
    }
}

// Shows the placement button exactly while product is set, so call it after product changes, not
// before.
void PlayerPickup::CheckPlacementMode() {
    if (auto* b = PlacementBTN.get()) b->gameObject().setActive(product != nullptr);
}

void PlayerPickup::setMeleeWheel(bool pressable) {
    if (auto* b = meleeWheelButton.get()) b->interactable = pressable;
}

void PlayerPickup::putMeleeAway() {
    if (auto* melee = meleeWeapon.get()) melee->EquipWeapon(-1);
}
