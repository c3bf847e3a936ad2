// The town's plan against the world it describes: every place exists where a player can stand,
// the stops are spread out, traffic keeps left, the locked ways lock nothing a mission needs, the
// interiors have what the game uses, and the same build gives the same town.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "content/scenes/city/city_world.hpp"
#include "content/scenes/city/layout.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace {

using content::city::CityPlan;
using engine::Vec3;

// A town with everything its build fills in. The runtime is declared first and so destroyed last,
// after the plan and lighting that refer to objects of its scene.
struct BuiltCity {
    engine::Runtime rt;
    engine::Scene* scene = nullptr;
    CityPlan plan;
    content::city::CityLighting lighting;
    content::TownStats stats;
    BuiltCity() {
        scene = &rt.newEmptyScene("city");
        content::city::CityWorldOptions o;
        // SameBuildSameTown builds with these same three values and compares map pixels and
        // triangle counts with this build; change them in both places or that comparison no longer
        // means anything.
        o.shapedSigns = false;
        o.atlasSize = 256;
        o.mapSize = 256;
        stats = content::city::buildCityWorld(*scene, plan, lighting, o);
    }
};

// One town for the whole program: building it is the slow part.
BuiltCity& city() {
    // Built at the first call, by whichever test runs first, so a single test can be run alone.
    // The town is shared and changeable: what one test leaves switched is what the next one finds.
    static auto c = std::make_unique<BuiltCity>();
    return *c;
}

// The solid (non-trigger) colliders a standing person of 0.3 m radius would be inside.
std::vector<std::string> blockersAt(Vec3 feet) {
    // The sphere sits 1 m above the feet and so spans 0.7 to 1.3 m: the ground itself and low
    // things such as kerbs do not count as blockers.
    std::vector<std::string> out;
    for (const auto& c : engine::physics().overlapSphere(feet + Vec3(0, 1.0f, 0), 0.3f))
        if (c) out.push_back(c->gameObject().name);
    return out;
}

// Ground under a point: the hit of a ray from 2 m above, looking down.
std::optional<engine::RaycastHit> groundUnder(Vec3 p) {
    // With a length of 6 the ray reaches 4 m below the point. The result is empty when nothing is
    // there, and anything higher than 2 m above the point is not seen.
    return engine::physics().raycast(p + Vec3(0, 2, 0), Vec3(0, -1, 0), 6);
}

// Checks one point in three steps: within the map, ground close to its height, and room for a
// body.
void expectStandable(const std::string& what, Vec3 p) {
    const CityPlan& plan = city().plan;
    // The plan's min and max are flat, so their y is the world's z.
    EXPECT_TRUE(p.x > plan.min.x && p.x < plan.max.x && p.z > plan.min.y && p.z < plan.max.y)
        << what << " is off the map";
    const auto hit = groundUnder(p);
    // ASSERT leaves only this helper: an empty hit is never read below, and the caller still goes
    // on to its next point.
    ASSERT_TRUE(hit) << what << ": nothing under it";
    // For a point at height 0, ground from -0.35 to 0.35 passes, which leaves room for a step or a
    // pavement.
    EXPECT_NEAR(hit->point.y, p.y, 0.35f)
        << what << " floats or is buried (ground hit on " << hit->collider->gameObject().name << ")";
    const auto blockers = blockersAt(p);
    EXPECT_TRUE(blockers.empty()) << what << " stands inside " << (blockers.empty() ? "" : blockers.front());
}

TEST(CityPlan, EveryPlaceOfTheTownIsThereByItsExactName) {
    const CityPlan& plan = city().plan;
    for (const char* name : {"Home", "Uncle", "Showroom", "Stop Khanpura", "Stop Market", "Shop",
                             "Shop Counter", "Laptop", "Wholesale Market", "Food Cart", "Crowbar Seller",
                             "Hardware Shop", "Garbage Man", "Hospital", "Police Station", "Scrapyard"}) {
        // Null for an unknown name, so the check below has to stop the test before p is read.
        const content::city::Place* p = plan.place(name);
        ASSERT_NE(p, nullptr) << name;
        engine::GameObject* o = city().scene->find(name);
        ASSERT_NE(o, nullptr) << name << " has no scene object";
        // The plan must refer to the very object that a search by name finds, not to a second one
        // of the same name.
        EXPECT_EQ(p->object.get(), o) << name;
        EXPECT_LT(engine::distance(o->transform().position(), p->position), 1e-3f) << name;
    }
    EXPECT_GE(plan.stops().size(), 8u);
    EXPECT_GE(plan.wholesaleStands.size(), 6u);
    std::set<std::string> goods;
    for (const auto& s : plan.wholesaleStands) goods.insert(s.goods);
    // The set drops repeats, so six stands with two selling the same goods give 5 against 6 and
    // fail.
    EXPECT_EQ(goods.size(), plan.wholesaleStands.size()) << "each stand sells its own goods";
    EXPECT_EQ(plan.showroomBays.size(), 4u);
}

