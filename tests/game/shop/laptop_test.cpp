// The ordering laptop and its delivery: an order of N ends as a box of N at the delivery point,
// recorded at once; one delivery at a time; the box unpacks at the hub into N goods that shelve.
#include "game/city/laptop/laptop.hpp"
#include "engine/ui/label.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/trade/price_list.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/shop/shop_world.hpp"

namespace {

// The templates belong to the fixture and outlive a relaunch, while the plain pointers are filled
// again by extra for each scene that is built. A test that relaunches has to read objects through
// them anew and not keep its own pointers.
struct LaptopOrder : ShopWorld {
    std::unique_ptr<engine::Template> manT, deliveryBoxT;
    GameManager* hub = nullptr;
    Laptop* laptop = nullptr;
    engine::GameObject* dropPoint = nullptr;
    engine::GameObject* removal = nullptr;
    engine::ui::Label *cause = nullptr, *total = nullptr, *qty = nullptr, *name = nullptr;

    LaptopOrder() {
        manT = std::make_unique<engine::Template>("Delivery Man", [](engine::GameObject& root) {
            root.add<engine::CapsuleCollider>();
            auto& ai = root.add<Ai_Controller>();
            ai.DeliveryMan = true;
            auto& held = root.scene().create("Held Box", &root.transform());
            held.transform().setLocalPosition({0, 1, 0.4f});
            ai._fakebox = held.ref();
        });
        deliveryBoxT = std::make_unique<engine::Template>("Paper_Box", [](engine::GameObject& root) {
            root.add<engine::BoxCollider>().size = {0.4f, 0.3f, 0.3f};
            root.add<PaperBox>();
        });
        extra = [this](engine::Scene& s) {
            auto& hubObj = s.create("Scene Hub");
            hub = &hubObj.add<GameManager>();
            hub->order = startorder::kSceneHub;
            auto& assets = hubObj.add<GameAssets>();
            auto& prices = hubObj.add<PriceList>();
            // The tests' sums rest on these prices and the hub's 100: three sodas cost 60 and are
            // affordable, one laptop at 400 is not.
            prices.SodaCan_Price = 20;
            prices.Kethcup_Price = 35;
            prices.Laptop_Price = 400;
            assets.pricelist = engine::Ref<PriceList>(prices);
            assets.deliveryBoy_Prefab = manT.get();
            assets.PaperBoxPrefab = deliveryBoxT.get();
            hub->gameAssets = engine::Ref<GameAssets>(assets);
            auto& spawn = s.create("Spawn Point");
            spawn.transform().setPosition({20, 0, 0});
            dropPoint = &s.create("Delivery Point");
            dropPoint->transform().setPosition({4, 0, 2});
            // The flag tells the two points apart: this one takes the delivery, while the removal
            // point leaves it unset and takes the man away.
            dropPoint->add<deliveryPoint>().ItsDeliveryPoint = true;
            removal = &s.create("Removal Point");
            removal->add<deliveryPoint>();
            hub->spawnpoint = spawn.ref();
            hub->deliveryPoint = dropPoint->ref();
            hub->money = 100;
            // A saved record names its prefab by ID, so both the box and the can must be listed
            // here for a relaunch to build them again.
            s.find("Hubs")->get<PrefabSaveDATA>()->prefabItems.push_back({deliveryBoxT.get(), "Paper_Box"});
            s.find("Hubs")->get<PrefabSaveDATA>()->prefabItems.push_back({sodaT.get(), "Sodacan"});
            laptop = &s.create("Laptop").add<Laptop>();
            // Each pair holds the address of a laptop field and of a fixture pointer. Both are
            // aimed at one new label, so a test reads the very text that the laptop writes.
            for (auto [field, label] : {std::pair{&laptop->causetext, &cause},
                                        {&laptop->productPrice, &total},
                                        {&laptop->QuantiyText, &qty},
                                        {&laptop->productName, &name}}) {
                *label = &s.create("Label").add<engine::ui::Label>();
                *field = engine::Ref<engine::ui::Label>(*label);
            }
        };
        relaunch();
    }
    Ai_Controller* man() const { return rt->scene().findObjectOfType<Ai_Controller>(); }
    // Raises the trigger event directly, so nobody has to walk there; a delivery man must exist,
    // as man() is null without one.
    void arrive(engine::GameObject& point) {
        point.get<deliveryPoint>()->sendTriggerEnter(*man()->gameObject().get<engine::Collider>());
    }
};

TEST_F(LaptopOrder, TheCheckoutKeepsTheQuantityFromOneToTen) {
    laptop->onClickCheckOut(2);
    EXPECT_EQ(name->text, "Soda");
    EXPECT_EQ(total->text, "20$");
    laptop->Q_Minus();
    EXPECT_EQ(laptop->quantity, 1);
    // From 1, nine presses reach 10 and the last three change nothing, so the total stops at 10 x
    // 20 = 200.
    for (int i = 0; i < 12; ++i) laptop->Q_Plus();
    EXPECT_EQ(laptop->quantity, 10);
    EXPECT_EQ(total->text, "200$");
    laptop->onClickHome(1);
    EXPECT_EQ(laptop->quantity, 1);
    laptop->onClickCheckOut(0);
    EXPECT_EQ(name->text, "Kethcup");
    EXPECT_EQ(qty->text, "1");
}

TEST_F(LaptopOrder, AnOrderBeyondTheHubsMoneyIsRefused) {
    laptop->onClickCheckOut(1);
    laptop->onClickOrder();
    EXPECT_EQ(cause->text, "Cause: you don't have sufficient balance");
    EXPECT_EQ(hub->money, 100);
    EXPECT_FALSE(hub->DeliveryisRunning);
    EXPECT_EQ(man(), nullptr);
    // Exactly the money is enough.
    hub->money = 400;
    // The refusal kept the chosen product, so the order can simply be repeated; 400 against a
    // price of 400 passes and leaves 0.
    laptop->onClickOrder();
    EXPECT_EQ(hub->money, 0);
    EXPECT_TRUE(hub->DeliveryisRunning);
}

TEST_F(LaptopOrder, ThreeSodasComeAsOneBoxThatUnpacksIntoThreeShelvableSodas) {
    laptop->onClickCheckOut(2);
    laptop->Q_Plus();
    laptop->Q_Plus();
    laptop->onClickOrder();
    // Three at 20 make 60, taken from 100 when the order is placed and not on delivery.
    EXPECT_EQ(hub->money, 40);
    ASSERT_NE(man(), nullptr);
    EXPECT_EQ(man()->orderItemName, "Soda");
    EXPECT_EQ(man()->quantityOfItem, 3);

    // A second order while the first is on its way is refused.
    laptop->Backfromsuccesfull();
    laptop->onClickCheckOut(0);
    EXPECT_EQ(cause->text, "Cause: Your another product is currently arriving");

    step(0.1f);
    arrive(*dropPoint);
    EXPECT_FALSE(hub->DeliveryisRunning);
    auto* box = rt->scene().findObjectOfType<PaperBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ItemName, "Soda");
    EXPECT_EQ(box->quantity, 3);
    // The record is looked up by the object's name, and it exists already, with no quit or
    // relaunch in between.
    const auto* boxRecord = record(box->gameObject().name);
    ASSERT_NE(boxRecord, nullptr);
    EXPECT_EQ(boxRecord->PrefabID, "Paper_Box");
    EXPECT_EQ(boxRecord->_item_Quantity, 3);
    EXPECT_EQ(man()->destinationPoint.get(), hub->spawnpoint.get());

