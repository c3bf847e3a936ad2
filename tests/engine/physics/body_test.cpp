/*
 * Drops, pushes, steers and reshapes rigid bodies, and compares where they end up with simple
 * mechanics. Each test starts from the shared world fixture, creates objects, sets their
 * properties and runs time forward; physics advances in steps of 0.02 s, fifty a second, whatever
 * the frame rate. Settings and forces given between runs are taken up by the steps that follow, so
 * several tests run a short moment before they act or measure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/world_fixture.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {

/// Pushes its body every physics step for a while.
struct Pusher : Component {
    Vec3 force{0};
    ForceMode mode = ForceMode::Force;
    int steps = 0;
    void onPhysicsStep() override {
        // Called once a physics step, so steps = 50 pushes for one second however many frames are
        // drawn, and steps = 1 is a single blow.
        if (steps-- > 0) get<Rigidbody>()->addForce(force, mode);
    }
};

}  // namespace

TEST_F(World, BodyFallsUnderGravityAndComesToRestAsleep) {
    ground();
    auto& rb = ball("ball", {0, 5, 0});
    run(0.5f);
    // Half a second of free fall covers 0.5 * 9.81 * 0.25 = 1.23 m and ends at 4.9 m/s. The
    // margins allow for the fall being summed up in steps.
    EXPECT_NEAR(rb.transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.5f, 0.2f);
    run(6.0f);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(rb.isSleeping());

    // Take the ground away: the ball wakes and falls on.
    scene->find("ground")->setActive(false);
    // A sleeping body is not simulated, so it would hang in the air if losing its support did not
    // wake it.
    run(0.5f);
    EXPECT_FALSE(rb.isSleeping());
    EXPECT_LT(rb.transform().position().y, 0.0f);
}

TEST_F(World, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        int steps;
        float speed;
    };
    // A 2 kg body, pushed by 4 units: a second of force or acceleration, or one blow.
    const Case cases[] = {{ForceMode::Force, 50, 2},
                          {ForceMode::Acceleration, 50, 4},
                          {ForceMode::Impulse, 1, 2},
                          {ForceMode::VelocityChange, 1, 4}};
    // Force and Impulse are divided by the mass: 4 / 2 for one second, or at once, gives 2 m/s.
    // Acceleration and VelocityChange ignore it and give 4 m/s.
    for (const Case& c : cases) {
        auto& rb = ball("b", {0, 0, 0});
        rb.mass = 2;
        rb.useGravity = false;
        auto& p = rb.gameObject().add<Pusher>();
        p.force = {4, 0, 0};
        p.mode = c.mode;
        p.steps = c.steps;
        // Longer than the 50 steps take, so that all the pushes are spent before the speed is
        // read.
        run(1.2f);
        EXPECT_NEAR(rb.velocity().x, c.speed, 0.05f) << static_cast<int>(c.mode);
        scene->destroy(rb.gameObject());
        // Lets the destroyed ball go before the next one is created in the same place.
        run(0.02f);
    }
}

TEST_F(World, FrozenRotationIgnoresOffCentreForces) {
    auto& free = ball("free", {0, 0, 0});
    auto& fixed = ball("fixed", {5, 0, 0});
    fixed.constraints = freeze::Rotation | freeze::PositionY;
    for (auto* rb : {&free, &fixed}) rb->useGravity = false;
    run(0.02f);
    // An upward blow of 10, half a metre off centre, both lifts and turns a free ball. The other
    // one has its turning and its y frozen, so nothing of the blow is left.
    for (auto* rb : {&free, &fixed})
        rb->addForceAtPosition({0, 10, 0}, rb->position() + Vec3(0.5f, 0, 0), ForceMode::Impulse);
    run(0.1f);
    EXPECT_GT(glm::length(free.angularVelocity()), 1.0f);
    EXPECT_GT(free.velocity().y, 1.0f);
    EXPECT_EQ(fixed.angularVelocity(), Vec3(0));
    EXPECT_NEAR(fixed.velocity().y, 0, 1e-6f);
    // A spin adds no speed at the centre of mass, so the point's velocity there equals the body's.
    EXPECT_NEAR(free.pointVelocity(free.worldCenterOfMass()).y, free.velocity().y, 1e-4f);
}

TEST_F(World, KinematicBodyGlidesAndPushesWhatItMeets) {
    ground();
    auto& crate = object("crate", {0, 0.5f, 2});
    crate.add<BoxCollider>();
    crate.add<Rigidbody>().mass = 10;
    auto& pusher = object("pusher", {0, 0.5f, 0});
    pusher.add<BoxCollider>().size = {2, 1, 1};
    auto& rb = pusher.add<Rigidbody>();
    rb.isKinematic = true;
    run(0.5f);
    for (int i = 1; i <= 60; ++i) {
        // The kinematic body is given a new target each frame, 2 m in one second, and moves
        // through the steps between, so it pushes what is in its way instead of jumping into it.
        rb.movePosition({0, 0.5f, 2.0f * static_cast<float>(i) / 60});
        rt.frame(1.0f / 60);
    }
    run(0.5f);
    EXPECT_NEAR(pusher.transform().position().z, 2.0f, 0.05f);
    // The pusher's front ends at z = 2.5, so a 1 m crate must have its centre near 3.
    EXPECT_GT(crate.transform().position().z, 2.9f);
}

TEST_F(World, SettingTheTransformTeleportsAndKeepsTheSpeed) {
    auto& rb = ball("ball", {0, 0, 0});
    rb.useGravity = false;
    rb.setVelocity({0, 0, 3});
    run(0.2f);
    rb.transform().setPosition({10, 0, 0});
    run(0.1f);
    // The jump of 10 m is not taken for motion: no speed along x appears, and the old 3 m/s along
    // z goes on.
    EXPECT_NEAR(rb.transform().position().x, 10, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, 3, 1e-4f);
    EXPECT_NEAR(rb.position().x, 10, 1e-4f);
}

TEST_F(World, NonFiniteInputNeverReachesTheSimulation) {
    auto& rb = ball("ball", {0, 2, 0});
    rb.useGravity = false;
    rb.setVelocity({1, 0, 0});
    run(0.1f);
    const float nan = std::nanf("");
    rb.setVelocity({nan, 0, 0});
    rb.addForce({0, INFINITY, 0});
    rb.movePosition({0, nan, 0});
    rb.moveRotation(Quat(nan, 0, 0, 0));
    rb.transform().setPosition({nan, 0, 0});
    rb.transform().setRotation(Quat(nan, 0, 1, 0));
    auto& mover = object("mover", {5, 0, 0}).add<CharacterMover>();
    mover.move({0, 0, nan});
    mover.simpleMove({INFINITY, 0, 0});
    run(0.1f);
    // One error for each refused call: six on the body and its transform, two on the mover.
    EXPECT_EQ(log.errors.size(), 8u);
    log.errors.clear();
    EXPECT_TRUE(isFinite(rb.transform().position()));
    EXPECT_TRUE(isFinite(rb.position()));
    // Refused values change nothing, so the earlier speed of 1 m/s still holds.
    EXPECT_NEAR(rb.velocity().x, 1, 1e-4f);
    EXPECT_NEAR(rb.position().y, 2, 1e-4f);
    EXPECT_EQ(mover.transform().position(), Vec3(5, 0, 0));
    EXPECT_TRUE(isFinite(rb.transform().rotation()));
}

TEST_F(World, ContinuousDetectionStopsFastSmallBodiesAtThinWalls) {
    box("wall", {0, 0, 5}, {4, 4, 0.05f});
    auto& slow = ball("sweeping", {-1, 0, 0}, 0.05f);
    auto& fast = ball("discrete", {1, 0, 0}, 0.05f);
    // Despite the name, this ball is as fast as the other; only the detection mode differs.
    slow.collisionDetection = CollisionDetection::Continuous;
    for (auto* rb : {&slow, &fast}) {
        rb->useGravity = false;
        // At 150 m/s a ball covers 3 m a step: z = 3, then 6. The wall at 5 is 5 cm thick, so
        // checking only the end of each step misses it.
        rb->setVelocity({0, 0, 150});
    }
    // A body of two shapes: swept as well.
    auto& pair = object("pair", {0, 0, 0});
    for (float x : {-0.3f, 0.3f}) {
        auto& half = scene->create("half", &pair.transform());
        half.transform().setLocalPosition({x, 0, 0});
        half.add<SphereCollider>().radius = 0.1f;
    }
    auto& rb = pair.add<Rigidbody>();
    rb.useGravity = false;
    rb.collisionDetection = CollisionDetection::Continuous;
    rb.setVelocity({0, 0, 150});
    run(0.2f);
    EXPECT_LT(slow.transform().position().z, 5.0f);
    EXPECT_GT(fast.transform().position().z, 5.0f);  // what the switch is for
    EXPECT_LT(pair.transform().position().z, 5.0f);
}

TEST_F(World, InterpolationDrawsBetweenStepsAndKeepsTheSteppedPose) {
    auto& smooth = ball("smooth", {0, 0, 0});
    auto& plain = ball("plain", {3, 0, 0});
    smooth.interpolation = RigidbodyInterpolation::Interpolate;
    for (auto* rb : {&smooth, &plain}) {
        rb->useGravity = false;
        rb->setVelocity({0, 0, 1});
    }
    // A few steps first, so that there are two poses to draw between before the frames are
    // compared.
    run(0.1f, 1.0f / 144);
    float lastSmooth = smooth.transform().position().z, lastPlain = plain.transform().position().z;
    int plainStills = 0;
    for (int i = 0; i < 144; ++i) {
        rt.frame(1.0f / 144);
        const float s = smooth.transform().position().z, p = plain.transform().position().z;
        EXPECT_GT(s, lastSmooth);
        // One frame at 1 m/s moves the ball 1/144 m; twice that is the limit, so a leap by a whole
        // 0.02 m step would fail.
        EXPECT_LT(s - lastSmooth, 2.0f / 144);
        EXPECT_LE(s, smooth.position().z + 1e-5f);  // drawn a little behind the step
        // Adds 1 for each frame in which the plain ball did not move; about 94 of the 144 frames
        // have no step.
        plainStills += p == lastPlain;
        lastSmooth = s;
        lastPlain = p;
    }
    EXPECT_GT(plainStills, 40);  // 144 frames over 50 steps
}

TEST_F(World, MovingADynamicBodyIntoAWallStopsItThere) {
    ground();
    box("wall", {0, 1, 3}, {4, 2, 0.2f});
    auto& o = object("walker", {0, 1, 0});
    o.add<CapsuleCollider>().radius = 0.4f;
    auto& rb = o.add<Rigidbody>();
    // Keeps the capsule from tipping over when it is pressed against the wall.
    rb.constraints = freeze::Rotation;
    run(0.3f);
    for (int i = 0; i < 120; ++i) {
        // 0.08 m a step is 4 m/s; 120 such moves would carry the body 9.6 m, far past the wall at
        // 3.
        rb.movePosition(rb.position() + Vec3(0, 0, 4.0f / 50));
        run(0.02f);
    }
    EXPECT_NEAR(o.transform().position().z, 3 - 0.1f - 0.4f, 0.05f);
    run(0.5f);
    EXPECT_NEAR(o.transform().position().z, 3 - 0.1f - 0.4f, 0.05f);  // no bounce back
    EXPECT_NEAR(o.transform().position().y, 1, 0.05f);
}

TEST_F(World, DragBouncinessAndSettingsChangedLater) {
    ground();
    auto& draggy = ball("draggy", {0, 10, 0});
    draggy.useGravity = false;
    draggy.drag = 1;
    draggy.setVelocity({10, 0, 0});
    run(1.0f);
    // Each step divides the speed by 1 + drag * 0.02 = 1.02. After 50 steps 10 m/s has become
    // about 3.7.
    EXPECT_NEAR(draggy.velocity().x, 10 * std::pow(1 / 1.02f, 50), 0.1f);

    auto& bouncy = ball("bouncy", {5, 3, 0});
    auto& dull = ball("dull", {-5, 3, 0});
    bouncy.gameObject().get<SphereCollider>()->material.bounciness = 1;  // meets the ground's 0: 0.5
    // The drop of 2.5 m takes about 0.71 s, so both balls have hit the ground once before their
    // tops are measured.
    run(0.9f);
    float bouncyTop = 0, dullTop = 0;
    for (int i = 0; i < 60; ++i) {
        run(1.0f / 60);
        bouncyTop = std::max(bouncyTop, bouncy.transform().position().y);
        dullTop = std::max(dullTop, dull.transform().position().y);
    }
    // Half the speed is kept, which gives a quarter of the height: 0.5 + 2.5 / 4 = 1.1 m at best.
    // The dull ball stays at its radius, 0.5.
    EXPECT_GT(bouncyTop, 0.9f);
    EXPECT_LT(dullTop, 0.7f);

    // A body made kinematic later stays where it is.
    dull.isKinematic = true;
    dull.transform().setPosition({-5, 4, 0});
    run(0.5f);
    EXPECT_NEAR(dull.transform().position().y, 4, 1e-4f);
}

TEST_F(World, BodyCarriesItsChildShapesAboutTheirCentroid) {
    auto& o = object("dumbbell", {0, 5, 0});
    for (float x : {-1.0f, 1.0f}) {
        auto& end = scene->create("end", &o.transform());
        end.transform().setLocalPosition({x + 2, 0, 0});
        end.add<SphereCollider>().radius = 0.3f;
    }
    auto& rb = o.add<Rigidbody>();
    rb.useGravity = false;
    run(0.02f);
    // The ends sit at x = 1 and x = 3, so the centre found from the shapes is 2.
    EXPECT_NEAR(rb.worldCenterOfMass().x, 2, 1e-4f);
    rb.centerOfMass = Vec3(1, 0, 0);
    run(0.02f);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 1, 1e-4f);
    // position() is the object's origin, not the centre of mass, so a new centre does not move it.
    EXPECT_NEAR(rb.position().x, 0, 1e-4f);
    // A spin about the centre of mass leaves it in place.
    rb.setAngularVelocity({0, 3, 0});
    run(0.5f);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 1, 1e-3f);
    // The origin is 1 m from the centre and turns 1.5 rad in half a second, so it swings well out
    // along z.
    EXPECT_GT(std::fabs(o.transform().position().z), 0.3f);
}

TEST_F(World, BodiesComeAndGoOnObjectsWithShapes) {
    // A weapon lying about gets a body, loses it when taken in hand, and gets one back when thrown.
    ground();
    auto& gun = object("gun", {0, 2, 0});
    gun.add<BoxCollider>().size = {0.2f, 0.2f, 0.6f};
    run(0.2f);
    // A collider without a body does not fall.
    EXPECT_NEAR(gun.transform().position().y, 2, 1e-4f);

    auto* rb = &gun.add<Rigidbody>();
    run(1.0f);
    EXPECT_NEAR(gun.transform().position().y, 0.1f, 0.03f);
    EXPECT_EQ(gun.get<BoxCollider>()->attachedRigidbody(), rb);

    scene->destroy(*rb);
    // The removal needs a moment to take effect before the gun is moved by hand.
    run(0.05f);
    gun.transform().setPosition({0, 1.5f, 0});  // in the hand
    run(0.5f);
    EXPECT_NEAR(gun.transform().position().y, 1.5f, 1e-4f);
    EXPECT_EQ(gun.get<BoxCollider>()->attachedRigidbody(), nullptr);
    // The ray from above meets the gun before the ground, so its shape has followed the transform.
    EXPECT_EQ(physics->raycast({0, 3, 0}, {0, -1, 0})->gameObject(), &gun);

    // The old pointer died with the destroyed body, so it is set anew.
    rb = &gun.add<Rigidbody>();
    // Given before the new body has been through a step; the push must be kept until then. In 0.2
    // s it rises 0.8 m less 0.2 m of fall, to about 2.1.
    rb->addForce({0, 4, 0}, ForceMode::VelocityChange);
    run(0.2f);
    EXPECT_GT(gun.transform().position().y, 1.8f);
    // The first body must not linger beside the second.
    EXPECT_EQ(physics->bodyCount(), 1);
}
