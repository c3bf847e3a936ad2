/*
 * Checks which objects hear about trigger overlaps and solid hits, and how often. The tests put
 * Contacts recorders on one or both sides, move things by physics, by transform, by mover or by
 * nav agent, run frames, and then compare counts and journals. Moves show up in the counts after
 * frames have run, so a run sits between a change and the check on it. Several tests first run a
 * short while with the shapes apart, so that the later overlap is a change and not the starting
 * state.
 */
#include <gtest/gtest.h>

#include "engine/physics/world_fixture.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {

/// Ways a thing can cross a trigger, each of which must report.
enum class Crosser { FallingBody, KinematicBody, MovedCollider, Mover, Agent };

// World already derives from testing::Test, so only the parameter interface is added here.
struct TriggerCrossing : World, ::testing::WithParamInterface<Crosser> {};

}  // namespace

// A trigger on the path; each kind of moving thing passes through it once.
TEST_P(TriggerCrossing, EntersOnceAndLeavesOnceOnBothObjects) {
    ground();
    auto& gate = box("gate", {0, 1, 0}, {2, 2, 0.5f}, true);
    auto& gateLog = gate.gameObject().add<Contacts>();

    GameObject* walker = nullptr;
    // Does nothing by default, which suits the falling body and the agent: gravity and navigation
    // move those during the frame.
    std::function<void(float)> step = [](float) {};
    switch (GetParam()) {
        case Crosser::FallingBody: {
            auto& rb = ball("walker", {0, 6, 0}, 0.3f);
            rb.collisionDetection = CollisionDetection::Continuous;
            walker = &rb.gameObject();
            gate.transform().setPosition({0, 3, 0});  // a floating gate it falls through
            // The 2 x 2 x 0.5 gate becomes 2 x 1 x 2 and spans y from 2.5 to 3.5. The ball comes
            // to rest with its top near y = 0.6, well below it, so the exit is reached too.
            gate.transform().setLocalScale({1, 0.5f, 4});
            break;
        }
        case Crosser::KinematicBody: {
            auto& rb = ball("walker", {0, 1, -3}, 0.3f);
            rb.isKinematic = true;
            walker = &rb.gameObject();
            // At 0.05 a frame the 240 frames cover 12 m, from z = -3 to z = 9, so the walker is
            // far past the gate at the end. The moved collider and the mover use the same pace.
            step = [&rb](float) { rb.movePosition(rb.position() + Vec3(0, 0, 0.05f)); };
            break;
        }
        case Crosser::MovedCollider: {
            walker = &object("walker", {0, 1, -3});
            walker->add<SphereCollider>().radius = 0.3f;
            step = [walker](float) { walker->transform().translate({0, 0, 0.05f}, true); };
            break;
        }
        case Crosser::Mover: {
            walker = &object("walker", {0, 0.05f, -3});
            auto& m = walker->add<CharacterMover>();
            m.radius = 0.3f;
            // The small downward part keeps the mover on the ground while it walks.
            step = [&m](float) { m.move({0, -0.01f, 0.05f}); };
            break;
        }
        case Crosser::Agent: {
            NavGeometry floor;
            floor.addBox(Mat4(1), {0, -0.5f, 0}, {20, 1, 20});
            // The mesh has to be in place before the destination is set, as the agent needs it to
            // find a path.
            nav->setNavMesh(bakeNavMesh(floor, {}));
            walker = &object("walker", {0, 0, -3});
            walker->add<CapsuleCollider>().radius = 0.3f;
            auto& agent = walker->add<NavAgent>();
            // At 2 m/s the 6 m take at least 3 s, which fits into the 4 s the loop runs.
            agent.speed = 2;
            EXPECT_TRUE(agent.setDestination({0, 0, 3}));
            break;
        }
    }
    // Added after the switch, once the walker is known whatever its kind, and before the first
    // frame.
    auto& walkerLog = walker->add<Contacts>();
    for (int i = 0; i < 240; ++i) {
        // The move comes before the frame, so the same frame's physics step sees it.
        step(1.0f / 60);
        rt.frame(1.0f / 60);
    }
    // Comparing the whole journal checks order and count together: a second enter or a flicker at
    // the border would add entries. Solid hits, such as the ball landing on the ground, aren't
    // written there.
    EXPECT_EQ(gateLog.journal, (std::vector<std::string>{"enter walker", "exit walker"}));
    EXPECT_EQ(walkerLog.journal, (std::vector<std::string>{"enter gate", "exit gate"}));
    EXPECT_GT(gateLog.stays, 0);
    EXPECT_EQ(gateLog.stays, walkerLog.stays);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerCrossing,
                         ::testing::Values(Crosser::FallingBody, Crosser::KinematicBody,
                                           Crosser::MovedCollider, Crosser::Mover, Crosser::Agent));

