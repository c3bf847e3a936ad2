/*
 * Follows placed objects from the running city to a file and back. AddItem names the object and
 * adds a record to itemDB, SavePrefab writes the records to placed_objects.xml, and the next
 * city() call reads that file and makes the objects again. The fixture registers its templates and
 * a shop for each city, so objects and pointers from an earlier city must not be used after a new
 * one is built. One reference text serves both as the exact output expected and as the input for
 * loading.
 */
#include "engine/storage/records.hpp"
#include "game/city/carrying/product_holder.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/support/city.hpp"

namespace {

// The file as a standard serialiser of plain records writes it.
const std::string kFixture =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<ItemDB xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <items>\n"
    "    <Item>\n"
    "      <PrefabID>Paper_Box</PrefabID>\n"
    "      <ItemID>Paper_Box0</ItemID>\n"
    "      <position>\n"
    "        <x>1.5</x>\n"
    "        <y>0</y>\n"
    "        <z>-2.25</z>\n"
    "      </position>\n"
    "      <rotation>\n"
    "        <x>0</x>\n"
    "        <y>90</y>\n"
    "        <z>0</z>\n"
    "      </rotation>\n"
    "      <_itemName>Soda</_itemName>\n"
    "      <_item_Quantity>6</_item_Quantity>\n"
    "      <_item_type>Paperbox</_item_type>\n"
    "      <isShopItem>false</isShopItem>\n"
    "    </Item>\n"
    "    <Item>\n"
    "      <PrefabID>Tea</PrefabID>\n"
    "      <ItemID>Tea1</ItemID>\n"
    "      <position>\n"
    "        <x>3</x>\n"
    "        <y>1e-05</y>\n"
    "        <z>4</z>\n"
    "      </position>\n"
    "      <rotation>\n"
    "        <x>0</x>\n"
    "        <y>0</y>\n"
    "        <z>0</z>\n"
    "      </rotation>\n"
    "      <_item_Quantity>0</_item_Quantity>\n"
    "      <isShopItem>true</isShopItem>\n"
    "    </Item>\n"
    "  </items>\n"
    "</ItemDB>\n";

// Goods that stand for tea: a product, and a box of it.
std::shared_ptr<Products> tea(ProductTypes type) {
    // The key follows the type, so a product and its box are told apart by both.
    auto p = std::make_shared<Products>();
    p->ProductKey = type == ProductTypes::Product ? "Tea" : "TeaBox";
    p->ProductType = type;
    return p;
}
const engine::Template& goods(const char* name, ProductTypes type) {
    // Templates are held by pointer and never removed, so the returned references stay valid while
    // the list grows and for all later tests. A second call with the same name makes a second
    // template.
    static std::vector<std::unique_ptr<engine::Template>> made;
    made.push_back(std::make_unique<engine::Template>(
        name, [type](engine::GameObject& root) { root.add<ProductHolder>().products = tea(type); }));
    return *made.back();
}

struct PlacedObjects : CityFixture {
    ShopSimulator* shop = nullptr;
    void SetUp() override {
        CityFixture::SetUp();
        // Runs for each city() call, before the placed objects are loaded: the templates must be
        // known by then, and shop has to point at the simulator of the new city.
        configure = [this](City& c) {
            c.registry->prefabItems.push_back({&goods("Tea", ProductTypes::Product), "Tea"});
            c.registry->prefabItems.push_back({&goods("TeaBox", ProductTypes::Paperbox), "TeaBox"});
            shop = &rt.scene().create("Shop").add<ShopSimulator>();
            c.placed->shopSimulator = engine::Ref<ShopSimulator>(shop);
        };
    }
    // A missing file reads as empty text, so a search in it simply finds nothing.
    std::string file() { return folder.read("placed_objects.xml").value_or(""); }
};

}  // namespace

TEST_F(PlacedObjects, TheFileHasTheRecordsFormat) {
    PrefabDataManager::ItemDB db;
    PrefabDataManager::Item box;
    box.PrefabID = "Paper_Box";
    box.ItemID = "Paper_Box0";
    box.position = {1.5f, 0, -2.25f};
    box.rotation = {0, 90, 0};
    box._itemName = "Soda";
    box._item_Quantity = 6;
    box._item_type = "Paperbox";
    // The name and type are left unset here and produce no element at all, while a quantity of 0
    // and the false flag of the other record are still written.
    PrefabDataManager::Item stock;
    stock.PrefabID = "Tea";
    stock.ItemID = "Tea1";
    stock.position = {3, 1e-05f, 4};
    stock.isShopItem = true;
    db.items = {box, stock};
    // Compared as a whole, so the byte order mark, the namespaces, the indentation and the number
    // format (1e-05) are all fixed.
    EXPECT_EQ(engine::toXml("ItemDB", db), kFixture);

    PrefabDataManager::ItemDB none;
    const std::string empty = engine::toXml("ItemDB", none);
    EXPECT_NE(empty.find("<items />"), std::string::npos);
    PrefabDataManager::ItemDB back;
    // Filled beforehand to show that reading replaces the list instead of adding to it.
    back.items.resize(3);
    engine::fromXml(empty, "ItemDB", back);
    EXPECT_TRUE(back.items.empty());
    engine::fromXml(kFixture, "ItemDB", back);
    ASSERT_EQ(back.items.size(), 2u);
    // An absent element must come back as no value, which is different from an empty name.
    EXPECT_FALSE(back.items[1]._itemName.has_value());
    EXPECT_EQ(back.items[1].position.y, 1e-05f);
}

