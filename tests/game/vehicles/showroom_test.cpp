// The showroom: browsing, the card, buying, ownership in the save, and the one live vehicle.
#include <gtest/gtest.h>

#include "facilities/ads/advertising.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/player/vehicles/car_enter_exit.hpp"
#include "game/player/vehicles/showroom.hpp"
#include "game/player/vehicles/vehicles_manager.hpp"
#include "game/vehicles/drive_world.hpp"

using namespace engine;

namespace {

// The catalogue entries keep the addresses of these templates, so they live at namespace scope and
// outlast every test.
const Template kBike("Bike", [](GameObject&) {});
const Template kCar("Car", [](GameObject&) {});
/// A car the player can sit in: its door is what puts the player out again.
const Template kRickshaw("Rickshaw", [](GameObject& root) {
    // Both sides use the same exit point, so the player comes out at one place whichever side is
    // chosen.
    auto& door = root.add<CarEnterExit>();
    GameObject& right = root.scene().create("Right Exit", &root.transform());
    right.transform().setLocalPosition({2, 0, 0});
    door.rightRaycastPos = right.ref();
    door.LeftRaycastPos = right.ref();
    door.hitRange = 0.5f;
});

// Only the address of t is stored. Passing a temporary template would leave the entry with a
// dangling pointer.
VehilcesBP entry(int id, const char* name, int price, const Template& t) {
    VehilcesBP v;
    v.ID = id;
    v.VehicleName = name;
    v.CarPrice = price;
    v.Speed = 50;
    v.VehiclePrefab = &t;
    return v;
}

// A catalogue of four vehicles priced 300, 5000, 400 and 9000 against a wallet of 1000, so the
// first and third are affordable. Positions run from 0 to 3 while identifiers run from 1 to 4; the
// shop index, the call buttons and Spawn all use positions. The shop picks and sells, the card
// displays, buttons handles the purchase clicks, and the manager holds the one live vehicle.
struct ShowroomTest : DriveWorld {
    ScriptableObjChanger* shop = nullptr;
    VehilceDisplay* card = nullptr;
    VehicleShopManager* buttons = nullptr;
    VehiclesManager* manager = nullptr;
    ui::Label *title = nullptr, *price = nullptr, *buyText = nullptr;
    ui::Button* buy = nullptr;
    std::vector<GameObject*> spawnButtons;

