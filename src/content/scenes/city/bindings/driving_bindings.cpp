#include "content/scenes/city/bindings/driving_bindings.hpp"

#include <memory>
#include <string>

#include "content/scenes/city/city_plan.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/screens/hud/minimap_layer.hpp"
#include "content/screens/hud/status_hud.hpp"
#include "content/screens/quests/quest_screens.hpp"
#include "content/screens/showroom/showroom_screen.hpp"
#include "content/templates/jobs/job_people.hpp"
#include "content/templates/vehicles/player_vehicles.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/theme.hpp"
#include "facilities/vehicles/chase_camera.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/driving_input.hpp"
#include "facilities/vehicles/on_foot_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/city/jobs/collector_job.hpp"
#include "game/city/jobs/rickshaw_point.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/city/quests/mission_waypoint.hpp"
#include "game/city/quests/quest_giver.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/player/interaction/zt4_default_event.hpp"
#include "game/player/vehicles/car_enter_exit.hpp"
#include "game/player/vehicles/player_vehicle_spawner.hpp"
#include "game/player/vehicles/showroom.hpp"
#include "game/player/vehicles/vantor_car_enter.hpp"
#include "game/player/vehicles/vehicle_enter_button.hpp"
#include "game/player/vehicles/vehicles_manager.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "game/player/walker/ui_virtual_button.hpp"
#include "game/player/walker/ui_virtual_joystick.hpp"

