/*
 * Paints the 512 x 512 atlas shared by the vehicles and turns wheels, lamps and bodies into meshes
 * that sample it. The first call to vehiclePaint() runs build(), which draws the patches on one
 * canvas, records their UV rectangles and moves the picture into a shared image. A builder names
 * its model and calls addWheels before assemble, because assemble reads the wheel list for the
 * shading of the arches, the far mesh and the collider. The wheel and lamp helpers push a
 * transform and pop it again, so they can be called inside a caller's own transform.
 */
#include "content/art/vehicles/vehicle_paint.hpp"

#include <cmath>

namespace content::art::thingkit {

namespace {

// Where each patch lies in the 512 x 512 atlas.
constexpr PixelRect kPlain{0, 0, 32, 32}, kTyre{32, 0, 32, 32}, kGlass{64, 0, 32, 64},
    kHeadlamp{96, 0, 32, 32}, kTailLamp{96, 32, 32, 32}, kPlate{128, 0, 64, 24}, kSeat{128, 32, 32, 32},
    kGrille{160, 32, 32, 32}, kRim{192, 0, 64, 64}, kSpokes{256, 0, 64, 64}, kCanopy{0, 64, 256, 128},
    kRearPanel{256, 64, 256, 128}, kLorryPanel{0, 192, 256, 128}, kLorryCrown{256, 192, 256, 64},
    kBusSide{256, 256, 256, 96}, kCanopyBlue{0, 320, 256, 128};

// The town's painters keep to a bright, warm set of colours.
constexpr std::uint32_t kMarigold = 0xf2a516, kRed = 0xd7263d, kPink = 0xf06ba8, kWhite = 0xfaf3e3,
                        kTeal = 0x1fa39a, kLeaf = 0x2f9e44, kDeepGreen = 0x1c5e33, kNavy = 0x1d2f6f,
                        kSky = 0x5fb3e8, kBlack = 0x1c1c1c;

void paintGlass(Canvas& c) {
    c.gradient(kGlass, 0x9fc3d6, 0x1f2f3a);
    // A streak of sky across the pane.
    c.line(kGlass, kGlass.x + 4, kGlass.y + 40, kGlass.x + 28, kGlass.y + 8, 5, 0xd9ecf5, 0.45f);
    // Both streaks are laid on at partial opacity, 0.45 and 0.35, so the gradient still shows
    // through them.
    c.line(kGlass, kGlass.x + 14, kGlass.y + 50, kGlass.x + 30, kGlass.y + 28, 2, 0xd9ecf5, 0.35f);
}

void paintLamps(Canvas& c) {
    c.fill(kHeadlamp, 0xb8b8b0);
    c.disc(kHeadlamp, kHeadlamp.x + 16, kHeadlamp.y + 16, 15, 0xfff6d8);
    // The small highlight sits up and to the left of the lamp's centre, as it does on the tail
    // lamp below, so both look lit from the same side.
    c.disc(kHeadlamp, kHeadlamp.x + 13, kHeadlamp.y + 12, 5, 0xffffff);
    c.fill(kTailLamp, 0x6a0e10);
    c.disc(kTailLamp, kTailLamp.x + 16, kTailLamp.y + 16, 15, 0xe0262a);
    c.disc(kTailLamp, kTailLamp.x + 12, kTailLamp.y + 12, 4, 0xff8a7a);
}

void paintWheels(Canvas& c) {
    c.fill(kTyre, 0x3a3a3a);
    for (int x = 0; x < kTyre.w; x += 6) c.fill({kTyre.x + x, kTyre.y, 3, kTyre.h}, 0x262626);
    // Pressed steel rim: grey dish, darker ring of holes, bright hub.
    const float cx = kRim.x + 32, cy = kRim.y + 32;
    // Later shapes cover earlier ones, so the rim is painted from the outside in: dark ground,
    // dish, ring, holes, then the hub.
    c.fill(kRim, 0x2a2a2a);
    c.disc(kRim, cx, cy, 31, 0xa9adb0);
    c.ring(kRim, cx, cy, 27, 2, 0x6f7376);
    // Six holes 60 degrees apart, their centres 17 px from the hub: the first at (cx + 17, cy),
    // the fourth opposite it at (cx - 17, cy).
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * engine::kPi / 3;
        c.disc(kRim, cx + std::cos(a) * 17, cy + std::sin(a) * 17, 4, 0x4a4d50);
    }
    c.disc(kRim, cx, cy, 9, 0xd5d8da);
    c.disc(kRim, cx, cy, 3, 0x55585a);
    // Wire wheel: dark, fine spokes crossing to a small hub.
    const float sx = kSpokes.x + 32, sy = kSpokes.y + 32;
    c.fill(kSpokes, 0x2a2a2a);
    c.disc(kSpokes, sx, sy, 31, 0x3b3b3b);
    c.ring(kSpokes, sx, sy, 29, 3, 0xc9ccce);
    // Each of the 18 spokes ends 0.5 radians (about 29 degrees) further round than it starts,
    // which gives the slant of a laced wheel. They start 6 px from the centre, so the 7 px hub
    // disc must be drawn after them to hide their inner ends.
    for (int i = 0; i < 18; ++i) {
        const float a = static_cast<float>(i) * 2 * engine::kPi / 18, b = a + 0.5f;
        c.line(kSpokes, sx + std::cos(a) * 6, sy + std::sin(a) * 6, sx + std::cos(b) * 28,
               sy + std::sin(b) * 28, 1.2f, 0xd8dadc);
    }
    c.disc(kSpokes, sx, sy, 7, 0xb0b3b5);
}

void paintSmall(Canvas& c) {
    c.fill(kPlain, 0xffffff);
    c.grain(kPlain, 0.05f, 1);
    c.fill(kPlate, 0xf5f5f0);
    c.fill({kPlate.x, kPlate.y, kPlate.w, 2}, kBlack);
    c.fill({kPlate.x, kPlate.y + kPlate.h - 2, kPlate.w, 2}, kBlack);
    c.textCentered({kPlate.x, kPlate.y + 1, kPlate.w, 11}, "KHANPURA", 1, kBlack);
    c.textCentered({kPlate.x, kPlate.y + 11, kPlate.w, 11}, "11-2047", 1, kBlack);
    // Checked seat cloth, as a lungi is woven.
    c.fill(kSeat, 0x8c2a2a);
    // Both sets of bands are drawn at 0.6 opacity, so the squares where they cross come out
    // darker, like woven threads.
    for (int i = 0; i < 32; i += 8) {
        c.fill({kSeat.x + i, kSeat.y, 3, 32}, 0x3b1a4a, 0.6f);
        c.fill({kSeat.x, kSeat.y + i, 32, 3}, 0x3b1a4a, 0.6f);
    }
    c.grain(kSeat, 0.12f, 2);
    c.fill(kGrille, 0x202020);
    for (int y = 2; y < 32; y += 5) c.fill({kGrille.x + 1, kGrille.y + y, 30, 2}, 0x5a5a5a);
}

/// A border of little triangles, the kind every painted vehicle has.
void sawtooth(Canvas& c, PixelRect r, std::uint32_t a, std::uint32_t b, bool pointDown) {
    // The strip is filled with `a` and the teeth are cut from `b`. A tooth is as wide as the strip
    // is high, so the height also sets how many teeth fit.
    c.fill(r, a);
    for (int x = r.x; x < r.x + r.w; x += r.h) {
        for (int k = 0; k < r.h; ++k) {
            const int y = pointDown ? r.y + k : r.y + r.h - 1 - k;
            // Half the width of the tooth in row k, counted from its base. For a strip 8 px high
            // the rows are 8, 6, 6, 4, 4, 2, 2 and 0 px wide; `pointDown` decides whether the base
            // lies at the top or the bottom.
            const int half = (r.h - k) / 2;
            c.fill({x + r.h / 2 - half, y, 2 * half, 1}, b);
        }
    }
}

// One edge band of the canopy. `flip` mirrors it, moving the teeth from the top of the band to the
// bottom, so two bands can both carry their teeth on the outer edge. The eight flowers are spaced
// a fixed 32 px apart, which fills a band 256 px wide; another width needs another count or
// spacing.
void canopyBand(Canvas& c, PixelRect band, std::uint32_t ground, bool flip, std::uint32_t seed) {
    c.fill(band, ground);
    sawtooth(c, {band.x, flip ? band.y + band.h - 5 : band.y, band.w, 5}, kMarigold, kRed, !flip);
    // The flower row is moved 2 px away from the side that holds the teeth.
    const int mid = band.y + band.h / 2 + (flip ? -2 : 2);
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(band.x) + 16 + 32 * static_cast<float>(i);
        const std::uint32_t petals[] = {kRed, kPink, kWhite, kMarigold};
        // `seed` shifts the order of the colours: the band with seed 0 begins with red, the one
        // with seed 1 with pink, so the two edges do not match flower for flower.
        c.flower(band, x, static_cast<float>(mid), 8, 6, petals[(i + seed) % 4], kMarigold);
        // Leaves between the flowers.
        c.ellipse(band, x + 16, static_cast<float>(mid) - 3, 6, 2.5f, 30, kLeaf);
        c.ellipse(band, x + 16, static_cast<float>(mid) + 3, 6, 2.5f, -30, kLeaf);
    }
}

