// The traffic on the town's own roads: it keeps left on every road, stays within its number,
// never drives two vehicles into one place, keeps out of the roads behind the roadblocks, and
// what a step of it costs (printed, not judged).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>

#include "content/scenes/city/city_world.hpp"
#include "content/scenes/city/layout.hpp"
#include "content/templates/traffic/city_traffic.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/traffic/traffic_system.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using facilities::traffic::EdgeKind;

struct CityWithTraffic {
    LogCapture log;
    engine::Runtime rt;
    engine::Scene* scene = nullptr;
    content::city::CityPlan plan;
    content::city::CityLighting lighting;
    facilities::traffic::TrafficSystem* traffic = nullptr;
    engine::GameObject* eye = nullptr;
    CityWithTraffic() {
        scene = &rt.newEmptyScene("city");
        content::city::CityWorldOptions o;
        o.shapedSigns = false;
        o.atlasSize = 256;
        o.mapSize = 256;
        content::city::buildCityWorld(*scene, plan, lighting, o);
        eye = &scene->create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform().setPositionAndRotation(plan.playerStart.position + Vec3(0, 1.7f, 0),
                                                engine::euler(0, plan.playerStart.yaw, 0));
        traffic = &content::addTraffic(*scene, plan);
        traffic->settings.engineVoices = 0;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i) rt.frame(0.02f);
    }
};

// One town for the suite (building it is the slow part), gone before the next suite makes a
// runtime of its own.
struct CityTraffic : ::testing::Test {
    static std::unique_ptr<CityWithTraffic> built;
    static void SetUpTestSuite() { built = std::make_unique<CityWithTraffic>(); }
    static void TearDownTestSuite() { built.reset(); }
};
std::unique_ptr<CityWithTraffic> CityTraffic::built;

CityWithTraffic& city() { return *CityTraffic::built; }

/// The road a point is on, if any: within its carriageway, away from the squares where roads meet.
const content::city::RoadPlan* roadAt(Vec3 p) {
    const content::city::RoadPlan* found = nullptr;
    int count = 0;
    for (const auto& r : content::city::kRoads) {
        const bool alongX = r.start.y == r.end.y;
        const float across = alongX ? p.z - r.start.y : p.x - r.start.x;
        const float along = alongX ? p.x : p.z;
        const float lo = alongX ? std::min(r.start.x, r.end.x) : std::min(r.start.y, r.end.y);
        const float hi = alongX ? std::max(r.start.x, r.end.x) : std::max(r.start.y, r.end.y);
        // Half a width past the edge: so near a square, two roads claim the point.
        if (std::fabs(across) < r.width / 2 + 6 && along > lo - 6 && along < hi + 6) ++count;
        if (std::fabs(across) < r.width / 2 && along > lo && along < hi) found = &r;
    }
    return count == 1 ? found : nullptr;
}