namespace content::city {

using namespace engine;
namespace shape = engine::art;

namespace {

// Catalogue entries, in the showroom's order.
constexpr int kMotorbike = 0, kRickshaw = 2, kFourByFour = 3;

/// Where the showroom's pieces stand, in the town's metres: the desk in front of the place where
/// the player stands, the display plinth on the forecourt's west side, bought and called
/// vehicles on the main road's far pavement, facing west with the traffic on that side. They
/// stand hard by the kerb, clear of the walkers who keep to the pavement's middle: a walker
/// who strode into a parked bike would knock it over into the road.
constexpr Vec3 kDeskOffset(0, 0, 1.5f);
constexpr Vec3 kDisplayAt(95.5f, 0, 12.2f);
constexpr Vec3 kDeliveryAt(100, 0.2f, -6.4f);
constexpr Vec3 kCallAt(112, 0.2f, -6.4f);
constexpr float kKerbYaw = 270;
/// The owned vehicles wait at the kerb of Station Road, by the mouth of the home lane: the bike,
/// the 4x4, the rickshaw (the spawner's order), facing north with its traffic. They stand on the
/// road's edge, as the town's own parked cars do, clear of the walkers in the pavement's middle.
constexpr Vec3 kParkedAt[] = {{-78.5f, 0.2f, -29}, {-78.5f, 0.2f, -23}, {-78.5f, 0.2f, -17}};

/// How far out from a stop's place, towards the road, a rickshaw pulls in.
constexpr float kLaneOut = 3.6f;

/// The stops' fares: where a ride from each stop goes, and whether a passenger waits there.
struct Fare {
    const char* stop;
    const char* to;
    bool waiting;
};
constexpr Fare kFares[] = {
    {"Showroom", "Market", true},      {"Khanpura", "Station Road", true},
    {"Market", "East End", true},      {"Station Road", "Shop Street", true},
    {"Shop Street", "Hospital", true}, {"Hospital", "Khanpura", true},
    {"Ghat", "Police", true},          {"Police", "Ghat", false},
    {"East End", "Showroom", false},   {"Scrapyard", "Ghat", false},
};

/// The story: what a newcomer to the town does first, one after another.
const QuestScriptableObj kMeetCollector{
    "The Garbage Man", "He works the lanes west of your home from ten to four. Go and meet him.", 100, 1,
    GoalType::Talk};
const QuestScriptableObj kFirstFare{"First Fare",
                                    "Wait at a rickshaw stop in your rickshaw and carry a passenger.", 150, 1,
                                    GoalType::Passenger};
const QuestScriptableObj kCleanLanes{"Clean Lanes", "Take the garbage man's job and clear the lanes' bags.",
                                     300, 1, GoalType::GarbageClean};

void show(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

MaterialPtr vertexPainted() {
    static const MaterialPtr m = makeMaterial(Color(1, 1, 1, 1));
    return m;
}

GameObject& painted(Scene& s, const std::string& name, Mesh mesh, Vec3 at, float yaw,
                    Transform* parent = nullptr) {
    GameObject& o = s.create(name, parent);
    o.transform().setPositionAndRotation(at, euler(0, yaw, 0));
    o.add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), vertexPainted());
    return o;
}

GameObject& spot(Scene& s, const std::string& name, Vec3 at, float yaw = 0) {
    GameObject& o = s.create(name);
    o.transform().setPositionAndRotation(at, euler(0, yaw, 0));
    return o;
}

/// The sales desk: a varnished counter with a brass lamp and the order book, used by the player
/// who stands at the showroom's place.
GameObject& salesDesk(Scene& s, Vec3 at, float yaw) {
    Mesh body = shape::roundedBox({2.0f, 0.95f, 0.7f}, 0.05f);
    shape::paint(body, Color::hex(0x6b4327));
    Mesh top = shape::roundedBox({2.15f, 0.06f, 0.8f}, 0.02f);
    shape::paint(top, Color::hex(0xa8713d));
    Mesh panel = shape::box({1.7f, 0.5f, 0.02f});
    shape::paint(panel, Color::hex(0xe0a33a));
    Mesh book = shape::box({0.36f, 0.05f, 0.26f});
    shape::paint(book, Color::hex(0x8a2a22));
    Mesh lampFoot = shape::cylinder(0.07f, 0.32f, 10);
    shape::paint(lampFoot, Color::hex(0xc8a040));
    Mesh lampHead = shape::cone(0.16f, 0.16f, 12);
    shape::paint(lampHead, Color::hex(0x2f6e4a));
    GameObject& desk = painted(s, "Showroom Desk",
                               shape::merge({{&body, shape::at({0, 0.475f, 0})},
                                             {&top, shape::at({0, 0.98f, 0})},
                                             {&panel, shape::at({0, 0.5f, -0.36f})},
                                             {&book, shape::at({-0.4f, 1.04f, 0.05f}, Vec3(0, 12, 0))},
                                             {&lampFoot, shape::at({0.7f, 1.17f, 0.1f})},
                                             {&lampHead, shape::at({0.7f, 1.38f, 0.1f}, Vec3(180, 0, 0))}}),
                               at, yaw);
    auto& box = desk.add<BoxCollider>();
    box.size = {2.15f, 1.05f, 0.8f};
    box.center = {0, 0.52f, 0};
    return desk;
}

/// The display: a dark turntable plinth under its own lamp, shown while the player browses.
GameObject& displayPlinth(Scene& s, Vec3 at) {
    GameObject& root = s.create("Showroom Display");
    root.transform().setPosition(at);
    Mesh disc = shape::cylinder(2.3f, 0.16f, 40);
    shape::paint(disc, Color::hex(0x2b2f3a));
    Mesh rim = shape::cylinder(2.36f, 0.05f, 40);
    shape::paint(rim, Color::hex(0xe0a33a));
    painted(s, "Display Plinth",
            shape::merge({{&disc, shape::at({0, 0.08f, 0})}, {&rim, shape::at({0, 0.03f, 0})}}), at, 0,
            &root.transform());
    GameObject& lamp = s.create("Display Lamp", &root.transform());
    lamp.transform().setPosition(at + Vec3(0, 5, -1));
    auto& l = lamp.add<Light>();
    l.type = LightType::Point;
    l.range = 9;
    l.intensity = 1.4f;
    l.color = Color::hex(0xfff1d6);
    l.shadows = ShadowMode::None;
    root.setActive(false);
    return root;
}

/// The forecourt's motorbike stands behind the display plinth, in the browsing view: while the
/// display is up it counts as rolled out onto the plinth, and its bay stands empty. Only its
/// look goes: it stays where it is, solid, for whatever drives or walks by.
class OutOnTheDisplay : public Component {
public:
    Ref<GameObject> display;
    Ref<MeshRenderer> parked;

private:
    void onAfterFrame() override {
        const GameObject* d = display.get();
        MeshRenderer* r = parked.get();
        if (!d || !r) return;
        const bool out = d->activeInHierarchy();
        if (r->enabled() == out) r->setEnabled(!out);
    }
};

/// The browsing view on a screen held upright: the vehicle in the middle of the view and the
/// catalogue's card over it, at the top, rather than the vehicle to the right of a card at the
/// left, which an upright screen has no room for.
class UprightShowroom : public Component {
public:
    Ref<GameObject> card, focus, previous, next;
    Vec3 wideFocus{0}, tallFocus{0};

private:
    void onAfterFrame() override {
        GameObject* c = card.get();
        GameObject* f = focus.get();
        if (!c || !f) return;
        const IVec2 screen = Camera::screenSize();
        const bool tall = screen.y > screen.x;
        if (tall == tall_ && placed_) return;
        tall_ = tall;
        placed_ = true;
        // The catalogue card's own size.
        const Vec2 size{480, 470};
        if (tall)
            ui::rectOf(*c).place({0.5f, 1}, size, {0, -112});
        else
            ui::rectOf(*c).place({0, 0.5f}, size, {40, 0});
        f->transform().setPosition(tall ? tallFocus : wideFocus);
        // The arrows under the vehicle: in the middle when it is, right of the middle beside a card.
        const Vec2 arrow{88, 88};
        if (GameObject* p = previous.get())
            ui::rectOf(*p).place({0.5f, 0}, arrow, {tall ? -100.0f : -10.0f, 40});
        if (GameObject* n = next.get()) ui::rectOf(*n).place({0.5f, 0}, arrow, {tall ? 100.0f : 240.0f, 40});
    }
    bool tall_ = false, placed_ = false;
};

/// The showroom: desk, display, camera, screen, the catalogue with its save entries, the
/// purchase and delivery, and the caller of the one live vehicle.
void placeShowroom(Scene& s, const Place& place, const DrivingWiring& w, DrivingParts& out) {
    const Vec3 forward = engine::angleAxis(place.yaw, kUp) * kForward;
    GameObject& desk = salesDesk(s, place.position + forward * kDeskOffset.z, place.yaw + 180);
    const Vec3 displayAt(kDisplayAt.x, place.position.y, kDisplayAt.z);
    GameObject& display = displayPlinth(s, displayAt);
    GameObject& turntable = spot(s, "Display Spot", displayAt + Vec3(0, 0.17f, 0), 215);

    // The view from the pavement's edge, the vehicle to the right of the card.
    GameObject& view = spot(s, "Showroom Camera", displayAt + Vec3(5.6f, 2.2f, -6.4f));
    auto& vc = view.add<VirtualCamera>();
    vc.priority = 40;
    vc.body = FollowMode::None;
    vc.aim = AimMode::LookAt;
    GameObject& focus = spot(s, "Showroom Focus", displayAt + Vec3(-1.6f, 0.9f, -0.4f));
    vc.lookAt = focus.ref();
    vc.lookAtOffset = Vec3(0);
    vc.fieldOfView = 50;
    view.setActive(false);

    GameObject& delivery = spot(s, "Showroom Delivery", kDeliveryAt, kKerbYaw);
    GameObject& call = spot(s, "Vehicle Call Point", kCallAt, kKerbYaw);

    GameObject& keeper = s.create("Showroom Keeper");
    if (GameObject* bike = s.find("Showroom Motorbike"))
        if (auto* look = bike->get<MeshRenderer>()) {
            auto& stand = keeper.add<OutOnTheDisplay>();
            stand.display = display.ref();
            stand.parked = Ref<MeshRenderer>(*look);
        }
    auto& card = keeper.add<VehilceDisplay>();
    card.carHolder = turntable.ref();
    auto& shop = keeper.add<ScriptableObjChanger>();
    shop.vehicles = templates::vehicleCatalogue();
    for (const auto& v : shop.vehicles) shop.vehicleDataSave.push_back({v.ID, false});
    shop.vehilceDisplay = &card;
    shop._camera = view.ref();
    shop._PlayerCanvas = w.hud->canvas->ref();
    shop.garage = display.ref();
    auto& buttons = keeper.add<VehicleShopManager>();
    buttons.scriptableObjChanger = &shop;
    buttons.carDeliverySpot = delivery.ref();
    buttons.s_ViewrigCam = view.ref();
    auto& caller = keeper.add<VehiclesManager>();
    caller.scriptableObjChanger = &shop;
    caller.vehicleSpawnLocation = call.ref();
    buttons.vehiclesManager = &caller;
    w.services->VehiclesManager = &caller;
    GameObject& screen = screens::buildShowroomScreen(s, shop, card, buttons);
    if (Transform* vehicleCard = screen.transform().findDeep("Vehicle Card")) {
        auto& upright = keeper.add<UprightShowroom>();
        upright.card = vehicleCard->gameObject().ref();
        upright.focus = focus.ref();
        for (auto [name, button] :
             {std::pair{"Previous Vehicle", &upright.previous}, {"Next Vehicle", &upright.next}})
            if (Transform* t = screen.transform().findDeep(name)) *button = t->gameObject().ref();
        upright.wideFocus = focus.transform().position();
        upright.tallFocus = displayAt + Vec3(0, 1.6f, 0);
    }
    auto& kerb = keeper.add<KerbParking>();
    kerb.caller = &caller;
    kerb.spots = {delivery.ref(), call.ref()};

    // The player who stands at the desk and uses it browses the catalogue.
    desk.add<ZT4DefaultEvent>().OnEvent.subscribe(
        [sh = &shop] {
            if (!sh->isinShop) sh->ToggleShop();
        },
        &shop);
    out.showroom = &shop;
    out.caller = &caller;
}

/// The owned vehicles parked at start, by the hub's flags (bike, 4x4, rickshaw).
void placeSpawner(Scene& s, const DrivingWiring& w, ScriptableObjChanger& shop) {
    auto& spawner = w.hub->gameObject().add<PlayerVehicleSpawner>();
    spawner.vehicles = {&templates::motorbikeTemplate(), &templates::fourByFourTemplate(),
                        &templates::rickshawTemplate()};
    const char* names[] = {"Parked Bike Spot", "Parked Car Spot", "Parked Rickshaw Spot"};
    for (int i = 0; i < 3; ++i) spawner.Locations.push_back(spot(s, names[i], kParkedAt[i]).ref());
    auto& flags = s.create("Owned Vehicles").add<OwnedVehicleFlags>();
    flags.hub = w.hub;
    flags.showroom = &shop;
}

/// The three ways in and out, on the city's walker: the door volumes' contact, the bike's offer
/// and the facing ray (through the vehicle facility's on-foot controller, switched off for
/// walking: the walker walks), all behind the one enter button and key.
void wayIn(Scene& s, const DrivingWiring& w) {
    GameObject& player = *w.player;
    auto& in = player.add<facilities::DrivingInput>();
    // The enter button knows every way in; the on-foot controller must not get in by itself.
    in.enterKey = Key::None;
    in.enterButton.clear();
    auto& facing = player.add<facilities::OnFootController>();
    facing.turnedOff = true;
    facing.input = &in;
    facing.reach = 8;
    if (GameObject* eye = s.findWithTag("MainCamera")) facing.playerCamera = eye->get<Camera>();
    if (GameObject* follow = s.find("Player Follow Camera")) facing.cameraRig = follow->ref();
    w.services->simpleCharacter = &facing;

    auto& doors = player.add<CarEnterEXITv2>();
    auto& front = player.add<VantorCarEnterV2>();
    front.simpleCharacter = &facing;

    auto& button = w.hud->canvas->add<VehicleEnterButton>();
    button.button = w.hud->enter->ref();
    button.carDoor = &doors;
    button.frontDoor = &front;
    if (auto* thumb = w.hud->enter->get<UIVirtualButton>())
        thumb->buttonClickOutputEvent.subscribe([b = &button] { b->press(); }, &button);

    // The chase camera looks past the minimap's own layer, as the follow camera does.
    facilities::ChaseCamera::findOrCreate(s).wallLayers = kAllLayers & ~kMinimapMask;
    facilities::DriverController::findOrCreate(s).lightsWithDriver = true;

    // On an object of its own: the walking body is put away at the wheel, and its components
    // with it.
    // The walker's own quest record, before any job: a talk, not a garbage round (the garbage
    // man offers his job to anyone not already on one).
    if (auto* walker = player.get<ThirdPersonController>(); walker && walker->quest)
        walker->quest->goal.Goaltype = GoalType::Talk;

    auto& wheel = s.create("At The Wheel").add<AtTheWheel>();
    wheel.body = player.ref();
    wheel.jump = w.hud->jump->ref();
    wheel.sprint = w.hud->sprint->ref();
}

/// A stop's fare: a trigger over the kerbside lane in front of the stop's place (the zone's
/// object stands in that lane, where a rickshaw pulls in), the passenger standing at the place.
RickshawPoint& fareZone(Scene& s, const Place& stop, const Fare& fare) {
    GameObject& zone = s.create(stop.name + " Lane");
    const Vec3 out = engine::angleAxis(stop.yaw, kUp) * kForward;
    zone.transform().setPositionAndRotation(stop.position + out * kLaneOut, euler(0, stop.yaw, 0));
    auto& volume = zone.add<BoxCollider>();
    volume.isTrigger = true;
    // From the bench's edge out across the whole road: a rickshaw from either way stops here.
    volume.size = {9, 3, 13};
    volume.center = {0, 1.5f, 0.6f + 6.5f - kLaneOut};
    auto& point = zone.add<RickshawPoint>();
    point.ThisLocation = fare.stop;
    point.Location = fare.to;
    point.Required = fare.waiting;
    point.passengers = {&templates::waitingPassengerTemplate()};
    point.dropPassenger = {&templates::droppedPassengerTemplate()};
    point.loc = {stop.object};
    return point;
}

void placeStops(Scene& s, const CityPlan& plan) {
    std::vector<std::pair<RickshawPoint*, const Fare*>> points;
    for (const Fare& f : kFares)
        if (const Place* p = plan.place(std::string("Stop ") + f.stop); p && p->object)
            points.emplace_back(&fareZone(s, *p, f), &f);
    // The marker leads to the destination's place.
    for (auto& [point, fare] : points)
        if (const Place* to = plan.place(std::string("Stop ") + fare->to)) point->TargetLocPos = to->object;
}

/// The garbage man at his place, his bags where the plan lays them (the few already drawn there
/// stay as they are), his screens, and the job's badge and puffs.
CollectorJob& placeGarbageRound(Scene& s, const CityPlan& plan, const DrivingWiring& w, GameObject& canvas) {
    const Place* at = plan.place("Garbage Man");
    const float yaw = at ? at->yaw : 0;
    const Vec3 where = at ? at->position : Vec3(0);
    std::vector<Vec3> bags;
    // A few are drawn into the lanes already (every third spot); the rest are the round's, but
    // for the two tucked against the walls by the lane's east end, where no hand reaches them.
    for (std::size_t i = 0; i < plan.bagSpots.size(); ++i)
        if (i % 3 != 0 && i != 4 && i != 5) bags.push_back(plan.bagSpots[i]);
    CollectorJob& job = templates::garbageMan(s, where, yaw, static_cast<int>(bags.size()));
    GameObject& man = job.gameObject().transform().parent()->gameObject();
    // The lane is narrow and its walkers' map was made without him: his cart does not bar it.
    if (GameObject* cart = man.child("Cart"))
        if (auto* solid = cart->get<BoxCollider>()) solid->setEnabled(false);
    // The place keeps its name for whoever looks for him; the man is his own object.
    man.name = "Garbage Collector";
    job.player = w.hub->player_Controller;
    job.MainCanva = canvas.ref();
    GameObject& round = s.create("Garbage Round");
    auto& badge = round.add<GarbageEvent>();
    badge.VFXparticles = {&templates::garbagePuffTemplate()};
    badge._pos = w.player->ref();
    round.add<GarbageJobGiver>().GarabegMan = man.ref();
    screens::buildGarbageScreens(canvas, job, badge);
    int n = 0;
    for (const Vec3& b : bags) s.instantiate(templates::garbageBagTemplate(), b, euler(0, 37.0f * n++, 0));
    return job;
}

QuestGiver& placeStories(Scene& s, const DrivingWiring& w, GameObject& canvas) {
    GameObject& giverObject = s.create("Story Giver");
    auto& source = giverObject.add<AudioSource>();
    source.spatialBlend = 0;
    auto& giver = giverObject.add<QuestGiver>();
    giver.player = w.hub->player_Controller;
    giver.timeManager = w.ticks;
    if (auto* assets = w.hub->gameAssets.get()) giver.audioClip = assets->questAccept_SFX;
    giver.quests = {{&kMeetCollector, false}, {&kFirstFare, false}, {&kCleanLanes, false}};
    screens::buildStoryPanel(canvas, giver);
    screens::buildHubQuestScreens(canvas, *w.hub);
    if (GameObject* eye = s.findWithTag("MainCamera"))
        if (auto* cam = eye->get<Camera>())
            w.hub->missionWaypoint = &screens::buildMarker(canvas, *cam, giver);
    w.hub->questGiver = &giver;
    return giver;
}

}  // namespace

