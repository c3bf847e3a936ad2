// Goods and furniture, each a short description in primitives: a can is a turned profile with a
// label band round it, a box is six printed faces and a strip of tape.
#include "content/art/goods/goods_model.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "content/art/goods/goods_paint.hpp"
#include "content/art/vehicles/shape_kit.hpp"

namespace content::art {

using namespace thingkit;
using engine::Vec2;
using engine::Vec3;

namespace {

const GoodsPaint& P() { return goodsPaint(); }
// Samples the near-white plain cell, so the tint alone sets the colour and the cell adds a little
// grain. patch does the reverse: its white tint leaves the atlas art in its own colours.
Surface plain(std::uint32_t hex, float shade = 1) { return {rgb(hex), P().plain, shade}; }
Surface patch(const UvRect& r, float shade = 1) { return {rgb(0xffffff), r, shade}; }
// Zero alpha, given to a lathe as its end surface where the end is buried in the model, closes to
// a point, or stays open as on a label band.
const Surface kHidden{engine::Color(0, 0, 0, 0), {}, 0};

/// A label wrapped round a turned shape between two heights, just proud of it.
void labelBand(Shaper& s, float radius, float y0, float y1, int sides, const UvRect& label) {
    // Points are radius and height. A lathe makes flat faces whose middles lie nearer the axis
    // than their corners: at 16 sides a radius of 0.0332 is only about 0.0326 at mid-face, less
    // than the can's 0.033 corners. The band therefore needs as many sides as the body, or it cuts
    // into it.
    const Vec2 band[] = {{radius, y0}, {radius, y1}};
    s.lathe(band, sides, patch(label, 0.6f), kHidden, 90);
}

void closedBox(Shaper& s) {
    const Surface side = patch(P().boxPrint), top = patch(P().cardboard);
    // The six surfaces run +x, -x, +y, -y, +z, -z; the walls of the open box show it, each having
    // its printed side at the index that faces outward. Here the print goes round the four sides,
    // with bare cardboard on top and bottom.
    s.box({0, 0.18f, 0}, {0.5f, 0.36f, 0.4f}, std::array<Surface, 6>{side, side, top, top, side, side});
    // Tape over the seam, down the front and back.
    const Surface tape = patch(P().tape, 0.8f);
    s.box({0, 0.362f, 0}, {0.08f, 0.004f, 0.404f}, tape);
    for (float z : {-0.202f, 0.202f}) s.box({0, 0.31f, z}, {0.08f, 0.1f, 0.004f}, tape);
}

void openBox(Shaper& s) {
    const Surface out = patch(P().boxPrint), in = {rgb(0x9a7040), P().cardboard, 1};
    const float w = 0.5f, h = 0.36f, d = 0.4f, t = 0.008f;
    s.box({0, t * 0.5f, 0}, {w, t, d}, in);
    s.box({0, h * 0.5f, d * 0.5f - t * 0.5f}, {w, h, t}, std::array<Surface, 6>{in, in, in, in, out, in});
    s.box({0, h * 0.5f, -d * 0.5f + t * 0.5f}, {w, h, t}, std::array<Surface, 6>{in, in, in, in, in, out});
    // Side walls are shortened by two wall thicknesses, 0.4 - 0.016 = 0.384, so they fit between
    // the front and back walls without overlapping them at the corners.
    s.box({w * 0.5f - t * 0.5f, h * 0.5f, 0}, {t, h, d - 2 * t},
          std::array<Surface, 6>{out, in, in, in, in, in});
    s.box({-w * 0.5f + t * 0.5f, h * 0.5f, 0}, {t, h, d - 2 * t},
          std::array<Surface, 6>{in, out, in, in, in, in});
    // Flaps folded out and down a little, hinged on the top edges.
    const Surface flapOut = patch(P().cardboard), flapIn = in;
    const float drop = 0.06f, reach = 0.17f;
    // Each flap lists a hinge corner, two outer corners and the other hinge corner, and all four
    // turn the same way seen from above, so flapOut lands on the same side of each. Reversing one
    // list would swap its two surfaces. A drop of 0.06 over a reach of 0.17 slopes about 19
    // degrees.
    s.doubleQuad({-w * 0.5f, h, d * 0.5f}, {-w * 0.5f, h - drop, d * 0.5f + reach},
                 {w * 0.5f, h - drop, d * 0.5f + reach}, {w * 0.5f, h, d * 0.5f}, flapOut, flapIn);
    s.doubleQuad({w * 0.5f, h, -d * 0.5f}, {w * 0.5f, h - drop, -d * 0.5f - reach},
                 {-w * 0.5f, h - drop, -d * 0.5f - reach}, {-w * 0.5f, h, -d * 0.5f}, flapOut, flapIn);
    s.doubleQuad({w * 0.5f, h, d * 0.5f}, {w * 0.5f + reach, h - drop, d * 0.5f},
                 {w * 0.5f + reach, h - drop, -d * 0.5f}, {w * 0.5f, h, -d * 0.5f}, flapOut, flapIn);
    s.doubleQuad({-w * 0.5f, h, -d * 0.5f}, {-w * 0.5f - reach, h - drop, -d * 0.5f},
                 {-w * 0.5f - reach, h - drop, d * 0.5f}, {-w * 0.5f, h, d * 0.5f}, flapOut, flapIn);
}

void sodaCan(Shaper& s) {
    const Vec2 profile[] = {
        {0.026f, 0}, {0.033f, 0.008f}, {0.033f, 0.108f}, {0.027f, 0.12f}, {0.026f, 0.122f}};
    s.lathe(profile, 16, {rgb(0xc4c8cc), P().plain, 0.6f}, patch(P().canTop, 0.3f));
    // The band keeps to the straight wall, which runs from 0.008 to 0.108; beyond either end the
    // body narrows and the label would stand off it.
    labelBand(s, 0.0332f, 0.01f, 0.106f, 16, P().canLabel);
}

void glassBottle(Shaper& s) {
    const Vec2 profile[] = {{0.03f, 0},      {0.032f, 0.005f}, {0.032f, 0.14f}, {0.028f, 0.17f},
                            {0.012f, 0.21f}, {0.012f, 0.235f}, {0.014f, 0.24f}};
    s.lathe(profile, 12, {rgb(0x2f8f55), P().plain, 0.5f}, plain(0x2a7f4a, 0.5f));
    labelBand(s, 0.0322f, 0.04f, 0.12f, 12, P().limeLabel);
    const Vec2 cap[] = {{0.0145f, 0.238f}, {0.0145f, 0.252f}};
    s.lathe(cap, 10, plain(0xd9b23a), plain(0xe0c050));
}

void waterBottle(Shaper& s) {
    const Vec2 profile[] = {{0.03f, 0},     {0.034f, 0.008f}, {0.034f, 0.2f},
                            {0.03f, 0.23f}, {0.014f, 0.27f},  {0.013f, 0.285f}};
    s.lathe(profile, 12, {rgb(0xbfe3f5), P().plain, 0.4f}, plain(0xa8d6ee, 0.4f));
    labelBand(s, 0.0342f, 0.08f, 0.16f, 12, P().waterLabel);
    const Vec2 cap[] = {{0.015f, 0.283f}, {0.015f, 0.3f}};
    s.lathe(cap, 10, plain(0x2f6fd0), plain(0x2f6fd0));
}

void ketchup(Shaper& s) {
    const Vec2 profile[] = {{0.03f, 0}, {0.036f, 0.02f}, {0.037f, 0.14f}, {0.03f, 0.17f}, {0.02f, 0.18f}};
    s.lathe(profile, 12, plain(0xc8201c), plain(0xb01c18));
    // The bottle widens upward but the band is a true cylinder, so the widest point, 0.037, sets
    // its radius. The gap is about 0.001 at the label's foot and 0.0003 at its top.
    labelBand(s, 0.0372f, 0.04f, 0.13f, 12, P().ketchupLabel);
    const Vec2 cap[] = {{0.021f, 0.178f}, {0.021f, 0.195f}, {0.01f, 0.215f}, {0.004f, 0.225f}};
    s.lathe(cap, 10, plain(0xf4f2ea), plain(0xf4f2ea));
}

void chipsPacket(Shaper& s) {
    const float w = 0.09f, mid = 0.035f, crimp = 0.006f, h = 0.24f;
    const Surface side = plain(0xf39a22), crimpS = plain(0xd42a2a);
    const UvRect& art = P().chips;
    // Two halves that puff out to the middle of the packet.
    for (int half = 0; half < 2; ++half) {
        // The lower half runs from y 0.01 to 0.12 and thickens from 0.006 to 0.035; the upper runs
        // from 0.12 to 0.23 and thins back. They meet at the same height and depth, and each takes
        // its own half of the art, so the picture continues across the fold.
        const float y0 = half == 0 ? 0.01f : h * 0.5f, y1 = half == 0 ? h * 0.5f : h - 0.01f;
        const float d0 = half == 0 ? crimp : mid, d1 = half == 0 ? mid : crimp;
        const UvRect a = art.sub(0, half == 0 ? 0.0f : 0.5f, 1, half == 0 ? 0.5f : 1.0f);
        const Surface face = patch(a);
        // Corners count with x fastest, then y, then z: index 0 is -x, low, back and index 7 is
        // +x, high, front. The rice sack uses the same order.
        s.hexa({Vec3(-w, y0, -d0), Vec3(w, y0, -d0), Vec3(-w, y1, -d1), Vec3(w, y1, -d1), Vec3(-w, y0, d0),
                Vec3(w, y0, d0), Vec3(-w, y1, d1), Vec3(w, y1, d1)},
               std::array<Surface, 6>{side, side, side, side, face, face});
    }
    s.box({0, 0.006f, 0}, {2 * w, 0.012f, 0.014f}, crimpS);
    s.box({0, h - 0.006f, 0}, {2 * w, 0.012f, 0.014f}, crimpS);
}

void biscuitRoll(Shaper& s) {
    s.cylinder({0, 0.03f, 0}, {1, 0, 0}, 0.03f, 0.19f, 12, patch(P().biscuit), plain(0x2a6fc0));
    // Twisted wrapper ends.
    for (float side : {-1.0f, 1.0f}) {
        // Turning by -90 degrees about z lays the lathe's y axis along +x, and +90 along -x, so
        // each twist points away from the roll. The offset 0.095 is half the roll's length of
        // 0.19.
        s.push(place({side * 0.095f, 0.03f, 0}, {0, 0, side * -90.0f}));
        const Vec2 twist[] = {{0.028f, 0}, {0.01f, 0.015f}, {0.016f, 0.025f}};
        s.lathe(twist, 8, plain(0x2a6fc0), plain(0x2a6fc0));
        s.pop();
    }
}

void teaPacket(Shaper& s) {
    const Surface face = patch(P().tea), side = plain(0x1f6b3a);
    s.box({0, 0.075f, 0}, {0.1f, 0.15f, 0.05f}, std::array<Surface, 6>{side, side, side, side, face, face});
}

void soap(Shaper& s) {
    const Vec2 outline[] = {{-0.032f, 0}, {0.032f, 0}, {0.032f, 0.03f}, {-0.032f, 0.03f}};
    s.push(place({0, 0, 0}, {0, 90, 0}));
    s.extrude(outline, {.halfWidth = 0.047f, .chamfer = 0.008f}, plain(0xf4a6c0), plain(0xf4a6c0));
    s.pop();
    s.quad({0.04f, 0.0305f, 0.026f}, {0.04f, 0.0305f, -0.026f}, {-0.04f, 0.0305f, -0.026f},
           {-0.04f, 0.0305f, 0.026f}, patch(P().soap));
}

void riceSack(Shaper& s) {
    const Surface cloth = {rgb(0xeee6d2), P().plain, 1};
    const float w = 0.23f, d = 0.13f;
    // A full sack slumps: wide at the base, round in the belly, gathered at the neck.
    const float ys[] = {0, 0.05f, 0.42f, 0.55f};
    const float ws[] = {w * 0.9f, w, w * 0.95f, 0.06f}, ds[] = {d * 0.8f, d, d * 0.9f, 0.04f};
    for (int i = 0; i < 3; ++i) {
        // Art is shared out by height, not equally: the slices take 0 to 0.09, 0.09 to 0.76 and
        // 0.76 to 1 of it, which keeps the print evenly spaced up the sack. The divisor 0.55 must
        // stay equal to the last ring's height.
        const UvRect a = P().rice.sub(0, ys[i] / 0.55f, 1, ys[i + 1] / 0.55f);
        const Surface face{rgb(0xffffff), a, 1};
        s.hexa(
            {Vec3(-ws[i], ys[i], -ds[i]), Vec3(ws[i], ys[i], -ds[i]), Vec3(-ws[i + 1], ys[i + 1], -ds[i + 1]),
             Vec3(ws[i + 1], ys[i + 1], -ds[i + 1]), Vec3(-ws[i], ys[i], ds[i]), Vec3(ws[i], ys[i], ds[i]),
             Vec3(-ws[i + 1], ys[i + 1], ds[i + 1]), Vec3(ws[i + 1], ys[i + 1], ds[i + 1])},
            std::array<Surface, 6>{cloth, cloth, cloth, cloth, face, face});
    }
    // The tie and the tuft above it.
    s.cylinder({0, 0.56f, 0}, {0, 1, 0}, 0.035f, 0.025f, 8, plain(0x9a4a2a), plain(0x9a4a2a));
    const Vec2 tuft[] = {{0.035f, 0.57f}, {0.07f, 0.63f}, {0.0f, 0.64f}};
    s.lathe(tuft, 8, cloth, cloth);
}

void laptop(Shaper& s) {
    const Surface shell = plain(0x6d7378), keys = patch(P().keyboard, 0.6f);
    s.box({0, 0.01f, 0}, {0.34f, 0.02f, 0.24f},
          std::array<Surface, 6>{shell, shell, shell, shell, shell, shell});
    s.quad({0.15f, 0.0205f, 0.02f}, {0.15f, 0.0205f, -0.1f}, {-0.15f, 0.0205f, -0.1f},
           {-0.15f, 0.0205f, 0.02f}, keys);
    s.quad({0.05f, 0.0205f, 0.1f}, {0.05f, 0.0205f, 0.04f}, {-0.05f, 0.0205f, 0.04f}, {-0.05f, 0.0205f, 0.1f},
           plain(0x5a6065));
    // The lid, hinged at the back and leaning back a little past upright.
    s.push(place({0, 0.02f, -0.118f}, {-14, 0, 0}));
    // In the lid's own space y = 0 is the hinge. The box rises from there to 0.23 and lies wholly
    // behind z = 0, which leaves the screen at z = 0.0005 just in front of it.
    s.box({0, 0.115f, -0.006f}, {0.34f, 0.23f, 0.012f}, shell);
    s.quad({0.155f, 0.012f, 0.0005f}, {0.155f, 0.218f, 0.0005f}, {-0.155f, 0.218f, 0.0005f},
           {-0.155f, 0.012f, 0.0005f}, {rgb(0xffffff), P().screen, 0});
    s.pop();
}

void trashBag(Shaper& s) {
    const Vec2 profile[] = {{0, 0},         {0.14f, 0.01f},  {0.2f, 0.1f},    {0.21f, 0.22f}, {0.17f, 0.34f},
                            {0.08f, 0.42f}, {0.025f, 0.45f}, {0.035f, 0.49f}, {0.0f, 0.51f}};
    s.lathe(profile, 10, plain(0x1f2124, 0.8f), kHidden, 10);
    // The two ears of the knot.
    for (float side : {-1.0f, 1.0f}) {
        s.push(place({side * 0.03f, 0.49f, 0}, {0, 0, side * -50.0f}));
        const Vec2 ear[] = {{0.012f, 0}, {0.02f, 0.04f}, {0.0f, 0.06f}};
        s.lathe(ear, 6, plain(0x26282b, 0.6f), plain(0x26282b));
        s.pop();
    }
}

void burger(Shaper& s) {
    // The layers overlap slightly: the patty starts at 0.021 under a bun top of 0.022, and the
    // lettuce at 0.04 under a cheese top of 0.041. Moving one layer means moving those above it,
    // or a gap opens.
    const Vec2 bun[] = {{0.048f, 0}, {0.055f, 0.008f}, {0.056f, 0.022f}};
    s.lathe(bun, 14, plain(0xd99a4e), plain(0xc88a40));
    const Vec2 patty[] = {{0.058f, 0.021f}, {0.06f, 0.03f}, {0.058f, 0.038f}};
    s.lathe(patty, 14, plain(0x5a3420), plain(0x4a2a18));
    s.push(place({0, 0.039f, 0}, {0, 45, 0}));
    s.box({0, 0, 0}, {0.09f, 0.004f, 0.09f}, plain(0xf2c230));
    s.pop();
    const Vec2 leaf[] = {{0.064f, 0.04f}, {0.06f, 0.046f}};
    s.lathe(leaf, 10, plain(0x5cb83a), plain(0x5cb83a), 18);
    const Vec2 top[] = {{0.055f, 0.045f}, {0.058f, 0.058f}, {0.05f, 0.078f}, {0.03f, 0.091f}, {0.0f, 0.095f}};
    s.lathe(top, 14, plain(0xe0a050), kHidden);
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) * 0.9f, r = 0.012f + 0.005f * static_cast<float>(i);
        s.push(place({std::cos(a) * r, 0.092f - r * 0.35f, std::sin(a) * r},
                     {0, static_cast<float>(i) * 40, 0}));
        s.box({0, 0, 0}, {0.006f, 0.003f, 0.003f}, plain(0xfaf3df, 0.2f));
        s.pop();
    }
}

