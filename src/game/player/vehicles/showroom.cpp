/*
 * Runs the vehicle shop: shows one catalogue entry at a time as a card with a model, sells it or
 * gives it away, and places the new vehicle in the scene. A successful purchase marks the entry
 * owned, closes the shop and returns a template, which the button side instantiates and registers.
 * The isOwned flag of each entry is the shared state: the card, the purchase checks, the spawn
 * buttons and the saved data depend on it.
 */
#include "game/player/vehicles/showroom.hpp"

#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/selectable.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/player/vehicles/bike_enter_exit.hpp"
#include "game/player/vehicles/car_enter_exit.hpp"
#include "game/player/vehicles/vehicles_manager.hpp"

using namespace engine;

namespace {

void show(const Ref<GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}

// Without a hub the balance counts as 0, so only entries priced 0 pass the affordability checks.
int wallet() {
    auto* hub = Zt4Manager::Vantor.get();
    return hub ? hub->GetPlayerMoney() : 0;
}

/// A vehicle on the display spot is only looked at: it does not roll, and cannot be got into.
void displayOnly(GameObject& model) {
    if (auto* body = model.get<Rigidbody>()) body->isKinematic = true;
    if (auto* v = model.get<facilities::Vehicle>()) v->setEnabled(false);
    // Only triggers are switched off, as they are what offers a vehicle to the player; solid
    // colliders stay on.
    for (auto* c : model.getAllInChildren<Collider>(true))
        if (c->isTrigger) c->setEnabled(false);
    for (auto* d : model.getAllInChildren<CarEnterExit>(true)) d->setEnabled(false);
    for (auto* d : model.getAllInChildren<BikeEnterExit>(true)) d->setEnabled(false);
}

}  // namespace

// --- the card -----------------------------------------------------------------------------------

void VehilceDisplay::ClearVehicle() {
    // Removes the first child only, which relies on the spot holding one model at a time; an empty
    // spot is left alone.
    GameObject* spot = carHolder.get();
    if (!spot || spot->transform().childCount() == 0) return;
    GameObject& shown = spot->transform().child(0).gameObject();
    // Out from under the spot at once, so the next model is the spot's first child.
    shown.transform().setParent(nullptr);
    // Hidden before it is destroyed, so it cannot be seen beside its replacement even if
    // destruction takes effect later.
    shown.setActive(false);
    shown.scene().destroy(shown);
}

void VehilceDisplay::DisplayVehicles(const VehilcesBP& v) {
    if (auto* l = vName.get()) l->text = v.VehicleName;
    if (auto* l = vDes.get()) l->text = v.VehicleDescription;
    if (auto* l = vPrice.get()) l->text = fmt::format("{}$", v.CarPrice);
    show(freeButton, v.isFree);
    // Ratings run from 0 to 100 and the bars from 0 to 1, so a speed of 80 fills 0.8 of its bar.
    if (auto* b = vSpeed.get()) b->fillAmount = v.Speed / 100.0f;
    if (auto* b = vAcceleration.get()) b->fillAmount = v.Acceleration / 100.0f;
    if (auto* b = vHandling.get()) b->fillAmount = v.Handling / 100.0f;

    ClearVehicle();
    if (GameObject* spot = carHolder.get(); spot && v.VehiclePrefab) {
        const Transform& t = spot->transform();
        GameObject& model =
            spot->scene().instantiate(*v.VehiclePrefab, t.position(), t.rotation(), &spot->transform());
        displayOnly(model);
    }

    // An owned entry overrides the free button shown above and returns before the price check,
    // which would otherwise enable the buy button again.
    if (v.isOwned) {
        if (auto* l = buttonText.get()) l->text = "Owned";
        show(freeButton, false);
        if (auto* b = buyButton.get()) b->interactable = false;
        return;
    }
    if (auto* l = buttonText.get()) l->text = "Purchase";
    // An exact match is enough: with 500 in the wallet a price of 500 shows green and 501 red.
    // This only sets the look of the card; Purchase checks the balance again.
    const bool affordable = wallet() >= v.CarPrice;
    if (auto* b = buyButton.get()) b->interactable = affordable;
    if (auto* l = vPrice.get()) {
        l->color = affordable ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
        l->text = fmt::format("{}$", v.CarPrice);
    }
}

// --- the controller -----------------------------------------------------------------------------

void ScriptableObjChanger::ToggleShop() {
    if (isinShop) {
        show(_camera, false);
        show(_SCanva, false);
        show(garage, false);
        show(_PlayerCanvas, true);
        isinShop = false;
        if (auto* card = vehilceDisplay.get()) card->ClearVehicle();
        show(_MinimaoCanva, false);
        return;
    }
    show(_PlayerCanvas, false);
    show(garage, true);
    show(_SCanva, true);
    show(_MinimaoCanva, true);
    show(_camera, true);
    // A step of 0 keeps the last viewed entry and redraws it. It also hides _MinimaoCanva, so that
    // canvas ends up off while the shop is open.
    ChangeScriptableObject(0);
    isinShop = true;
}

void ScriptableObjChanger::ChangeScriptableObject(int change) {
    _currentIndex += change;
    logInfo("{}", _currentIndex);
    const int last = static_cast<int>(vehicles.size()) - 1;
    // Wraps to the opposite end rather than by remainder: with 4 entries, 3 + 1 gives 0 and 0 - 1
    // gives 3, but 1 - 3 also gives 3. With an empty list the index ends at 0 or -1, which is why
    // the purchase methods check the range themselves.
    if (_currentIndex < 0) _currentIndex = last;
    if (_currentIndex > last) _currentIndex = 0;
    if (auto* card = vehilceDisplay.get(); card && !vehicles.empty())
        card->DisplayVehicles(vehicles[static_cast<std::size_t>(_currentIndex)]);
    show(_MinimaoCanva, false);
}