void paintCanopy(Canvas& c, PixelRect r, std::uint32_t crown, std::uint32_t bandGround) {
    // Rows from the picture's top are the right-hand edge of the canopy, its crown is the
    // middle and the left-hand edge is at the bottom (the canopy is swept left to right).
    c.fill(r, crown);
    c.grain(r, 0.08f, 3);
    // With the patch 128 px high, the bands take 28 rows at either end and the white dashes follow
    // after a gap of 2, which leaves rows 34 to 93 as plain crown.
    canopyBand(c, {r.x, r.y, r.w, 28}, bandGround, false, 0);
    canopyBand(c, {r.x, r.y + r.h - 28, r.w, 28}, bandGround, true, 1);
    c.stripes({r.x, r.y + 30, r.w, 4}, 8, 4, kWhite, true);
    c.stripes({r.x, r.y + r.h - 34, r.w, 4}, 8, 4, kWhite, true);
}

void paintRearPanel(Canvas& c) {
    const PixelRect r = kRearPanel;
    c.fill(r, kDeepGreen);
    sawtooth(c, {r.x, r.y, r.w, 8}, kMarigold, kRed, true);
    sawtooth(c, {r.x, r.y + r.h - 8, r.w, 8}, kMarigold, kRed, false);
    // A pair of peacocks facing a big flower, and the owner's prayer for a safe road.
    const float cy = static_cast<float>(r.y) + 60;
    // `side` is -1 and then 1, putting the birds at x = 58 and x = 198 within the patch. Every
    // sideways offset is multiplied by it, so one bird is the mirror image of the other. The tail
    // is drawn first and the body, head and beak over it.
    for (int side = -1; side <= 1; side += 2) {
        const float bx = static_cast<float>(r.x) + 128 + static_cast<float>(side) * 70;
        // Five overlapping feathers fan out 7 px apart, tilted from -28 to 28 degrees. The
        // marigold eyes are drawn in a second loop so that no later feather covers them.
        for (int f = 0; f < 5; ++f)
            c.ellipse(r, bx - static_cast<float>(side) * 6 + static_cast<float>(side * (f - 2)) * 7, cy - 6,
                      7, 22, static_cast<float>(side * (f - 2)) * 14, kTeal);
        for (int f = 0; f < 5; ++f)
            c.disc(r, bx - static_cast<float>(side) * 6 + static_cast<float>(side * (f - 2)) * 10, cy - 24, 4,
                   kMarigold);
        c.ellipse(r, bx, cy + 10, 13, 9, 0, kNavy);
        c.disc(r, bx + static_cast<float>(side) * 10, cy - 2, 5, kNavy);
        c.disc(r, bx + static_cast<float>(side) * 11, cy - 3, 1.5f, kWhite);
        c.line(r, bx + static_cast<float>(side) * 14, cy - 2, bx + static_cast<float>(side) * 19, cy, 2,
               kMarigold);
    }
    c.flower(r, static_cast<float>(r.x) + 128, cy, 24, 8, kRed, kMarigold);
    c.flower(r, static_cast<float>(r.x) + 128, cy, 12, 6, kPink, kWhite);
    c.fill({r.x + 20, r.y + 96, r.w - 40, 18}, kMarigold);
    c.textCentered({r.x + 20, r.y + 96, r.w - 40, 18}, "SAFE ROAD", 2, kRed);
    // The grain goes on last so that birds, flowers and lettering are roughened together with the
    // ground.
    c.grain(r, 0.06f, 4);
}

