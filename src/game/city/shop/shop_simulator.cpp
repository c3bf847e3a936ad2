/*
 * Runs a one-counter shop from a sequence that rolls for customers while the shop is open.
 * bringCustomer puts a copy of a random stock item on the counter, and SellProduct or Reject ends
 * the visit, called by the player, the agent or the leave timer. Both clear the same visit state,
 * so whatever a visit sets up must be undone in both. RefreshUI does more than draw: it also sets
 * the chance for the next roll and the price of the current sale. A hired agent works until his
 * FunctionTimer runs out or he is dismissed.
 */
#include "game/city/shop/shop_simulator.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/selectable.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/popups/popup.hpp"
#include "fmt/format.h"
#include "game/city/carrying/product_holder.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/city/npc/npc.hpp"
#include "game/city/npc/sp_npc_manager.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/game_data.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/world/prefab_data_manager.hpp"

namespace {

// Like show below, does nothing when the reference is unset or its object has gone, so callers
// pass their interface fields without testing them.
void write(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
    if (auto* l = label.get()) l->text = text;
}
void show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->setActive(on);
}
// Null when there is no hub or it has no sound manager; each caller tests the result before
// playing.
SoundManager* sounds() {
    auto* hub = Zt4Manager::Vantor.get();
    return hub ? hub->soundManager.get() : nullptr;
}
/// The customer's "wants something" marker: the pedestrian's own, or a child named "Mark".
engine::GameObject* markOf(engine::GameObject& customer) {
    if (auto* npc = customer.get<NPC>())
        if (auto* m = npc->markObj.get()) return m;
    return customer.child("Mark");
}

/// A pedestrian at the counter stands still: its walking and its reactions are off.
void holdStill(engine::GameObject& who, bool still) {
    if (auto* agent = who.get<engine::NavAgent>()) agent->setEnabled(!still);
    if (auto* npc = who.get<NPC>()) npc->setEnabled(!still);
    if (auto* behaviour = who.get<NPCBehavior>()) behaviour->setEnabled(!still);
}

}  // namespace

// --- stock ---------------------------------------------------------------------------------------

void ShopSimulator::AddProducts(ProductHolder& _holder) {
    // The key is copied at this moment, so Remove can still find the entry by key after the goods
    // object has gone.
    products.push_back(
        {engine::Ref<ProductHolder>(_holder), _holder.products ? _holder.products->ProductKey : ""});
}

bool ShopSimulator::Remove(const std::string& key) {
    auto it = std::find_if(products.begin(), products.end(),
                           [&](const ShopProducts& p) { return p.Prefab_ID == key; });
    if (it == products.end()) return false;
    products.erase(it);
    return true;
}

// Compares object addresses, not keys: with two items of the same key in stock, a sale takes out
// the one that was on the counter and leaves its twin.
bool ShopSimulator::RemoveHolder(const ProductHolder& holder) {
    auto it = std::find_if(products.begin(), products.end(),
                           [&](const ShopProducts& p) { return p.Holder.get() == &holder; });
    if (it == products.end()) return false;
    products.erase(it);
    return true;
}

engine::GameObject* ShopSimulator::RequestPrefab(const std::string& Prefab_ID) const {
    // The search ends at the first entry with the key, so the result is null when that entry's
    // object has gone.
    for (const auto& p : products)
        if (p.Prefab_ID == Prefab_ID) return p.Holder ? &p.Holder->gameObject() : nullptr;
    return nullptr;
}

// --- life ------------------------------------------------------------------------------------------

void ShopSimulator::onCreate() { audioSource = engine::Ref<engine::AudioSource>(get<engine::AudioSource>()); }

void ShopSimulator::onStart() {
    // This sequence never ends by itself; it also runs while the shop is closed or not yet owned,
    // and then skips the roll.
    start(customerLoop());
    RefreshUI();
    showCheckpoints();
    if (auto* events = VantorEvent::vantor.get()) {
        events->itsNight.subscribe([this] { start(notice(true)); }, this);
        events->itsDay.subscribe([this] { start(notice(false)); }, this);
    }
}