TEST(CityPlan, PlacesSpawnsAndFindsStandOnOpenGround) {
    const CityPlan& plan = city().plan;
    for (const auto& p : plan.places) expectStandable(p.name, p.position);
    expectStandable("player start", plan.playerStart.position);
    expectStandable("delivery point", plan.shop.deliveryPoint);
    expectStandable("starter boxes", plan.shop.starterBoxes);
    for (std::size_t i = 0; i < plan.cashSpots.size(); ++i)
        expectStandable("cash " + std::to_string(i), plan.cashSpots[i]);
    for (std::size_t i = 0; i < plan.bagSpots.size(); ++i)
        expectStandable("bag " + std::to_string(i), plan.bagSpots[i]);
    for (const auto& s : plan.pedestrianSpawns) expectStandable("pedestrian spawn", s.position);
    for (const auto& s : plan.scrapyard.fighters) expectStandable("fighter", s.position);
    // The loops above pass on empty lists; these minimum counts make sure there was something to
    // check.
    EXPECT_GE(plan.cashSpots.size(), 8u);
    EXPECT_GE(plan.bagSpots.size(), 6u);
}

TEST(CityPlan, StartIsOutsideHomeWithTheUncleInSight) {
    const CityPlan& plan = city().plan;
    const Vec3 start = plan.playerStart.position;
    const Vec3 uncle = plan.place("Uncle")->position;
    EXPECT_LT(engine::distance(start, plan.place("Home")->position), 3.0f);
    EXPECT_LT(engine::distance(start, uncle), 20.0f);
    // Both ends are 1.6 m up, about eye height. The ray is only as long as the distance between
    // them, so a wall behind the uncle does not count as hiding him.
    const Vec3 eye = start + Vec3(0, 1.6f, 0), to = uncle + Vec3(0, 1.6f, 0);
    EXPECT_FALSE(engine::physics().raycast(eye, to - eye, engine::distance(eye, to)))
        << "something hides the uncle";
    // Facing him, more or less.
    const float towards = engine::yawOf(uncle - start);
    // The difference goes through deltaAngle because plain subtraction fails across the full turn:
    // yaws of 350 and 10 degrees are 20 apart, not 340.
    EXPECT_LT(std::abs(engine::deltaAngle(plan.playerStart.yaw, towards)), 45.0f);
}

TEST(CityPlan, StopsAreSpreadOverTheTown) {
    const auto stops = city().plan.stops();
    // Starts far above any real distance so that the first pair replaces it. With j starting at i
    // + 1, each pair is measured once and no stop is measured against itself, which would give 0.
    float nearest = 1e9f;
    for (std::size_t i = 0; i < stops.size(); ++i)
        for (std::size_t j = i + 1; j < stops.size(); ++j)
            nearest = std::min(nearest, engine::distance(stops[i]->position, stops[j]->position));
    EXPECT_GT(nearest, 40.0f);
    // And they reach every quarter of the map.
    int quarters = 0;
    // The bits of q name the quarter: bit 0 is x > 0, bit 1 is z > 0, so q = 2 means x at most 0
    // and z above 0. The second bit needs the != 0 because q & 2 gives 2, which would never equal
    // a bool.
    for (int q = 0; q < 4; ++q)
        for (const auto* s : stops)
            if ((s->position.x > 0) == (q & 1) && (s->position.z > 0) == ((q & 2) != 0)) {
                // Counted once per quarter; without the break, four stops in a single quarter
                // would be enough to reach 4.
                ++quarters;
                break;
            }
    EXPECT_EQ(quarters, 4);
}

