/*
 * Fills a scene with the playable city in one long pass: the town first, then the player with
 * camera and HUD, the core managers, the bindings between them, and last the crowd, the shops and
 * the controls. Two jobs run beside it: a thread that makes clips and controllers, joined before
 * the player is placed, and a navigation bake, collected before traffic and people are added. The
 * plan filled by the town builder carries the start position, the named places and the map image
 * that later steps read. Parts are linked by storing references to one another, so each must exist
 * before the line that points at it.
 */
#include "content/scenes/city_scene.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

#include "content/art/person/person_clips.hpp"
#include "content/art/sounds/city_clips.hpp"
#include "content/scenes/city/bindings/city_controls.hpp"
#include "content/scenes/city/bindings/city_look.hpp"
#include "content/scenes/city/bindings/city_places.hpp"
#include "content/scenes/city/bindings/driving_bindings.hpp"
#include "content/scenes/city/bindings/fight_bindings.hpp"
#include "content/scenes/city/bindings/hud_cards.hpp"
#include "content/scenes/city/bindings/one_clock.hpp"
#include "content/scenes/city/bindings/panel_guard.hpp"
#include "content/scenes/city/bindings/people_bindings.hpp"
#include "content/scenes/city/bindings/settings_in_step.hpp"
#include "content/scenes/city/bindings/shop_bindings.hpp"
#include "content/scenes/city/bindings/vitals_link.hpp"
#include "content/scenes/city/city_world.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/screens/hud/minimap_view.hpp"
#include "content/screens/hud/police_hud.hpp"
#include "content/screens/hud/status_hud.hpp"
#include "content/screens/panels/city_panels.hpp"
#include "content/screens/phone/phone_screen.hpp"
#include "content/templates/goods/goods_catalogue.hpp"
#include "content/templates/people/people_animation.hpp"
#include "content/templates/people/people_sounds.hpp"
#include "content/templates/player/player_camera.hpp"
#include "content/templates/player/player_sounds.hpp"
#include "content/templates/player/player_template.hpp"
#include "content/templates/traffic/city_traffic.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_sources.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/display.hpp"
#include "facilities/inventory/inventory.hpp"
#include "facilities/inventory/save_slots.hpp"
#include "facilities/popups/popup.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/city/trade/price_list.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/mission_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/stats/levelbased.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "game/core/time/time_controller_v2.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/core/world/prefab_save_data.hpp"
#include "game/core/world/world_effects.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/interface/minimap/minimap_camera_follow.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/interface/panels/widgets.hpp"
#include "game/interface/settings/rotation_lock_tester.hpp"
#include "game/interface/settings/settings_ui_manager.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "game/player/walker/ui_virtual_touch_zone.hpp"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Scene;