void ShopSimulator::onFrame() {
    if (!currentlyWorkingAgent || !functionTimer) return;
    // Copied every frame because SaveData stores remainingTime, not the timer itself.
    remainingTime = functionTimer->GetRemainingTime();
    // Measured against the full Duration, also for an agent resumed from a save: 75 s left of 300
    // fills a quarter. The lower bound of 1 prevents a division by zero.
    if (auto* fill = agentCooldownUI.get())
        fill->fillAmount = remainingTime / static_cast<float>(std::max(1, currentlyWorkingAgent->Duration));
}

// --- customers -----------------------------------------------------------------------------------

engine::Sequence ShopSimulator::customerLoop() {
    for (;;) {
        // The wait comes before the test, so a shop that has just opened gets its first roll at
        // the end of the wait already running, at most WaitTimer seconds later.
        co_await engine::seconds(static_cast<float>(WaitTimer));
        if (!shopIsOn) continue;
        const int r = engine::random().intRange(0, 99);
        // The roll is a whole number from 0 to 99 and equality counts: at 50 percent the 51 values
        // 0 to 50 bring a customer, and at 0 percent a roll of 0 still does.
        if (percentage >= static_cast<float>(r)) {
            engine::logInfo("Luck is on your side!");
            bringCustomer();
        } else {
            engine::logInfo("Luck is not on your side!");
        }
    }
}

void ShopSimulator::bringCustomer() {
    // Stock whose object has gone (sold elsewhere, picked up) is no stock.
    std::erase_if(products, [](const ShopProducts& p) { return !p.Holder; });
    // There is a single spot, so isFilled holds back a second customer even while CurrentCustomer
    // is below MaxCustomer.
    if (products.empty() || customerLocations.isFilled || CurrentCustomer >= MaxCustomer) return;
    // Must come before RefreshUI, which reads the goods of the shown item to fill the panel and
    // set the price.
    showItem();
    auto* spot = customerLocations.location.get();
    auto* crowd = npcManager.get();
    // The crowd's templates win whenever there are some; customerPrefabs serve only when the crowd
    // is missing or has none.
    const auto& figures = crowd && !crowd->npcPrefab.empty() ? crowd->npcPrefab : customerPrefabs;
    if (!figures.empty() && spot) {
        const int pick = engine::random().intRange(0, static_cast<int>(figures.size()) - 1);
        if (const engine::Template* t = figures[static_cast<std::size_t>(pick)]) {
            engine::GameObject& who = gameObject().scene().instantiate(*t, spot->transform().position(),
                                                                       spot->transform().rotation());
            holdStill(who, true);
            if (auto* mark = markOf(who)) mark->setActive(true);
            spawnedOBJ = who.ref();
        }
    }
    // Counted even when no figure could be placed for want of a template or a spot: the visit, its
    // sale and its leave timer work without one.
    customerLocations.isFilled = true;
    CurrentCustomer += 1;
    _totalCustomer += 1;
    react();
    RefreshUI();
    // Sale and departure race from here. With the defaults an agent sells after 3 s, well before
    // the customer gives up after 20 s; an agent slower than _madTimer would lose the customer.
    autoCoroutine = start(leaveTimer(static_cast<float>(_madTimer)));
    if (currentlyWorkingAgent) agentCoroutine = start(agentSale(currentlyWorkingAgent->SellingTimes));
}