TEST_F(CityTraffic, KeepsLeftOnEveryRoadWithinItsNumberNeverInOnePlace) {
    auto& c = city();
    int looked = 0;
    std::set<std::string> roads;
    for (int second = 0; second < 60; ++second) {
        c.run(1);
        const auto all = c.traffic->vehicles();
        ASSERT_LE(static_cast<int>(all.size()), c.traffic->settings.maxVehicles);
        for (const auto& v : all) {
            const Vec3 p = v.object->transform().position(), f = v.object->transform().forward();
            if (c.traffic->graph().edge(v.edge).kind != EdgeKind::Road || v.speed < 1) continue;
            const content::city::RoadPlan* r = roadAt(p);
            if (!r) continue;
            const bool alongX = r->start.y == r->end.y;
            // The left of the way it faces: +x's left is +z, +z's left is -x.
            const float across = alongX ? p.z - r->start.y : p.x - r->start.x;
            const float side = alongX ? across * engine::sign(f.x) : -across * engine::sign(f.z);
            EXPECT_GT(side, 0.3f) << "on the right of " << r->name << " at " << p.x << " " << p.z;
            EXPECT_LT(side, r->width / 2) << "off " << r->name << " at " << p.x << " " << p.z;
            roads.insert(std::string(r->name));
            ++looked;
        }
        for (std::size_t a = 0; a < all.size(); ++a)
            for (std::size_t b = a + 1; b < all.size(); ++b) {
                const auto *x = all[a].object.get(), *y = all[b].object.get();
                const float reach =
                    (x->get<engine::BoxCollider>()->size.z + y->get<engine::BoxCollider>()->size.z) / 2;
                const Vec3 d = x->transform().position() - y->transform().position();
                // Along one lane, two vehicles' middles stay at least their half lengths apart.
                if (std::fabs(glm::dot(d, x->transform().right())) < 0.5f &&
                    glm::dot(x->transform().forward(), y->transform().forward()) > 0.99f) {
                    EXPECT_GT(glm::length(d), reach) << x->name << " and " << y->name << " in one place";
                }
            }
    }
    EXPECT_GT(looked, 200);
    EXPECT_GE(roads.size(), 4u) << "the traffic keeps to a few roads";
    for (auto& e : c.log.errors) ADD_FAILURE() << e;
}

TEST_F(CityTraffic, DrivesThroughNothingSolidOfTheTown) {
    auto& c = city();
    std::set<std::string> hit;
    for (int second = 0; second < 40; ++second) {
        c.run(1);
        for (const auto& v : c.traffic->vehicles()) {
            const engine::GameObject& o = *v.object;
            const auto* box = o.get<engine::BoxCollider>();
            engine::QueryFilter f;
            f.layers = ~engine::layerBit(content::kTrafficLayer);
            // The body a little shrunk, and lifted off the road and the kerbs it may brush.
            const Vec3 half = box->size * 0.5f - Vec3(0.1f, 0.25f, 0.1f);
            const Vec3 centre = o.transform().transformPoint(box->center + Vec3(0, 0.15f, 0));
            for (const auto& other :
                 engine::physics().overlapBox(centre, half, o.transform().rotation(), f)) {
                if (!other || other->shape() == engine::Collider::Shape::Mesh) continue;
                // The invisible edge walls across the main road are past the town's end.
                if (other->gameObject().name == "Edge") continue;
                hit.insert(o.name + " in " + other->gameObject().name + " at " +
                           std::to_string(static_cast<int>(o.transform().position().x)) + " " +
                           std::to_string(static_cast<int>(o.transform().position().z)));
            }
        }
    }
    for (const auto& h : hit) ADD_FAILURE() << h;
}

TEST_F(CityTraffic, NothingDrivesBehindAClosedRoadblock) {
    auto& c = city();
    for (int second = 0; second < 30; ++second) {
        c.run(1);
        for (const auto& v : c.traffic->vehicles()) {
            const Vec3 p = v.object->transform().position();
            for (const auto& g : c.plan.gates) {
                if (!g.object || !g.object->activeInHierarchy()) continue;
                // The roadblocks stand across north-south roads; past one is south of it.
                EXPECT_FALSE(std::fabs(p.x - g.center.x) < 6 && p.z < g.center.z) << "behind " << g.name;
            }
        }
    }
}

TEST_F(CityTraffic, WhatAStepCosts) {
    auto& c = city();
    // The same run with no traffic, then with more and more of it.
    for (int cars : {0, 20, 30, 40}) {
        c.traffic->clear();
        c.traffic->settings.maxVehicles = cars;
        c.run(3);
        std::vector<double> ms;
        for (int i = 0; i < 50 * 20; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            c.rt.frame(0.02f);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double x : ms) sum += x;
        std::printf(
            "%2d vehicles (%2d on the roads): a step %.3f ms on average, %.3f ms at the 99th hundredth\n",
            cars, c.traffic->vehicleCount(), sum / static_cast<double>(ms.size()), ms[ms.size() * 99 / 100]);
    }
    c.traffic->settings.maxVehicles = 28;
}

}  // namespace
