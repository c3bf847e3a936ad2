// The own shop: customers by chance, sales into the till, rejections, the agent, the purchase of
// the shop and what of it lasts over a relaunch.
#include "engine/nav/nav_agent.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/label.hpp"
#include "game/city/npc/npc.hpp"
#include "game/city/npc/sp_npc_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/save/game_data.hpp"
#include "game/shop/shop_world.hpp"

namespace {

using Shop = ShopWorld;

// The expected share is served / (served + lost): 3 served and 1 lost give 75. With neither there
// is nothing to divide by, and the answer must be a full 100.
TEST_F(Shop, TheAcceptancePercentageFollowsServedAndLostCustomers) {
    struct Case {
        int customers, rejects;
        float percent;
    } cases[] = {{0, 0, 100}, {0, 3, 0}, {1, 1, 50}, {3, 1, 75}, {5, 0, 100}};
    for (const auto& c : cases) {
        shop->_totalCustomer = c.customers;
        shop->_totalReject = c.rejects;
        shop->RefreshUI();
        EXPECT_FLOAT_EQ(shop->percentage, c.percent) << c.customers << "/" << c.rejects;
    }
}

TEST_F(Shop, SellingOrRejectingWithNoCustomerDoesNothing) {
    stockShelf(1);
    // A price is set so that a sale slipping through without a customer would show up in the till.
    shop->_priceC = 30;
    shop->SellProduct();
    shop->Reject();
    EXPECT_EQ(shop->_shopMoney, 0);
    EXPECT_EQ(shop->_totalReject, 0);
    EXPECT_EQ(shop->CurrentCustomer, 0);
    EXPECT_EQ(shop->products.size(), 1u);
}

// The shelf is empty throughout: the first wait has the shop still closed, the second has it open,
// so the second result rests on the missing stock alone.
TEST_F(Shop, AClosedOrEmptyShopGetsNoCustomers) {
    step(6);
    EXPECT_EQ(shop->CurrentCustomer, 0);
    shop->ShopToggle();
    step(6);
    EXPECT_EQ(shop->CurrentCustomer, 0) << "no stock, no customer";
}

TEST_F(Shop, NightClosesTheShopAndDayOpensItButOnlyTheOwnerIsTold) {
    auto* notice = shop->notificationHelperComponent.get();
    ASSERT_TRUE(notice);
    for (bool owned : {false, true}) {
        shop->ownShop = owned;
        shop->shopIsOn = true;
        // The texts are cleared in each pass, so a greeting left from an earlier event cannot pass
        // for a new one.
        notice->setTexts("", "");
        VantorEvent::vantor->itsNight.invoke();
        // The greeting comes with a delay, so the test waits half a second beyond it. For a shop
        // without an owner the same wait shows that nothing arrives late.
        step(shop->notificationDelay + 0.5f);
        EXPECT_FALSE(shop->shopIsOn);
        EXPECT_EQ(notice->title, owned ? "Good night!" : "") << (owned ? "owner" : "no owner");
        VantorEvent::vantor->itsDay.invoke();
        step(shop->notificationDelay + 0.5f);
        EXPECT_EQ(notice->title, owned ? "Good morning!" : "") << (owned ? "owner" : "no owner");
    }
}

// Guards against selling by a remembered place in the stock list. With three cans, one is shown at
// the counter and another is then taken away, which can shift the list; the sale must still remove
// the can that was shown.
TEST_F(Shop, ASaleTakesTheShownItemIntoTheTillAndOffTheShelf) {
    stockShelf(3);
    awaitCustomer();
    ASSERT_EQ(shop->CurrentCustomer, 1);
    ASSERT_TRUE(shop->shocaseProduct);
    EXPECT_EQ(shop->_priceC, 30);
    // The stock changes under the customer: another can leaves the shelf first.
    ProductHolder* other = nullptr;
    // The can being shown is deactivated on the shelf, so an active holder is one that still
    // stands there. The last such holder is taken.
    for (auto& p : shop->products)
        if (p.Holder->gameObject().activeSelf()) other = p.Holder.get();
    ASSERT_NE(other, nullptr);
    select(other->gameObject());
    pickup->PickUp();
    pickup->DropProduct();
    step(0.05f);
    // What remains is the hidden can on offer and one visible can.
    ASSERT_EQ(shop->products.size(), 2u);
    // The hidden one is the one on the counter.
    std::string shownName;
    for (auto& p : shop->products)
        if (!p.Holder->gameObject().activeSelf()) shownName = p.Holder->gameObject().name;
    ASSERT_FALSE(shownName.empty());
    shop->SellProduct();
    step(0.05f);
    EXPECT_EQ(shop->_shopMoney, 30);
    EXPECT_EQ(shop->CurrentCustomer, 0);
    ASSERT_EQ(shop->products.size(), 1u);
    EXPECT_NE(shop->products[0].Holder->gameObject().name, shownName);
    EXPECT_EQ(record(shownName), nullptr);
    // The search includes inactive objects, because a sold can that was merely left hidden would
    // otherwise go unnoticed.
    EXPECT_EQ(rt->scene().findIncludingInactive(shownName), nullptr);
    EXPECT_FALSE(shop->shocaseProduct);
}

TEST_F(Shop, ACustomerNotServedInTwentySecondsLeavesAndTheItemGoesBack) {
    stockShelf(1);
    awaitCustomer();
    ASSERT_EQ(shop->CurrentCustomer, 1);
    // The pointer is kept over the whole wait: the very same object must be shown again, not a new
    // one made in its place.
    auto* can = &shop->products[0].Holder->gameObject();
    EXPECT_FALSE(can->activeSelf());
    step(19);
    EXPECT_EQ(shop->CurrentCustomer, 1);
    // 19 + 1.5 seconds crosses the limit of 20, while the check before it lies safely short of it.
    step(1.5f);
    EXPECT_EQ(shop->CurrentCustomer, 0);
    EXPECT_EQ(shop->_totalReject, 1);
    EXPECT_TRUE(can->activeSelf());
    EXPECT_EQ(shop->products.size(), 1u);
    EXPECT_FALSE(shop->customerLocations.isFilled);
}

TEST_F(Shop, TheCashierEmptiesTheTillIntoTheWallet) {
    shop->_shopMoney = 90;
    shop->CheckCashier();
    EXPECT_EQ(shop->_shopMoney, 0);
    EXPECT_EQ(purse->amount("Money"), startingMoney + 90);
    // Emptying a till that is already at 0 must leave the wallet at 5000 + 90 = 5090.
    shop->CheckCashier();
    EXPECT_EQ(purse->amount("Money"), startingMoney + 90);
}

// The base constructor has already built one world before extra is set, so the fixture must
// relaunch to get its agent. Because extra runs at the end of each build, the agent is on offer
// again after later relaunches too.
struct Agent : ShopWorld {
    Agent() {
        extra = [](engine::Scene& s) {
            ShopAgents a;
            a.AgentName = "Rafiq";
            a.Salary = 150;
            a.Duration = 300;
            a.SellingTimes = 2;
            s.find("Shop")->get<ShopSimulator>()->agents = {a};
        };
        relaunch();
    }
};

TEST_F(Agent, AnAgentSellsToArrivingCustomersAndIsPaidOnceAtTheEnd) {
    stockShelf(2);
    shop->HireAgent(3);
    EXPECT_EQ(shop->agentID, -1) << "only agent 0 is hired";
    shop->HireAgent(0);
    ASSERT_NE(shop->currentlyWorkingAgent, nullptr);
    // Hiring the agent who is already at work must not start a second job or a second wage.
    shop->HireAgent(0);
    awaitCustomer();
    // Longer than the 2 seconds of SellingTimes, so the agent has had time to serve the customer
    // without a call to SellProduct here.
    step(2.5f);
    EXPECT_EQ(shop->CurrentCustomer, 0);
    EXPECT_EQ(shop->_shopMoney, 30);
    const int wallet = purse->amount("Money");
    shop->FiredAgent();
    shop->FiredAgent();
    EXPECT_EQ(purse->amount("Money"), wallet - 150);
    // Runs past the full Duration of 300 seconds, so a timer that survived the firing would have
    // ended and paid a second 150.
    step(301);
    EXPECT_EQ(purse->amount("Money"), wallet - 150) << "the timer must not pay him again";
    EXPECT_EQ(shop->agentID, -1);
}

TEST_F(Agent, AWorkingAgentsTimeIsKeptOverARelaunch) {
    shop->HireAgent(0);
    step(100);
    EXPECT_NEAR(shop->remainingTime, 200, 1);
    relaunch();
    ASSERT_NE(shop->currentlyWorkingAgent, nullptr);
    // 300 - 100 leaves 200 seconds, and the relaunch neither refills nor uses up that time. The
    // tolerance of 1 covers the frames run at start.
    EXPECT_NEAR(shop->remainingTime, 200, 1);
    const int wallet = purse->amount("Money");
    // Just over the 200 seconds left: the job ends by itself and the wage is paid by this route as
    // well.
    step(205);
    EXPECT_EQ(shop->currentlyWorkingAgent, nullptr);
    EXPECT_EQ(purse->amount("Money"), wallet - 150);
}

// Both pointers are set again by extra in every build, so after a relaunch they refer to the new
// scene. A pointer copied from them before a relaunch would dangle.
struct Purchase : ShopWorld {
    VantorMissionManager* missions = nullptr;
    engine::ui::InputField* name = nullptr;
    Purchase() {
        extra = [this](engine::Scene& s) {
            missions = &s.create("Missions").add<VantorMissionManager>();
            MissionData buy;
            buy.MissionID = 4;
            buy.MissionReward = MissionReward::Money;
            buy.PriceReward = 500;
            missions->missionDatas = {buy};
            missions->missionsDataSaves = {{4, false}};
            auto* shopSim = s.find("Shop")->get<ShopSimulator>();
            shopSim->vantorMissionManager = engine::Ref<VantorMissionManager>(missions);
            name = &s.create("Name").add<engine::ui::InputField>();
            shopSim->shopNameInput = engine::Ref<engine::ui::InputField>(name);
        };
        relaunch();
        step(2.5f);
    }
};

TEST_F(Purchase, BuyingTheShopNamesItPaysAndCompletesItsMission) {
    name->setText("Mayer Dokan");
    shop->SetupShop();
    EXPECT_TRUE(shop->ownShop);
    EXPECT_EQ(shop->_shopName, "Mayer Dokan");
    // The price of 1200 goes out and the mission's reward of 500 comes in: 5000 - 1200 + 500 =
    // 4300.
    EXPECT_EQ(purse->amount("Money"), startingMoney - 1200 + 500);
    EXPECT_TRUE(missions->missionDatas[0].IsComplete);
    shop->_shopMoney = 70;
    shop->_totalCustomer = 4;
    shop->_totalReject = 1;
    shop->ShopToggle();
    relaunch();
    EXPECT_TRUE(shop->ownShop);
    EXPECT_EQ(shop->_shopName, "Mayer Dokan");
    EXPECT_EQ(shop->_shopMoney, 70);
    EXPECT_EQ(shop->_totalCustomer, 4);
    EXPECT_EQ(shop->_totalReject, 1);
    EXPECT_FALSE(shop->shopIsOn) << "every load starts closed";
}

}  // namespace

