// The heavy traffic: the painted town bus and the goods lorry with its painted sides and the
// tall crown over its cab.
#include <cmath>

#include "content/art/vehicles/vehicle_paint.hpp"

namespace content::art {

using namespace thingkit;
using engine::Vec2;
using engine::Vec3;

namespace {

// Builds the bus and the lorry, each from its own fixed dimensions and not from a shared recipe.
// For each, one function draws the body at a given detail, and a public one sets up wheels,
// steering wheel, seats, lights and doorway before passing the body function to assemble. The
// constants between them are what keeps wheels and anchors lined up with the drawn body. Some
// positions are plain numbers repeated in both functions, and those have to be changed in pairs.
// Both vehicles face +z, with the driver on the +x side.
const engine::Quat kBack = engine::angleAxis(180, engine::kUp);

// busBody cuts its arches from the hub and radius values and bus() places the wheels from the same
// ones, so changing them here moves both together.
constexpr float kBusWheelR = 0.48f, kBusWheelW = 0.3f, kBusFrontHub = 3.1f, kBusRearHub = -2.5f;
constexpr float kBusHalf = 1.2f, kBusFront = 4.75f, kBusBack = -4.75f;

void busBody(Shaper& s, Detail d) {
    const VehiclePaint& p = vehiclePaint();
    const bool near = d == Detail::Near;
    const Surface side{rgb(0xffffff), p.busSide, 1}, cream = flat(p, rgb(0xf0e6cc)),
                                                     trim = flat(p, rgb(0x2a2a2a));
    const Surface glass{rgb(0xffffff), p.glass, 0};
    // Points are (z, y). The front bulges to 4.8 at a height of 1.2 and leans back to 4.67 at
    // 2.95, and the panes and panels on it are placed by hand to suit that slope.
    const Vec2 outline[] = {{kBusBack, 0.42f},         {kBusFront, 0.42f},
                            {kBusFront + 0.05f, 1.2f}, {kBusFront - 0.08f, 2.95f},
                            {kBusFront - 0.4f, 3.08f}, {kBusBack + 0.2f, 3.08f},
                            {kBusBack, 2.9f}};
    s.extrude(outline, {.halfWidth = kBusHalf, .chamfer = near ? 0.09f : 0}, side, cream);
    // Windscreen, destination board, back window.
    const float fz = kBusFront + 0.03f;
    // The pane leans with the front but stays outside it. At its foot, height 1.55, the body is at
    // z = 4.774 and the glass at 4.80; a steeper front would need new offsets here.
    s.quad({1.05f, 1.55f, fz + 0.02f}, {1.02f, 2.6f, fz - 0.04f}, {-1.02f, 2.6f, fz - 0.04f},
           {-1.05f, 1.55f, fz + 0.02f}, glass);
    s.quad({0.8f, 2.66f, fz - 0.06f}, {0.8f, 2.9f, fz - 0.1f}, {-0.8f, 2.9f, fz - 0.1f},
           {-0.8f, 2.66f, fz - 0.06f}, flat(p, rgb(0x151515), 0));
    const float bz = kBusBack - 0.005f;
    s.quad({-0.95f, 1.9f, bz}, {-0.95f, 2.7f, bz}, {0.95f, 2.7f, bz}, {0.95f, 1.9f, bz}, glass);
    s.box({0, 0.55f, kBusFront + 0.08f}, {2.44f, 0.26f, 0.16f}, trim);
    s.box({0, 0.55f, kBusBack - 0.08f}, {2.44f, 0.26f, 0.16f}, trim);
    // This panel is upright while the body behind it leans forward, so it is set 1 cm beyond the
    // furthest point it covers, 4.8 at height 1.2.
    s.quad({0.5f, 0.8f, fz + 0.03f}, {0.5f, 1.2f, fz + 0.03f}, {-0.5f, 1.2f, fz + 0.03f},
           {-0.5f, 0.8f, fz + 0.03f}, {rgb(0xffffff), p.grille, 0.5f});
    for (float x : {-0.85f, 0.85f}) {
        addLamp(s, p, {x, 0.95f, kBusFront + 0.02f}, 0.13f, false, d);
        addLamp(s, p, {x, 1.0f, kBusBack - 0.01f}, 0.1f, true, d);
    }
    // Dark arches; on the left, the door.
    for (float hz : {kBusFrontHub, kBusRearHub})
        for (float sx : {-1.0f, 1.0f}) {
            std::vector<Vec3> a;
            const int n = near ? 8 : 4;
            for (int i = 0; i <= n; ++i) {
                // The sweep goes 10 degrees past level at each end, so the dark shape reaches
                // below the axle. Far away four segments do instead of eight.
                const float t =
                    (-10.0f + 200.0f * static_cast<float>(i) / static_cast<float>(n)) * engine::kDeg2Rad;
                a.push_back({sx * (kBusHalf + 0.004f), kBusWheelR + std::sin(t) * kBusWheelR * 1.15f,
                             hz + std::cos(t) * kBusWheelR * 1.15f});
            }
            s.polygon(a, {sx, 0, 0}, flat(p, rgb(0x141414), 0.2f));
        }
    // The door is 6 mm out from the side and the arch 4 mm. They overlap between z = 3.55 and
    // 3.65, and those 2 mm let the door cover the arch.
    const float dx = -(kBusHalf + 0.006f);
    s.quad({dx, 0.5f, 4.2f}, {dx, 2.75f, 4.2f}, {dx, 2.75f, 3.55f}, {dx, 0.5f, 3.55f}, glass);
    if (near) {
        // The deck floats 4 cm above the roof at 3.08, and the crossbars start exactly at its
        // upper face, 3.20.
        s.box({0, 3.16f, -0.5f}, {1.9f, 0.08f, 6.5f}, trim);  // roof rack
        for (float z : {-3.4f, -1.6f, 0.2f, 2.0f}) s.box({0, 3.26f, z}, {1.9f, 0.12f, 0.06f}, trim);
        s.quad({-0.25f, 0.5f, bz - 0.1f}, {-0.25f, 0.64f, bz - 0.1f}, {0.25f, 0.64f, bz - 0.1f},
               {0.25f, 0.5f, bz - 0.1f}, {rgb(0xffffff), p.plate, 0.3f});
    }
}

// The front hub lies between kCabBack and kCabFront, so the front wheels are under the cab.
constexpr float kLorryWheelR = 0.5f, kLorryFrontHub = 2.3f, kLorryRearHub = -1.9f;
constexpr float kLorryHalf = 1.15f, kCabBack = 1.45f, kCabFront = 3.7f;

void lorryBody(Shaper& s, Detail d) {
    const VehiclePaint& p = vehiclePaint();
    const bool near = d == Detail::Near;
    const Surface cab = flat(p, rgb(0xe8602c)), wood = flat(p, rgb(0x9a5b2e)), trim = flat(p, rgb(0x262626));
    // Where a solid takes six surfaces, the order is +x, -x, +y, -y, +z, -z. The crown board uses
    // it to show its own picture to the front, panels at the sides and bare wood elsewhere.
    const Surface panel{rgb(0xffffff), p.lorryPanel, 1}, crown{rgb(0xffffff), p.lorryCrown, 1};
    const Surface glass{rgb(0xffffff), p.glass, 0};

    // The top of the rails is at 1.0 m, the height at which the cargo floor begins, so the floor
    // rests on them.
    s.box({0, 0.85f, 0}, {1.6f, 0.3f, 7.2f}, trim);  // chassis rails
    // The roof's front edge, at kCabFront - 0.25, is also the foot of the crown. The crown's top
    // comes forward to kCabFront + 0.05, a lean of 0.3 m over its 0.65 m height.
    const Vec2 cabOutline[] = {{kCabBack, 0.8f},
                               {kCabFront, 0.8f},
                               {kCabFront + 0.05f, 1.5f},
                               {kCabFront - 0.25f, 2.5f},
                               {kCabBack, 2.5f}};
    s.extrude(cabOutline, {.halfWidth = kLorryHalf, .chamfer = near ? 0.06f : 0}, cab, cab);
    // The crown: a board leaning out over the windscreen, painted like the sides.
    s.hexa({Vec3(-kLorryHalf, 2.5f, kCabBack), Vec3(kLorryHalf, 2.5f, kCabBack),
            Vec3(-kLorryHalf, 3.15f, kCabBack), Vec3(kLorryHalf, 3.15f, kCabBack),
            Vec3(-kLorryHalf, 2.5f, kCabFront - 0.25f), Vec3(kLorryHalf, 2.5f, kCabFront - 0.25f),
            Vec3(-kLorryHalf, 3.15f, kCabFront + 0.05f), Vec3(kLorryHalf, 3.15f, kCabFront + 0.05f)},
           {panel, panel, wood, wood, crown, wood});
    const float wz = kCabFront + 0.02f;
    s.quad({1.0f, 1.55f, wz}, {0.95f, 2.35f, wz - 0.18f}, {-0.95f, 2.35f, wz - 0.18f}, {-1.0f, 1.55f, wz},
           glass);
    for (float sx : {-1.0f, 1.0f}) {
        const float x = sx * (kLorryHalf + 0.005f);
        const Vec3 w[4] = {{x, 1.6f, 2.5f}, {x, 2.3f, 2.5f}, {x, 2.3f, 3.3f}, {x, 1.6f, 3.4f}};
        s.polygon(w, {sx, 0, 0}, glass);
    }
    // Cargo body: four plank walls, painted outside, and a floor.
    const float bz0 = -3.65f, bz1 = kCabBack - 0.05f, by0 = 1.0f, by1 = 2.85f, t = 0.07f;
    // The walls are centred half a thickness inside the edge, so their outer faces end flush with
    // the floor and the cab at 1.15 m. The painted surface goes in the first slot on the +x wall
    // and the second on the -x wall, which keeps bare wood on the inside.
    s.box({0, by0 + 0.04f, (bz0 + bz1) * 0.5f}, {kLorryHalf * 2, 0.08f, bz1 - bz0}, wood);
    for (float sx : {-1.0f, 1.0f})
        s.box({sx * (kLorryHalf - t * 0.5f), (by0 + by1) * 0.5f, (bz0 + bz1) * 0.5f},
              {t, by1 - by0, bz1 - bz0},
              sx > 0 ? std::array<Surface, 6>{panel, wood, wood, wood, wood, wood}
                     : std::array<Surface, 6>{wood, panel, wood, wood, wood, wood});
    s.box({0, (by0 + by1) * 0.5f, bz0 + t * 0.5f}, {kLorryHalf * 2, by1 - by0, t},
          std::array<Surface, 6>{wood, wood, wood, wood, wood, panel});
    // This wall is left as wood on all faces, since its outside looks onto the back of the cab.
    s.box({0, (by0 + by1) * 0.5f, bz1 - t * 0.5f}, {kLorryHalf * 2, by1 - by0, t}, wood);
    // Load, rope rails, fuel tank and plate are left out of the far version.
    if (near) {
        // A lashed tarpaulin bundle and the rope rail along the top of each side.
        s.box({0, by0 + 0.35f, -1.2f}, {1.6f, 0.5f, 2.2f}, flat(p, rgb(0x3f6e9a)));
        for (float sx : {-1.0f, 1.0f})
            s.box({sx * (kLorryHalf + 0.02f), by1 - 0.1f, (bz0 + bz1) * 0.5f}, {0.04f, 0.06f, bz1 - bz0},
                  trim);
        s.cylinder({-0.8f, 0.75f, 0.6f}, {0, 0, 1}, 0.22f, 0.9f, 8, flat(p, rgb(0x9aa0a4)),
                   trim);  // fuel tank
        s.quad({-0.3f, 0.55f, bz0 - 0.1f}, {-0.3f, 0.7f, bz0 - 0.1f}, {0.3f, 0.7f, bz0 - 0.1f},
               {0.3f, 0.55f, bz0 - 0.1f}, {rgb(0xffffff), p.plate, 0.3f});
    }
    s.box({0, 0.72f, kCabFront + 0.1f}, {2.34f, 0.28f, 0.16f}, trim);
    s.box({0, 0.72f, bz0 - 0.05f}, {2.2f, 0.2f, 0.1f}, trim);
    s.quad({0.55f, 0.95f, kCabFront + 0.06f}, {0.55f, 1.4f, kCabFront + 0.06f},
           {-0.55f, 1.4f, kCabFront + 0.06f}, {-0.55f, 0.95f, kCabFront + 0.06f},
           {rgb(0xffffff), p.grille, 0.5f});
    for (float x : {-0.85f, 0.85f}) {
        addLamp(s, p, {x, 1.1f, kCabFront + 0.04f}, 0.13f, false, d);
        addLamp(s, p, {x, 0.8f, bz0 - 0.1f}, 0.08f, true, d);
    }
    // Mudguards over the wheels.
    for (float hz : {kLorryFrontHub, kLorryRearHub})
        for (float sx : {-1.0f, 1.0f})
            s.box({sx * 0.98f, kLorryWheelR * 2 + 0.08f, hz}, {0.42f, 0.05f, 1.2f}, trim);
}

}  // namespace

VehicleModel bus() {
    const VehiclePaint& p = vehiclePaint();
    VehicleModel m;
    m.name = "bus";
    m.kind = VehicleKind::Bus;
    // The tyre's outer face comes to 1.08 + 0.15 = 1.23 m, beyond both the body at 1.2 and the
    // arch at 1.204, so neither covers the wheel.
    const float hx = kBusHalf - kBusWheelW * 0.5f + 0.03f;
    addWheels(m, p,
              {{-hx, kBusWheelR, kBusFrontHub},
               {hx, kBusWheelR, kBusFrontHub},
               {-hx, kBusWheelR, kBusRearHub},
               {hx, kBusWheelR, kBusRearHub}},
              kBusWheelR, kBusWheelW, true, true);
    const Vec3 wheelAt{0.72f, 1.55f, 4.2f};
    // The wheel lies flatter than in a car: this axis rises about 53 degrees above level. It has
    // to be set before movingPart, because the builder reads it from m.
    m.steeringAxis = engine::normalizeSafe(Vec3(0, 0.8f, -0.6f));
    m.steering = movingPart(
        "bus.steering_wheel", wheelAt,
        [&](Shaper& s) {
            s.push(glm::mat4_cast(engine::fromToRotation(engine::kUp, m.steeringAxis)));
            s.cylinder({0, 0, 0}, {0, 1, 0}, 0.23f, 0.03f, 12, flat(p, rgb(0x1b1b1b)),
                       flat(p, rgb(0x2b2b2b)));
            s.pop();
        },
        0.1f);
    // The rim's radius is 0.23 m, so the hands close 1 cm inside it. The axis has no x part, so
    // these points need no rotation to stay in the wheel's plane.
    m.grips[0] = wheelAt + Vec3(-0.22f, 0, 0);
    m.grips[1] = wheelAt + Vec3(0.22f, 0, 0);
    m.driver = {"driver", {0.72f, 1.15f, 3.75f}};
    // Six rows of four give 24 seats, listed from the front row at z = 2.4 to the last at -2.6.
    // The wider step between -0.35 and 0.35 is the aisle.
    for (int row = 0; row < 6; ++row)
        for (float x : {-0.75f, -0.35f, 0.35f, 0.75f})
            m.passengers.push_back({"passenger", {x, 1.05f, 2.4f - 1.0f * static_cast<float>(row)}});
    for (float x : {-0.85f, 0.85f}) {
        m.headlights.push_back({"headlight", {x, 0.95f, kBusFront + 0.05f}});
        m.tailLights.push_back({"tail_light", {x, 1.0f, kBusBack - 0.04f}, kBack});
    }
    // Passengers board on the side away from the driver. The spot is 0.6 m out from the door,
    // close to the middle of its span from 3.55 to 4.2, and faces the bus.
    m.entry = {"entry", {-(kBusHalf + 0.6f), 0, 3.9f}, engine::angleAxis(90, engine::kUp)};
    m.exhaust = {"exhaust", {0.8f, 0.35f, kBusBack - 0.05f}, kBack};
    // busBody already takes just a Shaper and a Detail, so it can be passed as it is; an extra
    // parameter would call for a lambda.
    assemble(m, busBody, 0.7f);
    return m;
}

VehicleModel lorry() {
    const VehiclePaint& p = vehiclePaint();
    VehicleModel m;
    m.name = "lorry";
    m.kind = VehicleKind::Lorry;
    // With tyres 0.34 m wide the outer faces come to 1.12 m, 3 cm inside the body's sides. The
    // lorry has mudguards above its wheels and no painted arches that could cover them.
    const float hx = 0.95f;
    addWheels(m, p,
              {{-hx, kLorryWheelR, kLorryFrontHub},
               {hx, kLorryWheelR, kLorryFrontHub},
               {-hx, kLorryWheelR, kLorryRearHub},
               {hx, kLorryWheelR, kLorryRearHub}},
              kLorryWheelR, 0.34f, true, true);
    const Vec3 wheelAt{0.55f, 1.55f, 3.05f};
    m.steeringAxis = engine::normalizeSafe(Vec3(0, 0.8f, -0.6f));
    m.steering = movingPart(
        "lorry.steering_wheel", wheelAt,
        [&](Shaper& s) {
            s.push(glm::mat4_cast(engine::fromToRotation(engine::kUp, m.steeringAxis)));
            s.cylinder({0, 0, 0}, {0, 1, 0}, 0.22f, 0.03f, 12, flat(p, rgb(0x1b1b1b)),
                       flat(p, rgb(0x2b2b2b)));
            s.pop();
        },
        0.1f);
    // As on the bus, the grips sit 1 cm inside the rim, here 0.22 m in radius.
    m.grips[0] = wheelAt + Vec3(-0.21f, 0, 0);
    m.grips[1] = wheelAt + Vec3(0.21f, 0, 0);
    m.driver = {"driver", {0.55f, 1.2f, 2.6f}};
    m.passengers.push_back({"passenger", {-0.55f, 1.2f, 2.6f}});
    for (float x : {-0.85f, 0.85f}) {
        m.headlights.push_back({"headlight", {x, 1.1f, kCabFront + 0.08f}});
        // The depth is lorryBody's bz0 of -3.65 less 0.13, which is 3 cm behind the drawn lamp. If
        // the cargo body changes length, this number must be changed by hand.
        m.tailLights.push_back({"tail_light", {x, 0.8f, -3.78f}, kBack});
    }
    // The lorry is entered from the driver's side, so the spot is at +x and the turn is the
    // opposite of the bus's.
    m.entry = {"entry", {kLorryHalf + 0.6f, 0, 2.6f}, engine::angleAxis(-90, engine::kUp)};
    // The exhaust leaves sideways towards +x, just behind the cab, and not at the back as on the
    // bus.
    m.exhaust = {"exhaust", {1.0f, 0.6f, 1.3f}, engine::angleAxis(90, engine::kUp)};
    assemble(m, lorryBody, 0.7f);
    return m;
}

}  // namespace content::art
