// The ground and the water, wood and metal, goods and clutter, far storeys and plain paint.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/town/atlas_painters.hpp"

namespace content::art::atlas_detail {

// --- ground ------------------------------------------------------------------------------------

void asphalt(Pen& p, bool patched) {
    p.each([&](float x, float y, Color) {
        Color c = grainy(p, x, y, paintHex(0x4b4a48), 0.3f);
        // Scaling by k and truncating turns the cell position back into a whole pixel index, so
        // each speck is one pixel at any atlas size; the 0.985 threshold keeps them rare.
        const float speck = hash01(static_cast<int>(x * p.k), static_cast<int>(y * p.k), p.seed + 101);
        if (speck > 0.985f) c = paintHex(0x8d8a84);
        // Wheel tracks polish two bands a little darker.
        const float track = std::abs(std::fmod(x, 128) - 64);
        // Distance from the middle of each 128-unit half: x = 20 gives 44 and is darkened. The
        // bands lie at 14 to 34 and 94 to 114 of each half.
        if (track > 30 && track < 50) c = shadeBy(c, 0.93f);
        if (patched) {
            const float n = p.noise(x, y, 64, 2, 103);
            // Noise between 0.6 and 0.7 gives a paler rim and above 0.7 the dark core, so each
            // patch gets its own border. The colour is replaced, which hides specks and wheel
            // tracks under the patch.
            if (n > 0.6f) c = grainy(p, x, y, n > 0.7f ? paintHex(0x2f2f30) : paintHex(0x5d5a55), 0.25f);
            const float hole = p.noise(x, y, 40, 3, 105);
            // Tested after the patches, so a hole cuts through one where they overlap.
            if (hole > 0.72f) c = grainy(p, x, y, paintHex(0x6e5a45), 0.3f);  // pothole of dirt
        }
        return c;
    });
}

void pavementTiles(Pen& p) {
    p.each([&](float x, float y, Color) {
        // Oblong pavers laid in running bond, so a long pavement reads as laid stone rather than
        // a board of squares; mostly weathered grey, the odd terracotta one where a slab was
        // replaced.
        const float w = 32, h = 21.333f;
        // A height of 21.333 fits twelve rows in 256. An even number of rows lets the half-paver
        // shift keep alternating where the cell repeats.
        const int ty = static_cast<int>(y / h);
        const float off = (ty % 2) * w * 0.5f;
        // Shifted rows run up to x + off = 272, which is index 8. The mask folds it to 0, so the
        // half paver at the right edge shares its colour with the half at the left and they join
        // as one slab.
        const int tx = static_cast<int>(std::floor((x + off) / w)) & 7;
        const float gx = std::fmod(x + off, w), gy = std::fmod(y, h);
        const bool grout = gx < 1.5f || gy < 1.5f;
        // The row is offset by 17 so that the choice of colour does not reuse the hash that sets
        // the brightness two lines down.
        const float pick = p.rnd(tx, ty + 17);
        Color c = pick < 0.14f ? paintHex(0x9c7565) : pick < 0.5f ? paintHex(0xaaa497) : paintHex(0xa29c90);
        c = shadeBy(c, 0.9f + 0.14f * p.rnd(tx, ty));
        // Set after the per-slab shading so joints keep one tone, but before the dirt, which then
        // lies across slabs and joints alike.
        if (grout) c = paintHex(0x7a746c);
        const float dirt = p.noise(x, y, 48, 3, 111);
        // The blend starts from zero at the threshold, so stains fade in without an outline: noise
        // of 0.75 gives 0.3.
        if (dirt > 0.5f) c = mix(c, paintHex(0x6a6156), std::min(0.6f, (dirt - 0.5f) * 1.2f));
        return grainy(p, x, y, c, 0.15f);
    });
}

void kerb(Pen& p) {
    p.each([&](float x, float y, Color) {
        Color c = std::fmod(x, 128) < 64 ? paintHex(0xe8d9a8) : paintHex(0x2e2e2e);
        if (std::fmod(x, 64) < 1.5f) c = paintHex(0x555049);
        if (y > 200) c = mix(c, paintHex(0x6b6359), 0.5f);  // road grime on the lower edge
        return grainy(p, x, y, c, 0.2f);
    });
}

void marketPavers(Pen& p) {
    p.each([&](float x, float y, Color) {
        // Irregular stones: nearest of a jittered lattice, with a dark joint at the border.
        const float cs = 24;
        const int ix = static_cast<int>(x / cs), iy = static_cast<int>(y / cs);
        float best = 1e9f, second = 1e9f;
        int bi = 0, bj = 0;
        const int n = static_cast<int>(256 / cs);
        // The surrounding ring is enough to find the nearest stone. Centres keep 0.2 to 0.8 within
        // their square, so a pixel's own centre is at most about 1.13 squares away, while one two
        // squares off is at least 1.2.
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                const int cx = ix + i, cy = iy + j;
                // The remainder of a negative number is negative in C++, so n is added and the
                // remainder taken again: -1 becomes 9. Only the hash uses the wrapped index; the
                // position below needs the unwrapped one to stay beside the pixel.
                const int wx = ((cx % n) + n) % n, wy = ((cy % n) + n) % n;
                const float px = (cx + 0.2f + 0.6f * p.rnd(wx, wy + 200)) * cs;
                const float py = (cy + 0.2f + 0.6f * p.rnd(wx + 300, wy)) * cs;
                const float d = std::hypot(x - px, y - py);
                if (d < best) {
                    // The old nearest must move down to second before it is overwritten, or the
                    // joint width below would be measured against the wrong stone.
                    second = best;
                    best = d;
                    bi = wx;
                    bj = wy;
                } else if (d < second) {
                    second = d;
                }
            }
        // The two distances are equal on the border between stones and part by two units for each
        // unit walked towards a centre, so 2.2 makes a joint about 2.2 units wide at its
        // narrowest.
        if (second - best < 2.2f) return grainy(p, x, y, paintHex(0x5c554c), 0.2f);
        const Color stone = mix(paintHex(0xb0a28c), paintHex(0xd2c4a8), p.rnd(bi, bj + 500));
        // Darkens each stone towards its joint for a rounded look: a difference of 4 shades by
        // 0.96, and 8 or more leaves the full tone.
        return grainy(p, x, y, shadeBy(stone, 0.92f + 0.08f * std::min(1.0f, (second - best) / 8)), 0.18f);
    });
}