// Indexes without a check, so callers must have validated _currentIndex. It also expects the shop
// to be open, because ToggleShop would open a closed one.
void ScriptableObjChanger::grant() {
    vehicles[static_cast<std::size_t>(_currentIndex)].isOwned = true;
    ToggleShop();
    CheckVehiclesOwner();
    // Entry 2 is the vehicle of the second mission.
    if (_currentIndex == 2)
        if (auto* hub = Zt4Manager::Vantor.get())
            if (auto* missions = hub->missionManager.get()) missions->MissionSuccessChecking(2);
}

// Returns the template to deliver, or null when the index is out of range, the entry is already
// owned or the money is short. Money is taken only after these checks, so a refusal costs nothing.
const Template* ScriptableObjChanger::Purchase() {
    if (_currentIndex < 0 || static_cast<std::size_t>(_currentIndex) >= vehicles.size()) return nullptr;
    VehilcesBP& v = vehicles[static_cast<std::size_t>(_currentIndex)];
    if (v.isOwned || wallet() < v.CarPrice) return nullptr;
    if (auto* hub = Zt4Manager::Vantor.get()) hub->CutMoney(v.CarPrice);
    const Template* bought = v.VehiclePrefab;
    grant();
    return bought;
}

// Takes no money; the entry has to be marked isFree and not yet owned.
const Template* ScriptableObjChanger::PurchaseFree() {
    if (_currentIndex < 0 || static_cast<std::size_t>(_currentIndex) >= vehicles.size()) return nullptr;
    VehilcesBP& v = vehicles[static_cast<std::size_t>(_currentIndex)];
    if (v.isOwned || !v.isFree) return nullptr;
    const Template* taken = v.VehiclePrefab;
    grant();
    return taken;
}

void ScriptableObjChanger::CheckVehiclesOwner() {
    // Button i belongs to entry i, for the first four buttons at most; a button with no matching
    // entry is hidden.
    for (std::size_t i = 0; i < vehicleSpawnButtons.size() && i < 4; ++i)
        show(vehicleSpawnButtons[i], i < vehicles.size() && vehicles[i].isOwned);
}

void ScriptableObjChanger::SaveData(GameData& data) {
    // Ownership is copied by position, and only where the IDs agree; a record with another ID
    // keeps its old flag. The records are written out either way.
    if (vehicles.size() == vehicleDataSave.size())
        for (std::size_t i = 0; i < vehicles.size(); ++i)
            if (vehicleDataSave[i].VehicleID == vehicles[i].ID)
                vehicleDataSave[i].isOwned = vehicles[i].isOwned;
    data.vehicleDataSaves = vehicleDataSave;
}

void ScriptableObjChanger::LoadData(GameData& data) {
    const std::vector<VehicleDataSave> stored =
        data.vehicleDataSaves ? *data.vehicleDataSaves : std::vector<VehicleDataSave>{};
    // Stored records are taken only when their count equals the current one: 3 stored against 4
    // here changes nothing. Absent data counts as an empty list.
    if (vehicleDataSave.size() == stored.size()) {
        logInfo("Yea its same count");
        vehicleDataSave = stored;
        if (vehicles.size() == stored.size()) {
            logInfo("Yea its same vehicles count");
            for (std::size_t i = 0; i < vehicles.size(); ++i) {
                if (vehicles[i].ID == vehicleDataSave[i].VehicleID) {
                    logInfo("Yea same vID");
                    vehicles[i].isOwned = vehicleDataSave[i].isOwned;
                } else {
                    logInfo("Not same vID");
                }
            }
        }
    }
    // Runs even when nothing was loaded, so the spawn buttons match the ownership flags in either
    // case.
    CheckVehiclesOwner();
}

// --- the buttons --------------------------------------------------------------------------------

void VehicleShopManager::onStart() { show(freeBikeBTN, false); }

void VehicleShopManager::deliver(const Template* vehicle) {
    // Null means the purchase was refused, so nothing is spawned and the showcase stays open.
    if (!vehicle) return;
    const Vec3 at = carDeliverySpot ? carDeliverySpot->transform().position() : Vec3(0);
    GameObject& bought = gameObject().scene().instantiate(*vehicle, at);
    if (auto* manager = vehiclesManager.get()) manager->Add(bought);
    // Has to follow the purchase: closing the shop hid _MinimaoCanva, and this call shows it
    // again.
    onExitCarShowcase();
}

void VehicleShopManager::Buy() {
    if (auto* shop = scriptableObjChanger.get()) deliver(shop->Purchase());
}

void VehicleShopManager::FreeBuy() {
    auto* ads = Zt4Manager::Vantor ? Zt4Manager::Vantor->advertisingController.get() : nullptr;
    if (!ads) return;
    ads->RequestAndLoadRewardedAd();
    // Says itself, with a toast, that no advertisement is ready.
    if (!ads->ShowFreeBikeAD()) return;
    if (auto* shop = scriptableObjChanger.get()) deliver(shop->PurchaseFree());
}

void VehicleShopManager::FreeBikeAds() { show(s_canva, false); }

void VehicleShopManager::onExitCarShowcase() {
    show(s_ViewrigCam, false);
    show(s_canva, false);
    if (auto* shop = scriptableObjChanger.get()) show(shop->_MinimaoCanva, true);
}
