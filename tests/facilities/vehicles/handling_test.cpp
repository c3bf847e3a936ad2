// How the vehicles drive: laps over kerbs, the bike's lean, righting, brakes, reverse, and
// what happens to bad controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/render/material.hpp"
#include "vehicle_fixture.hpp"

using namespace engine;
using facilities::Vehicle;

namespace {

// VehicleYard already derives from the gtest Test class, so only the parameter interface is added
// here.
struct Lap : VehicleYard, ::testing::WithParamInterface<Kind> {};

TEST_P(Lap, EachVehicleLapsACourseWithKerbsAndStaysUpright) {
    Autopilot pilot;
    pilot.route = course();
    if (GetParam() == Kind::Rickshaw) pilot.cruise = 10;
    // Starts on the route's first point, facing along the first straight. The autopilot ticks that
    // point off on its first frame and heads for the next one, 5 m on.
    Vehicle& v = spawn(GetParam(), {-25, 0.05f, -15}, 90);
    float worst = 1, lowest = 10, fastest = 0;
    bool righted = false;
    int frames = 0, onKerb = 0, onBendKerb = 0;
    // The 90 s cap only ends a run that has got stuck. A lap that does finish must still take
    // under 60 s, which is checked below.
    while (pilot.laps < 1 && frames < 90 * 50) {
        pilot.drive(v);
        rt.frame(kDt);
        ++frames;
        worst = std::min(worst, v.uprightness());
        lowest = std::min(lowest, v.transform().position().y);
        fastest = std::max(fastest, v.speed());
        // Latched over the whole lap: a single frame of righting fails the test, even if the
        // vehicle finishes upright.
        righted |= v.righting();
        // Wheel steps on a kerb: over 5 cm up a rumble strip or a bend kerb, over 10 cm only the latter.
        for (const auto& w : v.wheelStates()) {
            onKerb += w.grounded && w.contact.y > 0.05f;
            onBendKerb += w.grounded && w.contact.y > 0.1f;
        }
    }
    EXPECT_EQ(pilot.laps, 1) << "stuck near point " << pilot.next;
    EXPECT_GT(worst, 0.85f) << "tipped on the way round";
    EXPECT_FALSE(righted);
    EXPECT_GT(lowest, -0.05f) << "fell into the ground";
    EXPECT_GT(fastest, 8.0f);
    EXPECT_LT(frames * kDt, 60.0f);
    EXPECT_GT(onBendKerb, 0) << "the inner wheels rode the bend kerbs";
    // A wheel on a bend kerb, whose top is at 0.12, adds to both counts, while one on a rumble
    // strip, top at 0.08, adds only to onKerb. A strictly larger onKerb therefore needs at least
    // one contact with a strip.
    EXPECT_GT(onKerb, onBendKerb) << "and the rumble strips";
    std::printf("%s lap %.1f s, fastest %.1f m/s, worst upright %.3f\n", kindName(GetParam()), frames * kDt,
                fastest, worst);
}

// gtest allows only letters, digits and underscores in these names and needs each to be unique,
// which the kindName strings satisfy.
INSTANTIATE_TEST_SUITE_P(Vehicles, Lap,
                         ::testing::Values(Kind::Rickshaw, Kind::Motorbike, Kind::Hatchback,
                                           Kind::FourByFour),
                         [](const auto& info) { return std::string(kindName(info.param)); });

TEST_F(VehicleYard, ParkedVehiclesSettleOnTheirSpringsAndStayPut) {
    for (Kind k : {Kind::Rickshaw, Kind::Motorbike, Kind::Hatchback, Kind::FourByFour}) {
        // The enum value spaces them out at x = 0, 6, 12 and 18, because each one stays in the
        // scene while the next is tested.
        const float x = static_cast<float>(static_cast<int>(k)) * 6.0f;
        Vehicle& v = spawn(k, {x, 0.1f, 0});
        // The order in the braces is throttle, brake, steer, so this holds the brake on.
        v.controls = {0, 1, 0};
        run(3);
        // The wheel hubs sit one radius above the model's origin, so with the wheels just
        // touching, the origin is at ground level, y = 0. The error allowed is what the springs
        // may sink or lift.
        EXPECT_NEAR(v.transform().position().y, 0, 0.06f) << kindName(k) << " rides at the model's height";
        EXPECT_NEAR(v.transform().position().x, x, 0.05f) << kindName(k);
        EXPECT_GT(v.uprightness(), 0.995f) << kindName(k);
        EXPECT_EQ(v.groundedWheels(), static_cast<int>(v.wheels.size())) << kindName(k);
    }
}

TEST_F(VehicleYard, TheBikeLeansIntoTurnsAndStaysUp) {
    Vehicle& bike = spawn(Kind::Motorbike, {0, 0.05f, 0});
    float most = 0, worst = 1;
    for (int i = 0; i < 8 * 50; ++i) {
        // Full throttle below 9 m/s and none above keeps the speed roughly steady, so the lean
        // comes from a turn at speed.
        bike.controls.throttle = bike.forwardSpeed() < 9 ? 1.0f : 0.0f;
        bike.controls.steer = i > 100 ? 0.6f : 0.0f;  // straight, then a long right-hand turn
        rt.frame(kDt);
        most = std::max(most, bike.lean());
        worst = std::min(worst, bike.uprightness());
    }
    EXPECT_GT(most, 12.0f) << "leans right into a right-hand turn";
    EXPECT_LE(most, bike.handling.maxLean + 0.01f);
    EXPECT_GT(worst, 0.97f) << "the body itself is held up by the model";
    // Has to be read before the braking loop, which takes the lean away again. The lean lives on
    // leanRoot, apart from the body, which is why uprightness can stay above 0.97 while lean
    // passes 12 degrees.
    const Quat shown = bike.leanRoot->transform().localRotation();
    EXPECT_GT(angleBetween(shown, identity()), 10.0f) << "the lean is drawn";

    for (int i = 0; i < 4 * 50; ++i) {
        bike.controls = {0, 1, 0};
        rt.frame(kDt);
    }
    EXPECT_LT(std::fabs(bike.lean()), 2.0f) << "upright again once stopped";
    EXPECT_GT(bike.uprightness(), 0.99f);
}

TEST_F(VehicleYard, AnOverturnedVehicleRightsItselfAfterAMoment) {
    struct Case {
        Kind kind;
        Vec3 tilt;
    };
    const Case cases[] = {{Kind::Hatchback, {0, 0, 180}},
                          {Kind::Rickshaw, {0, 0, 180}},
                          {Kind::Motorbike, {0, 0, -90}},
                          {Kind::FourByFour, {0, 0, 170}}};
    float x = 0;
    for (const auto& c : cases) {
        Vehicle& v = spawn(c.kind, {x, 1.5f, 20}, 30);
        x += 8;
        // The tilt is applied in the vehicle's own axes, inside the yaw of 30. A roll about its
        // own z leaves forward pointing along 30, so the heading can be compared with 30 after
        // righting.
        v.transform().setRotation(euler(0, 30, 0) * euler(c.tilt));
        // Both sides of the delay matter: still overturned after 1.5 s, then back on all its
        // wheels within 5 s more.
        run(1.5f);
        EXPECT_TRUE(v.overturned()) << kindName(c.kind) << " lies there a moment first " << v.uprightness();
        run(5);
        EXPECT_GT(v.uprightness(), 0.98f) << kindName(c.kind);
        EXPECT_GE(v.groundedWheels(), static_cast<int>(v.wheels.size())) << kindName(c.kind);
        EXPECT_NEAR(yawOf(v.transform().forward()), 30, 12) << kindName(c.kind) << " keeps its heading";
    }
}

TEST_F(VehicleYard, AVehicleLeftHungUpGetsBackOnItsWheels) {
    // Beached on a bollard with every wheel in the air: not over, so not righted as an
    // overturned one is, and no wheel can drive it off.
    block("Bollard", {0, 0.5f, 0}, {0.8f, 1.0f, 0.8f});
    Vehicle& v = spawn(Kind::Rickshaw, {0, 1.5f, 0});
    run(1.5f);
    ASSERT_EQ(v.groundedWheels(), 0) << "it hangs there first";
    ASSERT_FALSE(v.overturned());
    v.controls = {1, 0, 0};
    run(1);
    ASSERT_EQ(v.groundedWheels(), 0) << "the throttle does not get it off";
    // The throttle is let go first, so the recovery that follows cannot be credited to drive.
    v.controls = {0, 0, 0};
    run(5);
    EXPECT_GT(v.uprightness(), 0.98f);
    EXPECT_GE(v.groundedWheels(), static_cast<int>(v.wheels.size()));
}

TEST_F(VehicleYard, TheBrakeWinsOverTheThrottle) {
    Vehicle& car = spawn(Kind::Hatchback, {0, 0.05f, 0});
    // Stops speeding up as soon as 12 m/s is reached, so the stopping distance below starts from a
    // known speed. The 200 frames give it 4 s to get there.
    for (int i = 0; i < 200 && car.forwardSpeed() < 12; ++i) {
        car.controls = {1, 0, 0};
        rt.frame(kDt);
    }
    ASSERT_GT(car.forwardSpeed(), 11.5f);
    const float from = car.transform().position().z;
    for (int i = 0; i < 3 * 50; ++i) {
        car.controls = {1, 1, 0};  // both pedals down
        rt.frame(kDt);
    }
    EXPECT_LT(car.speed(), 0.3f);
    const float stopping = car.transform().position().z - from;
    // Stopping from v at a steady braking rate takes v * v / (2 * braking). With a rate of 8 that
    // would be 144 / 16 = 9 m, and the factor of 1.6 would allow 14.4 m.
    EXPECT_LT(stopping, 12.0f * 12.0f / (2 * car.handling.braking) * 1.6f);

    // Held back from a standstill the throttle reverses, up to the reverse speed.
    for (int i = 0; i < 6 * 50; ++i) {
        car.controls = {-1, 0, 0};
        rt.frame(kDt);
    }
    EXPECT_LT(car.forwardSpeed(), -3.0f);
    EXPECT_GT(car.forwardSpeed(), -car.handling.reverseSpeed - 0.5f);
    // Forward throttle while rolling back brakes first.
    for (int i = 0; i < 25; ++i) {
        car.controls = {1, 0, 0};
        rt.frame(kDt);
    }
    EXPECT_GT(car.forwardSpeed(), -3.0f);
}

TEST_F(VehicleYard, AStoppedEngineGivesNoDriveAndBadControlsAreIgnored) {
    Vehicle& car = spawn(Kind::Hatchback, {0, 0.05f, 0});
    car.setEngineOn(false);
    car.controls = {1, 0, 0};
    run(2);
    EXPECT_LT(car.speed(), 0.2f);

    car.setEngineOn(true);
    // The engine is on again, so staying still shows the bad throttle giving no drive, not the
    // engine being off. A NaN that got into the body would spread to its position and rotation,
    // hence the two finite checks.
    car.controls = {NAN, INFINITY, -NAN};
    run(1);
    EXPECT_TRUE(isFinite(car.transform().position()));
    EXPECT_TRUE(isFinite(car.transform().rotation()));
    EXPECT_LT(car.speed(), 0.2f);
}

TEST_F(VehicleYard, LampsSwitchAndTheBrakeLightsUp) {
    Vehicle& car = spawn(Kind::Hatchback, {0, 0.05f, 0});
    // Both materials are dereferenced below, so the test has to stop here if either is missing.
    // designFor sets no lamps itself.
    ASSERT_TRUE(car.lamps.headGlass && car.lamps.tailGlass);
    run(0.1f);
    EXPECT_FALSE(car.lightsOn());
    EXPECT_EQ(car.lamps.headGlass->emission.r, 0.0f);
    car.setLights(true);
    run(0.1f);
    EXPECT_GT(car.lamps.headGlass->emission.r, 0.5f);
    // The tail level with the lights on and no brake. Braking has to raise it further, not merely
    // light it.
    const float tailOn = car.lamps.tailGlass->emission.r;
    EXPECT_GT(tailOn, 0.2f);

    car.occupied = true;
    car.controls = {0, 1, 0};
    run(0.1f);
    EXPECT_GT(car.lamps.tailGlass->emission.r, tailOn) << "brighter under braking";
    car.setLights(false);
    car.controls = {};
    run(0.1f);
    EXPECT_EQ(car.lamps.headGlass->emission.r, 0.0f);
}

TEST_F(VehicleYard, EnginePitchFollowsTheThrottle) {
    Vehicle& car = spawn(Kind::Hatchback, {0, 0.05f, 0});
    run(1);
    // Read after a second with no throttle, as the level that both later checks are relative to in
    // pitch.
    const float idle = car.engineSound->pitch;
    car.controls = {1, 0, 0};
    run(1.5f);
    EXPECT_GT(car.engineSound->pitch, idle + 0.2f);
    EXPECT_GT(car.engineSound->volume, car.idleVolume + 0.3f);
}

}  // namespace

