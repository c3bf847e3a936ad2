// Carrying goods: bought into the hands, dropped, picked up, unpacked, placed and kept over a
// relaunch, with nothing lost or doubled on the way.
#include <glm/geometric.hpp>

#include "engine/ui/selectable.hpp"
#include "game/shop/shop_world.hpp"

namespace {

using Carrying = ShopWorld;

// An interaction with the stand makes the offer and Buy takes it. Each refusal is checked by the
// purse as well as the hands, since the two must change together or not at all.
TEST_F(Carrying, WholesaleGoodsGoIntoTheHandsOnlyWhenTheyAreFreeAndPaidFor) {
    step(0.1f);
    const int price = stand->currentPrice;
    ASSERT_GT(price, 0);
    // With no offer the buy button does nothing.
    buyer->Buy();
    EXPECT_FALSE(pickup->Busy);
    EXPECT_EQ(purse->amount("Money"), startingMoney);

    ASSERT_TRUE(buy());
    EXPECT_TRUE(pickup->Busy);
    EXPECT_EQ(pickup->product, sodaBox);
    EXPECT_EQ(purse->amount("Money"), startingMoney - price);

    // Full hands: the second purchase neither happens nor costs.
    stand->Interact();
    buyer->Buy();
    EXPECT_EQ(purse->amount("Money"), startingMoney - price);

    // Short of money: nothing.
    pickup->DropProduct();
    purse->set("Money", price - 1);
    stand->Interact();
    buyer->Buy();
    EXPECT_FALSE(pickup->Busy);
    EXPECT_EQ(purse->amount("Money"), price - 1);
}

TEST_F(Carrying, ADropIsRecordedWhereItFallsAndComesBackAfterARelaunch) {
    ASSERT_TRUE(buy());
    pickup->DropProduct();
    EXPECT_FALSE(pickup->Busy);
    auto boxes = goods("Soda Box");
    ASSERT_EQ(boxes.size(), 1u);
    // An object's name is the key of its record, so this finds the record that belongs to this
    // very box.
    ASSERT_NE(record(boxes[0]->name), nullptr);
    relaunch();
    // The list is asked for again because the relaunch replaces the scene and the old pointers go
    // with it. One object and one record together show that nothing was doubled.
    EXPECT_EQ(goods("Soda Box").size(), 1u);
    EXPECT_EQ(store->itemDB.items.size(), 1u);
}

TEST_F(Carrying, GoodsStillInTheHandsAtQuitAreKeptAtTheDropPoint) {
    ASSERT_TRUE(buy());
    // Read before the relaunch, as the box was never dropped and this is where it must turn up.
    const engine::Vec3 dropAt = pickup->d_dropLocation->transform().position();
    relaunch();
    auto boxes = goods("Soda Box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_LT(glm::distance(boxes[0]->transform().position(), dropAt), 0.6f);
    EXPECT_FALSE(pickup->Busy);
}

// Here the goods must be written when the city goes, not when the program quits: by the time of
// the shutdown another scene is loaded and there are no hands left to save from.
TEST_F(Carrying, GoodsInTheHandsAreKeptWhenTheCityIsLeft) {
    ASSERT_TRUE(buy());
    rt->registerScene(0, "launcher", [](engine::Scene& s) { s.create("Menu"); });
    rt->loadScene("launcher");
    step(0.1f);
    // The steps of a relaunch are done by hand, in this order: shut down, free the old runtime,
    // then launch the city from what was saved.
    rt->shutdown(true);
    rt.reset();
    launch();
    EXPECT_EQ(goods("Soda Box").size(), 1u);
}

TEST_F(Carrying, UnpackingMakesEachItemOnceAndTheyComeToRest) {
    ASSERT_TRUE(buy());
    pickup->DropProduct();
    step(1.0f);
    auto* box = goods("Soda Box").at(0);
    // Unpack works on the current selection, so the box lying on the ground is selected first.
    select(*box);
    pickup->Unpack();
    step(0.05f);
    EXPECT_TRUE(goods("Soda Box").empty());
    auto cans = goods("Soda");
    ASSERT_EQ(cans.size(), 6u);
    for (auto* c : cans) EXPECT_NE(record(c->name), nullptr) << c->name;
    // Six records for six cans also shows that the box's own record is gone; with it there would
    // be seven.
    EXPECT_EQ(store->itemDB.items.size(), 6u);
    // Noted before the cans settle, as the centre from which their drift is measured.
    const engine::Vec3 hand = pickup->p_Hand->transform().position();
    step(3.0f);
    for (auto* c : goods("Soda")) {
        auto* body = c->get<engine::Rigidbody>();
        // After three seconds a can must be nearly still and within 2 m of the hand. Cans made
        // overlapping and pushed apart hard would fail one of the two.
        EXPECT_LT(glm::length(body->velocity()), 0.2f) << c->name;
        EXPECT_LT(glm::distance(c->transform().position(), hand), 2.0f) << c->name << " was flung away";
    }
}

TEST_F(Carrying, AnEmptyBoxUnpacksIntoNothingButStillGoes) {
    // The quantity is changed before the purchase, so the box that is bought holds nothing.
    sodaBox->Quantity = 0;
    ASSERT_TRUE(buy());
    pickup->DropProduct();
    select(*goods("Soda Box").at(0));
    pickup->Unpack();
    step(0.05f);
    EXPECT_TRUE(goods("Soda Box").empty());
    EXPECT_TRUE(goods("Soda").empty());
    EXPECT_TRUE(store->itemDB.items.empty());
}

// Shelves two cans and takes back the second. Taking the first would not tell removal of the right
// entry from removal of the front one.
TEST_F(Carrying, PickingGoodsFromTheShelfTakesThatVeryStockEntry) {
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(buy());
        // Loose cans are what the shelf takes: unpack one box and shelve two cans.
        pickup->DropProduct();
    }
    select(*goods("Soda Box").at(0));
    pickup->Unpack();
    step(0.05f);
    auto cans = goods("Soda");
    for (int i = 0; i < 2; ++i) {
        select(*cans[static_cast<std::size_t>(i)]);
        pickup->PickUp();
        // Placement mode starts for the can now in the hands, so PickUp has to come before it.
        pickup->OnPlacement();
        ASSERT_TRUE(placeAt(shelfSpot(i)));
    }
    ASSERT_EQ(shop->products.size(), 2u);
    // The holders are remembered by address because removing an entry can shift the indices of the
    // others.
    auto* first = shop->products[0].Holder.get();
    auto* second = shop->products[1].Holder.get();
    select(second->gameObject());
    pickup->PickUp();
    step(0.05f);
    ASSERT_EQ(shop->products.size(), 1u);
    EXPECT_EQ(shop->products[0].Holder.get(), first);
    EXPECT_TRUE(pickup->Busy);
}

TEST_F(Carrying, PickingUpWithNothingSelectedOnlySaysSorry) {
    ASSERT_TRUE(buy());
    pickup->DropProduct();
    const std::size_t before = store->itemDB.items.size();
    // Clearing both the item and the product leaves the pickup with no selection, while the box
    // stays in the world with its record.
    pickup->item.clear();
    pickup->product.reset();
    pickup->PickUp();
    step(0.05f);
    EXPECT_EQ(goods("Soda Box").size(), 1u);
    EXPECT_EQ(store->itemDB.items.size(), before);
    EXPECT_FALSE(pickup->Busy);
}

// Two things are in play at once, a box in the hands and a bed being placed from the inventory,
// and finishing the second must not disturb the first.
TEST_F(Carrying, PlacingFurnitureFromTheInventoryLeavesCarriedGoodsInTheHands) {
    inventory->add("Bed", 1);
    ASSERT_TRUE(buy());
    aimAt(floorSpot(0));
    step(0.1f);
    auto& user = *pickup->gameObject().get<facilities::inventory::ItemUser>();
    ASSERT_TRUE(user.use(*inventory, 0, 0));
    // Using the item takes it out of the inventory at once, before it is placed; a cancel has to
    // give it back.
    EXPECT_EQ(inventory->count("Bed"), 0);
    ASSERT_TRUE(placeAt(floorSpot(0)));
    EXPECT_TRUE(pickup->Busy);
    EXPECT_TRUE(pickup->currentObject);
    EXPECT_EQ(pickup->product, sodaBox);
    EXPECT_FALSE(pickup->isInventoryItem);
    // The newest record is the last one, and its ItemID is also the object's name. The string is
    // copied so it can be used to look the bed up after the relaunch.
    const std::string bed = store->itemDB.items.back().ItemID;
    EXPECT_NE(rt->scene().find(bed), nullptr);
    // The furniture stands where it was put after a relaunch, and the goods in the hands are at
    // the drop point.
    relaunch();
    auto* again = rt->scene().find(bed);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->get<InventoryBuildingInteractor>(), nullptr);
    // Still zero, so the bed has not come back to the inventory as well as standing on the floor.
    EXPECT_EQ(inventory->count("Bed"), 0);
    EXPECT_EQ(goods("Soda Box").size(), 1u);
}

