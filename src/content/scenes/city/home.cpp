// Home Lane: the player's room, the uncle's tea stall across the lane, the houses round them, Pond
// Lane behind, and the garbage man's corner at the lane's dead end.
#include "content/art/town/streets.hpp"
#include "content/scenes/city/city_builder.hpp"
#include "content/templates/room_shell.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light.hpp"

namespace content::city {

using engine::Vec2;
using engine::Vec3;

namespace {

// Lays two parallel lanes running west into a dirt yard, then sets the home, a tea stall, rows of
// houses, rubbish and plants along them. The helpers share one CityBuilder: meshes and colliders
// go in through its kit, while named spots, spawns and the home's own references are left in its
// plan. House fronts are worked out from the lane centre lines and width below, so they follow
// when a lane moves. The bag, barrel and plant positions are plain coordinates and have to be
// moved by hand.
constexpr float kHomeLaneZ = -36, kPondLaneZ = -70, kLaneWidth = 5;
// The lanes begin where Station Road's western pavement ends: centre -75, less half its width 4.5,
// less 3 of pavement, is -82.5.
constexpr float kLaneEast = -82.5f, kLaneWest = -140;
constexpr float kHomeX = -106;
constexpr float kTeaStallX = -97;

// Building lines are half a lane width from the centre, so Home Lane at -36 has its north front at
// -33.5 and its south front at -38.5.
float northFront(float laneZ) { return laneZ + kLaneWidth / 2; }
float southFront(float laneZ) { return laneZ - kLaneWidth / 2; }

void lanes(CityBuilder& city) {
    // The exact float comparison used to pick the name below holds because z is a copy of one of
    // these two constants, never a computed value.
    for (float z : {kHomeLaneZ, kPondLaneZ}) {
        city.kit.ground("Lane", art::buildLane({{kLaneEast, z}, {kLaneWest, z}}, kLaneWidth,
                                               CityBuilder::seedOf("lane", static_cast<int>(z)))
                                    .near);
        // The last point lies 4 m past the lane's west end, at x -144, so that walkers go on into
        // the yard instead of turning at its edge.
        city.plan.walkways.push_back(
            {z == kHomeLaneZ ? "Home Lane" : "Pond Lane",
             {Vec3(kLaneEast + 1, art::kKerbHeight, z), Vec3(-115, art::kKerbHeight, z),
              Vec3(kLaneWest - 4, art::kKerbHeight, z)},
             false});
    }
    // The dead end past the lanes: a trodden yard where rubbish waits.
    const art::Model dump =
        art::buildGround({-150, -75}, {kLaneWest, -30}, art::Cell::Dirt, 3, art::kKerbHeight, true);
    // Trodden grey where the carts stand, stained dark where the bags have lain.
    art::patchColours(*dump.near, engine::Color(0.45f, 0.43f, 0.4f, 1), engine::Color(0.64f, 0.6f, 0.5f, 1),
                      6, 37);
    // The patches are painted into the mesh behind dump.near before it is handed over here, so
    // this call has to stay after patchColours.
    city.kit.ground("Dump", dump.near);
}

void houses(CityBuilder& city) {
    struct Stretch {
        float x0, x1, laneZ;
        bool north;
        art::Frontage mostly;
    };
    // Gaps: the home (-111..-101), the tea stall (-100..-94), the Station Road corner.
    const Stretch stretches[] = {
        {kLaneWest, -111.5f, kHomeLaneZ, true, art::Frontage::Home},
        {-100.5f, -94, kHomeLaneZ, true, art::Frontage::Home},
        {kLaneWest, -100.5f, kHomeLaneZ, false, art::Frontage::Home},
        {kLaneWest, -93, kPondLaneZ, true, art::Frontage::Home},
        {kLaneWest, -93, kPondLaneZ, false, art::Frontage::Home},
    };
    // The running index seeds each row, so a stretch inserted in the middle shifts the number
    // given to every row after it; add new ones at the end to leave the others as they are.
    int i = 0;
    for (const Stretch& s : stretches) {
        // North-side houses face south (yaw 0) and run with x; south-side ones the other way.
        const float z = s.north ? northFront(s.laneZ) : southFront(s.laneZ);
        // A row starts at its left end as seen from the lane: the west end for a north-side row,
        // the east end for a south-side one. Either way the length is x1 - x0, so x0 must be the
        // smaller.
        const Vec3 start(s.north ? s.x0 : s.x1, art::kKerbHeight, z);
        city.rowFrom(start, s.north ? 0.0f : 180.0f, s.x1 - s.x0, CityBuilder::seedOf("home lane", i++),
                     s.mostly, 10, "general");
    }
}

// Everything here is measured from `front`, the middle of the room's front wall on the building
// line. The room is not turned (yaw 0), so local positions become world ones by adding `front`
// alone; a turned house would need the full transform for its walls, floor and fittings.
void home(CityBuilder& city) {
    RoomDesign plan;
    plan.seed = 11;
    plan.width = 9;
    plan.depth = 7;
    plan.openingWidth = 1.0f;
    plan.openingHeight = 2.1f;
    plan.openingOffset = -2.4f;
    plan.outside = engine::Color::hex(0x9fc7c0);
    const Vec3 front(kHomeX, art::kKerbHeight, northFront(kHomeLaneZ));
    const RoomShell room = buildRoomShell(plan);
    city.kit.merge(room.model, placeAt(front));
    for (const engine::Bounds& w : room.walls) city.kit.solid("Home Wall", front + w.center(), w.size());
    // The footprint is given by its centre, half the depth behind the front: -33.5 + 3.5 puts it
    // at z -30.
    city.plan.buildings.push_back(
        {Vec2(front.x, front.z + plan.depth / 2), Vec2(plan.width, plan.depth), 0, 3.4f});
    city.signboard({"শান্তি নিবাস", "Shanti Nibas", "House 14, Home Lane"}, {2.6f, 0.7f},
                   front + Vec3(1.6f, 2.55f, -0.12f), 0, 14);

    HomeInterior& h = city.plan.home;
    const Vec3 inside = front + Vec3(0, 0, 0);
    h.floorMin = inside + room.floor.min;
    h.floorMax = inside + room.floor.max;
    auto& floor = city.kit.scene().create("Home Floor", &city.kit.root());
    floor.tag = "Buildable";
    floor.isStatic = true;
    // The box is made 0.12 thicker than the floor and its centre sunk by half of that, so the
    // extra goes downward and the top stays level with the room's floor.
    floor.transform().setPosition(inside + room.floor.center() - Vec3(0, 0.06f, 0));
    floor.add<engine::BoxCollider>().size = room.floor.size() + Vec3(0, 0.12f, 0);
    h.floor = floor.ref();

    // The door stands open into the room, swung on its hinge at the opening's left side.
    const float o0 = plan.openingOffset - plan.openingWidth / 2;
    city.kit.merge(art::propDoorFrame(plan.openingWidth, plan.openingHeight),
                   placeAt(front + Vec3(o0, 0, -0.01f)));
    auto& door = city.fixture("Home Door", art::propDoor(plan.openingWidth, plan.openingHeight, 3),
                              front + Vec3(o0, 0, 0.1f), -95, Vec3(0), false);
    // The door's origin is its hinge, so the box centre is shifted half a leaf along and half a
    // leaf up, (0.5, 1.05) for this opening. The collider then swings with the leaf.
    auto& leaf = door.add<engine::BoxCollider>();
    leaf.size = Vec3(plan.openingWidth, plan.openingHeight, 0.05f);
    leaf.center = Vec3(plan.openingWidth / 2, plan.openingHeight / 2, 0);
    h.door = door.ref();

    // The opening runs from -2.9 to -1.9, which puts the switch at -1.55, 0.35 m past the side
    // away from the hinge and clear of the open door.
    const Vec3 switchAt = front + Vec3(o0 + plan.openingWidth + 0.35f, 1.3f, 0.2f);
    auto& sw = city.fixture("Light Switch", art::propLightSwitch(), switchAt, 180);
    auto& swBox = sw.add<engine::BoxCollider>();
    swBox.size = Vec3(0.2f, 0.2f, 0.08f);
    // The box is 0.08 deep and moved forward by half that, so it stands out from the switch's
    // origin towards the room.
    swBox.center = Vec3(0, 0, -0.04f);
    h.lightSwitch = sw.ref();

    h.wardrobe = city.fixture("Wardrobe", art::propWardrobe(4), front + Vec3(3.0f, 0.02f, plan.depth - 0.55f),
                              0, Vec3(1.1f, 2.0f, 0.6f))
                     .ref();

    auto& lamp = city.kit.scene().create("Home Lamp", &city.kit.root());
    lamp.transform().setPosition(front + Vec3(0, plan.height - 0.3f, plan.depth / 2));
    auto& light = lamp.add<engine::Light>();
    light.type = engine::LightType::Point;
    light.color = engine::Color(1.0f, 0.82f, 0.6f, 1);
    light.range = 8;
    light.intensity = 1.8f;
    light.shadows = engine::ShadowMode::None;
    // The lamp starts dark; the reference kept in the plan lets other code reach this light to
    // turn it on.
    light.setEnabled(false);
    h.lamp = engine::Ref<engine::Light>(&light);

    const Vec3 doorSpot = front + Vec3(plan.openingOffset, 0, -0.9f);
    city.place("Home", doorSpot, 0, MapIcon::Home);
    // The player starts in the lane, the uncle's stall in view to the east.
    const Vec3 start = front + Vec3(plan.openingOffset, 0, -1.6f);
    // The y difference is left at zero so the yaw comes from the ground plane alone: from (-108.4,
    // -35.1) towards (-97, -38.5).
    city.plan.playerStart = {start,
                             engine::yawOf(Vec3(kTeaStallX - start.x, 0, southFront(kHomeLaneZ) - start.z))};
    city.plan.pedestrianSpawns.push_back({front + Vec3(-8, 0, -2.5f), 90});
}

void teaStall(CityBuilder& city) {
    const Vec3 at(kTeaStallX, art::kKerbHeight, southFront(kHomeLaneZ) - 1.6f);
    const art::Model stall = art::propTeaStall(21);
    city.prop(stall, at, 180, Vec3(2.6f, 2.4f, 1.4f));
    city.kit.ground("Stall Yard", art::buildGround({kTeaStallX - 3.5f, southFront(kHomeLaneZ) - 5},
                                                   {kTeaStallX + 3.5f, southFront(kHomeLaneZ)},
                                                   art::Cell::Dirt, 2, art::kKerbHeight, false)
                                      .near);
    city.signboard({"মামার চা", "Mamar Cha", "Tea - Singara - Biscuit"}, {2.2f, 0.55f},
                   at + Vec3(0, 2.65f, 0.2f), 180, 21);
    city.nightLight(at + Vec3(0, 2.2f, 0.6f), engine::Color(1.0f, 0.66f, 0.35f, 1), 7, 1.6f);
    // The uncle stands before his counter, turned to the player's door.
    const Vec3 uncle = at + Vec3(0.6f, 0, 2.2f);
    // The 2.4 repeats the opening offset set in home(); change both together or the uncle will
    // look at a blank wall.
    const Vec3 door(kHomeX - 2.4f, 0, northFront(kHomeLaneZ));
    city.place("Uncle", uncle, engine::yawOf(door - Vec3(uncle.x, 0, uncle.z)), MapIcon::Uncle);
}

void garbageCorner(CityBuilder& city) {
    const Vec3 man(kLaneWest - 3, art::kKerbHeight, kHomeLaneZ - 0.5f);
    city.place("Garbage Man", man, 90, MapIcon::Garbage);
    city.vehicle(art::VehicleKind::Lorry, Vec3(-145, art::kKerbHeight, -52), 0, "Garbage Lorry");
    // Bags lie along both lanes and in the yard; a few are already there for the picture.
    const Vec2 bags[] = {{-146, -33},   {-146.5f, -38}, {-130, -34.1f}, {-121, -37.9f}, {-113, -34.1f},
                         {-92, -37.9f}, {-128, -68.1f}, {-112, -71.9f}, {-98, -68.1f},  {-144, -62}};
    int i = 0;
    // Each Vec2 holds x and z, so b.y is a world z. The lane bags lie 0.6 m inside the building
    // lines, for instance -34.1 against Home Lane's front at -33.5.
    for (Vec2 b : bags) {
        const Vec3 p(b.x, art::kKerbHeight, b.y);
        city.plan.bagSpots.push_back(p);
        // Every spot is recorded in the plan, but only indices 0, 3, 6 and 9 get a visible bag.
        if (i % 3 == 0) city.prop(art::propRubbishBag(static_cast<std::uint32_t>(i)), p, i * 40.0f);
        ++i;
    }
    // Barrels stand 0.8 m apart with boxes 0.7 wide, which leaves 0.1 m between neighbours.
    for (int k = 0; k < 3; ++k)
        city.prop(art::propBarrel(30 + k), Vec3(-147.5f + k * 0.8f, art::kKerbHeight, -44), k * 50.0f,
                  Vec3(0.7f, 1, 0.7f));
    city.plan.cashSpots.push_back(Vec3(-146, art::kKerbHeight, -72));
    city.plan.cashSpots.push_back(Vec3(-142, art::kKerbHeight, -44.5f));
}

void greenery(CityBuilder& city) {
    // Banana clumps and a palm or two in the gaps, as in every lane.
    const Vec3 plants[] = {
        {-93, art::kKerbHeight, -38}, {-146, art::kKerbHeight, -70}, {-141, art::kKerbHeight, -31}};
    int i = 0;
    for (Vec3 p : plants) {
        city.prop(art::propBanana(static_cast<std::uint32_t>(40 + i)), p, i * 70.0f);
        ++i;
    }
    city.prop(art::propPalm(44), Vec3(-148, art::kKerbHeight, -58), 30, Vec3(0.5f, 6, 0.5f),
              Detail::Landmark);
}

}  // namespace

// The home and the stall put up their boards before the house rows are built, keeping within the
// district the rule that named places come first in the sign atlas.
void buildHome(CityBuilder& city) {
    lanes(city);
    home(city);
    teaStall(city);
    houses(city);
    garbageCorner(city);
    greenery(city);
}

}  // namespace content::city
