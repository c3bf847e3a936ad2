// Weapons from blocks and turned parts: blued steel, oiled wood, a chequered grip.
#include "content/art/weapons/weapon_model.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/vehicles/paint_kit.hpp"
#include "content/art/vehicles/shape_kit.hpp"

namespace content::art {

using namespace thingkit;
using engine::Vec2;
using engine::Vec3;

namespace {

// One atlas for the solid weapons and ammunition, plus two separate images with an alpha shape of
// their own, which are used whole and so need no UvRect.
struct WeaponPaint {
    std::shared_ptr<const engine::Image> image, flash, hole;
    UvRect plain, wood, grip, pistolLabel, rifleLabel, shellLabel;
};

constexpr PixelRect kPlain{0, 0, 32, 32}, kWood{32, 0, 64, 64}, kGrip{96, 0, 32, 32},
    kPistolLabel{0, 64, 128, 64}, kRifleLabel{128, 64, 128, 64}, kShellLabel{0, 128, 128, 64};

// The offsets suit a label 64 px high: gold lines at rows 6 to 8 and 55 to 57, the large text in
// rows 12 to 37 and the small text in rows 38 to 51.
void label(Canvas& c, PixelRect r, std::uint32_t ground, const char* big, const char* small) {
    c.fill(r, ground);
    c.fill({r.x, r.y + 6, r.w, 3}, 0xf2d06b);
    c.fill({r.x, r.y + r.h - 9, r.w, 3}, 0xf2d06b);
    c.textCentered({r.x, r.y + 12, r.w, 26}, big, 3, 0xfaf3e3);
    c.textCentered({r.x, r.y + 38, r.w, 14}, small, 1, 0xf2d06b);
    c.grain(r, 0.06f, 31);
}

WeaponPaint buildPaint() {
    Canvas c(256, 256, 0xffffff);
    c.grain(kPlain, 0.05f, 30);
    c.fill(kWood, 0x8a4a22);
    // Each row is darkened by 0 to 0.4. The quick sine repeats about every 7 rows and the slow one
    // about every 37, so the fine lines of the wood fade in and out instead of repeating evenly.
    for (int y = 0; y < kWood.h; ++y)
        c.fill(
            {kWood.x, kWood.y + y, kWood.w, 1}, 0x5a2c12,
            0.2f + 0.2f * std::sin(static_cast<float>(y) * 0.9f) * std::sin(static_cast<float>(y) * 0.17f));
    c.grain(kWood, 0.08f, 32);
    c.fill(kGrip, 0x2a2a2a);
    // Starting at -32 lets the 45 degree lines enter through the left edge as well; from 0
    // onwards, each of the two directions would cover just half of the square.
    for (int i = -32; i < 32; i += 4) {
        c.line(kGrip, static_cast<float>(kGrip.x + i), static_cast<float>(kGrip.y),
               static_cast<float>(kGrip.x + i + 32), static_cast<float>(kGrip.y + 32), 1, 0x151515);
        c.line(kGrip, static_cast<float>(kGrip.x + i + 32), static_cast<float>(kGrip.y),
               static_cast<float>(kGrip.x + i), static_cast<float>(kGrip.y + 32), 1, 0x151515);
    }
    label(c, kPistolLabel, 0x8a6a3a, "9 MM", "50 ROUNDS");
    label(c, kRifleLabel, 0x4a5a2a, "7.62", "RIFLE AMMO");
    label(c, kShellLabel, 0xa82a22, "12 GA", "SHOTGUN SHELLS");
    WeaponPaint p;
    p.plain = c.uv(kPlain);
    p.wood = c.uv(kWood);
    p.grip = c.uv(kGrip);
    p.pistolLabel = c.uv(kPistolLabel);
    p.rifleLabel = c.uv(kRifleLabel);
    p.shellLabel = c.uv(kShellLabel);
    // This empties the canvas, so the UV rectangles are taken before it.
    p.image = std::make_shared<const engine::Image>(std::move(c.image()));

    // The flash: a hot core and a few flame tongues; alpha carries the shape for blending,
    // and the colour is already dark where it fades so adding it also works.
    engine::Image flash;
    flash.width = flash.height = 128;
    flash.pixels.assign(128 * 128 * 4, 0);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Pixel centres are mapped to -1..1 round the middle; the half pixel keeps the picture
            // symmetrical (x = 0 gives -0.992, x = 127 gives 0.992).
            const float dx = (static_cast<float>(x) + 0.5f - 64) / 64,
                        dy = (static_cast<float>(y) + 0.5f - 64) / 64;
            const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            // How far the flame reaches in this direction, from 0.55 to 1. The cosine peaks every
            // 72 degrees, which makes five tongues: at angle 0 the reach is 1, at 36 degrees it is
            // 0.55. As it never gets near zero, the division below is sound.
            const float tongues = 0.55f + 0.45f * std::pow(std::fabs(std::cos(a * 2.5f)), 3.0f);
            const float k = std::clamp(1.0f - r / tongues, 0.0f, 1.0f);
            // The white core fades out at a third of the radius.
            const float core = std::clamp(1.0f - r * 3.0f, 0.0f, 1.0f);
            std::uint8_t* px = &flash.pixels[(static_cast<std::size_t>(y) * 128 + x) * 4];
            // Red follows k, green its square and blue its cube, so the flame cools from white
            // through orange to dark red. Halfway along a tongue k = 0.5, which gives about 178,
            // 70 and 19 with an alpha of 191.
            px[0] = static_cast<std::uint8_t>(255 * std::min(1.0f, k * 1.4f));
            px[1] = static_cast<std::uint8_t>(255 * std::min(1.0f, k * k * 1.1f + core));
            px[2] = static_cast<std::uint8_t>(255 * std::min(1.0f, k * k * k * 0.6f + core));
            px[3] = static_cast<std::uint8_t>(255 * std::min(1.0f, k * 1.5f));
        }
    p.flash = std::make_shared<const engine::Image>(std::move(flash));

