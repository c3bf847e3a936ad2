// What a building wears: plaster, brick and concrete, windows, doors and shutters, and the
// cut-outs hung in front of them.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/town/atlas_painters.hpp"

namespace content::art::atlas_detail {

// --- walls ---------------------------------------------------------------------------------

void plaster(Pen& p, bool streaks, bool damp, bool peel) {
    // The effects below stack in the order streaks, damp, peel, so a flake of lost paint covers
    // the stains under it. Coordinates run from 0 to 256 across the cell with y growing downwards,
    // whatever its size in pixels.
    const Color base = paintHex(0xf1ebe0);
    p.each([&](float x, float y, Color) {
        Color c = grainy(p, x, y, base, 0.16f);
        // Brush-like long blotches give the wash its hand-painted unevenness.
        c = shadeBy(c, 0.94f + 0.08f * p.noise(x * 0.5f, y * 2.0f, 64, 2, 3));
        if (streaks) {
            // Rain runs down from the sills and the parapet: darker at the top, fading down.
            const float col = p.noise(x, 0, 9, 2, 11) * (0.6f + 0.6f * p.noise(x, 0, 64, 1, 13));
            // Both draws depend on x alone, so a streak keeps its place all the way down and stops
            // at its own column's reach.
            const float reach = 40 + 180 * p.noise(x, 0, 16, 1, 12);
            if (col > 0.6f && y < reach) {
                // The strength falls in a straight line to zero at the reach, which leaves no hard
                // end. With col 0.8 and reach 130 the stain covers 0.56 at the top and 0.28 at y =
                // 65.
                const float s = (col - 0.6f) / 0.4f * (1 - y / reach) * 0.8f;
                c = mix(c, shadeBy(paintHex(0x8a8172), 0.9f), std::min(0.7f, s * 1.4f));
            }
        }
        if (damp) {
            // Rising damp: a greenish grey tide mark at the foot with a ragged edge.
            const float edge = 190 - 40 * p.noise(x, y, 24, 3, 21);
            // The stain starts at 0.35 right at the edge, which draws the tide line, and grows to
            // 0.75 over the next 30 units. With the edge at 170, y = 185 gives 0.55. The four
            // units above the edge are just darkened.
            if (y > edge) {
                const float t = std::min(1.0f, (y - edge) / 30);
                c = mix(c, shadeBy(paintHex(0x7d8470), 1 + 0.2f * (p.noise(x, y, 8, 2, 22) - 0.5f)),
                        0.35f + 0.4f * t);
            } else if (y > edge - 4) {
                c = shadeBy(c, 0.85f);
            }
        }
        if (peel) {
            // Flakes rather than map-sized blotches: the paint goes in small patches, low down
            // where knocks and damp reach, and the render under it is only a shade darker.
            const float n = p.noise(x, y, 26, 4, 31) + (y - 128) / 256 * 0.12f;
            // Rising values cross three bands: a dark rim from 0.68, a pale lip of paint from 0.70
            // and bare render from 0.725. The height term adds -0.06 at the top and +0.06 at the
            // foot, so noise of 0.66 is whole paint above and a lip below.
            if (n > 0.7f) {
                c = grainy(p, x, y, n > 0.725f ? mix(c, paintHex(0xb5ad9f), 0.7f) : paintHex(0xfaf7f0),
                           0.25f);
            } else if (n > 0.68f) {
                c = shadeBy(c, 0.86f);
            }
        }
        return c;
    });
}

void bricks(Pen& p, bool old) {
    const float course = 8.5f, length = 22;
    p.each([&](float x, float y, Color) {
        // Odd courses shift by half a brick, 11 units. At x = 30, y = 12 the row is 1 and x counts
        // as 41, so this is brick 1, 19 units in. Brick and row numbers feed the random draw,
        // which gives the whole brick one shade.
        const int row = static_cast<int>(y / course);
        const float off = (row % 2) * length * 0.5f;
        const int colIndex = static_cast<int>(std::floor((x + off) / length));
        const float bx = std::fmod(x + off, length), by = std::fmod(y, course);
        // The joint is taken from the top and left of a brick only, so neighbours share one joint
        // of 1.6 units instead of having two side by side.
        const bool mortar = by < 1.6f || bx < 1.6f;
        const float r = p.rnd(colIndex, row);
        Color brick = mix(paintHex(0xa54d33), paintHex(0xc4704c), r);
        if (r > 0.9f) brick = paintHex(0x7a3a2a);
        if (old) {
            brick = mix(brick, paintHex(0x6d5a4c), 0.35f + 0.3f * p.noise(x, y, 48, 3, 5));
            // Returning before the mortar is chosen lets a pale patch cover bricks and joints
            // alike.
            if (p.noise(x, y, 50, 3, 9) > 0.64f) return grainy(p, x, y, paintHex(0xcfc6b6), 0.2f);
        }
        Color c = mortar ? paintHex(0xb3a793) : brick;
        if (!mortar && by > course - 2.2f) c = shadeBy(c, 0.85f);
        return grainy(p, x, y, c, 0.22f);
    });
}

void concrete(Pen& p, bool roof) {
    p.each([&](float x, float y, Color) {
        Color c = grainy(p, x, y, roof ? paintHex(0xa9a398) : paintHex(0xbdb8ae), 0.25f);
        if (!roof && std::fmod(y, 64) < 1.5f) c = shadeBy(c, 0.85f);  // formwork joints
        if (roof) {
            // Faint damp patches rather than blots: the cell repeats every few metres.
            const float tar = p.noise(x, y, 90, 3, 41);
            if (tar > 0.62f) c = mix(c, paintHex(0x7a746a), std::min(0.5f, (tar - 0.62f) * 4));
            // Keeping just the thin band where smooth noise passes through 0.5 turns blotches into
            // winding lines.
            if (std::abs(p.noise(x, y, 90, 2, 43) - 0.5f) < 0.008f) c = shadeBy(c, 0.6f);  // cracks
        }
        return c;
    });
}

// --- windows -------------------------------------------------------------------------------

namespace {

// Fills one pane and leaves the rest of the cell as it was, by handing back the current colour
// outside the rectangle. The caller draws bars and shutters afterwards, since the pane would cover
// them.
void glass(Pen& p, float x0, float y0, float x1, float y1, bool glows, bool curtain, int salt) {
    const Color curtainColor = mix(paintHex(0xd9a441), paintHex(0xb4485e), p.rnd(salt, 90));
    p.each([&](float x, float y, Color cur) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return cur;
        const float t = (y - y0) / (y1 - y0);
        Color c = mix(paintHex(0x54677a), paintHex(0x273440), t);
        // A soft diagonal sheen reads as glass from the street.
        const float d = std::fmod((x - x0) + (y - y0) * 0.8f + 400, 140);
        // The sheen is a diagonal band 26 units wide, repeated every 140 and strongest in its
        // middle. The 400 only sets the phase: it leaves 120, so along the top edge the first band
        // starts 20 units from the left corner.
        if (d < 26) c = mix(c, paintHex(0x9fb4c2), 0.35f * (1 - std::abs(d - 13) / 13));
        if (curtain) {
            const float fold = 0.85f + 0.15f * std::sin((x - x0) * 0.35f);
            // The curtains cover the left 42 and the right 30 hundredths. On a pane from 26 to 230
            // that leaves bare glass from about 112 to 169.
            const bool drawn = (x - x0) < (x1 - x0) * 0.42f || (x1 - x) < (x1 - x0) * 0.3f;
            if (drawn) c = shadeBy(curtainColor, fold * (0.75f + 0.25f * t));
        }
        return c;
    });
    // The mask takes the whole pane, curtains included, so a lit window with drawn curtains still
    // glows across its full width.
    if (glows) p.glowRect(x0, y0, x1, y1, 1);
}

}  // namespace