// Picks the wanted item and remembers it in shownHolder_, by reference and not by index, because
// the stock list can change while the customer waits.
void ShopSimulator::showItem() {
    _selID = engine::random().intRange(0, static_cast<int>(products.size()) - 1);
    ProductHolder* shelf = products[static_cast<std::size_t>(_selID)].Holder.get();
    shownHolder_ = engine::Ref<ProductHolder>(shelf);
    if (!shelf) return;
    engine::GameObject& original = shelf->gameObject();
    // The copy appears where the goods stand unless the table names a spot for it.
    engine::Vec3 at = original.transform().position();
    if (auto* table = _Table.get(); table && !table->locations.empty())
        if (auto* spot = table->locations.front().get()) at = spot->transform().position();
    // An object without a template gets no copy on the counter, yet it is still the wanted item
    // and can be sold.
    if (const engine::Template* t = original.origin()) {
        engine::GameObject& copy = gameObject().scene().instantiate(*t, at);
        copy.name = "Counter " + original.name;
        copy.transform().setLocalScale(engine::Vec3(prductSize));
        if (auto* holder = copy.get<ProductHolder>()) {
            holder->products = shelf->products;
            // The copy only stands in for the goods: it is not added to the stock, and its own
            // holder stays off. SellProduct and Reject destroy it through shocaseProduct.
            holder->setEnabled(false);
            shocaseProduct = engine::Ref<ProductHolder>(holder);
        }
        // The copy on the counter is a picture: nothing falls or knocks into it.
        for (auto* c : copy.getAllInChildren<engine::Collider>(true)) c->setEnabled(false);
        if (auto* body = copy.get<engine::Rigidbody>()) {
            body->useGravity = false;
            body->isKinematic = true;
        }
    }
    // The real goods stay hidden for the length of the visit. Reject shows them again; SellProduct
    // destroys them.
    original.setActive(false);
}

const ShopProducts* ShopSimulator::shown() const {
    for (const auto& p : products)
        if (p.Holder && p.Holder == shownHolder_) return &p;
    return nullptr;
}

engine::Sequence ShopSimulator::leaveTimer(float seconds) {
    co_await engine::seconds(seconds);
    // Cleared first because Reject stops whatever autoCoroutine names, and here that would be the
    // very sequence making the call.
    autoCoroutine = 0;
    Reject();
}

engine::Sequence ShopSimulator::agentSale(float seconds) {
    if (auto* l = agentStatusTmp.get()) l->text = "Checking product..";
    co_await engine::seconds(seconds);
    agentCoroutine = 0;
    // The player may have sold the item, or the customer may have left, while the agent was
    // checking.
    if (CurrentCustomer > 0) {
        SellProduct();
        // Rolls 2 to 9 of 0 to 9 reset the status, so after about two sales in ten the label goes
        // on saying that the product is being checked.
        if (auto* l = agentStatusTmp.get(); l && engine::random().intRange(0, 9) >= 2)
            l->text = "STATUS: IDLE.";
    }
}

// The player's button and agentSale both end here, so the test for a customer makes a late second
// call harmless to the till and the counters.
void ShopSimulator::SellProduct() {
    if (CurrentCustomer <= 0) return;
    const ProductHolder* shelf = shownHolder_.get();
    const int price = shelf && shelf->products ? shelf->products->Price : _priceC;
    popup("SideNotification", _shopName, fmt::format("Sold {0} + {1}$", price, _priceC), Good);
    // _priceC was set by RefreshUI when the customer arrived. The money stays in the till until
    // CheckCashier moves it to the wallet.
    _shopMoney += _priceC;
    _priceC = 0;
    if (ProductHolder* sold = shownHolder_.get()) {
        // The entry leaves the stock together with its object, so the next visit cannot pick it.
        RemoveHolder(*sold);
        gameObject().scene().destroy(sold->gameObject());
        // Written at once, with the till: a sold item must not come back on the shelf.
        if (auto* store = PrefabDataManager::Instance.get()) {
            store->RemoveItem(sold->gameObject().name);
            store->SavePrefab();
        }
    }
    if (auto* copy = shocaseProduct.get()) gameObject().scene().destroy(copy->gameObject());
    shocaseProduct.reset();
    shownHolder_.reset();
    react();
    customerLeaves();
    RefreshUI();
    _selID = -1;
    // A leave timer left running would call Reject on the next customer: after a sale at 15 s of
    // 20, someone arriving 2 s later would be sent off after only 3 s.
    if (autoCoroutine) stop(autoCoroutine);
    autoCoroutine = 0;
}

