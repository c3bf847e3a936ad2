// The motorbike: tank, saddle and engine on a frame between two wire wheels; the fork,
// handlebar, headlamp and front mudguard turn together.
#include <cmath>

#include "content/art/vehicles/vehicle_paint.hpp"

namespace content::art {

using namespace thingkit;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kWheelR = 0.31f, kWheelW = 0.1f;
// Both hubs stand exactly one wheel radius above y = 0, so the wheels rest on the ground; the
// wheelbase comes to 0.7 + 0.66 = 1.36.
constexpr Vec3 kFrontHub{0, kWheelR, 0.7f}, kRearHub{0, kWheelR, -0.66f};
// Pivot of the steering, origin of the fork's own space and base for the grips and the headlight,
// so moving it carries all of them along.
constexpr Vec3 kHead{0, 0.96f, 0.46f};  // top of the steering head

// Mudguard strip: n + 1 points on a circle round the hub, swept across the wheel's width. Angles
// run from 0 at the front over 90 at the top to 180 at the back, so 40 to 150 covers more of the
// rear than of the front.
void arc(Shaper& s, Vec3 hub, float radius, float halfWidth, float fromDeg, float toDeg, int n,
         const Surface& paint) {
    std::vector<Vec2> a;
    for (int i = 0; i <= n; ++i) {
        // Divides by n, so n must be at least 1; 40 to 150 in 5 steps gives a point each 22
        // degrees.
        const float t =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(n)) * engine::kDeg2Rad;
        a.push_back({-radius * std::cos(t), radius * std::sin(t)});
    }
    // The quarter turn about y lays the section's x along the model's -z, which is why the cosine
    // above is negated. The pop below has to match this push, or later shapes would be placed
    // relative to the hub.
    s.push(place(hub, Vec3(0, 90, 0)));
    s.sweep(a, -halfWidth, halfWidth, paint);
    s.pop();
}

void bikeBody(Shaper& s, Detail d) {
    const VehiclePaint& p = vehiclePaint();
    const bool near = d == Detail::Near;
    const Surface paint = flat(p, rgb(0xc0262d)), black = flat(p, rgb(0x1e1e1e)),
                  metal = flat(p, rgb(0x8a8f93)), chrome = flat(p, rgb(0xc9cdd0), 0.5f);

    const Vec2 tank[] = {{-0.08f, 0.8f}, {0.34f, 0.82f}, {0.44f, 0.95f}, {0.22f, 1.02f}, {-0.1f, 0.96f}};
    s.extrude(tank, {.halfWidth = 0.15f, .chamfer = near ? 0.04f : 0}, paint, paint);
    const Vec2 saddle[] = {{-0.72f, 0.82f}, {-0.06f, 0.84f}, {-0.1f, 0.93f}, {-0.6f, 0.92f}, {-0.74f, 0.88f}};
    s.extrude(saddle, {.halfWidth = 0.13f, .chamfer = near ? 0.03f : 0}, black, black);
    s.box({0, 0.48f, 0.02f}, {0.24f, 0.3f, 0.42f}, metal);  // engine
    // The cooling fins are 0.3 wide against the block's 0.24, so each stands out 0.03 on either
    // side.
    if (near) {
        for (int i = 0; i < 4; ++i)
            s.box({0, 0.56f + 0.05f * static_cast<float>(i), 0.12f}, {0.3f, 0.02f, 0.2f}, metal);
        s.box({0, 0.68f, -0.36f}, {0.26f, 0.16f, 0.3f}, paint);  // side covers
    }
    // Frame: down tube from the head to the engine, swing arm to the rear hub.
    const Vec3 down = Vec3(0, 0.5f, 0.22f) - kHead;
    // A cylinder takes its middle, direction and length, so a rod from A to B is placed at A + (B
    // - A) * 0.5. Here the rod is (0, -0.46, -0.24), about 0.52 long. The other rods below follow
    // the same pattern.
    s.cylinder(kHead + down * 0.5f, down, 0.03f, glm::length(down), 6, black, black);
    for (float x : {-0.08f, 0.08f}) {
        // x cancels out in the subtraction, so both arms run parallel to the bike's middle plane.
        const Vec3 arm = kRearHub + Vec3(x, 0, 0) - Vec3(x, 0.42f, -0.14f);
        s.cylinder(Vec3(x, 0.42f, -0.14f) + arm * 0.5f, arm, 0.02f, glm::length(arm), 5, black, black);
        if (near) {
            const Vec3 shock = kRearHub + Vec3(x, 0.04f, 0.04f) - Vec3(x, 0.84f, -0.46f);
            s.cylinder(Vec3(x, 0.84f, -0.46f) + shock * 0.5f, shock, 0.022f, glm::length(shock), 5, chrome,
                       chrome);
        }
    }
    // Exhaust along the right side.
    const Vec3 e0{0.14f, 0.34f, -0.05f}, e1{0.16f, 0.42f, -0.82f};
    s.cylinder((e0 + e1) * 0.5f, e1 - e0, 0.045f, glm::length(e1 - e0), near ? 8 : 5, chrome, black);
    arc(s, kRearHub, kWheelR + 0.05f, 0.07f, 40, 150, near ? 5 : 3, paint);
    if (near) {
        for (float x : {-0.16f, 0.16f}) s.box({x, 0.34f, -0.02f}, {0.1f, 0.025f, 0.04f}, black);  // footrests
        s.quad({-0.1f, 0.7f, -0.87f}, {-0.1f, 0.8f, -0.87f}, {0.1f, 0.8f, -0.87f}, {0.1f, 0.7f, -0.87f},
               {rgb(0xffffff), p.plate, 0.3f});
    }
    addLamp(s, p, {0, 0.84f, -0.8f}, 0.04f, true, d);
}

