/*
 * Builds a fresh runtime for each test, with input, physics and one scene holding a ground slab,
 * and makes vehicles in it by passing designFor's measurements to buildVehicle. Time moves only
 * when a test steps it, in fixed frames of 1/50 s, so a test sets a vehicle's controls and then
 * calls rt.frame or run. For a lap, course lays the kerbs and returns the points to follow, and
 * Autopilot turns them into controls before each frame. Errors still in the captured log at
 * teardown fail the test.
 */
#pragma once
// A flat yard with the four kinds of vehicle (shaped like the town's), a course with kerbs and
// an autopilot that drives it through the vehicles' own controls.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/vehicles/handling_presets.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "facilities/vehicles/vehicle_builder.hpp"
#include "support/log_capture.hpp"

// Tests cast these values to int to space vehicles out, so changing the order moves them. A new
// kind also needs a case in kindName and in designFor.
enum class Kind { Rickshaw, Motorbike, Hatchback, FourByFour };

inline const char* kindName(Kind k) {
    switch (k) {
        case Kind::Rickshaw:
            return "Rickshaw";
        case Kind::Motorbike:
            return "Motorbike";
        case Kind::Hatchback:
            return "Hatchback";
        case Kind::FourByFour:
            return "FourByFour";
    }
    // Reached only by a value outside the enum. With no default in the switch, compilers can warn
    // when a kind has no case.
    return "?";
}

/// The town's vehicles' proportions (wheels, body box, seat) with no meshes.
inline facilities::VehicleDesign designFor(Kind k) {
    using facilities::VehicleWheelPiece;
    facilities::VehicleDesign d;
    d.name = kindName(k);
    // Every hub below is given a height equal to its radius, which puts the bottom of the wheel,
    // and so the model's origin, at ground level. In these designs x is to the right and z is
    // forward.
    auto wheel = [](engine::Vec3 hub, float r, bool steers, bool driven) {
        VehicleWheelPiece w;
        w.piece.pivot = hub;
        w.radius = r;
        w.steers = steers;
        w.driven = driven;
        return w;
    };
    switch (k) {
        case Kind::Rickshaw:
            d.wheels = {wheel({0, 0.22f, 0.98f}, 0.22f, true, false),
                        wheel({-0.6f, 0.22f, -0.62f}, 0.22f, false, true),
                        wheel({0.6f, 0.22f, -0.62f}, 0.22f, false, true)};
            d.colliderCenter = {0, 1.0f, 0.01f};
            d.colliderSize = {1.36f, 1.47f, 2.24f};
            d.seat = {0, 0.97f, 0.06f};
            d.handling = facilities::threeWheelerHandling();
            break;
        case Kind::Motorbike:
            d.wheels = {wheel({0, 0.31f, 0.7f}, 0.31f, true, false),
                        wheel({0, 0.31f, -0.66f}, 0.31f, false, true)};
            d.colliderCenter = {0, 0.66f, -0.24f};
            d.colliderSize = {0.42f, 0.73f, 1.45f};
            d.seat = {0, 0.92f, -0.22f};
            d.handling = facilities::motorbikeHandling();
            break;
        case Kind::Hatchback:
            d.wheels = {wheel({-0.74f, 0.29f, 1.18f}, 0.29f, true, false),
                        wheel({0.74f, 0.29f, 1.18f}, 0.29f, true, false),
                        wheel({-0.74f, 0.29f, -1.18f}, 0.29f, false, true),
                        wheel({0.74f, 0.29f, -1.18f}, 0.29f, false, true)};
            // The box must clear the ground so that the wheels carry the vehicle. This one is the
            // lowest of the four, at 0.82 - 0.6 = 0.22, still above the 0.12 top of the bend
            // kerbs.
            d.colliderCenter = {0, 0.82f, 0};
            d.colliderSize = {1.76f, 1.2f, 3.78f};
            d.seat = {0.36f, 0.62f, -0.66f};
            d.handling = facilities::smallCarHandling();
            break;
        case Kind::FourByFour:
            d.wheels = {wheel({-0.82f, 0.38f, 1.3f}, 0.38f, true, true),
                        wheel({0.82f, 0.38f, 1.3f}, 0.38f, true, true),
                        wheel({-0.82f, 0.38f, -1.3f}, 0.38f, false, true),
                        wheel({0.82f, 0.38f, -1.3f}, 0.38f, false, true)};
            d.colliderCenter = {0, 1.12f, -0.06f};
            d.colliderSize = {2.0f, 1.66f, 4.57f};
            d.seat = {0.36f, 0.86f, -0.66f};
            d.handling = facilities::offRoaderHandling();
            break;
    }
    return d;
}

/// Steers towards a route's points in turn, slowing for bends: only the vehicle's controls.
struct Autopilot {
    // Must be filled before drive is called, which indexes it and takes a remainder by its size.
    std::vector<engine::Vec3> route;
    std::size_t next = 0;
    // Goes up when next wraps to 0, that is when the last point is reached, a little short of the
    // starting point.
    int laps = 0;
    float cruise = 11, bend = 6.5f;