    // The hole: black centre, a torn grey rim, faint cracks, transparent beyond.
    engine::Image hole;
    hole.width = hole.height = 64;
    hole.pixels.assign(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - 32) / 32,
                        dy = (static_cast<float>(y) + 0.5f - 32) / 32;
            const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            // The sine has seven peaks round the circle, and the 40th power narrows them to thin
            // lines. The second factor fades them to nothing at r = 1.
            const float crack =
                std::pow(std::fabs(std::sin(a * 3.5f + 0.7f)), 40.0f) * std::clamp(1 - r, 0.0f, 1.0f);
            std::uint8_t* px = &hole.pixels[(static_cast<std::size_t>(y) * 64 + x) * 4];
            float shade = 0.35f, alpha = 0;
            // Three zones by radius: the black centre reaches about 7 px, the torn rim about 13
            // px, and beyond that alpha alone draws the halo and cracks in a single grey.
            if (r < 0.22f) {
                shade = 0.05f;
                alpha = 1;
            } else if (r < 0.42f) {
                shade = 0.3f;
                alpha = 0.85f;
            } else {
                // The halo starts at 0.45 by the rim and is gone at r = 0.82. The stronger of halo
                // and crack wins, so cracks run on past the halo; they can exceed 1 only before
                // the clamp below.
                alpha = std::max(crack * 1.5f, std::clamp(1.0f - (r - 0.42f) * 2.5f, 0.0f, 1.0f) * 0.45f);
            }
            px[0] = px[1] = px[2] = static_cast<std::uint8_t>(255 * shade);
            px[3] = static_cast<std::uint8_t>(255 * std::clamp(alpha, 0.0f, 1.0f));
        }
    p.hole = std::make_shared<const engine::Image>(std::move(hole));
    return p;
}

// Painted on the first call and kept. The surface helpers below go through here, so whichever
// weapon or prop is built first triggers the painting.
const WeaponPaint& paint() {
    static const WeaponPaint p = buildPaint();
    return p;
}

Surface steel(float shade = 1) { return {rgb(0x34383c), paint().plain, shade}; }
Surface bright(float shade = 1) { return {rgb(0x9aa0a6), paint().plain, shade}; }
// Wood and grip use a white tint because their colour is already in the atlas; steel and bright
// instead colour the plain patch.
Surface woodS() { return {rgb(0xffffff), paint().wood, 1}; }
Surface gripS() { return {rgb(0xffffff), paint().grip, 1}; }
// A quarter turn about the up axis takes +z to +x. Used for left hands and ejection ports, which
// face sideways.
const engine::Quat kFacingX = engine::angleAxis(90, engine::kUp);

