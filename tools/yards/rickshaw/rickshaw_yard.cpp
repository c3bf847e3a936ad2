// yard-rickshaw: buy the rickshaw, carry fares between the stops, and take the garbage job.
#include "yards/rickshaw/rickshaw_yard.hpp"

#include <memory>

#include "content/screens/quests/quest_screens.hpp"
#include "content/templates/jobs/job_people.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/city/jobs/collector_job.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "yards/showroom/yard_town.hpp"

namespace yards {

using namespace engine;

namespace {

// Half the road's length along x and its full width across z: the tarmac spans x -90 to 90 and its
// edges lie at z = -4.5 and 4.5, which the kerb offset below relies on.
constexpr float kRoadHalf = 90, kRoadWidth = 9;

void buildRoad(Scene& s, bool night) {
    art::Painter tarmac(128, 128);
    tarmac.fill(Color::hex(0x4a4a4e));
    tarmac.noise(6, 0.12f, 3, 11);
    auto road = makeMaterial(std::make_shared<Texture>(tarmac.image()));
    road->tiling = {18, 1};
    GameObject& r = s.create("Road");
    r.isStatic = true;
    r.transform().setPosition({0, 0.01f, 0});
    r.add<MeshRenderer>(std::make_shared<Mesh>(art::plane({kRoadHalf * 2, kRoadWidth}, 18, 1)), road);
    const MaterialPtr line = makeMaterial(Color::hex(0xf2efe6));
    // Dashes start at x = -88 and come every 6 units; at 2.6 long they leave gaps of 3.4. They lie
    // at height 0.02 over tarmac at 0.01, because two planes at one height would flicker through
    // each other.
    for (float x = -kRoadHalf + 2; x < kRoadHalf; x += 6) {
        GameObject& l = s.create("Centre Line");
        l.isStatic = true;
        l.transform().setPosition({x, 0.02f, 0});
        l.add<MeshRenderer>(std::make_shared<Mesh>(art::plane({2.6f, 0.15f})), line);
    }
    // Kerbs, the shops' fronts behind them, and lamp posts with their pools at night.
    for (float side : {-1.0f, 1.0f}) {
        // The kerb's centre is 4.5 + 0.18 = 4.68 from the middle and its half width 0.175, so its
        // inner face clears the tarmac by a hair.
        yardBlock(s, "Kerb", {kRoadHalf * 2, 0.14f, 0.35f}, Color::hex(0xcfc8b8),
                  {0, 0.07f, side * (kRoadWidth * 0.5f + 0.18f)});
        const Color fronts[] = {Color::hex(0xd9a86c), Color::hex(0xc98b9a), Color::hex(0x9cc7b4),
                                Color::hex(0x9ab7d8), Color::hex(0xb86a4a)};
        for (int i = 0; i < 14; ++i) {
            // Fourteen fronts run from x = -82 to 80.5; at 10.5 wide on a 12.5 step they leave
            // lanes 2 wide between them.
            const float x = -kRoadHalf + 8 + static_cast<float>(i) * 12.5f;
            // (i * 7) % 4 runs 0, 3, 2, 1, so the heights cycle through 5, 9.8, 8.2 and 6.6 rather
            // than climbing in order.
            const float h = 5 + static_cast<float>((i * 7) % 4) * 1.6f;
            // The +z side starts two colours further on, so shops facing each other across the
            // road differ.
            yardBlock(s, "Shop Front", {10.5f, h, 6}, fronts[(i + (side > 0 ? 2 : 0)) % 5],
                      {x, h * 0.5f, side * 14});
        }
        for (int i = 0; i < 7; ++i) {
            const float x = -kRoadHalf + 14 + static_cast<float>(i) * 26;
            yardBlock(s, "Lamp Post", {0.16f, 5.2f, 0.16f}, Color::hex(0x2d3038), {x, 2.6f, side * 6.2f});
            // The posts stand by day as well; just the light is left out.
            if (!night) continue;
            GameObject& lamp = s.create("Street Lamp");
            // The light hangs 0.6 nearer the road than its post, so its pool falls towards the
            // lane.
            lamp.transform().setPosition({x, 5.0f, side * 5.6f});
            auto& l = lamp.add<Light>();
            l.type = LightType::Point;
            l.range = 13;
            l.intensity = 2.2f;
            l.color = Color::hex(0xffc27a);
        }
    }
}

void buildStops(Scene& s) {
    // Traffic keeps left: the stops stand by the kerb of the lane going east (its left is +z).
    const struct {
        const char* name;
        const char* to;
        bool pickUp;
        float x;
    } stops[] = {{"Khanpura", "Market", true, -60},
                 {"Market", "Ghat", true, -5},
                 {"Ghat", "Station", true, 50},
                 {"Station", "Market", false, 78}};
    // At z = 2.3 the stops lie inside the +z lane, which reaches from 0 to 4.5.
    for (const auto& st : stops)
        content::templates::rickshawStop(s, st.name, st.to, st.pickUp, {st.x, 0, 2.3f}, 90);
    // Destinations are given by name, and Khanpura names Market before that stop exists, so
    // linking waits until the loop has made all four.
    content::templates::linkStops(s);
}

void buildGarbageRound(Scene& s, YardTown& town) {
    // He stands at the mouth of a lane off the road's north side; his bags lie down the lane.
    CollectorJob& job = content::templates::garbageMan(s, {-30, 0, 9}, 180, 3);
    job.player = town.hub->player_Controller;
    job.MainCanva = town.questCanvas->ref();
    GameObject& badgeHolder = s.create("Garbage Round");
    auto& badge = badgeHolder.add<GarbageEvent>();
    badge.VFXparticles = {&content::templates::garbagePuffTemplate()};
    badge._pos = town.player->ref();
    // The giver refers to the parent of the job's object, so garbageMan must return a job that has
    // a parent.
    badgeHolder.add<GarbageJobGiver>().GarabegMan = job.gameObject().transform().parent()->gameObject().ref();
    content::screens::buildGarbageScreens(*town.questCanvas, job, badge);
    const Vec3 bags[] = {{-36, 0, 9.5f}, {-24, 0, 10.5f}, {-20, 0, 8.8f}};
    // The yaw comes from the bag's x, so the three lie at different angles: -36 gives -468
    // degrees, the same as -108.
    for (const Vec3& b : bags)
        s.instantiate(content::templates::garbageBagTemplate(), b, euler(0, b.x * 13, 0));
}

// The town comes before the showroom and the garbage round, since both take its hub, canvas or
// player from it. Night changes the yard light, the street lamps and the driver's lights; the
// layout is the same.
void build(Scene& s, bool night) {
    buildYardLight(s, night);
    buildYardGround(s, 240);
    buildRoad(s, night);
    // The showroom stands past the road's west end, its open front to the road.
    YardTown town = buildYardTown(s, {-92, 0.05f, -6}, 180, 1000);
    buildShowroom(s, town, {-100, 0, -22}, 180);
    buildStops(s);
    buildGarbageRound(s, town);
    if (night) facilities::DriverController::findOrCreate(s).lightsWithDriver = true;
}

}  // namespace

void buildRickshawYard(Scene& s) { build(s, false); }
void buildNightDriveYard(Scene& s) { build(s, true); }

}  // namespace yards