TEST_F(PlacedObjects, ABoxDroppedThirdComesBackWhereItWasWithItsContents) {
    folder.write("placed_objects.xml", kFixture);
    city();
    EXPECT_TRUE(log.logged("Loaded building system"));
    auto* box = rt.scene().find("Paper_Box0");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->transform().position(), engine::Vec3(1.5f, 0, -2.25f));
    EXPECT_NEAR(box->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(box->get<PaperBox>()->ItemName, "Soda");
    EXPECT_EQ(box->get<PaperBox>()->quantity, 6);
    ASSERT_EQ(shop->products.size(), 1u) << "the tea on display is stock again";
    EXPECT_EQ(shop->products[0].Prefab_ID, "Tea");

    // A third record: two are in the list, so it is numbered 2.
    auto& dropped = rt.scene().instantiate(boxTemplate(), {5, 0, 5}, engine::euler(0, 45, 0));
    c.placed->AddItem(dropped, "Paper_Box", "Ketchup", 3, "Paperbox");
    EXPECT_EQ(dropped.name, "Paper_Box2");
    c.placed->SavePrefab();

    // Builds a second city from the file just written. Both box and dropped belong to the first
    // one and are not used from here on.
    city();
    auto* again = rt.scene().find("Paper_Box2");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->transform().position(), engine::Vec3(5, 0, 5));
    EXPECT_NEAR(again->transform().eulerAngles().y, 45, 1e-3);
    EXPECT_EQ(again->get<PaperBox>()->ItemName, "Ketchup");
    EXPECT_EQ(again->get<PaperBox>()->quantity, 3);
    EXPECT_EQ(again->get<PaperBox>()->type, "Paperbox");
}

TEST_F(PlacedObjects, OnlyProductsPlacedAsStockJoinTheShop) {
    city();
    // The rows are added in order to one list, and the number in a name counts the whole list, not
    // one kind. That gives Tea0, Tea1 and TeaBox2 below.
    struct {
        const char* key;
        ProductTypes type;
        bool asStock;
        bool joins;
    } cases[] = {{"Tea", ProductTypes::Product, true, true},
                 {"Tea", ProductTypes::Product, false, false},
                 {"TeaBox", ProductTypes::Paperbox, true, false}};
    for (auto& k : cases) {
        auto& o = rt.scene().instantiate(goods(k.key, k.type));
        c.placed->AddItem(o, k.key, k.asStock);
    }
    c.placed->SavePrefab();
    city();
    // Only the first row is both a product and placed as stock, so one of the three objects joins.
    ASSERT_EQ(shop->products.size(), 1u);
    EXPECT_EQ(shop->products[0].Holder->gameObject().name, "Tea0");
    EXPECT_TRUE(rt.scene().find("Tea1")) << "re-created, but not stock";
    EXPECT_TRUE(rt.scene().find("TeaBox2"));
}

TEST_F(PlacedObjects, AnUnknownTemplateHidesOnlyItsOwnObjectAndKeepsItsRecord) {
    std::string text = kFixture;
    text.replace(text.find("<PrefabID>Paper_Box"), 28, "<PrefabID>Samovar</PrefabID>");
    folder.write("placed_objects.xml", text);
    city();
    EXPECT_TRUE(log.logged("SamovarIs null"));
    EXPECT_TRUE(rt.scene().find("Tea1")) << "the objects after it are still made";
    ASSERT_EQ(c.placed->itemDB.items.size(), 2u);
    // Saving writes the record even though no object was made from it, so one load without the
    // template does not lose it.
    c.placed->SavePrefab();
    EXPECT_NE(file().find("Samovar"), std::string::npos) << "a later build with the template gets it back";
}