/// A bar between two points with a given cross-section size (thickness x, height y).
void bar(Shaper& s, Vec3 from, Vec3 to, float thick, const Surface& paint, int sides = 6) {
    // The cylinder is centred between the points and uses `d` as its axis, so `from` and `to` must
    // differ.
    const Vec3 d = to - from;
    s.cylinder((from + to) * 0.5f, d, thick, glm::length(d), sides, paint, paint);
}

void crowbar(Shaper& s, WeaponModel& m) {
    const Surface iron{rgb(0x7a2a22), paint().plain, 1}, worn = bright();
    // Straight shaft, a hooked head at the far end and a flattened claw at the near end.
    bar(s, {0, 0, -0.12f}, {0, 0, 0.5f}, 0.012f, iron);
    Vec3 prev{0, 0, 0.5f};
    // Five short bars follow an arc of radius 0.05 centred at y = 0.05, z = 0.5. At angle 0 the
    // arc meets the end of the shaft, and at 2.6 radians (about 149 degrees) it ends near y =
    // 0.093, z = 0.526. `prev` makes each bar start where the last one stopped.
    for (int i = 1; i <= 5; ++i) {
        const float a = static_cast<float>(i) / 5 * 2.6f;
        const Vec3 p{0, 0.05f - 0.05f * std::cos(a), 0.5f + 0.05f * std::sin(a)};
        bar(s, prev, p, 0.012f, i >= 4 ? worn : iron);
        prev = p;
    }
    // Corners are given left then right, lower before upper, and the four with the smaller z
    // first. The other hexa calls here keep this order, and a swapped pair would twist the block.
    s.hexa({Vec3(-0.012f, -0.008f, -0.2f), Vec3(0.012f, -0.008f, -0.2f), Vec3(-0.012f, 0.008f, -0.2f),
            Vec3(0.012f, 0.008f, -0.2f), Vec3(-0.011f, -0.01f, -0.12f), Vec3(0.011f, -0.01f, -0.12f),
            Vec3(-0.011f, 0.01f, -0.12f), Vec3(0.011f, 0.01f, -0.12f)},
           worn);
    // Only the left hand, strike point and tip are set: a melee weapon leaves `ejection` at its
    // default, and weaponModel has already put the right hand at the origin.
    m.leftHand = {"left_hand", {0, 0, 0.12f}};
    m.strike = {"strike", {0, 0.08f, 0.54f}};
    m.muzzle = {"tip", {0, 0.1f, 0.5f}};
}

void machete(Shaper& s, WeaponModel& m) {
    const Surface blade{rgb(0xc5cad0), paint().plain, 0.6f}, edge{rgb(0xe6eaee), paint().plain, 0.4f};
    s.box({0, 0, 0}, {0.026f, 0.03f, 0.13f}, woodS());
    s.box({0, 0, 0.07f}, {0.03f, 0.045f, 0.012f}, steel());
    // The blade widens to a clipped point, thin across x.
    const float t = 0.003f;
    // The blade's outline in the plane x = 0, listed once round. Both faces and the strips between
    // them are made from these points, so a change here keeps them joined.
    const Vec3 pts[] = {{0, -0.015f, 0.075f}, {0, 0.02f, 0.075f}, {0, 0.025f, 0.35f}, {0, 0.045f, 0.44f},
                        {0, 0.01f, 0.5f},     {0, -0.04f, 0.45f}, {0, -0.03f, 0.2f}};
    // The outline is shifted 3 mm to either side, for a blade 6 mm thick. The points keep the same
    // order on both sides, so the normal is passed to say which way the face looks.
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec3> face;
        for (const Vec3& p : pts) face.push_back(p + Vec3(side * t, 0, 0));
        s.polygon(face, {side, 0, 0}, blade);
    }
    // Spine and edge as narrow strips round the outline.
    for (std::size_t i = 0; i < std::size(pts); ++i) {
        // The modulo joins the last point back to the first and so closes the outline.
        const Vec3 a = pts[i], b = pts[(i + 1) % std::size(pts)];
        // Picks the two lower strips, from (y -0.04, z 0.45) through (-0.03, 0.2) to (-0.015,
        // 0.075). The strip at the guard also starts below zero, but it ends at exactly 0.02, and
        // the strict comparison leaves it out.
        const bool cutting = a.y < 0 && b.y < 0.02f;
        s.quad(a + Vec3(t, 0, 0), b + Vec3(t, 0, 0), b + Vec3(-t, 0, 0), a + Vec3(-t, 0, 0),
               cutting ? edge : blade);
    }
    m.leftHand = {"left_hand", {0, 0, -0.03f}};
    m.strike = {"strike", {0, -0.01f, 0.36f}};
    m.muzzle = {"tip", {0, 0.01f, 0.5f}};
}

