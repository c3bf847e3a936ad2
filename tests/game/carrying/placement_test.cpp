// Placement mode: the grid, the surfaces that take objects, one pending object at a time, stock on
// "Shop" surfaces, and the bed that reports its mission.
#include "game/shop/shop_world.hpp"

namespace {

using Placement = ShopWorld;

TEST_F(Placement, TheGridRoundsUpOnlyPastAQuarterStep) {
    building->gridSize = 2;
    // With a step of 2 the limit is a remainder of 0.5: 2.5 goes down to 2 and 2.6 goes up to 4,
    // where ordinary rounding would give 2. Likewise 0.6 goes up to 2, and -1.3 comes to 0.
    const std::pair<float, float> cases[] = {{2.4f, 2},  {2.5f, 2}, {2.6f, 4}, {0.6f, 2},
                                             {-1.3f, 0}, {0, 0},    {4, 4}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(building->RoundToNearestGrid(in), out) << in;
}

/// A can in the hands, with placement mode started for it.
void carryAndStartPlacing(ShopWorld& w) {
    // A failed assertion here leaves this helper, not the test that called it, so the test would
    // go on without a can in the hands.
    ASSERT_TRUE(w.buy());
    w.pickup->DropProduct();
    w.select(*w.goods("Soda Box").at(0));
    w.pickup->Unpack();
    w.step(0.05f);
    w.select(*w.goods("Soda").at(0));
    // The can must be in the hands before placement starts. The hands stay busy until it is put
    // down, so a cancelled placement leaves it carried.
    w.pickup->PickUp();
    w.pickup->OnPlacement();
}

TEST_F(Placement, OnlyShopAndBuildableSurfacesTakeObjects) {
    carryAndStartPlacing(*this);
    auto& wall = rt->scene().create("Wall");
    wall.add<engine::BoxCollider>().size = {1, 1, 1};
    // The wall is a 1 m cube centred at 0.5, so its top is at height 1, the point the third case
    // aims at. It is solid, yet not a surface that takes objects; the fourth case aims far below
    // the ground.
    wall.transform().setPosition({10, 0.5f, 10});
    struct Case {
        engine::Vec3 at;
        bool placeable;
    } cases[] = {{floorSpot(0), true}, {shelfSpot(0), true}, {{10, 1, 10}, false}, {{0, -40, 0}, false}};
    for (const auto& c : cases) {
        aimAt(c.at);
        // The building manager needs time to follow the new aim before its answer is read.
        step(0.15f);
        EXPECT_EQ(building->placeable(), c.placeable) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
    // Red cannot be placed: the press does nothing.
    building->Place();
    EXPECT_TRUE(building->pendingOBJ);
}

TEST_F(Placement, TheColoursFollowWhetherTheObjectCanStandAndGoBackWhenPlaced) {
    // Two blank materials are enough, because the checks compare which material is in use and not
    // how it looks.
    auto green = std::make_shared<engine::Material>();
    auto red = std::make_shared<engine::Material>();
    building->canPlacemat = green;
    building->cantPlacemat = red;
    carryAndStartPlacing(*this);
    auto* pending = building->pendingOBJ.get();
    ASSERT_NE(pending, nullptr);
    auto* look = pending->get<engine::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    // The manager keeps the object's own material here while the preview colours are on, and puts
    // it back when the object is placed.
    const engine::MaterialPtr own = building->defaultmat;
    ASSERT_TRUE(own);
    aimAt({0, -40, 0});
    step(0.15f);
    EXPECT_EQ(look->materials.front(), red);
    aimAt(floorSpot(3));
    step(0.15f);
    EXPECT_EQ(look->materials.front(), green);
    building->Place();
    // The pending object itself becomes the placed one, so the same renderer is still there to be
    // read.
    EXPECT_EQ(look->materials.front(), own);
}

TEST_F(Placement, ASecondSelectionCancelsTheFirst) {
    carryAndStartPlacing(*this);
    // A Ref, not a pointer, so it turns false when the first preview is destroyed.
    auto first = building->pendingOBJ;
    ASSERT_TRUE(first);
    pickup->OnPlacement();
    step(0.05f);
    EXPECT_FALSE(first) << "the first pending object is left in the world";
    EXPECT_TRUE(building->pendingOBJ);
    EXPECT_TRUE(pickup->Busy);

    // An inventory item cancelled by a later selection goes back to the inventory.
    inventory->add("Bed", 1);
    auto& user = *pickup->gameObject().get<facilities::inventory::ItemUser>();
    ASSERT_TRUE(user.use(*inventory, 0, 0));
    EXPECT_EQ(inventory->count("Bed"), 0);
    // Starting to place the carried can cancels the bed. Both inventory marks must be cleared with
    // it, or the can would be treated as an inventory item.
    pickup->OnPlacement();
    EXPECT_EQ(inventory->count("Bed"), 1);
    EXPECT_FALSE(pickup->isInventoryItem);
    EXPECT_FALSE(building->invenitoryItem);
}

// The aim is on a good floor spot, so the lack of a pending object is the one thing that keeps
// Place from making something.
TEST_F(Placement, PlacingOrTurningWithNothingPendingDoesNothing) {
    aimAt(floorSpot(0));
    step(0.1f);
    const std::size_t objects = rt->scene().objectCount();
    building->Place();
    building->RotateObject();
    step(0.05f);
    EXPECT_EQ(rt->scene().objectCount(), objects);
    EXPECT_TRUE(store->itemDB.items.empty());
}

TEST_F(Placement, GoodsOnTheShelfBecomeStockAndStayStockAfterARelaunch) {
    carryAndStartPlacing(*this);
    building->RotateObject();
    ASSERT_TRUE(placeAt(shelfSpot(4)));
    EXPECT_FALSE(pickup->Busy);
    ASSERT_EQ(shop->products.size(), 1u);
    auto* can = &shop->products[0].Holder->gameObject();
    // Stock stands free in the scene, unlike goods placed with shop stock switched off, which
    // become children of the shelf.
    EXPECT_EQ(can->transform().parent(), nullptr);
    ASSERT_NE(record(can->name), nullptr);
    EXPECT_TRUE(record(can->name)->isShopItem);
    // One turn from a yaw of 0 is 45 degrees, and placing keeps it.
    EXPECT_NEAR(can->transform().eulerAngles().y, 45, 0.5f);
    relaunch();
    EXPECT_EQ(shop->products.size(), 1u);
}

TEST_F(Placement, WithShopStockSwitchedOffGoodsAreParentedToTheShelf) {
    building->ZT4_Int = false;
    carryAndStartPlacing(*this);
    ASSERT_TRUE(placeAt(shelfSpot(2)));
    EXPECT_TRUE(shop->products.empty());
    // Unpacking left several loose cans and one of them was placed, so the search is for any can
    // whose parent is the shelf.
    auto cans = goods("Soda");
    bool parented = false;
    for (auto* c : cans)
        if (auto* p = c->transform().parent()) parented = parented || p->gameObject().name == "Shelf";
    EXPECT_TRUE(parented);
}

// A shop world with one mission, to fetch a bed. The hook is set first and the world is then
// relaunched, so the scene under test is one that the hook has added to.
struct BedMission : ShopWorld {
    VantorMissionManager* missions = nullptr;
    BedMission() {
        extra = [this](engine::Scene& s) {
            // Written anew whenever the hook runs, because the manager belongs to the scene and
            // goes with it at a relaunch.
            missions = &s.create("Missions").add<VantorMissionManager>();
            MissionData bed;
            bed.MissionID = 5;
            bed.MissionName = "A bed at home";
            missions->missionDatas = {bed};
            // The mission appears in both lists under the same number, 5: once as its data and
            // once as its saved state, not yet complete.
            missions->missionsDataSaves = {{5, false}};
            s.find("Hubs")->get<Zt4Manager>()->missionManager = engine::Ref<VantorMissionManager>(missions);
        };
        relaunch();
        // The wait comes before the test asks for the current mission, which must be running by
        // then.
        step(2.5f);
    }
};

// Three placements share one world, and the mission may complete at the last one alone; an earlier
// report would make that final check worthless.
TEST_F(BedMission, OnlyABedFromTheInventoryReportsItsMission) {
    ASSERT_NE(missions->currentMission(), nullptr);
    // By index: no report.
    building->SelectOBJ(6);
    ASSERT_TRUE(placeAt(floorSpot(4)));
    EXPECT_FALSE(missions->missionDatas[0].IsComplete);
    // Cancelled from the inventory, then goods placed: no report either.
    inventory->add("Bed", 1);
    auto& user = *pickup->gameObject().get<facilities::inventory::ItemUser>();
    ASSERT_TRUE(user.use(*inventory, 0, 0));
    // If the mark of an inventory bed outlived this cancel, the can placed next would report the
    // bed's mission.
    building->closeBuilding();
    carryAndStartPlacing(*this);
    ASSERT_TRUE(placeAt(floorSpot(5)));
    EXPECT_FALSE(missions->missionDatas[0].IsComplete);
    EXPECT_EQ(store->itemDB.items.back().PrefabID, "Soda");
    // From the inventory: the mission completes.
    ASSERT_TRUE(user.use(*inventory, 0, 0));
    ASSERT_TRUE(placeAt(floorSpot(6)));
    EXPECT_TRUE(missions->missionDatas[0].IsComplete);
    EXPECT_EQ(store->itemDB.items.back().PrefabID, "Bed");
}

}  // namespace
