// yard-phone and yard-revive: the phone and the revive, with the hubs they call, in a courtyard.
// In yard-revive the player's hunger is nearly gone, so health runs out a few seconds in and the
// death panel offers the revive advertisement. The "Phone Button" opens the phone.
#include "yards/phone/phone_yard.hpp"

#include <memory>

#include "content/screens/phone/phone_screen.hpp"
#include "content/screens/phone/phone_sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/theme.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/display.hpp"
#include "facilities/popups/popup.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/stats/levelbased.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/stats/player_vitals.hpp"
#include "game/core/time/time_controller_v2.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/interface/panels/destroyer.hpp"
#include "game/interface/panels/fade_background.hpp"
#include "game/interface/panels/ui_manager.hpp"
#include "game/player/vehicles/showroom.hpp"
#include "game/player/vehicles/vehicles_manager.hpp"
#include "game/player/vehicles/vehilces_bp.hpp"
#include "game/player/walker/third_person_controller.hpp"

namespace yards {

using namespace engine;
namespace theme = engine::ui::theme;

namespace {

// Builds one courtyard scene and wires the game's hubs together inside it, so the phone and the
// revive can run without the city. Both public entry points call buildYard, and its flag changes
// nothing but the player's vitals. Scenery comes first, because later steps look up "Hospital" and
// "Sun" by name; then come panels and labels, the player, the services, the hub, the clock and the
// vehicles, and last the phone, which needs the panel manager and the vehicle manager. Objects are
// linked through Refs taken once their targets exist, so a few fields are filled in well after
// their owner is created. Templates are held in statics because scene objects keep plain pointers
// to them.
MaterialPtr painted(const art::Painter& p, Vec2 tiling = Vec2(1)) {
    auto m = makeMaterial(std::make_shared<Texture>(p.image()));
    m->tiling = tiling;
    return m;
}

// The position is the centre of the box, not its foot, and mesh and collider share one size. The
// ground is 1 thick and placed at -0.5, which puts its top at exactly 0; a wall 6 high has to be
// placed at 3 to stand on it.
GameObject& solid(Scene& s, const char* name, Vec3 size, MaterialPtr material, Vec3 at) {
    GameObject& o = s.create(name);
    o.transform().setPosition(at);
    o.isStatic = true;
    auto& r = o.add<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(art::box(size));
    r.materials = {std::move(material)};
    o.add<BoxCollider>().size = size;
    return o;
}

// Has to run before the rest of buildYard: the "Hospital" marker and the "Sun" with its Light are
// found again by name, so renaming either here breaks the wiring there.
void buildCourtyard(Scene& s) {
    RenderSettings& rs = renderSettings();
    rs.sky = std::make_shared<Sky>(daySky());
    rs.fogStart = 30;
    rs.fogEnd = 160;
    art::Painter paving(128, 128);
    paving.fill(Color::hex(0x8a8276));
    paving.noise(8, 0.2f, 3, 7);
    solid(s, "Ground", {40, 1, 40}, painted(paving, Vec2(10, 10)), {0, -0.5f, 0});
    art::Painter plaster(128, 128);
    plaster.plaster(Color::hex(0xd9a05b), 0.08f, 4);
    plaster.stains(Color::hex(0x3b3229), 0.5f, 4);
    solid(s, "Back Wall", {24, 6, 0.6f}, painted(plaster, Vec2(6, 2)), {0, 3, 9});
    art::Painter mint(128, 128);
    mint.plaster(Color::hex(0x9fd3b5), 0.08f, 8);
    solid(s, "Side Wall", {0.6f, 6, 18}, painted(mint, Vec2(4, 2)), {-9, 3, 0});
    // An empty object that serves only as a position; it has no mesh or collider.
    s.create("Hospital").transform().setPosition({6, 0, 4});

    GameObject& sun = s.create("Sun");
    sun.transform().setRotation(euler(38, 140, 0));
    auto& l = sun.add<Light>();
    l.type = LightType::Directional;
    l.color = Color::hex(0xffc890);
    l.intensity = 1.2f;

    GameObject& cam = s.create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 2.2f, -7});
    cam.transform().lookAt({0, 1.6f, 4});
    cam.add<Camera>().farClip = 200;
}