namespace {

/// What the city's settings panel and its hub start from. The hub's own defaults are zeros: a
/// graphics step of 0 matches no step, and a look speed of 0 would freeze the camera.
constexpr int kGraphicsStep = 2;  // "Medium": shadows on
// Goes to both the panel's slider and the hub, so the two start out equal; keep it the single
// source for both.
constexpr float kLookSpeed = 0.17f;
/// The wallet a new life starts with: enough for a meal, not for a vehicle.
constexpr int kStartingWallet = 120;

// Wraps a raw pointer as the reference type the component fields take. Null passes through as it
// is, and several links below lean on that where a component or panel may be absent.
template <class T>
Ref<T> ref(T* p) {
    return Ref<T>(p);
}
// Takes the address of an object held by reference, as add and create return it. A pointer
// variable still goes to the overload above, because T* is the more specialised template:
// ref(player.stats) refers to the PlayerDatas, not to the pointer holding it.
template <class T>
Ref<T> ref(T& p) {
    return Ref<T>(&p);
}

/// The player as the city needs it: the ready template, with both generations of vitals, the
/// purse and the bag.
struct PlayerParts {
    // These pointers are borrowed from the scene's object and its components. They are null until
    // placePlayer fills them, and nothing is freed through them.
    GameObject* object = nullptr;
    PlayerDatas* stats = nullptr;
    PlayerVitals* vitals = nullptr;
    // The one purse: the services, the wallet display and the shop binding are all handed this
    // same component.
    facilities::inventory::CurrencyOwner* purse = nullptr;
    facilities::inventory::Inventory* bag = nullptr;
};

// Instantiates the player template where the plan says and adds the components the city needs on
// top. The plan must already be filled by buildCityWorld, since position and facing come from it.
// On return every field of the result is set.
PlayerParts placePlayer(Scene& s, const city::CityPlan& plan) {
    PlayerParts p;
    GameObject& player =
        s.instantiate(playerTemplate(), plan.playerStart.position, engine::euler(0, plan.playerStart.yaw, 0));
    p.object = &player;
    // The view starts behind the player, looking the way the player faces.
    if (auto* look = player.get<CineVirtualCamera>()) look->_xInput = plan.playerStart.yaw;
    // The controller keeps a target yaw of its own. It gets the same angle as the camera input,
    // otherwise the two would begin facing different ways.
    if (auto* walker = player.get<ThirdPersonController>()) walker->_viewrigTargetYaw = plan.playerStart.yaw;
    // Added only if the template brings none, so the player does not end up with a second source.
    if (!player.get<engine::AudioSource>()) player.add<engine::AudioSource>();
    player.add<facilities::popups::NotificationHelper>();
    p.stats = &player.add<PlayerDatas>();
    p.stats->cashClip = cityClips().coins;
    // The newer vitals drain: a full stomach lasts most of a day, then health follows slowly.
    p.stats->UseVitals = true;
    // 100 / 1200 is about 0.083. Taken per second, a stomach of 100 empties in 1200 seconds, and
    // at the main clock's multiplier of 60 that is 20 hours of game time. The low mark of 25 is
    // reached after 900 seconds, or 15 game hours.
    p.stats->hungerFallRate = 100.0f / (20 * 60);
    p.stats->lowHungerThreshold = 25;
    p.stats->healthFallRate = 1;
    // The older vitals take the blows; their own drain stays off, or hunger would fall twice.
    p.vitals = &player.add<PlayerVitals>();
    p.vitals->healthFallRate = 0;
    p.vitals->hungertFallRate = 0;
    // The starting 28 lies between the lower limit of -10 and the upper one of 45, so neither is
    // crossed at the start. Keep it between them when changing any of the three.
    p.vitals->freezingTemp = -10;
    p.vitals->currentTemp = 28;
    p.vitals->heatTemp = 45;
    p.purse = &player.add<facilities::inventory::CurrencyOwner>();
    p.purse->startingAmounts = {{"Money", kStartingWallet}};
    p.bag = &player.add<facilities::inventory::Inventory>();
    return p;
}

// Turns the town's map into the picture and world rectangle the minimap is built from. Without an
// image the plan stays empty and the rectangle falls back to 100 metres a side.
content::MinimapArt minimapArt(const city::CityMap& map) {
    content::MinimapArt art;
    if (map.image) art.plan = *map.image;
    // Pixels divided by pixels per metre: an image 2048 wide at 4 pixels a metre covers 512
    // metres. With an image present, pixelsPerMetre must not be zero.
    const float metres = map.image ? static_cast<float>(map.image->width) / map.pixelsPerMetre : 100;
    art.worldMin = map.origin;
    // The width is used for both sides, so the map image has to be square; a taller one would be
    // squeezed against the world.
    art.worldSize = {metres, metres};
    return art;
}

/// The named clips into the sound player and the asset holder.
void giveClips(SoundManager& sound, GameAssets& assets) {
    // The worker thread in buildCityScene has made this set and been joined before the managers
    // exist, so nothing has to be made here.
    const CityClips& c = cityClips();
    sound.dieBaseSFX = c.dieFall;
    sound.dieCrying = c.dieCry;
    sound.errorNotification = c.error;
    sound.notification = c.notification;
    sound.missionAccept = c.missionAccept;
    sound.missionSuccess = c.missionSuccess;
    sound.uiClickSFX = c.click;
    sound.uiClickSFX2 = c.clickAlt;
    sound.interactSFX = c.interact;
    sound.pickUpSFX = c.pickUp;
    sound.dropSFX = c.drop;
    sound.placeSFX = c.place;
    sound.cashSFX = c.cash;
    sound.lightSwitchSFX = c.switchOn;
    sound.dialPadSFXs = c.keypad;

    // Stores the address of the template, not a finished toast, so the template has to outlive the
    // asset holder.
    assets.notification_Prefab = &toastTemplate();
    assets.questComplete_SFX = c.levelUp;
    assets.failed_SFX = c.failed;
    assets.notification_SFX = c.toast;
    // Cash, pick-up, switch-on, place and the second click go to both holders, so replacing one of
    // them in CityClips changes it in both.
    assets.cash_SFX = c.cash;
    // This holder's first click is settingsClick, while the sound player above was given the plain
    // click; the two are meant to be set apart.
    assets.click_SFX = c.settingsClick;
    assets.click02_SFX = c.clickAlt;
    assets.shopOpen_SFX = c.shopOpen;
    assets.pickUp_SFX = c.pickUp;
    assets.door_SFX = c.door;
    assets.switchOn_SFX = c.switchOn;
    assets.switchOFF_SFX = c.switchOff;
    assets.questAccept_SFX = c.questAccept;
    assets.questComplete2_SFX = c.questComplete;
    assets.cardboardBoxPick = c.boxPick;
    assets.carboardunboxUnpack = c.boxUnpack;
    assets.burtSFX = c.burst;
    assets.GarbageSFX = c.garbage;
    assets.EatingSFX = c.eating;
    assets.ObjectPlaceNormal_SFX = c.place;
    assets.PoliceSFX = c.police;
    assets.maleAngry_SFX = c.maleAngry;
    assets.femaleAngry_SFX = c.femaleAngry;
}

// Adds a new source on each call and never reuses one, so an object can hold several that play at
// once, as the scene hub does with three. A spatial blend of 0 takes position out of it: the sound
// is equally loud wherever the listener stands.
engine::AudioSource& flatSource(GameObject& o, float volume = 1) {
    auto& a = o.add<engine::AudioSource>();
    a.spatialBlend = 0;
    a.volume = volume;
    return a;
}

}  // namespace

