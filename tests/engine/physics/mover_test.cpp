/*
 * Walks a capsule-shaped character against walls, stairs, slopes, corners, ceilings and other
 * bodies. The fixture creates the walker, remembers it as the current mover and drives it with one
 * move per frame, each with a small push down that keeps it on the ground. Tests then read the
 * position, the reported velocity and the hit flags. A test that walks several times destroys or
 * moves the walker in between, as the helpers act on the latest one only.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/world_fixture.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {

struct MoverWorld : World {
    CharacterMover* mover = nullptr;

    // The centre is half the height up, so the object's position is at the feet: a y of 0 means
    // standing on the ground.
    CharacterMover& walker(const Vec3& at, float radius = 0.4f) {
        auto& m = object("walker", at).add<CharacterMover>();
        m.radius = radius;
        m.height = 1.8f;
        m.center = {0, 0.9f, 0};
        mover = &m;
        return m;
    }
    /// Walks at a velocity (with a push down, as walkers do) for a time, one move a frame.
    void walk(const Vec3& velocity, float seconds, float dt = 1.0f / 60) {
        // The small margin keeps rounding in the summed time from adding one more move at the end.
        for (float t = 0; t < seconds - 1e-6f; t += dt) {
            mover->move((velocity + Vec3(0, -2, 0)) * dt);
            rt.frame(dt);
        }
    }
    /// A ramp rising along +z from (0, 0, 2) at the given angle.
    void ramp(float degrees) {
        const float a = degrees * kDeg2Rad, len = 12, thick = 0.2f;
        // The box is set by its centre, so the middle is shifted until the lower edge of the top
        // face lies at (0, 0, 2) for any angle. At 30 degrees that gives y = 6 * 0.5 - 0.1 * 0.87
        // = 2.91 and z = 2 + 5.20 + 0.05 = 7.25.
        const Vec3 centre(0, len / 2 * std::sin(a) - thick / 2 * std::cos(a),
                          2 + len / 2 * std::cos(a) + thick / 2 * std::sin(a));
        auto& r = box("ramp", centre, {4, thick, len});
        r.transform().setEulerAngles({-degrees, 0, 0});
    }
};

MeshPtr wallQuad(float z) {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-3, 0, z}, {-3, 3, z}, {3, 3, z}, {3, 0, z}};
    m->indices = {0, 1, 2, 0, 2, 3};  // facing -z
    return m;
}

}  // namespace

TEST_F(MoverWorld, FastWalkerNeverPassesAThinWall) {
    struct Case {
        const char* wall;
        float fps;
        float speed;
    };
    // One move covers 25 / 30 = 0.83 m, 1.25 m or 0.67 m, all far more than the wall's 5 cm, so
    // the whole way must be checked and not just its end.
    const Case cases[] = {
        {"box", 30, 25}, {"box", 20, 25}, {"box", 60, 40}, {"mesh", 30, 25}, {"mesh backwards", 30, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wall) + " at " + std::to_string(c.fps));
        auto& g = ground();
        GameObject* wall;
        if (std::string(c.wall) == "box") {
            wall = &box("wall", {0, 1.5f, 5}, {6, 3, 0.05f}).gameObject();
        } else {
            wall = &object("wall");
            wall->isStatic = true;
            wall->add<MeshCollider>().mesh = wallQuad(5);
            // Half a turn takes the quad from z = 5 to -5 and the shift of 10 brings it back to 5,
            // now showing its other side to the walker.
            if (std::string(c.wall) == "mesh backwards")
                wall->transform().setPosition({0, 0, 10}), wall->transform().setEulerAngles({0, 180, 0});
        }
        walker({0, 0.02f, 0});
        walk({0, 0, c.speed}, 1.0f, 1.0f / c.fps);
        EXPECT_LT(mover->transform().position().z, 5 - 0.4f + 0.01f);
        EXPECT_GT(mover->transform().position().z, 5 - 0.4f - 0.1f);
        EXPECT_TRUE(mover->collisionFlags() & moverHit::Sides);
        EXPECT_TRUE(mover->isGrounded());
        for (GameObject* o : {&g.gameObject(), wall, &mover->gameObject()}) scene->destroy(*o);
        // A frame of no length carries out the removals, so the next case starts with an empty
        // world.
        rt.frame(0);
    }
}

TEST_F(MoverWorld, ClimbsKerbsAndStairsButNotWalls) {
    ground();
    box("kerb", {-3, 0.125f, 3}, {2, 0.25f, 2});
    box("wall", {3, 0.25f, 3}, {2, 0.5f, 2});
    // The tops rise by 0.2 m, to 0.8, and the landing is at 1.0; each rise is lower than the 0.25
    // m kerb.
    for (int i = 0; i < 4; ++i)
        box("stair", {0, 0.1f * (i + 1), 3.0f + 0.4f * i}, {1.5f, 0.2f * (i + 1), 0.4f});
    box("landing", {0, 0.5f, 6.0f}, {1.5f, 1.0f, 2.8f});
    walker({-3, 0.02f, 0});
    walk({0, 0, 2}, 2.0f);
    EXPECT_NEAR(mover->transform().position().y, 0.25f, 0.05f);
    EXPECT_GT(mover->transform().position().z, 3.0f);
    scene->destroy(mover->gameObject());

    walker({3, 0.02f, 0});
    walk({0, 0, 2}, 2.0f);
    // The block is 0.5 m high, twice the kerb, and must stop the walker at its face, z = 2.
    EXPECT_LT(mover->transform().position().y, 0.05f);
    EXPECT_LT(mover->transform().position().z, 2.0f - 0.4f + 0.05f);
    scene->destroy(mover->gameObject());

    walker({0, 0.02f, 1});
    walk({0, 0, 1.5f}, 3.0f);
    EXPECT_NEAR(mover->transform().position().y, 1.0f, 0.05f);
    EXPECT_TRUE(mover->isGrounded());
}

TEST_F(MoverWorld, WalksUpGentleSlopesAndNotSteepOnes) {
    for (float degrees : {30.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        ground();
        ramp(degrees);
        walker({0, 0.02f, 0});
        walk({0, 0, 2}, 3.0f);
        const float y = mover->transform().position().y;
        if (degrees < 45) {
            EXPECT_GT(y, 1.5f);
            EXPECT_TRUE(mover->isGrounded());
        } else {
            // The round foot may ride up a little where the ramp begins, but no further.
            EXPECT_LT(y, 0.4f);
        }
        for (const char* n : {"ground", "ramp", "walker"}) scene->destroy(*scene->find(n));
        rt.frame(0);
    }
}

TEST_F(MoverWorld, SlidesAlongWallsAndIntoCorners) {
    ground();
    box("east", {1.5f, 1, 5}, {1, 2, 10});
    walker({0, 0.02f, 0});
    walk({2, 0, 2}, 1.0f);
    const Vec3 p = mover->transform().position();
    EXPECT_LT(p.x, 1 - 0.4f + 0.01f);
    EXPECT_GT(p.z, 1.5f);  // kept going along the wall
    // The velocity is the one achieved, not the 2 m/s asked for.
    EXPECT_NEAR(mover->velocity().x, 0, 0.05f);

    box("north", {0, 1, 4}, {4, 2, 1});
    walk({2, 0, 2}, 2.0f);
    const Vec3 q = mover->transform().position();
    EXPECT_NEAR(q.x, 1 - 0.4f, 0.05f);
    EXPECT_NEAR(q.z, 3.5f - 0.4f, 0.05f);
    // The product drops the vertical part, which the push down would otherwise bring in.
    EXPECT_NEAR(length(mover->velocity() * Vec3(1, 0, 1)), 0, 0.05f);
}

TEST_F(MoverWorld, ReportsGroundCeilingAndItsVelocity) {
    ground();
    box("ceiling", {0, 2.5f, 0}, {4, 0.2f, 4});
    walker({0, 0.02f, 0});
    mover->move({0.05f, -0.05f, 0});
    EXPECT_TRUE(mover->isGrounded());
    rt.frame(1.0f / 60);
    mover->move({0.05f, -0.05f, 0});
    // 0.05 m in a frame of 1/60 s is 3 m/s.
    EXPECT_NEAR(mover->velocity().x, 0.05f * 60, 0.01f);
    EXPECT_NEAR(mover->transform().position().y, 0.02f, 0.01f);
    const std::uint32_t jump = mover->move({0, 1.0f, 0});
    // Exactly one flag: the jump must report neither sides nor ground. The ceiling's underside is
    // at 2.4, so the 1.8 m walker rises only about 0.6 of the 1 m.
    EXPECT_EQ(jump, moverHit::Above);
    EXPECT_FALSE(mover->isGrounded());
    EXPECT_NEAR(mover->transform().position().y + 1.8f, 2.4f, 0.03f);
}

TEST_F(MoverWorld, SimpleMoveFallsLandsAndWalks) {
    ground();
    walker({0, 3, 0});
    int grounded = 0;
    for (int i = 0; i < 120; ++i) {
        // Takes a velocity, not a distance, and adds gravity itself. The result counts as 1 when
        // grounded: falling 3 m takes about 47 of the 120 frames, leaving some 73.
        grounded += mover->simpleMove({1, 5, 0});  // y is ignored
        rt.frame(1.0f / 60);
    }
    EXPECT_GT(grounded, 60);
    EXPECT_NEAR(mover->transform().position().y, 0.0f, 0.03f);
    EXPECT_NEAR(mover->transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(mover->velocity().x, 1.0f, 0.01f);
}

TEST_F(MoverWorld, SettingThePositionTeleportsAndOverlapsAreLeft) {
    ground();
    auto& zone = box("zone", {20, 1, 0}, {2, 2, 2}, true);
    auto& zoneLog = zone.gameObject().add<Contacts>();
    auto& crate = box("crate", {0, 0.5f, 0.6f}, {1, 1, 1});
    walker({0, 0.02f, 8});
    walk({0, 0, 0}, 0.1f);
    mover->transform().setPosition({20, 0.02f, 0});
    run(0.05f);
    EXPECT_EQ(zoneLog.enters, 1);

    // Dropped half into a crate: the next move steps out of it first.
    mover->transform().setPosition({0, 0.02f, 0});
    mover->move({0, -0.01f, 0});
    // The crate's face is at z = 0.1 and the walker's radius is 0.4, so it has to back off to
    // about -0.3.
    EXPECT_LT(mover->transform().position().z, 0.6f - 0.5f - 0.4f + 0.01f);
    (void)crate;
    run(0.05f);
    EXPECT_EQ(zoneLog.exits, 1);
}

TEST_F(MoverWorld, OtherMoversAndBodiesBlockTheWay) {
    ground();
    auto& other = object("other", {0, 0.02f, 3}).add<CharacterMover>();
    other.radius = 0.4f;
    auto& crate = object("crate", {3, 0.5f, 3});
    crate.add<BoxCollider>();
    crate.add<Rigidbody>().mass = 50;
    walker({0, 0.02f, 0});
    walk({0, 0, 3}, 1.5f);
    // Two radii of 0.4 m keep the centres 0.8 m apart; unhindered, the walk would cover 4.5 m.
    EXPECT_NEAR(mover->transform().position().z, 3 - 0.8f, 0.05f);
    mover->transform().setPosition({3, 0.02f, 0});
    walk({0, 0, 3}, 1.0f);
    // The crate's face starts at 2.5, and a free walk would reach 3; the limit leaves room for the
    // crate to give way a little.
    EXPECT_LT(mover->transform().position().z, 2.6f);
}
