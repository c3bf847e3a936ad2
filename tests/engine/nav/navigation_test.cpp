/*
 * Bakes walkable meshes from scene geometry or hand-made triangles, then checks queries, paths and
 * walking agents on them. Most tests share a yard: the fixture lays out boxes, bakes them and
 * hands the mesh to the navigation system, and a test that adds boxes or agent types bakes again.
 * Agents are given a destination, frames are run, and the transform or the remaining distance
 * shows how far they got. Expected positions come from the box sizes less the agent's radius, with
 * a margin for the mesh's cells.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_sources.hpp"
#include "engine/physics/world_fixture.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {

/// A 20 m yard cut by a wall with a way round at each end, and an island out of reach.
struct Yard : World {
    // Boxes are given by centre and size. The floor's top is at y = 0 and reaches 10 m each way;
    // the wall spans x -6 to 6, leaving 4 m at each end; the island starts at x = 28.
    void SetUp() override {
        box("floor", {0, -0.5f, 0}, {20, 1, 20});
        box("wall", {0, 1, 0}, {12, 2, 0.4f});
        box("island", {30, -0.5f, 0}, {4, 1, 4});
        bake();
    }
    // Geometry is collected at the time of the call, so boxes added later need another bake.
    void bake(NavBuildSettings s = {}) {
        std::string why;
        auto mesh = bakeNavMesh(collectNavGeometry(*scene), s, &why);
        // ASSERT_TRUE needs a function returning void and leaves only this one; when it fails
        // during SetUp, the test body is not run either.
        ASSERT_TRUE(mesh) << why;
        nav->setNavMesh(mesh);
    }
    // The speed of 3 m/s is what the running times in the tests are reckoned from: 10 m takes a
    // little over 3 s.
    NavAgent& walker(const std::string& name, const Vec3& at) {
        auto& a = object(name, at).add<NavAgent>();
        a.speed = 3;
        return a;
    }
};

/// Distance across the ground, ignoring how high the mesh lies.
float across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A flat 10 m square at y = 0. Both index lists describe the same two triangles; swapping the last
// two indices of each turns its face from up to down.
MeshPtr quad(bool engineWinding) {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    m->indices = engineWinding ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                               : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
    return m;
}

}  // namespace

TEST(NavBake, FloorsAreFoundByTheEngineWinding) {
    NavGeometry up, down;
    up.addMesh(*quad(true), Mat4(1));
    down.addMesh(*quad(false), Mat4(1));
    auto mesh = bakeNavMesh(up, {});
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->polygonCount(), 0);
    const Mesh surface = mesh->surfaceMesh();
    ASSERT_GT(surface.triangleCount(), 0u);
    Bounds b;
    for (const Vec3& v : surface.positions) b.encapsulate(v);
    EXPECT_NEAR(b.size().x, 10 - 2 * 0.5f, 0.7f);  // eroded by the agent's radius, to a cell
    std::string why;
    // Faces pointing down give no floor, so the bake returns nothing and puts the reason in why.
    EXPECT_FALSE(bakeNavMesh(down, {}, &why));
    EXPECT_FALSE(why.empty());
    // A mirroring matrix turns the triangles over; addMesh keeps them facing up.
    NavGeometry mirrored;
    // A scale of -1 along x alone reverses the winding, which would make this the same case as the
    // downward quad if the order were left as it is.
    mirrored.addMesh(*quad(true), glm::scale(Mat4(1), Vec3(-1, 1, 1)));
    EXPECT_TRUE(bakeNavMesh(mirrored, {}));
}

TEST(NavBake, AWorkerThreadGivesTheSameMesh) {
    NavGeometry g;
    g.addBox(Mat4(1), {0, -0.5f, 0}, {60, 1, 60});
    g.addBox(Mat4(1), {0, 1, 0}, {30, 2, 1});
    NavBuildSettings s;
    auto here = bakeNavMesh(g, s);
    s.threads = 3;
    auto there = bakeNavMeshAsync(g, s).get();
    ASSERT_TRUE(here && there);
    // The 60 m floor has to span several tiles, or there would be little work to share among the
    // three threads.
    EXPECT_GT(here->tileCount(), 4);
    EXPECT_EQ(here->polygonCount(), there->polygonCount());
    EXPECT_EQ(here->surfaceMesh().triangleCount(), there->surfaceMesh().triangleCount());
}

TEST_F(Yard, AgentRoundsTheWallAndArrives) {
    auto& a = walker("walker", {0, 0, -5});
    ASSERT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.setDestination({0, 0, 5}));
    EXPECT_TRUE(a.pathPending());
    EXPECT_NEAR(a.remainingDistance(), 10, 0.1f);  // a straight guess while planning
    // Setting a destination only asks for a path; it is planned while frames run, and two are
    // enough here.
    rt.frame(1.0f / 60);
    rt.frame(1.0f / 60);
    ASSERT_FALSE(a.pathPending());
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    const float planned = a.remainingDistance();
    // The way round clears the wall's end at 6 m by the 0.5 m radius. Each half is about
    // hypot(6.5, 5) = 8.2 m, so the whole is about 16.4 m against 10 m straight across.
    EXPECT_GT(planned, 2 * std::hypot(6.5f, 5.0f) - 0.5f);
    EXPECT_GE(a.pathCorners().size(), 3u);
    float last = planned;
    bool crossedWall = false;
    // At 3 m/s the 16.4 m take about 5.5 s; the 12 s limit only ends the loop if the agent gets
    // stuck.
    for (int i = 0; i < 60 * 12 && a.remainingDistance() > 0.05f; ++i) {
        rt.frame(1.0f / 60);
        const Vec3 p = a.transform().position();
        crossedWall |= std::fabs(p.z) < 0.4f && std::fabs(p.x) < 6.0f;
        // The distance left may wobble by 5 cm between frames but must not grow more, as it would
        // if the agent turned back or planned a longer way.
        EXPECT_LE(a.remainingDistance(), last + 0.05f);
        last = a.remainingDistance();
    }
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(across(a.transform().position(), Vec3(0, 0, 5)), 0.1f);
    EXPECT_NEAR(a.transform().position().y, 0, 0.06f);
    EXPECT_TRUE(a.hasPath());
    run(0.5f);
    EXPECT_LT(length(a.velocity()), 0.05f);
    // It faced the way it walked: north, at the end.
    EXPECT_GT(a.transform().forward().z, 0.3f);
}

TEST_F(Yard, NearestPointAnswersWithinTheRadiusOnly) {
    auto on = nav->samplePosition({3, 1, 3}, 2);
    ASSERT_TRUE(on);
    EXPECT_NEAR(on->position.y, 0, 0.15f);
    // The point is straight above the floor, so the nearest spot keeps its x and lies about 1 m
    // away.
    EXPECT_NEAR(on->position.x, 3, 0.01f);
    EXPECT_NEAR(on->distance, 1, 0.15f);
    // At 5 m up the floor is out of the 2 m radius.
    EXPECT_FALSE(nav->samplePosition({3, 5, 3}, 2));
    EXPECT_FALSE(nav->samplePosition({3, 1, 3}, 2, 0));                // no area allowed
    EXPECT_FALSE(nav->samplePosition({3, 1, 3}, 2, kAllNavAreas, 4));  // no mesh for that type
    // Inside the wall: the nearest floor beside it.
    auto beside = nav->samplePosition({2, 0, 0}, 2);
    ASSERT_TRUE(beside);
    // The wall's face is 0.2 m from its middle and the mesh keeps another 0.5 m away: 0.7 m on
    // either side.
    EXPECT_NEAR(std::fabs(beside->position.z), 0.7f, 0.35f);
}

TEST_F(Yard, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    auto path = nav->calculatePath({0, 0, -5}, {30, 0, 0});
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    // The floor ends at x = 10 and the mesh 0.5 m before it, so 9.5 is as near to the island as
    // one can walk.
    EXPECT_NEAR(path.corners.back().x, 9.5f, 0.5f);
    EXPECT_EQ(nav->calculatePath({0, 0, -5}, {-5, 0, -5}).status, NavPathStatus::Complete);
    // Partial means the target lies on some mesh that cannot be reached from the start; Invalid,
    // as here, that there is no mesh near the target.
    EXPECT_EQ(nav->calculatePath({0, 0, -5}, {100, 0, 0}).status, NavPathStatus::Invalid);

    auto& a = walker("walker", {0, 0, -5});
    ASSERT_TRUE(a.setDestination({30, 0, 0}));
    run(8);
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Partial);
    EXPECT_NEAR(a.transform().position().x, 9.5f, 0.5f);
    EXPECT_LT(a.remainingDistance(), 0.1f);
    EXPECT_FALSE(a.setDestination({100, 0, 100}));  // nowhere near the mesh
}

TEST_F(Yard, AgentsOffTheMeshWaitAndWarpingPlacesThem) {
    auto& a = walker("lost", {100, 0, 100});
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.setDestination({0, 0, 5}));
    EXPECT_FALSE(a.hasPath());
    // Without a path the distance is 0, the same as on arrival, so hasPath() is needed to tell the
    // two apart.
    EXPECT_EQ(a.remainingDistance(), 0);
    // A refused warp leaves the agent unplaced; the next one, onto the floor, puts it on the mesh
    // at once, without a frame.
    EXPECT_FALSE(a.warp({50, 0, 50}));
    EXPECT_TRUE(a.warp({-5, 0, -5}));
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_NEAR(a.transform().position().x, -5, 0.01f);
    ASSERT_TRUE(a.setDestination({-5, 0, -8}));
    run(0.5f);
    // Setting the position is a teleport that keeps the destination.
    a.transform().setPosition({5, 0, -8});
    run(0.1f);
    EXPECT_TRUE(a.isOnNavMesh());
    // In 0.1 s the agent walks at most 0.3 m from x = 5 towards -5, so it must be between 4 and 5:
    // moved, and still on its way.
    EXPECT_LT(a.transform().position().x, 5.0f);
    EXPECT_GT(a.transform().position().x, 4.0f);
    run(5);
    EXPECT_LT(across(a.transform().position(), Vec3(-5, 0, -8)), 0.1f);
    // Off the mesh again: unplaced until it comes back.
    a.transform().setPosition({200, 0, 0});
    run(0.1f);
    EXPECT_FALSE(a.isOnNavMesh());
    a.transform().setPosition({1, 0, -8});
    run(0.1f);
    EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(Yard, NonFiniteTargetsAreRefusedAndTheAgentWalksOn) {
    auto& a = walker("a", {-5, 0, -5});
    ASSERT_TRUE(a.setDestination({-5, 0, -8}));
    run(0.2f);
    const float nan = std::nanf("");
    EXPECT_FALSE(a.setDestination({nan, 0, 0}));
    EXPECT_FALSE(a.warp({0, INFINITY, 0}));
    EXPECT_FALSE(nav->samplePosition({nan, 0, 0}, 1));
    EXPECT_FALSE(nav->samplePosition({0, 0, 0}, INFINITY));
    EXPECT_FALSE(nav->raycast({0, 0, 0}, {nan, 0, 0}));
    Random random(1);
    EXPECT_FALSE(nav->randomPoint({0, 0, 0}, nan, random));
    // One error for each of the six refused calls: setDestination, warp, two samplePosition,
    // raycast and randomPoint.
    EXPECT_EQ(log.errors.size(), 6u);
    log.errors.clear();
    // The walk asked for before still stands.
    EXPECT_TRUE(a.hasPath());
    run(3);
    EXPECT_LT(across(a.transform().position(), Vec3(-5, 0, -8)), 0.1f);
}

TEST_F(Yard, AFullCrowdMakesLateAgentsWait) {
    nav->setMaxAgents(2);
    // Baked again so that the mesh is installed with the limit of two already set.
    bake();
    auto& a = walker("a", {-5, 0, -5});
    walker("b", {-3, 0, -5});
    auto& c = walker("c", {-1, 0, -5});
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_FALSE(c.isOnNavMesh());
    EXPECT_EQ(log.warnings.size(), 1u);
    run(0.1f);
    EXPECT_EQ(log.warnings.size(), 1u);  // said once
    EXPECT_FALSE(c.isOnNavMesh());
    // The place freed here goes to c within the next frames, without c asking again.
    scene->destroy(a.gameObject());
    run(0.1f);
    EXPECT_TRUE(c.isOnNavMesh());
    EXPECT_EQ(nav->agentCount(), 2);
}

TEST_F(Yard, StoppingDistanceAndPausing) {
    auto& a = walker("walker", {-5, 0, -5});
    a.stoppingDistance = 2;
    ASSERT_TRUE(a.setDestination({5, 0, -5}));
    run(6);
    EXPECT_NEAR(a.transform().position().x, 3, 0.3f);
    // The distance still runs to the destination, so an agent that stopped 2 m short reports 2,
    // not 0.
    EXPECT_NEAR(a.remainingDistance(), 2.0f, 0.1f);

    a.stoppingDistance = 0;
    ASSERT_TRUE(a.setDestination({-5, 0, -8}));
    run(0.5f);
    a.setStopped(true);
    run(1.0f);
    // Taken after a second, so that slowing down is not counted as drifting.
    const Vec3 held = a.transform().position();
    run(1.0f);
    EXPECT_LT(distance(held, a.transform().position()), 0.01f);
    EXPECT_TRUE(a.hasPath());
    a.setStopped(false);
    run(6);
    EXPECT_LT(across(a.transform().position(), Vec3(-5, 0, -8)), 0.1f);
}

TEST_F(Yard, RaysAndRandomPointsStayOnTheMesh) {
    auto hit = nav->raycast({0, 0, -5}, {0, 0, 5});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.z, -0.2f - 0.5f, 0.35f);  // the wall, less the agent's radius
    // The normal points back at the start of the ray, towards -z.
    EXPECT_LT(hit->normal.z, -0.9f);
    // x = -8 lies between the mesh's edge at -9.5 and the wall's cleared end at -6.5, so the ray
    // meets nothing.
    EXPECT_FALSE(nav->raycast({-8, 0, -5}, {-8, 0, 5}));  // round the end of the wall
    Random r(7);
    for (int i = 0; i < 20; ++i) {
        auto p = nav->randomPoint({-5, 0, -5}, 3, r);
        ASSERT_TRUE(p);
        EXPECT_LE(std::hypot(p->x + 5, p->z + 5), 3.0f);
        EXPECT_TRUE(nav->samplePosition(*p, 0.1f));
    }
    EXPECT_FALSE(nav->randomPoint({100, 0, 100}, 3, r));
}

TEST_F(Yard, AreasSteerPathsAndMasks) {
    // A strip of area 3 across the west of the yard, leaving a gap at its end.
    auto& strip = box("strip", {-5.5f, 0.02f, -5}, {7, 0.04f, 1});
    strip.gameObject().add<NavArea>().area = 3;
    bake();
    // Each area has one bit in the mask; clearing bit 3 forbids the strip.
    const std::uint32_t noStrip = kAllNavAreas & ~(1u << 3);
    auto through = nav->calculatePath({-4, 0, -8}, {-4, 0, -2});
    EXPECT_EQ(through.status, NavPathStatus::Complete);
    // Straight over the strip it is 6 m. Round its end at x = -2 it is about 2 * hypot(2, 2.5) + 1
    // = 7.4 m.
    EXPECT_LT(through.length(), 6.5f);
    auto around = nav->calculatePath({-4, 0, -8}, {-4, 0, -2}, noStrip);
    EXPECT_EQ(around.status, NavPathStatus::Complete);
    EXPECT_GT(around.length(), through.length() + 1);
    auto onStrip = nav->samplePosition({-4, 0, -5}, 0.5f);
    ASSERT_TRUE(onStrip);
    EXPECT_EQ(onStrip->area, 3);
    nav->setAreaCost(3, 10);
    // Nothing is forbidden now, but at cost 10 the 1 m of strip weighs more than the 1.4 m of
    // detour, so the path goes round by choice.
    EXPECT_NEAR(nav->calculatePath({-4, 0, -8}, {-4, 0, -2}).length(), around.length(), 0.1f);
}

TEST_F(Yard, EachAgentTypeWalksItsOwnMesh) {
    // A gap of 1.8 m: a walker fits, a cart does not.
    box("west", {-5.45f, 1, 3}, {9.1f, 2, 0.4f});
    box("east", {5.45f, 1, 3}, {9.1f, 2, 0.4f});
    bake();
    NavBuildSettings wide;
    wide.agent = {.id = 1, .radius = 1.0f, .height = 1.5f};
    // This mesh is for agent type 1 and is added beside the default type's, which the next query
    // still uses.
    bake(wide);
    EXPECT_EQ(nav->calculatePath({-8, 0, -5}, {0, 0, 6}).status, NavPathStatus::Complete);
    EXPECT_EQ(nav->calculatePath({-8, 0, -5}, {0, 0, 6}, kAllNavAreas, 1).status, NavPathStatus::Partial);
    auto& cart = walker("cart", {-8, 0, -5});
    cart.agentType = 1;
    cart.radius = 1;
    // The type was changed after the agent was added; a few frames let it move over to its own
    // mesh.
    run(0.05f);
    EXPECT_TRUE(cart.isOnNavMesh());
    ASSERT_TRUE(cart.setDestination({0, 0, 6}));
    run(8);
    EXPECT_EQ(cart.pathStatus(), NavPathStatus::Partial);
    // The wall's face is at z = 2.8, so a cart of 1 m radius stops near 1.8.
    EXPECT_LT(cart.transform().position().z, 3);
    EXPECT_GT(cart.transform().position().z, 1);
}

TEST_F(Yard, AgentWithAColliderFiresTriggersAndCrowdsAvoidEachOther) {
    // The trigger fills x -10 to -6 and z -0.5 to 0.5, the whole passage beside the wall, so
    // neither agent can go round it.
    auto& door = box("door", {-8, 1, 0}, {4, 2, 1}, true);
    auto& doorLog = door.gameObject().add<Contacts>();
    auto& a = walker("a", {-8, 0, -5});
    a.gameObject().add<CapsuleCollider>().radius = 0.4f;
    auto& b = walker("b", {-8, 0, 5});
    ASSERT_TRUE(a.setDestination({-8, 0, 5}));
    ASSERT_TRUE(b.setDestination({-8, 0, -5}));
    float closest = 100;
    for (int i = 0; i < 60 * 8; ++i) {
        rt.frame(1.0f / 60);
        closest = std::min(closest, distance(a.transform().position(), b.transform().position()));
    }
    EXPECT_GT(closest, 0.8f);  // they stepped round each other
    EXPECT_LT(across(a.transform().position(), Vec3(-8, 0, 5)), 0.3f);
    // Only a has a collider, so b passes the door without leaving an entry.
    EXPECT_EQ(doorLog.journal, (std::vector<std::string>{"enter a", "exit a"}));
}

TEST_F(Yard, AgentCanLeaveItsTransformToTheGame) {
    auto& a = walker("walker", {-5, 0, -5});
    // The agent still walks in the simulation; only the copying to the transform is off.
    // nextPosition() tells where it has got to, for the game to use.
    a.updatePosition = false;
    a.updateRotation = false;
    a.transform().setEulerAngles({0, 90, 0});
    ASSERT_TRUE(a.setDestination({-5, 0, -8}));
    run(3);
    EXPECT_NEAR(a.transform().position().z, -5, 1e-4f);
    EXPECT_NEAR(a.transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_LT(across(a.nextPosition(), Vec3(-5, 0, -8)), 0.1f);
    EXPECT_LT(a.remainingDistance(), 0.1f);
}

TEST(NavScenes, ASceneChangeClearsMeshesAndColliders) {
    // Declared before the runtime, so it is destroyed after it.
    LogCapture log;
    Runtime rt;
    auto& nav = rt.addSystem(std::make_unique<Navigation>());
    auto& physics = rt.addSystem(std::make_unique<Physics>());
    rt.registerScene(0, "yard", [&nav](Scene& s) {
        auto& floor = s.create("floor");
        floor.isStatic = true;
        floor.transform().setPosition({0, -0.5f, 0});
        floor.add<BoxCollider>().size = {10, 1, 10};
        // The mesh is set before the walker is created, so the agent has something to stand on.
        nav.setNavMesh(bakeNavMesh(collectNavGeometry(s), {}));
        s.create("walker").add<NavAgent>();
        auto& keeper = s.create("keeper");
        keeper.add<SphereCollider>();
        s.surviveLoad(keeper);
    });
    rt.registerScene(1, "empty", [](Scene&) {});
    rt.loadSceneNow("yard");
    rt.frame(0.02f);
    EXPECT_EQ(nav.agentCount(), 1);
    // The floor's box and the keeper's sphere.
    EXPECT_EQ(physics.colliderCount(), 2);
    // The change is carried out in the frame that follows; loadSceneNow above does it during the
    // call.
    rt.loadScene("empty");
    rt.frame(0.02f);
    EXPECT_EQ(nav.navMesh(), nullptr);
    EXPECT_EQ(nav.agentCount(), 0);
    EXPECT_EQ(physics.colliderCount(), 1);  // the one kept across the load
    EXPECT_TRUE(physics.checkSphere({0, 0, 0}, 0.1f));
    EXPECT_TRUE(log.errors.empty());
}