// --- OwnedVehicleFlags -----------------------------------------------------------------------

void OwnedVehicleFlags::copy() {
    GameManager* h = hub.get();
    ScriptableObjChanger* shop = showroom.get();
    if (!h || !shop) return;
    auto owned = [shop](int i) {
        return i < static_cast<int>(shop->vehicles.size()) &&
               shop->vehicles[static_cast<std::size_t>(i)].isOwned;
    };
    h->bike01 = owned(kMotorbike);
    h->car01 = owned(kFourByFour);
    h->car02 = owned(kRickshaw);
}

// --- KerbParking ----------------------------------------------------------------------------

void KerbParking::onAfterFrame() {
    const VehiclesManager* c = caller.get();
    GameObject* live = c ? c->currentSpawnedVehicle.get() : nullptr;
    if (live == last_) return;
    last_ = live;
    if (!live) return;
    for (const auto& s : spots)
        if (const GameObject* at = s.get();
            at && distance(at->transform().position(), live->transform().position()) < 1)
            live->transform().setRotation(at->transform().rotation());
}

// --- AtTheWheel ------------------------------------------------------------------------------

void AtTheWheel::onStart() {
    // The left thumb's stick is the wheel and the pedals too; the driver reads the same axes
    // as the keys.
    if (GameObject* stick = gameObject().scene().find("Joystick"))
        if (auto* js = stick->get<UIVirtualJoystick>())
            js->joystickOutputEvent.subscribe(
                [](Vec2 v) {
                    if (Input* in = Input::current()) {
                        in->setVirtualAxis("Horizontal", v.x);
                        in->setVirtualAxis("Vertical", v.y);
                    }
                },
                this);
}

