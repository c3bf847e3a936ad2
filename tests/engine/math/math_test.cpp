/*
 * Checks the rotation helpers, the steering helpers and the seeded random source against values
 * worked out by hand. Angles are given in degrees. Rotations are compared by the angle between
 * them or by what they do to a vector, since one rotation can be written as several angle triples.
 */
#include <gtest/gtest.h>

#include "engine/math/math.hpp"
#include "engine/math/random.hpp"

using namespace engine;

namespace {
void expectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Euler, ConventionsOfSpace) {
    expectVec(euler(0, 90, 0) * kForward, kRight);  // yaw 90 turns forward to the right
    expectVec(euler(90, 0, 0) * kForward, -kUp);    // positive pitch looks down
    expectVec(euler(0, 0, 90) * kRight, kUp);       // roll
    EXPECT_NEAR(yawOf(Vec3(1, 0, 1)), 45.0f, 1e-4f);
}

TEST(Euler, AppliedZThenXThenY) {
    const Quat q = euler(30, 40, 50);
    const Quat manual = angleAxis(40, kUp) * angleAxis(30, kRight) * angleAxis(50, kForward);
    // q and -q are the same rotation, so a dot product of 1 or -1 passes.
    EXPECT_NEAR(std::fabs(glm::dot(q, manual)), 1.0f, 1e-5f);
}

TEST(Euler, ReadBackInZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 190, 350}, {0, 0, 0}, {45, 270, 5}};
    for (const Vec3& c : cases) {
        const Vec3 e = eulerAngles(euler(c));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // The triple may differ from the one put in (-10 cannot come back as it was), so the
        // rotations are compared.
        EXPECT_NEAR(angleBetween(euler(e), euler(c)), 0.0f, 0.05f) << c.x << " " << c.y << " " << c.z;
    }
    // Looking straight down keeps the heading.
    const Vec3 down = eulerAngles(euler(90, 30, 0));
    EXPECT_NEAR(angleBetween(euler(down), euler(90, 30, 0)), 0.0f, 0.05f);
}

TEST(Helpers, SteeringHelpers) {
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The short way from 350 to 10 passes through 0: +20, not -340.
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    float v = 0, x = 0;
    // v carries the speed from call to call; 200 steps are 3.3 s, about eleven smoothing times.
    for (int i = 0; i < 200; ++i) x = smoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60);
    EXPECT_NEAR(x, 10.0f, 1e-2f);
    const Quat r = rotateTowards(identity(), euler(0, 90, 0), 30);
    EXPECT_NEAR(angleBetween(identity(), r), 30.0f, 1e-2f);
    expectVec(lookRotation(kRight) * kForward, kRight);
}

TEST(Random, InclusiveRangesAndSeeds) {
    Random a(7), b(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.intRange(3, 5);
        EXPECT_EQ(v, b.intRange(3, 5));
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 5);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        const float f = a.value();
        // Drawn only to keep b level with a for the next comparison.
        b.value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.intRange(4, 4), 4);
}