void forkAndBar(Shaper& s, Detail d) {
    const VehiclePaint& p = vehiclePaint();
    const bool near = d == Detail::Near;
    const Surface chrome = flat(p, rgb(0xc9cdd0), 0.5f), black = flat(p, rgb(0x1e1e1e)),
                  paint = flat(p, rgb(0xc0262d));
    // Comes to (0, -0.65, 0.24). Everything in this function is relative to the head, so a caller
    // must place it there.
    const Vec3 hub = kFrontHub - kHead;  // in the part's space, whose origin is the head
    for (float x : {-0.08f, 0.08f}) {
        const Vec3 top{x, 0.02f, 0}, leg = hub + Vec3(x, 0, 0) - top;
        s.cylinder(top + leg * 0.5f, leg, 0.022f, glm::length(leg), 6, chrome, chrome);
    }
    s.cylinder({0, 0.1f, -0.07f}, {1, 0, 0}, 0.014f, 0.7f, 6, chrome, chrome);
    // Centred at 0.31 and 0.11 long, the grips reach 0.365 and cover the bar's ends at 0.35. The
    // hand positions in motorbike() repeat these offsets and must change with them.
    for (float x : {-0.31f, 0.31f}) s.cylinder({x, 0.1f, -0.07f}, {1, 0, 0}, 0.022f, 0.11f, 6, black, black);
    if (near)
        for (float x : {-0.2f, 0.2f}) s.box({x, 0.2f, -0.04f}, {0.05f, 0.03f, 0.03f}, chrome);  // mirrors
    addLamp(s, p, {0, -0.02f, 0.12f}, 0.085f, false, d);
    arc(s, hub, kWheelR + 0.05f, 0.06f, 20, 120, near ? 5 : 3, paint);
}

}  // namespace

VehicleModel motorbike() {
    const VehiclePaint& p = vehiclePaint();
    VehicleModel m;
    m.name = "motorbike";
    m.kind = VehicleKind::Motorbike;
    addWheels(m, p, {kFrontHub, kRearHub}, kWheelR, kWheelW, true, true, true);
    // The axis passes through the front hub, so steering turns the wheel in place under the fork.
    // It leans back about 20 degrees from upright.
    m.steeringAxis = engine::normalizeSafe(kHead - kFrontHub);
    // The turning part is built in near detail only; the far shape comes from the body builder
    // below.
    m.steering = movingPart(
        "motorbike.fork", kHead, [&](Shaper& s) { forkAndBar(s, Detail::Near); }, 0.15f);
    m.grips[0] = kHead + Vec3(-0.31f, 0.1f, -0.07f);
    m.grips[1] = kHead + Vec3(0.31f, 0.1f, -0.07f);
    m.driver = {"driver", {0, 0.92f, -0.22f}};
    // Ankles over the footrests, a boot's width out from the engine.
    for (int i = 0; i < 2; ++i) m.feet[i] = {i == 0 ? -0.2f : 0.2f, 0.41f, -0.06f};
    m.passengers.push_back({"passenger", {0, 0.95f, -0.56f}});
    // Same offset as the lamp in forkAndBar, but 0.04 further forward, so the light starts ahead
    // of the housing.
    m.headlights.push_back({"headlight", kHead + Vec3(0, -0.02f, 0.16f)});
    m.tailLights.push_back({"tail_light", {0, 0.84f, -0.84f}, engine::angleAxis(180, engine::kUp)});
    // Stands on the ground beside the bike, turned a quarter to face it.
    m.entry = {"entry", {0.7f, 0, -0.2f}, engine::angleAxis(-90, engine::kUp)};
    m.exhaust = {"exhaust", {0.16f, 0.42f, -0.86f}, engine::angleAxis(180, engine::kUp)};
    assemble(
        m,
        [&](Shaper& s, Detail d) {
            bikeBody(s, d);
            // The far model is one piece: the fork goes in with the body.
            if (d == Detail::Far) {
                // Moves the fork from head space into model space. At other detail levels
                // m.steering supplies it, and adding it here too would draw it twice.
                s.push(place(kHead));
                forkAndBar(s, d);
                s.pop();
            }
        },
        0.2f);
    return m;
}

}  // namespace content::art