void AtTheWheel::onAfterFrame() {
    // Kept once found: a search of the whole scene every frame is dear.
    if (!driver_)
        driver_ = Ref<facilities::DriverController>(
            gameObject().scene().findObjectOfType<facilities::DriverController>(true));
    auto* driver = driver_.get();
    facilities::Vehicle* v = driver ? driver->vehicle() : nullptr;
    const bool driving = v != nullptr;
    if (driving != driving_) {
        show(jump.get(), !driving);
        show(sprint.get(), !driving);
        driving_ = driving;
    }
    GameObject* b = body.get();
    if (!v || !b || b->activeSelf()) return;
    // Got in by facing the vehicle, the body stayed where it stood; it goes along, unseen.
    if (!b->transform().isChildOf(v->transform())) b->transform().setPosition(v->transform().position());
}

// --- QuestProgress ---------------------------------------------------------------------------

void QuestProgress::tick(int goalType) {
    QuestGiver* g = stories.get();
    if (!g) return;
    for (Quests& q : g->quests)
        if (q.QuestSO && static_cast<int>(q.QuestSO->Goaltype) == goalType) q.Completed = true;
}

void QuestProgress::onAfterFrame() {
    if (!introDone_)
        if (CollectorJob* job = garbage.get();
            job && job->shortisruning && job->short1 && !job->short1->activeSelf()) {
            introDone_ = true;
            tick(static_cast<int>(GoalType::Talk));
        }
    GameManager* h = hub.get();
    ThirdPersonController* walker = h ? h->player_Controller.get() : nullptr;
    const Vantor_Quest* current = walker ? walker->quest.get() : nullptr;
    if (current != watched_) {
        watched_ = current;
        wasActive_ = current && current->isActive;
        return;
    }
    if (!current) return;
    const bool ended = wasActive_ && !current->isActive && current->goal.IsReached();
    wasActive_ = current->isActive;
    if (!ended) return;
    tick(static_cast<int>(current->goal.Goaltype));
    if (current->goal.Goaltype != GoalType::Passenger) return;
    ++fares;
    if (Zt4Manager* services = Zt4Manager::Vantor.get())
        if (auto* missions = services->missionManager.get()) missions->MissionSuccessChecking(3);
}

