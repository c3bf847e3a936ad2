/*
 * Drives the scene hub through its public calls and reads the results from money, labels, toasts,
 * panels and the store of placed objects. A test builds its city, hands the hub the panels and
 * objects it needs, acts, and lets time run with frame or run where the effect is delayed.
 * Anything that must be there before the scene starts goes into configure, ahead of the call to
 * city(). References into the hub stay empty unless a test fills them, so those assignments come
 * before the action that uses them.
 */
#include "engine/physics/collider.hpp"
#include "engine/storage/records.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/city/carrying/raycast_for_pick.hpp"
#include "game/city/jobs/ricksha_m.hpp"
#include "game/city/jobs/rickshaw_point.hpp"
#include "game/city/quests/mission_waypoint.hpp"
#include "game/city/quests/quest_giver.hpp"
#include "game/core/hubs/mission_manager.hpp"
#include "game/interface/minimap/minimap_camera_follow.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "game/support/city.hpp"

namespace {

// Counts the saves the scene makes.
struct SaveCounter : engine::Component, iDataPersistance {
    // Points at a counter in the test and must be set before the first save, which writes through
    // it.
    int* saves = nullptr;
    void LoadData(GameData&) override {}
    void SaveData(GameData&) override { ++*saves; }
};

// The city fixture with two helpers for scene objects: one gives a pointer to an object the scene
// owns, the other wraps the same thing in the Ref that the hub's fields take.
struct SceneHub : CityFixture {
    engine::GameObject* object(const char* name, bool active = true) {
        auto& o = rt.scene().create(name);
        o.setActive(active);
        return &o;
    }
    engine::Ref<engine::GameObject> ref(const char* name, bool active = true) {
        return engine::Ref<engine::GameObject>(object(name, active));
    }
};

}  // namespace

TEST_F(SceneHub, ToastsStayForTheirSecondsAndWaitWhileThePauseMenuIsOpen) {
    auto& c = city();
    c.hub->Notification("first", 1);
    c.hub->Notification("second", 3);
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(played("toast"), 2);
    run(1.1f);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"second"});
    // Despite how it reads, false opens the menu and stops time, and true closes it. Called with
    // no argument, it switches to whichever state it is not in.
    c.hub->menuToggle(false);
    EXPECT_TRUE(c.menuPanel->activeSelf());
    EXPECT_EQ(rt.timeScale(), 0);
    // A hundred frames of 0.05 make 5 s, far more than the 1.9 s the second toast has left, so a
    // wait that ignored the pause would have ended.
    for (int i = 0; i < 100; ++i) rt.frame(0.05f);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"second"}) << "its wait does not run down";
    c.hub->menuToggle(true);
    EXPECT_EQ(rt.timeScale(), 1);
    run(2);
    EXPECT_TRUE(toastTexts().empty());
    c.hub->menuToggle();
    EXPECT_EQ(rt.timeScale(), 0);
    c.hub->menuToggle();
    EXPECT_EQ(rt.timeScale(), 1);
}

TEST_F(SceneHub, TheGiftPaysFiveHundredOnceClaimedAndTheLabelSaysSo) {
    auto& c = city();
    c.hub->ClaimGift();
    EXPECT_EQ(c.hub->money, 500);
    EXPECT_EQ(c.moneyLabel->text, "500$");
    EXPECT_FALSE(c.giftPanel->activeSelf());
    EXPECT_TRUE(c.hub->GiftClaimed);
    // A second city() starts the scene afresh and c then reads the new one. The claim was never
    // saved, so the gift is on offer again.
    city();
    EXPECT_TRUE(c.giftPanel->activeSelf()) << "not saved: offered again";
}

// Money goes to a fixed 500 rather than to nothing, and it is set, not added: 12000 becomes 500.
// Ownership and quest flags are cleared and health is filled.
TEST_F(SceneHub, APartialResetKeepsFiveHundredAndFullVitals) {
    auto& c = city();
    c.hub->money = 12000;
    c.hub->shop1 = true;
    c.hub->quest06 = true;
    c.vitals->_health = 20;
    c.hub->ResetData();
    EXPECT_EQ(c.hub->money, 500);
    EXPECT_FALSE(c.hub->shop1 || c.hub->quest06 || c.hub->tablet);
    EXPECT_EQ(c.vitals->_health, 100);
}

