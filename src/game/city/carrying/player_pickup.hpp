#pragma once
/// The player's carrying state: what is selected in the world, what is in the hands, and the
/// road from the hands to the ground, to a shelf or to the inventory.
///
/// Invariants: `Busy` is true exactly while `currentObject` holds a carried copy; `product` is set
/// while goods are selected or carried; `isInventoryItem` and `_cachedInventoryItem` are set from
/// the start of an inventory placement until it is placed or cancelled.
#include <memory>
#include <string>

#include "engine/scene/component.hpp"
#include "game/city/carrying/products.hpp"

namespace engine::ui {
class Button;
}
namespace facilities {
namespace inventory {
class Inventory;
struct ItemInfo;
}  // namespace inventory
namespace popups {
class NotificationHelper;
}
}  // namespace facilities

class MeleeWeapon;
class Ui_Manager;
class ShopSimulator;
class BuildingManager;
class SoundManager;

class PlayerPickup : public engine::Component {
public:
    engine::Ref<MeleeWeapon> meleeWeapon;
    engine::Ref<Ui_Manager> uiManager;
    engine::Ref<ShopSimulator> shopSimulator;
    engine::Ref<BuildingManager> buildingManager;
    engine::Ref<engine::GameObject> dropButton;
    /// Where carried goods sit and unpacked goods appear.
    engine::Ref<engine::GameObject> p_Hand;
    /// Where dropped goods appear.
    engine::Ref<engine::GameObject> d_dropLocation;
    /// Divisor of the carried copy's scale.
    float p_Size = 0.7f;
    engine::Ref<engine::GameObject> InteractUI;
    engine::Ref<engine::ui::Button> UnpackBTN;
    engine::Ref<engine::ui::Button> PlacementBTN;
    engine::Ref<engine::ui::Button> meleeWheelButton;
    engine::Ref<engine::GameObject> SleepUIButton;

    /// The carried copy in the hand, or none.
    engine::Ref<engine::GameObject> currentObject;
    /// The goods selected or carried, or none.
    ProductsPtr product;
    /// The selected inventory object's item; empty when none is selected.
    std::string item;
    engine::Ref<facilities::popups::NotificationHelper> notificationHelper;
    /// The selected world object, or none.
    engine::Ref<engine::GameObject> interactOBJ;
    engine::Ref<facilities::inventory::Inventory> inventory;
    /// The hands are full.
    bool Busy = false;
    engine::Ref<SoundManager> soundManager;
    /// The inventory item being placed.
    std::string _cachedInventoryItem;
    bool isInventoryItem = false;

    /// Selects goods standing in the world and opens the interaction panel; nothing while busy
    /// or while other goods are selected.
    void Setup(const ProductsPtr& _product, engine::GameObject& interOBJ);
    /// Selects a placed inventory object and opens the interaction panel; nothing while busy.
    void Setup(const std::string& _item, engine::GameObject& interOBJ);
    /// Offers sleep for a selected bed.
    void SetupSleep();
    /// Starts placing an inventory item under its template key; the item has left the inventory.
    void UseFromInventory(const std::string& itemKey, const facilities::inventory::ItemInfo& itemInfo);
    /// Goods just bought go straight into the hands. False, changing nothing, when anything is
    /// carried or selected.
    bool PickUp(const ProductsPtr& _products);
    /// The pick-up button: the selected goods into the hands, or the selected inventory object
    /// back into the inventory; otherwise a "Sorry!" pop-up.
    void PickUp();
    /// The unpack button: a selected box becomes its items at the hand point.
    void Unpack();
    /// The placement button: placement mode with the selected or carried goods' key.
    void OnPlacement();
    /// The drop button: the carried goods go down at the drop point, recorded.
    void DropProduct();
    /// Placement mode placed its object (already recorded).
    void Place();
    /// Placing was cancelled: an inventory item goes back to the inventory; carried goods stay.
    void HaventPlace();
    /// Closes the panel and forgets the selection, unless the hands are full.
    void CloseInteractUI();
    /// Puts what is in the hands down at the drop point and an item being placed back into the
    /// inventory, so that nothing is lost when the city goes; no file is written.
    void Stow();

private:
    void onCreate() override;
    void onQuit() override;
    void onDestroy() override;
    void CheckPlacementMode();
    void takeIntoHand();
    void freeHands();
    void setMeleeWheel(bool pressable);
    void setCarryPose(bool carrying);
    void putMeleeAway();
    /// Leaves the carried goods at the drop point and records them.
    engine::GameObject* leaveCarried();
};
