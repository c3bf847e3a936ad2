/*
 * Turns the player's presses and steps into purchases and panels. The cart and the crowbar seller
 * follow one path: reach the wallet and stats through the `Zt4Manager::Vantor` hub, give up if
 * either is gone, run the refusals, then take the money before giving the goods. The zones react
 * to colliders tagged "Player" and show or hide panels. References are tested at each use, so an
 * unset panel, animator or notification just drops that part of the reaction.
 */
#include "game/city/trade/street_trade.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/tween.hpp"
#include "facilities/popups/popup.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/city/trade/shop_manager.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/interface/panels/panel_motion.hpp"

namespace {

bool isPlayer(const engine::Collider& c) { return c.gameObject().compareTag("Player"); }

// Does nothing without a notification component, so callers pass the looked-up pointer untested.
void say(facilities::popups::NotificationHelper* n, const char* title, const char* text) {
    if (!n) return;
    n->setTexts(title, text);
    n->show();
}

void popIn(engine::GameObject& panel) {
    panel.setActive(true);
    panels::scaleTo(panel, engine::Vec3(1, 1, 0), 0.2f, engine::Ease::InOutQuint);
}

void popOut(engine::GameObject& panel) {
    // The panel stays active until the shrink ends, or it would vanish at once. The callback holds
    // a reference rather than the object, because the panel may be destroyed during those 0.2
    // seconds.
    panels::scaleTo(panel, engine::Vec3(0), 0.2f, engine::Ease::InBack).onComplete([ref = panel.ref()] {
        if (auto* p = ref.get()) p->setActive(false);
    });
}

}  // namespace

// --- food cart -----------------------------------------------------------------------------------

void Food_Cart::onCreate() {
    notificationHelper =
        engine::Ref<facilities::popups::NotificationHelper>(get<facilities::popups::NotificationHelper>());
}

void Food_Cart::OnBuy() {
    auto* hub = Zt4Manager::Vantor.get();
    auto* vitals = hub ? hub->p_datas.get() : nullptr;
    if (!vitals) return;
    // Fullness is tested before money: at hunger 90 or more the player hears that, even with an
    // empty wallet, and pays nothing.
    if (vitals->hunger >= 90) {
        say(notificationHelper.get(), "Sorry", "Your hunger is full.");
    } else if (hub->GetPlayerMoney() >= FoodPrice) {
        hub->CutMoney(FoodPrice);
        vitals->AddHunger(FoodPrice);
    } else {
        say(notificationHelper.get(), "Sorry", "Insufficient balance.");
    }
}

// --- crowbar -------------------------------------------------------------------------------------

void Sellerzt::onCreate() {
    notificationHelperComponent =
        engine::Ref<facilities::popups::NotificationHelper>(get<facilities::popups::NotificationHelper>());
}

void Sellerzt::Interact() {
    auto* hub = Zt4Manager::Vantor.get();
    auto* p = hub ? hub->p_datas.get() : nullptr;
    if (!p) return;
    // Tested before the wallet, so a second visit costs nothing and leaves only a log line.
    // `hasCrowbar` is the flag that keeps this a single sale.
    if (p->hasCrowbar) {
        engine::logInfo(" Already you have");
        return;
    }
    if (hub->GetPlayerMoney() < 40) {
        if (auto* n = notificationHelperComponent.get()) n->show();
        return;
    }
    hub->CutMoney(40);
    p->hasCrowbar = true;
    p->CheckCrowbar();
}

// --- shutter -------------------------------------------------------------------------------------

void Shutter::onCreate() {
    helperComponent =
        engine::Ref<facilities::popups::NotificationHelper>(get<facilities::popups::NotificationHelper>());
}

void Shutter::Interact() {
    engine::logInfo("Yay");
    auto* shop = player.get();
    if (!shop || !shop->ownShop) {
        say(helperComponent.get(), "NOPE!",
            "You are not owner of this shop! Please buy this shop then try to open");
        return;
    }
    if (auto* a = animator.get()) {
        // Both flags are taken from the state before the flip below. From the initial false, the
        // first use sets Close to false and Open to true, and then `_shutterOn` becomes true;
        // flipping first would swap the two movements.
        a->setBool("Close", _shutterOn);
        a->setBool("Open", !_shutterOn);
    }
    _shutterOn = !_shutterOn;
    if (auto* s = audioSource.get(); s && clip.valid()) {
        s->setClip(clip);
        s->play();
    }
}

// --- opening hours -------------------------------------------------------------------------------

void HardwareShop::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    // Comes before the showroom test, so the walking animation is brought to rest in vehicle zones
    // too.
    if (auto* hub = GameManager::Vantor.get())
        if (auto* a = hub->playerAniamtor.get()) a->setFloat("Speed", 0);
    if (s_Vehicle) return;
    // Without a time manager the hour counts as 12, which lies within opening hours, so the offer
    // is shown.
    const int hour = TimeManager::Instance ? TimeManager::Instance->timestamp.hour : 12;
    if (!openAt(hour)) {
        if (auto* closed = NotAvailavleUI.get()) popIn(*closed);
        return;
    }
    auto* offer = TriggredUI.get();
    if (!offer) return;
    // Starts the pop from nothing. A round-the-clock shop skips this and grows from whatever scale
    // its panel already has.
    if (!_24Service) offer->transform().setLocalScale(engine::Vec3(0));
    popIn(*offer);
}

// Closes both panels, since the hour is read only on entry: a player who came in at 22 still has
// the offer open at 23, and leaving must close what was shown, not what the hour now says.
void HardwareShop::onTriggerExit(engine::Collider& other) {
    if (!isPlayer(other) || s_Vehicle) return;
    if (auto* offer = TriggredUI.get()) popOut(*offer);
    if (auto* closed = NotAvailavleUI.get()) popOut(*closed);
}

// --- property offer ------------------------------------------------------------------------------

void CheckPoint::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other))
        if (auto* o = ui.get()) o->setActive(true);
}

void CheckPoint::onTriggerExit(engine::Collider& other) {
    if (isPlayer(other))
        if (auto* o = ui.get()) o->setActive(false);
}

// --- the shop zone -------------------------------------------------------------------------------

void ShopManager::onTriggerExit(engine::Collider& other) {
    if (!isPlayer(other)) return;
    if (auto* hub = GameManager::Vantor.get())
        if (auto* setup = hub->tabletSetupUI.get()) setup->setActive(false);
}