// Selecting the box tells the hub what it holds, and Unpack then swaps it for single goods.
// Objects, records, the file and the number of saves are all checked, since they have to agree.
TEST_F(SceneHub, UnpackingALaptopBoxMakesOneTabletARecordAndAWriteEach) {
    int saves = 0;
    // The counter is added in configure so that it is part of the scene from its start.
    configure = [&](City& c) { c.player->add<SaveCounter>().saves = &saves; };
    auto& c = city();
    auto& box = rt.scene().instantiate(boxTemplate(), {1, 0, 1});
    c.placed->AddItem(box, "Paper_Box", "Laptop", 3, "Paperbox");
    c.hub->PickItemUI(3, "Laptop", "Paperbox", box);
    // Setting the scene up, adding the box and selecting it may have saved as well; counting from
    // here leaves just the writes made by Unpack.
    saves = 0;
    c.hub->Unpack();
    rt.frame(0.02f);
    // AddItem gave the box this name, the prefab's name with a running number. A frame has passed,
    // so the destroyed box is out of the scene.
    EXPECT_FALSE(rt.scene().find("Paper_Box0"));
    std::vector<std::string> ids;
    for (auto& item : c.placed->itemDB.items) ids.push_back(item.ItemID);
    // A box of laptops unpacks into objects called Tablet, numbered in the order they are made.
    EXPECT_EQ(ids, (std::vector<std::string>{"Tablet0", "Tablet1", "Tablet2"}));
    for (const auto& id : ids) {
        auto* tablet = rt.scene().find(id);
        ASSERT_TRUE(tablet);
        // Each tablet stands for a single item, so the box's quantity of 3 is split and not copied
        // to all three.
        EXPECT_EQ(tablet->get<PaperBox>()->quantity, 1);
        EXPECT_EQ(tablet->transform().position(), engine::Vec3(1, 0, 1));
    }
    // Read back from the written file, which shows that the last tablet reached storage and not
    // just the list in memory.
    EXPECT_NE(folder.read("placed_objects.xml")->find("Tablet2"), std::string::npos);
    EXPECT_EQ(saves, 3) << "the store is written once per tablet";
    EXPECT_TRUE(c.hub->_ItemName.empty());

    // A box of nothing leaves nothing.
    auto& empty = rt.scene().instantiate(boxTemplate());
    c.placed->AddItem(empty, "Paper_Box", "Ketchup", 0, "Paperbox");
    c.hub->PickItemUI(0, "Ketchup", "Paperbox", empty);
    c.hub->Unpack();
    // Still the three tablets: the empty box has lost its own record and added none.
    EXPECT_EQ(c.placed->itemDB.items.size(), 3u);
}

TEST_F(SceneHub, UnpackedGoodsStandOnTheStreetABoxWasPressedInto) {
    auto& c = city();
    // The street's surface at 0.15 over the earth, and a board well over the box.
    auto slab = [&](const char* name, float top, float thick) {
        auto& o = rt.scene().create(name);
        auto& b = o.add<engine::BoxCollider>();
        b.size = {6, thick, 6};
        b.center = {0, top - thick / 2, 0};
    };
    slab("Earth", -0.03f, 1);
    slab("Street", 0.15f, 0.1f);
    slab("Awning", 1.4f, 0.05f);
    // A box sunk to -0.1 has its goods raised to the street at 0.15, not left on the earth below
    // it nor put on the awning above. A box at 0.6 keeps its height, so goods are lifted out of
    // the ground but never lowered to it.
    struct Case {
        float boxAt, goodsAt;
    } cases[] = {{-0.1f, 0.15f}, {0.15f, 0.15f}, {0.6f, 0.6f}};
    for (const auto& k : cases) {
        auto& box = rt.scene().instantiate(boxTemplate(), {1, k.boxAt, 1});
        // The box has a collider of its own, which must not count as ground: at 0.6 its top is at
        // 0.78, and goods put there would fail the check.
        box.add<engine::BoxCollider>().size = {0.4f, 0.36f, 0.4f};
        c.placed->AddItem(box, "Paper_Box", "Laptop", 1, "Paperbox");
        rt.frame(0.02f);
        c.hub->PickItemUI(1, "Laptop", "Paperbox", box);
        c.hub->Unpack();
        rt.frame(0.02f);
        // The newest record belongs to the tablet just made, as the earlier cases leave theirs in
        // the store.
        auto* tablet = rt.scene().find(c.placed->itemDB.items.back().ItemID);
        ASSERT_TRUE(tablet);
        EXPECT_NEAR(tablet->transform().position().y, k.goodsAt, 1e-3f) << "box at " << k.boxAt;
    }
}

