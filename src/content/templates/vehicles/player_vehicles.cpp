/*
 * Builds the four vehicles the player can drive and the catalogue that sells them. Each template
 * runs a build function on an empty root: buildKind first makes the drivable vehicle from
 * drivableDesign, then the seated figures go in, switched off, and last come the components for
 * getting in and out. The order matters, since seating looks among the children the vehicle
 * builder has made, and SeatedDriver reads the Vehicle on its own object. Posed player meshes are
 * cached per kind and shared between vehicles of that kind.
 */
#include "content/templates/vehicles/player_vehicles.hpp"

#include <map>
#include <memory>
#include <mutex>

#include "content/art/person/person.hpp"
#include "content/templates/people/people_layers.hpp"
#include "content/templates/player/player_template.hpp"
#include "content/templates/traffic/seated_driver.hpp"
#include "content/templates/vehicles/figures.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "facilities/vehicles/handling_presets.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/city/jobs/ricksha_m.hpp"
#include "game/player/vehicles/bike_enter_exit.hpp"
#include "game/player/vehicles/car_enter_exit.hpp"

namespace content::templates {

using namespace engine;
using content::art::VehicleKind;

namespace {

facilities::HandlingSettings handlingFor(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Motorbike:
            return facilities::motorbikeHandling();
        case VehicleKind::Rickshaw:
        case VehicleKind::RickshawBlue:
            return facilities::threeWheelerHandling();
        case VehicleKind::FourByFour:
            return facilities::offRoaderHandling();
        // The hatchback has no case of its own and takes the small car's handling here.
        default:
            return facilities::smallCarHandling();
    }
}

// A small single buzzes, a big engine rumbles.
float firingFor(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Motorbike:
            return 34;
        case VehicleKind::Rickshaw:
            return 22;
        case VehicleKind::FourByFour:
            return 18;
        default:
            return 26;
    }
}

/// A figure seated at a point of the model, under the part that leans (so a rider leans too).
GameObject& seatFigure(GameObject& root, const std::string& name, const content::art::AttachPoint& at,
                       const FigureLook& look, bool handsForward) {
    // Without a direct child named "Lean" the figure hangs from the root itself. Only direct
    // children are looked at, so call this after buildKind has put the vehicle's parts there.
    Transform* lean = &root.transform();
    for (Transform* c : root.transform().children())
        if (c->gameObject().name == "Lean") lean = c;
    GameObject& o = root.scene().create(name, lean);
    o.transform().setLocalPosition(at.position);
    o.transform().setLocalRotation(at.rotation);
    // A little under life size, so heads stay under the rickshaw's canopy.
    o.transform().setLocalScale(Vec3(0.86f));
    // Each call makes a mesh and material of its own. The scale works about the hips, so the head,
    // modelled 0.74 above them, ends up at about 0.64.
    o.add<MeshRenderer>(std::make_shared<Mesh>(seatedFigure(look, handsForward)),
                        makeMaterial(Color(1, 1, 1, 1)));
    return o;
}

/// The player at the controls: the player's own look, seated the vehicle's way, under the part
/// that leans. Made once per kind.
GameObject& seatPlayer(GameObject& root, const std::string& name, const content::art::VehicleModel& m) {
    static std::mutex mutex;
    static std::map<int, MeshPtr> made;
    MeshPtr mesh;
    {
        // The lock covers both the lookup and the build, so a kind's mesh is made once.
        // playerLook() is read only when the slot is empty, so a look that changes afterwards does
        // not reach a mesh already made. The shared pointer is copied out, and the scene work
        // below runs without the lock.
        std::lock_guard lock(mutex);
        MeshPtr& slot = made[static_cast<int>(m.kind)];
        if (!slot)
            slot =
                std::make_shared<Mesh>(content::seatedDriver(content::playerLook(), content::seatPoseFor(m)));
        mesh = slot;
    }
    Transform* lean = &root.transform();
    for (Transform* c : root.transform().children())
        if (c->gameObject().name == "Lean") lean = c;
    GameObject& o = root.scene().create(name, lean);
    // No scale is set here, unlike in seatFigure: the pose already brings the hands to this
    // model's grips, and shrinking it about the hips would pull them away.
    o.transform().setLocalPosition(m.driver.position);
    o.transform().setLocalRotation(m.driver.rotation);
    o.add<MeshRenderer>(mesh, content::personMaterial());
    return o;
}

/// A trigger volume round the vehicle, a little larger than its body.
GameObject& volume(GameObject& root, const std::string& name, const std::string& tag, Vec3 centre,
                   Vec3 size) {
    GameObject& o = root.scene().create(name, &root.transform());
    o.tag = tag;
    auto& box = o.add<BoxCollider>();
    box.isTrigger = true;
    // The child keeps the root's origin, so the centre can be given in the vehicle's own
    // coordinates.
    box.center = centre;
    box.size = size;
    return o;
}

