// The edges of the town: walls round three sides, the main road running on into the haze, the
// skyline beyond, the open maidan and truck stand in the south, and the two roadblocks.
#include "content/art/town/paint.hpp"
#include "content/art/town/streets.hpp"
#include "content/scenes/city/city_builder.hpp"
#include "engine/render/drawable.hpp"

namespace content::city {

using engine::Vec2;
using engine::Vec3;

namespace {

void walls(CityBuilder& city) {
    const float h = 3.2f;
    const float mainHalf = CityBuilder::road("Main Road").width / 2 + CityBuilder::road("Main Road").pavement;
    // Each run's face looks left of its direction, so every wall faces into the town.
    const std::vector<std::vector<Vec2>> runs = {
        {{-kHalfWidth, kBankZ}, {-kHalfWidth, mainHalf}},
        {{-kHalfWidth, -mainHalf},
         {-kHalfWidth, kSouthEdge},
         {kHalfWidth, kSouthEdge},
         {kHalfWidth, -mainHalf}},
        {{kHalfWidth, mainHalf}, {kHalfWidth, kBankZ}},
    };
    int seed = 1;
    for (const auto& run : runs)
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            // In lengths of a square or so, each merged where it stands.
            const Vec2 a = run[i], b = run[i + 1];
            const int pieces = std::max(1, static_cast<int>(glm::length(b - a) / 24));
            for (int k = 0; k < pieces; ++k) {
                const Vec2 p0 = glm::mix(a, b, static_cast<float>(k) / pieces),
                           p1 = glm::mix(a, b, static_cast<float>(k + 1) / pieces);
                const Vec2 mid = (p0 + p1) * 0.5f;
                city.kit.mergeWorld(art::buildEdgeWall({p0, p1}, h, static_cast<std::uint32_t>(seed++)),
                                    Vec3(mid.x, 0, mid.y), Detail::Landmark);
            }
            city.kit.invisibleWall(a, b, 9);
        }
    // Across the main road the edge is only felt; and up to the water past the bank.
    for (float x : {-kHalfWidth, kHalfWidth}) {
        city.kit.invisibleWall({x, -mainHalf}, {x, mainHalf}, 9);
        city.kit.invisibleWall({x, kBankZ}, {x, kBankZ + 5}, 9);
    }
    // The far town is one unlit piece round everything, so it is never culled and never lit.
    auto& sky = city.kit.piece("Skyline", art::buildSkyline({0, -10}, 265, 0, 360, 17).near,
                               city.kit.materials().skyline, placeAt(Vec3(0, -0.5f, 0)));
    sky.get<engine::MeshRenderer>()->castShadows = false;
    sky.get<engine::MeshRenderer>()->receiveShadows = false;
    sky.isStatic = false;
}

void roadblock(CityBuilder& city, const std::string& name, std::string_view road, float z, int level) {
    const RoadPlan& r = CityBuilder::road(road);
    const float half = r.width / 2 + r.pavement;
    auto& gate = city.kit.scene().create(name, &city.kit.root());
    gate.isStatic = true;
    gate.transform().setPosition(Vec3(r.start.x, 0, z));
    const int count = static_cast<int>(std::ceil(2 * half / 2.5f));
    for (int i = 0; i < count; ++i) {
        const float x =
            r.start.x - half + (static_cast<float>(i) + 0.5f) * (2 * half / static_cast<float>(count));
        const bool onPavement = std::abs(x - r.start.x) > r.width / 2;
        auto& b = city.fixture("Barrier", art::propRoadblock(static_cast<std::uint32_t>(level * 10 + i)),
                               Vec3(x, onPavement ? art::kKerbHeight : 0, z), 0);
        b.transform().setParent(&gate.transform());
    }
    city.kit.solid("Block", Vec3(r.start.x, 3, z), Vec3(2 * half, 6, 0.6f), 0, &gate.transform());
    city.plan.gates.push_back({name, level, Vec3(r.start.x, 3, z), Vec3(2 * half, 6, 0.6f), 0, gate.ref()});
}

void maidan(CityBuilder& city) {
    const float y = art::kKerbHeight;
    // The open ground south of Shop Street: beaten earth, trees round its edge, benches.
    // Grass worn to earth where the games are played, open to Station Road.
    const art::Model grass = art::buildGround({-67.5f, -148}, {18, -66}, art::Cell::Dirt, 3, y, true);
    art::patchColours(*grass.near, engine::Color(0.3f, 0.62f, 0.16f, 1),
                      engine::Color(0.62f, 0.72f, 0.36f, 1), 11, 871);
    city.kit.ground("Maidan", grass.near);
    city.plan.mapPatches.push_back({{-67.5f, -148}, {18, -66}, art::paintHex(0x93b062)});
    // A cricket pitch rolled bare in the middle and a goal at either end of the grass.
    const art::Model pitch = art::buildGround({-8, -128}, {-4.5f, -108}, art::Cell::Dirt, 3, y + 0.015f);
    art::patchColours(*pitch.near, engine::Color(1.05f, 0.98f, 0.85f, 1), engine::Color(1.1f, 1.02f, 0.9f, 1),
                      5, 873);
    city.kit.mergeWorld(pitch, Vec3(-6, 0, -118), Detail::Prop);
    city.prop(art::propGoalposts(), Vec3(-58, y, -120), 90);
    city.prop(art::propGoalposts(), Vec3(12, y, -120), 270);
    int i = 0;
    for (float x = -62; x < 14; x += 11, ++i) {
        city.prop(i % 3 == 1 ? art::propBanana(static_cast<std::uint32_t>(800 + i))
                             : art::propPalm(static_cast<std::uint32_t>(800 + i)),
                  Vec3(x, y, -69), i * 29.0f, Vec3(0.5f, 5, 0.5f), Detail::Landmark);
        city.prop(art::propPalm(static_cast<std::uint32_t>(850 + i)), Vec3(x + 4, y, -145), i * 31.0f,
                  Vec3(0.5f, 5, 0.5f), Detail::Landmark);
    }
    city.prop(art::propBanyan(870), Vec3(-25, y, -108), 15, Vec3(1.6f, 6, 1.6f), Detail::Landmark);
    for (int k = 0; k < 4; ++k)
        city.prop(art::propBench(static_cast<std::uint32_t>(880 + k)), Vec3(-40 + 9.0f * k, y, -100),
                  90 * (k % 2), Vec3(1.8f, 0.5f, 0.5f));
    city.plan.walkways.push_back(
        {"Maidan", {Vec3(-60, y, -75), Vec3(10, y, -75), Vec3(10, y, -140), Vec3(-60, y, -140)}, true});
    city.plan.pedestrianSpawns.push_back({Vec3(-25, y, -90), 0});
    city.plan.cashSpots.push_back(Vec3(-64, y, -147));
    // West of Station Road: the fields behind the pond lane.
    const art::Model field = art::buildGround({-150, -148}, {-82.5f, -83}, art::Cell::Dirt, 3, y, true);
    art::patchColours(*field.near, engine::Color(0.42f, 0.76f, 0.24f, 1), engine::Color(0.7f, 0.8f, 0.32f, 1),
                      7, 891);
    city.kit.ground("Field", field.near);
    city.plan.mapPatches.push_back({{-150, -148}, {-82.5f, -83}, art::paintHex(0x9dbb5c)});
    for (int k = 0; k < 6; ++k)
        city.prop(k % 2 ? art::propBanana(static_cast<std::uint32_t>(890 + k))
                        : art::propPalm(static_cast<std::uint32_t>(890 + k)),
                  Vec3(-140 + 10.0f * k, y, -95 - 7.0f * (k % 3)), k * 47.0f, Vec3(0.5f, 5, 0.5f),
                  Detail::Landmark);
}

void truckStand(CityBuilder& city) {
    const float y = art::kKerbHeight;
    // Dust packed hard by the wheels, black with oil where the lorries stand.
    const art::Model stand = art::buildGround({32, -148}, {148, -112}, art::Cell::Dirt, 3, y, true);
    art::patchColours(*stand.near, engine::Color(0.44f, 0.44f, 0.42f, 1),
                      engine::Color(0.66f, 0.62f, 0.54f, 1), 10, 41);
    city.kit.ground("Truck Stand", stand.near);
    const art::VehicleKind kinds[] = {art::VehicleKind::Lorry, art::VehicleKind::Bus,
                                      art::VehicleKind::Lorry};
    for (int i = 0; i < 3; ++i) city.vehicle(kinds[i], Vec3(60 + 14.0f * i, y, -128), 10 - 8.0f * i);
    for (int i = 0; i < 5; ++i)
        city.prop(art::propPalm(static_cast<std::uint32_t>(900 + i)), Vec3(50 + 22.0f * i, y, -145),
                  i * 61.0f, Vec3(0.5f, 5, 0.5f), Detail::Landmark);
    city.plan.cashSpots.push_back(Vec3(146, y, -146));
}

}  // namespace

void buildEdges(CityBuilder& city) {
    walls(city);
    roadblock(city, "Roadblock Hospital Road", "Hospital Road", -112, 3);
    roadblock(city, "Roadblock Station Road", "Station Road", -112, 7);
    maidan(city);
    truckStand(city);
}

}  // namespace content::city