void pistol(Shaper& s, WeaponModel& m) {
    s.box({0, 0.075f, 0.07f}, {0.03f, 0.032f, 0.2f}, steel());  // slide
    s.box({0, 0.048f, 0.055f}, {0.028f, 0.024f, 0.15f}, steel(0.8f));
    // Raked grip under the back of the frame.
    s.hexa({Vec3(-0.015f, -0.06f, -0.045f), Vec3(0.015f, -0.06f, -0.045f), Vec3(-0.015f, 0.04f, -0.02f),
            Vec3(0.015f, 0.04f, -0.02f), Vec3(-0.015f, -0.06f, 0.0f), Vec3(0.015f, -0.06f, 0.0f),
            Vec3(-0.015f, 0.04f, 0.03f), Vec3(0.015f, 0.04f, 0.03f)},
           std::array<Surface, 6>{gripS(), gripS(), steel(), steel(), steel(), steel()});
    // Trigger guard and trigger.
    s.box({0, 0.012f, 0.075f}, {0.01f, 0.006f, 0.05f}, steel());
    s.box({0, 0.025f, 0.098f}, {0.01f, 0.03f, 0.006f}, steel());
    s.box({0, 0.03f, 0.06f}, {0.006f, 0.018f, 0.006f}, bright());
    // The slide ends at z = 0.17; this short bar stands 5 mm out of it as the end of the barrel.
    bar(s, {0, 0.075f, 0.17f}, {0, 0.075f, 0.175f}, 0.007f, bright(0.4f), 8);
    s.box({0, 0.094f, 0.16f}, {0.004f, 0.007f, 0.006f}, steel());
    s.box({0, 0.094f, -0.02f}, {0.016f, 0.007f, 0.006f}, steel());
    // Five grooves, 7 mm apart, across the back of the slide. At 0.031 they are 1 mm wider than
    // the slide, so their sides don't lie in the same plane as its sides and flicker.
    for (int i = 0; i < 5; ++i)
        s.box({0, 0.075f, -0.015f + 0.007f * static_cast<float>(i)}, {0.031f, 0.022f, 0.002f}, steel(0.5f));
    m.leftHand = {"left_hand", {-0.018f, -0.02f, 0.01f}, kFacingX};
    // 3 mm in front of the barrel's end, so that an effect placed here starts clear of the metal.
    m.muzzle = {"muzzle", {0, 0.075f, 0.178f}};
    m.ejection = {"ejection", {0.016f, 0.085f, 0.06f}, kFacingX};
    m.strike = {"butt", {0, -0.06f, -0.02f}};
}

