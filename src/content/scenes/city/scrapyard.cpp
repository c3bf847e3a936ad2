// The scrapyard off Station Road: a tin-fenced yard of junk heaps, wrecks, drums and a shed, where
// fighters gather, weapons lie about and, at night, something walks.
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
    city.kit.ground("Scrapyard Ground",
                    art::buildGround({-150, 20}, {-83, kBankZ}, art::Cell::Dirt, 3, y, true).near);
    const std::vector<std::vector<Vec2>> runs = {
        {{kEast, kGateZ0},
         {kEast, kSouth},
         {kWest, kSouth},
         {kWest, kNorth},
         {kEast, kNorth},
         {kEast, kGateZ1}},
    };
    for (const auto& run : runs) {
        city.kit.merge(art::buildFence(run, 2.6f, true, 81), placeAt(Vec3(0, y, 0)), Detail::Landmark);
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            const Vec2 a = run[i], b = run[i + 1], mid = (a + b) * 0.5f, d = b - a;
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
    const Vec2 piles[] = {{-100, 34}, {-122, 30}, {-138, 46}, {-112, 66}, {-136, 72}, {-98, 84}};
    int i = 0;
    for (Vec2 p : piles) {
        city.prop(art::propJunkPile(static_cast<std::uint32_t>(90 + i)), Vec3(p.x, y, p.y), i * 53.0f,
                  Vec3(5, 2.2f, 5), Detail::Landmark);
        ++i;
    }
    // Wrecks left where they died.
    city.vehicle(art::VehicleKind::Sedan, Vec3(-118, y, 44), 33, "Wreck");
    city.vehicle(art::VehicleKind::Hatchback, Vec3(-128, y, 58), 290, "Wreck");
    city.vehicle(art::VehicleKind::Bus, Vec3(-104, y, 92), 92, "Wreck");
    // The yard's shed, its back to the river.
    art::BuildingSpec shed;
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