void window(Pen& p, WindowStyle style, bool glows, int salt) {
    const std::array<Color, 5> frames = {paintHex(0x3f7a5c), paintHex(0x3a6a96), paintHex(0x6b4a30),
                                         paintHex(0xe9e2d0), paintHex(0x8a3b32)};
    // The factor stays just below the number of frames so that even a draw of 1.0 gives index 4,
    // the last one. A factor of 5 would then read past the end.
    const Color frameColor = frames[static_cast<std::size_t>(p.rnd(salt, 1) * 4.99f)];
    const Color iron = paintHex(0x2b2e2f);
    // Reveal and plaster surround, then the painted frame, then the glass.
    p.rect(0, 0, 256, 256, shadeBy(paintHex(0xd8d0c2), 0.9f));
    const bool arched = style == WindowStyle::Arched;
    // An arched window starts its pane lower to leave room for the fanlight; the later bars and
    // shutters measure from this value too.
    const float top = arched ? 70 : 16;
    p.rect(12, top, 244, 244, frameColor);
    // A dark window is curtained in every case; a lit one only when its draw is above 0.6.
    glass(p, 26, top + 12, 230, 232, glows, !glows || p.rnd(salt, 2) > 0.6f, salt);
    if (arched) {
        // Fanlight: a half disc of frame and glass with radial glazing bars.
        p.ellipse(128, 72, 116, 60, frameColor);
        p.ellipse(128, 74, 100, 48, paintHex(0x3c4d5c));
        // `p.glow` is drawn on directly and takes pixels, so the pen units are multiplied by `p.k`
        // here, unlike in the calls on `p` itself.
        if (glows) p.glow.ellipse(128 * p.k, 74 * p.k, 100 * p.k, 48 * p.k, Color(1, 1, 1, 1));
        p.rect(12, 74, 244, 82, frameColor);
        for (int i = 0; i < 5; ++i) {
            // Five spokes fan from 0.15 to 0.85 of a half turn, with the third pointing straight
            // up. Their lengths use the radii 100 and 48 of the glass, so they end on its rim.
            const float a = engine::kPi * (0.15f + 0.175f * i);
            p.line(128, 74, 128 - std::cos(a) * 100, 74 - std::sin(a) * 48, 4, frameColor);
        }
    }
    // Glazing bars of the frame.
    p.rect(124, top + 8, 132, 236, frameColor);
    p.rect(20, 128, 236, 135, frameColor);
    switch (style) {
        case WindowStyle::Grille:
            for (float x = 40; x < 230; x += 24) p.rect(x, top + 10, x + 4, 236, iron);
            for (float y = top + 40; y < 236; y += 56) p.rect(20, y, 236, y + 4, iron);
            // Each round draws a diamond 48 units wide around y = 160. The step is also 48, so the
            // diamonds join tip to tip from 52 to 244.
            for (float x = 52; x < 220; x += 48) {
                p.line(x, 160, x + 24, 184, 3, iron);
                p.line(x + 24, 184, x + 48, 160, 3, iron);
                p.line(x, 160, x + 24, 136, 3, iron);
                p.line(x + 24, 136, x + 48, 160, 3, iron);
            }
            break;
        case WindowStyle::Shutters: {
            // Louvred leaves folded half shut on either side.
            const Color leaf = shadeBy(frameColor, 1.08f);
            // The leaves span 24 to 80 and 176 to 232, which leaves 96 units of window open
            // between them. Comparing `side` with 0 is exact because the loop has just the values
            // 0 and 1.
            for (float side : {0.0f, 1.0f}) {
                const float x0 = side == 0 ? 24 : 176, x1 = side == 0 ? 80 : 232;
                p.rect(x0, top + 10, x1, 234, leaf);
                for (float y = top + 18; y < 228; y += 9)
                    p.rect(x0 + 4, y, x1 - 4, y + 3, shadeBy(leaf, 0.7f));
            }
            break;
        }
        case WindowStyle::Arched:
            // The bars start at 90, under the cross-piece that closes the fanlight at 82.
            for (float x = 48; x < 230; x += 32) p.rect(x, 90, x + 3, 236, iron);
            break;
        case WindowStyle::Bars:
            for (float x = 36; x < 230; x += 18) p.rect(x, top + 10, x + 5, 236, iron);
            p.rect(20, 60, 236, 66, iron);
            break;
    }
    // Sill shadow and a lick of dirt at the bottom of the frame.
    p.rect(12, 236, 244, 244, shadeBy(frameColor, 0.6f));
    p.rect(0, 244, 256, 256, paintHex(0xc9c1b3));
}