void brickLane(Pen& p) {
    p.each([&](float x, float y, Color) {
        // Herringbone: blocks of 32 alternate the brick direction.
        const int bx = static_cast<int>(x / 32), by = static_cast<int>(y / 32);
        const bool across = (bx + by) % 2 == 0;
        // Swapping the axes turns the brick, so the joint and hash code below serves both
        // directions. Each 32-unit block holds two bricks of 32 by 16. At x = 40, y = 20 the block
        // is (1, 0), so u = 20 and v = 40.
        const float u = across ? x : y, v = across ? y : x;
        const float bu = std::fmod(u, 32), bv = std::fmod(v, 16);
        const bool joint = bu < 1.5f || bv < 1.5f;
        // Both arguments stay constant across one brick, giving it a single tone; the block terms
        // vary the hash from block to block.
        const float r = p.rnd(static_cast<int>(u / 32) + bx * 7, static_cast<int>(v / 16) + by * 13);
        Color c = joint ? paintHex(0x6a5a4a) : mix(paintHex(0x9a4e36), paintHex(0xb86e4e), r);
        const float moss = p.noise(x, y, 40, 3, 121);
        if (moss > 0.62f) c = mix(c, paintHex(0x5a5a3a), 0.5f);
        return grainy(p, x, y, c, 0.2f);
    });
}

void dirt(Pen& p) {
    p.each([&](float x, float y, Color) {
        Color c = mix(paintHex(0x8a6a48), paintHex(0xa9865c), p.noise(x, y, 50, 4, 131));
        // Halving the pixel index makes each pebble two pixels square.
        if (hash01(static_cast<int>(x * p.k / 2), static_cast<int>(y * p.k / 2), p.seed + 133) > 0.97f)
            c = paintHex(0xc7b79a);
        return grainy(p, x, y, c, 0.25f);
    });
}

void stoneSteps(Pen& p) {
    p.each([&](float x, float y, Color) {
        // One tread above one riser: light worn top, darker face, wet foot.
        Color c = y < 128 ? paintHex(0xd6c7a6) : paintHex(0xb09c7e);
        // The pale strip straddles the edge at 128, lightening the lip of the tread and the top of
        // the riser.
        if (y >= 120 && y < 132) c = paintHex(0xe3d6ba);
        // Joints on the riser are shifted by 40, so they do not line up with those of the tread.
        // Testing after the lip lets them cut through it.
        if (std::fmod(x + (y < 128 ? 0 : 40), 96) < 2) c = paintHex(0x7a6c58);
        if (y > 210) c = mix(c, paintHex(0x5f6450), 0.4f);
        return grainy(p, x, y, c, 0.2f);
    });
}

