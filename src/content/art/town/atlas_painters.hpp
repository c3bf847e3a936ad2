#pragma once
// The atlas's painters, shared by its parts: what a building wears (atlas_facades.cpp), and the
// ground, goods, far models and plain paint (atlas_surfaces.cpp); atlas.cpp lays out the cells.
#include <cmath>
#include <cstdint>

#include "content/art/town/atlas.hpp"
#include "content/art/town/paint.hpp"

namespace content::art::atlas_detail {

using engine::Color;
using engine::Vec2;

// Every painter works in a 256-unit cell whatever the atlas size; `Pen` scales to pixels.
struct Pen {
    Canvas c;
    Canvas glow;
    std::uint32_t seed;
    float k;  // pixels per unit

    int px(float units) const { return static_cast<int>(std::lround(units * k)); }
    void rect(float x0, float y0, float x1, float y1, Color col) {
        c.rect(px(x0), px(y0), px(x1), px(y1), col);
    }
    void glowRect(float x0, float y0, float x1, float y1, float level) {
        glow.rect(px(x0), px(y0), px(x1), px(y1), Color(level, level, level, 1));
    }
    void frame(float x0, float y0, float x1, float y1, float t, Color col) {
        c.frame(px(x0), px(y0), px(x1), px(y1), std::max(1, px(t)), col);
    }
    void ellipse(float cx, float cy, float rx, float ry, Color col) {
        c.ellipse(cx * k, cy * k, rx * k, ry * k, col);
    }
    void line(float x0, float y0, float x1, float y1, float w, Color col) {
        c.line({x0 * k, y0 * k}, {x1 * k, y1 * k}, std::max(1.0f, w * k), col);
    }
    float rnd(int i, int j = 0) const { return hash01(i, j, seed); }
    // Noise in cell units, repeating across the cell so tiled ground has no seam.
    float noise(float x, float y, float scale, int octaves = 4, std::uint32_t salt = 0) const {
        const int period = std::max(1, static_cast<int>(std::lround(256.0f / scale)));
        return fractalNoise(x / scale, y / scale, period, octaves, seed + salt);
    }
    // Every pixel, given cell-unit coordinates.
    template <class F>
    void each(F&& f) {
        c.shade([&](int x, int y, Color cur) { return f((x + 0.5f) / k, (y + 0.5f) / k, cur); });
    }
};

inline Color grainy(const Pen& p, float x, float y, Color base, float amount) {
    const float n = p.noise(x, y, 32, 4) - 0.5f;
    const float fine = hash01(static_cast<int>(x * p.k), static_cast<int>(y * p.k), p.seed + 7) - 0.5f;
    return shadeBy(base, 1 + n * amount + fine * amount * 0.35f);
}

enum class WindowStyle { Grille, Shutters, Arched, Bars };

// Walls, windows, street level and cut-outs.
void plaster(Pen& p, bool streaks, bool damp, bool peel);
void bricks(Pen& p, bool old);
void concrete(Pen& p, bool roof);
void window(Pen& p, WindowStyle style, bool glows, int salt);
void door(Pen& p, bool metal);
void rollingShutter(Pen& p);
void shopInterior(Pen& p);
void shutterRoll(Pen& p);
void awning(Pen& p, bool stripes);
void tinSheet(Pen& p);
void clear(Pen& p);
void balconyGrille(Pen& p);
void washing(Pen& p);
void railing(Pen& p);
void chainFence(Pen& p);
void palmFrond(Pen& p);
void bananaLeaf(Pen& p);
void leafClump(Pen& p);
void bunting(Pen& p);
void clear(Pen& p);

// Ground, water and wood, goods and clutter, far models and plain paint.
void asphalt(Pen& p, bool patched);
void pavementTiles(Pen& p);
void kerb(Pen& p);
void marketPavers(Pen& p);
void brickLane(Pen& p);
void dirt(Pen& p);
void stoneSteps(Pen& p);
void water(Pen& p);
void mudBank(Pen& p);
void woodPlanks(Pen& p);
void boatHull(Pen& p);
void rust(Pen& p);
void junk(Pen& p);
void crates(Pen& p);
void sacks(Pen& p);
void bark(Pen& p);
void grain(Pen& p);
void cloth(Pen& p);
void posters(Pen& p);
void lampGlow(Pen& p);
void produce(Pen& p);
void shelfGoods(Pen& p);
void skyline(Pen& p);
void farStorey(Pen& p, bool glows, bool shop);
void paint(Pen& p);
void floorTiles(Pen& p);
void floorBoards(Pen& p);
void tarpaulin(Pen& p);
void mattress(Pen& p);
void paint(Pen& p);

}  // namespace content::art::atlas_detail