// --- street level ----------------------------------------------------------------------------

void door(Pen& p, bool metal) {
    const Color paint = metal ? paintHex(0x58707a) : paintHex(0x7a4a2a);
    p.rect(0, 0, 256, 256, shadeBy(paint, 0.55f));
    for (int leaf = 0; leaf < 2; ++leaf) {
        // The leaves run from 10 to 126 and from 130 to 246. The 4 units between them show the
        // dark background as the gap, and the latch later bridges it.
        const float x0 = 10 + leaf * 120, x1 = x0 + 116;
        p.rect(x0, 8, x1, 256, paint);
        if (metal) {
            for (float y = 20; y < 256; y += 40)
                for (float x = x0 + 10; x < x1; x += 24) p.ellipse(x, y, 2.5f, 2.5f, shadeBy(paint, 0.7f));
            // The barred opening comes after the rivets and hides those that fall behind it.
            p.rect(x0 + 14, 20, x1 - 14, 80, paintHex(0x2a2f33));
            for (float x = x0 + 22; x < x1 - 14; x += 14) p.rect(x, 20, x + 4, 80, paint);
        } else {
            for (float y : {24.0f, 110.0f, 190.0f}) {
                p.frame(x0 + 14, y, x1 - 14, y + 60, 5, shadeBy(paint, 0.72f));
                p.rect(x0 + 19, y + 5, x1 - 19, y + 8, shadeBy(paint, 1.2f));
            }
        }
    }
    p.rect(122, 130, 134, 146, paintHex(0xc9a54a));  // latch
    // Grain goes on last, over the colours already there, so panels, bars and latch share one
    // texture.
    p.each([&](float x, float y, Color c) { return grainy(p, x, y, c, metal ? 0.12f : 0.2f); });
}

void rollingShutter(Pen& p) {
    p.each([&](float x, float y, Color) {
        // Corrugations: a bright crest and a dark trough every 10 units.
        const float s = std::sin(y / 10 * 2 * engine::kPi);
        Color c = shadeBy(paintHex(0xd8d8d2), 0.82f + 0.16f * s);
        const float rust = p.noise(x, y, 20, 3, 51);
        // Rust is held to the part below y = 150 and thickens with the noise: 0.72 gives a cover
        // of 0.3.
        if (rust > 0.62f && y > 150) c = mix(c, paintHex(0x8b5a3a), (rust - 0.62f) * 3);
        return grainy(p, x, y, c, 0.1f);
    });
    p.rect(0, 236, 256, 256, paintHex(0x8f8f88));  // bottom bar
    p.rect(112, 238, 144, 250, paintHex(0x5b5b56));
    p.rect(124, 244, 132, 254, paintHex(0xa08a3a));  // padlock
}

// The shop cell holds six stocks, two across and three down, each the back of one kind of shop
// as seen through its opening: the strip light, the shelves, and the counter at the front.
struct Bay {
    // The edges are in pen units of the whole cell, with y0 at the top. The painters place goods
    // by fractions, so a shelf keeps its relative height if the bays change size.
    float x0, y0, x1, y1;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    // A point given as fractions across and down the bay.
    float x(float f) const { return x0 + w() * f; }
    float y(float f) const { return y0 + h() * f; }
};

// Medicine, 3, gets x from 128 to 256 and y from about 85.3 to 170.7. This is the region
// `shopStockUv` looks up, counted here from the top.
Bay stockBay(ShopStock stock) {
    const int i = static_cast<int>(stock);
    const float w = 128, h = 256.0f / 3;
    return {(i % 2) * w, (i / 2) * h, (i % 2 + 1) * w, (i / 2 + 1) * h};
}

