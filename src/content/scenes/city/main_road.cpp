// The main road and the roads off it: the shop rows on both sides, the vehicle showroom with its
// four vehicles on the forecourt, the district hospital, parked cars, and the stops along them.
#include "content/art/town/atlas.hpp"
#include "content/art/town/paint.hpp"
#include "content/art/town/streets.hpp"
#include "content/scenes/city/city_builder.hpp"

namespace content::city {

using engine::Vec2;
using engine::Vec3;

namespace {

// Builds the vehicle showroom and the hospital, then the stops, the house rows, the parked
// vehicles and the spawn points along the main road and its side roads. Most roadside positions
// are asked of CityBuilder by road name, side and distance along the road, so they follow the road
// table in layout.hpp. The showroom's forecourt and the gaps between rows are written as numbers
// that must agree with that table. Results go into the shared builder, as geometry through its kit
// and as bays, spawns and spots in its plan.
constexpr float kShowroomX = 103, kShowroomWidth = 30;
constexpr float kHospitalZ = -42;

// Row ends are chosen so that houses stop at the crossing road's building line. Hospital Road is
// centred on x 25 with half width 4 and pavement 3, so the south side of Main Road breaks from 18
// to 32. On Station Road's west side the gaps at -39 to -33 and -73 to -67 let Home Lane and Pond
// Lane through. A wider road or a moved lane needs these numbers changed too.
void rows(CityBuilder& city) {
    const RowPlan plan[] = {
        // Main Road, west to east; the market's frontage is the market's own.
        {"Main Road", Side::North, -200, -82.5f, 501, art::Frontage::Shop, 10},
        {"Main Road", Side::South, -200, -82.5f, 502, art::Frontage::Shop, 10},
        {"Main Road", Side::South, -67.5f, 18, 503, art::Frontage::Shop, 10},
        {"Main Road", Side::North, 62, kShowroomX - kShowroomWidth / 2, 504, art::Frontage::Shop, 10},
        {"Main Road", Side::North, kShowroomX + kShowroomWidth / 2, 200, 505, art::Frontage::Shop, 10},
        {"Main Road", Side::South, 32, 200, 506, art::Frontage::Shop, 10},
        // The roads off it.
        {"Station Road", Side::West, -33, -20, 511, art::Frontage::Shop, 10},
        {"Station Road", Side::West, -67, -39, 512, art::Frontage::Home, 10},
        {"Station Road", Side::West, -110, -73, 513, art::Frontage::Home, 10},
        {"Station Road", Side::East, -40, -21, 514, art::Frontage::Shop, 9},
        {"Ghat Road", Side::East, 21, 70, 515, art::Frontage::Shop, 10},
        {"Hospital Road", Side::West, -110, -56, 516, art::Frontage::Home, 10},
        {"Hospital Road", Side::East, -110, -64, 517, art::Frontage::Home, 10},
        {"Hospital Road", Side::East, -22, -20.5f, 518, art::Frontage::Shop, 10},
    };
    for (const RowPlan& r : plan) city.row(r);
}

// The forecourt reaches from Main Road's building line at z 9.5 (half width 6 plus pavement 3.5)
// back to the buildings at 22. The hall and its two wings together fill kShowroomWidth, the same
// stretch that rows() leaves empty.
void showroom(CityBuilder& city) {
    const float y = art::kKerbHeight;
    const float back = 22;
    city.kit.ground("Forecourt", art::buildGround({kShowroomX - kShowroomWidth / 2, 9.5f},
                                                  {kShowroomX + kShowroomWidth / 2, back},
                                                  art::Cell::PavementTiles, 3, y, false)
                                     .near);
    art::BuildingDesign plan;
    plan.seed = 909;
    plan.width = 20;
    plan.depth = 12;
    plan.storeys = 3;
    plan.frontage = art::Frontage::Shop;
    plan.colorIndex = 5;
    // Bright walls and a lit glass counter behind the openings, as a showroom's floor looks.
    plan.stock = static_cast<int>(art::ShopStock::Phones);
    // The hall is one storey taller than its wings, so its side walls show above their roofs.
    plan.leftExposed = plan.rightExposed = true;
    // The showroom's own board runs the width of its sign band, where shops hang theirs.
    const art::Model front = city.house(plan, Vec3(kShowroomX, y, back), 0, {}, false);
    // These values serve when the built front has no "sign" anchor. An anchor's position is local
    // to the house, and adding it to the house's own position is enough only because the yaw is 0.
    float bandY = 4.2f, bandZ = -0.1f;
    if (const auto signs = front.anchorsNamed("sign"); !signs.empty()) {
        bandY = signs.front()->position.y;
        bandZ = signs.front()->position.z;
    }
    city.signboard({"খানপুর মোটরস", "Khanpura Motors", "Bike - Car - CNG - Jeep"}, {11, 1.7f},
                   Vec3(kShowroomX, y + bandY, back + bandZ - 0.08f), 0, 909);
    for (float side : {-1.0f, 1.0f}) {
        // A wing is a copy of the hall's design, so whatever is not overridden here, such as depth
        // and colour, stays matched to the hall.
        art::BuildingDesign wing = plan;
        wing.seed += side > 0 ? 1 : 2;
        wing.width = 5;
        wing.storeys = 2;
        wing.frontage = art::Frontage::Wall;
        // The wing's centre is half the hall plus half the wing away, 10 + 2.5 = 12.5, so the
        // walls meet; a change to either width must change this offset.
        city.house(wing, Vec3(kShowroomX + side * 12.5f, y, back), 0);
    }
    // Four bays on the forecourt: motorbike, hatchback, rickshaw, 4x4.
    const art::VehicleKind kinds[] = {art::VehicleKind::Motorbike, art::VehicleKind::Hatchback,
                                      art::VehicleKind::Rickshaw, art::VehicleKind::FourByFour};
    const char* names[] = {"Showroom Motorbike", "Showroom Hatchback", "Showroom Rickshaw", "Showroom 4x4"};
    // The bays are spread evenly about the showroom's centre, at x 92.5, 99.5, 106.5 and 113.5,
    // with yaws falling from 200 to 161. kinds, names and showroomBays share the index i, so
    // reordering one list alone would pair a bay with the wrong vehicle.
    for (int i = 0; i < 4; ++i) {
        const Vec3 at(kShowroomX - 10.5f + 7 * i, y, 16.5f);
        const float yaw = 200 - 13.0f * i;
        city.plan.showroomBays.push_back({at, yaw});
        city.vehicle(kinds[i], at, yaw, names[i]);
    }
    city.place("Showroom", Vec3(kShowroomX, y, 11.2f), 0, MapIcon::Showroom);
    // The x value doubles as the lamp's seed, 89 and 117 here. It has to stay positive, since
    // converting a negative float to an unsigned integer is undefined.
    for (float x : {kShowroomX - 14.0f, kShowroomX + 14.0f})
        city.lamp(Vec3(x, y, 20.5f), 180, static_cast<std::uint32_t>(x));
    // Bunting from the showroom's roof out to the road, as for a sale.
    for (float side : {-1.0f, 1.0f})
        city.kit.mergeWorld(
            art::buildBunting(Vec3(kShowroomX + side * 10, 9.6f, back),
                              Vec3(kShowroomX + side * 14, 5.5f, 10.5f), 0.5f, side > 0 ? 4 : 3),
            Vec3(kShowroomX, 0, 15));
}

// Measured from the pavement line x0 and the block front x1 = x0 + setback, the yard, walls and
// fittings keep their places if the road moves. Along the road everything is set out on both sides
// of kHospitalZ, and the yard's half length of 19 recurs in the ground, the map patch and the
// walls.
void hospital(CityBuilder& city) {
    const Frontline f = CityBuilder::frontline("Hospital Road", Side::East, kHospitalZ);
    const float y = art::kKerbHeight;
    // Two white blocks joined by the entrance porch, set back behind a walled drop-off yard, so
    // the whole front is seen from the gate.
    const float setback = 10;
    const float x0 = f.point.x, x1 = f.point.x + setback;
    city.kit.ground("Hospital Yard", art::buildGround({x0, kHospitalZ - 19}, {x1, kHospitalZ + 19},
                                                      art::Cell::PavementTiles, 3, y, false)
                                         .near);
    city.plan.mapPatches.push_back({{x0, kHospitalZ - 19}, {x1, kHospitalZ + 19}, art::paintHex(0xe6dfcf)});
    const engine::Color white = engine::Color::hex(0xeeece6);
    for (int i = 0; i < 2; ++i) {
        art::BuildingDesign plan;
        plan.seed = 1200 + static_cast<std::uint32_t>(i);
        plan.width = 17;
        plan.depth = 16;
        plan.storeys = 4;
        plan.frontage = art::Frontage::Home;
        plan.finish = art::Finish::Plaster;
        plan.colorIndex = 11;
        plan.civic = true;
        plan.leftExposed = plan.rightExposed = true;
        // Each block is 17 wide and centred 9.5 from the middle, so the inner walls stop 1 m short
        // of it and a 2 m gap is left for the entrance.
        const float z = kHospitalZ + (i == 0 ? 9.5f : -9.5f);
        city.house(plan, Vec3(x1, y, z), f.yaw, {}, false);
    }
    // The entrance between the blocks: a deep porch where the rickshaws pull in.
    city.prop(art::propPorch(5, 3.5f, 3.2f, white, true), Vec3(x1, y, kHospitalZ), f.yaw);
    // Closes the gap between the blocks behind the porch, so nobody can walk through to the back.
    city.kit.solid("Hospital Entrance", Vec3(x1 + 2, 2.5f, kHospitalZ), Vec3(4, 5, 2.2f), f.yaw);
    city.signboard({"খানপুর সদর হাসপাতাল", "Khanpura Sadar Hospital", "Emergency 24 hours"}, {8, 1.7f},
                   Vec3(x1 - 0.2f, 7.2f, kHospitalZ), f.yaw, 1201);
    // The yard's wall along the pavement, open at the gate in the middle.
    const engine::Color wall = engine::Color::hex(0xe8e4da);
    for (float side : {-1.0f, 1.0f}) {
        // The wall starts 4.5 m either side of the centre, which leaves a 9 m gate. On the south
        // side z1 is less than z0, hence the std::abs in the collider's length below.
        const float z0 = kHospitalZ + side * 4.5f, z1 = kHospitalZ + side * 19;
        city.kit.mergeWorld(
            art::buildCompoundWall({{x0 + 0.3f, z0}, {x0 + 0.3f, z1}, {x1, z1}}, 1.3f, wall, 1205),
            Vec3(x0, 0, (z0 + z1) / 2), Detail::Building);
        // The drawn wall is one strip with a corner in it, while a box can cover only a straight
        // run, so each half takes two boxes: this one along the pavement and the next along the
        // yard's end.
        city.kit.solid("Hospital Wall", Vec3(x0 + 0.3f, 1, (z0 + z1) / 2), Vec3(0.4f, 2, std::abs(z1 - z0)));
        city.kit.solid("Hospital Wall", Vec3((x0 + x1) / 2, 1, z1), Vec3(setback, 2, 0.4f));
    }
    city.place("Hospital", f.point + Vec3(3, 0, 0), 90, MapIcon::Hospital);
    city.vehicle(art::VehicleKind::Sedan, f.point + Vec3(6, 0, 12), 10);
    city.vehicle(art::VehicleKind::RickshawBlue, f.point + Vec3(6.5f, 0, -8), 170);
    city.prop(art::propBench(1206), Vec3(x1 - 1.2f, y, kHospitalZ + 7), 90, Vec3(1.8f, 0.5f, 0.5f));
    city.prop(art::propBench(1207), Vec3(x1 - 1.2f, y, kHospitalZ - 7), 90, Vec3(1.8f, 0.5f, 0.5f));
    city.lamp(f.point + Vec3(setback - 1, 0, 17), 90, 1203);
    city.lamp(f.point + Vec3(setback - 1, 0, -17), 90, 1204);
    city.nightLight(Vec3(x1 - 2, 3.0f, kHospitalZ), engine::Color(0.9f, 0.95f, 1.0f, 1), 9, 1.6f);
}

void parked(CityBuilder& city) {
    struct Parked {
        art::VehicleKind kind;
        std::string_view road;
        Side side;
        float along;
    };
    // Cars and three-wheelers pulled up on the pavement's edge, as everyone does.
    const Parked cars[] = {
        {art::VehicleKind::Hatchback, "Main Road", Side::South, -40},
        {art::VehicleKind::RickshawBlue, "Main Road", Side::North, 5},
        {art::VehicleKind::Sedan, "Main Road", Side::South, 60},
        {art::VehicleKind::Motorbike, "Main Road", Side::North, 70},
        {art::VehicleKind::RickshawBlue, "Station Road", Side::East, 30},
        {art::VehicleKind::Sedan, "Ghat Road", Side::West, 40},
        {art::VehicleKind::Motorbike, "Shop Street", Side::South, -40},
        {art::VehicleKind::Hatchback, "Hospital Road", Side::West, -80},
    };
    // A negative offset moves from the building line towards the road. On Main Road's south side
    // it is -3.5 - 1.2 = -4.7, which crosses the whole pavement and puts the vehicle's centre 1.2
    // m out from the kerb.
    for (const Parked& p : cars) {
        const Frontline f =
            CityBuilder::frontline(p.road, p.side, p.along, -CityBuilder::road(p.road).pavement - 1.2f);
        // Along the kerb, nose with the traffic on that side: it keeps left.
        const float yaw = p.side == Side::North   ? 90.0f
                          : p.side == Side::South ? 270.0f
                          : p.side == Side::West  ? 0.0f
                                                  : 180.0f;
        // Only x and z are taken from the frontline; y is 0 because the vehicle stands on the road
        // and not at kerb height. Yaw 90 points east, so a vehicle on the north side has the kerb
        // on its left.
        city.vehicle(p.kind, Vec3(f.point.x, 0, f.point.z), yaw);
    }
}

}  // namespace

// The showroom, the hospital and the stops come before rows() so that their boards are taken ahead
// of the shops' in the sign atlas.
void buildMainRoad(CityBuilder& city) {
    showroom(city);
    hospital(city);
    const auto stopAt = [&](std::string_view road, Side side, float along) {
        // The stop stands 0.9 m out from the building line, on the pavement and facing as the
        // houses there do.
        const Frontline f = CityBuilder::frontline(road, side, along, -0.9f);
        return std::pair{f.point, f.yaw};
    };
    auto [k, ky] = stopAt("Main Road", Side::South, -96);
    city.stop("Khanpura", {"খানপুর স্ট্যান্ড", "Khanpura Stand", "Rickshaw - CNG"}, k, ky);
    auto [s, sy] = stopAt("Main Road", Side::North, 80);
    city.stop("Showroom", {"মোটরস মোড়", "Motors More", "Rickshaw stand"}, s, sy);
    auto [e, ey] = stopAt("Main Road", Side::South, 136);
    city.stop("East End", {"পূর্ব পাড়া", "Purbo Para", "Rickshaw stand"}, e, ey);
    auto [h, hy] = stopAt("Hospital Road", Side::East, -68);
    city.stop("Hospital", {"হাসপাতাল গেট", "Hospital Gate", "Rickshaw stand"}, h, hy);
    auto [t, ty] = stopAt("Station Road", Side::East, -84);
    city.stop("Station Road", {"স্টেশন রোড", "Station Road", "Rickshaw stand"}, t, ty);
    rows(city);
    parked(city);
    city.plan.cashSpots.push_back(Vec3(27, art::kKerbHeight, -140));
    city.plan.cashSpots.push_back(Vec3(-72, art::kKerbHeight, -146));
    // Each x gives one walker on either pavement, heading east on the north side and west on the
    // south.
    for (float x : {-120.0f, -30.0f, 40.0f, 120.0f}) {
        city.plan.pedestrianSpawns.push_back({CityBuilder::pavement("Main Road", Side::North, x), 90});
        city.plan.pedestrianSpawns.push_back({CityBuilder::pavement("Main Road", Side::South, x), 270});
    }
    // Spawns sit in the middle of the left-hand lane, a quarter of the road's width from its
    // centre: 3 on Main Road, 2.25 on Station Road (-75 - 2.25 = -77.25) and 2 on Hospital Road.
    // Yaw and side must be changed together, or traffic starts on the wrong side.
    city.plan.vehicleSpawns.push_back({Vec3(-140, 0, 3), 90});
    city.plan.vehicleSpawns.push_back({Vec3(140, 0, -3), 270});
    city.plan.vehicleSpawns.push_back({Vec3(-77.25f, 0, -130), 0});
    city.plan.vehicleSpawns.push_back({Vec3(27, 0, -130), 180});
}

}  // namespace content::city