void paintLorry(Canvas& c) {
    const PixelRect r = kLorryPanel;
    c.fill(r, 0xf7c531);
    sawtooth(c, {r.x, r.y, r.w, 10}, kRed, kLeaf, true);
    sawtooth(c, {r.x, r.y + r.h - 10, r.w, 10}, kRed, kLeaf, false);
    // Three framed panels: flower, mirror discs, flower.
    for (int i = 0; i < 3; ++i) {
        // Panels 76 px wide at steps of 82 start at x = 8, 90 and 172; the last ends at 248, so
        // the margin is 8 px on both sides and the gaps are 6 px.
        const PixelRect p{r.x + 8 + i * 82, r.y + 16, 76, r.h - 32};
        c.fill(p, i == 1 ? kNavy : kTeal);
        c.fill({p.x, p.y, p.w, 3}, kWhite);
        c.fill({p.x, p.y + p.h - 3, p.w, 3}, kWhite);
        c.fill({p.x, p.y, 3, p.h}, kWhite);
        c.fill({p.x + p.w - 3, p.y, 3, p.h}, kWhite);
        const float cx = static_cast<float>(p.x + p.w / 2), cy = static_cast<float>(p.y + p.h / 2);
        if (i == 1) {
            // Eight mirror discs, 45 degrees apart on a circle of radius 24, each with a white
            // glint up and to the left of its centre.
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * engine::kPi / 4;
                c.disc(p, cx + std::cos(a) * 24, cy + std::sin(a) * 24, 6, 0xdfe6ea);
                c.disc(p, cx + std::cos(a) * 24 - 2, cy + std::sin(a) * 24 - 2, 2, 0xffffff);
            }
            c.flower(p, cx, cy, 15, 8, kMarigold, kRed);
        } else {
            c.flower(p, cx, cy, 26, 10, i == 0 ? kRed : kPink, kMarigold);
            c.flower(p, cx, cy, 12, 6, kWhite, kRed);
            // The four corner flowers: k % 2 picks the column (x = 10 or 66) and k / 2 the row (y
            // = 12 or 82).
            for (int k = 0; k < 4; ++k)
                c.flower(p, static_cast<float>(p.x) + 10 + static_cast<float>(k % 2) * 56,
                         static_cast<float>(p.y) + 12 + static_cast<float>(k / 2) * 70, 7, 5, kMarigold,
                         kRed);
        }
    }
    c.grain(r, 0.06f, 5);

    const PixelRect k = kLorryCrown;
    c.fill(k, 0xa8562a);
    // The red stops 8 px short of the top and bottom, so the brown ground shows between the
    // marigold dashes drawn there.
    c.fill({k.x, k.y + 8, k.w, k.h - 16}, kRed);
    c.stripes({k.x, k.y, k.w, 8}, 12, 6, kMarigold, true);
    c.stripes({k.x, k.y + k.h - 8, k.w, 8}, 12, 6, kMarigold, true);
    for (int i = 0; i < 6; ++i)
        c.flower(k, static_cast<float>(k.x) + 22 + 42 * static_cast<float>(i), static_cast<float>(k.y) + 32,
                 13, 7, i % 2 ? kWhite : kMarigold, kLeaf);
    c.grain(k, 0.06f, 6);
}