    void SetUp() override {
        town([&](Scene& s) {
            GameObject& keeper = s.create("Showroom Keeper");
            card = &keeper.add<VehilceDisplay>();
            shop = &keeper.add<ScriptableObjChanger>();
            buttons = &keeper.add<VehicleShopManager>();
            manager = &keeper.add<VehiclesManager>();
            shop->vehicles = {entry(1, "Bike", 300, kBike), entry(2, "Hatch", 5000, kCar),
                              entry(3, "Rickshaw", 400, kRickshaw), entry(4, "4x4", 9000, kCar)};
            // The saved list runs parallel to the catalogue, with one record per vehicle in the
            // same order, because loading compares the two position by position.
            for (const auto& v : shop->vehicles) shop->vehicleDataSave.push_back({v.ID, false});
            shop->vehilceDisplay = card;
            auto label = [&](const char* name) {
                GameObject& o = s.create(name);
                o.add<ui::RectTransform>();
                return &o.add<ui::Label>();
            };
            card->vName = title = label("Title");
            card->vPrice = price = label("Price");
            card->buttonText = buyText = label("Buy Text");
            GameObject& b = s.create("Buy");
            b.add<ui::RectTransform>();
            card->buyButton = buy = &b.add<ui::Button>();
            card->carHolder = s.create("Spot").ref();
            // One call button per vehicle, in catalogue order: button 2 belongs to the Rickshaw.
            for (int i = 0; i < 4; ++i) {
                spawnButtons.push_back(&s.create("Call"));
                shop->vehicleSpawnButtons.push_back(spawnButtons.back()->ref());
            }
            buttons->scriptableObjChanger = shop;
            buttons->vehiclesManager = manager;
            // A bought vehicle appears here at x = 10, apart from the point used for calling one,
            // so the position shows which route was taken.
            GameObject& delivery = s.create("Delivery");
            delivery.transform().setPosition({10, 0, 0});
            buttons->carDeliverySpot = delivery.ref();
            manager->scriptableObjChanger = shop;
            manager->vehicleSpawnLocation = s.create("Call Point").ref();
        });
    }
    int wallet() const { return services->currencyOwner->amount("Money"); }
};

// Stepping back from 0 lands on 3, and stepping on from 3 returns to 0. Three previews were shown
// by then with no frame in between, yet the holder has one child, so each change must drop the
// previous model at once.
TEST_F(ShowroomTest, BrowsingWrapsRoundAtBothEnds) {
    shop->ToggleShop();
    EXPECT_EQ(title->text, "Bike");
    shop->ChangeScriptableObject(-1);
    EXPECT_EQ(shop->_currentIndex, 3);
    EXPECT_EQ(title->text, "4x4");
    shop->ChangeScriptableObject(1);
    EXPECT_EQ(shop->_currentIndex, 0);
    EXPECT_EQ(card->carHolder->transform().childCount(), 1);
}

// Ownership is checked before price: the Bike costs less than the wallet holds, but its button
// stays off. The Hatch at 5000 is too dear and turns red; the Rickshaw at 400 is affordable and
// turns green.
TEST_F(ShowroomTest, TheCardShowsWhatTheWalletAffords) {
    shop->vehicles[0].isOwned = true;
    shop->ToggleShop();
    EXPECT_EQ(buyText->text, "Owned");
    EXPECT_FALSE(buy->interactable);
    shop->ChangeScriptableObject(1);
    EXPECT_EQ(buyText->text, "Purchase");
    EXPECT_EQ(price->text, "5000$");
    EXPECT_FALSE(buy->interactable);
    EXPECT_EQ(price->color, Color(1, 0, 0, 1));
    shop->ChangeScriptableObject(1);
    EXPECT_TRUE(buy->interactable);
    EXPECT_EQ(price->color, Color(0, 1, 0, 1));
}

// One click has to do everything: 1000 less 400 leaves 600, the entry becomes owned, the shop
// closes, the call buttons are refreshed and the vehicle is delivered.
TEST_F(ShowroomTest, BuyingPaysOwnsLeavesAndDelivers) {
    shop->ToggleShop();
    shop->ChangeScriptableObject(2);
    buttons->Buy();
    EXPECT_EQ(wallet(), 600);
    EXPECT_TRUE(shop->vehicles[2].isOwned);
    EXPECT_FALSE(shop->isinShop);
    EXPECT_TRUE(spawnButtons[2]->activeSelf());
    EXPECT_FALSE(spawnButtons[0]->activeSelf());
    ASSERT_TRUE(manager->currentSpawnedVehicle);
    EXPECT_EQ(manager->currentSpawnedVehicle->transform().position(), Vec3(10, 0, 0));
    // Owned now, and the rest is too dear: nothing more is sold.
    EXPECT_EQ(shop->Purchase(), nullptr);
    // The Hatch is not owned, so here it is the price of 5000 against 600 that stops the sale.
    shop->_currentIndex = 1;
    EXPECT_EQ(shop->Purchase(), nullptr);
    EXPECT_EQ(wallet(), 600);
}

// The mission is found at position 0 but carries identifier 2. Both purchases succeed, 300 and
// then 400 out of 1000, so the difference in outcome comes from the entry bought and not from a
// lack of money.
TEST_F(ShowroomTest, OnlyTheThirdEntryCompletesTheSecondMission) {
    auto& missions = hub->gameObject().add<VantorMissionManager>();
    services->missionManager = &missions;
    MissionData second;
    second.MissionID = 2;
    missions.missionDatas = {second};
    missions.current = 0;
    shop->_currentIndex = 0;
    buttons->Buy();
    EXPECT_FALSE(missions.missionDatas[0].IsComplete);
    shop->_currentIndex = 2;
    buttons->Buy();
    EXPECT_TRUE(missions.missionDatas[0].IsComplete);
}

TEST_F(ShowroomTest, OwnershipOutlivesASaveAndALoad) {
    shop->vehicles[2].isOwned = true;
    GameData data;
    shop->SaveData(data);
    // Clearing the flag after saving makes sure that the value seen below comes from the loaded
    // data.
    shop->vehicles[2].isOwned = false;
    shop->LoadData(data);
    EXPECT_TRUE(shop->vehicles[2].isOwned);
    EXPECT_TRUE(spawnButtons[2]->activeSelf());
    EXPECT_TRUE(log.logged("Yea same vID"));
}

TEST_F(ShowroomTest, ALoadRestoresOnlyWhatMatches) {
    // An identifier moved: that position keeps its own value, the others load.
    GameData data;
    // The second record says owned but carries 99 where the catalogue has 2, so it must not make
    // the Hatch owned.
    data.vehicleDataSaves = std::vector<VehicleDataSave>{{1, true}, {99, true}, {3, true}, {4, false}};
    shop->LoadData(data);
    EXPECT_TRUE(shop->vehicles[0].isOwned);
    EXPECT_FALSE(shop->vehicles[1].isOwned);
    EXPECT_TRUE(shop->vehicles[2].isOwned);
    EXPECT_EQ(count("Not same vID"), 1);

    // A list of another length is ignored whole, and says nothing.
    const int lines = count("Yea");
    GameData other;
    // This record matches the first vehicle's identifier and says not owned, so applying it would
    // clear a flag; the length of 1 against 4 must reject it first.
    other.vehicleDataSaves = std::vector<VehicleDataSave>{{1, false}};
    shop->LoadData(other);
    EXPECT_TRUE(shop->vehicles[0].isOwned);
    EXPECT_EQ(count("Yea"), lines);
}

// Position 4 is the first one past the end, even though a vehicle with identifier 4 exists. A
// refused call must also leave the live vehicle in place.
TEST_F(ShowroomTest, CallingOutsideTheCatalogueDoesNothing) {
    manager->Spawn(1);
    GameObject* live = manager->currentSpawnedVehicle.get();
    ASSERT_NE(live, nullptr);
    for (int id : {-1, 4, 99}) manager->Spawn(id);
    EXPECT_EQ(manager->currentSpawnedVehicle.get(), live);
}

// The seated player is a child of the old vehicle, so it has to be let out before that vehicle is
// removed. After the second Spawn the old pointer must not be used, which is why the check looks
// the Rickshaw up by name.
TEST_F(ShowroomTest, ANewVehiclePutsThePlayerOutOfTheOldOneFirst) {
    manager->Spawn(2);
    GameObject* old = manager->currentSpawnedVehicle.get();
    auto* door = old->get<CarEnterExit>();
    door->Player = player->ref();
    door->Enter();
    ASSERT_FALSE(player->activeSelf());
    ASSERT_EQ(player->transform().parent(), &old->transform());

    manager->Spawn(0);
    // Removal needs frames to finish; only then can the lookup come back empty.
    run(0.1f);
    EXPECT_EQ(rt.scene().find("Rickshaw"), nullptr);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_NE(manager->currentSpawnedVehicle.get(), nullptr);
}

// The entry is marked free, but it is granted only through a rewarded advertisement. With none
// loaded, the request must end in the log line and leave ownership unchanged.
TEST_F(ShowroomTest, NoAdvertisementNoFreeVehicle) {
    facilities::ads::Advertising::install(rt);
    auto& ads = hub->gameObject().add<AdvertisingController>();
    services->advertisingController = &ads;
    shop->vehicles[0].isFree = true;
    shop->ToggleShop();
    buttons->FreeBuy();
    EXPECT_FALSE(shop->vehicles[0].isOwned);
    EXPECT_TRUE(log.logged("Rewarded ad is not ready yet."));
}

}  // namespace