namespace {

TEST_F(VehicleYard, ACrashIntoAWallNeitherFlingsNorBuriesAndEndsUpright) {
    block("Wall", {0, 1.5f, 25}, {60, 3, 1});
    float x = -20;
    std::vector<Vehicle*> all;
    for (Kind k : {Kind::Rickshaw, Kind::Motorbike, Kind::Hatchback, Kind::FourByFour}) {
        // Headings of -18, -6, 6 and 18 degrees from x = -20, -8, 4 and 16 fan the vehicles out.
        // The outermost straight line meets the wall near x = -28, within its reach of 30 to each
        // side.
        all.push_back(&spawn(k, {x, 0.05f, 0}, static_cast<float>(static_cast<int>(k)) * 12 - 18));
        x += 12;
    }
    float highest = 0, fastest = 0;
    for (int i = 0; i < 12 * 50; ++i) {
        for (Vehicle* v : all) {
            // Full throttle for 5 s, long enough to keep pushing after the hit, then full brake
            // for the remaining 7 s so they can settle before the final checks.
            v->controls = {i < 5 * 50 ? 1.0f : 0.0f, i < 5 * 50 ? 0.0f : 1.0f, 0};
            highest = std::max(highest, v->transform().position().y);
            fastest = std::max(fastest, v->speed());
        }
        rt.frame(kDt);
    }
    EXPECT_LT(highest, 4.0f) << "nothing thrown into the air";
    EXPECT_LT(fastest, 30.0f);
    for (Vehicle* v : all) {
        EXPECT_GT(v->transform().position().y, -0.1f) << v->gameObject().name;
        // The wall is centred on z = 25 and 1 m thick, so this fails once a vehicle's origin
        // passes the wall's middle.
        EXPECT_LT(v->transform().position().z, 25.0f)
            << v->gameObject().name << " stays this side of the wall";
        EXPECT_GT(v->uprightness(), 0.95f) << v->gameObject().name;
    }
}

}  // namespace