// --- things ------------------------------------------------------------------------------------

void water(Pen& p) {
    p.each([&](float x, float y, Color) {
        Color c = mix(paintHex(0x4f7a78), paintHex(0x6d8e7c), p.noise(x, y, 64, 3, 141));
        // Scaling y three times as much as x flattens the noise, so the glints are long and low
        // like ripples.
        const float r = p.noise(x * 2, y * 6, 24, 2, 143);
        if (r > 0.62f) c = mix(c, paintHex(0xc6d8d0), (r - 0.62f) * 1.8f);
        return c;
    });
}

void mudBank(Pen& p) {
    p.each([&](float x, float y, Color) {
        Color c = mix(paintHex(0x6a5a48), paintHex(0x8a7a62), p.noise(x, y, 40, 4, 151));
        // 76 is the distance from 180 to the bottom of the cell, so the dark tint rises evenly
        // from 0 to 0.6; y = 218 gets 0.3.
        if (y > 180) c = mix(c, paintHex(0x4a4a3c), (y - 180) / 76 * 0.6f);
        return grainy(p, x, y, c, 0.2f);
    });
}

void woodPlanks(Pen& p) {
    p.each([&](float x, float y, Color) {
        const int plank = static_cast<int>(y / 32);
        // The hash shifts the wave by up to 200 units so neighbouring planks do not match, and the
        // noise bends it so the figure is not regular.
        const float grain = std::sin((x + p.rnd(plank, 7) * 200) * 0.08f + p.noise(x, y, 30, 2, 161) * 6);
        Color c = shadeBy(mix(paintHex(0x8a6440), paintHex(0xa57e52), p.rnd(plank, 8)), 0.9f + 0.08f * grain);
        if (std::fmod(y, 32) < 2) c = paintHex(0x3d2c1e);
        return grainy(p, x, y, c, 0.12f);
    });
}

void boatHull(Pen& p) {
    const std::array<Color, 5> bands = {paintHex(0x2c5fa8), paintHex(0xe8e0cc), paintHex(0xc0392b),
                                        paintHex(0xf1c40f), paintHex(0x2e8b57)};
    p.each([&](float x, float y, Color) {
        const int b = static_cast<int>(y / 40);
        // The cell holds six full bands and part of a seventh, so the index must wrap: y = 210 is
        // band 5 and takes the first colour again.
        Color c = bands[static_cast<std::size_t>(b % 5)];
        if (std::fmod(y, 40) < 3) c = paintHex(0x5a4030);
        // Paint worn off to the wood along the waterline.
        if (y > 200 && p.noise(x, y, 20, 3, 171) > 0.5f) c = paintHex(0x6a5038);
        return grainy(p, x, y, c, 0.18f);
    });
    // Drawn after the fill, which replaces every pixel. The loop gives four discs, at 20, 80, 140
    // and 200, inside the second band.
    for (float x = 20; x < 256; x += 60)
        p.ellipse(x, 60, 10, 10, paintHex(0xf5f0e0));  // painted eyes and rosettes
}

void rust(Pen& p) {
    p.each([&](float x, float y, Color) {
        Color c = mix(paintHex(0x7a3e22), paintHex(0xb0643a), p.noise(x, y, 30, 4, 181));
        if (p.noise(x, y, 60, 3, 183) > 0.6f) c = mix(c, paintHex(0x4d6b78), 0.7f);  // old paint
        return grainy(p, x, y, c, 0.25f);
    });
}