namespace {

// The walker template is owned by the fixture because the crowd holds a bare pointer to it. As
// with the other fixtures, a relaunch is needed for extra to take effect.
struct ShopCrowd : ShopWorld {
    std::unique_ptr<engine::Template> walker;
    SpNpcManager* crowd = nullptr;
    ShopCrowd() {
        walker = std::make_unique<engine::Template>("Walker", [](engine::GameObject& root) {
            root.add<engine::CapsuleCollider>();
            root.add<engine::NavAgent>();
            auto& npc = root.add<NPC>();
            npc.isAudience = true;
            auto& mark = root.scene().create("Health Mark", &root.transform());
            npc.markObj = mark.ref();
            // The mark starts hidden, so finding it active later shows that the shop turned it on.
            mark.setActive(false);
        });
        extra = [this](engine::Scene& s) {
            crowd = &s.create("Crowd").add<SpNpcManager>();
            crowd->npcPrefab = {walker.get()};
            // The crowd is kept from spawning by itself, so that the walker in the test is there
            // on the shop's account.
            crowd->canSpawn = false;
            s.find("Shop")->get<ShopSimulator>()->npcManager = engine::Ref<SpNpcManager>(crowd);
        };
        relaunch();
    }
};

TEST_F(ShopCrowd, ACustomerComesFromTheCrowdStandsStillAndRejoinsItOnLeaving) {
    stockShelf(1);
    awaitCustomer();
    ASSERT_EQ(shop->CurrentCustomer, 1);
    // The object is held across the rejection on purpose: the customer is not destroyed but handed
    // back, and the same NPC must turn up in the crowd's list.
    auto* who = shop->spawnedOBJ.get();
    ASSERT_NE(who, nullptr);
    auto* npc = who->get<NPC>();
    ASSERT_NE(npc, nullptr);
    // Standing still means that both the NPC and its NavAgent are disabled; both must come back on
    // leaving, or the walker would stay frozen at the counter.
    EXPECT_FALSE(npc->enabled());
    EXPECT_FALSE(who->get<engine::NavAgent>()->enabled());
    EXPECT_TRUE(npc->markObj->activeSelf());
    shop->Reject();
    step(0.1f);
    EXPECT_TRUE(npc->enabled());
    EXPECT_TRUE(who->get<engine::NavAgent>()->enabled());
    EXPECT_FALSE(npc->markObj->activeSelf());
    bool joined = false;
    for (auto& n : crowd->npcs) joined = joined || n.get() == npc;
    EXPECT_TRUE(joined);
}

}  // namespace