TEST_F(SceneHub, DroppingPutsTheItemDownAndATrashBagIsNotKept) {
    auto& c = city();
    c.hub->_Soda = ref("Soda In Hand");
    c.hub->DropLoc = ref("Drop Point");
    c.hub->DropLoc->transform().setPosition({2, 0, 3});
    c.hub->PickItemUI(1, "Soda", "Item");
    // These flags are set by hand to stand for an item held in the hands. While busy is set, a new
    // selection is ignored.
    c.hub->Itempicked = c.hub->busy = true;
    c.hub->PickItemUI(1, "Ketchup", "Item");
    EXPECT_EQ(c.hub->_ItemName, "Soda") << "ignored while busy";
    c.hub->DropItemBTN();
    EXPECT_FALSE(c.hub->_Soda->activeSelf());
    auto* soda = rt.scene().find("Soda0");
    ASSERT_TRUE(soda);
    // The dropped item is a new object at the drop point; the model in the hand is just hidden.
    EXPECT_EQ(soda->transform().position(), engine::Vec3(2, 0, 3));
    EXPECT_EQ(played("pick up"), 1);
    EXPECT_FALSE(c.hub->busy || c.hub->Itempicked);

    c.hub->PickItemUI(1, "Trashbag", "Item");
    c.hub->DropItemBTN();
    // The one record is the soda's from before, so the bag has added nothing.
    EXPECT_EQ(c.placed->itemDB.items.size(), 1u) << "the bag is made but not recorded";
    EXPECT_EQ(played("pick up"), 2);

    c.hub->PickItemUI(1, "Teapot", "Item");
    c.hub->DropItemBTN();
    // An item the drop does not know stays selected instead of being lost.
    EXPECT_EQ(c.hub->_ItemName, "Teapot") << "no case: left as it is";
}

TEST_F(SceneHub, SellingACarriedItemAwardsExperience) {
    auto& c = city();
    struct {
        const char* item;
        int lo, hi;
    } cases[] = {{"Laptop", 3, 3}, {"Ketchup", 3, 4}, {"Soda", 5, 9}};
    for (auto& k : cases) {
        // Experience can vary within a range, so one sale proves little; twenty make a value
        // outside the bounds likely to show.
        for (int i = 0; i < 20; ++i) {
            // Level and experience go back to zero before each sale, so the figure read afterwards
            // is that sale's award alone.
            c.hub->vantor_Level->SetupLevel(0, 0);
            c.hub->PickItemUI(1, k.item, "Item");
            c.hub->SoldProduct();
            EXPECT_GE(c.hub->experience, k.lo) << k.item;
            EXPECT_LE(c.hub->experience, k.hi) << k.item;
            EXPECT_TRUE(c.hub->_ItemName.empty());
        }
    }
    // Only the laptop must be a single item; the others sell by their name.
    c.hub->vantor_Level->SetupLevel(0, 0);
    c.hub->PickItemUI(4, "Laptop", "Paperbox");
    c.hub->SoldProduct();
    EXPECT_EQ(c.hub->_ItemName, "Laptop") << "a laptop box is not sold";
    c.hub->PickItemUI(4, "Ketchup", "Paperbox");
    c.hub->SoldProduct();
    EXPECT_TRUE(c.hub->_ItemName.empty());
    EXPECT_GE(c.hub->experience, 3);

    // The laptop's award is a fixed 3, so 98 becomes 101, which is enough for the first level.
    c.hub->vantor_Level->SetupLevel(0, 98);
    c.hub->PickItemUI(1, "Laptop", "Item");
    c.hub->SoldProduct();
    EXPECT_EQ(c.hub->level, 1);
    // The whole list is compared, so the sales themselves must not have raised toasts that are
    // still showing.
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"You reached level: 1"});
}