// Ends a visit without a sale. The stock entry stays, so the same item can be wanted again by a
// later customer.
void ShopSimulator::Reject() {
    if (CurrentCustomer <= 0) return;
    if (auto* shelf = shownHolder_.get()) shelf->gameObject().setActive(true);
    if (auto* copy = shocaseProduct.get()) gameObject().scene().destroy(copy->gameObject());
    shocaseProduct.reset();
    shownHolder_.reset();
    react();
    customerLeaves();
    // Raised before RefreshUI so that the lost customer lowers the chance at once: one arrival and
    // one rejection give 1 / 2, or 50 percent.
    _totalReject += 1;
    RefreshUI();
    // Zero when leaveTimer made the call; otherwise the wait is still running and must not reach
    // the next customer.
    if (autoCoroutine) stop(autoCoroutine);
    autoCoroutine = 0;
    popup("SideNotification", "Failed", "A customer left", Bad);
}

// Shared end of both outcomes: lowers the count, sends the figure off and frees the spot. The
// callers run RefreshUI afterwards, because the panel hides only once the count is down.
void ShopSimulator::customerLeaves() {
    CurrentCustomer -= 1;
    if (auto* who = spawnedOBJ.get()) {
        auto* crowd = npcManager.get();
        auto* npc = who->get<NPC>();
        // The figure is removed at once in OptimizeMODE, or when it has neither a crowd to join
        // nor an exit to walk to.
        if (OptimizeMODE || (!(crowd && npc) && !customerExit)) {
            gameObject().scene().destroy(*who);
        } else {
            if (auto* mark = markOf(*who)) mark->setActive(false);
            // Walking was switched off at the counter, so it has to be on again before the crowd
            // or the exit walk takes over.
            holdStill(*who, false);
            if (crowd && npc) {
                crowd->AddNPC(*npc);
            } else if (auto* agent = who->get<engine::NavAgent>()) {
                // customerExit is set here: without a crowd to join, a missing exit has already
                // led to the removal above.
                agent->setDestination(customerExit->transform().position());
                // Out of sight by then, with no crowd to take it.
                gameObject().scene().destroy(*who, 12);
            }
        }
    }
    customerLocations.isFilled = false;
    spawnedOBJ.reset();
}

void ShopSimulator::react() {
    if (auto* a = audioSource.get(); a && reactSFX.valid()) a->playOneShot(reactSFX);
}

void ShopSimulator::RefreshUI() {
    write(t_totalCustomer, std::to_string(_totalCustomer));
    percentage = 0;
    // _totalCustomer counts arrivals, so a rejected customer is in both numbers: 10 arrivals with
    // 2 rejections give 10 / 12, shown as 83% because the fraction is cut off. The test also
    // prevents 0 / 0.
    if (_totalReject + _totalCustomer >= 1)
        percentage =
            static_cast<float>(_totalCustomer) / static_cast<float>(_totalReject + _totalCustomer) * 100.0f;
    // A shop with no history starts at 100, so its first roll with stock on the shelf is certain
    // to bring someone.
    if (_totalCustomer == 0) percentage = _totalReject > 0 ? 0.0f : 100.0f;
    write(t_money, fmt::format("{0}%", static_cast<int>(percentage)));
    write(t_status, shopIsOn ? "Turn Off" : "Turn On");
    engine::Ref<engine::GameObject> customerPanel = panels.empty() ? nullptr : panels[0];
    // CurrentCustomer must be up to date before the call, since it alone decides whether the panel
    // shows. The early return also leaves _priceC as it is.
    if (CurrentCustomer <= 0) {
        show(customerPanel, false);
        return;
    }
    show(customerPanel, true);
    const ProductHolder* shelf = shownHolder_.get();
    const Products* goods = shelf ? shelf->products.get() : nullptr;
    if (!goods) return;
    if (auto* icon = productIcon.get())
        icon->sprite = goods->Icon ? engine::ui::Sprite::whole(goods->Icon) : nullptr;
    write(t_productName, goods->ProductKey);
    // SellProduct pays this amount into the till, so a visit needs one refresh after its item has
    // been chosen.
    _priceC = goods->Price;
    write(t_price, fmt::format("{0}$", _priceC));
}

void ShopSimulator::ShopToggle() {
    // Closing only stops new rolls. A customer already at the counter stays and can still be
    // served or lost.
    shopIsOn = !shopIsOn;
    RefreshUI();
}