void paintBus(Canvas& c) {
    const PixelRect r = kBusSide;
    // The side of a bus: a row of windows over stripes and the company's name.
    c.fill(r, 0xf4ecd8);
    c.fill({r.x, r.y + 6, r.w, 34}, 0x1f2c36);
    // Posts 4 px wide every 28 px cut the dark strip into panes. The glints in the next loop start
    // at x + 8, exactly where a post ends.
    for (int x = r.x + 4; x < r.x + r.w; x += 28) c.fill({x, r.y + 6, 4, 34}, 0xf4ecd8);
    for (int x = r.x + 8; x < r.x + r.w; x += 28) c.fill({x, r.y + 9, 10, 5}, 0x6f8ea0);
    c.fill({r.x, r.y + 46, r.w, 10}, kRed);
    c.fill({r.x, r.y + 58, r.w, 6}, kMarigold);
    c.fill({r.x, r.y + 66, r.w, 14}, kLeaf);
    c.textCentered({r.x, r.y + 66, r.w, 14}, "KHANPURA EXPRESS", 1, kWhite);
    c.stripes({r.x, r.y + 82, r.w, 10}, 10, 5, kRed, true);
    c.grain(r, 0.07f, 7);
}

VehiclePaint build() {
    Canvas c(512, 512, 0xffffff);
    paintSmall(c);
    paintGlass(c);
    paintLamps(c);
    paintWheels(c);
    paintCanopy(c, kCanopy, 0x2f7d3c, kDeepGreen);
    paintCanopy(c, kCanopyBlue, 0xe7c33a, kNavy);
    paintRearPanel(c);
    paintLorry(c);
    paintBus(c);
    (void)kSky;
    // The rectangles stored here are what surfaces use to find their picture, so a patch can move
    // within the atlas without any change to the builders.
    VehiclePaint p;
    p.plain = c.uv(kPlain);
    p.canopy = c.uv(kCanopy);
    p.canopyBlue = c.uv(kCanopyBlue);
    p.rearPanel = c.uv(kRearPanel);
    p.lorryPanel = c.uv(kLorryPanel);
    p.lorryCrown = c.uv(kLorryCrown);
    p.busSide = c.uv(kBusSide);
    p.tyre = c.uv(kTyre);
    p.rim = c.uv(kRim);
    p.spokes = c.uv(kSpokes);
    p.glass = c.uv(kGlass);
    p.headlamp = c.uv(kHeadlamp);
    p.tailLamp = c.uv(kTailLamp);
    p.plate = c.uv(kPlate);
    p.seat = c.uv(kSeat);
    p.grille = c.uv(kGrille);
    // The picture is moved out of the canvas, so this has to stay after the last use of `c`.
    p.image = std::make_shared<const engine::Image>(std::move(c.image()));
    return p;
}

}  // namespace

