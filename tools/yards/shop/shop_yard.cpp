/*
 * Builds a walled town square round one shop and connects it to the game's systems. buildShopYard
 * runs in stages: the scenery goes into a town kit, the hubs and missions are created, then the
 * player with his camera, then the screens and the things he can use, and the navigation mesh is
 * baked last. The stages share the same few objects, chiefly the shop, the scene hub, the panels
 * and the building manager, which are passed on as plain pointers, so an object has to exist
 * before the stage that points at it. The helpers above it each make one piece of the scene.
 */
#include "yards/shop/shop_yard.hpp"

#include <memory>

#include "content/art/person/person.hpp"
#include "content/art/town/building.hpp"
#include "content/art/town/props.hpp"
#include "content/art/town/streets.hpp"
#include "content/scenes/city/city_lighting.hpp"
#include "content/scenes/city/sign_lettering.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/screens/hud/minimap_view.hpp"
#include "content/screens/laptop/laptop_screens.hpp"
#include "content/screens/shop/shop_screens.hpp"
#include "content/screens/trade/trade_screens.hpp"
#include "content/screens/tutorial/tutorial_screen.hpp"
#include "content/templates/goods/goods_catalogue.hpp"
#include "content/templates/goods/goods_pictures.hpp"
#include "content/templates/player/player_camera.hpp"
#include "content/templates/player/player_template.hpp"
#include "content/templates/shop/main_missions.hpp"
#include "content/templates/shop/shop_goods.hpp"
#include "content/templates/shop/shop_places.hpp"
#include "content/templates/shop/shop_sounds.hpp"
#include "content/templates/town_kit.hpp"
#include "content/templates/trade/trade_people.hpp"
#include "content/templates/trade/trade_places.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/nav/nav_sources.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/outline.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/storage/files.hpp"
#include "engine/ui/theme.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/inventory/save_slots.hpp"
#include "facilities/popups/popup.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/city/carrying/product_holder.hpp"
#include "game/city/carrying/raycast_for_pick.hpp"
#include "game/city/laptop/laptop.hpp"
#include "game/city/missions/tutorial_manager.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/shop/shop_simulator.hpp"
#include "game/city/trade/price_list.hpp"
#include "game/city/trade/shop_manager.hpp"
#include "game/city/trade/street_trade.hpp"
#include "game/city/trade/vantor_vfx.hpp"
#include "game/city/trade/wholesale.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/start_order.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/core/world/prefab_save_data.hpp"
#include "game/interface/panels/fade_background.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/player/interaction/zt4_default_event.hpp"
#include "game/player/interaction/zt4_interacter.hpp"