facilities::Vehicle& buildKind(GameObject& root, VehicleKind kind, const std::string& name) {
    root.tag = "Car";
    facilities::Vehicle& v = facilities::buildVehicle(root, drivableDesign(kind, name));
    // Left standing, it is out of the walkers' way: one who strays into it passes by rather
    // than knock it over or shove it into the road.
    v.parkedLayer = kParkedVehicleLayer;
    // With no physics world there are no layers to set up, and the vehicle is still built.
    // Repeating this for each vehicle does no harm, as it sets the same values again. Only the
    // pairs with the two walker layers are switched off.
    if (auto* world = Physics::find()) {
        setLayerName(kParkedVehicleLayer, "Parked Vehicles");
        for (int walkers : {kPeopleLayer, kFighterLayer})
            world->setLayerCollision(kParkedVehicleLayer, walkers, false);
    }
    // Set after buildVehicle, so this is the name that stays whatever the builder gave the root.
    root.name = name;
    return v;
}

void buildRickshaw(GameObject& root) {
    const content::art::VehicleModel m = content::art::vehicleModel(VehicleKind::Rickshaw);
    buildKind(root, VehicleKind::Rickshaw, "Rickshaw");
    Scene& s = root.scene();

    GameObject& driver = seatPlayer(root, "Driver", m);
    driver.setActive(false);
    // at(0) throws if the model has no passenger seat, so this builder needs a model with at least
    // one. The figure stays hidden here and is handed to the fare below.
    GameObject& passenger = seatFigure(root, "Seated Passenger", m.passengers.at(0), townLook(0), false);
    passenger.setActive(false);

    // The door volume reaches past both exit points, so a player who gets out stands in it and
    // can get straight back in.
    const Vec3 size = m.colliderSize;
    // The added size is split between opposite sides: 1.6 more to left and right, 1.8 to front and
    // back. The exit points stand 0.75 beyond the body's half width, so with the collider centred
    // on x they fall 0.85 inside the volume. Keep that margin when changing either number.
    volume(root, "Door Volume", "PLAYABLECAR", m.colliderCenter, size + Vec3(3.2f, 0.4f, 3.6f));
    auto exitPoint = [&](const char* name, float side) -> GameObject& {
        GameObject& p = s.create(name, &root.transform());
        // Side 1 puts the point on +x and -1 on -x, level with the driver's seat along the
        // vehicle. The 90 degree turn takes the same sign, so each point faces away from the body.
        p.transform().setLocalPosition({side * (size.x * 0.5f + 0.75f), 0.9f, m.driver.position.z});
        p.transform().setLocalRotation(euler(0, side * 90, 0));
        return p;
    };
    auto& door = root.add<CarEnterExit>();
    door.Car = root.ref();
    door.fakePlayer = driver.ref();
    door.rightRaycastPos = exitPoint("Right Exit", 1).ref();
    door.LeftRaycastPos = exitPoint("Left Exit", -1).ref();
    door.hitRange = 0.9f;

    auto& fare = root.add<Ricksha_M>();
    // The quest is written through straight after the component is added, so Ricksha_M has to own
    // one by then. The goal is a single passenger for a reward of 150.
    fare.quest->title = "Rickshaw Fare";
    fare.quest->description = "Take your passenger where they want to go";
    fare.quest->reward_Money = 150;
    fare.quest->goal.Goaltype = GoalType::Passenger;
    fare.quest->goal.requiredAmount = 1;
    fare.passengersOBJ.push_back(passenger.ref());
}

void buildMotorbike(GameObject& root) {
    const content::art::VehicleModel m = content::art::vehicleModel(VehicleKind::Motorbike);
    buildKind(root, VehicleKind::Motorbike, "Motorbike");
    Scene& s = root.scene();
    GameObject& rider = seatPlayer(root, "Rider", m);
    rider.setActive(false);
    // Wide enough that a player who walks up to either side stands in it.
    volume(root, "Bike Volume", "Untagged", m.colliderCenter, m.colliderSize + Vec3(4.4f, 0.4f, 3.2f));

    GameObject& camRoot = s.create("Bike Camera Root", &root.transform());
    camRoot.transform().setLocalPosition({0, 1.2f, 0});
    GameObject& look = s.create("Bike Look At", &root.transform());
    look.transform().setLocalPosition({0, 0.9f, 2.5f});
    // The camera rides 3.6 behind and 1.1 above what it follows and aims at its look-at target. No
    // target is set on it here: the camera and the two marker objects, one above the bike and one
    // 2.5 ahead, are handed to BikeEnterExit together.
    GameObject& camObj = s.create("Bike Camera", &root.transform());
    auto& cam = camObj.add<VirtualCamera>();
    cam.priority = 30;
    cam.body = FollowMode::Offset;
    cam.aim = AimMode::LookAt;
    cam.followOffset = {0, 1.1f, -3.6f};
    cam.lookAtOffset = {0, 0, 0};
    cam.fieldOfView = 58;

    auto& bike = root.add<BikeEnterExit>();
    bike.fakePlayer = rider.ref();
    bike.viewrigVirtualCamera = &cam;
    bike.cameraRoot = camRoot.ref();
    bike.loockAt = look.ref();
}