// The price is 1000 with the limit included: 999 is refused and 1000 leaves exactly zero. A wrong
// name is reported on the status label, while a lack of money is reported by a toast.
TEST_F(SceneHub, BuyingTheShopNeedsItsPriceExactlyAndTheRightName) {
    auto& c = city();
    auto& panel = *object("Property Panel");
    c.hub->propertyUIPanel = engine::Ref<engine::GameObject>(panel);
    c.hub->propertyName = "Garage";
    c.hub->buyproperty();
    EXPECT_EQ(c.statusLabel->text, "Property name isnt same.");
    EXPECT_EQ(c.statusLabel->color, engine::Color(1, 0, 0, 1));
    c.hub->propertyName = "Shop";
    c.hub->money = 999;
    c.hub->buyproperty();
    EXPECT_FALSE(c.hub->shop1);
    EXPECT_EQ(toastTexts().back(), c.assets->insufficiant_String);
    c.hub->money = 1000;
    c.hub->buyproperty();
    EXPECT_TRUE(c.hub->shop1);
    EXPECT_EQ(c.hub->money, 0);
    EXPECT_EQ(c.moneyLabel->text, "0$");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(toastTexts().back(), c.assets->PaymentSuccess_String + "-1000$");
}

// Follows an offer through its three steps: Rickshaw keeps it, OnAcceptPassenger starts the ride
// and OnCompletePassenger undoes what the start switched on.
TEST_F(SceneHub, TheRickshawOfferIsKeptAcceptedAndEnded) {
    auto& c = city();
    auto& giver = rt.scene().create("Quests").add<QuestGiver>();
    auto& waypoint = rt.scene().create("Marker").add<MissionWaypoint>();
    giver.missionWaypoint = engine::Ref<MissionWaypoint>(waypoint);
    giver.waypointMarkerUI = ref("Marker UI", false);
    c.hub->questGiver = engine::Ref<QuestGiver>(giver);
    auto& walker = c.player->add<ThirdPersonController>();
    c.hub->player_Controller = engine::Ref<ThirdPersonController>(walker);
    c.hub->Rickshaw_P = ref("Offer Panel");
    c.hub->QuestPanel = ref("Quest Panel", false);
    auto& progress = label(rt.scene(), "Progress");
    c.hub->questQuantityText = engine::Ref<engine::ui::Label>(progress);

    // With no offer kept, nothing happens.
    c.hub->OnAcceptPassenger();
    c.hub->OnCompletePassenger();
    EXPECT_TRUE(c.hub->Rickshaw_P->activeSelf());
    EXPECT_FALSE(walker.quest->isActive);
    // Held so that the check after accepting can show the player's quest really changed and was
    // not the ride's from the beginning.
    const auto ownQuest = walker.quest;

    // The seated passenger starts hidden and the waiting one stands at the stop. Accepting shows
    // the first and removes the second, so the passenger seems to get in.
    auto& rickshaw = rt.scene().create("Rickshaw").add<Ricksha_M>();
    rickshaw.passengersOBJ = {ref("Seated", false)};
    rickshaw.quest->title = "Ride to Market";
    auto& stop = rt.scene().create("Stop Khanpura").add<RickshawPoint>();
    stop.HavePassenger = true;
    stop.spawnenedNPC = ref("Waiting Passenger");
    stop.TargetLocPos = ref("Stop Market");
    // This merely stores the offer; the rickshaw is not busy and no quest is active until it is
    // accepted.
    c.hub->Rickshaw(rickshaw, 1, "Market", stop);
    EXPECT_EQ(c.hub->passengeDeliveryLoc, "Market");
    c.hub->OnAcceptPassenger();
    // The waiting passenger is destroyed on accepting, and a frame must pass before the scene no
    // longer finds it.
    rt.frame(0.02f);
    EXPECT_FALSE(c.hub->Rickshaw_P->activeSelf());
    EXPECT_TRUE(rickshaw.busy);
    EXPECT_TRUE(rickshaw.passengersOBJ[0]->activeSelf());
    EXPECT_NE(ownQuest, rickshaw.quest);
    EXPECT_EQ(walker.quest, rickshaw.quest) << "the ride is the player's current quest";
    EXPECT_TRUE(walker.quest->isActive);
    EXPECT_EQ(progress.text, "0/1");
    EXPECT_FALSE(stop.HavePassenger);
    EXPECT_FALSE(rt.scene().find("Waiting Passenger"));
    EXPECT_TRUE(waypoint.quest_Marker);
    EXPECT_EQ(waypoint.Quest_target->name, "Stop Market");

    c.hub->OnCompletePassenger();
    EXPECT_FALSE(rickshaw.busy);
    EXPECT_FALSE(rickshaw.passengersOBJ[0]->activeSelf());
    EXPECT_FALSE(waypoint.quest_Marker);
    EXPECT_FALSE(giver.waypointMarkerUI->activeSelf());
}