TEST(CityPlan, TrafficKeepsLeft) {
    const CityPlan& plan = city().plan;
    ASSERT_FALSE(plan.lanes.empty());
    for (const auto& lane : plan.lanes) {
        ASSERT_GE(lane.points.size(), 2u) << lane.road;
        // Taken from the lane's two ends, which is why at least two points are required above.
        const Vec3 dir = engine::normalizeSafe(lane.points.back() - lane.points.front());
        // The road's centre line is to the lane's right: left of travel is (-dz, dx).
        const Vec3 left(-dir.z, 0, dir.x);
        // Points into the road table itself, so r in the loop must stay a reference: the address
        // of a copy would be dead after the loop.
        const content::city::RoadPlan* road = nullptr;
        for (const auto& r : content::city::kRoads)
            if (r.name == lane.road) road = &r;
        ASSERT_NE(road, nullptr) << lane.road;
        const content::city::RoadPlan& rp = *road;
        // Road ends are flat points whose y is the world's z.
        const Vec3 centre(rp.start.x, 0, rp.start.y);
        const Vec3 off = lane.points.front() - centre;
        // Only the offset across the road says which side the lane is on, so the part along it is
        // dropped. Take a road along x with its centre at z = 0: a lane at z = 2 heading for +x
        // has left (0, 0, 1) and gives 2, which passes; the same lane heading for -x gives -2 and
        // fails.
        EXPECT_GT(glm::dot(rp.start.y == rp.end.y ? Vec3(0, 0, off.z) : Vec3(off.x, 0, 0), left), 0.5f)
            << lane.road;
    }
}

TEST(CityPlan, GatesOpenAtThreeLevelsAndStandApartFromThePlaces) {
    const CityPlan& plan = city().plan;
    std::set<int> levels;
    for (const auto& g : plan.gates) {
        levels.insert(g.level);
        ASSERT_TRUE(g.object) << g.name;
        // No place within 25 m of a barrier: none of them is reached through one.
        for (const auto& p : plan.places)
            EXPECT_GT(engine::distance(p.position, g.center), 25.0f) << p.name << " by " << g.name;
    }
    // Several gates may share a level, but each of the three must occur and no other may.
    EXPECT_EQ(levels, (std::set<int>{3, 7, 10}));
}

TEST(CityPlan, InteriorsHaveWhatTheGameUses) {
    const CityPlan& plan = city().plan;
    ASSERT_GE(plan.shop.shelves.size(), 8u);
    for (const auto& s : plan.shop.shelves) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->tag, "Shop");
        ASSERT_NE(s->get<engine::BoxCollider>(), nullptr);
    }
    // The list holds the addresses of the plan's references, hence the double step of (*r)->
    // below.
    for (const auto* r :
         {&plan.shop.counter, &plan.shop.till, &plan.shop.hireBoard, &plan.shop.shutter, &plan.shop.laptop}) {
        ASSERT_TRUE(*r);
        EXPECT_NE((*r)->getInChildren<engine::Collider>(true), nullptr)
            << (*r)->name << " cannot be aimed at";
    }
    ASSERT_TRUE(plan.home.floor);
    EXPECT_EQ(plan.home.floor->tag, "Buildable");
    for (const auto* r : {&plan.home.door, &plan.home.lightSwitch, &plan.home.wardrobe}) ASSERT_TRUE(*r);
    ASSERT_TRUE(plan.home.lamp);
    EXPECT_FALSE(plan.home.lamp->enabled()) << "the room is dark until the switch";
    // Inside is inside, the delivery point outside.
    const auto inside = [](Vec3 p, Vec3 lo, Vec3 hi) {
        // Height is left out, and a point exactly on the edge counts as outside.
        return p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z;
    };
    EXPECT_TRUE(inside(plan.shop.starterBoxes, plan.shop.floorMin, plan.shop.floorMax));
    EXPECT_FALSE(inside(plan.shop.deliveryPoint, plan.shop.floorMin, plan.shop.floorMax));
    EXPECT_LT(engine::distance(plan.shop.deliveryPoint, plan.place("Shop")->position), 8.0f);
    // A ray down inside the home finds the floor that takes furniture.
    const Vec3 mid = (plan.home.floorMin + plan.home.floorMax) * 0.5f;
    // The ray starts 2 m above the middle of the floor, so a ceiling higher than that is not in
    // its way. It returns the first thing hit, so furniture or a rug with a collider there would
    // be found instead of the floor.
    const auto hit = groundUnder(mid);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().tag, "Buildable");
}

