// The traffic never stays stuck: what stands still in a lane is braked for, never pushed, and
// then passed, with the oncoming lane clear; one facing the traffic head-on is passed the same
// way; and cars meeting at a junction from every side all get through.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "traffic_fixture.hpp"

namespace {

using namespace traffic_test;

/// Something left standing in the eastbound lane, off its middle by `across` (to the left, at
/// the kerb, is positive z there).
struct Standing {
    const char* name;
    bool person;
    float across;
    float yaw;
};

class StandingInTheLane : public TrafficYard, public ::testing::WithParamInterface<Standing> {};

TEST_P(StandingInTheLane, IsBrakedForNeverPushedAndPassedOnceTheOtherLaneIsClear) {
    const Standing& p = GetParam();
    traffic->settings.autoSpawn = false;
    addCar();
    engine::GameObject* thing = nullptr;
    const Vec3 at(-30, 0, kOffset + p.across);
    if (p.person) {
        thing = &person(at);
    } else {
        // The player's car, parked: a body the simulation moves, asleep on the road.
        auto& car = scene->create("Players Car");
        car.transform().setPositionAndRotation(at + Vec3(0, 0.7f, 0), engine::euler(0, p.yaw, 0));
        car.add<engine::BoxCollider>().size = {1.8f, 1.4f, 4};
        car.add<engine::Rigidbody>().mass = 1100;
        thing = &car;
    }
    step(20);
    const Vec3 rest = thing->transform().position();
    std::vector<engine::GameObject*> queue;
    for (float x : {-60.0f, -72.0f, -84.0f}) queue.push_back(traffic->spawn(0, {x, 0, kOffset}, 8));
    // One coming the other way, so the first pass waits for it.
    engine::GameObject* oncoming = traffic->spawn(0, {30, 0, -kOffset}, 10);
    for (auto* o : queue) ASSERT_TRUE(o);
    ASSERT_TRUE(oncoming);

    std::vector<float> sideAfter(queue.size(), -1);
    bool overlapped = false;
    float worstShove = 0;
    for (int i = 0; i < 50 * 75; ++i) {
        step();
        worstShove = std::max(worstShove, engine::distance(thing->transform().position(), rest));
        // Where each is across the road once it has gone a little past.
        for (std::size_t k = 0; k < queue.size(); ++k) {
            const Vec3 q = queue[k]->transform().position();
            if (sideAfter[k] < 0 && q.x > -18 && q.x < -14 && queue[k]->transform().forward().x > 0.9f)
                sideAfter[k] = q.z;
        }
        const auto all = traffic->vehicles();
        for (std::size_t a = 0; a < all.size(); ++a) {
            overlapped = overlapped || (!p.person && overlapping(*all[a].object, *thing));
            for (std::size_t b = a + 1; b < all.size(); ++b)
                overlapped = overlapped || overlapping(*all[a].object, *all[b].object);
        }
    }
    EXPECT_LT(worstShove, 0.05f) << "pushed";
    EXPECT_FALSE(overlapped) << "drove into it, or into another vehicle";
    for (std::size_t k = 0; k < queue.size(); ++k) {
        EXPECT_GE(sideAfter[k], 0) << "car " << k << " never got past";
        EXPECT_NEAR(sideAfter[k], kOffset, 0.05f) << "car " << k << " not back in its lane";
    }
}

INSTANTIATE_TEST_SUITE_P(Traffic, StandingInTheLane,
                         ::testing::Values(Standing{"ParkedMidLane", false, 0, 90},
                                           Standing{"ParkedAtTheKerb", false, 1.4f, 85},
                                           Standing{"ParkedAskew", false, 0.6f, 60},
                                           Standing{"FacingTheTraffic", false, -0.3f, 270},
                                           Standing{"SomeoneStanding", true, 0.2f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficYard, EveryWayIntoABusyJunctionGetsThroughForMinutes) {
    // Heavy traffic on every arm, long vehicles among it: nothing waits at the junction for good.
    addCar(3);
    addCar(1, {2.5f, 2.8f, 10.5f}, true);
    traffic->settings.maxVehicles = 26;
    // Watched, so nothing stuck there is quietly taken away.
    auto& eye = scene->create("Eye");
    eye.transform().setPositionAndRotation({0, 12, -40}, engine::euler(20, 0, 0));
    traffic->viewer = &eye;
    std::map<const engine::GameObject*, std::pair<Vec3, float>> since;
    float longest = 0;
    for (int second = 0; second < 240; ++second) {
        run(1);
        for (const auto& v : traffic->vehicles()) {
            const Vec3 p = v.object->transform().position();
            auto [it, fresh] = since.try_emplace(v.object.get(), p, 0.0f);
            if (fresh || engine::distance(p, it->second.first) > 0.5f)
                it->second = {p, 0.0f};
            else
                longest = std::max(longest, it->second.second += 1);
        }
    }
    EXPECT_LT(longest, 30) << "a vehicle stood still for half a minute";
}

}  // namespace