/// The toast the scene hub shows: a dark card with its words, gone after its seconds.
const Template& toastTemplate() {
    // Static, so the template is set up once and its address stays good for the whole run.
    // GameAssets stores that address, and a local template would leave it dangling.
    static Template t("Toast", [](GameObject& root) {
        ui::rectOf(root).place({0.5f, 1}, {460, 56}, {0, -90});
        auto& img = root.add<ui::ImageView>();
        img.color = theme::current().card;
        img.cornerRadius = 18;
        // The toast lies over the HUD, so it must not take clicks meant for whatever is beneath
        // it.
        img.raycastTarget = false;
        auto& d = root.add<Destroyer>();
        GameObject& words = ui::makeElement(root, "Text");
        ui::rectOf(words).stretch(16, 0, 16, 0);
        auto& label = words.add<ui::Label>();
        label.style.size = 22;
        label.style.hAlign = ui::HAlign::Center;
        label.style.vAlign = ui::VAlign::Middle;
        // The label is built inside this function, so this is where the Destroyer is told which
        // one carries the toast's words.
        d.noti = Ref<ui::Label>(&label);
    });
    return t;
}

// The card is named after the label with " Chip" added, while the label keeps the plain name, so a
// search for "Clock" finds the text and not its card. The label is returned so that the caller can
// hand it to the hub that writes to it.
ui::Label& hudLabel(GameObject& canvas, const char* name, const char* text, Vec2 anchor, Vec2 at) {
    GameObject& chip = theme::card(canvas, std::string(name) + " Chip", {200, 48});
    ui::rectOf(chip).place(anchor, {200, 48}, at);
    auto& l = theme::label(chip, name, text, 22, ui::HAlign::Center);
    l.style.bold = true;
    return l;
}