    void drive(facilities::Vehicle& v) {
        const engine::Vec3 p = v.transform().position();
        // A loop and not an if, so that several points within 5 m are ticked off in one frame. It
        // ends only at a point farther off, so the route must be larger than that. Height is
        // ignored.
        while (engine::distance(flat(p), flat(route[next])) < 5.0f) {
            next = (next + 1) % route.size();
            if (next == 0) ++laps;
        }
        const engine::Vec3 local = v.transform().inverseTransformPoint(route[next]);
        // Positive to the right. A point 3 m right and 10 m ahead is at 16.7 degrees: over 15, so
        // the bend speed applies, and the steering is 16.7 / 25 = 0.67.
        const float angle = std::atan2(local.x, local.z) * engine::kRad2Deg;
        const float want = std::fabs(angle) > 15 ? bend : cruise;
        const float speed = v.forwardSpeed();
        v.controls.steer = std::clamp(angle / 25.0f, -1.0f, 1.0f);
        v.controls.throttle = speed < want ? 1.0f : 0.0f;
        // Between want and want + 2.5 it coasts, which keeps the pedals from alternating. Coming
        // into a bend at 11 with 6.5 wanted, it brakes down to 9 and rolls from there.
        v.controls.brake = speed > want + 2.5f ? 1.0f : 0.0f;
    }
    static engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
};

struct VehicleYard : ::testing::Test {
    // Declared before rt, so it is constructed first and destroyed last, and is still capturing
    // while the runtime shuts down.
    LogCapture log;
    engine::Runtime rt;
    // These three point at things the runtime owns, so they are valid for as long as rt is.
    engine::Input* input = nullptr;
    engine::Physics* physics = nullptr;
    engine::Scene* scene = nullptr;
    static constexpr float kDt = 1.0f / 50.0f;

    VehicleYard() {
        input = &rt.addSystem(std::make_unique<engine::Input>());
        physics = &rt.addSystem(std::make_unique<engine::Physics>());
        scene = &rt.newEmptyScene("yard");
        // Centred at -0.5 and 1 thick, so its top is y = 0, the level that the heights in the
        // tests are measured from.
        block("Ground", {0, -0.5f, 0}, {400, 1, 400});
    }
    void TearDown() override {
        // A test that expects an error must check it and clear the list itself, or it fails here.
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    engine::GameObject& block(const std::string& name, engine::Vec3 at, engine::Vec3 size, float yaw = 0) {
        auto& o = scene->create(name);
        o.isStatic = true;
        o.transform().setPositionAndRotation(at, engine::euler(0, yaw, 0));
        o.add<engine::BoxCollider>().size = size;
        return o;
    }
    facilities::Vehicle& spawn(Kind k, engine::Vec3 at, float yaw = 0) {
        auto& o = scene->create(kindName(k));
        o.transform().setPositionAndRotation(at, engine::euler(0, yaw, 0));
        auto& v = facilities::buildVehicle(o, designFor(k));
        v.setEngineOn(true);
        return v;
    }
    void run(float seconds) {
        // Rounds because 1/50 is not exact in floating point: 0.5 / kDt could come out just under
        // 25, and cutting it off would lose a frame.
        const int n = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }

    /// A rounded oblong 50 m straights, 15 m bends, driven anticlockwise seen from above,
    /// with rumble kerbs across the straights and kerbs on the inside of both bends, where the
    /// inner wheels ride over them.
    std::vector<engine::Vec3> course() {
        std::vector<engine::Vec3> route;
        const float r = 15, half = 25;
        for (float x = -half; x < half; x += 5) route.push_back({x, 0, -r});
        for (int i = 0; i <= 12; ++i) {
            // From -90 to 90 degrees in steps of 15, from (25, -15) through (40, 0) to (25, 15).
            // The straights leave out these end points so that none is doubled.
            const float a = -engine::kPi / 2 + engine::kPi * static_cast<float>(i) / 12;
            route.push_back({half + std::cos(a) * r, 0, std::sin(a) * r});
        }
        for (float x = half - 5; x > -half; x -= 5) route.push_back({x, 0, r});
        for (int i = 0; i < 12; ++i) {
            // Stops at 255 degrees, one step short of (-25, -15), which is already the route's
            // first point.
            const float a = engine::kPi / 2 + engine::kPi * static_cast<float>(i) / 12;
            route.push_back({-half + std::cos(a) * r, 0, std::sin(a) * r});
        }
        for (float x : {-12.0f, 8.0f})
            for (float z : {-r, r}) block("Rumble Kerb", {x, 0.04f, z}, {0.6f, 0.08f, 7});
        for (float side : {-1.0f, 1.0f})
            for (int i = 0; i < 10; ++i) {
                const float a = engine::kPi * static_cast<float>(i) / 9 - engine::kPi / 2;
                // On a radius of 14, one metre inside the driving line; side mirrors the same arc
                // to the other bend.
                const engine::Vec3 c{side * (half + std::cos(a) * (r - 1.0f)), 0.06f,
                                     std::sin(a) * (r - 1.0f)};
                // The atan2 gives the direction outwards from the bend's centre, and the extra 90
                // turns the 2.2 m side along the curve. At (25, -14) that is 180 + 90 = 270, so
                // the kerb lies along x.
                block("Bend Kerb", c, {0.5f, 0.12f, 2.2f},
                      std::atan2(c.x - side * half, c.z) * engine::kRad2Deg + 90);
            }
        return route;
    }
};
