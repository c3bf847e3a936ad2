#pragma once
/// The shop's life in the city: the player's hands (pick up, carry, drop, unpack, place), the own
/// shop with its shutter, shelves, counter, till, hire board, laptop and free starter boxes; the
/// wholesale stands, the food cart, the crowbar seller and the hardware shop with their people;
/// the bed placed at home; the delivery man; and the five missions of the first half hour with
/// their beacons and the three illustrated tutorials.
///
/// The chain listens on the service hub's mission manager (`Zt4Manager::missionManager`):
/// - mission 2 completes with `MissionSuccessChecking(2)`, which the showroom raises when the
///   rickshaw is bought; a rickshaw owned before the mission starts completes it at its start;
/// - mission 3 completes with `MissionSuccessChecking(3)`, raised by whatever pays a delivered
///   fare; raised at any other time it does nothing;
/// - missions 1 (the uncle), 4 (the shop) and 5 (the bed) are completed here and by the shop.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Scene;
}
namespace facilities::inventory {
class CurrencyOwner;
class Inventory;
class InventoryDisplay;
}  // namespace facilities::inventory
class GameManager;
class GameAssets;
class PriceList;
class Ui_Manager;
class Zt4Manager;
class VantorMissionManager;
class ShopSimulator;
class PlayerPickup;
class BuildingManager;

namespace content {
struct Hud;
}

namespace content::city {

struct CityPlan;

/// What the shop's bindings hang on.
struct ShopCityParts {
    engine::GameObject* player = nullptr;
    facilities::inventory::CurrencyOwner* purse = nullptr;
    facilities::inventory::Inventory* bag = nullptr;
    facilities::inventory::InventoryDisplay* bagDisplay = nullptr;
    GameManager* hub = nullptr;
    GameAssets* assets = nullptr;
    PriceList* prices = nullptr;
    Zt4Manager* services = nullptr;
    Ui_Manager* ui = nullptr;
    const Hud* hud = nullptr;
};

/// What was made, for tests and scripts.
struct ShopCity {
    ShopSimulator* shop = nullptr;
    PlayerPickup* pickup = nullptr;
    BuildingManager* building = nullptr;
    VantorMissionManager* missions = nullptr;
    int stands = 0;
};

/// Keeps the reach of the player's rays the same past the player wherever the follow camera is:
/// the rays start at the camera (so what is under the crosshair is what they reach, indoors
/// too, where the walls draw the camera in) and run the camera's distance to the player plus
/// `reach`.
class EyeReach : public engine::Component {
public:
    engine::Ref<engine::GameObject> eye;
    engine::Ref<engine::GameObject> player;
    /// Metres past the player's middle.
    float reach = 2.6f;

private:
    void onFrame() override;
};

/// The bag lives in the pause menu: once something from it is being placed, the bag and the menu
/// close and the game runs again, so the player can look where it goes.
class BagCloser : public engine::Component {
public:
    engine::Ref<BuildingManager> building;
    engine::Ref<facilities::inventory::InventoryDisplay> bag;
    engine::Ref<GameManager> hub;

private:
    void onFrame() override;
    bool placing_ = false;
};

/// Adds all of the above to the city. Call once, after the core and the places are built.
ShopCity bindShop(engine::Scene& scene, const CityPlan& plan, const ShopCityParts& parts);

}  // namespace content::city