void pizzaBox(Shaper& s) {
    const Surface side = patch(P().cardboard), top = patch(P().pizzaTop);
    s.box({0, 0.0225f, 0}, {0.36f, 0.045f, 0.36f}, std::array<Surface, 6>{side, side, top, side, side, side});
}

void bed(Shaper& s) {
    const Surface wood = patch(P().wood), dark = {rgb(0x8a6a4a), P().wood, 1};
    const float w = 1.0f, l = 2.0f;
    for (float x : {-w * 0.5f + 0.04f, w * 0.5f - 0.04f}) {
        s.box({x, 0.28f, 0}, {0.06f, 0.12f, l}, wood);                     // rails
        s.box({x, 0.55f, -l * 0.5f + 0.04f}, {0.08f, 1.1f, 0.08f}, dark);  // head posts
        s.box({x, 0.3f, l * 0.5f - 0.04f}, {0.08f, 0.6f, 0.08f}, dark);    // foot posts
    }
    s.box({0, 0.72f, -l * 0.5f + 0.04f}, {w - 0.08f, 0.5f, 0.04f}, wood);  // headboard
    s.box({0, 0.45f, l * 0.5f - 0.04f}, {w - 0.08f, 0.2f, 0.04f}, wood);   // footboard
    s.box({0, 0.27f, 0}, {w - 0.1f, 0.03f, l - 0.1f}, dark);               // slats
    const Surface tick = patch(P().mattress);
    s.box({0, 0.37f, 0}, {w - 0.12f, 0.16f, l - 0.12f}, tick);
    // The outline's lower edge, 0.45, is the top of the mattress, 0.37 + 0.08. A change in
    // mattress height has to be carried over here and to the quilt.
    const Vec2 pillow[] = {{-0.18f, 0.45f}, {0.18f, 0.45f}, {0.16f, 0.55f}, {-0.16f, 0.55f}};
    s.push(place({0, 0, -l * 0.5f + 0.3f}));
    s.extrude(pillow, {.halfWidth = 0.36f, .chamfer = 0.04f}, plain(0xf6f2e8), plain(0xf6f2e8));
    s.pop();
    // The quilt over the foot of the bed, hanging a little over the sides.
    const Surface quilt = patch(P().blanket), hem = {rgb(0xb8262e), P().plain, 1};
    s.box({0, 0.46f, 0.25f}, {w - 0.06f, 0.03f, 1.3f},
          std::array<Surface, 6>{hem, hem, quilt, hem, hem, hem});
    for (float side : {-1.0f, 1.0f})
        s.box({side * (w * 0.5f - 0.025f), 0.39f, 0.25f}, {0.02f, 0.14f, 1.3f}, hem);
}