// Meant to run once per scene. It creates the player and the managers without looking for existing
// ones, so a second call on the same scene would double them.
void buildCityScene(Scene& s) {
    // The clips, the people's gaits, sounds and controllers are made beside the town, on a core
    // of their own; each is kept once made.
    std::thread sounds([] {
        // The results are dropped: the calls are made so that later ones find everything ready.
        // The lambda captures nothing, so it works without the scene and the plan that the main
        // thread is filling meanwhile.
        cityClips();
        personClips();
        footstepClips();
        landingClip();
        peopleSounds();
        pedestrianController();
        officerController();
        fighterController();
        waypointWalkerController();
        ghostController();
    });

    // --- the town -------------------------------------------------------------------------
    city::CityPlan plan;
    city::CityLighting lighting;
    // Has to come first. The plan and the lighting go in empty, and the player's start, the
    // places, the minimap, the sun and the fog volume used below are all read from them.
    city::buildCityWorld(s, plan, lighting);
    // The walkers' map of the town is baked from its solid ground and walls while the rest of
    // the scene is made.
    engine::NavBuildSettings navSettings;
    // The agent's size decides where walkers fit: their centres stay 0.35 from walls, a gap lower
    // than 1.8 is closed to them, and a step up to 0.35 does not cut the map in two.
    navSettings.agent.radius = 0.35f;
    navSettings.agent.height = 1.8f;
    navSettings.agent.climb = 0.35f;
    navSettings.threads = 8;
    // The geometry is collected on this thread, as an argument, before the bake starts. The player
    // and whatever else is made after this line is therefore not in the map; collecting later
    // could bake the player in as an obstacle.
    std::future<engine::NavMeshPtr> navMesh =
        engine::bakeNavMeshAsync(engine::collectNavGeometry(s), navSettings);
    // From here on the clips and controllers are used by this thread. A std::thread destroyed
    // while still joinable ends the program, so no early return may go between its start and this
    // line.
    sounds.join();

    // --- the player, the eye, and what the player sees over the world ---------------------
    PlayerParts player = placePlayer(s, plan);
    buildPlayerCamera(s, *player.object);
    Hud hud = buildHud(s, *player.object);
    const MinimapView map = buildMinimap(s, *player.object, hud, minimapArt(plan.map));
    StatusHud status = buildStatusHud(s, hud);
    // The bars are used without a null check, so the strip has to carry a VitalsBars.
    status.strip->get<VitalsBars>()->stats = ref(player.stats);
    // The readings beside the bars follow the same vitals.
    player.stats->health_text = ref(status.health);
    player.stats->hunger_text = ref(status.hunger);
    CityPanels panels = buildCityPanels(s);
    // Set without notifying, because the hub and the settings manager that deal with the look
    // speed are not made yet.
    if (panels.sensitivity) panels.sensitivity->setValueWithoutNotify(kLookSpeed);

    // --- the game core, in its start order ------------------------------------------------
    // The bindings' object comes before the core's, so each frame they see to things (the
    // clock's pace) before the core runs; their starts still follow the core's by order.
    GameObject& bindings = s.create("City Bindings");
    GameObject& coreRoot = s.create("Game Core");
    // Makes a named child of the core root. The blocks below follow the core's start order, so put
    // a new manager where it should start, not simply at the end.
    auto under = [&](const char* name) -> GameObject& { return s.create(name, &coreRoot.transform()); };

    auto& saves = under("Save Manager").add<DataPersistance>();
    under("Event Hub").add<VantorEvent>();

    GameObject& soundObject = under("Sound Manager");
    flatSource(soundObject, 0.9f);
    auto& sound = soundObject.add<SoundManager>();

    GameObject& assetsObject = under("Game Assets");
    auto& assets = assetsObject.add<GameAssets>();
    auto& prices = assetsObject.add<PriceList>();
    prices.Shop_Price = 2500;
    assets.pricelist = ref(prices);
    giveClips(sound, assets);

    auto& ui = under("Ui Manager").add<Ui_Manager>();
    ui.fadeBackground = ref(panels.background);
    ui.sleepBG = ref(panels.sleepOverlay);
    ui.MenuPanel = ref(panels.menu);
    ui.InventoryUI = ref(panels.inventoryDisplay);
    ui.DeadUI = ref(panels.death);
    ui.SettingUI = ref(panels.settings);
    ui.LoadingUI = ref(panels.loading);
    // The reference stored above accepts a missing display, but this link writes through the
    // pointer and needs the check.
    if (panels.inventoryDisplay) {
        panels.inventoryDisplay->inventory = ref(player.bag);
    }

    GameObject& servicesObject = under("Service Hub");
    servicesObject.add<facilities::popups::NotificationHelper>();
    auto& services = servicesObject.add<Zt4Manager>();
    services.p_datas = ref(player.stats);
    services.soundManager = ref(sound);
    services.Player_Canva = ref(hud.canvas);
    services.currencyOwner = ref(player.purse);
    // This field and ui_ point at the same Ui_Manager; keep them equal.
    services.UI_Manager = ref(ui);
    services.ui_ = ref(ui);
    services.Money = ref(status.wallet);
    // Despite the field's name this is the touch zone of the look pad, or null without a pad. The
    // hub's field of the same name gets the player's CineVirtualCamera instead.
    services.cineVirtualCamera = ref(hud.lookPad ? hud.lookPad->get<UIVirtualTouchZone>() : nullptr);
    services.controller = ref(player.object->get<ThirdPersonController>());
    services.playerTransform = ref(player.object);
    // One loading panel serves this field, laodingScreen and the Ui_Manager's LoadingUI, so
    // showing or hiding it through one shows in all three.
    services.revivingUI = ref(panels.loading);
    // The revived wake at the hospital.
    if (const city::Place* hospital = plan.place("Hospital")) services.hosptitalLocation = hospital->object;
    services.laodingScreen = ref(panels.loading);
    services.sleepTimer = 2;
    auto& wallet = servicesObject.add<facilities::inventory::CurrencyDisplay>();
    wallet.owner = ref(player.purse);
    // The same label as services.Money, so both write to one text; the hub's moneyTMP is a
    // different one, status.cash.
    wallet.label = ref(status.wallet);
    auto& slots = under("Inventory Slots").add<facilities::inventory::InventorySaveSystem>();
    slots.slot = 0;

    GameObject& clockObject = under("Main Clock");
    auto& clock = clockObject.add<TimeControllerV2>();
    clock.timeText = ref(status.clock);
    clock.sunLight = lighting.sun;
    clock.volume = lighting.volume;
    // At 60 a real minute is a game hour: a whole day takes 24 real minutes, and sunrise at 6 to
    // sunset at 18 takes 12. The player's hunger rate is reckoned against this pace, so change
    // them together.
    clock.timeMultiplier = 60;
    clock.sunriseHour = 6;
    clock.sunsetHour = 18;
    clock.dayFogColor = city::CityLighting::dayFog();
    clock.nightFogColor = city::CityLighting::nightFog();
    clock.dayAmbientLight = engine::Color(1, 0.99f, 0.97f, 1);
    clock.nightAmbientLight = engine::Color(0.9f, 0.95f, 1, 1);
    clock.maxSunLightIntensity = 0.1f;
    // The services were made before the clock, so this link is filled in afterwards, as the
    // advertising one is further down.
    services.timeControllerV2 = ref(clock);

    auto& ticks = under("Tick Clock").add<TimeManager>();
    ticks.timestamp = GameTimeStamp(1, GameTimeStamp::Season::Spring, 1, 12, 0);
    ticks.timeScale = 1;

    // What the placed-object store re-creates at start, and placement mode places: the goods
    // and the furniture.
    auto& registry = under("Template Registry").add<PrefabSaveDATA>();
    registry.prefabItems = goodsRegistry();
    under("Placed Objects").add<PrefabDataManager>();

    auto& settings = under("Settings").add<Settings_UI_Manager>();
    settings.SettingUI_Panel = ref(panels.settings);
    settings.SensitivitySlider = ref(panels.sensitivity);
    settings.Graphics_Label = ref(panels.graphicsLabel);
    settings.bloom_dropDown = ref(panels.bloom);
    settings.fog_dropDown = ref(panels.fog);
    settings.postProcessing = lighting.volume;

    auto& gates = under("Level Gates").add<Levelbased>();
    under("Frame Counter").add<ShManager>();
    under("Rotation").add<RotationLockTester>();

    GameObject& hubObject = under("Scene Hub");
    auto& hubSource = flatSource(hubObject, 0.9f);
    auto& hubSource2 = flatSource(hubObject, 0.9f);
    auto& hubSource3 = flatSource(hubObject, 0.9f);
    auto& hub = hubObject.add<GameManager>();
    hub.audioSource = ref(hubSource);
    hub.audioSource2 = ref(hubSource2);
    hub.audioSource3 = ref(hubSource3);
    hub.gameAssets = ref(assets);
    hub.player = ref(player.object);
    // The hub is given the older vitals and the services the newer stats. VitalsLink, added with
    // the bindings, receives both.
    hub.playerVitals = ref(player.vitals);
    hub.player_Controller = ref(player.object->get<ThirdPersonController>());
    hub.cineVirtualCamera = ref(player.object->get<CineVirtualCamera>());
    hub.playerAniamtor = ref(player.object->get<engine::Animator>());
    hub.settings_UI_Manager = ref(settings);
    hub.minimapCameraFollow = ref(map.follower ? map.follower->get<MinimapCameraFollow>() : nullptr);
    // The list holds just the player, whatever its name suggests.
    hub.wolfOBJs = {ref(player.object)};
    hub._TimeManager = ref(ticks);
    hub.notificationPanel = ref(status.toasts);
    hub.ui_Manager = ref(ui);
    hub.moneyTMP = ref(status.cash);
    hub.DeadUI = ref(panels.death);
    hub.GiftPanel = ref(panels.gift);
    hub.MenuPanel = ref(panels.menu);
    hub.BedUI = ref(panels.sleep);
    hub.TouchPad = ref(hud.canvas);
    // The component is added to the info card here, and the next two lines reach it through the
    // reference just stored, so this line must stay ahead of them.
    hub.infoUi = ref(status.info->add<InfoUI>());
    hub.infoUi->title_TMP = ref(status.infoTitle);
    hub.infoUi->des_TMP = ref(status.infoText);
    hub.status = ref(panels.consoleStatus);
    hub.levelbased = ref(gates);
    hub.Graphics = kGraphicsStep;
    hub.Res = 1;
    hub.Sensitivity = kLookSpeed;
    hub.Bloom = 0;
    hub.Fog = 0;
    // Places are found by exact name. If the plan has none by that name, the hub keeps its default
    // location.
    if (const city::Place* shop = plan.place("Shop")) hub.shoplocation = shop->position;
    if (const city::Place* home = plan.place("Home")) hub.homeLocation = home->position;
    if (const city::Place* market = plan.place("Wholesale Market")) hub.marketLocation = market->position;

    // The house advertisements: a rewarded one is loaded at once, so the first revive has one.
    auto& ads = under("Advertising").add<AdvertisingController>();
    ads.bannerAds = "house-banner";
    ads.rewardAds = "house-rewarded";
    ads.InterstitialAds = "house-interstitial";
    ads.preloadRewarded = true;
    hub.advertisingController = ref(ads);
    services.advertisingController = ref(ads);

    // The showroom, the vehicles and the jobs; the phone calls the vehicles.
    city::DrivingParts driving = city::addDriving(s, plan,
                                                  {.hub = &hub,
                                                   .services = &services,
                                                   .ticks = &ticks,
                                                   .player = player.object,
                                                   .hud = &hud,
                                                   .status = &status});

    // The phone, over the HUD with the panels.
    const screens::PhoneParts phone =
        screens::buildPhone(*panels.canvas, {.ui = &ui, .vehicles = driving.caller});
    // The phone needs the vehicles' caller and the vehicles need the phone's buttons. So driving
    // is built first, the phone second, and the buttons are handed back here.
    city::showCallButtons(driving, phone.vehicleButtons);

    auto& console = under("Console Switch").add<MissionManager>();
    console.Obj_gameManager = ref(hubObject);
    console.DebugInputUI = ref(panels.console);
    console.DebugButton = ref(panels.consoleEnterObject);
    console._input = ref(panels.consoleField);
    console.unlockThreshold = 6;
    console.unlockWindow = 3;

    // --- the bindings that make the parts one game ----------------------------------------
    auto& oneClock = bindings.add<city::OneClock>();
    // The two clocks were set up apart, with a multiplier of 60 on one and a scale of 1 on the
    // other, so this binding is given both.
    oneClock.clock = ref(clock);
    oneClock.ticks = ref(ticks);
    auto& link = bindings.add<city::VitalsLink>();
    link.stats = ref(player.stats);
    link.vitals = ref(player.vitals);
    // The controller is searched for, not passed in, so this has to stay after the step that makes
    // it.
    link.driver = ref(s.findObjectOfType<facilities::DriverController>(true));
    auto& guard = bindings.add<city::PanelGuard>();
    guard.background = ref(panels.background);
    for (GameObject* p : panels.modal()) guard.panels.push_back(ref(p));
    // The phone is built outside CityPanels and has to be added by hand. Another panel made that
    // way needs its own line here.
    guard.panels.push_back(ref(phone.panel));
    auto& inStep = bindings.add<city::SettingsInStep>();
    inStep.hub = ref(hub);
    inStep.services = ref(services);
    auto& look = bindings.add<city::CityLook>();
    look.lighting = lighting;
    look.clock = ref(clock);
    auto& ambience = bindings.add<city::StreetAmbience>();
    // Each call adds a source of its own to the bindings object, so the day and night clips can
    // sound independently of one another.
    ambience.day = ref(flatSource(bindings));
    ambience.day->setClip(cityClips().streetAmbience);
    ambience.night = ref(flatSource(bindings));
    ambience.night->setClip(cityClips().nightAmbience);

    // Takes the minimap, the hub and the level gates, so it waits for all three. What it places
    // comes after the geometry was collected and is not in the walkers' map.
    city::furnishPlaces(s, plan, map, hub, gates);

    // The town's life: the traffic on its roads, the crowd, the walkers, the police and the
    // scrapyard's people, who walk the map baked beside the build.
    if (engine::NavMeshPtr mesh = navMesh.get()) engine::Navigation::get().setNavMesh(std::move(mesh));
    // The wait for the bake is over by now: get() above blocks until it ends. A bake that yields
    // no mesh leaves the navigation as it was.
    addTraffic(s, plan);
    // The minimap view is a local of this function, so callees may read it through the pointer
    // during the call but must not keep that pointer.
    city::addPeople(s, plan, &map);
    // His crowbar and rigged gun, her by the wardrobe and the phone, the scrapyard's arms.
    city::addFights(s, city::fightSceneOf(plan, *player.object, hub, hud, &map));
    buildPoliceHud(*hud.canvas, &hub);

    // The braces fill the struct by position, unlike the named fields given to addDriving, so the
    // ten entries must keep the order of its members.
    const city::ShopCity shopCity =
        city::bindShop(s, plan,
                       {player.object, player.purse, player.bag, panels.inventoryDisplay, &hub, &assets,
                        &prices, &services, &ui, &hud});
    // The last mission reveals the whole town on the map.
    if (shopCity.missions) shopCity.missions->allMinimap = ref(map.wholeTown);

    // The cards of the play screen, each in a place of its own.
    auto& cards = bindings.add<city::HudCards>();
    cards.canvas = ref(hud.canvas);
    // Cards are found by name, so these strings must match what the builders called them, and the
    // search has to run after those builders. Hidden cards count too. A name that is not found
    // gives a null reference without any error here.
    cards.mission = ref(s.findIncludingInactive("Mission Display"));
    cards.tracker = ref(s.findIncludingInactive("Current Quest"));
    cards.story = ref(s.findIncludingInactive("Story Quest"));
    cards.wanted = ref(s.findIncludingInactive("Wanted Card"));
    cards.toasts = ref(status.toasts);
    cards.info = ref(status.info);
    cards.fareOffer = ref(s.findIncludingInactive("Fare Offer"));
    cards.jobOffer = ref(s.findIncludingInactive("Garbage Job"));
    cards.carry = ref(s.findIncludingInactive("Carry Controls"));
    cards.handPanel = ref(s.findIncludingInactive("Interact Panel"));
    cards.shopPanel = ref(s.findIncludingInactive("Shop Panel"));
    cards.shopOffer = ref(s.findIncludingInactive("Buy This Shop"));
    cards.shopNote = ref(s.findIncludingInactive("Shop Price Note"));
    cards.customer = ref(s.findIncludingInactive("Customer Card"));
    cards.showroom = ref(s.findIncludingInactive("Showroom Display"));
    if (GameObject* placing = s.findIncludingInactive("Placement Controls")) {
        cards.placing = ref(placing);
        // Searches only beneath the placement controls, at any depth, so a "Turn" elsewhere in the
        // interface is not picked up. A missing part gives a null reference.
        auto part = [&](const char* name) {
            engine::Transform* t = placing->transform().findDeep(name);
            return Ref<GameObject>(t ? &t->gameObject() : nullptr);
        };
        cards.placeHere = part("Place Here");
        cards.turn = part("Turn");
        cards.cancel = part("Cancel");
        cards.placingHint = part("Placement Hint");
    }

    // The struct is a local that ends with this function, but the pointers in it lead to
    // components living in the scene.
    city::CityCore core;
    core.hub = &hub;
    core.services = &services;
    core.saves = &saves;
    core.ui = &ui;
    core.settings = &settings;
    core.console = &console;
    // Comes last because it ties the controls to the HUD, the panels and six of the managers,
    // which must all exist and be linked by then.
    city::bindCityControls(s, core, hud, status, panels);
}

}  // namespace content