void rifle(Shaper& s, WeaponModel& m) {
    s.box({0, 0.04f, 0.06f}, {0.04f, 0.05f, 0.3f}, steel());  // receiver
    s.box({0, 0.07f, 0.05f}, {0.036f, 0.012f, 0.26f}, steel(0.8f));
    // Wooden stock falling to the butt, the fore-end round the barrel.
    s.hexa({Vec3(-0.02f, 0.0f, -0.38f), Vec3(0.02f, 0.0f, -0.38f), Vec3(-0.02f, 0.06f, -0.38f),
            Vec3(0.02f, 0.06f, -0.38f), Vec3(-0.018f, 0.02f, -0.09f), Vec3(0.018f, 0.02f, -0.09f),
            Vec3(-0.018f, 0.06f, -0.09f), Vec3(0.018f, 0.06f, -0.09f)},
           woodS());
    // A taller block at the very end forms the butt. It overlaps the stock and is 1 mm wider on
    // each side there, so the two don't share a side face.
    s.hexa({Vec3(-0.021f, -0.055f, -0.38f), Vec3(0.021f, -0.055f, -0.38f), Vec3(-0.021f, 0.065f, -0.38f),
            Vec3(0.021f, 0.065f, -0.38f), Vec3(-0.02f, -0.03f, -0.33f), Vec3(0.02f, -0.03f, -0.33f),
            Vec3(-0.02f, 0.065f, -0.33f), Vec3(0.02f, 0.065f, -0.33f)},
           woodS());
    s.box({0, 0.045f, 0.32f}, {0.042f, 0.045f, 0.22f}, woodS());
    bar(s, {0, 0.055f, 0.2f}, {0, 0.055f, 0.62f}, 0.009f, steel(0.6f), 8);
    bar(s, {0, 0.078f, 0.22f}, {0, 0.078f, 0.44f}, 0.008f, steel(0.6f), 6);  // gas tube
    s.box({0, 0.085f, 0.58f}, {0.006f, 0.03f, 0.01f}, steel());
    // Pistol grip and the curved magazine.
    s.hexa({Vec3(-0.015f, -0.08f, -0.05f), Vec3(0.015f, -0.08f, -0.05f), Vec3(-0.015f, 0.02f, -0.01f),
            Vec3(0.015f, 0.02f, -0.01f), Vec3(-0.015f, -0.08f, -0.015f), Vec3(0.015f, -0.08f, -0.015f),
            Vec3(-0.015f, 0.02f, 0.03f), Vec3(0.015f, 0.02f, 0.03f)},
           gripS());
    // The magazine curves forward as it drops, in three straight pieces.
    const float mz = 0.1f;
    // Each piece drops 0.055 and moves forward by 0.03, 0.06 and then 0.09, which makes the curve.
    // The joints lie at z = 0.10, 0.13, 0.19 and 0.28, and every piece begins at the y and z where
    // the one above it ended.
    for (int i = 0; i < 3; ++i) {
        const float y0 = 0.02f - 0.055f * static_cast<float>(i), y1 = y0 - 0.055f;
        const float z0 = mz + 0.03f * static_cast<float>(i) * static_cast<float>(i + 1) * 0.5f,
                    z1 = mz + 0.03f * static_cast<float>(i + 1) * static_cast<float>(i + 2) * 0.5f;
        s.hexa({Vec3(-0.014f, y1, z1), Vec3(0.014f, y1, z1), Vec3(-0.014f, y0, z0), Vec3(0.014f, y0, z0),
                Vec3(-0.014f, y1, z1 + 0.07f), Vec3(0.014f, y1, z1 + 0.07f), Vec3(-0.014f, y0, z0 + 0.07f),
                Vec3(0.014f, y0, z0 + 0.07f)},
               steel(0.9f));
    }
    s.box({0, 0.0f, 0.04f}, {0.01f, 0.006f, 0.06f}, steel());  // trigger guard
    m.leftHand = {"left_hand", {-0.02f, 0.02f, 0.32f}, kFacingX};
    m.muzzle = {"muzzle", {0, 0.055f, 0.625f}};
    m.ejection = {"ejection", {0.022f, 0.055f, 0.1f}, kFacingX};
    // Halfway up the rear face of the butt, which runs from y = -0.055 to 0.065.
    m.strike = {"butt", {0, 0.005f, -0.38f}};
}

