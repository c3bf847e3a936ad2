/*
 * Builds a small scene with a player and a slot keeper, then drives stacks, item actions, the
 * purse and the saved slot. Names are looked up in a shared catalogue that each test refills with
 * a bed and a soda can. Building the player also runs one frame, in which the slot is read, so a
 * slot file meant to be loaded has to be written first. Saved state travels through a JSON file in
 * a temporary folder, and a reload followed by a second player shows what came back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/runtime.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/inventory/save_slots.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

using namespace facilities::inventory;

namespace {

// Notes each run and the amount handed over, then takes that amount out itself, since consuming
// the item is the action's job.
struct CountingAction : ItemAction {
    int runs = 0;
    bool available = true;
    int lastAmount = 0;
    bool isAvailable(const ItemInfo&, ItemUser&) const override { return available; }
    void execute(const ItemInfo& item, ItemUser&) override {
        ++runs;
        lastAmount = item.amount;
        item.inventory->remove(item);
    }
};

struct InventoryFixture : ::testing::Test {
    // Declared before the runtime, whose data folder this is: members are destroyed in reverse
    // order, so the runtime goes first.
    TempFolder folder;
    engine::Runtime rt{engine::RuntimeConfig{1, folder.path()}};
    engine::Scene* scene = nullptr;
    // Shared with the bed's definition, so a test can switch the action off or read its counts.
    std::shared_ptr<CountingAction> place = std::make_shared<CountingAction>();
    void SetUp() override {
        catalogue().clear();
        auto bed = std::make_shared<ItemDefinition>();
        bed->name = "Bed";
        bed->attributes.push_back({"ProductKey", std::string("Bed")});
        bed->actions.push_back(place);
        catalogue().add(bed);
        auto can = std::make_shared<ItemDefinition>();
        can->name = "Sodacan";
        can->maxStack = 6;
        catalogue().add(can);
        scene = &rt.newEmptyScene("inventory");
    }
    void TearDown() override { catalogue().clear(); }

    // A scene as the city has it: the player's inventory and purse, and the slot keeper.
    struct Player {
        Inventory* inventory;
        CurrencyOwner* purse;
        ItemUser* user;
        InventorySaveSystem* saves;
    };
    // The pointers returned belong to the scene, so they must not be used after reload. The
    // starting amount is set before the first frame and holds only when no slot supplies another.
    Player buildPlayer(int startingMoney = 0) {
        Player p{};
        rt.buildInto(*scene, [&](engine::Scene& s) {
            auto& o = s.create("Player");
            p.inventory = &o.add<Inventory>();
            p.purse = &o.add<CurrencyOwner>();
            p.purse->startingAmounts = {{"Money", startingMoney}};
            p.user = &o.add<ItemUser>();
            p.saves = &s.create("Saves").add<InventorySaveSystem>();
        });
        rt.frame(0.02f);
        return p;
    }
    void reload() {
        rt.newEmptyScene("inventory");
        scene = &rt.scene();
    }
};

}  // namespace

TEST_F(InventoryFixture, StacksSplitAtTheirLimitAndRemovalTakesFromTheLastStack) {
    auto p = buildPlayer();
    // With at most 6 in a stack, 14 cans become 6, 6 and 2.
    EXPECT_TRUE(p.inventory->add("Sodacan", 14));
    ASSERT_EQ(p.inventory->stacks().size(), 3u);
    EXPECT_EQ(p.inventory->stacks()[0].amount, 6);
    EXPECT_EQ(p.inventory->stacks()[2].amount, 2);
    // The last stack gives its 2 and the one before it gives 1, leaving 6 and 5.
    EXPECT_EQ(p.inventory->remove("Sodacan", 3), 3);
    EXPECT_EQ(p.inventory->count("Sodacan"), 11);
    EXPECT_EQ(p.inventory->stacks().size(), 2u) << "the emptied stack is dropped";
    // Asking for more than is held is no failure: the return value is the number really taken.
    EXPECT_EQ(p.inventory->remove("Sodacan", 50), 11);
    EXPECT_TRUE(p.inventory->stacks().empty());

    LogCapture log;
    EXPECT_FALSE(p.inventory->add("Teapot"));
    EXPECT_FALSE(p.inventory->add("Bed", 0));
    EXPECT_TRUE(log.logged("no item named 'Teapot'"));

    p.inventory->maxStacks = 1;
    EXPECT_TRUE(p.inventory->add("Sodacan", 6));
    EXPECT_FALSE(p.inventory->add("Sodacan", 1)) << "no room: nothing added";
    EXPECT_EQ(p.inventory->count("Sodacan"), 6);
}

TEST_F(InventoryFixture, AnActionGetsOneUnitOnlyWhenItIsAvailable) {
    auto p = buildPlayer();
    p.inventory->add("Bed", 2);
    EXPECT_EQ(catalogue().find("Bed")->text("ProductKey"), "Bed");
    EXPECT_FALSE(catalogue().find("Bed")->integer("ProductKey"));

    // The second argument picks the stack and the third the action. One unit is handed over
    // although the stack holds 2.
    EXPECT_TRUE(p.user->use(*p.inventory, 0, 0));
    EXPECT_EQ(place->runs, 1);
    EXPECT_EQ(place->lastAmount, 1);
    EXPECT_EQ(p.inventory->count("Bed"), 1) << "the action removed the unit it was handed";

    place->available = false;
    EXPECT_FALSE(p.user->use(*p.inventory, 0, 0));
    EXPECT_FALSE(p.user->use(*p.inventory, 0, 5)) << "no such action";
    EXPECT_FALSE(p.user->use(*p.inventory, 9, 0)) << "no such stack";
    EXPECT_EQ(place->runs, 1);

    // Removal by item info is all or nothing: 5 asked with 1 held takes none, whereas removal by
    // name would take the 1.
    ItemInfo tooMany{catalogue().find("Bed"), 5, engine::Ref<Inventory>(p.inventory)};
    EXPECT_FALSE(p.inventory->remove(tooMany));
    EXPECT_EQ(p.inventory->count("Bed"), 1);
}

TEST_F(InventoryFixture, ThePurseNeverGoesBelowZeroNorWrapsRound) {
    auto p = buildPlayer(100);
    int changes = 0;
    // Subscribed after the player is built, so the starting amount is not among the changes
    // counted below.
    p.purse->changed.subscribe([&](std::string currency, int value) {
        EXPECT_EQ(currency, "Money");
        EXPECT_GE(value, 0);
        ++changes;
    });
    EXPECT_EQ(p.purse->amount("Money"), 100);
    EXPECT_EQ(p.purse->remove("Money", 250), 100) << "only what was there is taken";
    EXPECT_EQ(p.purse->amount("Money"), 0);
    p.purse->add("Money", -5);
    EXPECT_EQ(p.purse->amount("Money"), 0);
    p.purse->add("Money", std::numeric_limits<int>::max());
    p.purse->add("Money", 9999);
    EXPECT_EQ(p.purse->amount("Money"), std::numeric_limits<int>::max());
    // The largest and smallest int add up to -1, which the floor turns into 0.
    p.purse->add("Money", std::numeric_limits<int>::min());
    EXPECT_EQ(p.purse->amount("Money"), 0);
    p.purse->set("Money", -3);
    EXPECT_EQ(p.purse->amount("Money"), 0);
    // Each of the six calls reports once, even the three that leave the amount as it was: -5 at
    // zero, 9999 at the top and -3 at zero.
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(p.purse->amount("Gems"), 0);
}

TEST_F(InventoryFixture, TheSlotKeepsItemsAndMoneyAcrossScenes) {
    auto p = buildPlayer();
    EXPECT_TRUE(p.saves->loaded()) << "read (found missing) at its start";
    p.inventory->add("Sodacan", 8);
    p.inventory->add("Bed");
    p.purse->add("Money", 1250);
    ASSERT_TRUE(p.saves->save());
    EXPECT_TRUE(folder.has("inventory_slot_0.json"));

    reload();
    auto q = buildPlayer(7);
    EXPECT_EQ(q.inventory->count("Sodacan"), 8);
    EXPECT_EQ(q.inventory->count("Bed"), 1);
    EXPECT_EQ(q.purse->amount("Money"), 1250) << "the slot replaces the starting amount";

    EXPECT_TRUE(deleteSlot(0));
    EXPECT_FALSE(folder.has("inventory_slot_0.json"));
    EXPECT_FALSE(deleteSlot(0));
    reload();
    auto r = buildPlayer(7);
    EXPECT_EQ(r.purse->amount("Money"), 7);
    EXPECT_EQ(r.inventory->count("Sodacan"), 0);
}

TEST_F(InventoryFixture, ASlotThatCannotBeReadIsKeptAsideAndPlayGoesOn) {
    // Among these are JSON cut off inside a key, raw bytes, an amount given as text, one beyond
    // the range of int, and 5000 nested arrays. The raw bytes need an explicit length because a
    // leading zero byte would end the string.
    const std::string cases[] = {
        "",
        "{\"version\": 1, \"inventories\": [{\"id\": \"Player\", \"items\": [{\"name\": \"Bed\", \"amo",
        std::string("\x00\xff\xfe\x01 binary", 10),
        "{\"purses\": [{\"id\": \"Player\", \"currencies\": [{\"name\": \"Money\", \"amount\": \"lots\"}]}]}",
        "{\"purses\": [{\"id\": \"Player\", \"currencies\": [{\"name\": \"Money\", \"amount\": "
        "99999999999}]}]}",
        std::string(5000, '[') + std::string(5000, ']'),
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 40));
        reload();
        // The copy set aside in the round before is removed, so the one read below can only come
        // from this round.
        std::filesystem::remove(folder / "inventory_slot_0.json.bad");
        folder.write("inventory_slot_0.json", bytes);
        LogCapture log;
        // The slot is read in here, so the file and the log capture have to be in place already.
        auto p = buildPlayer(30);
        EXPECT_TRUE(log.logged("could not read inventory slot 0"));
        EXPECT_EQ(p.purse->amount("Money"), 30);
        EXPECT_EQ(folder.read("inventory_slot_0.json.bad"), bytes) << "the damaged file is kept whole";
        EXPECT_FALSE(folder.has("inventory_slot_0.json"));
        EXPECT_TRUE(p.saves->save());
        EXPECT_EQ(folder.read("inventory_slot_0.json.bad"), bytes) << "and the next save does not touch it";
    }
}

TEST_F(InventoryFixture, OddValuesInASlotAreDroppedOrFloored) {
    // Entries are judged one by one: the unknown teapot and the bed at -4 are dropped while the
    // two cans load. The purse at -50 becomes 0 and does not fall back to the starting 10.
    folder.write("inventory_slot_0.json", R"({"version": 1,
        "inventories": [{"id": "Player", "items": [{"name": "Teapot", "amount": 3}, {"name": "Bed", "amount": -4},
                                                   {"name": "Sodacan", "amount": 2}]}],
        "purses": [{"id": "Player", "currencies": [{"name": "Money", "amount": -50}]}]})");
    LogCapture log;
    auto p = buildPlayer(10);
    EXPECT_TRUE(log.logged("no item named 'Teapot'"));
    EXPECT_EQ(p.inventory->count("Bed"), 0);
    EXPECT_EQ(p.inventory->count("Sodacan"), 2);
    EXPECT_EQ(p.purse->amount("Money"), 0);
}

TEST_F(InventoryFixture, AnUnwritableFolderIsLoggedAndTheGameKeepsItsItems) {
    auto p = buildPlayer();
    p.inventory->add("Bed");
    // A data folder whose parent is a file cannot be made, whoever runs the test.
    folder.write("blocker", "");
    // Switched only after the player was built, so the read at the start used the good folder and
    // just the save meets the bad path.
    rt.setDataFolder(folder / "blocker" / "data");
    LogCapture log;
    EXPECT_FALSE(p.saves->save());
    EXPECT_TRUE(log.logged("could not write inventory slot 0"));
    EXPECT_EQ(p.inventory->count("Bed"), 1);
}