// The item has already left the inventory when the program quits, and there is no record of a
// placed bed, so quitting has to return it or it would be lost.
TEST_F(Carrying, AnItemBeingPlacedAtQuitIsBackInTheInventory) {
    inventory->add("Bed", 1);
    auto& user = *pickup->gameObject().get<facilities::inventory::ItemUser>();
    ASSERT_TRUE(user.use(*inventory, 0, 0));
    EXPECT_EQ(inventory->count("Bed"), 0);
    relaunch();
    EXPECT_EQ(inventory->count("Bed"), 1);
}

TEST_F(Carrying, APlacedBedGoesBackIntoTheInventoryAndFreesTheMeleeWheel) {
    auto& wheel = rt->scene().create("Wheel").add<engine::ui::Button>();
    pickup->meleeWheelButton = engine::Ref<engine::ui::Button>(wheel);
    inventory->add("Bed", 1);
    auto& user = *pickup->gameObject().get<facilities::inventory::ItemUser>();
    ASSERT_TRUE(user.use(*inventory, 0, 0));
    ASSERT_TRUE(placeAt(floorSpot(1)));
    auto* bed = rt->scene().find(store->itemDB.items.back().ItemID);
    ASSERT_NE(bed, nullptr);
    bed->get<InventoryBuildingInteractor>()->Interact();
    // Switched off by hand just before the pickup, so finding it on afterwards shows that PickUp
    // did it.
    wheel.interactable = false;
    pickup->PickUp();
    step(0.05f);
    EXPECT_EQ(inventory->count("Bed"), 1);
    EXPECT_TRUE(store->itemDB.items.empty());
    EXPECT_TRUE(wheel.interactable);
    EXPECT_FALSE(pickup->Busy);
}

