/*
 * Carries a wholesale deal from price to hand-over. Each stand re-rolls its price on a timer;
 * interacting passes goods, price and direction to the buyer, which fills the panel and keeps the
 * offer until `Buy` completes it. The price is copied at that moment, so a later re-roll does not
 * change an open offer.
 */
#include "game/city/trade/wholesale.hpp"

#include <cmath>

#include "engine/math/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/popups/popup.hpp"
#include "fmt/format.h"
#include "game/city/carrying/player_pickup.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/interface/panels/ui_manager.hpp"

int WholeSellProduct::rollPrice(int basePrice, float v, float p) {
    const float f = v < 0.5f ? 1.0f - p / 100.0f : 1.0f + p / 100.0f;
    // Works in hundredths and rounds there first, so that a float just under a whole price does
    // not lose a unit in the final cut. Base 200 with v 0.3 and p 7.5 gives 18500 and so 185; base
    // 99 with v 0.7 and p 5 gives 10395, and 103.95 is cut to 103.
    const float x = f * static_cast<float>(basePrice) * 100.0f;
    const float cents = std::nearbyint(x);
    return static_cast<int>(cents / 100.0f);
}

void WholeSellProduct::reroll() {
    const float v = engine::random().value();
    const float p = engine::random().floatRange(minPercent, maxPercent);
    // Must use the same 0.5 threshold as `rollPrice`, or the panel's colour and indicator would
    // contradict the price.
    highPrice = v >= 0.5f;
    currentPrice = rollPrice(products ? products->Price : 0, v, p);
}

engine::Sequence WholeSellProduct::prices() {
    for (;;) {
        reroll();
        co_await engine::seconds(120);
    }
}

void WholeSellProduct::Interact() {
    if (auto* hub = Zt4Manager::Vantor.get())
        if (auto* buyer = hub->wholeSaleBuyer.get())
            buyer->SetUpWholeSaleUI(products, currentPrice, highPrice);
}

void WholeSaleBuyer::onCreate() {
    notificationHelper =
        engine::Ref<facilities::popups::NotificationHelper>(get<facilities::popups::NotificationHelper>());
    playerPickup = engine::Ref<PlayerPickup>(get<PlayerPickup>());
    playerData = engine::Ref<PlayerDatas>(get<PlayerDatas>());
}

void WholeSaleBuyer::SetUpWholeSaleUI(const ProductsPtr& product, int _currentPrice, bool priceHigh) {
    products = product;
    currentPrice = _currentPrice;
    if (auto* l = w_Name.get()) l->text = product ? product->ProductKey : "";
    if (auto* l = w_NormalPrice.get()) l->text = fmt::format("{0}$", product ? product->Price : 0);
    if (auto* l = w_CurrentPrice.get()) {
        l->text = fmt::format("{0}$", _currentPrice);
        // Red for a price rolled upwards, green for one rolled downwards.
        l->color = priceHigh ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1);
    }
    if (auto* i = w_Icon.get())
        i->sprite = product && product->Icon ? engine::ui::Sprite::whole(product->Icon) : nullptr;
    if (auto* o = w_goodIndicator.get()) o->setActive(!priceHigh);
    if (auto* o = w_badIndicator.get()) o->setActive(priceHigh);
    if (auto* ui = uiManager.get()) ui->OpenWholeSaleUI();
}

void WholeSaleBuyer::Buy() {
    auto* hub = Zt4Manager::Vantor.get();
    if (!products || !hub) return;
    if (hub->GetPlayerMoney() < currentPrice) return;
    auto* pickup = playerPickup.get();
    // The goods go into the hands before any money is taken, so a refused pick-up costs nothing
    // and leaves the offer standing.
    if (!pickup || !pickup->PickUp(products)) return;
    if (auto* purse = hub->currencyOwner.get()) purse->remove("Money", currentPrice);
    if (auto* ui = uiManager.get()) ui->CloseWholeSaleUI();
    if (auto* n = notificationHelper.get()) {
        n->setStyle("MoneyNotification");
        n->setStyleVariation(0);
        n->setTexts("-$", std::to_string(currentPrice));
        n->show();
    }
    if (auto* s = hub->soundManager.get()) s->OnCashSFX();
    // Clearing the offer makes another `Buy` return at its first test until a stand sets a new
    // one.
    products.reset();
    currentPrice = 0;
}
