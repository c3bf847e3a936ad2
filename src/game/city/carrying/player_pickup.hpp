#pragma once
/// The player's carrying state. Declared here with its fields and the selection operations that
/// the service hub's gateway and placement mode reach; picking up, unpacking, dropping and
/// placing are the carrying state's own work.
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
}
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
    engine::Ref<engine::GameObject> d_dropLocation;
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
    /// The selected inventory object's item, or empty.
    std::string item;
    engine::Ref<facilities::popups::NotificationHelper> notificationHelper;
    engine::Ref<engine::GameObject> interactOBJ;
    engine::Ref<facilities::inventory::Inventory> inventory;
    /// The hands are full.
    bool Busy = false;
    engine::Ref<SoundManager> soundManager;
    std::string _cachedInventoryItem;
    bool isInventoryItem = false;

    /// Selects goods standing in the world and opens the interaction panel.
    void Setup(const ProductsPtr& _product, engine::GameObject& interOBJ);
    /// Selects a placed inventory object and opens the interaction panel.
    void Setup(const std::string& _item, engine::GameObject& interOBJ);
    /// Offers sleep for a selected bed.
    void SetupSleep();
    /// Closes the panel and forgets the selection, unless the hands are full.
    void CloseInteractUI();
    /// Placing was cancelled: an inventory item goes back to the inventory.
    void HaventPlace();

private:
    void onCreate() override;
    void CheckPlacementMode();
};
