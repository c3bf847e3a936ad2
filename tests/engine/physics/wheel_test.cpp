/*
 * Drives a wheeled car along a flat road and checks its ride height, pull, braking, steering and
 * which surfaces its wheels accept. Road builds the car on top of World and lets it settle for
 * three seconds in SetUp, so the tests start from a car at rest. Torques and steering angles are
 * set on the wheels and stay in force over later frames until they are changed.
 */
#include <gtest/gtest.h>

#include "engine/physics/wheel.hpp"
#include "engine/physics/world_fixture.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {

/// A one-tonne car on four wheels, on a long road.
struct Road : World {
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    std::vector<Wheel*> wheels;  // front left, front right, rear left, rear right

    void SetUp() override {
        box("road", {0, -0.5f, 0}, {40, 1, 400});
        car = &object("car", {0, 0.9f, -150});
        car->add<BoxCollider>().size = {1.8f, 0.6f, 4};
        // The loop order fixes the indices that throttle and the steering test rely on: z = 1.4
        // gives wheels 0 and 1, z = -1.4 gives 2 and 3, and the left one comes first in each pair.
        for (float z : {1.4f, -1.4f})
            for (float x : {-0.8f, 0.8f}) {
                auto& w = scene->create("wheel", &car->transform());
                w.transform().setLocalPosition({x, -0.2f, z});
                wheels.push_back(&w.add<Wheel>());
            }
        body = &car->add<Rigidbody>();
        body->mass = 1000;
        body->centerOfMass = Vec3(0, -0.3f, 0);
        body->interpolation = RigidbodyInterpolation::Interpolate;
        run(3);
    }
    void throttle(float torque) {
        // Rear wheels only.
        for (int i : {2, 3}) wheels[static_cast<std::size_t>(i)]->motorTorque = torque;
    }
    void brake(float torque) {
        for (Wheel* w : wheels) w->brakeTorque = torque;
    }
    // Signed speed along the car's nose: sliding sideways adds nothing, and rolling backwards is
    // negative.
    float speed() const { return glm::dot(body->velocity(), car->transform().forward()); }
};

}  // namespace

TEST_F(Road, CarRestsOnItsSprings) {
    for (Wheel* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->load(), 1000 * 9.81f / 4, 300);
        EXPECT_EQ(w->ground()->gameObject().name, "road");
    }
    // Mounts sit a spring-and-wheel above the road, less the static sag of mg / 4k.
    const float sag = 1000 * 9.81f / (4 * 35000);
    // The sag is 9810 / 140000 = 0.07 and the mounts sit 0.2 below the car's origin, so the origin
    // rests near 0.73. This holds while Wheel's default spring matches the 35000 above.
    EXPECT_NEAR(car->transform().position().y, 0.2f + 0.6f - sag, 0.03f);
    EXPECT_NEAR(length(body->velocity()), 0, 0.05f);
    EXPECT_GT(car->transform().up().y, 0.999f);
}

TEST_F(Road, DrivesBrakesUnderThrottleAndSteers) {
    throttle(300);
    run(3);
    EXPECT_GT(speed(), 3.0f);
    EXPECT_LT(std::fabs(car->transform().position().x), 0.1f);
    EXPECT_GT(wheels[2]->rpm(), 60.0f);
    EXPECT_GT(car->transform().up().y, 0.99f);

    brake(3000);  // the motor still pulls
    run(2);
    EXPECT_NEAR(speed(), 0, 0.1f);
    brake(0);

    // The motor torque was never taken off, so releasing the brake lets the car pick up speed for
    // the turn.
    run(2);
    const float yaw = car->transform().eulerAngles().y;
    for (int i : {0, 1}) wheels[static_cast<std::size_t>(i)]->steerAngle = 20;
    run(2);
    const float turned = deltaAngle(yaw, car->transform().eulerAngles().y);
    EXPECT_GT(turned, 20.0f);  // to the right
    EXPECT_LT(std::fabs(wheels[0]->sidewaysSpeed()), 1.0f);
}

TEST_F(Road, WheelsRideOverTriggersAndIgnoreTheirOwnCar) {
    // The puddle is 0.6 high and lies 8 to 12 m ahead of the car. A wheel that took it for ground
    // would lift the car far beyond the 0.05 allowed below.
    box("puddle", {0, 0.3f, -140}, {6, 0.6f, 4}, true);
    const float rest = car->transform().position().y;
    throttle(300);
    float highest = 0, lowest = 10;
    for (int i = 0; i < 300; ++i) {
        rt.frame(1.0f / 60);
        highest = std::max(highest, car->transform().position().y);
        lowest = std::min(lowest, car->transform().position().y);
        for (Wheel* w : wheels) {
            if (w->isGrounded()) {
                EXPECT_EQ(w->ground()->gameObject().name, "road");
            }
        }
    }
    EXPECT_GT(car->transform().position().z, -135.0f);  // past the puddle
    EXPECT_LT(highest - rest, 0.05f);
    EXPECT_LT(rest - lowest, 0.05f);
}