void junk(Pen& p) {
    // Scrap packed tight: dark gaps between bent sheets, rusted bits, blue and green paint off old
    // cars, rods and the black rings of tyres.
    p.each([&](float x, float y, Color) {
        return grainy(p, x, y, mix(paintHex(0x2e2a26), paintHex(0x4a3e34), p.noise(x, y, 24, 3, 190)), 0.3f);
    });
    const std::array<Color, 6> bits = {paintHex(0x7a7a76), paintHex(0x8a4a2a), paintHex(0x2f4f6f),
                                       paintHex(0x5a6a3a), paintHex(0x9a9488), paintHex(0x6a3a22)};
    for (int i = 0; i < 160; ++i) {
        const float x = p.rnd(i, 191) * 256, y = p.rnd(i, 192) * 256;
        const float w = 6 + 22 * p.rnd(i, 193), h = 4 + 14 * p.rnd(i, 194);
        const Color c =
            shadeBy(bits[static_cast<std::size_t>(p.rnd(i, 195) * 5.99f)], 0.55f + 0.45f * p.rnd(i, 196));
        if (p.rnd(i, 197) < 0.35f)
            p.line(x, y, x + w * 1.5f, y + (p.rnd(i, 198) - 0.5f) * 30, 2 + 2 * p.rnd(i, 199), c);
        else
            p.rect(x, y, x + w, y + h, c);
    }
    for (int i = 0; i < 12; ++i) {
        const float x = p.rnd(i, 201) * 256, y = p.rnd(i, 202) * 256, r = 7 + 5 * p.rnd(i, 203);
        p.ellipse(x, y, r, r * 0.8f, paintHex(0x1c1c1c));
        p.ellipse(x, y, r * 0.5f, r * 0.4f, paintHex(0x3a322a));
    }
    // This pass reads the colour already there, so it has to come last: the rust then crosses
    // scraps, rods and tyres instead of being covered by them.
    p.each([&](float x, float y, Color c) {
        const float rust = p.noise(x, y, 40, 3, 204);
        return rust > 0.62f ? mix(c, paintHex(0x7a3e1e), (rust - 0.62f) * 1.8f) : c;
    });
}

void crates(Pen& p) {
    p.each([&](float x, float y, Color) {
        Color c = mix(paintHex(0xb08a58), paintHex(0xc9a46a), p.rnd(static_cast<int>(y / 42), 11));
        if (std::fmod(y, 42) < 5) c = paintHex(0x5a4028);
        // Comes after the slat gaps so the border runs unbroken, and it also hides the sliver of a
        // seventh slat that starts at 252.
        if (x < 16 || x > 240 || y < 12 || y > 244) c = paintHex(0x8e6a40);
        return grainy(p, x, y, c, 0.15f);
    });
    p.line(16, 16, 240, 240, 10, paintHex(0x9a7448));
}

void sacks(Pen& p) {
    p.each([&](float x, float y, Color) {
        // Comparing the two tests for inequality gives a checker of 2-unit threads: (1, 1) is
        // light and (3, 1) is dark.
        const float weave = (std::fmod(x, 4) < 2) != (std::fmod(y, 4) < 2) ? 0.94f : 1.04f;
        Color c = shadeBy(paintHex(0xc2a878), weave);
        if (y > 90 && y < 150 && x > 60 && x < 196) c = shadeBy(c, 0.85f);
        return grainy(p, x, y, c, 0.15f);
    });
    p.frame(70, 96, 186, 144, 4, paintHex(0x8a3a2a));
    p.rect(90, 112, 166, 120, paintHex(0x2a4a8a));
}

void bark(Pen& p) {
    p.each([&](float x, float y, Color) {
        // Palm-like rings and vertical fissures, one tone ramp for any trunk.
        const float ring = std::sin(y / 14 * 2 * engine::kPi);
        Color c = shadeBy(paintHex(0x8a7a66), 0.85f + 0.12f * ring);
        // Squeezing y and stretching x makes the noise about seven times taller than wide, which
        // yields upright cracks.
        if (p.noise(x * 3, y * 0.4f, 16, 2, 201) > 0.62f) c = shadeBy(c, 0.8f);
        return grainy(p, x, y, c, 0.2f);
    });
}

void grain(Pen& p) {
    p.each([&](float x, float y, Color) { return grainy(p, x, y, paintHex(0xf3f0ea), 0.08f); });
}

void cloth(Pen& p) {
    p.each([&](float x, float y, Color) {
        const bool a = std::fmod(x, 48) < 24, b = std::fmod(y, 48) < 24;
        Color c = a != b ? paintHex(0x2f6fb0) : paintHex(0xe7e2d2);
        if (std::fmod(x, 48) < 3 || std::fmod(y, 48) < 3) c = paintHex(0xc0392b);
        return grainy(p, x, y, c, 0.1f);
    });
}