void ShopSimulator::BuyShop() {
    // Opens the naming panel and nothing more; the purchase itself happens in SetupShop.
    if (!ownShop) show(setupPanel, true);
}

void ShopSimulator::CancelShopBuy() { show(buyShopPanelUIPrimary, false); }

void ShopSimulator::SetupShop() {
    auto* hub = Zt4Manager::Vantor.get();
    // Tested before anything changes, so without a hub the shop stays unowned and no money is
    // taken.
    if (!hub) {
        engine::logWarning("We need ZT4 Manager");
        return;
    }
    // Without an input field the current name is kept.
    const std::string name = shopNameInput ? shopNameInput->text() : _shopName;
    ownShop = true;
    write(t_shopname, name);
    show(buyShopPanelUIPrimary, false);
    show(setupPanel, false);
    _shopName = name;
    if (auto* p = player.get()) p->ShopName = name;
    if (auto* purse = hub->currencyOwner.get()) purse->remove("Money", 1200);
    popup(
        "ButtonAlertPhoto", "Tutorial",
        "Now you become a shop owner!. There is few free product box. Unbox them and place anywhere in shop. "
        "Then Toggle on shop and start selling.",
        shoptut1);
    // Needs the new ownShop: it now hides checkpoint 0 and shows checkpoint 1.
    showCheckpoints();
    if (auto* missions = vantorMissionManager.get()) missions->MissionSuccessChecking(4);
}

void ShopSimulator::showCheckpoints() {
    if (checkPoints.size() > 0) show(checkPoints[0], !ownShop);
    if (checkPoints.size() > 1) show(checkPoints[1], ownShop);
}

// --- the agent -----------------------------------------------------------------------------------

void ShopSimulator::HireAgent(int id) {
    // One agent at a time; a second hire would overwrite the first one's figure and timer.
    if (currentlyWorkingAgent) return;
    if (id == 0 && !agents.empty()) {
        // SaveData stores this index, and LoadData resumes an agent only when it is 0 or more.
        agentID = 0;
        setupAgent(false);
    }
    if (auto* s = sounds()) s->OnClickSFX();
}

// Starts the agent for a new hire with his full Duration, or after a load with the remainingTime
// that LoadData has just read.
void ShopSimulator::setupAgent(bool fromSave) {
    if (agents.empty()) return;
    const ShopAgents& agent = agents.front();
    if (agent.AgentPrefab) {
        auto* spot = agentLocation.get();
        agentOBJ = gameObject()
                       .scene()
                       .instantiate(*agent.AgentPrefab, spot ? spot->transform().position() : engine::Vec3(0),
                                    spot ? spot->transform().rotation() : engine::identity())
                       .ref();
    }
    if (!fromSave && panels.size() > 1) show(panels[1], false);
    // Points into agents, so that list must not be resized or reordered while an agent works.
    currentlyWorkingAgent = &agent;
    const float seconds = fromSave ? remainingTime : static_cast<float>(agent.Duration);
    remainingTime = seconds;
    // functionTimer is the owning reference, as the timer's hook holds it only weakly; dropping it
    // ends the countdown without running the action.
    functionTimer = FunctionTimer::Create([this] { FiredAgent(); }, seconds);
    if (auto* fill = agentCooldownUI.get())
        if (auto* parent = fill->transform().parent()) parent->gameObject().setActive(true);
    // The status label belongs to the agent's own figure, so it is looked up anew for each agent
    // and stays unset when he has no figure.
    agentStatusTmp =
        engine::Ref<engine::ui::Label>(agentOBJ ? agentOBJ->getInChildren<engine::ui::Label>(true) : nullptr);
    if (auto* b = hireAgentButton.get()) b->interactable = false;
}

