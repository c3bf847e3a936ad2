#pragma once
/// The screens of street trade: the wholesale panel ("Buy", "Close Wholesale"), the food cart's
/// card ("Buy Meal"), and the hardware shop's offer ("Buy Bed", ...) with its closed notice.
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"

class WholeSaleBuyer;
class Ui_Manager;
class Food_Cart;
class HardwareShop;
class Zt4Manager;
namespace facilities::inventory {
class Inventory;
}

namespace content::screens {

/// Builds the wholesale panel (hidden), fills the buyer's widgets and hands the panel to `panels`.
engine::GameObject& buildWholesaleScreen(engine::Scene& scene, WholeSaleBuyer& buyer, Ui_Manager& panels);

/// The food cart's card, shown by its zone.
engine::GameObject& buildFoodCartScreen(engine::Scene& scene, Food_Cart& cart, HardwareShop& zone);

/// One piece of furniture the hardware shop sells into the inventory.
struct FurnitureOffer {
    std::string item;
    int price = 0;
};
/// The hardware shop's offer and its closed notice, shown by its zone.
engine::GameObject& buildHardwareScreen(engine::Scene& scene, HardwareShop& zone, Zt4Manager& services,
                                        facilities::inventory::Inventory& inventory,
                                        const std::vector<FurnitureOffer>& offers);

}  // namespace content::screens