// The static is built on the first call and lives until the program ends, so callers may hold the
// reference; models share the image through its shared_ptr.
const VehiclePaint& vehiclePaint() {
    static const VehiclePaint paint = build();
    return paint;
}

// The colour goes into the vertex colours and multiplies the near-white plain patch, so one patch
// serves any paint colour.
Surface flat(const VehiclePaint& p, engine::Color c, float shade) { return {c, p.plain, shade}; }

void addWheel(Shaper& s, const VehiclePaint& p, float r, float w, Detail d, bool spoked) {
    const int sides = d == Detail::Near ? 14 : 6;
    // Share of the radius taken by the rim picture. A wire wheel has a thin tyre: at r = 0.3 the
    // rim reaches 0.252, against 0.192 for a pressed one.
    const float hub = spoked ? 0.84f : 0.64f;
    // Points are (radius, offset along the axle), running from one side of the wheel to the other.
    // The outer rings lie nearer the middle than the shoulders, which rounds off the tread.
    const Vec2 profile[] = {{r * hub, -w * 0.5f}, {r * 0.9f, -w * 0.5f}, {r, -w * 0.3f},
                            {r, w * 0.3f},        {r * 0.9f, w * 0.5f},  {r * hub, w * 0.5f}};
    const Surface tyre{rgb(0x3a3a3a), p.tyre, 0.6f};
    const Surface rim{rgb(0xffffff), spoked ? p.spokes : p.rim, 0.3f};
    // Turned about y, then laid so the axle runs along x.
    s.push(place(Vec3(0), Vec3(0, 0, -90)));
    if (d == Detail::Near) {
        s.lathe(profile, sides, tyre, rim);
    } else {
        // Far wheels are a plain drum of two rings at the full radius, which keeps the far mesh
        // small.
        const Vec2 simple[] = {{r, -w * 0.5f}, {r, w * 0.5f}};
        s.lathe(simple, sides, tyre, rim);
    }
    s.pop();
}

