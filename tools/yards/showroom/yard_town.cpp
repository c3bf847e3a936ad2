// The shared pieces of the driving and jobs yards.
#include "yards/showroom/yard_town.hpp"

#include <memory>

#include "content/screens/quests/quest_screens.hpp"
#include "content/screens/showroom/showroom_screen.hpp"
#include "content/templates/vehicles/player_vehicles.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/synth.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/theme.hpp"
#include "facilities/inventory/currency.hpp"
#include "facilities/inventory/display.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/driving_input.hpp"
#include "facilities/vehicles/on_foot_controller.hpp"
#include "game/city/quests/quest_giver.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/interface/panels/destroyer.hpp"
#include "game/player/interaction/zt4_default_event.hpp"
#include "game/player/interaction/zt4_interacter.hpp"
#include "game/player/vehicles/car_enter_exit.hpp"
#include "game/player/vehicles/showroom.hpp"
#include "game/player/vehicles/vantor_car_enter.hpp"
#include "game/player/vehicles/vehicle_enter_button.hpp"
#include "game/player/vehicles/vehicles_manager.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "yards/yard_kit.hpp"

namespace yards {

using namespace engine;
namespace theme = engine::ui::theme;

namespace {

// The same number puts the body on its layer and takes that layer's bit out of the hands' mask in
// buildPlayer, so change it here and nowhere else.
constexpr int kPlayerLayer = 8;

// Gives the object a mesh and material but no collider; yardBlock and buildYardGround add their
// own. The mesh is taken by value and moved into shared ownership, so callers pass a temporary or
// give theirs up.
GameObject& place(Scene& s, const std::string& name, Mesh mesh, MaterialPtr material, Vec3 at, float yaw = 0,
                  Transform* parent = nullptr) {
    GameObject& o = s.create(name, parent);
    o.transform().setPositionAndRotation(at, euler(0, yaw, 0));
    o.isStatic = true;
    o.add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
    return o;
}

// --- sounds: short and distinct, made here ------------------------------------------------------

AudioClip chime(const char* name, std::initializer_list<float> notes, float step, synth::Wave wave) {
    // Room for each start plus half a second for the last note to die away. For questAccept, three
    // notes at 0.09 make 0.77 s, with starts at 0, 0.09 and 0.18.
    synth::Signal out(step * static_cast<float>(notes.size()) + 0.5f);
    float t = 0;
    for (float hz : notes) {
        synth::Signal n = synth::tone({wave, hz, 0, 0.45f, 0.5f});
        // Each note fades by itself before it is mixed in. The steps used here, 0.02 to 0.11, are
        // shorter than this decay, so neighbouring notes ring over one another.
        synth::applyDecay(n, 0.12f);
        synth::mixInto(out, n, t);
        t += step;
    }
    // Levelled only after all the notes are in, because overlapping notes add up and the sum
    // depends on how many there are.
    synth::normalize(out, 0.7f);
    return synth::toClip(name, synth::reverb(out, 0.3f, 0.5f, 0.2f));
}

// Noise narrowed to a band round 1800, then faded. The level is set last, since both the filter
// and the fade change it.
AudioClip rustle() {
    synth::Signal n = synth::bandPass(synth::noise(0.5f, 7, 0.8f), 1800, 0.8f);
    synth::applyDecay(n, 0.14f, 0.01f);
    synth::normalize(n, 0.6f);
    return synth::toClip("GarbageSFX", n);
}

// Synthesises the clips in place, so the yards need no sound files. It has to run before anything
// copies a clip out of the assets, as buildYardTown does with the click.
void fillAssets(GameAssets& a) {
    a.notification_SFX = chime("notification", {880, 1320}, 0.07f, synth::Wave::Sine);
    a.questAccept_SFX = chime("questAccept", {523, 659, 784}, 0.09f, synth::Wave::Triangle);
    a.questComplete2_SFX = chime("questComplete2", {523, 659, 784, 1046}, 0.11f, synth::Wave::Triangle);
    a.cash_SFX = chime("cash", {1568, 2093}, 0.05f, synth::Wave::Sine);
    a.click02_SFX = chime("click02", {1200}, 0.02f, synth::Wave::Square);
    a.GarbageSFX = rustle();
}

/// The toast: a small card with its text, gone after its seconds.
void buildToast(GameObject& root) {
    GameObject& card = theme::card(root, "Toast Card", {560, 58});
    // The root carries the size because the toast stack leaves its children's sizes alone; the
    // card inside only stretches to fill it.
    ui::rectOf(root).place({0.5f, 1}, {560, 58});
    ui::rectOf(card).stretch();
    ui::Label& text = theme::label(card, "Toast Text", "", 22, ui::HAlign::Center);
    ui::rectOf(text.gameObject()).stretch(16, 6, 16, 6);
    text.style.vAlign = ui::VAlign::Middle;
    root.add<Destroyer>().noti = &text;
}

// Built on the first call and kept until the program ends. GameAssets stores its address, so it
// must not become a local or a temporary.
const Template& toastTemplate() {
    static const Template t("Toast", buildToast);
    return t;
}

/// Shows the interact button only while the ray rests on something usable.
class InteractPrompt : public Component {
public:
    Ref<ZT4_Interacter> interacter;
    Ref<GameObject> button;

private:
    // Works out the wanted state anew each frame instead of listening for changes. A missing
    // interacter counts as nothing to use and hides the button; a missing button leaves nothing to
    // do.
    void onAfterFrame() override {
        GameObject* b = button.get();
        ZT4_Interacter* i = interacter.get();
        // The active test stops a target remembered from before the player was switched off from
        // keeping the button up.
        const bool on = i && i->gameObject().activeInHierarchy() && i->target();
        // Touches the button only when its state differs, so an unchanged prompt costs no
        // activation work.
        if (b && b->activeSelf() != on) b->setActive(on);
    }
};

// Builds one chip in the HUD's top left corner and hands its amount label back through value, for
// the caller to wire to whatever keeps the number. y runs downward as it grows more negative:
// chips at -24 and -84, each 52 high, leave a gap of 8.
GameObject& purse(GameObject& hud, const char* name, const char* caption, const char* icon, float y,
                  ui::Label*& value) {
    GameObject& chip = theme::card(hud, name, {220, 52});
    ui::rectOf(chip).place({0, 1}, {220, 52}, {24, y});
    ui::Label& i = theme::icon(chip, std::string(name) + " Icon", icon, 28, theme::current().accent);
    ui::rectOf(i.gameObject()).place({0, 0.5f}, {36, 36}, {12, 0});
    ui::Label& c = theme::label(chip, std::string(name) + " Caption", caption, 18);
    ui::rectOf(c.gameObject()).place({0, 0.5f}, {80, 28}, {52, 0});
    c.color = theme::current().textMuted;
    value = &theme::label(chip, std::string(name) + " Amount", "0", 26, ui::HAlign::Right);
    ui::rectOf(value->gameObject()).place({1, 0.5f}, {110, 32}, {-14, 0});
    return chip;
}

// Assembles the body, its camera, the ways into vehicles, the hands and the quest holder.
// buildYardTown later fetches these components by type and uses several without a null check, so
// each one added here is needed there.
GameObject& buildPlayer(Scene& s, Vec3 start, float yaw) {
    GameObject& player = s.create("Player");
    player.tag = "Player";
    // A layer of its own, so the hands' ray from the camera behind passes through the body.
    player.layer = kPlayerLayer;
    player.transform().setPositionAndRotation(start, euler(0, yaw, 0));
    auto& mover = player.add<CharacterMover>();
    mover.radius = 0.32f;
    mover.height = 1.75f;
    // Half the height of 1.75, which puts the bottom of the mover at the object's origin; start is
    // therefore where the feet go.
    mover.center = {0, 0.875f, 0};

    GameObject& look = s.create("Figure", &player.transform());
    look.add<MeshRenderer>(standingFigure(), makeMaterial(Color(1, 1, 1, 1)));

    // The walker's own enter key is left to the enter button, which knows every way in.
    auto& in = player.add<facilities::DrivingInput>();
    in.enterKey = Key::None;
    in.enterButton.clear();
    auto& walker = onFootCamera(s, player, in, {0.7f, 0.55f, -4.2f}, 500);
    walker.reach = 10;
    // The hands' ray starts from this camera, so onFootCamera has to run before the interacter is
    // set up.
    GameObject& eye = walker.playerCamera->gameObject();

    player.add<CarEnterEXITv2>();
    player.add<VantorCarEnterV2>().simpleCharacter = &walker;
    auto& hands = player.add<ZT4_Interacter>();
    hands.InteractorSource = eye.ref();
    // Measured from the camera, not the body. With the camera 4.2 behind, a level ray has about
    // 3.8 left in front of the player, so pulling the camera back shortens the reach.
    hands.InteractRange = 8;
    hands.layermask = kAllLayers & ~layerBit(kPlayerLayer);

    // Holds the player's current quest; this yard's walking is the on-foot controller's.
    auto& quests = player.add<ThirdPersonController>();
    quests.setEnabled(false);
    // The same goal type as the first quest in the giver's list, the talk with the uncle.
    quests.quest->goal.Goaltype = GoalType::Talk;
    return player;
}

}  // namespace

// A solid box, where at is its centre and not its foot: a wall 5 high stands on the ground when
// placed at 2.5.
GameObject& yardBlock(Scene& s, const std::string& name, Vec3 size, Color colour, Vec3 at, float yaw) {
    Mesh m = art::box(size);
    // The box mesh is centred on its origin, so shading starts at minus half the height. It climbs
    // one unit at most, or the full height of a lower block: a 5 high wall is shaded over 1, a 0.3
    // high canopy over 0.3.
    art::shadeGround(m, -size.y * 0.5f, std::min(1.0f, size.y), 0.25f);
    GameObject& o = place(s, name, std::move(m), makeMaterial(colour), at, yaw);
    o.add<BoxCollider>().size = size;
    return o;
}

// Writes to the shared render settings as well as the scene. Night replaces the fog colour and the
// ambient light; day sets only the sky and fog distances and takes the rest as the settings hold
// them.
void buildYardLight(Scene& s, bool night) {
    RenderSettings& rs = renderSettings();
    rs.sky = std::make_shared<Sky>(night ? nightSky() : daySky());
    rs.fogStart = night ? 30 : 60;
    rs.fogEnd = night ? 220 : 380;
    if (night) {
        rs.fogColor = Color::hex(0x1c2638);
        rs.ambientSky = Color::hex(0x3a4e78);
        rs.ambientGround = Color::hex(0x1e1c24);
        rs.ambientIntensity = 0.55f;
    }
    GameObject& sun = s.create(night ? "Moon" : "Sun");
    sun.transform().setRotation(euler(night ? 55 : 42, 35, 0));
    auto& l = sun.add<Light>();
    l.type = LightType::Directional;
    l.color = night ? Color::hex(0x8aa0d8) : Color::hex(0xfff0d8);
    l.intensity = night ? 0.35f : 1.25f;
}

void buildYardGround(Scene& s, float size) {
    art::Painter dust(256, 256);
    dust.fill(Color::hex(0xb59a72));
    dust.noise(10, 0.18f, 4, 3);
    dust.noiseTint(22, Color::hex(0x7d8a4a), 0.35f, 5);
    // One repeat of the texture for every 10 units, so the grain looks the same at any yard size;
    // a yard of 220 gets 22 repeats each way.
    GameObject& ground = place(s, "Ground", art::plane({size, size}, 8, 8),
                               textured(dust.image(), Vec2(size / 10)), {0, 0, 0});
    auto& c = ground.add<BoxCollider>();
    c.size = {size, 1, size};
    // The collider is 1 thick and centred half a unit down, so its top lies at height 0, level
    // with the visible plane.
    c.center = {0, -0.5f, 0};
}

// Builds in order of need: the managers, the HUD, the player, then the quest giver and its
// screens, which need all three. The result holds plain pointers into the scene and is good only
// while the scene's objects live. Its showroom is filled in later by buildShowroom. wallet becomes
// the starting amount of Money; cash is separate.
YardTown buildYardTown(Scene& s, Vec3 start, float yaw, int wallet) {
    YardTown town;
    GameObject& hubs = s.create("Hubs");
    // The managers all sit on one object and keep raw pointers to each other, so they should go
    // together; removing one alone leaves the others pointing at nothing.
    hubs.add<DataPersistance>();
    hubs.add<VantorEvent>();
    auto& sound = hubs.add<SoundManager>();
    auto& assets = hubs.add<GameAssets>();
    fillAssets(assets);
    assets.notification_Prefab = &toastTemplate();
    // Has to follow fillAssets, which makes the click clip.
    sound.uiClickSFX2 = assets.click02_SFX;
    auto& ads = hubs.add<AdvertisingController>();
    auto& services = hubs.add<Zt4Manager>();
    auto& purseOwner = hubs.add<facilities::inventory::CurrencyOwner>();
    purseOwner.startingAmounts = {{"Money", wallet}};
    auto& hub = hubs.add<GameManager>();
    // Three sources share this object, so a lookup by type can't tell them apart; these pointers
    // do.
    hub.audioSource = &hubs.add<AudioSource>();
    hub.audioSource2 = &hubs.add<AudioSource>();
    hub.audioSource3 = &hubs.add<AudioSource>();
    hub.gameAssets = &assets;
    hub.advertisingController = &ads;
    // The tutorial's gift is not this yard's business.
    hub.GiftClaimed = true;
    services.soundManager = &sound;
    services.currencyOwner = &purseOwner;
    services.advertisingController = &ads;

    // The HUD: the two purses, toasts, and the thumbs' buttons.
    GameObject& hud = theme::canvas(s, "HUD", 10);
    ui::Label* walletAmount = nullptr;
    ui::Label* cashAmount = nullptr;
    purse(hud, "Wallet", "Wallet", "wallet", -24, walletAmount);
    purse(hud, "Cash", "Cash", "payments", -84, cashAmount);
    // The wallet label is tied to the currency owner here, while the cash label goes to the hub,
    // which has no such display and so gets its first text by hand.
    auto& shown = hubs.add<facilities::inventory::CurrencyDisplay>();
    shown.owner = &purseOwner;
    shown.label = walletAmount;
    services.Money = walletAmount;
    hub.moneyTMP = cashAmount;
    cashAmount->text = "0$";

    // Toasts have a canvas of their own: they stay when the HUD is put away (a cut scene).
    GameObject& toastCanvas = theme::canvas(s, "Toast Canvas", 40);
    GameObject& toasts = s.create("Toasts", &toastCanvas.transform());
    // Hung from the top centre, 96 down. Cards 58 high with gaps of 8 fill 256 for four toasts; a
    // fifth makes 322 and runs past the 300 given here.
    ui::rectOf(toasts).place({0.5f, 1}, {560, 300}, {0, -96});
    auto& stack = toasts.add<ui::LinearLayout>();
    stack.vertical = true;
    stack.spacing = 8;
    // Each toast keeps its own size.
    stack.controlChildWidth = false;
    stack.controlChildHeight = false;
    hub.notificationPanel = toasts.ref();

    ui::Button& enter =
        theme::iconButton(hud, "Enter Button", "directions_car", 110, theme::ButtonKind::Primary);
    ui::rectOf(enter.gameObject()).place({1, 0}, {110, 110}, {-60, 200});
    ui::Button& use = theme::iconButton(hud, "Interact Button", "touch_app", 110, theme::ButtonKind::Primary);
    // Stands beside the enter button without touching it: that one covers 60 to 170 from the right
    // edge, this one 190 to 300. Their heights overlap, so the sideways gap of 20 is all that
    // parts them.
    ui::rectOf(use.gameObject()).place({1, 0}, {110, 110}, {-190, 120});
    // Hidden until InteractPrompt finds a target.
    use.gameObject().setActive(false);

    GameObject& player = buildPlayer(s, start, yaw);
    auto& door = hud.add<VehicleEnterButton>();
    door.button = enter.gameObject().ref();
    door.carDoor = player.get<CarEnterEXITv2>();
    door.frontDoor = player.get<VantorCarEnterV2>();
    // Handlers in these builders pass, beside the lambda, the same object that the lambda
    // captures. Keep the two alike when adding another.
    enter.onClick.subscribe([d = &door] { d->press(); }, &door);
    auto& prompt = hud.add<InteractPrompt>();
    prompt.interacter = player.get<ZT4_Interacter>();
    prompt.button = use.gameObject().ref();
    use.onClick.subscribe([p = player.get<ZT4_Interacter>()] { p->InterectBTN(); },
                          player.get<ZT4_Interacter>());
    // The whole HUD canvas is given as the touch pad, so what the hub does to it also reaches the
    // purses and the call buttons, but not the toasts.
    hub.TouchPad = hud.ref();
    hub.player = player.ref();
    hub.player_Controller = player.get<ThirdPersonController>();
    // This is the disabled quest holder; the controller that really walks is passed as
    // simpleCharacter.
    services.controller = player.get<ThirdPersonController>();
    services.playerTransform = player.ref();
    services.simpleCharacter = player.get<facilities::OnFootController>();

    // Lamps come on with the driver after dark.
    facilities::DriverController::findOrCreate(s);

    // The story giver and the quests' screens.
    GameObject& questCanvas = content::screens::buildQuestCanvas(s);
    GameObject& giverObject = s.create("Story Giver");
    giverObject.add<AudioSource>();
    auto& giver = giverObject.add<QuestGiver>();
    giver.player = player.get<ThirdPersonController>();
    giver.audioClip = assets.questAccept_SFX;
    // Static because the giver keeps the addresses of these quests after this function returns.
    // They are const and shared by every build, while the flag beside each one belongs to the
    // giver's own list.
    static const QuestScriptableObj uncle{"Meet Your Uncle",
                                          "He waits at the tea stall with a little help to start you off",
                                          200, 1, GoalType::Talk};
    static const QuestScriptableObj fare{"First Fare", "Carry a passenger in your rickshaw", 150, 1,
                                         GoalType::Passenger};
    giver.quests = {{&uncle, false}, {&fare, false}};
    content::screens::buildStoryPanel(questCanvas, giver);
    content::screens::buildHubQuestScreens(questCanvas, hub);
    // Searched for below the player and dereferenced for the marker without a check, so the camera
    // has to stay among the player's children.
    auto* eye = player.getInChildren<Camera>();
    content::screens::buildMarker(questCanvas, *eye, giver);
    hub.questGiver = &giver;
    // Copied after buildMarker has been given the giver, so a waypoint set by that call is carried
    // over to the hub too.
    hub.missionWaypoint = giver.missionWaypoint;

    town.hud = &hud;
    town.questCanvas = &questCanvas;
    town.player = &player;
    town.camera = eye;
    town.hub = &hub;
    town.services = &services;
    town.giver = &giver;
    return town;
}

// Needs a town from buildYardTown, since it uses the HUD and the services without checking them.
// It lays out the building, then the view and the two vehicle spots, and last wires the shop's
// components, screen and buttons together.
void buildShowroom(Scene& s, YardTown& town, Vec3 at, float yaw) {
    GameObject& root = s.create("Showroom Set");
    root.transform().setPositionAndRotation(at, euler(0, yaw, 0));
    // Turns showroom coordinates into world ones: with the set at (0, 0, 20) and no yaw, the back
    // wall's (0, 2.5, 6) becomes (0, 2.5, 26). The parts are not children of the root, so each
    // must be given yaw as well, and moving the root afterwards leaves them behind.
    auto local = [&](Vec3 p) { return root.transform().transformPoint(p); };

    // Floor, back wall with the name board, a low plinth for the display and a desk.
    art::Painter tiles(128, 128);
    tiles.fill(Color::hex(0xd8d2c4));
    tiles.bricks({32, 32}, 1.5f, Color::hex(0xe8e2d6), Color::hex(0xb8b0a0));
    // Lifted 0.02 so that it doesn't flicker against the ground plane. It has no collider; people
    // walk on the ground's box beneath. Each repeat covers 2 units, which makes the tiles half a
    // unit wide.
    place(s, "Showroom Floor", art::plane({16, 12}), textured(tiles.image(), Vec2(8, 6)),
          local({0, 0.02f, 0}), yaw);
    yardBlock(s, "Showroom Wall", {16, 5, 0.4f}, Color::hex(0xe9b44c), local({0, 2.5f, 6}), yaw);
    yardBlock(s, "Showroom Pillar", {0.5f, 5, 0.5f}, Color::hex(0xb8432f), local({-7.8f, 2.5f, -5.8f}), yaw);
    yardBlock(s, "Showroom Pillar", {0.5f, 5, 0.5f}, Color::hex(0xb8432f), local({7.8f, 2.5f, -5.8f}), yaw);
    // Its underside is at 4.95, a little below the 5 high wall and pillars, so no gap shows
    // between them.
    yardBlock(s, "Showroom Canopy", {16.4f, 0.3f, 12.4f}, Color::hex(0x8a2f22), local({0, 5.1f, 0}), yaw);
    GameObject& board = s.create("Showroom Board");
    // The wall's front face is at 5.8, so the board hangs 0.05 clear of it.
    board.transform().setPositionAndRotation(local({0, 3.6f, 5.75f}), euler(0, yaw, 0));
    // Brings the canvas units down to world size: 1400 by 200 becomes 8.4 by 1.2.
    board.transform().setLocalScale(Vec3(0.006f));
    ui::rectOf(board).setSize({1400, 200});
    board.add<ui::Canvas>().mode = ui::CanvasMode::World;
    ui::Label& name = theme::label(board, "Board Text", "KHANPURA MOTORS", 150, ui::HAlign::Center);
    ui::rectOf(name.gameObject()).stretch();
    name.color = Color::hex(0x5a1a10);
    Mesh plinth = art::cylinder(2.6f, 0.18f, 32);
    // The colour goes into the mesh, and the white material leaves it untinted.
    art::paint(plinth, Color::hex(0x2b2f3a));
    place(s, "Display Plinth", std::move(plinth), makeMaterial(Color(1, 1, 1, 1)), local({0, 0.09f, 1.5f}),
          yaw);
    GameObject& spot = s.create("Display Spot");
    // The plinth's top is at 0.18, so vehicles are set 0.04 above it. A turn of 180 would face
    // them square to the open front; the extra 35 shows them aslant.
    spot.transform().setPositionAndRotation(local({0, 0.22f, 1.5f}), euler(0, yaw + 215, 0));
    // This is also what the player uses to open the shop, so it must keep the collider from
    // yardBlock for the hands' ray to hit.
    GameObject& desk =
        yardBlock(s, "Showroom", {2.2f, 1.05f, 0.8f}, Color::hex(0x6b4a2e), local({-3, 0.52f, -2.5f}), yaw);
    auto& lamp = s.create("Showroom Lamp").add<Light>();
    lamp.transform().setPosition(local({0, 4.6f, 1.5f}));
    lamp.type = LightType::Point;
    lamp.range = 14;
    lamp.intensity = 1.6f;
    lamp.color = Color::hex(0xfff1d6);

    // The showroom's view: from the door, onto the plinth.
    GameObject& view = s.create("Showroom Camera");
    view.transform().setPosition(local({2.8f, 2.3f, -4.8f}));
    auto& vc = view.add<VirtualCamera>();
    vc.priority = 40;
    vc.body = FollowMode::None;
    vc.aim = AimMode::LookAt;
    // Aimed a little left of the plinth, so the vehicle stands clear of the card on the left.
    GameObject& focus = s.create("Showroom Focus");
    focus.transform().setPosition(local({-2.2f, 1.0f, 1.0f}));
    vc.lookAt = focus.ref();
    vc.lookAtOffset = Vec3(0);
    vc.fieldOfView = 50;
    // Starts switched off so that it doesn't compete with the walking camera; the shop and its
    // buttons both hold a reference to it.
    view.setActive(false);

    // The showroom yard finds this object by name and moves it into its carport after this
    // function has run. The buttons keep a reference to the object and not a position, so they
    // follow the move; a new name here would quietly leave it at the door.
    GameObject& delivery = s.create("Showroom Delivery");
    delivery.transform().setPosition(local({0, 0.05f, -10}));
    GameObject& call = s.create("Vehicle Call Point");
    call.transform().setPosition(local({6, 0.05f, -10}));

    GameObject& keeper = s.create("Showroom Keeper");
    auto& card = keeper.add<VehilceDisplay>();
    card.carHolder = spot.ref();
    auto& shop = keeper.add<ScriptableObjChanger>();
    shop.vehicles = content::templates::vehicleCatalogue();
    // One save entry for each vehicle, in catalogue order, with its flag starting at false.
    for (const auto& v : shop.vehicles) shop.vehicleDataSave.push_back({v.ID, false});
    shop.vehilceDisplay = &card;
    shop._camera = view.ref();
    shop._PlayerCanvas = town.hud->ref();
    shop.garage = root.ref();
    auto& buttons = keeper.add<VehicleShopManager>();
    buttons.scriptableObjChanger = &shop;
    buttons.carDeliverySpot = delivery.ref();
    buttons.s_ViewrigCam = view.ref();
    auto& manager = keeper.add<VehiclesManager>();
    manager.scriptableObjChanger = &shop;
    manager.vehicleSpawnLocation = call.ref();
    buttons.vehiclesManager = &manager;
    town.services->VehiclesManager = &manager;
    content::screens::buildShowroomScreen(s, shop, card, buttons);

    // Walking up to the desk and using it opens the showroom.
    desk.add<ZT4DefaultEvent>().OnEvent.subscribe(
        [sh = &shop] {
            // ToggleShop works both ways, so without this test a second use of the desk would
            // close an open shop.
            if (!sh->isinShop) sh->ToggleShop();
        },
        &shop);

    // The call buttons, one for each owned vehicle, down the left of the HUD.
    const char* calls[] = {"Call Motorbike", "Call Hatchback", "Call Rickshaw", "Call 4x4"};
    for (int i = 0; i < 4; ++i) {
        ui::Button& b = theme::button(*town.hud, calls[i], calls[i], theme::ButtonKind::Secondary,
                                      "directions_car", {210, 52});
        // Steps of 62 for buttons 52 high leave gaps of 10: the tops are at -250, -312, -374 and
        // -436, below the purses, which end at -136.
        ui::rectOf(b.gameObject()).place({0, 1}, {210, 52}, {24, -250.0f - 62.0f * static_cast<float>(i)});
        // i is captured by value because the click comes long after the loop has ended.
        b.onClick.subscribe([m = &manager, i] { m->Spawn(i); }, &manager);
        // Hidden from the start; the shop gets a reference to each so that it can show them later.
        b.gameObject().setActive(false);
        shop.vehicleSpawnButtons.push_back(b.gameObject().ref());
    }
    town.showroom = &shop;
}

}  // namespace yards
