/*
 * Drives the laptop's screens and the shop on them. Screens are objects switched on and off, and
 * what is shown serves as the navigation state that onClickBack reads. onClickCheckOut sets the
 * product and its price, the plus and minus buttons update the total, and onClickOrder sends that
 * stored selection and total to the game hub. Ordering sets the hub's DeliveryisRunning, which
 * makes check-out refuse further products while it is set.
 */
#include "game/city/laptop/laptop.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "fmt/format.h"
#include "game/city/trade/price_list.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"

namespace {

void show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->setActive(on);
}
bool shown(const engine::Ref<engine::GameObject>& obj) {
    auto* o = obj.get();
    return o && o->activeSelf();
}

// One row per product id, so the order of the rows matters: id 1 is the laptop. The member
// pointers name the field to read, and the price and picture are fetched at check-out. The row
// count is written out as a bound in onClickCheckOut and onClickOrder, so a new row needs both
// changed.
struct Offer {
    const char* shown;
    const char* ordered;
    int PriceList::*price;
    engine::TexturePtr GameAssets::*picture;
};
// Ketchup is shown as the stall has always spelled it, and ordered by its real name.
constexpr Offer kOffers[] = {
    {"Kethcup", "Ketchup", &PriceList::Kethcup_Price, &GameAssets::_kethcup_sprite},
    {"Laptop", "Laptop", &PriceList::Laptop_Price, &GameAssets::_Laptop_sprite},
    {"Soda", "Soda", &PriceList::SodaCan_Price, &GameAssets::_Soda_sprite},
};

}  // namespace

engine::Sequence Laptop::boot() {
    show(_Screen_off, false);
    show(_Screen_Booting, true);
    co_await engine::seconds(3);
    show(_Screen_home, true);
    // Set only after the three seconds, so onTriggerEnter still treats a booting laptop as
    // switched off.
    powerOn = true;
}

void Laptop::ShutDown() {
    show(_Screen_off, true);
    show(_Screen_home, false);
    if (auto* hub = GameManager::Vantor.get()) hub->PowerOffLaptop();
    powerOn = false;
}

void Laptop::onclickShopora() { show(_Screen_Shopora, true); }

void Laptop::showTotal() {
    // onClickOrder charges this stored total, so a change of quantity or price during check-out
    // has to pass through here. Three pieces at 20 give 60, shown as "60$".
    finalprice = quantity * price;
    if (auto* l = productPrice.get()) l->text = fmt::format("{}$", finalprice);
}

void Laptop::onClickCheckOut(int id) {
    auto* hub = GameManager::Vantor.get();
    if (hub && hub->DeliveryisRunning) {
        show(_ProductList, false);
        show(_Screen_youcantordernow, true);
        if (auto* l = causetext.get()) l->text = "Cause: Your another product is currently arriving";
        return;
    }
    show(_ProductList, false);
    selectedID = id;
    // The quantity carries over from the previous check-out unless onClickHome has reset it to 1.
    if (auto* l = QuantiyText.get()) l->text = std::to_string(quantity);
    if (id >= 0 && id < 3) {
        const Offer& o = kOffers[id];
        auto* assets = hub ? hub->gameAssets.get() : nullptr;
        auto* prices = assets ? assets->pricelist.get() : nullptr;
        price = prices ? prices->*o.price : 0;
        if (auto* l = productName.get()) l->text = o.shown;
        if (auto* image = pickedITemImage.get()) {
            const engine::TexturePtr picture = assets ? assets->*o.picture : nullptr;
            // A missing picture clears the sprite, so the previous product's picture does not stay
            // beside the new name.
            image->sprite = picture ? engine::ui::Sprite::whole(picture) : nullptr;
        }
        showTotal();
    }
    show(_checkout, true);
}

void Laptop::Q_Minus() {
    // The two buttons keep the quantity between 1 and 10; at either end the press does nothing.
    if (quantity <= 1) return;
    quantity -= 1;
    if (auto* l = QuantiyText.get()) l->text = std::to_string(quantity);
    showTotal();
}

void Laptop::Q_Plus() {
    if (quantity >= 10) return;
    quantity += 1;
    if (auto* l = QuantiyText.get()) l->text = std::to_string(quantity);
    showTotal();
}

void Laptop::onClickOrder() {
    // Keeps the index into kOffers within the table; other ids are dropped without a message.
    if (selectedID < 0 || selectedID > 2) return;
    auto* hub = GameManager::Vantor.get();
    if (!hub) return;
    // A balance equal to the total is enough: with a total of 60, 60 goes through and 59 is
    // refused.
    if (hub->money < finalprice) {
        show(_checkout, false);
        show(_Screen_youcantordernow, true);
        if (auto* l = causetext.get()) l->text = "Cause: you don't have sufficient balance";
        return;
    }
    hub->Order(quantity, kOffers[selectedID].ordered, finalprice);
    hub->DeliveryisRunning = true;
    show(_ProductList, false);
    show(_checkout, false);
    show(_Screen_Success, true);
}

// Id 1 returns from check-out to the list and id 0 closes the marketplace; the quantity is reset
// for any id.
void Laptop::onClickHome(int id) {
    if (id == 1) {
        show(_checkout, false);
        show(_ProductList, true);
    } else if (id == 0) {
        show(_Screen_Shopora, false);
    }
    quantity = 1;
}

void Laptop::onClickBack() {
    if (!shown(_Screen_Shopora)) return;
    // Check-out is tested first because the marketplace screen is still shown beneath it; this way
    // one press goes back one level.
    if (shown(_checkout)) {
        show(_checkout, false);
        show(_ProductList, true);
        return;
    }
    // Back from the list leaves the marketplace with its list in place: hiding the list alone
    // would open the marketplace empty the next time.
    show(_ProductList, true);
    show(_Screen_Shopora, false);
}

void Laptop::Backfromsuccesfull() {
    show(_Screen_Success, false);
    show(_ProductList, true);
}

void Laptop::BackfromCheckOut() {
    show(_ProductList, true);
    show(_checkout, false);
}

void Laptop::BackfromFailed() {
    show(_ProductList, true);
    show(_Screen_youcantordernow, false);
}

void Laptop::onTriggerEnter(engine::Collider& other) {
    // Only a laptop that is switched off registers itself with the hub; one already running leaves
    // the hub's reference alone.
    if (!other.gameObject().compareTag("Player") || powerOn) return;
    if (auto* hub = GameManager::Vantor.get()) hub->_tabletOBJ = gameObject().ref();
}

void Laptop::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (auto* hub = GameManager::Vantor.get()) hub->LaptopShutDown();
}