void posters(Pen& p) {
    p.rect(0, 0, 256, 256, paintHex(0xcfc6b4));
    for (int i = 0; i < 9; ++i) {
        // The integer division is intended, as it picks the row: i = 5 is column 2, row 1, at
        // (174, 89). Sheets of 78 on a pitch of 85 leave strips of wall between them.
        const float x = (i % 3) * 85 + 4, y = (i / 3) * 85 + 4;
        const Color bg = mix(paintHex(0xe84a5f), paintHex(0xf7b32b), p.rnd(i, 211));
        p.rect(x, y, x + 78, y + 78, bg);
        p.ellipse(x + 39, y + 34, 18, 22, mix(paintHex(0x8a5a3a), paintHex(0xd0a070), p.rnd(i, 212)));
        p.rect(x + 6, y + 60, x + 72, y + 68, paintHex(0xfdfdf5));
        p.rect(x + 12, y + 70, x + 66, y + 74, paintHex(0x202020));
    }
    // Runs over the finished sheets; where the noise is high it discards their colour, so tears
    // cross poster edges.
    p.each([&](float x, float y, Color c) {
        const float torn = p.noise(x, y, 30, 3, 213);
        return torn > 0.68f ? grainy(p, x, y, paintHex(0xb8ae9a), 0.2f) : grainy(p, x, y, c, 0.12f);
    });
}

void lampGlow(Pen& p) {
    p.each([&](float x, float y, Color) {
        // Reaches 1 at the middle of each side and about 1.41 in the corners, hence the clamp
        // below.
        const float d = std::hypot(x - 128, y - 128) / 128;
        return mix(paintHex(0xfffbe8), paintHex(0xf7d58a), std::min(1.0f, d));
    });
    p.glowRect(0, 0, 256, 256, 1);
}

void produce(Pen& p) {
    p.rect(0, 0, 256, 256, paintHex(0x6a8a3a));
    const std::array<Color, 6> fruit = {paintHex(0xf39c12), paintHex(0xe74c3c), paintHex(0xf4d03f),
                                        paintHex(0x58a83a), paintHex(0x8e44ad), paintHex(0xe67e22)};
    for (int i = 0; i < 260; ++i) {
        const float x = p.rnd(i, 221) * 256, y = p.rnd(i, 222) * 256;
        const float r = 9 + 7 * p.rnd(i, 223);
        const Color c =
            fruit[static_cast<std::size_t>((static_cast<int>(x / 86) + static_cast<int>(y / 128) * 3) % 6)];
        p.ellipse(x, y, r, r, shadeBy(c, 0.8f + 0.25f * p.rnd(i, 224)));
        p.ellipse(x - r * 0.3f, y - r * 0.3f, r * 0.3f, r * 0.3f, Color(1, 1, 1, 0.35f));
    }
}

void shelfGoods(Pen& p) {
    p.rect(0, 0, 256, 256, paintHex(0x7a5a3a));
    for (int shelf = 0; shelf < 4; ++shelf) {
        const float y0 = shelf * 64;
        p.rect(0, y0 + 56, 256, y0 + 64, paintHex(0x5a4028));
        float x = 4;
        int i = 0;
        // Items are laid left to right by their own widths until one starts at 248 or beyond; the
        // 3 units taken off each width are the gap to the next.
        while (x < 248) {
            const float w = 12 + 20 * p.rnd(i, shelf + 231), h = 20 + 28 * p.rnd(i, shelf + 232);
            const Color c = mix(mix(paintHex(0xd35400), paintHex(0x2980b9), p.rnd(i, shelf + 233)),
                                paintHex(0xf1c40f), p.rnd(i, shelf + 234) * 0.5f);
            p.rect(x, y0 + 56 - h, x + w - 3, y0 + 56, c);
            p.rect(x + 2, y0 + 60 - h, x + w - 5, y0 + 64 - h, paintHex(0xf5f5f0));
            x += w;
            ++i;
        }
    }
}

void skyline(Pen& p) {
    clear(p);
    // Distant roofs against the sky: flat tops, tanks, a dome and a minaret in the haze.
    const Color far = paintHex(0x9aa6b0), nearer = paintHex(0x8794a0);
    float x = 0;
    int i = 0;
    while (x < 256) {
        const float w = 18 + 30 * p.rnd(i, 241), h = 60 + 110 * p.rnd(i, 242);
        // y grows downwards, so a roof of height h starts at 256 - h and stands on the bottom
        // edge.
        p.rect(x, 256 - h, x + w, 256, p.rnd(i, 243) > 0.5f ? far : nearer);
        if (p.rnd(i, 244) > 0.6f) p.rect(x + w * 0.3f, 256 - h - 10, x + w * 0.6f, 256 - h, nearer);
        x += w;
        ++i;
    }
    p.ellipse(150, 120, 34, 34, far);
    // As wide as the disc and starting at its centre, it covers the lower half and leaves a dome.
    p.rect(116, 120, 184, 256, far);
    p.rect(206, 40, 216, 256, nearer);
    p.ellipse(211, 40, 8, 12, nearer);
}