namespace yards {

using namespace engine;

namespace {

// The square runs 80 m east to west and 60 m north to south; the shop is on its north side.
constexpr Vec3 kShopAt{0, 0, 10};
// These places are also painted on the minimap by plan(), in literal coordinates. Moving the
// market or the home here means moving its rectangle there too.
constexpr Vec3 kMarketAt{-26, 0, -14};
constexpr Vec3 kStart{0, 0, -4};
constexpr Vec3 kDeliverySpawn{34, 0, -4};
constexpr Vec3 kHomeAt{24, 0, -22};
constexpr Vec3 kUncleAt{-10, 0, -18};
constexpr Vec3 kStopAt{12, 0, -12};
// Two separate sums: the wallet is the "Money" the player's CurrencyOwner starts with, while the
// cash goes into the scene hub's own money field.
constexpr int kYardWallet = 1500;
constexpr int kYardCash = 200;

/// The sound player and the scene hub's one-shot sources on the hub object.
void buildSounds(GameObject& hubs, SoundManager& sounds, GameAssets& assets, GameManager& hub) {
    // This first source is not handed to the hub; the three added below are, each for a field of
    // its own.
    hubs.add<AudioSource>();
    content::fillShopSounds(sounds);
    content::fillHubSounds(assets);
    hub.audioSource = &hubs.add<AudioSource>();
    hub.audioSource2 = &hubs.add<AudioSource>();
    hub.audioSource3 = &hubs.add<AudioSource>();
}

// Paving and street meet at z = -34. The four invisible walls run round both together, x -44 to 44
// and z -42 to 30, so the player can't walk off the edge.
void buildGround(content::TownKit& kit) {
    kit.ground("Square",
               content::art::buildGround({-44, -34}, {44, 30}, content::art::Cell::MarketPavers, 3).near);
    kit.ground("Street",
               content::art::buildGround({-44, -42}, {44, -34}, content::art::Cell::Asphalt, 4).near);
    kit.invisibleWall({-44, -42}, {44, -42});
    kit.invisibleWall({-44, 30}, {44, 30});
    kit.invisibleWall({-44, -42}, {-44, 30});
    kit.invisibleWall({44, -42}, {44, 30});
}

/// Houses round the square, so that every view has a town behind it.
void buildSurroundings(content::TownKit& kit) {
    using namespace content::art;
    // Lays out one row of houses. streetRow returns the designs and fills offsets with the
    // distance of each along the row, so both lists are read with the same index. The place
    // function turns such a distance into a spot and a facing, which lets one routine serve all
    // four sides.
    auto row = [&](std::uint32_t seed, float length, Frontage kind, auto place) {
        std::vector<float> offsets;
        const auto designs = streetRow(seed, length, offsets, kind);
        for (std::size_t i = 0; i < designs.size(); ++i)
            kit.merge(buildBuilding(designs[i]), place(offsets[i]));
    };
    // North, either side of the shop; behind the market; east and south.
    row(5, 34, Frontage::Shop, [](float x) { return content::placeAt({-42 + x, 0, 31}, 0); });
    // The northern row is in two parts, x -42 to -8 and 14 to 38, and the gap between them is
    // where the shop stands.
    row(6, 24, Frontage::Home, [](float x) { return content::placeAt({14 + x, 0, 31}, 0); });
    row(7, 60, Frontage::Wall, [](float z) { return content::placeAt({-45, 0, 28 - z}, 90); });
    row(8, 60, Frontage::Shop, [](float z) { return content::placeAt({45, 0, -32 + z}, -90); });
    // Runs backwards, from x = 43 down to -43, because these houses are turned by 180 degrees.
    row(9, 86, Frontage::Home, [](float x) { return content::placeAt({43 - x, 0, -43}, 180); });
    kit.merge(propPalm(3), content::placeAt({-36, 0, 20}), content::Detail::Landmark);
    kit.merge(propPalm(4), content::placeAt({36, 0, 22}), content::Detail::Landmark);
    kit.merge(propBanyan(5), content::placeAt({-2, 0, -28}), content::Detail::Landmark);
    kit.merge(propBench(2), content::placeAt({-4, 0, -24}, 180), content::Detail::Prop);
    kit.merge(propStreetLamp(1), content::placeAt({6, 0, 2}, 0), content::Detail::Prop);
    kit.merge(propStreetLamp(2), content::placeAt({-14, 0, 2}, 0), content::Detail::Prop);
    kit.mergeWorld(buildBunting({-16, 4.2f, -6}, {16, 4.2f, -6}, 0.6f, 3), {0, 4, -6});
}

/// A person who waits to be spoken to: the uncle at the tea stall, the passenger at the stop.
GameObject& talker(content::TownKit& kit, const char* name, Vec3 at, float yaw, std::uint32_t seed) {
    // The event added here has no listener yet; buildShopYard attaches one through talk(), which
    // relies on every talker having the component.
    GameObject& p = kit.scene().create(name);
    p.transform().setPosition(at);
    p.transform().setRotation(euler(0, yaw, 0));
    content::dressSeller(p, seed);
    auto& body = p.add<BoxCollider>();
    body.size = {0.7f, 1.8f, 0.7f};
    // Half the height of 1.8, so the box stands on the ground at the person's feet.
    body.center = {0, 0.9f, 0};
    // The outline is there from the start but switched off, ready to be enabled later.
    p.add<Outline>().setEnabled(false);
    p.add<ZT4DefaultEvent>();
    return p;
}

// Paints the square from above for the minimap: 512 pixels for 96 units, north at the top. The
// view is centred on z = -6, because the square and street together run from -42 to 30.
content::MinimapArt plan() {
    constexpr int kPx = 512;
    constexpr float kMetres = 96;
    art::Painter img(kPx, kPx, Color::hex(0x55683f));
    // Turns a place in the world into a pixel. (0, -6) lands on (256, 256), the middle, and (-48,
    // 42) on (0, 0), the top left corner; z is flipped because image rows count downwards.
    auto px = [](float x, float z) {
        return Vec2((x + kMetres * 0.5f) / kMetres * kPx, (kMetres * 0.5f - (z + 6)) / kMetres * kPx);
    };
    auto area = [&](float x0, float z0, float x1, float z1, Color c) {
        // Because of that flip, the rectangle's top left pixel comes from the smallest x and the
        // largest z.
        const Vec2 a = px(x0, z1), b = px(x1, z0);
        img.rect({a.x, a.y, b.x - a.x, b.y - a.y}, c);
    };
    area(-44, -34, 44, 30, Color::hex(0xcdb892));
    area(-44, -42, 44, -34, Color::hex(0x5b5b62));
    // The shop, then the market, the home and a last plot in the east, in the same world
    // coordinates as the buildings themselves.
    area(-4.5f, 10, 4.5f, 17.5f, Color::hex(0xd98f6b));
    area(-30, -14, -22, 2, Color::hex(0xb7895a));
    area(20.5f, -22, 27.5f, -16, Color::hex(0x9fc9b8));
    area(21.5f, 8, 26.5f, 12.5f, Color::hex(0x8fb3d9));
    img.noise(16, 0.05f, 3, 4);
    content::MinimapArt art;
    art.plan = img.image();
    // The corner (-48, -54) has to match the shift of 6 in px(); if one changes without the other,
    // the icons no longer sit on the buildings they mark.
    art.worldMin = {-kMetres * 0.5f, -kMetres * 0.5f - 6};
    art.worldSize = {kMetres, kMetres};
    return art;
}

/// The dark that falls while the player sleeps.
GameObject& sleepOverlay(Scene& s) {
    // Built once and left inactive. The fade component is given the canvas group, through which
    // the dark and its text can fade as one.
    GameObject& canvas = ui::theme::canvas(s, "Sleep Canvas", 45);
    GameObject& dark = ui::makeElement(canvas, "Sleep Overlay");
    ui::rectOf(dark).stretch();
    dark.add<ui::ImageView>().color = Color(0.02f, 0.03f, 0.08f, 0.96f);
    auto& group = dark.add<ui::CanvasGroup>();
    ui::Label& z = ui::theme::label(dark, "Sleep Text", "Sleeping...", 40, ui::HAlign::Center);
    ui::rectOf(z.gameObject()).place({0.5f, 0.5f}, {600, 60});
    dark.add<FadeBackground>().CanvasGroup = &group;
    dark.setActive(false);
    return dark;
}

void bakeNavigation(Scene& s) {
    // The box reaches 2 units past the invisible walls on each side, so the whole walkable square
    // is inside it, while anything above 6 is left out.
    NavGeometry geometry = collectNavGeometry(s, Bounds{Vec3(-46, -2, -44), Vec3(46, 6, 32)});
    std::string error;
    if (NavMeshPtr mesh = bakeNavMesh(geometry, {}, &error))
        navigation().setNavMesh(mesh);
    else
        logWarning("yard-shop: no navigation mesh ({})", error);
}

}  // namespace

void buildShopYard(Scene& s) {
    // Looked up before anything else is built, so nothing made below can have written the file
    // yet. The answer is needed near the end, for the starter boxes.
    const bool freshGame = !storage::exists((runtime().dataFolder() / "placed_objects.xml").string());
    content::registerFurnitureItems();

    // --- the town ------------------------------------------------------------------------
    content::TownKit kit(s, content::city::shapedSignPainter(), 1024);
    buildGround(kit);
    buildSurroundings(kit);
    const content::ShopPlace shopPlace = content::buildShopPlace(kit, kShopAt, 0);
    const content::MarketPlace market = content::buildWholesaleMarket(
        kit, kMarketAt, 0, {"Soda", "Ketchup", "Chips", "Biscuits", "Tea", "Soap", "Lime Soda", "Water"});
    const content::StreetTrade trade =
        content::buildStreetTrade(kit, {12, 0, -1}, -90, {17, 0, 5}, -90, {24, 0, 8}, 0);
    content::buildHomePlace(kit, kHomeAt, 180);
    // The stall stands 1.6 north of the uncle, who faces south with his back to it.
    kit.merge(content::art::propTeaStall(8), content::placeAt(kUncleAt + Vec3(0, 0, 1.6f), 0),
              content::Detail::Prop);
    GameObject& uncle = talker(kit, "Uncle", kUncleAt, 180, 12);
    GameObject& passenger = talker(kit, "Passenger", kStopAt, 200, 13);
    kit.sign({"", "STOP KHANPURA", "rickshaw stand"}, {1.6f, 0.5f},
             content::placeAt(kStopAt + Vec3(1.2f, 2.3f, 0.4f), 0), 77);
    // Everything to be merged into the kit or lettered on a sign has to be added before this. From
    // here on the kit is just asked for its night swaps and its materials.
    kit.finish();
    content::city::CityLighting lighting;
    {
        auto& sun = s.create("Sun");
        auto& light = sun.add<Light>();
        light.type = LightType::Directional;
        light.shadows = ShadowMode::Soft;
        lighting.sun = &light;
        lighting.volume = &s.create("Global Volume").add<PostProcessVolume>();
        lighting.nightMaterials = kit.nightSwaps();
        // Applied last, once the sun, the volume and the night materials it works with are set.
        lighting.apply(content::city::TimeOfDay::Noon);
    }

    // --- hubs ----------------------------------------------------------------------------
    GameObject& hubs = s.create("Hubs");
    auto& services = hubs.add<Zt4Manager>();
    services.order = -200;
    hubs.add<facilities::popups::NotificationHelper>();
    auto& sounds = hubs.add<SoundManager>();
    hubs.add<VantorEvent>();
    auto& registry = hubs.add<PrefabSaveDATA>();
    registry.prefabItems = content::goodsRegistry();
    auto& store = hubs.add<PrefabDataManager>();
    auto& saves = s.create("Saves").add<DataPersistance>();
    saves.order = startorder::kSaveManager;
    auto& slots = s.create("Inventory Slots").add<facilities::inventory::InventorySaveSystem>();
    GameObject& hubObj = s.create("Scene Hub");
    auto& hub = hubObj.add<GameManager>();
    hub.order = startorder::kSceneHub;
    auto& assets = hubObj.add<GameAssets>();
    auto& prices = hubObj.add<PriceList>();
    prices.SodaCan_Price = 18;
    prices.Kethcup_Price = 21;
    prices.Laptop_Price = 240;
    // Taken from the shop screens' own constant, so that the price list and the screens can't
    // disagree.
    prices.Shop_Price = content::screens::kShopPrice;
    assets.pricelist = &prices;
    buildSounds(hubs, sounds, assets, hub);
    auto& vfx = hubObj.add<Vantor_VFX>();
    hub.vantor_VFX = &vfx;
    hub.gameAssets = &assets;
    hub.money = kYardCash;
    // The yard's player already owns a rickshaw: that part of the chain is proven elsewhere.
    hub.car02 = true;
    auto& missions = s.create("Missions").add<VantorMissionManager>();
    auto& tutorials = missions.gameObject().add<TutorialManager>();
    auto& missionNotice = missions.gameObject().add<facilities::popups::NotificationHelper>();
    missionNotice.setStyle("Top");
    missionNotice.setDescription("Well done. Your next task is on its way.");
    missions.notificationHelper = &missionNotice;
    missions.tutorialManager = &tutorials;
    // The hub and the mission manager share this one tutorial manager.
    hub.tutorialManager = &tutorials;
    // The five places go in mission order: the first is the uncle of mission 1, the third the
    // passenger's stop of mission 3. The second is a spot 6 north of the start, the fourth lies 2
    // in front of the shop.
    content::fillMainMissions(missions, s,
                              {kUncleAt, kStart + Vec3(0, 0, 6), kStopAt, kShopAt + Vec3(0, 0, -2), kHomeAt});
    auto* shop = shopPlace.shop;
    // The functions below are called after this one has returned, so they keep copies of these
    // pointers instead of references to local variables.
    ShopSimulator* shopRef = shop;
    GameManager* hubRef = &hub;
    // Tells which missions count as done already: 2 if the hub says the vehicle is owned, 4 if the
    // shop is. Any other id gets false; missions 1 and 3 are finished by talking to someone.
    content::completeDoneMissions(missions, [hubRef, shopRef](int id) {
        if (id == 2) return hubRef->CheckVehicleOwn("TukTuk");
        if (id == 4) return shopRef->ownShop;
        return false;
    });
    VantorMissionManager* m = &missions;
    // Makes speaking to a person finish one given mission. The handler asks for the current
    // mission at the moment of speaking, so the order holds: a word with the passenger while
    // mission 1 is running compares 1 with 3 and does nothing, and so does a second word with the
    // uncle.
    auto talk = [m](GameObject& who, int id) {
        who.get<ZT4DefaultEvent>()->OnEvent.subscribe(
            [m, id] {
                // There may be no current mission, so that is checked before its id is read.
                if (m->currentMission() && m->currentMission()->MissionID == id) m->Mission1Successfull();
            },
            m);
    };
    talk(uncle, 1);
    talk(passenger, 3);

    // --- the player ----------------------------------------------------------------------
    GameObject& player = s.instantiate(content::playerTemplate(), kStart);
    player.transform().setRotation(euler(0, 0, 0));
    auto& inventory = player.add<facilities::inventory::Inventory>();
    auto& purse = player.add<facilities::inventory::CurrencyOwner>();
    purse.startingAmounts = {{"Money", kYardWallet}};
    player.add<facilities::popups::NotificationHelper>();
    auto& datas = player.add<PlayerDatas>();
    auto& user = player.add<facilities::inventory::ItemUser>();
    auto& pickup = player.add<PlayerPickup>();
    auto& buyer = player.add<WholeSaleBuyer>();
    // Indoors the follow camera is drawn in by the walls and leaves the shoulder's line: here the
    // hands' rays start at the camera itself, so what is under the crosshair is what they reach.
    GameObject* eye = nullptr;
    // The carry and drop points are children of the player and so move and turn with him: goods
    // are held at 1.05 up and 0.45 ahead, and put down near the ground 1.5 ahead.
    GameObject& hand = s.create("Carry Point", &player.transform());
    hand.transform().setLocalPosition({0, 1.05f, 0.45f});
    GameObject& drop = s.create("Drop Point", &player.transform());
    drop.transform().setLocalPosition({0, 0.25f, 1.5f});
    pickup.p_Hand = hand.ref();
    pickup.d_dropLocation = drop.ref();
    pickup.p_Size = 1.0f;
    // The pickup, the building manager and the data store are all given the same shop, so what is
    // carried, placed and stored belongs to one place.
    pickup.shopSimulator = shop;
    auto& look = player.add<RaycastForPick>();
    auto& building = hubs.add<BuildingManager>();
    building.shopSimulator = shop;
    building.rotateAmount = 45;
    auto green = makeMaterial(Color(0.35f, 1.0f, 0.45f, 0.6f));
    // Without alpha blending the 0.6 in the colour would not let the scene show through the
    // preview.
    green->blend = BlendMode::Alpha;
    auto red = makeMaterial(Color(1.0f, 0.3f, 0.25f, 0.6f));
    red->blend = BlendMode::Alpha;
    building.canPlacemat = green;
    building.cantPlacemat = red;
    pickup.buildingManager = &building;
    store.shopSimulator = shop;
    store.buildingManager = &building;

    const content::PlayerCamera camera = content::buildPlayerCamera(s, player);
    // From here on the camera can be used; the rays below are set up after this line because they
    // start from it.
    eye = camera.main;
    // From the camera, past the player (about four metres ahead of it) and an arm's length on.
    constexpr float kReach = 8.5f;
    // The ray passes through the player's own body, which stands between the camera and what it
    // looks at.
    constexpr int kPlayerLayer = 8;
    // The layer and the mask go together: the player is put on layer 8 and the mask is every layer
    // but that one. Changing the number in one place alone would let his own body stop the ray.
    player.layer = kPlayerLayer;
    const LayerMask notPlayer = kAllLayers & ~layerBit(kPlayerLayer);
    // The player template may come without an interacter, in which case there is nothing to set.
    if (auto* ray = player.get<ZT4_Interacter>()) {
        ray->InteractorSource = eye;
        ray->InteractRange = kReach;
        ray->layermask = notPlayer;
    }
    look.InterectableMask = notPlayer;
    // Placing aims at the surfaces themselves, past the reach boxes of goods already there.
    building.buildingMask = notPlayer & ~layerBit(content::kGoodsReachLayer);
    content::separateGoodsReach(physics());
    // A missing camera leaves both references empty rather than pointing at nothing valid.
    look.playerCameraTransform = eye ? eye->ref() : nullptr;
    look.hitRange = kReach;
    building.playerCameraTransform = eye ? eye->ref() : nullptr;
    building.Range = 9;
    content::Hud hud = content::buildHud(s, player);
    const content::MinimapView map = content::buildMinimap(s, player, hud, plan());
    // The three landmarks are looked up by the names their builders gave them and used without a
    // check, so a renamed place has to be renamed here as well.
    content::addMinimapIcon(*s.find("Shop"), map, Color::hex(0xffb020), 4);
    content::addMinimapIcon(*s.find("Wholesale Market"), map, Color::hex(0x4aa3df), 4);
    content::addMinimapIcon(*s.find("Home"), map, Color::hex(0x7bd389), 3.5f);

    // --- the panels ----------------------------------------------------------------------
    GameObject& dim = content::screens::buildNotices(s);
    auto& panels = hubs.add<Ui_Manager>();
    panels.fadeBackground = dim.ref();
    // The overlay is created inactive and handed over here, so the panels can show it when the
    // player sleeps.
    panels.sleepBG = sleepOverlay(s).ref();
    // The services object is where other code finds the rest. Its fields could not be filled when
    // it was created, since the pickup, the purse and the panels did not exist yet.
    services.soundManager = &sounds;
    services.playerPickup = &pickup;
    services.BuildingManager = &building;
    services.missionManager = &missions;
    services.p_datas = &datas;
    services.wholeSaleBuyer = &buyer;
    services.currencyOwner = &purse;
    services.UI_Manager = &panels;
    // Both fields point at the same panels, so replacing the manager means setting the two of
    // them.
    services.ui_ = &panels;
    services.saveSystem = &slots;
    pickup.uiManager = &panels;

    // Gathers what the shop's screens need into one bundle. Its pointers lead to objects made in
    // the earlier stages, which is why the screens come this late.
    content::screens::ShopScreenParts parts;
    parts.pickup = &pickup;
    parts.building = &building;
    parts.shop = shop;
    parts.panels = &panels;
    parts.services = &services;
    parts.hub = &hub;
    parts.missions = &missions;
    parts.forSale = shopPlace.forSale;
    parts.shopZone = shopPlace.zone;
    parts.inventory = &inventory;
    parts.user = &user;
    parts.purse = &purse;

    // The shop's settings, before its screens read them.
    shop->vantorMissionManager = &missions;
    shop->notificationHelperComponent = shop->gameObject().add<facilities::popups::NotificationHelper>();
    shop->player = &datas;
    shop->customerPrefabs = content::customerTemplates();
    shop->reactSFX = content::customerBell();
    // The one agent who can be hired to mind the shop. He is copied into the shop's list, so later
    // changes to this local variable would not reach it.
    ShopAgents agent;
    agent.AgentName = "Rafiq Mia";
    agent.CV = "Twelve years behind the counter of a Khanpura grocery. Honest, quick with change.";
    agent.Salary = 250;
    agent.Duration = 300;
    agent.SellingTimes = 3;
    agent.AgentPrefab = &content::shopAgentTemplate();
    shop->agents = {agent};
    shopPlace.shutter->clip = content::shutterRattle();
    hub.shopmanager = shopPlace.zone;

    content::screens::buildShopScreens(s, parts);
    // Comes after the shop's screens are built and the hub's cash is set, so there is something to
    // refresh and a sum to show.
    hub.RefreshUI();
    content::screens::buildWholesaleScreen(s, buyer, panels);
    content::screens::buildFoodCartScreen(s, *trade.foodCart, *trade.foodZone);
    // Each entry is an item's name and its price; the name has to match the item's name exactly,
    // odd spelling included.
    content::screens::buildHardwareScreen(s, *trade.hardware, services, inventory,
                                          {{"Bed", 300}, {"Woodencrate", 60}, {"Vending Machine", 900}});
    content::fillGoodsAssets(s, assets);
    content::screens::buildLaptopScreens(s, *shopPlace.laptop, hub);
    content::screens::buildTutorialScreen(s, tutorials, kit.materials());

    // The till, the hire board, the laptop: the interact button uses them.
    shopPlace.till->get<ZT4DefaultEvent>()->OnEvent.subscribe([shop] { shop->CheckCashier(); }, shop);
    // Ownership is checked when the board is used, not now, so it starts to work as soon as the
    // shop is bought and does nothing before that.
    shopPlace.hireBoard->get<ZT4DefaultEvent>()->OnEvent.subscribe(
        [shop] {
            if (shop->ownShop) shop->HirePanel();
        },
        shop);
    Laptop* laptop = shopPlace.laptop;
    // Found by name, and its event is used straight away, so the shop builder must have made an
    // object called "Laptop" with that component.
    GameObject* laptopObj = s.find("Laptop");
    laptopObj->get<ZT4DefaultEvent>()->OnEvent.subscribe(
        [hubRef, laptop] {
            // Using a laptop that is already on does nothing, so its screen isn't opened twice.
            if (laptop->powerOn) return;
            // PowerOnLaptop takes no argument, so the hub is told first which laptop is meant, and
            // the screen, if there is one, is made active before the call.
            hubRef->_tabletOBJ = laptop->gameObject().ref();
            if (auto* ui = hubRef->laptopUI.get()) ui->setActive(true);
            hubRef->PowerOnLaptop();
        },
        laptop);
    // As a child of the laptop's view point with no offset of its own, the camera takes that
    // point's position and direction. It stays inactive until the laptop is used.
    GameObject& close = s.create("Laptop Camera", &shopPlace.laptopView->transform());
    auto& closeCam = close.add<Camera>();
    closeCam.fieldOfView = 40;
    closeCam.depth = 5;
    close.setActive(false);
    hub.laptopCamera = close.ref();
    hub.TouchPad = hud.canvas->ref();
    hub.player = player.ref();
    hub.playerAniamtor = player.get<Animator>();
    hub.DropLoc = drop.ref();
    // Deliveries have two ends: this one at the shop and the spawn point at the square's east
    // side, x = 34, set below.
    hub.deliveryPoint = shopPlace.delivery->ref();
    GameObject& spawn = s.create("Delivery Spawn");
    spawn.transform().setPosition(kDeliverySpawn);
    auto& away = spawn.add<BoxCollider>();
    // As a trigger the box notices what enters without blocking it. It is 2 high with its centre
    // at 1, so it rests on the ground.
    away.isTrigger = true;
    away.size = {2, 2, 2};
    away.center = {0, 1, 0};
    spawn.add<deliveryPoint>();
    hub.spawnpoint = spawn.ref();

    auto& starter = hubs.add<content::StarterBoxes>();
    starter.order = 10;
    // True when no file of placed objects was found at the top of this function, so a returning
    // player can be told from a new one.
    starter.fresh = freshGame;
    // Soda goes to the first spot and chips to the second, so the shop must supply at least two
    // starter spots.
    starter.boxes = {{"Soda", shopPlace.starterSpots[0]}, {"Chips", shopPlace.starterSpots[1]}};

    (void)market;
    (void)camera;
    // Comes last because the mesh is made from what stands in the scene at this moment; anything
    // solid added later would be missing from it.
    bakeNavigation(s);
}

}  // namespace yards
