#pragma once
/// The screens of carrying, placing and the own shop, bound to the components they drive:
///
/// - the pop-up styles ("MoneyNotification", "SideNotification", "ButtonAlertPhoto", "Top") and
///   the dimming background behind panels;
/// - the purses under the minimap, "Wallet" and "Cash";
/// - the interaction panel ("Pick Up", "Unpack", "Sleep"), the carry controls ("Drop Button",
///   "Place Button") and the placement controls ("Place Here", green or red, "Turn", "Cancel");
/// - the shop panel (name, customers, acceptance, "Turn On", "Empty Till", "Hire"), the customer
///   card ("Sell", "Reject"), the hire board ("Hire Agent") and the agent's time left;
/// - the shop's offer ("Buy This Shop") and the name-and-buy card ("Shop Name", "Buy Shop");
/// - the mission line at the top, and the inventory ("Inventory Button", rows with "Place").
#include "engine/scene/scene.hpp"

class PlayerPickup;
class BuildingManager;
class ShopSimulator;
class Ui_Manager;
class Zt4Manager;
class GameManager;
class VantorMissionManager;
class CheckPoint;
class ShopManager;
namespace facilities::inventory {
class Inventory;
class ItemUser;
class CurrencyOwner;
}  // namespace facilities::inventory

namespace content::screens {

/// What the screens drive.
struct ShopScreenParts {
    PlayerPickup* pickup = nullptr;
    BuildingManager* building = nullptr;
    ShopSimulator* shop = nullptr;
    Ui_Manager* panels = nullptr;
    Zt4Manager* services = nullptr;
    GameManager* hub = nullptr;
    VantorMissionManager* missions = nullptr;
    /// The zone at the shop's door whose offer the screens fill, and the zone inside it.
    CheckPoint* forSale = nullptr;
    ShopManager* shopZone = nullptr;
    facilities::inventory::Inventory* inventory = nullptr;
    facilities::inventory::ItemUser* user = nullptr;
    facilities::inventory::CurrencyOwner* purse = nullptr;
    /// Builds the purses and the inventory too; a scene whose HUD and menu have their own leaves
    /// them out.
    bool purses = true;
    bool bag = true;
    /// Where the mission line sits (anchor and offset), clear of what the HUD shows there.
    engine::Vec2 missionLineAnchor{0.5f, 1};
    engine::Vec2 missionLineAt{0, -28};
    float missionLineWidth = 560;
};

/// The pop-up styles and the shared dimming background; returns the background.
engine::GameObject& buildNotices(engine::Scene& scene);
/// Only the notices of missions and alerts ("ButtonAlertPhoto", "Top"), for a scene whose HUD
/// already shows money and side notices.
/// `topAt` is the top notice's distance from the top of the screen, clear of the HUD's strip.
void buildMissionNotices(engine::Scene& scene, float topAt = 40);
/// Builds every screen above on a canvas of its own and fills the components' references.
engine::GameObject& buildShopScreens(engine::Scene& scene, const ShopScreenParts& parts);

/// The price of the shop, which the offer asks for.
inline constexpr int kShopPrice = 1200;

}  // namespace content::screens