void shotgun(Shaper& s, WeaponModel& m) {
    s.box({0, 0.035f, 0.04f}, {0.036f, 0.05f, 0.2f}, steel());
    s.hexa({Vec3(-0.02f, -0.06f, -0.42f), Vec3(0.02f, -0.06f, -0.42f), Vec3(-0.02f, 0.055f, -0.42f),
            Vec3(0.02f, 0.055f, -0.42f), Vec3(-0.017f, -0.01f, -0.06f), Vec3(0.017f, -0.01f, -0.06f),
            Vec3(-0.017f, 0.055f, -0.06f), Vec3(0.017f, 0.055f, -0.06f)},
           woodS());
    bar(s, {0, 0.05f, 0.14f}, {0, 0.05f, 0.7f}, 0.011f, steel(0.6f), 8);
    bar(s, {0, 0.022f, 0.14f}, {0, 0.022f, 0.62f}, 0.01f, steel(0.6f), 8);  // magazine tube
    s.box({0, 0.025f, 0.36f}, {0.04f, 0.04f, 0.16f}, woodS());              // pump
    // Four ribs at z = 0.30 to 0.42 stand 1 mm proud of the wooden pump all round.
    for (int i = 0; i < 4; ++i)
        s.box({0, 0.025f, 0.3f + 0.04f * static_cast<float>(i)}, {0.042f, 0.042f, 0.008f}, steel(0.7f));
    s.box({0, 0.062f, 0.69f}, {0.006f, 0.008f, 0.008f}, bright());
    s.box({0, 0.0f, 0.03f}, {0.01f, 0.006f, 0.06f}, steel());
    // Level with the middle of the pump (z = 0.36), so moving the pump means moving this marker
    // too.
    m.leftHand = {"left_hand", {-0.022f, 0.01f, 0.36f}, kFacingX};
    m.muzzle = {"muzzle", {0, 0.05f, 0.705f}};
    m.ejection = {"ejection", {0.02f, 0.045f, 0.06f}, kFacingX};
    m.strike = {"butt", {0, 0.0f, -0.42f}};
}

// One row per weapon. The flags are copied into the model, while `build` adds the shapes to the
// shaper and sets the weapon's own markers.
struct Recipe {
    WeaponKind kind;
    const char* name;
    void (*build)(Shaper&, WeaponModel&);
    bool melee, twoHanded;
};
constexpr Recipe kRecipes[] = {
    {WeaponKind::Crowbar, "crowbar", crowbar, true, false},
    {WeaponKind::Machete, "machete", machete, true, false},
    {WeaponKind::Pistol, "pistol", pistol, false, false},
    {WeaponKind::Rifle, "rifle", rifle, false, true},
    {WeaponKind::Shotgun, "shotgun", shotgun, false, true},
};

}  // namespace

WeaponModel weaponModel(WeaponKind kind) {
    // A kind without a row falls back to the crowbar's shape, name and flags, though `m.kind`
    // still holds the kind that was asked for.
    const Recipe* r = &kRecipes[0];
    for (const Recipe& each : kRecipes)
        if (each.kind == kind) r = &each;
    WeaponModel m;
    m.name = r->name;
    m.kind = kind;
    m.melee = r->melee;
    m.twoHanded = r->twoHanded;
    // The weapons are modelled with the right hand's grip at the origin and the barrel or blade
    // along +z, so this marker is the same for all of them and is set before the builder runs.
    m.rightHand = {"right_hand", Vec3(0)};
    Shaper s(r->name);
    r->build(s, m);
    m.mesh = std::make_shared<engine::Mesh>(s.finish(0.04f, 0.4f));
    m.paint = paint().image;
    return m;
}

const std::vector<WeaponKind>& allWeaponKinds() {
    // Kept by hand beside kRecipes: a new weapon needs an entry in both.
    static const std::vector<WeaponKind> kinds{WeaponKind::Crowbar, WeaponKind::Machete, WeaponKind::Pistol,
                                               WeaponKind::Rifle, WeaponKind::Shotgun};
    return kinds;
}