void addLamp(Shaper& s, const VehiclePaint& p, Vec3 at, float radius, bool tail, Detail d) {
    const Surface housing{rgb(tail ? 0x5a1010 : 0xc8ccce), p.plain, 0.5f};
    const Surface lens{rgb(0xffffff), tail ? p.tailLamp : p.headlamp, 0};
    // The lathe turns about y; a quarter turn about x points that axis to +z for a headlamp and to
    // -z for a tail lamp. The second profile point, at +0.02, is therefore the end that faces
    // outwards.
    s.push(place(at, Vec3(tail ? -90.0f : 90.0f, 0, 0)));
    const Vec2 profile[] = {{radius * 1.1f, -0.03f}, {radius, 0.02f}};
    s.lathe(profile, d == Detail::Near ? 10 : 5, housing, lens);
    s.pop();
}

// Appends to `m.wheels` in the order of `hubs`. `m.name` must already be set, because the wheel
// names are made from it.
void addWheels(VehicleModel& m, const VehiclePaint& p, std::initializer_list<engine::Vec3> hubs, float radius,
               float width, bool frontSteers, bool rearDriven, bool spoked) {
    float front = -1e9f;
    // The foremost hub has to be known before any wheel is made. Wheels within 1 mm of it count as
    // front, so one front wheel or two works alike: hubs at z = 0.9, -0.9 and -0.9 give one front
    // wheel and two rear ones.
    for (const Vec3& h : hubs) front = std::max(front, h.z);
    int i = 0;
    for (const Vec3& h : hubs) {
        Shaper s(m.name + ".wheel" + std::to_string(i++));
        addWheel(s, p, radius, width, Detail::Near, spoked);
        VehicleWheel w;
        // `i` was already advanced when the shaper was named, hence the -1: the part and its mesh
        // get the same number, starting at 0.
        w.part.name = m.name + ".wheel" + std::to_string(i - 1);
        w.part.mesh = std::make_shared<engine::Mesh>(s.finish(radius * 0.5f, 0.3f));
        w.part.pivot = h;
        w.radius = radius;
        w.width = width;
        const bool isFront = h.z >= front - 1e-3f;
        w.steers = isFront && frontSteers;
        // Exactly one group is driven: the rear wheels when `rearDriven` is set, otherwise the
        // front ones.
        w.driven = isFront ? !rearDriven : rearDriven;
        m.wheels.push_back(std::move(w));
    }
}