TEST_F(SceneHub, TheWantedStarsShowTheLevelAndCoolDownSixtySecondsAfterTheFirstRaise) {
    auto& c = city();
    c.hub->casePanelObj = ref("Wanted");
    // Pointers to the hub's four fields, so that one loop can fill them and the counter below can
    // read them.
    engine::Ref<engine::GameObject>* stars[] = {&c.hub->wanted1, &c.hub->wanted2, &c.hub->wanted3,
                                                &c.hub->wanted4};
    for (auto* s : stars) {
        *s = ref("Star");
        // The lit part must be the star's first child, because the count below looks at child 0.
        rt.scene().create("Lit", &(*s)->transform()).setActive(false);
    }
    auto lit = [&] {
        int n = 0;
        // A true counts as one, so the sum is the number of stars whose lit part is active.
        for (auto* s : stars) n += (*s)->transform().child(0).gameObject().activeSelf();
        return n;
    };
    c.hub->wantedLevel = 1;
    c.hub->CheckWantedLevel();
    EXPECT_TRUE(c.hub->casePanelObj->activeSelf());
    EXPECT_EQ(lit(), 1);
    run(30);
    c.hub->wantedLevel = 4;
    c.hub->CheckWantedLevel();
    EXPECT_EQ(lit(), 4);
    // Now 60.2 s after the first raise but 30.2 s after the second. A countdown restarted by the
    // second raise would still be running.
    run(30.2f);
    EXPECT_EQ(c.hub->wantedLevel, 0) << "sixty seconds after the first raise";
    EXPECT_FALSE(c.hub->casePanelObj->activeSelf());
}

TEST_F(SceneHub, AnArrestFinesOnceEvenWhenEveryOfficerAsks) {
    auto& c = city();
    c.hub->PoliceCanva = ref("Busted", false);
    auto& cell = *object("Police Station");
    cell.transform().setPosition({50, 0, 50});
    // With a single place in the list, where the player ends up is certain.
    c.hub->policeThrowDistance = {engine::Ref<engine::GameObject>(cell)};
    c.hub->money = 100;
    c.hub->wantedLevel = 2;
    c.hub->Busted();
    // The repeated calls fall within the arrest already under way and must add nothing to it.
    c.hub->Busted();
    c.hub->Busted();
    EXPECT_TRUE(c.hub->PoliceCanva->activeSelf());
    // The player is moved about two seconds in, behind the panel, which stays up for a further
    // ten.
    run(2.1f);
    EXPECT_EQ(c.player->transform().position(), engine::Vec3(50, 0, 50));
    run(10);
    EXPECT_FALSE(c.hub->PoliceCanva->activeSelf());
    EXPECT_LE(c.hub->money, 100 - 200);
    // The fine lies between 200 and 499, so the balance ends between -100 and -399. Three fines
    // would cost at least 600 and leave -500 or less, outside the bounds.
    EXPECT_GE(c.hub->money, 100 - 499) << "one fine, and below zero is allowed";
    EXPECT_EQ(c.moneyLabel->text, std::to_string(c.hub->money) + "$");
    EXPECT_EQ(c.hub->wantedLevel, 0);
    EXPECT_FALSE(c.hub->arresting());
    // A later arrest is a new one.
    const int after = c.hub->money;
    c.hub->Busted();
    // Long enough for a whole arrest, the two seconds before the move and the ten after it.
    run(12.2f);
    EXPECT_LT(c.hub->money, after);
}