TEST(CityPlan, NightSwitchesLampsAndMaterials) {
    auto& l = city().lighting;
    ASSERT_GT(l.nightObjects.size(), 40u);
    ASSERT_FALSE(l.nightMaterials.empty());
    l.setNight(true);
    for (const auto& o : l.nightObjects) EXPECT_TRUE(o->activeSelf());
    // One swap stands for the rest: the renderer's material slot numbered by submesh must hold the
    // night material now and the day one after switching back.
    const auto& s = l.nightMaterials.front();
    EXPECT_EQ(s.renderer->materials[static_cast<std::size_t>(s.submesh)], s.night);
    // Besides testing the way back, this leaves the shared town in its day state for the tests
    // that follow.
    l.setNight(false);
    for (const auto& o : l.nightObjects) EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(s.renderer->materials[static_cast<std::size_t>(s.submesh)], s.day);
}

TEST(CityPlan, MapCoversTheTown) {
    const CityPlan& plan = city().plan;
    ASSERT_TRUE(plan.map.image);
    for (const auto& p : plan.places) {
        const engine::Vec2 px = plan.map.toPixel(p.position);
        // The upper limits are exclusive: in a map 256 wide the last column is 255.
        EXPECT_TRUE(px.x >= 0 && px.y >= 0 && px.x < plan.map.image->width && px.y < plan.map.image->height)
            << p.name;
        const engine::Vec2 uv = plan.map.toUv(p.position);
        EXPECT_NEAR(px.x, uv.x * plan.map.image->width, 0.01f);
        // Rows count down from the top while v counts up from the bottom: with a height of 256, v
        // = 0.25 is row 192.
        EXPECT_NEAR(px.y, (1 - uv.y) * plan.map.image->height, 0.01f);
    }
}

// Folds each object's name and position into one number. Each step depends on the one before, so
// the same objects in another order give another result. Rotation, scale and materials are not
// part of it.
std::uint64_t fingerprint(const engine::Scene& scene) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const engine::GameObject* o : scene.all()) {
        for (char c : o->name) mix(static_cast<std::uint8_t>(c));
        const Vec3 p = o->transform().position();
        // Rounded to thousandths, so 1.234 goes in as 1234 and smaller differences mostly vanish.
        // A negative value wraps round in the unsigned cast, which is well defined and the same in
        // each build.
        mix(static_cast<std::uint64_t>(std::llround(p.x * 1000)));
        mix(static_cast<std::uint64_t>(std::llround(p.y * 1000)));
        mix(static_cast<std::uint64_t>(std::llround(p.z * 1000)));
    }
    return h;
}

// Last: it builds the town again in place of the shared one.
TEST(CityPlan, SameBuildSameTown) {
    auto& a = city();
    // Everything from the first town is copied out before the rebuild, since the scene pointer,
    // plan, lighting and stats are all overwritten below.
    const std::uint64_t first = fingerprint(*a.scene);
    const std::size_t objects = a.scene->objectCount();
    const auto stats = a.stats;
    const std::vector<std::uint8_t> map = a.plan.map.image->pixels;
    std::vector<std::pair<std::string, Vec3>> places;
    for (const auto& p : a.plan.places) places.emplace_back(p.name, p.position);

    a.scene = &a.rt.newEmptyScene("again");
    content::city::CityWorldOptions o;
    o.shapedSigns = false;
    o.atlasSize = 256;
    o.mapSize = 256;
    // The plan and lighting go in still filled from the first build, so this also checks that
    // building starts them afresh: places added to the old ones would fail the size check below.
    a.stats = content::city::buildCityWorld(*a.scene, a.plan, a.lighting, o);
    EXPECT_EQ(fingerprint(*a.scene), first);
    EXPECT_EQ(a.scene->objectCount(), objects);
    EXPECT_EQ(a.stats.nearTriangles, stats.nearTriangles);
    EXPECT_EQ(a.stats.farTriangles, stats.farTriangles);
    // Must stop the test on a mismatch, because the loop reads both lists by the same index.
    ASSERT_EQ(a.plan.places.size(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(a.plan.places[i].name, places[i].first);
        // Compared exactly, without the rounding that the fingerprint allows.
        EXPECT_EQ(a.plan.places[i].position, places[i].second);
    }
    EXPECT_EQ(a.plan.map.image->pixels, map);
}

}  // namespace