void woodenCrate(Shaper& s) {
    const Surface planks = patch(P().wood), frame = {rgb(0x9a7a5a), P().wood, 1};
    const float e = 0.6f, t = 0.05f;
    s.box({0, e * 0.5f, 0}, {e - 0.02f, e - 0.02f, e - 0.02f}, planks);
    // The frame on every edge.
    for (int axis = 0; axis < 3; ++axis)
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f}) {
                // Beams are laid out round the origin, then lifted by half the crate. For axis 0
                // with a = -1 and b = 1 the centre is (0, -0.275, 0.275), lifted to y 0.025, and
                // the size is (0.6, 0.05, 0.05). Offsetting by e - t keeps the outer faces at 0.3
                // from the centre. Three axes with four sign pairs give the twelve edges.
                Vec3 c(0), sz(t);
                const int i = (axis + 1) % 3, j = (axis + 2) % 3;
                c[i] = a * (e - t) * 0.5f;
                c[j] = b * (e - t) * 0.5f;
                sz[axis] = e;
                c.y += e * 0.5f;
                s.box(c, sz, frame);
            }
    // A diagonal brace across the front and the back.
    for (float z : {e * 0.5f + 0.005f, -e * 0.5f - 0.005f}) {
        s.push(place({0, e * 0.5f, z}, {0, 0, 45}));
        s.box({0, 0, 0}, {t, e * 1.2f, 0.02f}, frame);
        s.pop();
    }
}