// Sleep is allowed from 18 onwards, up to and including 3, or at any hour with health of 90 or
// less. The cases sit on either side of those limits: 17 and 18, 3 and 4, 90 and 95.
TEST_F(SceneHub, SleepIsAllowedLateEarlyOrHurt) {
    auto& c = city();
    c.hub->BedUI = ref("Bed Panel", false);
    struct {
        int hour;
        float health;
        bool allowed;
    } cases[] = {{12, 95, false}, {12, 90, true},  {18, 100, true},
                 {3, 100, true},  {4, 100, false}, {17, 100, false}};
    for (auto& k : cases) {
        // A permitted sleep opens the panel, so it is hidden again before each case.
        c.hub->BedUI->setActive(false);
        c.ticks->timestamp.hour = k.hour;
        c.vitals->_health = k.health;
        c.hub->OnSleep();
        EXPECT_EQ(c.hub->BedUI->activeSelf(), k.allowed) << k.hour << " " << k.health;
        // Sleeping sets the clock to 7; a refusal leaves the hour alone.
        EXPECT_EQ(c.ticks->timestamp.hour, k.allowed ? 7 : k.hour);
        EXPECT_LE(c.vitals->_health, 100);
        if (k.allowed) {
            // Sleep adds 30 and stops at 100, so 90 comes to 100 and not 120.
            EXPECT_EQ(c.vitals->_health, std::min(100.0f, k.health + 30));
        }
    }
}

TEST_F(SceneHub, SwitchingCharactersTwiceReturnsAndCapsTheFrameRate) {
    auto& c = city();
    c.hub->wolfOBJs = {ref("Wolf")};
    c.hub->QuenlaOBJS = {ref("Quenla", false)};
    auto& follow = rt.scene().create("Minimap").add<MinimapCameraFollow>();
    c.hub->minimapCameraFollow = engine::Ref<MinimapCameraFollow>(follow);
    // A rate above the cap, so that the 30 read after the switch must come from the switch.
    rt.setTargetFrameRate(120);
    c.hub->SwitchPlayer();
    EXPECT_FALSE(c.hub->wolfOBJs[0]->activeSelf());
    EXPECT_TRUE(c.hub->QuenlaOBJS[0]->activeSelf());
    EXPECT_EQ(follow.Target->name, "Quenla");
    EXPECT_EQ(rt.targetFrameRate(), 30);
    c.hub->SwitchPlayer();
    EXPECT_TRUE(c.hub->wolfOBJs[0]->activeSelf());
    EXPECT_EQ(follow.Target->name, "Wolf");
    // The list for the other character is emptied, so there is nobody to follow and the old target
    // is kept.
    c.hub->QuenlaOBJS.clear();
    c.hub->SwitchPlayer();
    EXPECT_EQ(follow.Target->name, "Wolf") << "an empty list leaves the follower as it is";
}

