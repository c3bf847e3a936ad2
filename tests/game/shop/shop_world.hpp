#pragma once
// A small shop world for the tests of the road of goods: the hubs, a player with hands and an
// inventory, placement mode looking down from an eye, a shelf tagged "Shop", a floor tagged
// "Buildable", the shop with its counter, a wholesale stand, and soda goods loose and boxed.
// It can be quit and built again on the same data folder, as a relaunch does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/inventory/save_slots.hpp"
#include "facilities/popups/popup.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/city/carrying/build_item_action.hpp"
#include "game/city/carrying/inventory_building_interactor.hpp"
#include "game/city/carrying/paper_box.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/city/carrying/product_holder.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/city/trade/wholesale.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/start_order.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/core/world/prefab_save_data.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

struct ShopWorld : ::testing::Test {
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<engine::Runtime> rt;

    // Goods: a can, a box of six, and a bed for the inventory.
    ProductsPtr soda = std::make_shared<Products>();
    ProductsPtr sodaBox = std::make_shared<Products>();
    std::unique_ptr<engine::Template> sodaT, boxT, bedT, crateT;
    int startingMoney = 5000;
    /// Whether the next build has a save manager (the placed-object file is then a full save).
    bool withSaves = true;
    std::function<void(engine::Scene&)> extra;

    // The live scene's parts, found again after every build.
    PlayerPickup* pickup = nullptr;
    BuildingManager* building = nullptr;
    ShopSimulator* shop = nullptr;
    PrefabDataManager* store = nullptr;
    WholeSaleBuyer* buyer = nullptr;
    WholeSellProduct* stand = nullptr;
    facilities::inventory::Inventory* inventory = nullptr;
    facilities::inventory::CurrencyOwner* purse = nullptr;
    engine::GameObject* eye = nullptr;

    static constexpr float kShelfTop = 1.0f;

    ShopWorld() {
        soda->ProductKey = "Soda";
        soda->ProductType = ProductTypes::Product;
        soda->Price = 30;
        sodaBox->ProductKey = "Soda Box";
        sodaBox->ProductType = ProductTypes::Paperbox;
        sodaBox->Quantity = 6;
        sodaBox->Price = 120;
        sodaT = goodsTemplate("Soda", soda, {0.07f, 0.12f, 0.07f});
        boxT = goodsTemplate("Soda Box", sodaBox, {0.4f, 0.3f, 0.3f});
        soda->ProductPrefab = sodaT.get();
        sodaBox->ProductPrefab = boxT.get();
        sodaBox->InBoxProduct = sodaT.get();
        bedT = std::make_unique<engine::Template>("Bed", [](engine::GameObject& root) {
            root.add<engine::BoxCollider>().size = {1, 0.5f, 2};
            root.add<facilities::inventory::ItemObject>().itemName = "Bed";
            root.add<InventoryBuildingInteractor>().isBed = true;
        });
        crateT = std::make_unique<engine::Template>("Crate", [](engine::GameObject& root) {
            root.add<engine::BoxCollider>().size = {0.6f, 0.6f, 0.6f};
        });
        auto bed = std::make_shared<facilities::inventory::ItemDefinition>();
        bed->name = "Bed";
        bed->attributes.push_back({"ProductKey", std::string("Bed")});
        bed->actions.push_back(std::make_shared<BuildItemAction>());
        facilities::inventory::catalogue().add(bed);
        launch();
    }
    ~ShopWorld() override {
        if (rt) rt->shutdown(true);
        rt.reset();
    }
    /// An error in the log is a fault unless the test said it expects one.
    void TearDown() override {
        for (const auto& e : log.errors)
            if (allowedError.empty() || e.find(allowedError) == std::string::npos)
                ADD_FAILURE() << "logged: " << e;
    }
    std::string allowedError;

    /// A goods template: a solid box with a body, its holder, and an overlap check on a trigger
    /// that stands just clear of whatever the goods rest on.
    static std::unique_ptr<engine::Template> goodsTemplate(const std::string& name, ProductsPtr goods,
                                                           engine::Vec3 size) {
        return std::make_unique<engine::Template>(name, [goods, size](engine::GameObject& root) {
            auto& box = root.add<engine::BoxCollider>();
            box.size = size;
            box.center = {0, size.y / 2, 0};
            root.add<engine::Rigidbody>().mass = 0.3f;
            root.add<engine::MeshRenderer>(nullptr, std::make_shared<engine::Material>());
            auto& holder = root.add<ProductHolder>();
            holder.products = goods;
            auto& check = root.scene().create("Check", &root.transform());
            auto& trigger = check.add<engine::BoxCollider>();
            trigger.isTrigger = true;
            trigger.size = size * 0.8f;
            trigger.center = {0, size.y * 0.6f, 0};
            holder.checkObjPlacement = engine::Ref<CheckObjPlacement>(check.add<CheckObjPlacement>());
        });
    }