void vendingMachine(Shaper& s) {
    const Surface body = plain(0xc7262c), front = patch(P().vendingFront, 0.6f), dark = plain(0x2a2a2a);
    s.box({0, 0.95f, 0}, {0.9f, 1.8f, 0.75f}, std::array<Surface, 6>{body, body, body, body, front, body});
    for (float x : {-0.38f, 0.38f})
        for (float z : {-0.3f, 0.3f}) s.box({x, 0.025f, z}, {0.08f, 0.05f, 0.08f}, dark);
    // A lit sign along the top and the bin for the can.
    s.box({0, 1.9f, 0.02f}, {0.9f, 0.2f, 0.71f},
          std::array<Surface, 6>{body, body, body, body, {rgb(0xfff2c0), P().plain, 0}, body});
    s.box({-0.13f, 0.3f, 0.39f}, {0.46f, 0.14f, 0.04f}, dark);
}

// Ties a kind to its builder and icon view. The reach goes to Shaper::finish, and the name doubles
// as a lookup key, so renaming a row changes which keys goodsKindForKey finds.
struct Recipe {
    GoodsKind kind;
    const char* name;
    void (*build)(Shaper&);
    float reach;
    float iconYaw, iconPitch;
};

// Each kind needs one row. Rows follow the enum's declaration order because allGoodsKinds copies
// theirs, and the first row is the one goodsModel falls back to.
constexpr Recipe kRecipes[] = {
    {GoodsKind::BoxClosed, "Paper_Box", closedBox, 0.12f, 150, 25},
    {GoodsKind::BoxOpen, "Paper_Box_Open", openBox, 0.15f, 150, 40},
    {GoodsKind::SodaCan, "Sodacan", sodaCan, 0.03f, 160, 15},
    {GoodsKind::SodaBottle, "Soda_Bottle", glassBottle, 0.03f, 160, 10},
    {GoodsKind::WaterBottle, "Water_Bottle", waterBottle, 0.03f, 160, 10},
    {GoodsKind::Ketchup, "Ketchup", ketchup, 0.03f, 160, 12},
    {GoodsKind::ChipsPacket, "Chips", chipsPacket, 0.04f, 165, 10},
    {GoodsKind::BiscuitPacket, "Biscuit", biscuitRoll, 0.03f, 160, 25},
    {GoodsKind::TeaPacket, "Tea", teaPacket, 0.04f, 155, 15},
    {GoodsKind::Soap, "Soap", soap, 0.02f, 150, 45},
    {GoodsKind::RiceSack, "Rice", riceSack, 0.1f, 160, 15},
    {GoodsKind::Laptop, "Laptop", laptop, 0.06f, 160, 25},
    {GoodsKind::TrashBag, "TrashBag", trashBag, 0.1f, 150, 15},
    {GoodsKind::Burger, "Burger", burger, 0.02f, 150, 25},
    {GoodsKind::PizzaBox, "Pizza", pizzaBox, 0.06f, 160, 50},
    {GoodsKind::Bed, "Bed", bed, 0.25f, 135, 30},
    {GoodsKind::WoodenCrate, "Woodencrate", woodenCrate, 0.15f, 145, 25},
    {GoodsKind::VendingMachine, "Vending Machine", vendingMachine, 0.3f, 155, 10},
};