namespace {

TEST_F(VehicleYard, FullLockAtSpeedSlidesRatherThanTips) {
    for (Kind k : {Kind::Rickshaw, Kind::Hatchback, Kind::FourByFour}) {
        // Gives x = -60, 20 and 60. The gaps leave room for wide circles, since earlier vehicles
        // stay in the scene.
        Vehicle& v = spawn(k, {static_cast<float>(static_cast<int>(k)) * 40 - 60, 0.05f, -60});
        float worst = 1;
        int leastGrounded = 4;
        for (int i = 0; i < 9 * 50; ++i) {
            // 2.5 s of straight running to build up speed, then full left lock with the throttle
            // held down. Only the turning part is measured, so the drop at the start does not
            // count.
            const bool turning = i > 125;
            v.controls = {1, 0, turning ? -1.0f : 0.0f};
            rt.frame(kDt);
            if (turning) {
                worst = std::min(worst, v.uprightness());
                leastGrounded = std::min(leastGrounded, v.groundedWheels());
            }
        }
        EXPECT_GT(worst, 0.96f) << kindName(k);
        // One wheel may lift: at least 2 of the rickshaw's 3 must stay down, and 3 of 4 on the
        // others.
        EXPECT_GE(leastGrounded, static_cast<int>(v.wheels.size()) - 1)
            << kindName(k) << " keeps its wheels down";
    }
}

}  // namespace
