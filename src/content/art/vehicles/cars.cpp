// Cars from one recipe: a bevelled lower body from a side outline, a glasshouse that leans in,
// glass laid over it, arches, bumpers and lamps. The recipes differ in outline and extras.
#include <algorithm>
#include <cmath>

#include "content/art/vehicles/vehicle_paint.hpp"

namespace content::art {

using namespace thingkit;
using engine::Vec2;
using engine::Vec3;

namespace {

// Turns a table of measurements into a car model: geometry for near and far viewing, plus the
// points where people, lights and exhaust belong. Each public function at the end hands one
// CarShape to buildCar, which adds wheels, steering wheel and anchors, then gives carBody to
// assemble for the shell. carBody draws an open glasshouse for Detail::Near and a solid one
// otherwise, and both take the lean of the sides from cabinHalfAt. Seats, lamps and tailpipe are
// placed once as geometry and again as anchors, so the two sets of offsets must change together.
// Cars face +z.
struct CarShape {
    const char* name;
    VehicleKind kind;
    std::uint32_t paint, trim;
    // The first point must lie on the floor line, because buildCar reads lower[0].y to place the
    // driver's feet. The point at the foot of the windscreen is also cabin[0], (0.8, 0.9) on the
    // hatchback; moving only one of them parts the glasshouse from the body.
    std::vector<Vec2> lower;  // side outline below the waist, (z, y)
    // cabin[0].y serves as the waist and cabin[1].y as the roof wherever a height is needed. They
    // must differ, since cabinHalfAt divides by their difference.
    Vec2 cabin[4];            // glasshouse: front at waist, front at roof, back at roof, back at waist
    // Both widths are measured from the centre line. tuck is how far each side has leaned in by
    // roof height, so the hatchback's roof reaches 0.76 - 0.13 = 0.63 m to either side.
    float halfWidth, cabinHalfWidth, tuck;
    float wheelR, wheelW, hubFront, hubRear;
    // frontZ and rearZ are typed in, not derived from the outline. They must stay close to its
    // ends (1.79 against 1.8 on the hatchback), or lamps, bumpers and plates float off the body or
    // sink into it.
    float frontZ, rearZ, lampY, tailY, bumperY;
    // These stay false unless a recipe sets them, so the positional lists below can stop at
    // bumperY.
    bool spareOnBack = false, roofRack = false, bullBar = false;
};

// The values are matched to CarShape's fields by position alone. A new float in the middle of the
// struct would shift every later measurement in these lists without a type error.
CarShape hatchbackShape() {
    return {"hatchback",
            VehicleKind::Hatchback,
            0xd9472b,
            0x2a2a2a,
            {{-1.76f, 0.3f},
             {1.74f, 0.3f},
             {1.8f, 0.5f},
             {1.74f, 0.72f},
             {0.8f, 0.9f},
             {-1.7f, 0.94f},
             {-1.8f, 0.62f}},
            {{0.8f, 0.9f}, {0.0f, 1.42f}, {-1.42f, 1.42f}, {-1.72f, 0.92f}},
            0.8f,
            0.76f,
            0.13f,
            0.29f,
            0.18f,
            1.18f,
            -1.18f,
            1.79f,
            -1.79f,
            0.66f,
            0.86f,
            0.36f};
}

// The roof ends at z = -0.86 and the back window meets the body at -1.42, so the outline's nearly
// level run from there to -2.1 is left bare as the boot lid.
CarShape sedanShape() {
    return {"sedan",
            VehicleKind::Sedan,
            0xe9e4d6,
            0x2a2a2a,
            {{-2.12f, 0.32f},
             {2.1f, 0.32f},
             {2.16f, 0.5f},
             {2.1f, 0.7f},
             {0.95f, 0.88f},
             {-1.4f, 0.92f},
             {-2.1f, 0.9f},
             {-2.18f, 0.6f}},
            {{0.95f, 0.88f}, {0.18f, 1.4f}, {-0.86f, 1.4f}, {-1.42f, 0.92f}},
            0.84f,
            0.78f,
            0.14f,
            0.3f,
            0.19f,
            1.32f,
            -1.32f,
            2.15f,
            -2.17f,
            0.64f,
            0.8f,
            0.36f};
}

// The floor stands at 0.46 m, against 0.3 on the hatchback, and the back of the glasshouse is
// almost upright: it moves only 0.06 m in z between waist and roof.
CarShape fourByFourShape() {
    CarShape c{"four_by_four",
               VehicleKind::FourByFour,
               0x5d6b3c,
               0x222222,
               {{-2.0f, 0.46f},
                {1.98f, 0.46f},
                {2.06f, 0.72f},
                {2.0f, 1.06f},
                {1.0f, 1.14f},
                {-2.0f, 1.16f},
                {-2.06f, 0.8f}},
               {{1.0f, 1.14f}, {0.52f, 1.84f}, {-1.94f, 1.84f}, {-2.0f, 1.16f}},
               0.92f,
               0.88f,
               0.08f,
               0.38f,
               0.26f,
               1.3f,
               -1.3f,
               2.05f,
               -2.07f,
               0.9f,
               1.0f,
               0.52f};
    c.spareOnBack = c.roofRack = c.bullBar = true;
    return c;
}

/// The body's half width at a height on the glasshouse, where it leans in.
float cabinHalfAt(const CarShape& c, float y) {
    const float waist = c.cabin[0].y, roof = c.cabin[1].y;
    // Halfway up the hatchback's glasshouse, at y = 1.16, the fraction is 0.26 / 0.52 = 0.5 and
    // the result 0.76 - 0.065 = 0.695. The clamp keeps heights below the waist at full width and
    // those above the roof at the roof's width.
    return c.cabinHalfWidth - c.tuck * std::clamp((y - waist) / (roof - waist), 0.0f, 1.0f);
}

/// Far away the glasshouse is one solid with the panes laid over it, inset from its edges.
void solidGlasshouse(Shaper& s, const CarShape& c, const Surface& body, const Surface& glass) {
    const float waist = c.cabin[0].y, roof = c.cabin[1].y;
    s.extrude(c.cabin, {.halfWidth = c.cabinHalfWidth, .tuckFromY = waist, .tuck = c.tuck}, body, body);
    const float inset = 0.07f;
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec3> pane;
        // The corners are pulled in by different amounts, more at the waist than at the roof,
        // because the slopes at front and back make the pane's corners unequal. What is left
        // uncovered reads as painted pillars.
        const Vec2 q[4] = {{c.cabin[0].x - inset * 1.6f, waist + 0.05f},
                           {c.cabin[1].x - inset * 0.4f, roof - inset},
                           {c.cabin[2].x + inset * 0.4f, roof - inset},
                           {c.cabin[3].x + inset * 1.2f, waist + 0.05f}};
        // Outline points are (z, y), so v.x becomes the z coordinate here. The 6 mm offset holds
        // the pane clear of the painted side; in the same plane the two would flicker.
        for (const Vec2& v : q) pane.push_back({side * (cabinHalfAt(c, v.y) + 0.006f), v.y, v.x});
        s.polygon(pane, {side, 0, 0}, glass);
    }
    for (int end = 0; end < 2; ++end) {
        const Vec2 bottom = end == 0 ? c.cabin[0] : c.cabin[3];
        const Vec2 top = end == 0 ? c.cabin[1] : c.cabin[2];
        const Vec2 along = glm::normalize(top - bottom);
        // This is the slope's perpendicular, with the sign chosen per end so that it points out of
        // the car. On the hatchback's windscreen along is about (-0.84, 0.55), giving out as
        // (0.55, 0.84): forward and up.
        const Vec2 out = end == 0 ? Vec2(along.y, -along.x) : Vec2(-along.y, along.x);
        auto at = [&](float t, float side) {
            const Vec2 v = bottom + (top - bottom) * t + out * 0.006f;
            return Vec3(side * (cabinHalfAt(c, v.y) - inset), v.y, v.x);
        };
        // The pane covers the slope from 8% to 90% of its length, which leaves a painted strip at
        // the waist and another under the roof.
        const Vec3 pane[4] = {at(0.08f, -1), at(0.9f, -1), at(0.9f, 1), at(0.08f, 1)};
        s.polygon(pane, {0, out.y, out.x}, glass);
    }
}

/// Close up the glasshouse is open: a roof on a pillar at each corner and the panes between
/// them, so whoever sits inside shows through glass drawn see-through.
void openGlasshouse(Shaper& s, const CarShape& c, const Surface& body, const Surface& glass) {
    const float roof = c.cabin[1].y, slab = 0.06f;
    // The underside is 3 cm shorter than the top at each end, so the slab's edges slope inward
    // below the roof line.
    const Vec2 roofSlab[4] = {c.cabin[1], c.cabin[2], c.cabin[2] + Vec2(0.03f, -slab),
                              c.cabin[1] + Vec2(-0.03f, -slab)};
    s.extrude(roofSlab, {.halfWidth = cabinHalfAt(c, roof - slab * 0.5f) + 0.004f, .chamfer = 0.025f}, body,
              body);
    // A slanted post from the waist up to the roof, on the glasshouse's skin.
    auto pillar = [&](float side, Vec2 bottom, Vec2 top, float width, float depth) {
        std::array<Vec3, 8> q;
        // The three bits of i pick the corner: bit 0 the x side, bit 1 bottom or top, bit 2 the z
        // side. hexa needs that same order on both sides of the car, so min and max put the
        // smaller x first even where side is -1; without them the left and right posts would be
        // mirror images, one of them inside out.
        for (std::size_t i = 0; i < 8; ++i) {
            const Vec2 end = (i & 2) ? top : bottom;
            const float half = cabinHalfAt(c, end.y) + 0.006f;
            const float outer = side * half, inner = side * (half - depth);
            q[i] = {(i & 1) ? std::max(outer, inner) : std::min(outer, inner), end.y,
                    end.x + ((i & 4) ? width : -width) * 0.5f};
        }
        s.hexa(q, body);
    };
    // Posts and panes stop at the middle of the roof slab's thickness, so their ends are buried in
    // it and no gap shows under the roof.
    const Vec2 underRoof(0, -slab * 0.5f);
    for (float side : {-1.0f, 1.0f}) {
        pillar(side, c.cabin[0] + Vec2(-0.03f, 0), c.cabin[1] + underRoof, 0.09f, 0.07f);
        // The back post is nearly twice as wide as the front one, so its centre is moved further
        // forward to keep its rear edge near the glasshouse's corner.
        pillar(side, c.cabin[3] + Vec2(0.07f, 0), c.cabin[2] + underRoof + Vec2(0.03f, 0), 0.17f, 0.07f);
        std::vector<Vec3> pane;
        // The glass lies 2 mm outside the skin and the posts 6 mm, so the posts cover the edges of
        // the panes.
        for (const Vec2& v : {c.cabin[0], c.cabin[1] + underRoof, c.cabin[2] + underRoof, c.cabin[3]})
            pane.push_back({side * (cabinHalfAt(c, v.y) + 0.002f), v.y, v.x});
        s.polygon(pane, {side, 0, 0}, glass);
    }
    // Inside, seen through the glass: a dark trim over the sills, the dashboard, the two front
    // seats' backs with their headrests.
    const VehiclePaint& p = vehiclePaint();
    const Surface inside = flat(p, rgb(0x2c2b2e), 0.7f), seat{rgb(0x6b5a48), p.seat, 0.8f};
    // The same sums give seatY and driverZ in buildCar. Change one without the other and the
    // people no longer line up with the seats drawn here.
    const float waist = c.cabin[0].y, seatY = waist - 0.28f,
                seatZ = (c.cabin[1].x + c.cabin[2].x) * 0.5f + 0.05f;
    // The lower body is closed on top, and its paint would show through the glass. On the
    // hatchback this slab spans heights 0.905 to 0.955, enough to cover the top line, which rises
    // to 0.94 at the back.
    s.box({0, waist + 0.03f, (c.cabin[0].x + c.cabin[3].x) * 0.5f},
          {cabinHalfAt(c, waist) * 2 - 0.03f, 0.05f, c.cabin[0].x - c.cabin[3].x - 0.08f}, inside);
    // The dashboard stays behind the foot of the windscreen.
    s.box({0, waist + 0.07f, c.cabin[0].x - 0.47f}, {cabinHalfAt(c, waist + 0.1f) * 2 - 0.05f, 0.09f, 0.3f},
          inside);
    for (float x : {-0.36f, 0.36f}) {
        // Each seat is built round its own origin and tilted as a whole, so the headrest follows
        // the lean of the back. Every push needs its pop, or later parts would inherit the tilt.
        s.push(place({x, seatY + 0.3f, seatZ - 0.3f}, {-14, 0, 0}));
        s.box({0, 0, 0}, {0.46f, 0.5f, 0.1f}, seat);
        s.box({0, 0.33f, -0.01f}, {0.24f, 0.14f, 0.08f}, seat);
        s.pop();
    }
    // The windscreen and the back window fill the slopes between the pillars.
    for (int end = 0; end < 2; ++end) {
        const Vec2 bottom = end == 0 ? c.cabin[0] : c.cabin[3];
        const Vec2 top = (end == 0 ? c.cabin[1] : c.cabin[2]) + underRoof;
        const Vec2 along = glm::normalize(top - bottom);
        const Vec2 out = end == 0 ? Vec2(along.y, -along.x) : Vec2(-along.y, along.x);
        auto at = [&](float t, float side) {
            const Vec2 v = bottom + (top - bottom) * t + out * 0.002f;
            return Vec3(side * cabinHalfAt(c, v.y), v.y, v.x);
        };
        const Vec3 pane[4] = {at(0, -1), at(1, -1), at(1, 1), at(0, 1)};
        s.polygon(pane, {0, out.y, out.x}, glass);
    }
}

void carBody(Shaper& s, Detail d, const CarShape& c) {
    const VehiclePaint& p = vehiclePaint();
    const bool near = d == Detail::Near;
    const Surface body{rgb(c.paint), p.plain, 1}, trim = flat(p, rgb(c.trim)),
                                                  arch = flat(p, rgb(0x141414), 0.2f);
    const Surface glass{rgb(0xffffff), p.glass, 0};
    const float waist = c.cabin[0].y, roof = c.cabin[1].y;

    // The bevel is left out at a distance, where it would cost triangles for little visible gain.
    s.extrude(c.lower, {.halfWidth = c.halfWidth, .chamfer = near ? 0.07f : 0}, body, body);
    if (near)
        openGlasshouse(s, c, body, glass);
    else
        solidGlasshouse(s, c, body, glass);

    for (float side : {-1.0f, 1.0f}) {
        if (near) {
            // The pillar between the doors, and door seams and handles on the lower body.
            const float bz = (c.cabin[1].x + c.cabin[2].x) * 0.5f + 0.1f;
            // The strip follows the lean by taking its width at the waist and at the roof
            // separately. At 1 cm out it lies over the side pane, which is 2 mm out.
            const float x0 = side * (cabinHalfAt(c, waist) + 0.01f),
                        x1 = side * (cabinHalfAt(c, roof) + 0.01f);
            const Vec3 pl[4] = {{x0, waist, bz - 0.05f},
                                {x1, roof, bz - 0.05f},
                                {x1, roof, bz + 0.05f},
                                {x0, waist, bz + 0.05f}};
            s.polygon(pl, {side, 0, 0}, trim);
            // The seams mark the front of the front door, the line between the doors and the back
            // of the rear door. On the hatchback they fall at z = 0.75, -0.61 and -1.32.
            for (float z : {c.cabin[0].x - 0.05f, bz, c.cabin[3].x + 0.4f}) {
                const Vec3 seam[4] = {{side * (c.halfWidth + 0.003f), c.bumperY + 0.12f, z - 0.006f},
                                      {side * (c.halfWidth + 0.003f), waist - 0.02f, z - 0.006f},
                                      {side * (c.halfWidth + 0.003f), waist - 0.02f, z + 0.006f},
                                      {side * (c.halfWidth + 0.003f), c.bumperY + 0.12f, z + 0.006f}};
                s.polygon(seam, {side, 0, 0}, flat(p, rgb(c.paint) * 0.45f));
            }
            for (float z : {bz - 0.16f, c.cabin[3].x + 0.28f})
                s.box({side * (c.halfWidth + 0.01f), waist - 0.1f, z}, {0.02f, 0.025f, 0.1f}, trim);
            // Mirror on a stalk by the windscreen, its glass facing back.
            const float mz = c.cabin[0].x - 0.12f, my = waist + 0.1f;
            s.box({side * (c.cabinHalfWidth + 0.07f), my, mz}, {0.1f, 0.09f, 0.05f}, body);
            s.box({side * (c.cabinHalfWidth + 0.07f), my, mz - 0.027f}, {0.085f, 0.075f, 0.004f},
                  flat(p, rgb(0x9db4c2), 0));
            // The stalk starts 2 cm inside the leaning glasshouse and ends 1 cm inside the
            // mirror's housing, so both joints are hidden. On the hatchback it runs from about
            // 0.715 to 0.79.
            const float from = cabinHalfAt(c, my) - 0.02f, to = c.cabinHalfWidth + 0.03f;
            s.box({side * (from + to) * 0.5f, my - 0.02f, mz + 0.01f}, {to - from, 0.025f, 0.03f}, trim);
        }
    }
    // Dark arches round the wheels.
    for (float hz : {c.hubFront, c.hubRear})
        for (float side : {-1.0f, 1.0f}) {
            std::vector<Vec3> a;
            const int n = near ? 8 : 4;
            for (int i = 0; i <= n; ++i) {
                // The angle runs from -12 to 192 degrees, a little past a half circle, so the ends
                // fall below the axle. The filled shape is a dark disc cut by a straight lower
                // edge, with 1.2 times the wheel's radius.
                const float t =
                    (-12.0f + 204.0f * static_cast<float>(i) / static_cast<float>(n)) * engine::kDeg2Rad;
                a.push_back({side * (c.halfWidth + 0.004f), c.wheelR + std::sin(t) * c.wheelR * 1.2f,
                             hz + std::cos(t) * c.wheelR * 1.2f});
            }
            s.polygon(a, {side, 0, 0}, arch);
        }

    // Bumpers, grille, lamps and plates.
    s.box({0, c.bumperY, c.frontZ + 0.02f}, {c.halfWidth * 2 + 0.04f, 0.16f, 0.14f}, trim);
    s.box({0, c.bumperY, c.rearZ - 0.02f}, {c.halfWidth * 2 + 0.04f, 0.16f, 0.14f}, trim);
    const float gz = c.frontZ + 0.005f;
    // Quads at the front list their corners from +x and those at the rear from -x. The mirrored
    // order makes both face away from the car.
    s.quad({0.36f, c.lampY - 0.08f, gz}, {0.36f, c.lampY + 0.06f, gz}, {-0.36f, c.lampY + 0.06f, gz},
           {-0.36f, c.lampY - 0.08f, gz}, {rgb(0xffffff), p.grille, 0.5f});
    for (float side : {-1.0f, 1.0f}) {
        addLamp(s, p, {side * (c.halfWidth - 0.2f), c.lampY, c.frontZ - 0.01f}, 0.09f, false, d);
        addLamp(s, p, {side * (c.halfWidth - 0.14f), c.tailY, c.rearZ + 0.01f}, 0.07f, true, d);
    }
    if (near) {
        const Surface plate{rgb(0xffffff), p.plate, 0.3f};
        // The bumpers' faces lie 9 cm beyond frontZ and rearZ, so at 10 cm the plates stand 1 cm
        // clear of them.
        const float fz = c.frontZ + 0.1f, rz = c.rearZ - 0.1f, y = c.bumperY;
        s.quad({0.2f, y - 0.06f, fz}, {0.2f, y + 0.06f, fz}, {-0.2f, y + 0.06f, fz}, {-0.2f, y - 0.06f, fz},
               plate);
        s.quad({-0.2f, y - 0.06f, rz}, {-0.2f, y + 0.06f, rz}, {0.2f, y + 0.06f, rz}, {0.2f, y - 0.06f, rz},
               plate);
        s.cylinder({0.45f, c.bumperY - 0.1f, c.rearZ - 0.02f}, {0, 0, 1}, 0.03f, 0.16f, 6,
                   flat(p, rgb(0x555555)), trim);
    }

    if (c.bullBar) {
        for (float x : {-0.45f, 0.45f})
            s.box({x, c.lampY - 0.05f, c.frontZ + 0.14f}, {0.06f, 0.5f, 0.06f}, trim);
        // The length is the 0.9 m between the uprights plus one bar's thickness, so its ends
        // finish flush with their outer faces.
        s.box({0, c.lampY + 0.18f, c.frontZ + 0.14f}, {0.96f, 0.06f, 0.06f}, trim);
    }
    if (c.roofRack) {
        // The rails adapt to the roof's length, but the near-only crossbars do not: four at 0.6 m
        // steps reach 2.05 m forward of the roof's back edge. That fits the 2.46 m roof of the
        // four by four and would overhang the sedan's 1.04 m one.
        for (float x : {-0.7f, 0.7f})
            s.box({x, roof + 0.06f, (c.cabin[1].x + c.cabin[2].x) * 0.5f},
                  {0.05f, 0.05f, c.cabin[1].x - c.cabin[2].x - 0.1f}, trim);
        if (near)
            for (int i = 0; i < 4; ++i)
                s.box({0, roof + 0.09f, c.cabin[2].x + 0.25f + 0.6f * static_cast<float>(i)},
                      {1.4f, 0.03f, 0.05f}, trim);
    }
    if (c.spareOnBack) {
        // The quarter turn brings the wheel's axle from across the car to along it, so the spare
        // lies flat against the back.
        s.push(place({0, c.tailY + 0.1f, c.rearZ - 0.16f}, {0, 90, 0}));
        addWheel(s, p, c.wheelR * 0.95f, c.wheelW * 0.9f, d);
        s.pop();
    }
}

VehicleModel buildCar(const CarShape& c) {
    const VehiclePaint& p = vehiclePaint();
    VehicleModel m;
    m.name = c.name;
    m.kind = c.kind;
    // This puts the tyre's outer face 3 cm outside the body, whatever the wheel's width. The dark
    // arch is only 4 mm out, so a smaller overhang could let it hide the wheel.
    const float hx = c.halfWidth - c.wheelW * 0.5f + 0.03f;
    addWheels(m, p,
              {{-hx, c.wheelR, c.hubFront},
               {hx, c.wheelR, c.hubFront},
               {-hx, c.wheelR, c.hubRear},
               {hx, c.wheelR, c.hubRear}},
              c.wheelR, c.wheelW, true, c.kind != VehicleKind::FourByFour);
    // This has to follow addWheels, because it changes wheels that are already in the list.
    if (c.kind == VehicleKind::FourByFour)
        for (VehicleWheel& w : m.wheels) w.driven = true;

    // Right-hand drive: traffic keeps left.
    const float waist = c.cabin[0].y;
    const float seatY = waist - 0.28f, driverZ = (c.cabin[1].x + c.cabin[2].x) * 0.5f + 0.05f;
    const Vec3 wheelAt{0.36f, waist + 0.06f, driverZ + 0.42f};
    // The axis leans back towards the driver, about 30 degrees above level. It must be set before
    // movingPart, whose builder reads it through a reference to m.
    m.steeringAxis = engine::normalizeSafe(Vec3(0, 0.5f, -0.87f));
    m.steering = movingPart(
        std::string(c.name) + ".steering_wheel", wheelAt,
        [&](Shaper& s) {
            const Surface black = flat(p, rgb(0x1b1b1b), 0.4f);
            std::vector<Vec2> tube;
            // Seven points are made for six sides: the last repeats the first, which closes the
            // ring's section.
            for (int i = 0; i <= 6; ++i) {
                const float a = 2 * engine::kPi * static_cast<float>(i) / 6;
                tube.push_back({0.17f + 0.016f * std::cos(a), 0.016f * std::sin(a)});
            }
            s.push(glm::mat4_cast(engine::fromToRotation(engine::kUp, m.steeringAxis)));
            s.lathe(tube, 12, black, {rgb(0), p.plain, 0});
            s.box({0, 0, 0}, {0.32f, 0.02f, 0.04f}, black);
            s.cylinder({0, -0.08f, 0}, {0, 1, 0}, 0.03f, 0.16f, 6, black, black);
            s.pop();
        },
        0.1f);
    // The axis has no x part, so a step along x stays in the plane of the tilted wheel. The grips
    // therefore land on the 0.17 m rim without being rotated.
    m.grips[0] = wheelAt + Vec3(-0.17f, 0, 0);
    m.grips[1] = wheelAt + Vec3(0.17f, 0, 0);
    m.driver = {"driver", {0.36f, seatY, driverZ}};
    // Ankles just over the floor in the footwell, on the pedals.
    const float floorY = c.lower[0].y + 0.11f;
    for (int i = 0; i < 2; ++i) m.feet[i] = {0.36f + (i == 0 ? -0.13f : 0.13f), floorY, driverZ + 0.74f};
    m.passengers.push_back({"passenger", {-0.36f, seatY, driverZ}});
    // The rear pair sit 0.85 m behind the front seats, and they follow the front passenger in the
    // list.
    for (float x : {-0.38f, 0.38f}) m.passengers.push_back({"passenger", {x, seatY, driverZ - 0.85f}});
    for (float side : {-1.0f, 1.0f}) {
        // The anchor repeats the lamp's x and height from carBody but lies 3 cm further out, so
        // the light starts in front of the lamp and not inside it.
        m.headlights.push_back({"headlight", {side * (c.halfWidth - 0.2f), c.lampY, c.frontZ + 0.02f}});
        m.tailLights.push_back({"tail_light",
                                {side * (c.halfWidth - 0.14f), c.tailY, c.rearZ - 0.02f},
                                engine::angleAxis(180, engine::kUp)});
    }
    // The spot is on the ground 0.55 m from the driver's side, turned to face the car.
    m.entry = {"entry", {c.halfWidth + 0.55f, 0, driverZ + 0.1f}, engine::angleAxis(-90, engine::kUp)};
    m.exhaust = {"exhaust", {0.45f, c.bumperY - 0.1f, c.rearZ - 0.1f}, engine::angleAxis(180, engine::kUp)};
    // carBody also needs the shape, so a lambda binds it and leaves the two arguments that
    // assemble supplies.
    assemble(
        m, [&](Shaper& s, Detail d) { carBody(s, d, c); }, 0.45f);
    return m;
}

}  // namespace

VehicleModel hatchback() { return buildCar(hatchbackShape()); }
VehicleModel sedan() { return buildCar(sedanShape()); }
VehicleModel fourByFour() { return buildCar(fourByFourShape()); }

}  // namespace content::art
