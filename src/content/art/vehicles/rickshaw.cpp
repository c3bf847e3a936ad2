// The auto-rickshaw: a narrow nose over one front wheel, a tub on two rear wheels, a passenger
// bench under a painted canopy, and a handlebar for the driver in front.
#include <cmath>

#include "content/art/vehicles/vehicle_paint.hpp"

namespace content::art {

using namespace thingkit;
using engine::Vec2;
using engine::Vec3;

namespace {

struct Livery {
    const char* name;
    std::uint32_t body, trim, canopyInside;
    bool blueCanopy;
};

constexpr Livery kGreen{"rickshaw", 0x2f9a45, 0x1d4a2a, 0x1f3b26, false};
constexpr Livery kBlue{"rickshaw_blue", 0x2f6fb8, 0x1b2f57, 0x1d2a44, true};

constexpr float kWheelR = 0.22f, kWheelW = 0.13f;
constexpr Vec3 kFrontHub{0, kWheelR, 0.98f};
constexpr Vec3 kRearHub{0.6f, kWheelR, -0.62f};
/// The driver's saddle, a chair's height over the floor pan (whose top is at 0.4).
constexpr float kSaddleTop = 0.88f;
constexpr float kCanopyBack = -1.04f, kCanopyFront = 0.5f;
/// The canopy's eaves and crown: high enough for a grown man on the saddle, cap and all.
constexpr float kEaves = 1.38f, kCrown = 1.5f;

/// Half an arch from the left edge over the crown to the right edge.
std::vector<Vec2> canopySection(int segments) {
    std::vector<Vec2> s{{-0.66f, kEaves}};
    for (int i = 0; i <= segments; ++i) {
        const float a = engine::kPi * (1.0f - static_cast<float>(i) / static_cast<float>(segments));
        s.push_back({0.66f * std::cos(a), kCrown + 0.3f * std::sin(a)});
    }
    s.push_back({0.66f, kEaves});
    return s;
}

/// A mudguard over a wheel: an arc in the side view swept across the wheel's width.
void mudguard(Shaper& s, Vec3 hub, float radius, float halfWidth, float fromDeg, float toDeg, int segments,
              const Surface& paint) {
    std::vector<Vec2> arc;
    for (int i = 0; i <= segments; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(segments)) *
                        engine::kDeg2Rad;
        // Section x is the model's -z once turned a quarter about y.
        arc.push_back({-radius * std::cos(a), radius * std::sin(a)});
    }
    s.push(place(hub, Vec3(0, 90, 0)));
    s.sweep(arc, -halfWidth, halfWidth, paint);
    s.pop();
}

void rickshawBody(Shaper& s, Detail d, const Livery& l) {
    const VehiclePaint& p = vehiclePaint();
    const Surface body = flat(p, rgb(l.body)), trim = flat(p, rgb(l.trim)), dark = flat(p, rgb(0x222222));
    const Surface glass{rgb(0xffffff), p.glass, 0};
    const bool near = d == Detail::Near;

    // Floor pan and the tub that carries the bench.
    s.box({0, 0.36f, -0.25f}, {1.0f, 0.08f, 1.6f}, trim);
    const Vec2 tub[] = {{-1.0f, 0.34f}, {0.22f, 0.34f},  {0.22f, 0.58f},
                        {0.02f, 0.8f},  {-0.98f, 0.84f}, {-1.08f, 0.6f}};
    s.extrude(tub, {.halfWidth = 0.52f, .chamfer = near ? 0.04f : 0}, body, body);

    // The nose: wide at the driver, narrow over the front wheel.
    s.hexa({Vec3(-0.5f, 0.34f, 0.2f), Vec3(0.5f, 0.34f, 0.2f), Vec3(-0.56f, 1.02f, 0.3f),
            Vec3(0.56f, 1.02f, 0.3f), Vec3(-0.2f, 0.46f, 1.1f), Vec3(0.2f, 0.46f, 1.1f),
            Vec3(-0.25f, 0.98f, 1.02f), Vec3(0.25f, 0.98f, 1.02f)},
           body);
    s.box({0, 0.42f, 1.08f}, {0.44f, 0.08f, 0.1f}, dark);  // rubber bumper lip

    // Windscreen leaning back from the nose to the canopy, and its two posts.
    const float screenTop = kCrown + 0.16f;
    s.doubleQuad({0.54f, 1.0f, 0.56f}, {0.6f, screenTop, 0.47f}, {-0.6f, screenTop, 0.47f},
                 {-0.54f, 1.0f, 0.56f}, glass, glass);
    for (float x : {-0.6f, 0.6f}) {
        const float postTop = screenTop + 0.02f;
        s.hexa(
            {Vec3(x - 0.025f, 1.0f, 0.55f), Vec3(x + 0.025f, 1.0f, 0.55f), Vec3(x - 0.025f, postTop, 0.46f),
             Vec3(x + 0.025f, postTop, 0.46f), Vec3(x - 0.025f, 1.0f, 0.6f), Vec3(x + 0.025f, 1.0f, 0.6f),
             Vec3(x - 0.025f, postTop, 0.51f), Vec3(x + 0.025f, postTop, 0.51f)},
            trim);
        s.box({x * 1.03f, (0.83f + kEaves) * 0.5f, -0.98f}, {0.04f, kEaves - 0.83f, 0.04f},
              trim);  // rear post
        if (near)     // grab rail by the door
            s.box({x * 1.03f, (0.84f + kEaves) * 0.5f, -0.3f}, {0.035f, kEaves - 0.84f, 0.035f}, trim);
    }

    // The canopy: painted outside, plain inside.
    const auto section = canopySection(near ? 8 : 4);
    s.sweep(section, kCanopyBack, kCanopyFront, {rgb(0xffffff), l.blueCanopy ? p.canopyBlue : p.canopy, 1});
    if (near) {
        std::vector<Vec2> inside(section.rbegin(), section.rend());
        for (Vec2& v : inside) v.y -= 0.02f;
        s.sweep(inside, kCanopyBack + 0.01f, kCanopyFront - 0.01f, flat(p, rgb(l.canopyInside)));
    }

    // The painted back, and the quarter panels that close the sides behind the bench.
    const Surface panel{rgb(0xffffff), p.rearPanel, 0.8f};
    s.doubleQuad({-0.62f, 0.84f, kCanopyBack - 0.01f}, {-0.66f, kEaves + 0.02f, kCanopyBack - 0.01f},
                 {0.66f, kEaves + 0.02f, kCanopyBack - 0.01f}, {0.62f, 0.84f, kCanopyBack - 0.01f}, panel,
                 flat(p, rgb(l.canopyInside)));
    if (near)
        for (float side : {-1.0f, 1.0f}) {
            const float x = 0.64f * side;
            const Vec3 a{x, 0.84f, -0.62f}, b{x, kEaves + 0.02f, -0.62f}, c{x, kEaves + 0.02f, kCanopyBack},
                e{x, 0.84f, kCanopyBack};
            if (side > 0)
                s.doubleQuad(e, c, b, a, body, trim);
            else
                s.doubleQuad(a, b, c, e, body, trim);
        }

    // Bench and its back, the driver's saddle.
    const Surface cloth{rgb(0xffffff), p.seat, 1};
    s.box({0, 0.9f, -0.64f}, {1.0f, 0.1f, 0.46f}, cloth);
    s.push(place({0, 1.1f, -0.93f}, {-12, 0, 0}));
    s.box({0, 0, 0}, {1.0f, 0.34f, 0.09f}, cloth);
    s.pop();
    s.box({0, kSaddleTop - 0.05f, 0.06f}, {0.46f, 0.1f, 0.32f}, near ? cloth : trim);

    // Mudguards over the rear wheels.
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 hub{kRearHub.x * side, kRearHub.y, kRearHub.z};
        mudguard(s, hub, kWheelR + 0.05f, kWheelW * 0.6f, 20, 170, near ? 6 : 3, trim);
    }