// The order matters: each Ref needs its target to exist already. Where two objects are made far
// apart, the link is set after the later one, as with the advertising controller and the clock,
// which are given to the services further down.
void buildYard(Scene& s, bool starving) {
    buildCourtyard(s);
    s.create("Events").add<VantorEvent>();
    s.create("Saves").add<DataPersistance>();

    auto& soundObj = s.create("Sound");
    soundObj.add<AudioSource>();
    auto& sound = soundObj.add<SoundManager>();
    sound.dialPadSFXs = content::sounds::keypadTones();
    sound.uiClickSFX = content::sounds::tap();
    sound.interactSFX = content::sounds::tap();
    sound.notification = content::sounds::popUp();

    // The interface: the shared background, the death panel, the toasts and the HUD.
    GameObject& canvas = theme::canvas(s, "Yard Canvas");
    GameObject& background = ui::makeElement(canvas, "Dimming Background");
    ui::rectOf(background).stretch();
    background.add<ui::ImageView>().color = Color(0, 0, 0, 0.55f);
    auto& fade = background.add<FadeBackground>();
    fade.CanvasGroup = Ref<ui::CanvasGroup>(&background.add<ui::CanvasGroup>());
    // Starts switched off, so the yard opens undimmed; the panel manager receives it through
    // fadeBackground just below.
    background.setActive(false);

    auto& uiManager = s.create("Interface").add<Ui_Manager>();
    uiManager.fadeBackground = background.ref();

    GameObject& dead = theme::card(canvas, "Death Panel", {520, 260});
    auto& deadTitle = theme::label(dead, "Title", "You fainted from hunger", 30, ui::HAlign::Center);
    ui::rectOf(deadTitle.gameObject()).place({0.5f, 1}, {480, 60}, {0, -24});
    deadTitle.style.bold = true;
    auto& deadHint = theme::label(dead, "Hint", "Watch a short advertisement to get back on your feet.", 20,
                                  ui::HAlign::Center);
    ui::rectOf(deadHint.gameObject()).place({0.5f, 1}, {460, 60}, {0, -86});
    deadHint.color = theme::current().textMuted;
    auto& revive =
        theme::button(dead, "Revive Button", "Revive", theme::ButtonKind::Gain, "local_hospital", {260, 64});
    ui::rectOf(revive.gameObject()).place({0.5f, 0}, {260, 64}, {0, 28});
    // The panel starts both inactive and at scale zero. Showing it therefore takes two things,
    // activating it and growing its scale; with either one missing it stays invisible.
    dead.transform().setLocalScale({0, 0, 0});
    dead.setActive(false);
    uiManager.DeadUI = dead.ref();

    GameObject& toasts = ui::makeElement(canvas, "Notifications");
    ui::rectOf(toasts).stretch();
    auto& wallet = hudLabel(canvas, "Wallet", "0", {0, 1}, {20, -20});
    auto& cashLabel = hudLabel(canvas, "Cash", "0$", {0, 1}, {20, -76});
    auto& clock = hudLabel(canvas, "Clock", "12:00", {0.5f, 1}, {0, -20});
    auto& phoneButton = theme::iconButton(canvas, "Phone Button", "phone", 84);
    ui::rectOf(phoneButton.gameObject()).place({1, 1}, {84, 84}, {-24, -24});
    // The handler runs long after this function has returned, so it carries its own Ref to the
    // panel manager.
    phoneButton.onClick.subscribe([ui = Ref<Ui_Manager>(&uiManager)] { ui->ToggleMobile(); }, &phoneButton);

    // The player, and a walker that only holds the sprint speed the dial codes change. Starving,
    // hunger is nearly gone and health soon runs out.
    GameObject& player = s.create("Player");
    player.tag = "Player";
    player.add<AudioSource>();
    player.add<facilities::popups::NotificationHelper>();
    auto& stats = player.add<PlayerDatas>();
    // With the flag off, the vitals are switched off and the stats keep their defaults, so hunger
    // cannot interrupt someone trying out the phone.
    stats.UseVitals = starving;
    if (starving) {
        // 12 of hunger falling at 2 is spent after 6 units of the rate's time, and the steep
        // health rate then shortens the rest. Raise the hunger or lower the rates to wait longer
        // for the death panel.
        stats.hunger = 12;
        stats.hungerFallRate = 2;
        stats.healthFallRate = 20;
    }
    auto& vitals = player.add<PlayerVitals>();
    auto& walker = player.add<ThirdPersonController>();
    // Disabled so that it does not move the player, yet still present because the services and the
    // hub both hold a Ref to it.
    walker.setEnabled(false);
    auto& purse = player.add<facilities::inventory::CurrencyOwner>();
    purse.startingAmounts = {{"Money", 0}};
    // Two bodies stand in the same spot under the player. Their names matter: the hub's lists
    // further down are filled by looking up these children by name.
    for (const char* who : {"Wolf", "Quenla"}) {
        GameObject& body = s.create(who, &player.transform());
        auto& r = body.add<MeshRenderer>();
        r.mesh = std::make_shared<Mesh>(art::box({0.6f, 1.7f, 0.4f}));
        // The first letter picks the paint: "Wolf" gets the blue and "Quenla" the red. Another
        // name starting with W would also come out blue.
        r.materials = {makeMaterial(Color::hex(who[0] == 'W' ? 0x3b6ea5 : 0xc2456b))};
        // Half of the 1.7 height, so the box stands with its base at the player's origin.
        body.transform().setLocalPosition({0, 0.85f, 0});
    }
    player.transform().setPosition({0, 0, 0});

    auto& servicesObj = s.create("Services");
    servicesObj.add<facilities::popups::NotificationHelper>();
    auto& services = servicesObj.add<Zt4Manager>();
    services.soundManager = Ref<SoundManager>(&sound);
    services.UI_Manager = Ref<Ui_Manager>(&uiManager);
    // The services have two fields for the panel manager, and both must point at the same one.
    services.ui_ = Ref<Ui_Manager>(&uiManager);
    services.p_datas = Ref<PlayerDatas>(&stats);
    services.currencyOwner = Ref<facilities::inventory::CurrencyOwner>(&purse);
    services.playerTransform = player.ref();
    services.hosptitalLocation = Ref<GameObject>(s.findIncludingInactive("Hospital"));
    services.controller = Ref<ThirdPersonController>(&walker);
    // This label is shared with the CurrencyDisplay made next, while the hub's own money text goes
    // to the separate "Cash" label.
    services.Money = Ref<ui::Label>(&wallet);
    auto& walletDisplay = s.create("Wallet Display").add<facilities::inventory::CurrencyDisplay>();
    walletDisplay.owner = Ref<facilities::inventory::CurrencyOwner>(&purse);
    walletDisplay.label = Ref<ui::Label>(&wallet);
    // The button was made with the death panel, but it can only be connected here, once the
    // services it calls exist.
    revive.onClick.subscribe([hub = Ref<Zt4Manager>(&services)] { hub->OnReviveClick(); }, &revive);

    auto& adsObj = s.create("Advertising");
    auto& ads = adsObj.add<AdvertisingController>();
    ads.bannerAds = "house-banner";
    ads.rewardAds = "house-rewarded";
    ads.InterstitialAds = "house-interstitial";
    ads.preloadRewarded = true;
    services.advertisingController = Ref<AdvertisingController>(&ads);

    auto& hubObj = s.create("Game");
    // All three sources are added before getAll, since the lines below index 0, 1 and 2 without
    // checking the count. They are set up alike, so which one lands in which field makes no
    // difference.
    for (int i = 0; i < 3; ++i) hubObj.add<AudioSource>();
    auto& hub = hubObj.add<GameManager>();
    auto sources = hubObj.getAll<AudioSource>();
    hub.audioSource = Ref<AudioSource>(sources[0]);
    hub.audioSource2 = Ref<AudioSource>(sources[1]);
    hub.audioSource3 = Ref<AudioSource>(sources[2]);
    hub.GiftClaimed = true;
    hub.player = player.ref();
    hub.player_Controller = Ref<ThirdPersonController>(&walker);
    hub.playerVitals = Ref<PlayerVitals>(&vitals);
    hub.moneyTMP = Ref<ui::Label>(&cashLabel);
    hub.ui_Manager = Ref<Ui_Manager>(&uiManager);
    hub.notificationPanel = toasts.ref();
    hub.wolfOBJs = {Ref<GameObject>(player.child("Wolf"))};
    hub.QuenlaOBJS = {Ref<GameObject>(player.child("Quenla"))};
    // Both bodies overlap exactly, so one has to be hidden; the player starts as Wolf. It is
    // hidden only after the lookup by name above.
    player.child("Quenla")->setActive(false);
    hub.levelbased = Ref<Levelbased>(&hubObj.add<Levelbased>());
    auto& assets = s.create("Assets").add<GameAssets>();
    assets.notification_Prefab = &toastTemplate();
    assets.notification_SFX = content::sounds::popUp();
    hub.gameAssets = Ref<GameAssets>(&assets);

    // The results of find and get are used without a null check, which relies on buildCourtyard
    // having made a "Sun" with a Light.
    auto& sunLight = *s.find("Sun")->get<Light>();
    auto& volume = s.create("Global Volume").add<PostProcessVolume>();
    auto& clockObj = s.create("Clock");
    auto& mainClock = clockObj.add<TimeControllerV2>();
    mainClock.sunLight = Ref<Light>(&sunLight);
    mainClock.volume = Ref<PostProcessVolume>(&volume);
    mainClock.skyboxDay = std::make_shared<Sky>(daySky());
    mainClock.skyboxNight = std::make_shared<Sky>(nightSky());
    mainClock.timeText = Ref<ui::Label>(&clock);
    services.timeControllerV2 = Ref<TimeControllerV2>(&mainClock);

    // Four vehicles the phone can call, all owned: plain painted blocks that stop in front of
    // the player.
    GameObject& garage = s.create("Garage");
    garage.setActive(false);  // a catalogue only: it takes no part in saving
    auto& catalogue = garage.add<ScriptableObjChanger>();
    static const struct {
        const char* name;
        std::uint32_t paint;
        Vec3 size;
    } kRides[] = {{"Motorbike", 0x3b3b3b, {0.7f, 1.1f, 2}},
                  {"Hatchback", 0xc2452d, {1.7f, 1.4f, 3.6f}},
                  {"Rickshaw", 0x2f9e44, {1.3f, 1.8f, 2.6f}},
                  {"4x4", 0x2d5d8c, {1.9f, 1.8f, 4.4f}}};
    // Kept for the whole run because catalogue entries hold raw pointers to these templates. Each
    // one sits in its own unique_ptr, so its address stays the same when the vector grows.
    static std::vector<std::unique_ptr<Template>> rides;
    // Filled on the first build only. Building a yard again in the same run reuses the four
    // templates and adds no duplicates.
    if (rides.empty())
        for (const auto& r : kRides)
            rides.push_back(std::make_unique<Template>(r.name, [r](GameObject& root) {
                auto& body = root.add<MeshRenderer>();
                body.mesh = std::make_shared<Mesh>(art::box(r.size));
                body.materials = {makeMaterial(Color::hex(r.paint))};
            }));
    // The same index reads both rides and kRides, so the two must keep the same order. It also
    // becomes the ID: Motorbike is 0, Hatchback 1, Rickshaw 2 and 4x4 3, and putting a new ride in
    // the middle shifts the IDs after it.
    for (std::size_t i = 0; i < rides.size(); ++i) {
        VehilcesBP entry;
        entry.ID = static_cast<int>(i);
        entry.VehicleName = kRides[i].name;
        entry.isOwned = true;
        // A borrowed pointer; the static list above remains the owner.
        entry.VehiclePrefab = rides[i].get();
        catalogue.vehicles.push_back(entry);
    }
    auto& vehicles = s.create("Vehicles").add<VehiclesManager>();
    vehicles.scriptableObjChanger = Ref<ScriptableObjChanger>(&catalogue);
    GameObject& spot = s.create("Vehicle Spot");
    // Off to the player's right and a little ahead. The height of 0.9 is half that of the 1.8 tall
    // Rickshaw and 4x4, so a block of that height centred here rests on the ground.
    spot.transform().setPosition({3, 0.9f, 2});
    vehicles.vehicleSpawnLocation = spot.ref();

    // The phone itself, as the city has it.
    content::screens::buildPhone(canvas, {.ui = &uiManager, .vehicles = &vehicles});
}

}  // namespace

void buildPhoneYard(Scene& s) { buildYard(s, false); }
void buildReviveYard(Scene& s) { buildYard(s, true); }

}  // namespace yards
