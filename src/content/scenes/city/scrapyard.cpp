// The scrapyard off Station Road: a tin-fenced yard of junk heaps, wrecks, drums and a shed, where
// fighters gather, weapons lie about and, at night, something walks.
#include "content/art/town/paint.hpp"
#include "content/art/town/streets.hpp"
#include "content/scenes/city/city_builder.hpp"

namespace content::city {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kWest = -146, kEast = -84, kSouth = 22, kNorth = 97;
constexpr float kGateZ0 = 46, kGateZ1 = 54;

void fence(CityBuilder& city) {
    const float y = art::kKerbHeight;
    // Broken old tarmac, black with oil in patches and red with rust in others, dirt in the holes.
    const art::Model ground =
        art::buildGround({-150, 20}, {-83, kBankZ}, art::Cell::AsphaltPatched, 6, y, true);
    art::patchColours(*ground.near, engine::Color(0.7f, 0.7f, 0.68f, 1), engine::Color(1.0f, 0.8f, 0.64f, 1),
                      9, 83);
    city.kit.ground("Scrapyard Ground", ground.near);
    city.plan.mapPatches.push_back({{-150, 20}, {-83, kBankZ}, art::paintHex(0x8c857c)});
    const std::vector<std::vector<Vec2>> runs = {
        {{kEast, kGateZ0},
         {kEast, kSouth},
         {kWest, kSouth},
         {kWest, kNorth},
         {kEast, kNorth},
         {kEast, kGateZ1}},
    };
    for (const auto& run : runs) {
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            const Vec2 a = run[i], b = run[i + 1], mid = (a + b) * 0.5f, d = b - a;
            // Each side is built about its middle so that it joins the square it stands in.
            city.kit.merge(
                art::buildFence({a - mid, b - mid}, 2.6f, true, 81 + static_cast<std::uint32_t>(i)),
                placeAt(Vec3(mid.x, y, mid.y)), Detail::Landmark);
            city.kit.solid("Fence", Vec3(mid.x, 1.5f, mid.y), Vec3(0.3f, 3, glm::length(d) + 0.3f),
                           engine::yawOf(Vec3(d.x, 0, d.y)));
        }
    }
    city.signboard({"খানপুর স্ক্র্যাপ ইয়ার্ড", "Khanpura Scrap Yard", "Old iron - Tyre - Drum"}, {4.2f, 1.0f},
                   Vec3(kEast + 0.3f, 3.1f, kGateZ0 - 2.4f), 90, 82);
    city.place("Scrapyard", Vec3(kEast - 4, y, (kGateZ0 + kGateZ1) / 2), 270, MapIcon::Scrapyard);
}