// A shop at night glows only a little over its stock, so the goods still read through the
// light; the tube at the top is what shines.
constexpr float kStockGlow = 0.28f;

// Call this before any goods are drawn, because the wall fills the bay and would cover them. In
// the mask the strip at full glow is one unit taller than the painted tube on either side.
void bayBack(Pen& p, const Bay& b, Color wall) {
    p.rect(b.x0, b.y0, b.x1, b.y1, wall);
    p.rect(b.x0, b.y0 + 2, b.x1, b.y0 + 5, paintHex(0xfdf6dc));  // strip light
    p.glowRect(b.x0, b.y0, b.x1, b.y1, kStockGlow);
    p.glowRect(b.x0, b.y0 + 1, b.x1, b.y0 + 6, 1);
}

// Rows of packets, tins and jars on wooden shelves, sacks of rice and dal open at the front.
void groceries(Pen& p, const Bay& b) {
    bayBack(p, b, paintHex(0x4a3d33));
    for (int shelf = 0; shelf < 3; ++shelf) {
        const float base = b.y(0.3f + shelf * 0.19f);
        p.rect(b.x0, base, b.x1, base + 2.5f, paintHex(0x6e5238));
        float x = b.x0 + 2;
        // Packets are placed until the shelf is full, and a last one starting near the end can run
        // up to 8 units past the bay. The neighbour's back wall, painted later, covers that
        // overrun.
        for (int i = 0; x < b.x1 - 3; ++i) {
            const float w = 4 + 8 * p.rnd(i, shelf + 300), h = 6 + 8 * p.rnd(i, shelf + 301);
            const Color goods = mix(paintHex(0xe0b040), paintHex(0xc0392b), p.rnd(i, shelf + 302));
            const Color alt = mix(paintHex(0x2e86c1), paintHex(0x27ae60), p.rnd(i, shelf + 303));
            p.rect(x, base - h, x + w - 1, base, p.rnd(i, shelf + 304) > 0.5f ? goods : alt);
            p.rect(x, base - h, x + w - 1, base - h + 1.5f, paintHex(0xf2efe6));
            x += w;
        }
    }
    for (int i = 0; i < 5; ++i) {
        const float cx = b.x(0.1f + i * 0.2f), top = b.y(0.84f);
        p.ellipse(cx, b.y(0.95f), 11, 8, paintHex(i % 2 ? 0xd8c8a0 : 0xc8b48a));
        p.ellipse(cx, top, 9, 3, paintHex(i % 3 == 0 ? 0xf4f0e4 : i % 3 == 1 ? 0xe8b040 : 0xc07838));
    }
}

// Saris and lungis hung from rails across the top, folded bolts stacked below.
void cloth(Pen& p, const Bay& b) {
    bayBack(p, b, paintHex(0x5a2a30));
    const std::array<Color, 7> dye = {paintHex(0xd62d5a), paintHex(0x1f8a70), paintHex(0xf2a516),
                                      paintHex(0x6a3d9a), paintHex(0x2a6fc9), paintHex(0xe85d24),
                                      paintHex(0xf0e6c8)};
    p.rect(b.x0, b.y(0.1f), b.x1, b.y(0.1f) + 1.5f, paintHex(0xb8a070));
    for (int i = 0; i < 11; ++i) {
        const float x = b.x0 + 1 + i * (b.w() - 2) / 11, w = (b.w() - 2) / 11 - 1;
        // Stepping by 3 through seven dyes visits them all before one repeats: 0, 3, 6, 2, 5, 1,
        // 4. The border is two places further on, so it differs from its own cloth.
        const Color c = dye[static_cast<std::size_t>(i * 3 % 7)];
        const float drop = b.y(0.42f + 0.12f * p.rnd(i, 310));
        p.rect(x, b.y(0.1f), x + w, drop, c);
        p.rect(x, drop - 3, x + w, drop, dye[static_cast<std::size_t>((i * 3 + 2) % 7)]);  // border
        p.rect(x + w * 0.45f, b.y(0.1f), x + w * 0.55f, drop - 3, shadeBy(c, 1.2f));
    }
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float base = b.y(0.68f + shelf * 0.14f);
        p.rect(b.x0, base, b.x1, base + 2, paintHex(0x3a2418));
        for (int i = 0; i < 9; ++i) {
            const float x = b.x0 + 2 + i * (b.w() - 4) / 9;
            // The lower shelf starts four dyes along, so a stack never has the colour of the one
            // above it.
            const Color c = dye[static_cast<std::size_t>((i + shelf * 4) % 7)];
            // Three folds are stacked upwards, 2.9 units thick with a gap of 0.6, and get lighter
            // towards the top.
            for (int k = 0; k < 3; ++k)
                p.rect(x, base - 3.5f * (k + 1), x + (b.w() - 4) / 9 - 1.5f, base - 3.5f * k - 0.6f,
                       shadeBy(c, 0.85f + 0.1f * k));
        }
    }
    p.rect(b.x0, b.y(0.9f), b.x1, b.y1, paintHex(0x7a5034));  // the cutting table
}