TEST_F(World, LayerMatrixKeepsTriggersApartUntilAllowed) {
    auto& gate = box("gate", {0, 0, 0}, {2, 2, 2}, true);
    auto& gateLog = gate.gameObject().add<Contacts>();
    auto& probe = object("probe", {0, 0, -5});
    probe.layer = 9;
    probe.add<SphereCollider>();
    // Set as (0, 9) and read back as (9, 0): the order of the two layers doesn't matter. The gate
    // keeps its default layer, which the test takes to be 0.
    physics->setLayerCollision(0, 9, false);
    EXPECT_FALSE(physics->layersCollide(9, 0));
    run(0.02f);

    probe.transform().setPosition({0, 0, 0});
    run(0.1f);
    EXPECT_EQ(gateLog.enters, 0);

    // The probe isn't moved here, so the entry comes from the change to the matrix alone.
    physics->setLayerCollision(9, 0, true);
    run(0.1f);
    EXPECT_EQ(gateLog.enters, 1);
    // Moving the probe to a layer the matrix keeps away ends the overlap as a leaving.
    physics->setLayerCollision(0, 10, false);
    probe.layer = 10;
    run(0.1f);
    EXPECT_EQ(gateLog.exits, 1);
}

TEST_F(World, OverlapOfBoundsAloneIsNoEntry) {
    // The sphere's bounds and the box's bounds overlap at a corner; the shapes do not.
    auto& zone = object("zone");
    zone.add<SphereCollider>().radius = 1;
    zone.get<SphereCollider>()->isTrigger = true;
    auto& zoneLog = zone.add<Contacts>();
    auto& corner = object("corner", {1.2f, 1.2f, 0});
    corner.add<BoxCollider>().size = Vec3(0.5f);
    run(0.05f);
    // After the nudge the box's nearest corner is at (0.94, 0.94), about 1.33 from the centre and
    // still outside radius 1. The move gives the world a fresh reason to look at the pair.
    corner.transform().translate({-0.01f, -0.01f, 0}, true);
    run(0.1f);
    EXPECT_EQ(zoneLog.enters, 0);
    // The box now starts at x = 0.65, well inside the sphere.
    corner.transform().setPosition({0.9f, 0, 0});
    run(0.05f);
    EXPECT_EQ(zoneLog.enters, 1);
}

TEST_F(World, ColliderThatLeavesTheWorldSendsNoExit) {
    auto& gate = box("gate", {0, 0, 0}, {2, 2, 2}, true);
    auto& gateLog = gate.gameObject().add<Contacts>();
    auto& a = object("a", {0, 0, -5});
    a.add<SphereCollider>();
    auto& b = object("b", {0.5f, 0, -5});
    auto& bShape = b.add<SphereCollider>();
    run(0.02f);
    a.transform().translate({0, 0, 5}, true);
    b.transform().translate({0, 0, 5}, true);
    run(0.05f);
    ASSERT_EQ(gateLog.enters, 2);

    // Two ways out of the world, switching off the whole object and switching off just the
    // collider, must behave alike: no exit, and no more stays.
    a.setActive(false);
    bShape.setEnabled(false);
    run(0.1f);
    EXPECT_EQ(gateLog.exits, 0);
    const int staysBefore = gateLog.stays;
    run(0.1f);
    EXPECT_EQ(gateLog.stays, staysBefore);

    // Back in the world inside the gate: a fresh entry.
    bShape.setEnabled(true);
    run(0.05f);
    // Two first entries plus the one from b; a stays inactive.
    EXPECT_EQ(gateLog.enters, 3);
}