    // Lamps, plate, exhaust.
    addLamp(s, p, {0, 0.8f, 1.06f}, 0.085f, false, d);
    if (near) {
        for (float x : {-0.22f, 0.22f})
            s.box({x, 0.96f, 1.0f}, {0.07f, 0.04f, 0.04f}, flat(p, rgb(0xf29a1a), 0));
        s.quad({-0.18f, 0.44f, -1.085f}, {-0.18f, 0.56f, -1.085f}, {0.18f, 0.56f, -1.085f},
               {0.18f, 0.44f, -1.085f}, {rgb(0xffffff), p.plate, 0.3f});
        s.cylinder({0.32f, 0.3f, -0.98f}, {0, 0, 1}, 0.03f, 0.26f, 6, flat(p, rgb(0x4a4a4a)), dark);
    }
    for (float x : {-0.42f, 0.42f}) addLamp(s, p, {x, 0.64f, -1.07f}, 0.045f, true, d);
}

VehicleModel build(const Livery& l, VehicleKind kind) {
    const VehiclePaint& p = vehiclePaint();
    VehicleModel m;
    m.name = l.name;
    m.kind = kind;
    addWheels(m, p, {kFrontHub, {-kRearHub.x, kRearHub.y, kRearHub.z}, kRearHub}, kWheelR, kWheelW, true,
              true);

    // Handlebar on a raked column; the front mudguard turns with it.
    const Vec3 pivot{0, 1.04f, 0.4f};
    m.steeringAxis = engine::normalizeSafe(pivot - kFrontHub);
    m.steering = movingPart(
        l.name + std::string(".handlebar"), pivot,
        [&](Shaper& s) {
            const Surface chrome = flat(p, rgb(0xb9bdc0), 0.5f), grip = flat(p, rgb(0x1e1e1e));
            s.cylinder({0, 0.06f, -0.03f}, {1, 0, 0}, 0.014f, 0.62f, 6, chrome, chrome);
            for (float x : {-0.29f, 0.29f})
                s.cylinder({x, 0.06f, -0.03f}, {1, 0, 0}, 0.022f, 0.12f, 6, grip, grip);
            const Vec3 down = kFrontHub + Vec3(0, 0.28f, 0) - pivot;
            s.cylinder(down * 0.5f, down, 0.022f, glm::length(down), 6, chrome, chrome);
            // The fork legs either side of the front wheel and the mudguard over it turn too.
            const Vec3 hub = kFrontHub - pivot;
            for (float x : {-0.08f, 0.08f}) {
                const Vec3 top = hub + Vec3(x, 0.3f, -0.05f), leg = hub + Vec3(x, 0, 0) - top;
                s.cylinder(top + leg * 0.5f, leg, 0.02f, glm::length(leg), 6, flat(p, rgb(l.trim)), chrome);
            }
            mudguard(s, hub, kWheelR + 0.05f, 0.1f, 15, 165, 6, flat(p, rgb(l.body)));
        },
        0.1f);
    // The hips a hand above the saddle; the feet on the floor inside the nose.
    m.driver = {"driver", {0, kSaddleTop + 0.07f, 0.06f}};
    for (int i = 0; i < 2; ++i) m.feet[i] = {i == 0 ? -0.14f : 0.14f, 0.5f, 0.44f};
    m.grips[0] = m.steering.pivot + Vec3(-0.29f, 0.06f, -0.03f);
    m.grips[1] = m.steering.pivot + Vec3(0.29f, 0.06f, -0.03f);
    for (float x : {-0.34f, 0.0f, 0.34f}) m.passengers.push_back({"passenger", {x, 0.95f, -0.66f}});
    m.headlights.push_back({"headlight", {0, 0.8f, 1.1f}});
    const engine::Quat back = engine::angleAxis(180, engine::kUp);
    for (float x : {-0.42f, 0.42f}) m.tailLights.push_back({"tail_light", {x, 0.64f, -1.1f}, back});
    m.entry = {"entry", {0.95f, 0, 0.06f}, engine::angleAxis(-90, engine::kUp)};
    m.exhaust = {"exhaust", {0.32f, 0.3f, -1.11f}, back};
    assemble(
        m, [&](Shaper& s, Detail d) { rickshawBody(s, d, l); }, 0.35f);
    return m;
}

}  // namespace

VehicleModel rickshaw() { return build(kGreen, VehicleKind::Rickshaw); }
VehicleModel rickshawBlue() { return build(kBlue, VehicleKind::RickshawBlue); }

}  // namespace content::art