// Bright walls hung with phone posters, a lit glass counter of handsets and boxes at the front.
void phones(Pen& p, const Bay& b) {
    bayBack(p, b, paintHex(0xe8eef2));
    for (int i = 0; i < 4; ++i) {
        const float x = b.x(0.05f + i * 0.24f), w = b.w() * 0.2f;
        const Color ad = i % 2 ? paintHex(0x1f5fbf) : paintHex(0xd6336c);
        p.rect(x, b.y(0.12f), x + w, b.y(0.5f), ad);
        p.rect(x + w * 0.3f, b.y(0.17f), x + w * 0.7f, b.y(0.43f), paintHex(0x202428));
        p.rect(x + w * 0.35f, b.y(0.19f), x + w * 0.65f, b.y(0.40f), paintHex(0x7ec8f0));
        p.rect(x + 2, b.y(0.45f), x + w - 2, b.y(0.48f), paintHex(0xfdfdf5));
    }
    for (int i = 0; i < 12; ++i) {
        const float x = b.x0 + 3 + i * (b.w() - 6) / 12;
        p.rect(x, b.y(0.55f), x + 7, b.y(0.62f), i % 3 ? paintHex(0xf4f4f0) : paintHex(0xf2a516));
    }
    // The counter: glass over a row of handsets, with a steel frame.
    p.rect(b.x0, b.y(0.66f), b.x1, b.y1, paintHex(0x9fd4e4));
    // The counter gets 0.5 in the mask in place of the bay's 0.28, so the handset case stands out
    // from the wall at night.
    p.glowRect(b.x0, b.y(0.66f), b.x1, b.y1, 0.5f);
    for (int i = 0; i < 10; ++i) {
        const float x = b.x0 + 5 + i * (b.w() - 10) / 10;
        p.rect(x, b.y(0.74f), x + 6, b.y(0.86f), paintHex(0x22262a));
        p.rect(x + 1, b.y(0.75f), x + 5, b.y(0.84f),
               mix(paintHex(0x3aa0e0), paintHex(0xf06090), p.rnd(i, 320)));
    }
    p.rect(b.x0, b.y(0.66f), b.x1, b.y(0.66f) + 1.5f, paintHex(0xc8ccd0));
    p.rect(b.x0, b.y(0.9f), b.x1, b.y1, paintHex(0x8a9096));
}

// White shelves packed with small boxes and bottles, the green cross on the back wall.
void medicine(Pen& p, const Bay& b) {
    bayBack(p, b, paintHex(0xf2f4f0));
    // Shelves are about 11.1 units apart and boxes are at most 9 tall, so a row fits under the
    // board above it.
    for (int shelf = 0; shelf < 5; ++shelf) {
        const float base = b.y(0.2f + shelf * 0.13f);
        p.rect(b.x0, base, b.x1, base + 1.5f, paintHex(0xc8ccc8));
        float x = b.x0 + 2;
        for (int i = 0; x < b.x1 - 3; ++i) {
            const float w = 3 + 4 * p.rnd(i, shelf + 330), h = 4 + 5 * p.rnd(i, shelf + 331);
            const float r = p.rnd(i, shelf + 332);
            // The limits split one draw into shares of 0.45 white, 0.25 blue, 0.15 green and 0.15
            // red; a draw of 0.6 gives blue.
            const Color c = r < 0.45f   ? paintHex(0xfafafa)
                            : r < 0.7f  ? paintHex(0x4a90d0)
                            : r < 0.85f ? paintHex(0x5cb85c)
                                        : paintHex(0xe05050);
            p.rect(x, base - h, x + w - 0.8f, base, c);
            x += w;
        }
    }
    // The sign comes after the shelves because the tallest boxes on the top one reach into its
    // lower part.
    const float cx = b.x(0.5f), cy = b.y(0.1f);
    p.rect(cx - 12, cy - 5, cx + 12, cy + 5, paintHex(0x1e9e50));
    p.rect(cx - 3, cy - 4, cx + 3, cy + 4, paintHex(0xfafafa));
    p.rect(cx - 6, cy - 1.5f, cx + 6, cy + 1.5f, paintHex(0xfafafa));
    p.rect(b.x0, b.y(0.84f), b.x1, b.y1, paintHex(0xdfe8e4));
    p.rect(b.x0, b.y(0.84f), b.x1, b.y(0.84f) + 1.5f, paintHex(0x1e9e50));
}