TEST_F(SceneHub, TheConsoleUnlocksWithEnoughTapsAndKnowsFourCommands) {
    auto& c = city();
    auto& unlock = rt.scene().create("Unlock").add<MissionManager>();
    unlock.DebugInputUI = ref("Console Input");
    unlock.DebugButton = ref("Console Enter");
    // The console's parts begin visible and are hidden once the component has started, which takes
    // a frame.
    rt.frame(0.02f);
    EXPECT_FALSE(unlock.DebugInputUI->activeSelf());
    // Six taps are one short of enough. When the three-second window runs out the count returns to
    // zero, so they do not help the seven that follow.
    for (int i = 0; i < 6; ++i) unlock.debugmodeenable();
    EXPECT_FALSE(unlock.debugmode);
    run(3.1f);
    EXPECT_EQ(unlock.valueclick, 0) << "the window passed";
    for (int i = 0; i < 7; ++i) unlock.debugmodeenable();
    EXPECT_TRUE(unlock.debugmode);
    EXPECT_TRUE(unlock.DebugButton->activeSelf());

    // A colour that none of the commands sets, so the first case can show that its colour was left
    // alone.
    c.statusLabel->color = engine::Color(0.2f, 0.3f, 0.4f, 1);
    // The order matters, because money and colour carry over from one case to the next. Commands
    // are matched exactly: a trailing space or capital letters make them invalid.
    struct {
        const char* typed;
        const char* status;
    } cases[] = {{"/mork", "Added 99999$"},           {"/lune", "Fucking Poor"},
                 {"/quivbest", "Time is faster now"}, {"/zenith", "Time is normal now"},
                 {"/mork ", "Invalid CMD LOL!"},      {"/MORK", "Invalid CMD LOL!"}};
    for (auto& k : cases) {
        // Command stores what was typed and cmdEnter carries it out, so both are needed, in this
        // order.
        c.hub->Command(k.typed);
        c.hub->cmdEnter();
        EXPECT_EQ(c.statusLabel->text, k.status) << k.typed;
        if (std::string(k.typed) == "/mork") {
            EXPECT_EQ(c.hub->money, 99999);
            EXPECT_EQ(c.moneyLabel->text, "99999$");
            EXPECT_EQ(c.statusLabel->color, engine::Color(0.2f, 0.3f, 0.4f, 1)) << "its colour stays";
            EXPECT_EQ(toastTexts().back(), "You become rich now!");
        }
        if (std::string(k.typed) == "/lune") {
            // The balance was 99999 from the case before, so this command sets 500 and does not
            // add or subtract.
            EXPECT_EQ(c.hub->money, 500);
        }
        if (std::string(k.typed) == "/quivbest") {
            EXPECT_EQ(c.ticks->timeScale, 100);
            EXPECT_EQ(c.statusLabel->color, engine::Color(0, 1, 0, 1));
        }
        if (std::string(k.typed) == "/zenith") {
            EXPECT_EQ(c.ticks->timeScale, 1);
        }
    }
    EXPECT_EQ(c.statusLabel->color, engine::Color(1, 0, 0, 1));
    // Just the two invalid entries play this sound; the four known commands do not.
    EXPECT_EQ(played("failed"), 2);
    // Adding 99999 here would pass the largest int by 99989, so the sum has to be limited before
    // it is stored.
    c.hub->money = 2147483647 - 10;
    c.hub->Command("/mork");
    c.hub->cmdEnter();
    EXPECT_EQ(c.hub->money, 2147483647) << "money saturates rather than wraps";
}

TEST_F(SceneHub, VehicleOwnershipAndTheRoomLights) {
    auto& c = city();
    c.hub->car01 = true;
    // Ownership is asked by the vehicle's name but kept in flags such as car01. With that flag
    // alone set, the other names, known or not, give false.
    EXPECT_TRUE(c.hub->CheckVehicleOwn("F_GMS_4x4"));
    EXPECT_FALSE(c.hub->CheckVehicleOwn("TukTuk"));
    EXPECT_FALSE(c.hub->CheckVehicleOwn("Bus"));
    c.hub->roomLights = {ref("Lamp")};
    c.hub->ToggleRoomLights();
    EXPECT_FALSE(c.hub->roomLights[0]->activeSelf());
    c.hub->ToggleRoomLights();
    EXPECT_TRUE(c.hub->roomLights[0]->activeSelf());
}

TEST_F(SceneHub, BuildingModeSwitchesThePlacementAndACancelReturnsTheItem) {
    auto& c = city();
    auto bed = std::make_shared<facilities::inventory::ItemDefinition>();
    bed->name = "Bed";
    // The catalogue is shared by the whole test program, which is why the last line of this test
    // clears it.
    facilities::inventory::catalogue().add(bed);
    auto& building = rt.scene().create("Building").add<BuildingManager>();
    // Starts switched off, so that finding it on shows the hub's doing. Building and picking by
    // ray take turns: as one is enabled the other is disabled.
    building.setEnabled(false);
    auto& ray = c.player->add<RaycastForPick>();
    c.hub->buildingManager = engine::Ref<BuildingManager>(building);
    c.hub->raycastForPick = engine::Ref<RaycastForPick>(ray);
    c.services->playerPickup = engine::Ref<PlayerPickup>(c.player->get<PlayerPickup>());
    c.hub->TurnOnBuildingMode();
    EXPECT_TRUE(building.enabled());
    EXPECT_FALSE(ray.enabled());
    EXPECT_TRUE(c.hub->isBuildingMode);
    // An inventory item is being placed when the player leaves building mode.
    auto* pickup = c.player->get<PlayerPickup>();
    // These two fields put the pickup in the state it has while an inventory item is being placed;
    // the name is what a cancel uses to return the item.
    pickup->isInventoryItem = true;
    pickup->_cachedInventoryItem = "Bed";
    // Gives the mode something pending, so that leaving it has a placement to cancel.
    building.Select("Paper_Box", true);
    ASSERT_TRUE(building.pendingOBJ);
    c.hub->busy = true;
    c.hub->TurnOffBuildingMode();
    rt.frame(0.02f);
    EXPECT_FALSE(building.pendingOBJ);
    EXPECT_FALSE(building.enabled());
    EXPECT_TRUE(ray.enabled());
    EXPECT_FALSE(c.hub->busy || c.hub->isBuildingMode);
    EXPECT_EQ(c.inventory->count("Bed"), 1) << "the cancelled item goes back";
    EXPECT_FALSE(pickup->isInventoryItem);
    facilities::inventory::catalogue().clear();
}