    // He crosses the delivery point again on his way: he walks on, and drops nothing more.
    arrive(*dropPoint);
    EXPECT_FALSE(man()->reached);
    EXPECT_EQ(rt->scene().findObjectsOfType<PaperBox>().size(), 1u);
    arrive(*removal);
    step(0.05f);
    EXPECT_EQ(man(), nullptr);

    // The box unpacks at the hub into three sodas, each recorded, each a shelf's goods.
    hub->PickItemUI(box->quantity, box->ItemName, box->type, box->gameObject());
    hub->Unpack();
    step(0.05f);
    auto cans = goods("Soda");
    ASSERT_EQ(cans.size(), 3u);
    for (auto* c : cans) ASSERT_NE(record(c->name), nullptr);
    select(*cans[0]);
    pickup->PickUp();
    pickup->OnPlacement();
    ASSERT_TRUE(placeAt(shelfSpot(0)));
    EXPECT_EQ(shop->products.size(), 1u);
    relaunch();
    // The shelved can still counts among the goods, so three goods and one shelf product after the
    // relaunch mean none was lost or doubled.
    EXPECT_EQ(goods("Soda").size(), 3u);
    EXPECT_EQ(shop->products.size(), 1u);
}

TEST_F(LaptopOrder, TheBoxIsInTheFileBeforeTheDeliveryManLeaves) {
    laptop->onClickCheckOut(2);
    laptop->onClickOrder();
    step(0.1f);
    arrive(*dropPoint);
    rt->shutdown(false);  // a crash: no quit handlers
    rt.reset();
    // With no save at quit, the box can only come from what was written when it was dropped;
    // finding exactly one also shows that it was not doubled.
    launch();
    EXPECT_EQ(rt->scene().findObjectsOfType<PaperBox>().size(), 1u);
}

}  // namespace

namespace {

TEST_F(LaptopOrder, BackFromTheListLeavesTheMarketplaceReadyForNextTime) {
    auto& shopora = rt->scene().create("Shopora");
    auto& list = rt->scene().create("List", &shopora.transform());
    auto& checkout = rt->scene().create("Checkout", &shopora.transform());
    laptop->_Screen_Shopora = shopora.ref();
    laptop->_ProductList = list.ref();
    laptop->_checkout = checkout.ref();
    checkout.setActive(false);
    laptop->onClickCheckOut(2);
    laptop->onClickBack();
    EXPECT_TRUE(list.activeSelf());
    EXPECT_FALSE(checkout.activeSelf());
    EXPECT_TRUE(shopora.activeSelf());
    // The first back goes from checkout to list, the second from the list out of the marketplace.
    // activeSelf() reads an object's own flag, so the last check sees the list's state and not its
    // parent's.
    laptop->onClickBack();
    EXPECT_FALSE(shopora.activeSelf());
    laptop->onclickShopora();
    EXPECT_TRUE(list.activeSelf()) << "the marketplace opens on its list";
}

}  // namespace