// --- the whole --------------------------------------------------------------------------------

DrivingParts addDriving(Scene& s, const CityPlan& plan, const DrivingWiring& w) {
    DrivingParts out;
    if (!w.hub || !w.services || !w.player || !w.hud || !w.status) return out;
    if (const Place* showroom = plan.place("Showroom")) placeShowroom(s, *showroom, w, out);
    if (out.showroom) placeSpawner(s, w, *out.showroom);
    wayIn(s, w);
    placeStops(s, plan);

    GameObject& canvas = screens::buildQuestCanvas(s);
    // Toasts keep a canvas of their own: the garbage man's introduction puts the HUD away and
    // tells its story in them.
    if (GameObject* toasts = w.status->toasts) {
        GameObject& top = ui::theme::canvas(s, "Toast Canvas", 40);
        toasts->transform().setParent(&top.transform(), false);
    }
    out.stories = &placeStories(s, w, canvas);
    out.garbage = &placeGarbageRound(s, plan, w, canvas);

    auto& progress = s.create("Quest Progress").add<QuestProgress>();
    progress.hub = w.hub;
    progress.stories = out.stories;
    progress.garbage = out.garbage;
    return out;
}

void showCallButtons(DrivingParts& parts, const std::array<GameObject*, 4>& buttons) {
    if (!parts.showroom) return;
    parts.showroom->vehicleSpawnButtons.clear();
    for (GameObject* b : buttons)
        parts.showroom->vehicleSpawnButtons.push_back(b ? b->ref() : Ref<GameObject>());
    parts.showroom->CheckVehiclesOwner();
}

}  // namespace content::city
