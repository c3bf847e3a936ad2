// Waypoint walkers: branches, turning back at a chain's end, the walker left without a waypoint,
// and the spawners' odd counts (the last child never used, a population of the limit plus one).
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "game/city/walkers/ped_spawners.hpp"
#include "game/city/walkers/waypoints.hpp"
#include "game/npc/people_world.hpp"

namespace {

// A walker that moves at 3 m/s and chooses its waypoints. Both components are needed: the
// navigator picks the destination, the controller walks there.
const engine::Template& walkerTemplate() {
    static const engine::Template t("Walker", [](engine::GameObject& root) {
        root.add<AiNavigationController>().movementSpeed = 3;
        root.add<WaypointNavigator>();
    });
    return t;
}

// Builds chains of waypoints in the yard and sets walkers on them. `chain` holds the parent of the
// latest line, which the spawner tests use as the object to put a spawner on.
struct Waypoints : PeopleWorld {
    engine::GameObject* chain = nullptr;

    /// Waypoints under one parent, linked in order, with no width.
    std::vector<NPCWaypoint*> line(std::vector<Vec3f> points) {
        chain = &scene->create("Walkway");
        std::vector<NPCWaypoint*> out;
        for (auto& p : points) {
            auto& o = scene->create("Waypoint", &chain->transform());
            o.transform().setPosition(p);
            auto& w = o.add<NPCWaypoint>();
            // With no width, a waypoint's position is exact and arrivals do not depend on chance.
            w.width = 0;
            if (!out.empty()) {
                // Links both ways. The first waypoint is left without a previous one and the last
                // without a next, which is what makes them ends.
                w.previousWaypoint = engine::Ref<NPCWaypoint>(out.back());
                out.back()->nextWaypoint = engine::Ref<NPCWaypoint>(w);
            }
            out.push_back(&w);
        }
        return out;
    }
    WaypointNavigator& walker(NPCWaypoint& first) {
        // A walker standing exactly on its destination waits there: start it a little aside.
        auto& o = scene->instantiate(walkerTemplate(), first.transform().position() + Vec3f(0.3f, 0, 0));
        auto& n = *o.get<WaypointNavigator>();
        // Set before any frame runs, so the navigator has its first waypoint when it starts.
        n.currentWaypoint = engine::Ref<NPCWaypoint>(first);
        return n;
    }
};

TEST_F(Waypoints, APointAcrossTheWalkwayLiesOnItsBreadth) {
    auto w = line({{0, 0, 0}});
    // A width of 4 allows 2 m to either side of the centre, across the walkway and not along it,
    // so z stays 0. Fifty draws give a point outside that range a fair chance to show.
    w[0]->width = 4;
    for (int i = 0; i < 50; ++i) {
        const Vec3f p = w[0]->GetPosition();
        EXPECT_LE(std::abs(p.x), 2.0f);
        EXPECT_FLOAT_EQ(p.z, 0);
    }
}

TEST_F(Waypoints, BranchRatioOneTakesTheFirstOfTwoBranchesAlways) {
    auto w = line({{0, 0, 0}, {0, 0, 4}});
    auto& left = scene->create("Left").add<NPCWaypoint>();
    left.transform().setPosition({-6, 0, 4});
    auto& right = scene->create("Right").add<NPCWaypoint>();
    right.transform().setPosition({6, 0, 4});
    w[0]->bracnhes = {engine::Ref<NPCWaypoint>(left), engine::Ref<NPCWaypoint>(right)};
    // A ratio of 1 rules out the plain next waypoint at (0, 0, 4). Ten walkers are tried because
    // the choice involves chance at lower ratios.
    w[0]->branchRatio = 1;
    for (int i = 0; i < 10; ++i) {
        WaypointNavigator& n = walker(*w[0]);
        // The walker starts 0.3 m from its waypoint, so it counts as arrived almost at once and
        // has chosen its next one within three frames.
        frames(3);
        EXPECT_EQ(n.currentWaypoint.get(), &left);
        scene->destroy(n.gameObject());
    }
}

TEST_F(Waypoints, AtAChainsEndTheWalkerTurnsBack) {
    auto w = line({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    // Whichever way it set out, a walker arriving at an end goes back the other way.
    WaypointNavigator& fromEnd = walker(*w[2]);
    WaypointNavigator& fromStart = walker(*w[0]);
    frames(2);
    EXPECT_EQ(fromEnd.currentWaypoint.get(), w[1]);
    // Direction 1 follows the previous links and 0 the next links. The last waypoint has no next,
    // so its walker must end up with 1; the first has no previous, so its walker ends with 0.
    EXPECT_EQ(fromEnd.direction, 1);
    EXPECT_EQ(fromStart.currentWaypoint.get(), w[1]);
    EXPECT_EQ(fromStart.direction, 0);
}

TEST_F(Waypoints, AWalkerAtALoneWaypointIsRemoved) {
    auto w = line({{0, 0, 3}});
    // Held as a `Ref`, which turns false once the object is destroyed; a plain reference would
    // dangle.
    engine::Ref<engine::GameObject> o = walker(*w[0]).gameObject().ref();
    seconds(3);
    EXPECT_FALSE(o) << "arrived with nowhere to go next";
}

TEST_F(Waypoints, TheLastChildNeverGetsAWalker) {
    auto w = line({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    // Walkers that stand where they are put.
    static const engine::Template standing("Standing",
                                           [](engine::GameObject& root) { root.add<WaypointNavigator>(); });
    auto& spawner = chain->add<PedSpawner>();
    spawner.pedPrefab = &standing;
    spawner.pedsToSpawn = 40;
    // One walker a frame makes about 20 by now, short of the 40 asked for; the 25 frames after
    // this take it past 40, when spawning has to have stopped.
    frames(20);
    EXPECT_LT(scene->findObjectsOfType<WaypointNavigator>().size(), 40u) << "one a frame";
    frames(25);
    int on[3] = {0, 0, 0};
    for (auto* n : scene->findObjectsOfType<WaypointNavigator>())
        for (int i = 0; i < 3; ++i) on[i] += n->currentWaypoint.get() == w[static_cast<std::size_t>(i)];
    // All 40 walkers stand on the first two waypoints. With so many draws, one of the two staying
    // empty by chance is next to impossible.
    EXPECT_EQ(on[0] + on[1], 40);
    EXPECT_GT(on[0], 0);
    EXPECT_GT(on[1], 0);
    EXPECT_EQ(on[2], 0);
}

// Adds a population spawner to a three-waypoint chain. The gates are separate markers, and
// distance is measured from the player, who stands in for the camera at the origin.
struct Population : Waypoints {
    // Puts every gate at the same point, `gateDistance` metres along x, so they are either all in
    // range or all out of it.
    PedSpawnerPRO& spawner(int gates, float gateDistance, bool pooling) {
        line({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
        auto& s = chain->add<PedSpawnerPRO>();
        s.peds = {&walkerTemplate()};
        s.time = 1;
        s.ObjectPooling = pooling;
        s._camera = player->ref();
        for (int i = 0; i < gates; ++i) s.Waypoint.push_back(marker("Gate", {gateDistance, 0, 0}).ref());
        return s;
    }
};

TEST_F(Population, GatesInRangeSpawnUpToTheLimitPlusOne) {
    struct Case {
        int gates;
        float distance;
        int after;
    } cases[] = {{9, 101, 0}, {9, 100, 3}, {90, 50, 21}};
    for (const Case& c : cases) {
        PedSpawnerPRO& s = spawner(c.gates, c.distance, false);
        frames(1);
        EXPECT_EQ(s.totalAi, c.after) << c.gates << " gates at " << c.distance << " m";
        scene->destroy(*chain);
        // Spawned walkers are cleared separately so that none is left over for the next case.
        for (auto* n : scene->findObjectsOfType<WaypointNavigator>()) scene->destroy(n->gameObject());
        frames(1);
    }
}

TEST_F(Population, WalkersAtTheDistanceAreRemovedOrPooled) {
    for (bool pooling : {false, true}) {
        PedSpawnerPRO& s = spawner(1, 0, pooling);
        s.maxDistance = 12;
        frames(1);
        ASSERT_EQ(s.totalAi, 1);
        engine::Ref<engine::GameObject> first = s.spawnedAi[0];
        // With no gates left, nothing can spawn to replace the walker, so a count of 0 comes from
        // its removal alone.
        s.Waypoint.clear();
        // Exactly `maxDistance` away: the limit is inclusive, so a walker at 12 m is already too
        // far.
        player->transform().setPosition(first->transform().position() + Vec3f(12, 0, 0));
        first->get<AiNavigationController>()->setEnabled(false);  // hold it at exactly 12 m
        // Called directly instead of waiting for its turn, while the distance is still exact.
        s.sweep();
        frames(1);
        EXPECT_EQ(s.totalAi, 0);
        // The count drops either way; the `Ref` tells the two apart, staying valid for a pooled
        // walker and turning false for a destroyed one.
        EXPECT_EQ(static_cast<bool>(first), pooling) << "pooled walkers are kept, others destroyed";
        if (pooling) {
            EXPECT_FALSE(first->activeSelf());
        }
        scene->destroy(*chain);
        frames(2);
        // Back to the origin, where the next round's gate stands, so that it is in range again.
        player->transform().setPosition({0, 0, 0});
    }
}

TEST_F(Population, EmptyListsSkipTheirWork) {
    // A chain with no children, on which both spawners then run; the path walker gets an empty
    // path as well.
    line({});
    auto& s = chain->add<PedSpawnerPRO>();
    s._camera = player->ref();
    s.Waypoint.push_back(marker("Gate", {0, 0, 0}).ref());
    auto& path = scene->create("Path Walker");
    path.add<Ped_Controller>().PATH = scene->create("Empty Path").ref();
    auto& single = chain->add<PedSpawner>();
    single.pedsToSpawn = 3;
    // Beyond the count below, the test rests on the fixture, which reports any error logged during
    // these 3 s as a failure.
    seconds(3);
    EXPECT_EQ(s.totalAi, 0) << "no templates";
}

}  // namespace
