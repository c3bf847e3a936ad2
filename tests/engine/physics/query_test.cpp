/*
 * Checks rays, sphere sweeps, overlaps and closest-point helpers against small scenes whose
 * answers can be worked out by hand. The tests place shapes with the World builders and mostly
 * query at once, without running a frame, so a query has to see the scene as it stands at that
 * moment. The sizes given to box are full extents, while overlapBox takes half extents. Logged
 * errors fail a test at TearDown, so the test that provokes them clears the log itself.
 */
#include <gtest/gtest.h>

#include "engine/physics/world_fixture.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {

/// A floor of two triangles, wound the engine's way (clockwise seen from above).
MeshPtr floorMesh(float half) {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
    // Both triangles share the diagonal from corner 0 to corner 2. With half = 5 the first has
    // edges (0, 0, 10) and (10, 0, 10), whose cross product is (0, 100, 0), so its front looks up.
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace

TEST_F(World, RayFindsTheNearestSolidWithPointNormalAndDistance) {
    box("near", {0, 0, 5}, {2, 2, 1});
    box("far", {0, 0, 9}, {2, 2, 1});
    box("veil", {0, 0, 2}, {2, 2, 0.2f}, true);
    // The direction has length 2 on purpose: the distance must still come out in world units. The
    // near box is 1 deep and centred at z = 5, so its face is at 4.5, and a ray that didn't
    // normalise would report 2.25.
    auto hit = physics->raycast({0, 0, 0}, {0, 0, 2}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name, "near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);

    auto withTriggers = physics->raycast({0, 0, 0}, {0, 0, 1}, 100, {.hitTriggers = true});
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->gameObject()->name, "veil");

    // 4.4 stops just short of the solid face at 4.5, and the veil at 1.9 doesn't count because
    // triggers are left out by default.
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, -1}, 100));
}

TEST_F(World, RaySkipsTheColliderItStartsInside) {
    box("room", {0, 0, 0}, {4, 4, 4});
    // The ball covers z from -0.5 to 1.5 and the room reaches 2 on each side, so the origin lies
    // inside both shapes and neither may answer.
    auto& rb = ball("wheel", {0, 0, 0.5f}, 1);
    rb.isKinematic = true;
    box("wall", {0, 0, 6}, {4, 4, 1});
    auto hit = physics->raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name, "wall");
    EXPECT_EQ(physics->raycastAll({0, 0, 0}, {0, 0, 1}, 100).size(), 1u);
    // A sweep follows the same rule for shapes its sphere already overlaps at the start.
    auto sweep = physics->sphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 100);
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->gameObject()->name, "wall");
}

TEST_F(World, RayAllListsEachColliderOnceNearestFirst) {
    // Created farthest first, so creation order can't be mistaken for sorting by distance.
    for (int i = 3; i >= 1; --i) box(fmt::format("b{}", i), {0, 0, i * 3.0f}, {1, 1, 1});
    auto hits = physics->raycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name, "b1");
    EXPECT_EQ(hits[2].gameObject()->name, "b3");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(World, QueriesHonourLayersAndTheIgnoredObject) {
    auto& glass = box("glass", {0, 0, 2}, {2, 2, 0.1f});
    // The layer changes after the collider was added, and the queries below must already go by the
    // new value.
    glass.gameObject().layer = 5;
    box("wall", {0, 0, 4}, {2, 2, 0.1f});
    EXPECT_EQ(physics->raycast({0, 0, 0}, {0, 0, 1})->gameObject()->name, "glass");
    EXPECT_EQ(physics->raycast({0, 0, 0}, {0, 0, 1}, 100, {.layers = ~layerBit(5)})->gameObject()->name,
              "wall");
    EXPECT_EQ(
        physics->raycast({0, 0, 0}, {0, 0, 1}, 100, {.ignore = &glass.gameObject()})->gameObject()->name,
        "wall");
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 100, {.layers = layerBit(7)}));
    // The town's fixed pieces left out: the glass is one, the wall (say, a lorry's side) is not.
    scene->find("wall")->isStatic = false;
    EXPECT_EQ(physics->raycast({0, 0, 0}, {0, 0, 1}, 100, {.skipStatic = true})->gameObject()->name, "wall");
    // The half extent of 1.5 makes the box span z from 1.5 to 4.5, which takes in both pieces, so
    // the single result comes from skipStatic and not from reach.
    const auto inBox = physics->overlapBox({0, 0, 3}, {1, 1, 1.5f}, identity(), {.skipStatic = true});
    ASSERT_EQ(inBox.size(), 1u);
    EXPECT_EQ(inBox[0]->gameObject().name, "wall");
}