TEST_F(World, DestroyingItselfInsideItsOwnTriggerCallIsSafe) {
    auto& gate = box("gate", {0, 0, 0}, {8, 2, 2}, true);
    auto& gateLog = gate.gameObject().add<Contacts>();
    std::vector<GameObject*> shots;
    for (int i = 0; i < 3; ++i) {
        // The shots start at x = -2, 0 and 2, all within the 8 wide gate. At 20 m/s they would
        // cover 10 m in the half second and leave the far side, so a missing destroy would show up
        // as exits.
        auto& shot = object("shot" + std::to_string(i), {static_cast<float>(i) * 2 - 2, 0, -3});
        shot.add<SphereCollider>().isTrigger = true;
        auto& rb = shot.add<Rigidbody>();
        rb.useGravity = false;
        rb.setVelocity({0, 0, 20});
        auto& log = shot.add<Contacts>();
        // Runs in the middle of the world's own message sending. The object is still used after
        // destroy, by setActive, so destroy may not free it before the call returns.
        log.whenEntered = [&shot](Collider&) {
            shot.scene().destroy(shot);
            shot.setActive(false);
        };
        shots.push_back(&shot);
    }
    run(0.5f);
    EXPECT_EQ(scene->find("shot0"), nullptr);
    // Searching inactive objects as well shows that the shot is really gone, since
    // setActive(false) alone would hide it from find.
    EXPECT_EQ(scene->findIncludingInactive("shot1"), nullptr);
    EXPECT_EQ(gateLog.enters, 3);
    EXPECT_EQ(gateLog.exits, 0);
}

TEST_F(World, DisabledComponentsHearNothingButTheirNeighboursDo) {
    auto& gate = box("gate", {0, 0, 0}, {2, 2, 2}, true);
    auto& deaf = gate.gameObject().add<Contacts>();
    auto& hearing = gate.gameObject().add<Contacts>();
    deaf.setEnabled(false);
    auto& probe = object("probe", {0, 0, -3});
    probe.add<SphereCollider>();
    run(0.02f);
    probe.transform().setPosition({0, 0, 0});
    run(0.1f);
    EXPECT_EQ(deaf.enters, 0);
    EXPECT_EQ(hearing.enters, 1);
}

TEST_F(World, BodyWithChildTriggerTellsTheBodysObjectToo) {
    // A car: a solid shell, and a trigger volume on a child, which never meets its own shell.
    ground();
    auto& car = object("car", {0, 0.6f, 0});
    car.add<BoxCollider>().size = {2, 1, 4};
    auto& zone = scene->create("zone", &car.transform());
    zone.transform().setLocalPosition({0, 0.5f, 0});
    auto& volume = zone.add<BoxCollider>();
    volume.size = {4, 1.5f, 6};
    volume.isTrigger = true;
    car.add<Rigidbody>().mass = 1000;
    auto& carLog = car.add<Contacts>();
    auto& zoneLog = zone.add<Contacts>();
    // The shell settles at about y = 0.5, so the volume spans y from 0.25 to 1.75 and clears the
    // ground. The one thing it overlaps is the car's own shell, which must not count as an entry.
    run(0.2f);
    EXPECT_EQ(carLog.enters, 0);
    EXPECT_EQ(volume.attachedRigidbody(), car.get<Rigidbody>());

    auto& player = object("player", {0, 0.05f, 6});
    auto& mover = player.add<CharacterMover>();
    mover.radius = 0.3f;
    for (int i = 0; i < 60; ++i) {
        // 60 moves of 0.05 take the player from z = 6 to z = 3. The volume begins at z = 3 and the
        // shell at z = 2, so with radius 0.3 the player enters the volume and never touches the
        // shell.
        mover.move({0, -0.05f, -0.05f});
        rt.frame(1.0f / 60);
    }
    EXPECT_EQ(zoneLog.journal, std::vector<std::string>{"enter player"});
    // The volume's call reaches the object that holds the Rigidbody as well as the child that
    // holds the collider.
    EXPECT_EQ(carLog.journal, std::vector<std::string>{"enter player"});
}

TEST_F(World, SolidContactsReportImpactOnBothSides) {
    ground();
    auto& rb = ball("ball", {0, 2, 0});
    auto& ballLog = rb.gameObject().add<Contacts>();
    auto& groundLog = scene->find("ground")->add<Contacts>();
    run(1.0f);
    // The ball falls 1.5 m before it touches, which takes about 0.55 s and gives roughly 5.4 m/s.
    // The rest of the second it lies still, and that lasting contact must not count as further
    // hits.
    ASSERT_EQ(ballLog.hits, 1);
    ASSERT_EQ(groundLog.hits, 1);
    const Collision& c = ballLog.collisions.front();
    EXPECT_EQ(c.gameObject()->name, "ground");
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_GT(c.contacts.front().normal.y, 0.9f);  // pushes the ball up
    EXPECT_LT(c.relativeVelocity.y, -3.0f);        // it was falling onto the ground
    EXPECT_GT(c.impulse.y, 0.0f);
    // The normal is given from the receiver's side, so the ground sees the opposite of what the
    // ball sees.
    EXPECT_LT(groundLog.collisions.front().contacts.front().normal.y, -0.9f);
    EXPECT_EQ(ballLog.partings, 0);
}
