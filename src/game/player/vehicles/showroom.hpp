#pragma once
/// The vehicle showroom: its controller (the catalogue, browsing, buying, ownership and its save),
/// the card that shows one vehicle, and the purchase and exit buttons.
#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/save/game_data.hpp"
#include "game/core/save/i_data_persistance.hpp"
#include "game/player/vehicles/vehilces_bp.hpp"

namespace engine {
class Template;
namespace ui {
class Label;
class Button;
class ImageView;
}  // namespace ui
}  // namespace engine

class VehiclesManager;

/// The card: a vehicle's name, description, price, three stat bars and its model on a spot.
class VehilceDisplay : public engine::Component {
public:
    engine::Ref<engine::ui::Label> vName, vDes, vPrice;
    engine::Ref<engine::ui::Button> buyButton;
    /// Fill images of the three stat bars.
    engine::Ref<engine::ui::ImageView> vSpeed, vAcceleration, vHandling;
    engine::Ref<engine::GameObject> freeButton;
    /// The buy button's label: "Owned" or "Purchase".
    engine::Ref<engine::ui::Label> buttonText;
    /// The display spot; its first child is the model shown.
    engine::Ref<engine::GameObject> carHolder;

    /// Fills the card for an entry and puts its model on the spot. The buy button can be used
    /// only for an entry not owned that the wallet affords (price green, else red).
    void DisplayVehicles(const VehilcesBP& v);
    /// Removes the model shown.
    void ClearVehicle();
};

/// The showroom controller, a save participant: ownership lives in the save file.
class ScriptableObjChanger : public engine::Component, public iDataPersistance {
public:
    engine::Ref<VehilceDisplay> vehilceDisplay;
    /// The catalogue: entries 0 to 3 belong to the four spawn buttons, entry 2 is the vehicle
    /// of the second mission.
    std::vector<VehilcesBP> vehicles;
    /// One save entry per catalogue entry, same identifiers, same order.
    std::vector<VehicleDataSave> vehicleDataSave;
    /// The showroom camera, its canvas, the minimap and the on-foot controls.
    engine::Ref<engine::GameObject> _camera, _SCanva, _MinimaoCanva, _PlayerCanvas;
    /// Shown exactly when their entries (0 to 3) are owned.
    std::vector<engine::Ref<engine::GameObject>> vehicleSpawnButtons;
    /// The showroom set.
    engine::Ref<engine::GameObject> garage;
    /// The entry on the card (state).
    int _currentIndex = 0;
    /// Held for the scene.
    int carID = 0;
    /// The player is in the showroom (state).
    bool isinShop = false;

    /// Enters the showroom, or leaves it.
    void ToggleShop();
    /// Browses by `change` entries, wrapping round at both ends.
    void ChangeScriptableObject(int change);
    /// Buys the entry on the card with the wallet: its template, or null when it is owned or
    /// not affordable (then nothing changes).
    const engine::Template* Purchase();
    /// Takes the entry on the card for free: its template, or null when owned or not free.
    const engine::Template* PurchaseFree();
    /// Shows each spawn button exactly when its entry is owned.
    void CheckVehiclesOwner();

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

private:
    void grant();
};

/// The showroom's buttons: buy, take for free after an advertisement, and leave.
class VehicleShopManager : public engine::Component {
public:
    /// Held for the scene.
    engine::Ref<engine::GameObject> s_TouchPanel;
    engine::Ref<engine::GameObject> s_canva;
    engine::Ref<engine::GameObject> s_ViewrigCam;
    /// Hidden at start.
    engine::Ref<engine::GameObject> freeBikeBTN;
    /// Where a bought vehicle is put.
    engine::Ref<engine::GameObject> carDeliverySpot;
    engine::Ref<ScriptableObjChanger> scriptableObjChanger;
    engine::Ref<::VehiclesManager> vehiclesManager;
    int selNumber = 0;

    /// Buys the vehicle on the card and puts it at the delivery spot as the live vehicle.
    void Buy();
    /// The same for free, once a rewarded advertisement could be shown.
    void FreeBuy();
    void FreeBikeAds();
    /// The showroom camera and canvas go, the minimap comes back.
    void onExitCarShowcase();
    /// Does nothing.
    void PurchaseVehicle() {}

private:
    void onStart() override;
    void deliver(const engine::Template* vehicle);
};