// The attack button shows when the hands are free and the context panel is down. The test removes
// one hindrance, then adds the other.
TEST_F(SceneHub, VehicleButtonsFollowTheCarAndTheAttackButtonTheHands) {
    auto& c = city();
    c.hub->dynamicPanel = ref("Context Buttons", false);
    c.hub->carEnterBTN = ref("Enter Button", false);
    c.hub->AttackButton = ref("Attack Button", false);
    c.hub->TouchPad = ref("Touch Pad");
    c.hub->CarUIToggle(true, false, nullptr);
    EXPECT_TRUE(c.hub->dynamicPanel->activeSelf() && c.hub->carEnterBTN->activeSelf());
    c.hub->CheckAttackButton();
    EXPECT_FALSE(c.hub->AttackButton->activeSelf()) << "the context panel is up";
    c.hub->CarUIToggle(false, false, nullptr);
    EXPECT_FALSE(c.hub->carEnterBTN->activeSelf());
    // Clears the state left by the vehicle before the button is checked again.
    c.hub->OnCar(false);
    c.hub->CheckAttackButton();
    EXPECT_TRUE(c.hub->AttackButton->activeSelf());
    c.hub->Itempicked = true;
    c.hub->CheckPick();
    EXPECT_FALSE(c.hub->AttackButton->activeSelf());
    EXPECT_TRUE(log.logged("Item Picked"));
    c.hub->car01 = true;
    c.hub->OnCarToggle();
    EXPECT_FALSE(c.hub->TouchPad->activeSelf()) << "on foot: the touch pad hides";
    // An inactive player stands for one who is sitting in a vehicle; the toggle goes by that and
    // not by a flag of its own.
    c.player->setActive(false);
    c.hub->OnCarToggle();
    EXPECT_TRUE(c.hub->TouchPad->activeSelf()) << "in a vehicle: it shows";
}

// Checks two things that the other arrest test leaves at their usual values: how long the panel
// stays, and which of the two characters is moved.
TEST_F(SceneHub, TheArrestLastsAsTheSceneSetsAndTakesWhoeverIsPlayed) {
    engine::GameObject* her = nullptr;
    // The timer and both character lists are set here, before the scene starts, so that the hub
    // never runs with its own defaults.
    configure = [&](City& k) {
        k.hub->BustedTimer = 3;
        her = &k.player->scene().create("Her");
        k.hub->wolfOBJs = {engine::Ref<engine::GameObject>(*k.player)};
        k.hub->QuenlaOBJS = {engine::Ref<engine::GameObject>(*her)};
    };
    auto& c = city();
    c.hub->PoliceCanva = ref("Busted", false);
    auto& cell = *object("Police Station");
    cell.transform().setPosition({50, 0, 50});
    c.hub->policeThrowDistance = {engine::Ref<engine::GameObject>(cell)};
    // She becomes the one being played and he is hidden, so an arrest that moved the player object
    // without asking who is played would take him.
    c.hub->SwitchPlayer();
    const engine::Vec3 his = c.player->transform().position();
    c.hub->Busted();
    run(2.1f);
    EXPECT_EQ(her->transform().position(), engine::Vec3(50, 0, 50)) << "she is the one taken";
    EXPECT_EQ(c.player->transform().position(), his) << "his hidden body stays";
    // In all 5.2 s have passed, just over the two before the move plus the three set here; with
    // ten the panel would still be up.
    run(3.1f);
    EXPECT_FALSE(c.hub->PoliceCanva->activeSelf()) << "the scene's three seconds, not ten";
}