/// A car got into by facing it: its driver is seen while someone is at the wheel.
void buildFacingCar(GameObject& root, VehicleKind kind, const std::string& name) {
    const content::art::VehicleModel m = content::art::vehicleModel(kind);
    buildKind(root, kind, name);
    GameObject& driver = seatPlayer(root, "Driver", m);
    driver.setActive(false);
    // The figure starts hidden, and SeatedDriver shows it from the vehicle's occupied flag, so
    // nothing else here has to switch it.
    root.add<SeatedDriver>().figure = driver.ref();
}

}  // namespace

facilities::VehicleDesign drivableDesign(VehicleKind kind, const std::string& name) {
    const content::art::VehicleModel m = content::art::vehicleModel(kind);
    facilities::VehicleDesign d;
    d.name = name;
    // The driver is seen: the panes are drawn apart, see-through.
    d.body = m.openBody;
    d.windows = m.windows;
    // A new texture and material are made on each call, so vehicles built from separate designs
    // can be recoloured apart, unlike the traffic, which shares one.
    d.material = makeMaterial(std::make_shared<Texture>(*m.paint));
    for (const auto& w : m.wheels)
        d.wheels.push_back({{w.part.mesh, w.part.pivot}, w.radius, w.steers, w.driven});
    // The steering part stays a mesh of its own, with its pivot and axis, so that it can turn; the
    // traffic design merges it into the body instead.
    d.steering = {m.steering.mesh, m.steering.pivot};
    d.steeringAxis = m.steeringAxis;
    d.seat = m.driver.position;
    d.colliderCenter = m.colliderCenter;
    d.colliderSize = m.colliderSize;
    for (const auto& p : m.headlights) d.headlights.push_back({p.position, p.rotation});
    for (const auto& p : m.tailLights) d.tailLights.push_back({p.position, p.rotation});
    d.far = m.far;
    d.handling = handlingFor(kind);
    d.engineFiringHz = firingFor(kind);
    return d;
}

const Template& motorbikeTemplate() {
    // Built on the first call and kept for the rest of the program, so a reference or pointer to
    // it can be held, as the catalogue does.
    static const Template t("Motorbike", buildMotorbike);
    return t;
}

const Template& hatchbackTemplate() {
    static const Template t(
        "Hatchback", [](GameObject& root) { buildFacingCar(root, VehicleKind::Hatchback, "Hatchback"); });
    return t;
}

const Template& rickshawTemplate() {
    static const Template t("Rickshaw", buildRickshaw);
    return t;
}

const Template& fourByFourTemplate() {
    static const Template t("4x4",
                            [](GameObject& root) { buildFacingCar(root, VehicleKind::FourByFour, "4x4"); });
    return t;
}

std::vector<VehilcesBP> vehicleCatalogue() {
    auto entry = [](int id, const char* name, const char* about, int price, float speed, float accel,
                    float handling, const Template& t) {
        VehilcesBP v;
        v.ID = id;
        v.VehicleName = name;
        v.VehicleDescription = about;
        v.CarPrice = price;
        v.Speed = speed;
        v.Acceleration = accel;
        v.Handling = handling;
        // The parameter is a reference, so this takes the address of the static template itself. A
        // template made on the spot would leave the pointer dangling.
        v.VehiclePrefab = &t;
        return v;
    };
    // Callers may rely on the position as well as the ID, so add new vehicles at the end.
    return {
        entry(101, "Sprint 125", "A nimble motorbike that leans through the lanes and squeezes past traffic.",
              1800, 62, 78, 85, motorbikeTemplate()),
        entry(102, "Chhoto Hatch", "A small five-door car: a roof over your head and room for the shopping.",
              4500, 70, 55, 64, hatchbackTemplate()),
        entry(103, "Sabuj Rickshaw", "The green three-wheeler with a painted canopy. Carry fares for cash.",
              400, 38, 42, 58, rickshawTemplate()),
        entry(104, "Ranger 4x4", "Tall, square and unstoppable: rides over kerbs and potholes alike.", 9000,
              82, 60, 48, fourByFourTemplate())};
}

void SeatedDriver::onAfterFrame() {
    auto* v = get<facilities::Vehicle>();
    GameObject* f = figure.get();
    // Checked after every frame rather than on an event, so it follows the flag whoever sets it. A
    // missing vehicle or a figure that is gone is passed over, and setActive is called only when
    // the state differs.
    if (v && f && f->activeSelf() != v->occupied) f->setActive(v->occupied);
}

}  // namespace content::templates