// Tiled walls, boxes on the shelves, and a long glass case of trays: white rosogolla, brown
// kalojam, orange jilapi, yellow sandesh.
void sweets(Pen& p, const Bay& b) {
    // The pen visits the whole cell, so pixels outside the bay must be handed back unchanged or
    // the other stocks would be tiled over. Tiles are counted from the bay's own corner.
    p.each([&](float x, float y, Color cur) {
        if (x < b.x0 || x >= b.x1 || y < b.y0 || y >= b.y1) return cur;
        const bool grout = std::fmod(x - b.x0, 8) < 0.8f || std::fmod(y - b.y0, 8) < 0.8f;
        return grout ? paintHex(0xc8c8c0) : paintHex(0xf6f4ee);
    });
    // The tiled wall replaces the plain one from `bayBack`, so the tube and its two glow levels
    // are repeated here. A change to the light there has to be made here as well.
    p.rect(b.x0, b.y0 + 2, b.x1, b.y0 + 5, paintHex(0xfdf6dc));
    p.glowRect(b.x0, b.y0, b.x1, b.y1, kStockGlow);
    p.glowRect(b.x0, b.y0 + 1, b.x1, b.y0 + 6, 1);
    for (int i = 0; i < 10; ++i) {
        const float x = b.x0 + 3 + i * (b.w() - 6) / 10;
        p.rect(x, b.y(0.22f), x + 9, b.y(0.34f), i % 2 ? paintHex(0xe86a8a) : paintHex(0xf2c230));
        p.rect(x, b.y(0.34f), x + 10, b.y(0.36f), paintHex(0x9a7048));
    }
    p.rect(b.x0, b.y(0.44f), b.x1, b.y1, paintHex(0xcde6ea));
    p.glowRect(b.x0, b.y(0.44f), b.x1, b.y1, 0.5f);
    const std::array<Color, 4> kinds = {paintHex(0xfbf6e8), paintHex(0x5a2a18), paintHex(0xf08a1a),
                                        paintHex(0xf2d470)};
    for (int row = 0; row < 2; ++row)
        for (int t = 0; t < 4; ++t) {
            const float x0 = b.x0 + 3 + t * (b.w() - 6) / 4, x1 = x0 + (b.w() - 6) / 4 - 3;
            const float y = b.y(0.58f + row * 0.2f);
            p.rect(x0, y, x1, y + 3, paintHex(0xb8b8b0));  // the tray
            // The second row is shifted by one kind, so the same sweet does not lie directly below
            // itself.
            const Color c = kinds[static_cast<std::size_t>((t + row) % 4)];
            // A tray is 27.5 units wide and holds five sweets, set 5.5 apart with a radius of 2.6
            // so that a thin gap separates them.
            for (float sx = x0 + 3; sx < x1 - 2; sx += 5.5f) p.ellipse(sx, y - 1, 2.6f, 2.4f, c);
        }
    p.rect(b.x0, b.y(0.44f), b.x1, b.y(0.44f) + 1.5f, paintHex(0xb0b4b8));
}

// Pipes racked across the wall, paint tins stacked in their colours, buckets and coils below.
void ironmonger(Pen& p, const Bay& b) {
    bayBack(p, b, paintHex(0x3e3a36));
    for (int i = 0; i < 7; ++i) {
        const float y = b.y(0.12f + i * 0.045f);
        p.rect(b.x0, y, b.x1, y + 2.5f, i % 3 ? paintHex(0xa8acb0) : paintHex(0xd8d8d0));
        p.rect(b.x0, y, b.x1, y + 0.8f, paintHex(0xe8eaec));
    }
    const std::array<Color, 6> paints = {paintHex(0xd03030), paintHex(0x2f6fd0), paintHex(0xf0c020),
                                         paintHex(0x2f9a4a), paintHex(0xf4f4f0), paintHex(0xe07020)};
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float base = b.y(0.6f + shelf * 0.17f);
        p.rect(b.x0, base, b.x1, base + 2, paintHex(0x5a4a3a));
        for (int i = 0; i < 12; ++i) {
            const float x = b.x0 + 2 + i * (b.w() - 4) / 12;
            // The tin is painted in layers, body, lid and then label. The lower shelf starts two
            // paints along, so its colours do not line up with the shelf above.
            p.rect(x, base - 9, x + 7.5f, base, paints[static_cast<std::size_t>((i + shelf * 2) % 6)]);
            p.rect(x, base - 9, x + 7.5f, base - 7.5f, paintHex(0xb8bcc0));
            p.rect(x + 1.5f, base - 6, x + 6, base - 3, paintHex(0xf4f0e0));
        }
    }
    for (int i = 0; i < 4; ++i) {
        const float cx = b.x(0.14f + i * 0.24f);
        p.ellipse(cx, b.y(0.93f), 8, 4, i % 2 ? paintHex(0x3a78c8) : paintHex(0x6a6a60));
    }
}

void shopInterior(Pen& p) {
    groceries(p, stockBay(ShopStock::Groceries));
    cloth(p, stockBay(ShopStock::Cloth));
    phones(p, stockBay(ShopStock::Phones));
    medicine(p, stockBay(ShopStock::Medicine));
    sweets(p, stockBay(ShopStock::Sweets));
    ironmonger(p, stockBay(ShopStock::Hardware));
}

// The ribs follow the same sine as `rollingShutter` but repeat every 6 units instead of 10, so the
// rolled part looks more tightly wound.
void shutterRoll(Pen& p) {
    p.each([&](float x, float y, Color) {
        const float s = std::sin(y / 6 * 2 * engine::kPi);
        return grainy(p, x, y, shadeBy(paintHex(0xc6c6c0), 0.8f + 0.14f * s), 0.1f);
    });
}

void awning(Pen& p, bool stripes) {
    const Color a = paintHex(0xc0392b), b = paintHex(0xf3e6c8);
    p.each([&](float x, float y, Color) {
        // Stripes are 32 units wide, so four pairs fill the cell exactly and a red stripe follows
        // the cream one when awnings are set side by side.
        Color c = stripes ? (std::fmod(x, 64) < 32 ? a : b) : paintHex(0xeae6dc);
        // Sun-bleached towards the top, grubby at the hem.
        c = mix(c, paintHex(0xfff8ea), 0.18f * (1 - y / 256));
        if (y > 222) c = shadeBy(c, 0.8f);
        // Three whole waves fit across the cell, so the shade of the folds meets at its left and
        // right edges.
        const float fold = std::sin(x / 256 * 2 * engine::kPi * 3) * 0.05f;
        return grainy(p, x, y, shadeBy(c, 1 + fold), 0.12f);
    });
    // The scallops are 32 units wide like the stripes, one under each, and begin at y = 222 where
    // the hem darkens.
    for (float x = 0; x < 256; x += 32)
        p.ellipse(x + 16, 232, 16, 10, stripes ? paintHex(0x8e2b20) : paintHex(0xb8b2a6));
}