// --- far models and plain paint ------------------------------------------------------------

void farStorey(Pen& p, bool glows, bool shop) {
    plaster(p, true, false, false);
    if (shop) {
        p.rect(0, 60, 256, 96, paintHex(0x2c6e8e));  // sign band
        p.rect(20, 70, 236, 86, paintHex(0xf2e6c0));
        p.rect(0, 100, 256, 256, paintHex(0x3a3028));
        p.rect(8, 106, 248, 256, paintHex(0x9a9a92));
        for (float y = 110; y < 256; y += 8) p.rect(8, y, 248, y + 2, paintHex(0x7a7a72));
        if (glows) {
            // Painted over the slats to leave the right part of the shutter open; the glow uses
            // the same corners so that light and opening coincide.
            p.rect(130, 106, 248, 256, paintHex(0x5a4a3a));
            p.glowRect(130, 106, 248, 256, 0.8f);
        }
        return;
    }
    for (int w = 0; w < 2; ++w) {
        const float x0 = 34 + w * 128, x1 = x0 + 60;
        p.rect(x0 - 6, 60, x1 + 6, 200, paintHex(0x6a5a48));
        p.rect(x0, 66, x1, 192, paintHex(0x33414e));
        // Without glow, closed shutters cover the whole pane, so the dark glass above shows only
        // on storeys that can be lit.
        if (!glows) p.rect(x0, 66, x1, 192, shadeBy(paintHex(0x3f7a5c), 0.9f));
        // The first window is lit whenever the storey glows, so such a storey is never fully dark.
        // The second depends on the seed, and keeps dark glass if its hash is 0.3 or less.
        if (glows && (w == 0 || p.rnd(w, 251) > 0.3f)) p.glowRect(x0, 66, x1, 192, 1);
        p.rect(x0 - 8, 200, x1 + 8, 208, paintHex(0xc8c0b0));
    }
}

void paint(Pen& p) { p.c.fill(Color(1, 1, 1, 1)); }

void floorTiles(Pen& p) {
    p.each([&](float x, float y, Color) {
        const int tx = static_cast<int>(x / 64), ty = static_cast<int>(y / 64);
        Color c = (tx + ty) % 2 ? paintHex(0xe8e2d4) : paintHex(0x8a3a32);
        if (std::fmod(x, 64) < 1.5f || std::fmod(y, 64) < 1.5f) c = paintHex(0x9a9488);
        return grainy(p, x, y, c, 0.08f);
    });
}

void floorBoards(Pen& p) {
    p.each([&](float x, float y, Color) {
        const int board = static_cast<int>(x / 32);
        Color c = mix(paintHex(0x9a6a3a), paintHex(0xb88a52), p.rnd(board, 261));
        // The sine runs along y, the length of the board, and the noise shifts its phase so the
        // figure wavers; shading stays between 0.84 and 1.
        c = shadeBy(c, 0.92f + 0.08f * std::sin(y * 0.1f + p.noise(x, y, 20, 2, 262) * 5));
        if (std::fmod(x, 32) < 1.5f) c = paintHex(0x4a3020);
        return grainy(p, x, y, c, 0.1f);
    });
}

void tarpaulin(Pen& p) {
    p.each([&](float x, float y, Color) {
        // Halving x stretches the noise, so folds run about twice as long across the cell as down
        // it.
        const float fold = p.noise(x * 0.5f, y, 40, 2, 271);
        return grainy(p, x, y, shadeBy(paintHex(0x2f6fb8), 0.8f + 0.3f * fold), 0.1f);
    });
}

void mattress(Pen& p) {
    p.each([&](float x, float y, Color) {
        Color c = std::fmod(x, 32) < 12 ? paintHex(0xc0392b) : paintHex(0xf2ead8);
        // Darkens the colour instead of replacing it, so the stripes still show through the seam.
        if (std::fmod(y, 64) < 2) c = shadeBy(c, 0.85f);
        return grainy(p, x, y, c, 0.08f);
    });
}

}  // namespace content::art::atlas_detail