TEST_F(PlacedObjects, NewIdsNeverRepeatOneInTheList) {
    city();
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(&rt.scene().instantiate(boxTemplate()));
        c.placed->AddItem(*made.back(), "Paper_Box", false);
    }
    c.placed->RemoveItem("Paper_Box0");
    // Two records are left, Paper_Box1 and Paper_Box2: the count alone would give Paper_Box2 again.
    auto& next = rt.scene().instantiate(boxTemplate());
    c.placed->AddItem(next, "Paper_Box", false);
    EXPECT_EQ(next.name, "Paper_Box3");
    c.placed->RemoveItem("Paper_Box3");
    // Removing the same id again, or one that was never there, must leave the list alone. Three
    // added, one removed, one added and one removed make two.
    c.placed->RemoveItem("Paper_Box3");
    c.placed->RemoveItem("nothing here");
    EXPECT_EQ(c.placed->itemDB.items.size(), 2u);
    EXPECT_TRUE(log.logged("nothing here"));
}

TEST_F(PlacedObjects, QuittingWritesWhatWasNeverSaved) {
    city();
    auto& o = rt.scene().instantiate(boxTemplate(), {2, 0, 2});
    c.placed->AddItem(o, "Paper_Box", "Soda", 1, "Paperbox");
    // Adding changes only the list in memory; the file is written by a save or, as here, on
    // shutdown.
    EXPECT_EQ(file().find("Paper_Box0"), std::string::npos);
    rt.shutdown();
    EXPECT_NE(file().find("Paper_Box0"), std::string::npos);
}

TEST_F(PlacedObjects, DamagedFilesAndOddRecordsLeaveTheCityPlayable) {
    // Four ways to be unreadable: empty, cut off in the middle, binary, and well-formed with a
    // quantity that is no number. The binary text is given its length because it ends in a zero
    // byte, and its literal is split so that the E is not read as part of the hex escape.
    const std::string unreadable[] = {
        "", kFixture.substr(0, 200),
        std::string("\x7f"
                    "ELF\x02\x01\x00",
                    7),
        "<ItemDB><items><Item><_item_Quantity>lots</_item_Quantity></Item></items></ItemDB>"};
    for (const auto& bytes : unreadable) {
        SCOPED_TRACE(bytes.substr(0, 20));
        // Removed on each pass, as is the log below, so that neither check can be met by what the
        // previous pass left behind.
        std::filesystem::remove(folder / "placed_objects.xml.bad");
        folder.write("placed_objects.xml", bytes);
        log.errors.clear();
        city();
        EXPECT_TRUE(log.logged("could not read the placed objects"));
        EXPECT_TRUE(c.placed->itemDB.items.empty());
        // The unreadable bytes are set aside unchanged, and the save that follows must not touch
        // that copy.
        EXPECT_EQ(folder.read("placed_objects.xml.bad"), bytes);
        c.placed->SavePrefab();
        EXPECT_EQ(folder.read("placed_objects.xml.bad"), bytes);
    }
    std::string nowhere = kFixture;
    // Replaces the ten characters of the first x, which is the box's position. NaN still reads as
    // a number, so the file loads and only this one object is left out.
    nowhere.replace(nowhere.find("<x>1.5</x>"), 10, "<x>NaN</x>");
    folder.write("placed_objects.xml", nowhere);
    city();
    EXPECT_TRUE(log.logged("placed object Paper_Box0 stands nowhere"));
    EXPECT_FALSE(rt.scene().find("Paper_Box0"));
    EXPECT_TRUE(rt.scene().find("Tea1"));
}

TEST_F(PlacedObjects, TheRestartDeletesTheStoresAndANewGameFollows) {
    city();
    c.purse->add("Money", 300);
    auto& o = rt.scene().instantiate(boxTemplate());
    c.placed->AddItem(o, "Paper_Box", false);
    c.saves->SaveGame();
    // Makes sure there is a file to delete; otherwise its absence later would prove nothing.
    ASSERT_TRUE(folder.has("placed_objects.xml"));
    int loads = 0;
    // Replaces the city scene with a counter, so the restart can be observed without building a
    // real one.
    rt.registerScene(1, "city", [&](engine::Scene&) { ++loads; });
    c.services->OnRestartClick();
    run(1);
    EXPECT_TRUE(c.loading->activeSelf());
    // With the second before it this makes 4.1 s, after which the scene must have been loaded
    // exactly once.
    run(3.1f);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(folder.has("savegame.json"));
    EXPECT_FALSE(folder.has("placed_objects.xml"));
    EXPECT_FALSE(folder.has("inventory_slot_0.json"));
    EXPECT_TRUE(log.logged("File deleted: "));
    city();
    EXPECT_TRUE(log.logged("New Game"));
    EXPECT_EQ(c.purse->amount("Money"), 0);
    EXPECT_FALSE(rt.scene().find("Paper_Box0"));
    c.placed->DeleteFile();
    // Whatever the first call found, this one has no file left to delete and must only log that.
    c.placed->DeleteFile();
    EXPECT_TRUE(log.logged("File not found."));
}