void tinSheet(Pen& p) {
    p.each([&](float x, float y, Color) {
        // The wave follows x, so these ridges run up and down the sheet, while those of the
        // rolling shutter run across it.
        const float s = std::sin(x / 12 * 2 * engine::kPi);
        Color c = shadeBy(paintHex(0xb7bcbd), 0.8f + 0.18f * s);
        const float rust = p.noise(x, y, 30, 4, 61);
        if (rust > 0.55f) c = mix(c, paintHex(0x96542c), std::min(1.0f, (rust - 0.55f) * 4));
        return grainy(p, x, y, c, 0.15f);
    });
}

// --- cut-out -----------------------------------------------------------------------------------

void clear(Pen& p) { p.c.fill(Color(0, 0, 0, 0)); }

void balconyGrille(Pen& p) {
    clear(p);
    const Color iron = paintHex(0x2f3a36);
    p.rect(0, 0, 256, 12, iron);
    p.rect(0, 244, 256, 256, iron);
    p.rect(0, 150, 256, 156, iron);
    // The step is a twelfth of the cell, so twelve bars fit and the spacing carries on into the
    // next cell.
    for (float x = 8; x < 256; x += 21.33f) p.rect(x, 12, x + 4, 244, iron);
    for (float x = 0; x < 256; x += 64) {
        p.c.ellipse((x + 32) * p.k, 82 * p.k, 22 * p.k, 22 * p.k, iron);
        p.c.ellipse((x + 32) * p.k, 82 * p.k, 17 * p.k, 17 * p.k, Color(0, 0, 0, 0));
        // Everything within 17 units of the centre is made transparent, including the upright bars
        // that pass through, which leaves a ring 5 units thick. The cross lines must follow, or
        // they would be erased too.
        p.each([&](float px, float py, Color c) {
            const float dx = px - (x + 32), dy = py - 82;
            return (dx * dx + dy * dy < 17 * 17) ? Color(0, 0, 0, 0) : c;
        });
        p.line(x + 32, 60, x + 32, 104, 3, iron);
        p.line(x + 10, 82, x + 54, 82, 3, iron);
    }
}

void washing(Pen& p) {
    clear(p);
    p.line(0, 10, 256, 14, 2, paintHex(0x444444));
    const std::array<Color, 6> cloth = {paintHex(0xd8344f), paintHex(0xf2c230), paintHex(0x2f7fc1),
                                        paintHex(0x35a06b), paintHex(0xf5f0e6), paintHex(0x8e44ad)};
    float x = 6;
    int i = 0;
    // Garments are hung until the line is full. Each branch has to move x on, by the garment's
    // width plus a gap, or the loop would not end.
    while (x < 236) {
        const Color c = cloth[static_cast<std::size_t>(p.rnd(i, 3) * 5.99f)];
        const int kind = static_cast<int>(p.rnd(i, 4) * 2.99f);
        if (kind == 0) {  // a shirt
            p.rect(x, 14, x + 44, 30, c);
            p.rect(x + 8, 14, x + 36, 96, c);
            p.rect(x + 19, 14, x + 25, 22, shadeBy(c, 0.7f));
            x += 52;
        } else if (kind == 1) {  // a sari or lungi: a long drape with a border
            // The drape ends between 150 and 230. Its last 14 units are the border, and the
            // stripes stop before it.
            const float len = 150 + 80 * p.rnd(i, 5);
            p.rect(x, 14, x + 34, len, c);
            p.rect(x, len - 14, x + 34, len, shadeBy(cloth[(i + 2) % 6], 0.9f));
            for (float y = 30; y < len - 14; y += 22) p.rect(x, y, x + 34, y + 3, shadeBy(c, 0.8f));
            x += 40;
        } else {  // a towel
            p.rect(x, 14, x + 30, 74, c);
            p.rect(x, 66, x + 30, 74, shadeBy(c, 0.75f));
            x += 36;
        }
        // x has already moved on, so the peg falls just after the garment: a shirt from 6 to 50
        // moves x to 58 and gets its peg from 52 to 55.
        p.rect(x - 6, 8, x - 3, 20, paintHex(0x996633));  // peg
        ++i;
    }
    // Soft vertical folds so the cloth hangs rather than lies flat like paper.
    p.each([&](float x, float y, Color c) {
        // Empty pixels are handed back as they are, so the gaps keep their zero alpha, and the
        // strip along the rope keeps its flat colour.
        if (c.a < 0.5f || y < 16) return c;
        return shadeBy(
            c, 0.84f + 0.16f * std::sin(x * 0.45f) * std::sin(x * 0.45f) + 0.04f * p.noise(x, y, 16, 2, 77));
    });
}

void railing(Pen& p) {
    clear(p);
    const Color metal = paintHex(0x4a5a50);
    p.rect(0, 0, 256, 14, metal);
    p.rect(0, 118, 256, 128, metal);
    // Posts are centred at 32, 96, 160 and 224, with half a gap at either side, so the 64-unit
    // spacing continues across cells.
    for (float x = 0; x < 256; x += 64) p.rect(x + 28, 0, x + 36, 256, metal);
}