    /// Builds the world on the data folder, as a start of the game does, and runs a first frame.
    void launch() {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{11, folder.path()});
        engine::Scene& s = rt->newEmptyScene("city");
        rt->buildInto(s, [this](engine::Scene& scene) { build(scene); });
        step(0.1f);
    }
    /// Quits normally and starts again on the same data.
    void relaunch() {
        rt->shutdown(true);
        rt.reset();
        launch();
    }

    void build(engine::Scene& s) {
        auto& hubs = s.create("Hubs");
        auto& hub = hubs.add<Zt4Manager>();
        hub.order = -200;
        hubs.add<facilities::popups::NotificationHelper>();
        auto& sounds = hubs.add<SoundManager>();
        hubs.add<VantorEvent>();
        auto& registry = hubs.add<PrefabSaveDATA>();
        registry.prefabItems = {{sodaT.get(), "Soda"},
                                {boxT.get(), "Soda Box"},
                                {bedT.get(), "Bed"},
                                {crateT.get(), "Woodencrate"}};
        auto& placed = hubs.add<PrefabDataManager>();
        if (withSaves) {
            auto& saves = s.create("Saves").add<DataPersistance>();
            saves.order = startorder::kSaveManager;
            s.create("Slots").add<facilities::inventory::InventorySaveSystem>();
        }

        auto& floor = s.create("Floor");
        floor.tag = "Buildable";
        floor.add<engine::BoxCollider>().size = {40, 1, 40};
        floor.transform().setPosition({0, -0.5f, 0});
        auto& shelf = s.create("Shelf");
        shelf.tag = "Shop";
        shelf.add<engine::BoxCollider>().size = {2, 0.1f, 0.5f};
        shelf.transform().setPosition({0, kShelfTop - 0.05f, 5});

        auto& player = s.create("Player");
        player.tag = "Player";
        inventory = &player.add<facilities::inventory::Inventory>();
        purse = &player.add<facilities::inventory::CurrencyOwner>();
        purse->startingAmounts = {{"Money", startingMoney}};
        player.add<facilities::popups::NotificationHelper>();
        auto& datas = player.add<PlayerDatas>();
        player.add<facilities::inventory::ItemUser>();
        pickup = &player.add<PlayerPickup>();
        buyer = &player.add<WholeSaleBuyer>();
        auto& hand = s.create("Hand", &player.transform());
        hand.transform().setLocalPosition({0, 1.2f, 0.4f});
        auto& drop = s.create("Drop Point", &player.transform());
        drop.transform().setLocalPosition({0, 0.3f, 1.0f});
        pickup->p_Hand = hand.ref();
        pickup->d_dropLocation = drop.ref();
        player.transform().setPosition({-4, 0, 0});

        eye = &s.create("Eye");
        aimAt({0, 0, 0});
        auto& buildObj = s.create("Building");
        building = &buildObj.add<BuildingManager>();
        building->playerCameraTransform = eye->ref();
        building->Range = 5;

        auto& shopObj = s.create("Shop");
        shop = &shopObj.add<ShopSimulator>();
        shopObj.add<facilities::popups::NotificationHelper>();
        auto& counter = s.create("Counter");
        counter.transform().setPosition({3, 1, 5});
        auto& table = counter.add<ShopSimulatorTable>();
        auto& showSpot = s.create("Show Spot", &counter.transform());
        table.locations = {showSpot.ref()};
        shop->_Table = engine::Ref<ShopSimulatorTable>(table);
        auto& spot = s.create("Customer Spot");
        spot.transform().setPosition({3, 0, 6});
        shop->customerLocations.location = spot.ref();
        shop->notificationHelperComponent = engine::Ref<facilities::popups::NotificationHelper>(
            shopObj.get<facilities::popups::NotificationHelper>());
        building->shopSimulator = engine::Ref<ShopSimulator>(shop);
        pickup->shopSimulator = engine::Ref<ShopSimulator>(shop);
        pickup->buildingManager = engine::Ref<BuildingManager>(building);
        placed.shopSimulator = engine::Ref<ShopSimulator>(shop);
        placed.buildingManager = engine::Ref<BuildingManager>(building);

        auto& standObj = s.create("Soda Stand");
        stand = &standObj.add<WholeSellProduct>();
        stand->products = sodaBox;

        hub.soundManager = engine::Ref<SoundManager>(sounds);
        hub.playerPickup = engine::Ref<PlayerPickup>(pickup);
        hub.BuildingManager = engine::Ref<BuildingManager>(building);
        hub.currencyOwner = engine::Ref<facilities::inventory::CurrencyOwner>(purse);
        hub.wholeSaleBuyer = engine::Ref<WholeSaleBuyer>(buyer);
        hub.p_datas = engine::Ref<PlayerDatas>(datas);
        store = &placed;
        if (extra) extra(s);
    }

    // --- driving it -------------------------------------------------------------------------
    void step(float seconds, float dt = 0.05f) {
        const double until = rt->time().time + seconds - 1e-6;
        do rt->frame(dt);
        while (rt->time().time < until);
    }
    /// The eye two metres above a point, looking straight down at it.
    void aimAt(engine::Vec3 p) {
        eye->transform().setPosition(p + engine::Vec3(0, 2, 0));
        eye->transform().setRotation(engine::euler(90, 0, 0));
    }
    /// A spot on the shelf, by index along it.
    static engine::Vec3 shelfSpot(int i) { return {-0.8f + 0.2f * static_cast<float>(i % 9), kShelfTop, 5}; }
    /// A spot on the floor, by index.
    static engine::Vec3 floorSpot(int i) {
        return {2.0f + 0.8f * static_cast<float>(i % 8), 0, -3.0f - 0.8f * static_cast<float>(i / 8)};
    }

    /// Selects a world goods object as the interaction ray would.
    void select(engine::GameObject& goods) {
        auto* holder = goods.get<ProductHolder>();
        ASSERT_NE(holder, nullptr);
        holder->Interact();
    }
    /// Places what is pending at a point: aims, lets the object follow, then presses place.
    bool placeAt(engine::Vec3 p) {
        aimAt(p);
        step(0.2f);
        if (!building->pendingOBJ || !building->placeable()) return false;
        building->Place();
        step(0.05f);
        return true;
    }
    /// Buys the stand's goods with the wholesale panel.
    bool buy() {
        stand->Interact();
        const bool had = pickup->Busy;
        buyer->Buy();
        return !had && pickup->Busy;
    }

    /// Buys boxes, unpacks them on the floor and shelves n cans, the way a player does.
    void stockShelf(int n) {
        int shelved = 0;
        while (shelved < n) {
            ASSERT_TRUE(buy());
            pickup->DropProduct();
            select(*goods("Soda Box").at(0));
            pickup->Unpack();
            step(0.05f);
            for (auto* can : goods("Soda")) {
                if (shelved == n) break;
                if (can->transform().position().z > 4) continue;  // already on the shelf
                select(*can);
                pickup->PickUp();
                pickup->OnPlacement();
                ASSERT_TRUE(placeAt(shelfSpot(static_cast<int>(shop->products.size()))));
                ++shelved;
            }
        }
    }
    /// Opens the shop and waits for a customer at the counter.
    void awaitCustomer(float most = 10) {
        if (!shop->shopIsOn) shop->ShopToggle();
        const double until = rt->time().time + most;
        while (shop->CurrentCustomer == 0 && rt->time().time < until) step(0.1f);
    }

    // --- what is where ----------------------------------------------------------------------
    /// Goods objects in the world, not counting the copy in the hands or on the counter.
    std::vector<engine::GameObject*> goods(const std::string& key) const {
        std::vector<engine::GameObject*> out;
        for (auto* h : rt->scene().findObjectsOfType<ProductHolder>(true)) {
            auto& o = h->gameObject();
            if (o.destroying() || !h->products || h->products->ProductKey != key) continue;
            if (pickup->currentObject == &o || o.name.rfind("Counter ", 0) == 0) continue;
            out.push_back(&o);
        }
        return out;
    }
    const PrefabDataManager::Item* record(const std::string& name) const {
        for (const auto& i : store->itemDB.items)
            if (i.ItemID == name) return &i;
        return nullptr;
    }
};