// Keeps letters and digits only, in lower case, so "Vending Machine" and "vending_machine" both
// become "vendingmachine". The cast to unsigned char is needed because the character functions are
// undefined for most negative values.
std::string squash(std::string_view s) {
    std::string out;
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

GoodsModel goodsModel(GoodsKind kind) {
    // A kind with no row is built from the first one, the closed box, while m.kind below still
    // reports the kind asked for.
    const Recipe* r = &kRecipes[0];
    for (const Recipe& each : kRecipes)
        if (each.kind == kind) r = &each;
    Shaper s(r->name);
    s.groundAt(0);
    r->build(s);
    GoodsModel m;
    m.name = r->name;
    m.kind = kind;
    // Each call allocates a new mesh, equal in content but not shared, so a caller showing many
    // copies does better to keep the pointer.
    m.mesh = std::make_shared<engine::Mesh>(s.finish(r->reach, 0.5f));
    m.paint = goodsPaint().image;
    engine::Bounds b;
    // Size and hold point come from the finished vertices, so they follow a change to a builder.
    // The hand's point is the centre of the bounds, not the base.
    for (const Vec3& p : m.mesh->positions) b.encapsulate(p);
    m.size = b.size();
    m.hold = {"hold", b.center()};
    m.iconYaw = r->iconYaw;
    m.iconPitch = r->iconPitch;
    return m;
}

const std::vector<GoodsKind>& allGoodsKinds() {
    static const std::vector<GoodsKind> kinds = [] {
        std::vector<GoodsKind> k;
        for (const Recipe& r : kRecipes) k.push_back(r.kind);
        return k;
    }();
    return kinds;
}

std::optional<GoodsKind> goodsKindForKey(std::string_view key) {
    struct Alias {
        const char* key;
        GoodsKind kind;
    };
    // Keys the scenes and records use besides the models' own names.
    static const Alias aliases[] = {{"paperbox", GoodsKind::BoxClosed}, {"box", GoodsKind::BoxClosed},
                                    {"soda", GoodsKind::SodaCan},       {"tablet", GoodsKind::Laptop},
                                    {"kethcup", GoodsKind::Ketchup},    {"trashbag", GoodsKind::TrashBag},
                                    {"crate", GoodsKind::WoodenCrate},  {"water", GoodsKind::WaterBottle}};
    const std::string k = squash(key);
    if (k.empty()) return std::nullopt;
    // Names are tried before aliases. "Soda" matches no name, since "Soda_Bottle" squashes to
    // "sodabottle", and so reaches the alias for the can.
    for (const Recipe& r : kRecipes)
        if (squash(r.name) == k) return r.kind;
    // Alias keys are compared as written, so a new one must already be in squashed form: lower
    // case, letters and digits only.
    for (const Alias& a : aliases)
        if (a.key == k) return a.kind;
    return std::nullopt;
}

}  // namespace content::art