void ShopSimulator::FiredAgent() {
    // The salary is owed once: a dismissal before the time is up stops the timer for good.
    if (!currentlyWorkingAgent) return;
    // Read before the pointer is cleared. The salary is the full amount however long he worked:
    // dismissal after 10 s of 300 costs the same as the whole term.
    const int salary = currentlyWorkingAgent->Salary;
    currentlyWorkingAgent = nullptr;
    // This may be running as the timer's own action; the hook's locked pointer then keeps the
    // timer alive past the reset below.
    if (functionTimer) functionTimer->DestroySelf();
    functionTimer.reset();
    if (auto* a = agentOBJ.get()) gameObject().scene().destroy(*a);
    agentOBJ.reset();
    if (auto* hub = Zt4Manager::Vantor.get()) hub->CutMoney(salary);
    if (auto* fill = agentCooldownUI.get())
        if (auto* parent = fill->transform().parent()) parent->gameObject().setActive(false);
    if (auto* s = sounds()) s->OnClickSFX();
    if (auto* b = hireAgentButton.get()) b->interactable = true;
    // Together with the zero time below, this makes a later save say that nobody is working.
    agentID = -1;
    remainingTime = 0;
}

void ShopSimulator::HirePanel() {
    if (panels.size() > 1) show(panels[1], true);
}

void ShopSimulator::HirePanelHide() {
    if (panels.size() > 1) show(panels[1], false);
}

// --- the till ------------------------------------------------------------------------------------

void ShopSimulator::CheckCashier() {
    // An empty till only gives the error sound.
    if (_shopMoney <= 0) {
        if (auto* s = sounds()) s->OnErrorNotification();
        return;
    }
    if (auto* hub = Zt4Manager::Vantor.get()) hub->AddMoney(_shopMoney);
    _shopMoney = 0;
}

// --- night and day -------------------------------------------------------------------------------

engine::Sequence ShopSimulator::notice(bool night) {
    // The shop closes and the button locks only after this delay, so customers can still arrive in
    // the first seconds of the night.
    co_await engine::seconds(notificationDelay);
    if (night) {
        shopIsOn = false;
        if (auto* b = shopToggleButton.get()) b->interactable = false;
    } else {
        // Morning only unlocks the switch; the shop stays closed until the player turns it on.
        if (auto* b = shopToggleButton.get()) b->interactable = true;
    }
    // Only a shopkeeper is told when his shop may open or must close.
    if (!ownShop) co_return;
    if (night)
        popup(StyleID, "Good night!", "You can't keep open your market. Better is go to sleep!", Good);
    else
        popup(StyleID, "Good morning!", "You can now open your market shutter!", Good);
    if (auto* s = sounds()) s->OnNotification();
}

void ShopSimulator::popup(const std::string& style, const std::string& title, const std::string& text,
                          const engine::TexturePtr& picture) {
    auto* n = notificationHelperComponent.get();
    if (!n) return;
    // One helper serves all the shop's messages, so style, texts and picture are all set again
    // before each show; otherwise parts of the previous message would remain.
    n->setStyle(style);
    n->setTexts(title, text);
    n->setPicture(picture);
    n->show();
}

// --- saving --------------------------------------------------------------------------------------

void ShopSimulator::SaveData(GameData& data) {
    data.totalCustomer = _totalCustomer;
    data.totalReject = _totalReject;
    data.cash = _shopMoney;
    data.shop01 = ownShop;
    data.ShopName = _shopName;
    data.agentID = agentID;
    // Only meaningful together with agentID: LoadData needs both to bring the agent back.
    data.agentRemaingTime = remainingTime;
}

void ShopSimulator::LoadData(GameData& data) {
    // A load during an agent's work keeps him and his running time; setting him up again would add
    // a second figure and replace his timer.
    const bool working = currentlyWorkingAgent != nullptr;
    if (!working) {
        agentID = data.agentID;
        remainingTime = data.agentRemaingTime;
    }
    _totalCustomer = data.totalCustomer;
    _totalReject = data.totalReject;
    ownShop = data.shop01;
    _shopName = data.ShopName;
    write(t_shopname, _shopName);
    _shopMoney = data.cash;
    showCheckpoints();
    // Runs after the saved values are in place: index 0 with 120 s left resumes the agent for 120
    // s, while index -1 or no time left starts nobody.
    if (!working && agentID >= 0 && remainingTime > 0) setupAgent(true);
}