void heaps(CityBuilder& city) {
    const float y = art::kKerbHeight;
    // Heaps in rows with lanes between them, big ones at the back, as a yard is worked.
    const Vec3 piles[] = {{-100, 34, 1.2f}, {-112, 30, 1.6f}, {-124, 32, 1.3f}, {-138, 40, 1.8f},
                          {-138, 54, 1.5f}, {-112, 64, 1.7f}, {-124, 66, 1.4f}, {-138, 70, 2.0f},
                          {-98, 80, 1.5f},  {-112, 82, 1.9f}, {-142, 84, 1.6f}, {-96, 66, 1.1f},
                          {-122, 48, 1.0f}, {-104, 44, 0.9f}};
    int i = 0;
    for (Vec3 p : piles) {
        const Vec3 at(p.x, y, p.y);
        const float yaw = i * 53.0f;
        city.kit.merge(art::propJunkPile(static_cast<std::uint32_t>(90 + i)),
                       engine::trs(at, engine::angleAxis(yaw, engine::kUp), Vec3(p.z, p.z * 0.9f, p.z)),
                       Detail::Landmark);
        city.kit.solid("Heap", at + Vec3(0, p.z, 0), Vec3(3.6f * p.z, 2 * p.z, 3.6f * p.z), yaw);
        ++i;
    }
    for (int k = 0; k < 10; ++k)
        city.prop(art::propBarrel(static_cast<std::uint32_t>(130 + k)),
                  Vec3(-144 + (k % 5) * 0.75f, y, 26 + (k / 5) * 0.8f), k * 31.0f, Vec3(0.7f, 1, 0.7f));
    // Tyres stacked along the lanes between the heaps.
    const Vec2 tyres[] = {{-101, 28}, {-117, 38}, {-131, 46}, {-94, 72},  {-106, 60},
                          {-121, 58}, {-142, 62}, {-115, 76}, {-102, 86}, {-134, 78}};
    for (int k = 0; k < static_cast<int>(std::size(tyres)); ++k)
        city.prop(art::propTyreStack(static_cast<std::uint32_t>(150 + k)), Vec3(tyres[k].x, y, tyres[k].y), 0,
                  Vec3(0.8f, 1.2f, 0.8f));
    // Wrecks left where they died.
    city.vehicle(art::VehicleKind::Sedan, Vec3(-118, y, 44), 33, "Wreck");
    city.vehicle(art::VehicleKind::Hatchback, Vec3(-128, y, 58), 290, "Wreck");
    city.vehicle(art::VehicleKind::Bus, Vec3(-104, y, 92), 92, "Wreck");
    city.vehicle(art::VehicleKind::Lorry, Vec3(-130, y, 94), 85, "Wreck");
    city.vehicle(art::VehicleKind::RickshawBlue, Vec3(-96, y, 56), 140, "Wreck");
    // The yard's shed, its back to the river.
    art::BuildingDesign shed;
    shed.seed = 95;
    shed.width = 12;
    shed.depth = 8;
    shed.storeys = 2;
    shed.frontage = art::Frontage::Wall;
    shed.finish = art::Finish::Brick;
    shed.leftExposed = shed.rightExposed = true;
    city.house(shed, Vec3(-128, y, 86), 0);
    // Drums to shoot at, each its own object.
    const Vec2 drums[] = {{-104, 48}, {-105, 49.2f}, {-110, 76}, {-126, 38},
                          {-133, 62}, {-92, 60},     {-116, 82}, {-140, 88}};
    i = 0;
    for (Vec2 d : drums) {
        auto& barrel = city.fixture("Barrel", art::propBarrel(static_cast<std::uint32_t>(110 + i)),
                                    Vec3(d.x, y, d.y), i * 71.0f, Vec3(0.62f, 0.92f, 0.62f), false);
        city.plan.scrapyard.barrels.push_back(barrel.ref());
        ++i;
    }
    for (Vec2 f : {Vec2(-108, 56), Vec2(-120, 70), Vec2(-132, 52), Vec2(-100, 72)})
        city.plan.scrapyard.fighters.push_back({Vec3(f.x, y, f.y), 90});
    for (Vec2 p : {Vec2(-95, 40), Vec2(-124, 76), Vec2(-142, 30), Vec2(-110, 90), Vec2(-136, 92)})
        city.plan.scrapyard.pickups.push_back(Vec3(p.x, y, p.y));
    city.plan.scrapyard.ghost = {Vec3(-128, y, 80), 180};
    city.plan.cashSpots.push_back(Vec3(-144, y, 95));
    city.lamp(Vec3(kEast - 1.2f, y, kGateZ1 + 1), 270, 97);
    city.nightLight(Vec3(-128, 3.2f, 84.5f), engine::Color(0.75f, 0.85f, 1.0f, 1), 10, 1.2f);
}

}  // namespace

void buildScrapyard(CityBuilder& city) {
    fence(city);
    heaps(city);
    const Frontline f = CityBuilder::frontline("Station Road", Side::West, 38, -0.9f);
    city.stop("Scrapyard", {"ভাঙারি মোড়", "Bhangari More", "Rickshaw stand"}, f.point, f.yaw);
}

}  // namespace content::city