// Using the box merely hides it. Cancelling shows it again with its record intact, and placing
// destroys both, so the box can never be used up without something standing in its stead.
TEST_F(Carrying, AUsedPaperBoxGoesWithItsRecordWhenPlacedAndComesBackWhenCancelled) {
    building->buildingOBJ = {crateT.get()};
    auto& boxObj = rt->scene().instantiate(*boxT, {6, 0, 0});
    boxObj.add<PaperBox>();
    store->AddItem(boxObj, "Soda Box", "Soda", 6, "Paperbox");
    // Copied now because the box is destroyed later, and taken after AddItem so that it matches
    // the record.
    const std::string name = boxObj.name;

    boxObj.get<PaperBox>()->Interact();
    EXPECT_FALSE(boxObj.activeSelf());
    building->closeBuilding();
    step(0.05f);
    EXPECT_TRUE(boxObj.activeSelf());
    EXPECT_NE(record(name), nullptr);

    boxObj.get<PaperBox>()->Interact();
    ASSERT_TRUE(placeAt(floorSpot(2)));
    // The search includes inactive objects, since a box that was hidden and never destroyed would
    // slip past a plain find.
    EXPECT_EQ(rt->scene().findIncludingInactive(name), nullptr);
    EXPECT_EQ(record(name), nullptr);
    relaunch();
    EXPECT_TRUE(goods("Soda Box").empty());
}

}  // namespace