WeaponProp ammoBox(AmmoKind kind) {
    WeaponProp p;
    Shaper s("ammo");
    // The boxes are modelled standing on y = 0: the can is centred at 0.07 with a height of 0.14,
    // the carton at 0.035 with 0.07.
    s.groundAt(0);
    if (kind == AmmoKind::RifleRounds) {
        // A steel can with a carrying handle.
        p.name = "ammo_rifle";
        const Surface can{rgb(0x4a5a2a), paint().plain, 1}, lbl{rgb(0xffffff), paint().rifleLabel, 1};
        s.box({0, 0.07f, 0}, {0.26f, 0.14f, 0.11f}, std::array<Surface, 6>{can, can, can, can, lbl, lbl});
        // The lid is 1 cm longer and wider than the can and overlaps its top slightly, so no gap
        // shows.
        s.box({0, 0.145f, 0}, {0.27f, 0.015f, 0.12f}, can);
        s.box({0, 0.16f, 0}, {0.1f, 0.01f, 0.02f}, steel());
    } else {
        // Shells are tested for by name; any other kind that reaches this branch gets the pistol
        // carton.
        p.name = kind == AmmoKind::Shells ? "ammo_shells" : "ammo_pistol";
        const UvRect& l = kind == AmmoKind::Shells ? paint().shellLabel : paint().pistolLabel;
        const Surface lbl{rgb(0xffffff), l, 1},
            side{kind == AmmoKind::Shells ? rgb(0xa82a22) : rgb(0x8a6a3a), paint().plain, 1};
        s.box({0, 0.035f, 0}, {0.14f, 0.07f, 0.09f}, std::array<Surface, 6>{side, side, lbl, side, lbl, lbl});
    }
    p.mesh = std::make_shared<engine::Mesh>(s.finish(0.04f));
    p.paint = paint().image;
    return p;
}

WeaponProp shellCasing() {
    WeaponProp p;
    p.name = "shell_casing";
    Shaper s(p.name);
    const Surface brass{rgb(0xd9a441), paint().plain, 0.3f};
    // Lays the case along x and lifts it by 0.0048, its greatest radius, so that it rests on y = 0
    // instead of sinking halfway in.
    s.push(place({0, 0.0048f, 0}, {0, 0, -90}));
    const Vec2 profile[] = {{0.0045f, -0.0095f}, {0.0048f, -0.0085f}, {0.0045f, 0.0095f}};
    s.lathe(profile, 8, brass, {rgb(0xb88a30), paint().plain, 0.3f});
    s.pop();
    p.mesh = std::make_shared<engine::Mesh>(s.finish(0.005f));
    p.paint = paint().image;
    return p;
}

WeaponProp muzzleFlash() {
    WeaponProp p;
    p.name = "muzzle_flash";
    p.additive = true;
    engine::Mesh m;
    m.name = p.name;
    // Two long crossed planes along the shot and a round face looking down the barrel.
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
        // Indices count from the first vertex of this quad, so it must be read before the four
        // positions are added.
        const std::uint32_t base = static_cast<std::uint32_t>(m.positions.size());
        for (const Vec3& v : {a, b, c, d}) m.positions.push_back(v);
        for (int i = 0; i < 4; ++i) {
            m.normals.push_back(n);
            // Pure white, so the vertex colours leave the flash picture untinted.
            m.colors.push_back(engine::Color(1, 1, 1, 1));
        }
        for (Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) m.uvs.push_back(uv);
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const float w = 0.07f, l = 0.25f;
    // The corners run anticlockwise seen from the side the normal points to. With the UVs above, u
    // runs along the shot and v across it, so the picture is stretched over the 0.25 length and
    // its hot core lies halfway.
    quad({0, -w, 0}, {0, w, 0}, {0, w, l}, {0, -w, l}, {1, 0, 0});
    quad({w, 0, 0}, {-w, 0, 0}, {-w, 0, l}, {w, 0, l}, {0, 1, 0});
    // The round face sits 2 cm ahead of the origin and looks along +z, for a viewer in front of
    // the barrel, from where the two long planes are seen edge-on.
    quad({w, -w, 0.02f}, {w, w, 0.02f}, {-w, w, 0.02f}, {-w, -w, 0.02f}, {0, 0, 1});
    p.mesh = std::make_shared<engine::Mesh>(std::move(m));
    p.paint = paint().flash;
    return p;
}

WeaponProp bulletHole() {
    WeaponProp p;
    p.name = "bullet_hole";
    p.decal = true;
    Shaper s(p.name);
    const float h = 0.03f, z = 0.002f;
    // A square 6 cm across facing +z, held 2 mm off the origin's plane so that it doesn't flicker
    // against the surface it is laid on. The UVs run from 0 to 1 because the hole has an image to
    // itself.
    s.quad({h, -h, z}, {h, h, z}, {-h, h, z}, {-h, -h, z}, {rgb(0xffffff), {{0, 0}, {1, 1}}, 0});
    p.mesh = std::make_shared<engine::Mesh>(s.finish(0.01f));
    p.paint = paint().hole;
    return p;
}

}  // namespace content::art
