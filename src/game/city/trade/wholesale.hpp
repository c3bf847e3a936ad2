#pragma once
/// Wholesale: stands whose price drifts 5 to 10 percent up or down around the goods' base price,
/// and the buyer on the player who pays from the wallet and takes the goods into the hands.
#include <memory>

#include "engine/scene/component.hpp"
#include "game/city/carrying/products.hpp"
#include "game/player/interaction/zt4_i_interactable.hpp"

namespace engine::ui {
class Label;
class ImageView;
}  // namespace engine::ui
namespace facilities::popups {
class NotificationHelper;
}
class Ui_Manager;
class PlayerPickup;
class PlayerDatas;

/// A wholesale stand.
class WholeSellProduct : public engine::Component, public ZT4_IInteractable {
public:
    ProductsPtr products;
    /// Smallest and largest change of a re-roll, in percent of the base price.
    float minPercent = 5;
    float maxPercent = 10;
    /// Today's price; 0 until the first roll.
    int currentPrice = 0;
    /// The last re-roll went up.
    bool highPrice = false;

    /// Opens the wholesale panel with this stand's offer.
    void Interact() override;
    /// One roll from the base price: v below 0.5 goes down by p percent, else up.
    static int rollPrice(int basePrice, float v, float p);
    /// Re-rolls today's price.
    void reroll();

private:
    void onStart() override { start(prices()); }
    engine::Sequence prices();
};

/// The player's wholesale purchases.
class WholeSaleBuyer : public engine::Component {
public:
    engine::Ref<Ui_Manager> uiManager;
    engine::Ref<facilities::popups::NotificationHelper> notificationHelper;
    engine::Ref<engine::ui::Label> w_NormalPrice, w_Name, w_CurrentPrice;
    engine::Ref<engine::ui::ImageView> w_Icon;
    engine::Ref<engine::GameObject> w_goodIndicator, w_badIndicator;
    engine::Ref<PlayerPickup> playerPickup;
    /// The goods on offer, or none.
    ProductsPtr products;
    engine::Ref<PlayerDatas> playerData;
    /// The price on offer.
    int currentPrice = 0;

    /// Fills and opens the wholesale panel.
    void SetUpWholeSaleUI(const ProductsPtr& product, int _currentPrice, bool priceHigh);
    /// Buys the offer into the hands; nothing without an offer, money or free hands.
    void Buy();

private:
    void onCreate() override;
};
