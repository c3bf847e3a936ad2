// A seeded random run of the road of goods: buying, dropping, unpacking, picking up, placing,
// selling and relaunching, checked after every step: no goods are lost or doubled, and the
// shelves, the stock and the placed-object file agree.
#include <glm/geometric.hpp>

#include "engine/math/random.hpp"
#include "engine/storage/files.hpp"
#include "engine/storage/records.hpp"
#include "game/shop/shop_world.hpp"

namespace {

// Each unit is one can, so that buying, unpacking and selling can be balanced by one sum: a bought
// box adds its Quantity to bought, a sale adds 1 to sold, and the world must hold the difference
// after every checked turn.
struct RoadOfGoods : ShopWorld, ::testing::WithParamInterface<int> {
    int bought = 0;  // units that came in
    int sold = 0;    // units that went out at the counter

    // goods() leaves out whatever is in the hands, so this adds it back without counting it twice.
    // A carried box counts as its 6 cans, a carried can as 1.
    int carriedUnits() const {
        if (!pickup->currentObject || !pickup->product) return 0;
        return pickup->product == sodaBox ? sodaBox->Quantity : 1;
    }
    // Unpacking must not change the sum, which is why boxes are weighed by their content: 3 loose
    // cans, 2 boxes and a box in the hands make 3 + 12 + 6 = 21.
    int unitsInWorld() const {
        return static_cast<int>(goods("Soda").size()) +
               sodaBox->Quantity * static_cast<int>(goods("Soda Box").size()) + carriedUnits();
    }
    // goods() also returns inactive objects, such as the can hidden while its copy stands on the
    // counter. A player could not click on that one, so it is filtered out before a random pick.
    std::vector<engine::GameObject*> visible(const std::string& key) const {
        std::vector<engine::GameObject*> out;
        for (auto* o : goods(key))
            if (o->activeInHierarchy()) out.push_back(o);
        return out;
    }
    /// Every goods object on the ground or shelf has its record and every record its object;
    /// the stock is exactly the goods recorded as shop goods; the file says what memory says.
    void checkAgreement(const std::string& when) {
        SCOPED_TRACE(when);
        // A failed ASSERT here leaves this helper but not the test, so the calling loop has to
        // look for failures itself.
        ASSERT_EQ(unitsInWorld(), bought - sold);
        std::size_t worldObjects = 0;
        for (const auto* key : {"Soda", "Soda Box"})
            for (auto* o : goods(key)) {
                ++worldObjects;
                const auto* r = record(o->name);
                ASSERT_NE(r, nullptr) << o->name << " has no record";
                EXPECT_EQ(r->PrefabID, key);
                bool inStock = false;
                for (auto& p : shop->products) inStock = inStock || p.Holder.get() == o->get<ProductHolder>();
                EXPECT_EQ(inStock, r->isShopItem) << o->name;
            }
        // The loop above proves that each object has a record; equal counts then rule out leftover
        // records. The listing below only runs on a mismatch, to show which names are to blame.
        EXPECT_EQ(store->itemDB.items.size(), worldObjects) << "records without objects";
        if (store->itemDB.items.size() != worldObjects)
            for (auto& i : store->itemDB.items) {
                auto* o = rt->scene().findIncludingInactive(i.ItemID);
                ADD_FAILURE() << i.ItemID << " " << (o ? "live" : "gone")
                              << (o && o->destroying() ? " destroying" : "")
                              << (o && !o->get<ProductHolder>() ? " no holder" : "");
            }
        for (auto& p : shop->products) {
            ASSERT_TRUE(p.Holder);
            // The shelf is centred on z = 5 and 0.5 deep, so its edge lies 0.25 away and the
            // tolerance leaves a little slack for goods that were nudged.
            EXPECT_NEAR(p.Holder->transform().position().z, 5, 0.3f) << "stock off the shelf";
        }
    }
    void checkFile(const std::string& when) {
        SCOPED_TRACE(when);
        // A missing file is right only while there are no records. With records in memory it falls
        // through and fails on the read.
        if (!engine::storage::exists(store->path()) && store->itemDB.items.empty()) return;
        auto text = engine::storage::readFile(store->path(), nullptr);
        ASSERT_TRUE(text);
        PrefabDataManager::ItemDB db;
        engine::fromXml(*text, "ItemDB", db);
        ASSERT_EQ(db.items.size(), store->itemDB.items.size());
        for (std::size_t i = 0; i < db.items.size(); ++i) {
            EXPECT_EQ(db.items[i].ItemID, store->itemDB.items[i].ItemID);
            EXPECT_EQ(db.items[i].isShopItem, store->itemDB.items[i].isShopItem);
        }
    }
    // Spots lie 0.2 apart, so with a radius of 0.12 a can standing on spot 3 blocks that spot and
    // not spots 2 and 4. When the shelf is full, out keeps the value the caller gave it.
    bool freeShelfSpot(engine::Vec3& out) {
        for (int i = 0; i < 9; ++i) {
            bool taken = false;
            for (auto& p : shop->products)
                taken = taken || glm::distance(p.Holder->transform().position(), shelfSpot(i)) < 0.12f;
            for (auto* o : goods("Soda"))
                taken = taken || glm::distance(o->transform().position(), shelfSpot(i)) < 0.12f;
            if (!taken) {
                out = shelfSpot(i);
                return true;
            }
        }
        return false;
    }
    template <class T>
    T* pick(engine::Random& r, const std::vector<T*>& v) {
        return v.empty() ? nullptr
                         : v[static_cast<std::size_t>(r.intRange(0, static_cast<int>(v.size()) - 1))];
    }
};

TEST_P(RoadOfGoods, NothingIsLostOrDoubled) {
    purse->set("Money", 1000000);
    engine::Random r(static_cast<std::uint64_t>(GetParam()));
    int floorIndex = 0;
    for (int turn = 0; turn < 240; ++turn) {
        if (!pickup->Busy) pickup->CloseInteractUI();
        const int action = r.intRange(0, 9);
        std::string what;
        switch (action) {
            case 0:
                // The limit counts objects, not units, so a box weighs as much as a can here.
                // Breaking with an empty what skips the checks for the turn.
                if (goods("Soda Box").size() + goods("Soda").size() > 24) break;
                what = "buy";
                // buy() is true only when empty hands became full, so an attempt with goods
                // already in the hands adds nothing.
                if (buy()) bought += sodaBox->Quantity;
                break;
            case 1:
                what = "drop";
                pickup->DropProduct();
                break;
            case 2:
                if (auto* box = pick(r, visible("Soda Box")); box && !pickup->Busy) {
                    what = "unpack";
                    select(*box);
                    pickup->Unpack();
                }
                break;
            case 3:
                if (auto* can = pick(r, visible("Soda")); can && !pickup->Busy) {
                    what = "pick up";
                    select(*can);
                    pickup->PickUp();
                }
                break;
            case 4:
            // Action 4 aims a can at the shelf and 5 at the floor; a box goes to the floor with
            // both. No box is therefore ever placed as stock, and a sale is always one unit.
            case 5: {
                if (!pickup->Busy) break;
                what = "place";
                engine::Vec3 at = floorSpot(floorIndex++ % 24);
                if (pickup->product == soda && action == 4 && !freeShelfSpot(at)) break;
                pickup->OnPlacement();
                // A refused spot must not leave placement mode open for the next turn.
                if (!placeAt(at)) building->closeBuilding();
                break;
            }
            case 6:
                what = "sell";
                awaitCustomer(6);
                // The wait can run out with nobody at the counter, and then there is no sale to
                // count.
                if (shop->CurrentCustomer > 0) {
                    shop->SellProduct();
                    ++sold;
                }
                break;
            case 7:
                what = "reject";
                awaitCustomer(6);
                shop->Reject();
                break;
            case 8:
                what = "relaunch";
                // This can happen with goods in the hands. The sum must still hold afterwards, so
                // the carried can or box has to come back with the new start.
                relaunch();
                break;
            default:
                what = "wait";
                // Waits of up to 25 seconds are long enough for an unserved customer to give up,
                // which returns the item to the shelf.
                step(r.floatRange(0.5f, 25));
                break;
        }
        step(0.1f);
        if (what.empty()) continue;
        checkAgreement(fmt::format("turn {} ({})", turn, what));
        if (HasFatalFailure() || HasFailure()) return;
        // Goods in the hands keep their old record in the file until they are put down, so that a
        // crash leaves them where they were.
        if (!pickup->Busy) checkFile(fmt::format("turn {} ({})", turn, what));
    }
    relaunch();
    checkAgreement("after the last relaunch");
    // A run that never bought or sold would pass every check above without proving anything.
    EXPECT_GT(bought, 0);
    EXPECT_GT(sold, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoadOfGoods, ::testing::Values(1, 2, 3));

}  // namespace