namespace {
/// Parts the body's triangles painted with the glass patch from the rest.
void splitWindows(VehicleModel& m, const UvRect& glass) {
    auto inGlass = [&](std::uint32_t v) {
        const Vec2 uv = m.body->uvs[v];
        return uv.x >= glass.min.x && uv.x <= glass.max.x && uv.y >= glass.min.y && uv.y <= glass.max.y;
    };
    // Both halves keep the full vertex arrays and only the index lists are divided, so the old
    // indices stay valid without renumbering.
    engine::Mesh open = *m.body, panes = *m.body;
    open.indices.clear();
    panes.indices.clear();
    const auto& idx = m.body->indices;
    // Testing t + 2 also covers an empty list and skips an incomplete triangle at the end.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        // All three corners must lie in the glass patch, its edges included. A mesh without UVs
        // goes wholly to the open body; the emptiness test comes first because inGlass would index
        // the empty array.
        const bool pane =
            !m.body->uvs.empty() && inGlass(idx[t]) && inGlass(idx[t + 1]) && inGlass(idx[t + 2]);
        auto& to = pane ? panes.indices : open.indices;
        to.insert(to.end(), {idx[t], idx[t + 1], idx[t + 2]});
    }
    open.name = m.name + ".open_body";
    panes.name = m.name + ".windows";
    m.openBody = std::make_shared<engine::Mesh>(std::move(open));
    // `windows` stays null for a vehicle without panes, so users must test it; `openBody` is
    // always set.
    m.windows = panes.indices.empty() ? nullptr : std::make_shared<engine::Mesh>(std::move(panes));
}
}  // namespace

// `body` is called twice, first Near and then Far, so it should only add shapes: anything it
// appended to the model would be there twice.
void assemble(VehicleModel& m, const std::function<void(Shaper&, Detail)>& body, float reach) {
    const VehiclePaint& p = vehiclePaint();
    Shaper near(m.name + ".body");
    near.groundAt(0);
    // The wheels darken their arches without being part of the body.
    for (const VehicleWheel& w : m.wheels)
        near.occluder(w.part.pivot, Vec3(w.width, w.radius * 1.6f, w.radius * 1.6f));
    body(near, Detail::Near);
    m.body = std::make_shared<engine::Mesh>(near.finish(reach));
    splitWindows(m, p.glass);

    Shaper far(m.name + ".far");
    far.groundAt(0);
    body(far, Detail::Far);
    // Far wheels are baked in at their pivots and can't turn. `spoked` is left at its default
    // here, so wire wheels also get the pressed rim at a distance.
    for (const VehicleWheel& w : m.wheels) {
        far.push(place(w.part.pivot));
        addWheel(far, p, w.radius, w.width, Detail::Far);
        far.pop();
    }
    m.far = std::make_shared<engine::Mesh>(far.finish(reach));

    engine::Bounds b;
    for (const Vec3& v : m.body->positions) b.encapsulate(v);
    float low = b.min.y;
    // The bottom of the box is raised to half a radius below the hub, which keeps it off the road.
    // With a hub at 0.3 and a radius of 0.3 that is 0.15: a body reaching down to 0.1 is cut
    // there, while one that ends at 0.2 keeps its own bottom. The highest wheel decides.
    for (const VehicleWheel& w : m.wheels) low = std::max(low, w.part.pivot.y - w.radius * 0.5f);
    b.min.y = std::max(b.min.y, low);
    m.colliderCenter = b.center();
    m.colliderSize = b.size();
    m.paint = p.image;
}

MovingPart movingPart(std::string name, Vec3 pivot, const std::function<void(Shaper&)>& build, float reach) {
    // The shaper takes the name before it is moved into the part below. The pivot is only
    // recorded, never added to the vertices, so `build` must model round the origin.
    Shaper s(name);
    build(s);
    MovingPart part;
    part.name = std::move(name);
    part.mesh = std::make_shared<engine::Mesh>(s.finish(reach, 0.35f));
    part.pivot = pivot;
    return part;
}

}  // namespace content::art::thingkit
