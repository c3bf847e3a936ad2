#pragma once
// A small town for the traffic: a main road east to west and a side road north to south that
// cross in the middle, each lane keeping left, each end turning round onto the other lane.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/traffic/lane_graph.hpp"
#include "facilities/traffic/traffic_system.hpp"
#include "facilities/traffic/traffic_vehicle.hpp"
#include "support/log_capture.hpp"

namespace traffic_test {

using engine::Vec2;
using engine::Vec3;
using facilities::traffic::JunctionDesign;
using facilities::traffic::LaneDesign;

constexpr float kReach = 100;  // each road runs from -kReach to kReach
constexpr float kOffset = 2;   // lanes lie this far left of the middle of the road
constexpr float kBox = 4;      // half the junction box

/// Keep-left lanes of the crossroads: left of east (+x) is north (+z), left of north is west.
inline std::vector<LaneDesign> crossroadLanes() {
    LaneDesign east{{{-kReach, 0, kOffset}, {0, 0, kOffset}, {kReach, 0, kOffset}}, 3.5f, 12, 1};
    LaneDesign west{{{kReach, 0, -kOffset}, {0, 0, -kOffset}, {-kReach, 0, -kOffset}}, 3.5f, 12, 1};
    LaneDesign north{{{-kOffset, 0, -kReach}, {-kOffset, 0, 0}, {-kOffset, 0, kReach}}, 3.5f, 9, 0};
    LaneDesign south{{{kOffset, 0, kReach}, {kOffset, 0, 0}, {kOffset, 0, -kReach}}, 3.5f, 9, 0};
    return {east, west, north, south};
}

inline std::vector<JunctionDesign> crossroadJunctions() { return {{Vec2(0, 0), Vec2(kBox, kBox)}}; }

/// A car-sized vehicle with lamps and a box, no meshes: the traffic needs nothing more.
inline facilities::traffic::TrafficVehicleDesign boxCar(Vec3 size = {1.7f, 1.4f, 4.2f}) {
    facilities::traffic::TrafficVehicleDesign d;
    d.name = "Box Car";
    d.colliderCenter = {0, 0.3f + size.y / 2, 0};
    d.colliderSize = size;
    for (float x : {-0.6f, 0.6f}) {
        d.headlights.push_back({{x, 0.7f, size.z / 2}, engine::identity()});
        d.tailLights.push_back({{x, 0.8f, -size.z / 2}, engine::angleAxis(180, engine::kUp)});
    }
    d.wheels.push_back({nullptr, {-0.75f, 0.3f, 1.3f}, 0.3f, true});
    d.wheels.push_back({nullptr, {0.75f, 0.3f, -1.3f}, 0.3f, false});
    d.layer = 9;
    return d;
}

struct TrafficYard : ::testing::Test {
    LogCapture log;
    std::unique_ptr<engine::Runtime> rt;
    engine::Scene* scene = nullptr;
    facilities::traffic::TrafficSystem* traffic = nullptr;
    static constexpr float kDt = 1.0f / 50.0f;

    TrafficYard() { open(1); }
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }

    /// A fresh runtime and yard, seeded.
    void open(std::uint64_t seed) {
        traffic = nullptr;
        scene = nullptr;
        rt.reset();
        engine::RuntimeConfig cfg;
        cfg.seed = seed;
        rt = std::make_unique<engine::Runtime>(cfg);
        rt->addSystem(std::make_unique<engine::Physics>());
        scene = &rt->newEmptyScene("yard");
        auto& ground = scene->create("Ground");
        ground.isStatic = true;
        ground.transform().setPosition({0, -0.5f, 0});
        ground.add<engine::BoxCollider>().size = {400, 1, 400};
        auto& o = scene->create("Traffic");
        traffic = &o.add<facilities::traffic::TrafficSystem>();
        traffic->settings.layer = 9;
        traffic->settings.engineVoices = 0;
        traffic->setRoads(crossroadLanes(), crossroadJunctions());
    }

    /// A kind of car: its template is kept by the traffic.
    int addCar(float weight = 1, Vec3 size = {1.7f, 1.4f, 4.2f}, bool large = false) {
        facilities::traffic::TrafficVehicleType t;
        t.name = "car";
        t.prefab =
            std::make_shared<engine::Template>(facilities::traffic::trafficVehicleTemplate(boxCar(size)));
        t.length = size.z;
        t.width = size.x;
        t.wheelbase = size.z * 0.6f;
        t.weight = weight;
        t.large = large;
        return traffic->addVehicleType(t);
    }

    /// Someone standing: a capsule that is not part of the static town.
    engine::GameObject& person(Vec3 feet) {
        auto& p = scene->create("Person");
        p.transform().setPosition(feet);
        auto& c = p.add<engine::CapsuleCollider>();
        c.radius = 0.3f;
        c.height = 1.7f;
        c.center = {0, 0.85f, 0};
        return p;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) rt->frame(kDt);
    }
    void run(float seconds) { step(static_cast<int>(std::lround(seconds / kDt))); }

    /// The state of one vehicle, found by its object.
    facilities::traffic::TrafficSystem::VehicleState state(const engine::GameObject* o) const {
        for (const auto& v : traffic->vehicles())
            if (v.object.get() == o) return v;
        ADD_FAILURE() << "not in the traffic";
        return {};
    }
};

/// Whether two vehicles' boxes overlap on the ground (separating axes of two rectangles).
inline bool overlapping(const engine::GameObject& a, const engine::GameObject& b) {
    auto corners = [](const engine::GameObject& o, Vec2* out, Vec2* axes) {
        const auto* box = o.get<engine::BoxCollider>();
        const Vec3 c = o.transform().transformPoint(box->center);
        const Vec3 f = o.transform().forward(), r = o.transform().right();
        const Vec2 fw(f.x, f.z), rt(r.x, r.z);
        const float hl = box->size.z / 2, hw = box->size.x / 2;
        const Vec2 m(c.x, c.z);
        out[0] = m + fw * hl + rt * hw;
        out[1] = m + fw * hl - rt * hw;
        out[2] = m - fw * hl + rt * hw;
        out[3] = m - fw * hl - rt * hw;
        axes[0] = fw;
        axes[1] = rt;
    };
    Vec2 pa[4], pb[4], ax[4];
    corners(a, pa, ax);
    corners(b, pb, ax + 2);
    for (const Vec2& axis : ax) {
        float a0 = INFINITY, a1 = -INFINITY, b0 = INFINITY, b1 = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            a0 = std::min(a0, glm::dot(pa[i], axis));
            a1 = std::max(a1, glm::dot(pa[i], axis));
            b0 = std::min(b0, glm::dot(pb[i], axis));
            b1 = std::max(b1, glm::dot(pb[i], axis));
        }
        if (a1 < b0 || b1 < a0) return false;
    }
    return true;
}

}  // namespace traffic_test