void chainFence(Pen& p) {
    clear(p);
    const Color wire = paintHex(0x8c9090);
    // Starting at -256 brings in the wires that enter through the left edge. The one from -236,
    // for instance, comes in at y = 236 and fills the lower corner.
    for (float d = -256; d < 512; d += 20) {
        p.line(d, 0, d + 256, 256, 2, wire);
        p.line(d, 256, d + 256, 0, 2, wire);
    }
    p.rect(0, 0, 256, 6, paintHex(0x6d6f6f));
}

void palmFrond(Pen& p) {
    clear(p);
    // A frond along the cell from left (stem) to right (tip), leaflets raking forward.
    const Color rib = paintHex(0x6c7a2c);
    for (int i = 0; i < 46; ++i) {
        const float x = 10 + i * 5.3f;
        const float taper = 1 - static_cast<float>(i) / 46;
        // The sine makes the leaflets short at the stem, about 26, longest near the middle, about
        // 110, and about 48 at the tip. Its argument stays below pi, so no length drops under 20,
        // and 110 either side of 128 fits the cell.
        const float len = 20 + 90 * std::sin(taper * engine::kPi * 0.9f + 0.25f);
        const Color leaf = mix(paintHex(0x3f7d2a), paintHex(0x8fae3c), p.rnd(i, 71));
        for (float side : {-1.0f, 1.0f}) p.line(x, 128, x + len * 0.55f, 128 + side * len, 4.5f, leaf);
    }
    // The rib is drawn last to cover the roots of the leaflets.
    p.line(0, 128, 256, 128, 4, rib);
}

void bananaLeaf(Pen& p) {
    clear(p);
    p.each([&](float x, float y, Color) {
        // A broad blade: widest in the middle, tapering to the tip on the right.
        const float t = x / 256;
        // The half width is 6 at the stem, rises to 116 near x = 111 and is back at 6 from about x
        // = 223. The cap at 1 stops the sine from turning negative beyond that point.
        const float half = 110 * std::sin(std::min(t * 1.15f, 1.0f) * engine::kPi) + 6;
        const float dy = y - 128;
        if (std::abs(dy) > half) return Color(0, 0, 0, 0);
        // Wind tears the blade into strips from the edge inwards.
        const float tear = p.noise(x * 0.2f, 0, 2, 1, static_cast<std::uint32_t>(dy > 0 ? 81 : 82));
        // Slits can open every 23 units, but only where the noise is high and outside the inner 40
        // hundredths of the half width, so the blade holds together along its middle. The two
        // halves use separate salts and tear differently.
        if (std::abs(dy) > half * 0.4f && tear > 0.72f && std::fmod(x, 23) < 2.2f) return Color(0, 0, 0, 0);
        Color c = mix(paintHex(0x5d9a36), paintHex(0x8dbf4a), std::abs(dy) / half);
        // Using the distance from the middle slants the veins alike on both halves, so they mirror
        // each other along the midrib.
        if (std::fmod(std::abs(dy) + x * 0.5f, 9) < 1.2f) c = shadeBy(c, 0.88f);
        if (std::abs(dy) < 4) c = paintHex(0xc9d27a);
        if (std::abs(dy) > half * 0.85f && p.noise(x, y, 30, 2, 83) > 0.5f)
            c = mix(c, paintHex(0x9a7a3a), 0.6f);
        return grainy(p, x, y, c, 0.1f);
    });
}

void leafClump(Pen& p) {
    clear(p);
    for (int i = 0; i < 520; ++i) {
        // The square root spreads the leaves evenly over the disc; a plain draw would crowd them
        // at the centre. The radius of 112 plus a leaf's 9 stays inside the cell.
        const float a = p.rnd(i, 91) * 2 * engine::kPi, r = std::sqrt(p.rnd(i, 92)) * 112;
        const float x = 128 + std::cos(a) * r, y = 128 + std::sin(a) * r * 0.9f;
        // Leaves are lighter towards the top of the clump, as if lit from above, and the small
        // random part keeps neighbours apart.
        const float shade = 0.6f + 0.4f * (1 - y / 256) + 0.1f * p.rnd(i, 93);
        const Color c = shadeBy(mix(paintHex(0x2f6a2a), paintHex(0x6a9a3a), p.rnd(i, 94)), shade);
        p.ellipse(x, y, 9, 6, c);
    }
}

void bunting(Pen& p) {
    clear(p);
    const std::array<Color, 5> flags = {paintHex(0xe74c3c), paintHex(0xf1c40f), paintHex(0x27ae60),
                                        paintHex(0x2e86c1), paintHex(0xecf0f1)};
    p.line(0, 20, 256, 20, 3, paintHex(0x555555));
    for (int i = 0; i < 8; ++i) {
        const float x = i * 32;
        const Color c = flags[static_cast<std::size_t>(i % 5)];
        // A flag is built from strips one unit tall that narrow from a half width of 14 at the
        // string to nothing at y = 110; at y = 65 it is 7. The widest strip is 28 of the 32 units,
        // which leaves a gap of 4 between flags.
        for (float y = 20; y < 110; y += 1) {
            const float half = 14 * (1 - (y - 20) / 90);
            p.rect(x + 16 - half, y, x + 16 + half, y + 1, c);
        }
    }
}

}  // namespace content::art::atlas_detail