TEST_F(World, CarRaysSkipTheCarsOwnShapesAndTriggers) {
    // What a ray-cast wheel needs: a ray down from inside the car that meets only the road.
    ground();
    auto& car = object("car", {0, 1, 0});
    car.add<BoxCollider>().size = {2, 1, 4};
    auto& bumper = scene->create("bumper", &car.transform());
    bumper.transform().setLocalPosition({0, -0.6f, 2});
    // In world space the bumper spans y from 0.25 to 0.55 at z = 2, right between the ray's start
    // at y = 1 and the road at y = 0.
    bumper.add<BoxCollider>().size = {2, 0.3f, 0.3f};
    auto& rb = car.add<Rigidbody>();
    rb.isKinematic = true;
    // The puddle's top is at y = 0.2, so a ray that stopped at triggers would report 0.8 and not
    // 1.0.
    box("puddle", {0, 0.1f, 2}, {3, 0.2f, 3}, true);
    auto hit = physics->raycast({0, 1, 2}, {0, -1, 0}, 5, {.ignore = &car});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name, "ground");
    EXPECT_NEAR(hit->distance, 1.0f, 1e-3f);
    auto wheel = physics->sphereCast({0, 1, 2}, 0.3f, {0, -1, 0}, 5, {.ignore = &car});
    ASSERT_TRUE(wheel);
    // The sphere touches the road when its centre is 0.3 above it, after travelling 1 - 0.3 = 0.7.
    EXPECT_NEAR(wheel->distance, 0.7f, 1e-2f);
    // Without the ignore the bumper, a child shape of the body, answers.
    EXPECT_EQ(physics->raycast({0, 1, 2}, {0, -1, 0}, 5)->gameObject()->name, "bumper");
    EXPECT_EQ(physics->raycast({0, 1, 2}, {0, -1, 0}, 5)->rigidbody(), &rb);
}

TEST_F(World, MeshFloorIsHitFromAboveOnly) {
    auto& o = object("floor");
    o.isStatic = true;
    o.add<MeshCollider>().mesh = floorMesh(5);
    auto down = physics->raycast({1, 2, 1}, {0, -1, 0}, 10);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 2, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1, 1e-3f);
    EXPECT_GE(down->triangleIndex, 0);
    // Coming from below, the ray meets the back of both triangles and passes through.
    EXPECT_FALSE(physics->raycast({1, -2, 1}, {0, 1, 0}, 10));
}

TEST_F(World, OverlapsAreExactAndNearestFirst) {
    box("cube", {3, 0, 0}, {1, 1, 1});
    // Its nearest corner is at (0.95, 0.95), about 1.34 from the origin and so outside radius 1.
    box("corner", {1.2f, 1.2f, 0}, {0.5f, 0.5f, 0.5f});  // bounds touch the sphere, the shape does not
    ball("close", {0, 0, 1.2f}, 0.5f).isKinematic = true;
    box("zone", {0, 0, 0}, {1, 1, 1}, true);
    auto found = physics->overlapSphere({0, 0, 0}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name, "close");
    EXPECT_EQ(physics->overlapSphere({0, 0, 0}, 1.0f, {.hitTriggers = true}).size(), 2u);
    // Ordered by the gap to the nearest surface: close at 0.7, corner at about 1.34, cube at 2.5.
    auto wide = physics->overlapSphere({0, 0, 0}, 3.0f);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0]->gameObject().name, "close");
    EXPECT_EQ(wide[2]->gameObject().name, "cube");
    auto boxed = physics->overlapBox({3, 0, 0}, {0.2f, 0.2f, 0.2f});
    ASSERT_EQ(boxed.size(), 1u);
    EXPECT_EQ(boxed[0]->gameObject().name, "cube");
    // The cube's top is at y = 0.5. The sphere's lowest point is at 0.45 here, and at 0.55 in the
    // next check.
    EXPECT_TRUE(physics->checkSphere({3, 0.7f, 0}, 0.25f));
    EXPECT_FALSE(physics->checkSphere({3, 0.8f, 0}, 0.25f));
}

TEST_F(World, QueriesSeeCollidersAddedAndRemovedThisFrame) {
    auto& b = box("new", {0, 0, 3}, {1, 1, 1});
    EXPECT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}));
    b.setEnabled(false);
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}));
    // Enabled again first, so that the miss at the end is owed to the destroy and not to the
    // disabling.
    b.setEnabled(true);
    scene->destroy(b.gameObject());
    rt.frame(1.0f / 60);
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(World, NonFiniteQueriesAreRefused) {
    box("wall", {0, 0, 3}, {1, 1, 1});
    const float nan = std::nanf("");
    EXPECT_FALSE(physics->raycast({nan, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(physics->sphereCast({0, 0, 0}, 0.5f, {0, nan, 1}));
    EXPECT_TRUE(physics->overlapSphere({0, 0, INFINITY}, 1).empty());
    EXPECT_EQ(log.errors.size(), 3u);
    // Each refused query logged one error. They are cleared because TearDown turns whatever is
    // left into failures.
    log.errors.clear();
}

TEST_F(World, ColliderGeometryHelpers) {
    auto& b = box("b", {2, 0, 0}, {2, 2, 2});
    b.transform().setEulerAngles({0, 45, 0});
    rt.frame(1.0f / 60);
    const Vec3 p = b.closestPoint({10, 0, 0});
    // Turned by 45 degrees, the 2 x 2 footprint points a corner along x, half a diagonal from the
    // centre: 2 + 1.414 = 3.414.
    EXPECT_NEAR(p.x, 2 + std::sqrt(2.0f), 1e-3f);
    // A point inside the box is its own closest point.
    EXPECT_EQ(b.closestPoint({2, 0.5f, 0}), Vec3(2, 0.5f, 0));
    const Bounds bb = b.bounds();
    EXPECT_NEAR(bb.max.x, 2 + std::sqrt(2.0f), 0.05f);
}
