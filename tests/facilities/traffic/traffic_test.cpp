// The traffic driving a crossroads town: lanes kept to on the left, queues that never overlap,
// stops for people and for a closed road, right of way at a junction, knocks, the lamps'
// switch, vehicles that appear only out of sight and stay within their number, and the same
// traffic from the same seed.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/audio/audio_source.hpp"
#include "engine/render/light.hpp"
#include "facilities/traffic/vehicle_lights.hpp"
#include "traffic_fixture.hpp"

namespace {

using namespace traffic_test;
using facilities::traffic::EdgeKind;
using facilities::traffic::TrafficVehicle;

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

TEST_F(TrafficYard, VehiclesKeepLeftInTheirLanesFacingTheWayTheyGo) {
    addCar(3);
    addCar(1, {2.5f, 2.8f, 10.5f}, true);  // a bus among the cars
    traffic->settings.maxVehicles = 12;
    std::map<const engine::GameObject*, Vec3> last;
    std::set<int> turnsTaken;
    float travelled = 0;
    for (int i = 0; i < 90 * 5; ++i) {
        step(10);
        const auto all = traffic->vehicles();
        ASSERT_LE(static_cast<int>(all.size()), 12);
        for (const auto& v : all) {
            const engine::GameObject* o = v.object.get();
            ASSERT_TRUE(o);
            const Vec3 p = o->transform().position(), f = o->transform().forward();
            const auto& edge = traffic->graph().edge(v.edge);
            if (edge.kind == EdgeKind::Turn) turnsTaken.insert(v.edge);
            if (edge.kind == EdgeKind::Road) {
                // Out of the junction, a vehicle is on its lane, left of the middle of its road.
                // (Clear of the junction and the turning circles by a bus's wheelbase.)
                const float clear = kBox + 7, far = kReach - 12;
                if (std::fabs(p.z) < kBox && std::fabs(p.x) > clear && std::fabs(p.x) < far) {
                    EXPECT_NEAR(p.z, kOffset * engine::sign(f.x), 0.05f) << "on the main road at x " << p.x;
                    EXPECT_GT(std::fabs(f.x), 0.99f);
                } else if (std::fabs(p.x) < kBox && std::fabs(p.z) > clear && std::fabs(p.z) < far) {
                    EXPECT_NEAR(p.x, -kOffset * engine::sign(f.z), 0.05f) << "on the side road at z " << p.z;
                    EXPECT_GT(std::fabs(f.z), 0.99f);
                }
            }
            if (auto it = last.find(o); it != last.end()) {
                const Vec3 moved = p - it->second;
                if (glm::length(moved) > 0.5f && glm::length(moved) < 5) {
                    EXPECT_GT(glm::dot(glm::normalize(moved), f), 0.8f)
                        << "a vehicle going backwards or sideways";
                    travelled += glm::length(moved);
                }
            }
            last[o] = p;
        }
        for (std::size_t a = 0; a < all.size(); ++a)
            for (std::size_t b = a + 1; b < all.size(); ++b)
                ASSERT_FALSE(overlapping(*all[a].object, *all[b].object))
                    << "two vehicles in one place: edges " << all[a].edge << " at " << all[a].s << " and "
                    << all[b].edge << " at " << all[b].s << ", at " << all[a].object->transform().position().x
                    << " " << all[a].object->transform().position().z << " and "
                    << all[b].object->transform().position().x << " "
                    << all[b].object->transform().position().z << " after " << i << " looks";
    }
    // The traffic flows: every way across the junction gets used, and nobody is jammed for good.
    EXPECT_GE(turnsTaken.size(), 10u);
    EXPECT_GT(travelled, 12 * 90 * 3.0f);
}

// Someone standing in the lane, or the player's car stopped in it: a body the simulation moves.
struct InTheWay {
    const char* what;
    bool person;
};

class QueueBehind : public TrafficYard, public ::testing::WithParamInterface<InTheWay> {};

TEST_P(QueueBehind, AQueueFormsBehindTheFirstCarAndMovesOffWhenTheWayClears) {
    traffic->settings.autoSpawn = false;
    // Waiting it out, not going round it.
    traffic->settings.passAfter = 60;
    addCar();
    engine::GameObject* obstacle = nullptr;
    float halfDepth = 0.3f, keep = traffic->settings.personGap;
    if (GetParam().person) {
        obstacle = &person({-30, 0, kOffset});
    } else {
        auto& car = scene->create("Players Car");
        car.transform().setPosition({-30, 0.8f, kOffset});
        car.add<engine::BoxCollider>().size = {1.8f, 1.4f, 4};
        car.add<engine::Rigidbody>().mass = 1100;
        car.transform().setRotation(engine::euler(0, 90, 0));
        obstacle = &car;
        halfDepth = 2;
        // Far enough back to swing out past it.
        keep = traffic->settings.minGap + traffic->types()[0].wheelbase * 0.5f;
    }
    engine::GameObject* first = traffic->spawn(0, {-60, 0, kOffset}, 10);
    engine::GameObject* second = traffic->spawn(0, {-85, 0, kOffset}, 10);
    ASSERT_TRUE(first && second);
    run(14);
    const auto a = state(first), b = state(second);
    const float aFront = first->transform().position().x + 2.1f;
    const float bFront = second->transform().position().x + 2.1f;
    const float aRear = first->transform().position().x - 2.1f;
    const float obstacleRear = obstacle->transform().position().x - halfDepth;
    EXPECT_LT(a.speed, 0.05f);
    EXPECT_TRUE(a.blocked);
    // Short of it, at about the gap kept before such a thing.
    EXPECT_GT(obstacleRear - aFront, keep - 1);
    EXPECT_LT(obstacleRear - aFront, keep + 1.5f);
    // Queued behind the first at about the standing gap, not touching.
    EXPECT_LT(b.speed, 0.05f);
    EXPECT_FALSE(b.blocked) << "held up by the car in front, not by what is in the way";
    EXPECT_GT(aRear - bFront, traffic->settings.minGap - 0.5f);
    EXPECT_LT(aRear - bFront, traffic->settings.minGap + 1.5f);
    EXPECT_FALSE(overlapping(*first, *second));

    obstacle->setActive(false);
    run(6);
    EXPECT_GT(state(first).speed, 4);
    EXPECT_GT(state(second).speed, 4);
    EXPECT_GT(second->transform().position().x, -30);
}

INSTANTIATE_TEST_SUITE_P(InTheLane, QueueBehind,
                         ::testing::Values(InTheWay{"someone standing", true},
                                           InTheWay{"a stopped car", false}),
                         [](const auto& info) { return info.param.person ? "Person" : "StoppedCar"; });

TEST_F(TrafficYard, OnlyTheNearestFewAreHeard) {
    open(1);
    traffic->settings.autoSpawn = false;
    traffic->settings.engineVoices = 2;
    addCar();
    auto& ear = scene->create("Ear");
    ear.tag = "MainCamera";
    ear.transform().setPosition({-50, 2, 6});
    step();  // the voices are made at the start
    std::vector<engine::GameObject*> cars;
    for (float x : {-90.0f, -70.0f, -52.0f, -40.0f, -20.0f, 30.0f})
        cars.push_back(traffic->spawn(0, {x, 0, kOffset}, 0));
    run(1);
    int playing = 0;
    for (auto* src : scene->findObjectsOfType<engine::AudioSource>()) {
        if (!src->isPlaying()) continue;
        ++playing;
        // Each sounds from one of the two vehicles nearest the ear.
        const Vec3 at = src->transform().position();
        EXPECT_TRUE(flatDistance(at, cars[2]->transform().position()) < 0.5f ||
                    flatDistance(at, cars[3]->transform().position()) < 0.5f)
            << "a voice at " << at.x;
    }
    EXPECT_EQ(playing, 2);
}

// A one-way main road and a side road that can only join it, turning right across nothing but
// into the main road's lane.
TEST_F(TrafficYard, TheSideRoadWaitsForTheMainRoadOnlyWhenItIsNear) {
    const LaneDesign main{{{-100, 0, kOffset}, {100, 0, kOffset}}, 3.5f, 12, 1};
    const LaneDesign side{{{-kOffset, 0, -100}, {-kOffset, 0, 0}}, 3.5f, 9, 0};
    const struct {
        float mainAt;
        bool waits;
    } cases[] = {{-32, true}, {-95, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mainAt);
        open(1);
        traffic->settings.autoSpawn = false;
        traffic->setRoads({main, side}, crossroadJunctions());
        addCar();
        engine::GameObject* minor = traffic->spawn(0, {-kOffset, 0, -9}, 0);
        engine::GameObject* major = traffic->spawn(0, {c.mainAt, 0, kOffset}, 11);
        ASSERT_TRUE(minor && major);
        float minorInAt = -1, majorOutAt = -1;
        for (int i = 0; i < 50 * 12; ++i) {
            step();
            const float t = static_cast<float>(i) * kDt;
            if (minorInAt < 0 && traffic->graph().edge(state(minor).edge).kind == EdgeKind::Turn)
                minorInAt = t;
            if (majorOutAt < 0 && major->transform().position().x - 2.1f > kBox) majorOutAt = t;
        }
        ASSERT_GE(minorInAt, 0) << "the side road never went";
        ASSERT_GE(majorOutAt, 0);
        if (c.waits)
            EXPECT_GT(minorInAt, majorOutAt) << "pulled out in front of the main road";
        else
            EXPECT_LT(minorInAt, 3.0f) << "waited for a car far off";
        EXPECT_FALSE(overlapping(*minor, *major));
    }
}

TEST_F(TrafficYard, AKnockedVehicleStopsForAWhileThenDrivesOn) {
    traffic->settings.autoSpawn = false;
    addCar();
    engine::GameObject* car = traffic->spawn(0, {-40, 0, kOffset}, 5);
    ASSERT_TRUE(car);
    // Something driven fast into its back.
    auto& ram = scene->create("Ram");
    ram.transform().setPosition({-54, 1.0f, kOffset});
    ram.add<engine::BoxCollider>().size = {1.8f, 1.2f, 1.8f};
    auto& body = ram.add<engine::Rigidbody>();
    body.mass = 900;
    body.useGravity = false;
    body.setVelocity({16, 0, 0});
    float heldAt = -1;
    for (int i = 0; i < 50 * 4 && heldAt < 0; ++i) {
        step();
        if (state(car).held) heldAt = static_cast<float>(i) * kDt;
    }
    ASSERT_GE(heldAt, 0) << "never knocked";
    const auto* horn = scene->find("Traffic Horn")->get<engine::AudioSource>();
    EXPECT_TRUE(horn->isPlaying()) << "the driver says nothing";
    run(traffic->settings.knockStop - 1);
    EXPECT_EQ(state(car).speed, 0);
    run(3);
    EXPECT_FALSE(state(car).held);
    EXPECT_GT(state(car).speed, 1);
}

TEST_F(TrafficYard, AClosedRoadIsNotDrivenAndTrafficStopsShortOfIt) {
    addCar();
    traffic->settings.maxVehicles = 10;
    auto& gate = scene->create("Gate");
    traffic->addBarrier(&gate, {0, 0, 40}, {12, 3, 1});
    auto onNorthArm = [&](float beyond) {
        for (const auto& v : traffic->vehicles()) {
            const Vec3 p = v.object->transform().position();
            if (std::fabs(p.x) < kBox && p.z > beyond) return true;
        }
        return false;
    };
    bool entered = false;
    for (int i = 0; i < 60 * 5 && !entered; ++i) {
        step(10);
        entered = onNorthArm(kBox + 3);
    }
    EXPECT_FALSE(entered) << "drove into the closed road";
    // One put down behind the gate stops short of it.
    traffic->settings.autoSpawn = false;
    traffic->clear();
    engine::GameObject* car = traffic->spawn(0, {kOffset, 0, 70}, 8);
    ASSERT_TRUE(car);
    run(12);
    EXPECT_LT(state(car).speed, 0.05f);
    EXPECT_GT(car->transform().position().z - 2.1f, 40.5f);
    EXPECT_LT(car->transform().position().z - 2.1f, 44);
    // Opened, it is driven again.
    gate.setActive(false);
    traffic->settings.autoSpawn = true;
    bool through = false;
    for (int i = 0; i < 90 * 5 && !through; ++i) {
        step(10);
        for (const auto& v : traffic->vehicles())
            through = through || (std::fabs(v.object->transform().position().x) < kBox &&
                                  v.object->transform().position().z > 45 && v.object.get() != car);
    }
    EXPECT_TRUE(through);
}

TEST_F(TrafficYard, LampsFollowTheDayAndNightSwitch) {
    traffic->settings.autoSpawn = false;
    addCar();
    auto& eye = scene->create("Eye");
    eye.transform().setPosition({-40, 2, 0});
    traffic->viewer = &eye;
    traffic->settings.lampDistance = 30;
    std::vector<engine::GameObject*> cars{traffic->spawn(0, {-50, 0, kOffset}),
                                          traffic->spawn(0, {60, 0, -kOffset})};
    step();
    auto lit = [](engine::GameObject* o) {
        const TrafficVehicle* v = o->get<TrafficVehicle>();
        return v->lightsOn() && v->headGlass->emission.r > 0.5f && v->beams.front()->activeInHierarchy();
    };
    facilities::traffic::setVehicleLights(true);
    cars.push_back(traffic->spawn(0, {-80, 0, kOffset}));
    run(1);
    for (auto* o : cars) EXPECT_TRUE(lit(o)) << o->transform().position().x;
    // Only the lamps near the viewer light the road; far off the glass still glows.
    EXPECT_TRUE(cars[0]->get<TrafficVehicle>()->headLamp->enabled());
    EXPECT_FALSE(cars[1]->get<TrafficVehicle>()->headLamp->enabled());
    facilities::traffic::setVehicleLights(false);
    step();
    for (auto* o : cars) {
        EXPECT_FALSE(lit(o));
        EXPECT_FALSE(o->get<TrafficVehicle>()->headLamp->enabled());
    }
    traffic->setLights(true);
    EXPECT_TRUE(lit(cars[2]));
    traffic->setLights(false);
}

TEST_F(TrafficYard, VehiclesAppearOnlyOutOfSightAndStayWithinTheirNumber) {
    addCar();
    auto& wall = scene->create("Wall");
    wall.isStatic = true;
    wall.transform().setPosition({30, 3, 30});
    wall.add<engine::BoxCollider>().size = {20, 6, 20};
    auto& eye = scene->create("Eye");
    traffic->viewer = &eye;
    auto& s = traffic->settings;
    s.maxVehicles = 10;
    s.minSpawnDistance = 30;
    s.maxSpawnDistance = 130;
    s.despawnDistance = 80;
    int joined = 0, left = 0;
    traffic->left.subscribe([&](engine::GameObject&) { ++left; });
    traffic->joined.subscribe([&](engine::GameObject& o) {
        ++joined;
        const Vec3 p = o.transform().position() + Vec3(0, 1.2f, 0), e = eye.transform().position();
        const float d = flatDistance(p, e);
        EXPECT_GE(d, s.minSpawnDistance - 0.01f);
        const bool behind = glm::dot(glm::normalize(p - e), eye.transform().forward()) <
                            std::cos(s.viewHalfAngle * engine::kDeg2Rad);
        // Hidden by the wall: the sight line passes through its box.
        bool hidden = false;
        for (float t = 0.02f; t < 0.98f && !hidden; t += 0.01f) {
            const Vec3 q = e + (p - e) * t;
            hidden = std::fabs(q.x - 30) < 10 && std::fabs(q.z - 30) < 10 && q.y < 6;
        }
        EXPECT_TRUE(behind || hidden) << "appeared in sight at " << p.x << " " << p.z;
    });
    // The viewer walks the town, looking this way and that.
    const struct {
        Vec3 at;
        float yaw;
    } walk[] = {
        {{0, 2, -50}, 0}, {{-60, 2, 10}, 90}, {{10, 2, 14}, 45}, {{70, 2, -5}, 270}, {{-5, 2, 70}, 180}};
    for (const auto& w : walk) {
        eye.transform().setPositionAndRotation(w.at, engine::euler(0, w.yaw, 0));
        for (int i = 0; i < 20 * 5; ++i) {
            step(10);
            ASSERT_LE(traffic->vehicleCount(), s.maxVehicles);
        }
    }
    EXPECT_GT(joined, s.maxVehicles) << "nothing came and went as the viewer moved";
    EXPECT_GT(left, 0);
}

std::vector<std::uint64_t> drive(TrafficYard& yard, std::uint64_t seed) {
    yard.open(seed);
    yard.addCar(2);
    yard.addCar(1, {2.5f, 2.8f, 10.5f}, true);
    yard.traffic->settings.maxVehicles = 10;
    std::vector<std::uint64_t> out;
    for (int second = 0; second < 40; ++second) {
        yard.run(1);
        std::uint64_t h = 1469598103934665603ull;
        for (const auto& v : yard.traffic->vehicles()) {
            const Vec3 p = v.object->transform().position();
            for (float x : {p.x, p.z, v.speed}) {
                h ^= static_cast<std::uint64_t>(std::lround(x * 1000));
                h *= 1099511628211ull;
            }
            h ^= static_cast<std::uint64_t>(v.type);
        }
        out.push_back(h);
    }
    return out;
}

TEST_F(TrafficYard, TheSameSeedGivesTheSameTraffic) {
    const auto a = drive(*this, 5), b = drive(*this, 5), c = drive(*this, 6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace

// Vehicles that leave are hidden for the next arrivals of their kind, but only a few of each:
// as the mix of kinds drifts over a long game, the hidden ones do not pile up.
TEST_F(TrafficYard, OnlyAFewVehiclesOfEachKindAreKeptForReuse) {
    const int kinds[] = {addCar(), addCar(), addCar()};
    auto inScene = [&] {
        int n = 0;
        for (engine::GameObject* o : scene->roots()) n += o->name == "Box Car";
        return n;
    };
    for (int round = 0; round < 2; ++round)
        for (int kind : kinds) {
            int spawned = 0;
            for (float x = -90; x <= 90; x += 20) spawned += traffic->spawn(kind, {x, 0, -2}, 0) != nullptr;
            ASSERT_GE(spawned, 6);
            step();
            traffic->clear();
            step();
        }
    EXPECT_LE(inScene(), 3 * 3);
    // Those kept come back into service.
    EXPECT_NE(traffic->spawn(kinds[0], {0, 0, -2}, 0), nullptr);
    step();
    EXPECT_LE(inScene(), 3 * 3);
}
