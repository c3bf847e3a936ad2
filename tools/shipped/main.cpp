// Makes the downloadable content that ships with the game: the menu's painted background, its
// post-processing preset and its world document, with the catalogue that names and checks them.
// The same folder is what an operator puts on a web server.
//
//     build/make_shipped src/content/shipped/content
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/storage/files.hpp"
#include "facilities/content/catalogue.hpp"

namespace fs = std::filesystem;

namespace {

// --- a small painter: linear RGB floats, drawn at twice the size and averaged down --------------

struct Rgb {
    float r = 0, g = 0, b = 0;
};
Rgb hex(std::uint32_t v) {
    auto lin = [](float c) { return std::pow(c, 2.2f); };
    return {lin(((v >> 16) & 255) / 255.0f), lin(((v >> 8) & 255) / 255.0f), lin((v & 255) / 255.0f)};
}
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float smooth(float a, float b, float x) {
    const float t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

/// A fixed stream of chance, so the picture (and its checksum) never changes between builds.
struct Chance {
    std::uint64_t s;
    explicit Chance(std::uint64_t seed) : s(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (s += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    float real() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }
    float range(float a, float b) { return a + (b - a) * real(); }
};

/// Smooth value noise in 1D and 2D.
float hash2(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
float noise(float x, float y) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    const float a = hash2(ix, iy), b = hash2(ix + 1, iy), c = hash2(ix, iy + 1), d = hash2(ix + 1, iy + 1);
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}
float fbm(float x, float y) {
    float v = 0, amp = 0.5f;
    for (int i = 0; i < 5; ++i) {
        v += amp * noise(x, y);
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return v;
}

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Rgb& at(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    void blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
        Rgb& p = at(x, y);
        p = mix(p, c, clamp01(a));
    }
    void rect(float x0, float y0, float x1, float y1, Rgb c, float a = 1) {
        for (int y = std::max(0, int(y0)); y < std::min(h_, int(std::ceil(y1))); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(w_, int(std::ceil(x1))); ++x) blend(x, y, c, a);
    }
    void disc(float cx, float cy, float r, Rgb c, float a = 1) {
        for (int y = std::max(0, int(cy - r - 1)); y < std::min(h_, int(cy + r + 2)); ++y)
            for (int x = std::max(0, int(cx - r - 1)); x < std::min(w_, int(cx + r + 2)); ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                blend(x, y, c, a * clamp01(r - d + 0.5f));
            }
    }
    /// A filled polygon (even-odd), for roofs, hulls and pennants.
    void polygon(const std::vector<std::pair<float, float>>& pts, Rgb c, float a = 1) {
        float y0 = 1e9f, y1 = -1e9f;
        for (auto& p : pts) y0 = std::min(y0, p.second), y1 = std::max(y1, p.second);
        for (int y = std::max(0, int(y0)); y < std::min(h_, int(std::ceil(y1))); ++y) {
            const float sy = y + 0.5f;
            std::vector<float> xs;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                auto [ax, ay] = pts[i];
                auto [bx, by] = pts[(i + 1) % pts.size()];
                if ((ay <= sy) != (by <= sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int x = std::max(0, int(xs[i] + 0.5f)); x < std::min(w_, int(xs[i + 1] + 0.5f)); ++x)
                    blend(x, y, c, a);
        }
    }
    /// A line of some thickness.
    void line(float x0, float y0, float x1, float y1, float width, Rgb c, float a = 1) {
        const float len = std::hypot(x1 - x0, y1 - y0);
        const int steps = std::max(1, int(len * 2));
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / steps;
            disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width * 0.5f, c, a);
        }
    }
    /// Averages 2x2 blocks into an 8-bit picture.
    engine::Image downsample() const {
        engine::Image out(w_ / 2, h_ / 2);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                Rgb s;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) s = add(s, px_[std::size_t(y * 2 + dy) * w_ + x * 2 + dx]);
                s = scale(s, 0.25f);
                auto enc = [&](float v) {
                    return static_cast<std::uint8_t>(std::pow(clamp01(v), 1 / 2.2f) * 255 + 0.5f);
                };
                std::uint8_t* p = &out.pixels[(std::size_t(y) * out.width + x) * 4];
                p[0] = enc(s.r);
                p[1] = enc(s.g);
                p[2] = enc(s.b);
                p[3] = 255;
            }
        return out;
    }

private:
    int w_, h_;
    std::vector<Rgb> px_;
};

// --- the picture: Khanpura's riverside at dusk ---------------------------------------------------

constexpr float kHorizon = 0.64f;  // of the height, from the top

Rgb skyAt(float v) {
    // v: 0 at the top, 1 at the horizon.
    const struct {
        float at;
        std::uint32_t colour;
    } stops[] = {{0, 0x241d4a}, {0.38f, 0x6b3a78}, {0.68f, 0xd4606a}, {0.88f, 0xf59a52}, {1, 0xffd08a}};
    for (std::size_t i = 1; i < std::size(stops); ++i)
        if (v <= stops[i].at)
            return mix(hex(stops[i - 1].colour), hex(stops[i].colour),
                       smooth(0, 1, (v - stops[i - 1].at) / (stops[i].at - stops[i - 1].at)));
    return hex(stops[std::size(stops) - 1].colour);
}

void paintSky(Canvas& c, float sunX, float sunY) {
    const float horizon = c.height() * kHorizon;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float v = std::min(1.0f, y / horizon);
            Rgb col = skyAt(v);
            // The sun's glow, wide and warm.
            const float d = std::hypot(x - sunX, (y - sunY) * 1.3f) / c.width();
            col = add(col, scale(hex(0xffb060), 0.55f * std::exp(-d * 7)));
            col = add(col, scale(hex(0xfff0c8), 0.9f * std::exp(-d * 28)));
            // Long clouds lit from below, thicker near the horizon.
            const float fx = x / float(c.width()), fy = y / horizon;
            const float band = fbm(fx * 4.0f, fy * 18.0f);
            const float cover =
                smooth(0.52f, 0.72f, band) * smooth(0.12f, 0.5f, fy) * (1 - smooth(0.9f, 1.0f, fy));
            const Rgb lit = mix(hex(0xff9f7a), hex(0xffd3a0), smooth(0.5f, 1, fy));
            const Rgb shade = mix(hex(0x5a3568), hex(0xa04a66), fy);
            const Rgb cloud = mix(shade, lit, smooth(0.55f, 0.8f, band + (1 - d * 3) * 0.1f));
            col = mix(col, cloud, cover * 0.85f);
            // A few early stars high up.
            if (fy < 0.3f && hash2(x, y) > 0.9993f)
                col = add(col, scale(hex(0xffffff), 0.6f * (1 - fy / 0.3f)));
            c.at(x, y) = col;
        }
    c.disc(sunX, sunY, c.width() * 0.034f, hex(0xfff4d6));
}

/// A row of buildings along the horizon: flat roofs, tanks, stair heads, a dome and a minaret.
/// The near row is plaster in many colours, dimmed for the dusk; the far row is one hazy tone.
void paintSkyline(Canvas& c, Chance& ch, float base, float minH, float maxH, Rgb colour, float haze,
                  bool near, float domeAt) {
    const float W = c.width();
    const std::uint32_t plaster[] = {0xc9a04a, 0xc77a86, 0x7fb7a0, 0x7aa6c8, 0x9a5a44, 0xd8b48a};
    float x = -20;
    while (x < W + 20) {
        const float w = ch.range(W * 0.025f, W * 0.07f);
        const float h = ch.range(minH, maxH);
        const float top = base - h;
        Rgb body = mix(colour, scale(colour, 1.25f), ch.real() * 0.5f);
        if (near) body = mix(colour, scale(hex(plaster[ch.next() % std::size(plaster)]), 0.42f), 0.55f);
        c.rect(x, top, x + w, base + 2, body, 1 - haze);
        // Parapet, roof tank or stair head.
        const float r = ch.real();
        if (r < 0.35f)
            c.rect(x + w * 0.6f, top - h * 0.12f, x + w * 0.85f, top, body, 1 - haze);
        else if (r < 0.6f) {
            c.rect(x + w * 0.2f, top - h * 0.08f, x + w * 0.45f, top, body, 1 - haze);
            c.line(x + w * 0.33f, top - h * 0.08f, x + w * 0.33f, top - h * 0.2f, 2, body, 1 - haze);
        }
        if (near) {
            // The sun's rim along the roof, lit windows, balconies and a painted signboard.
            c.rect(x, top, x + w, top + 3, hex(0xffb070), 0.5f);
            const Rgb lamp = hex(0xffc766), rail = scale(body, 0.55f);
            int floor = 0;
            for (float wy = top + 12; wy < base - 30; wy += 24, ++floor) {
                for (float wx = x + 8; wx < x + w - 12; wx += 18)
                    if (ch.real() < 0.24f) c.rect(wx, wy, wx + 8, wy + 12, lamp, 0.9f);
                if (floor % 2 == 1 && ch.real() < 0.5f) c.rect(x + 4, wy + 14, x + w - 4, wy + 17, rail);
            }
            if (ch.real() < 0.45f) {
                const std::uint32_t boards[] = {0xe0503c, 0x2f8f5a, 0xf2c14e, 0x3b6fb6};
                c.rect(x + w * 0.12f, base - 30, x + w * 0.88f, base - 16,
                       scale(hex(boards[ch.next() % 4]), 0.8f));
            }
        }
        x += w + ch.range(-4, 6);
    }
    if (domeAt > 0) {
        // A mosque on the skyline: a dome on a drum, and a minaret beside it.
        const float dx = W * domeAt, s = maxH * 0.9f;
        c.rect(dx - s * 0.5f, base - s * 0.9f, dx + s * 0.5f, base, colour, 1 - haze);
        c.disc(dx, base - s * 0.9f, s * 0.42f, colour, 1 - haze);
        c.line(dx, base - s * 1.35f, dx, base - s * 1.6f, 3, colour, 1 - haze);
        const float mx = dx + s * 0.85f;
        c.rect(mx - s * 0.08f, base - s * 1.9f, mx + s * 0.08f, base, colour, 1 - haze);
        c.rect(mx - s * 0.13f, base - s * 1.45f, mx + s * 0.13f, base - s * 1.38f, colour, 1 - haze);
        c.disc(mx, base - s * 1.92f, s * 0.1f, colour, 1 - haze);
    }
}

void paintPalm(Canvas& c, float x, float base, float h, Rgb colour) {
    // A trunk that leans and tapers, and a crown of drooping fronds with leaflets.
    const float tx = x + h * 0.18f, ty = base - h;
    for (int i = 0; i < 32; ++i) {
        const float t0 = i / 32.0f, t1 = (i + 1) / 32.0f;
        auto px = [&](float t) { return x + (tx - x) * t * t; };
        c.line(px(t0), base - h * t0, px(t1), base - h * t1, h * (0.055f - 0.025f * t0), colour);
    }
    for (int f = 0; f < 11; ++f) {
        const float a = -3.05f + f * 0.61f;
        const float len = h * (0.5f + 0.1f * std::sin(f * 2.3f));
        float fx = tx, fy = ty;
        for (int s = 0; s < 24; ++s) {
            const float t = s / 24.0f;
            // Each frond rises a little, then droops under its own weight.
            const float nx = fx + std::cos(a) * len / 24;
            const float ny = fy + std::sin(a) * len / 40 + (t * 1.6f - 0.3f) * len / 24;
            c.line(fx, fy, nx, ny, h * 0.014f, colour);
            const float leaf = h * 0.09f * std::sin(3.14159f * std::min(1.0f, t * 1.2f + 0.1f));
            for (int side : {-1, 1}) {
                const float lx = nx + side * std::sin(a) * leaf * 0.5f + std::cos(a) * leaf * 0.3f;
                const float ly = ny + leaf * 0.8f;
                (void)side;
                c.line(nx, ny, lx, ly, h * 0.008f, colour);
            }
            fx = nx;
            fy = ny;
        }
    }
}

void paintBunting(Canvas& c, float x0, float y0, float x1, float y1, float sag) {
    const std::uint32_t flags[] = {0xf2a93b, 0xe85d75, 0x3fd0c9, 0xa7e06d, 0xffffff, 0x7b6cf6};
    const Rgb cord = hex(0x2a1630);
    auto at = [&](float t) {
        return std::pair{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)};
    };
    for (int i = 0; i < 80; ++i) {
        auto [ax, ay] = at(i / 80.0f);
        auto [bx, by] = at((i + 1) / 80.0f);
        c.line(ax, ay, bx, by, 2.2f, cord);
    }
    // A pennant every 64 pixels of the span.
    const int n = std::max(6, static_cast<int>((x1 - x0) / 64));
    for (int i = 1; i < n; ++i) {
        auto [ax, ay] = at((i - 0.35f) / n);
        auto [bx, by] = at((i + 0.35f) / n);
        auto [mx, my] = at(float(i) / n);
        c.polygon({{ax, ay}, {bx, by}, {mx, my + 26}}, mix(hex(flags[i % 6]), hex(0xff9060), 0.25f), 0.95f);
    }
}

void paintPoleAndCables(Canvas& c, float x, float base, float h, float nextX, Rgb colour) {
    c.rect(x - 3, base - h, x + 3, base, colour);
    c.rect(x - 22, base - h + 10, x + 22, base - h + 15, colour);
    for (int k = 0; k < 3; ++k) {
        const float y = base - h + 12 + k * 2;
        float px = x - 18 + k * 18, py = y;
        for (int i = 1; i <= 40; ++i) {
            const float t = i / 40.0f;
            const float nx = x - 18 + k * 18 + (nextX - x) * t;
            const float ny = y + 60 * 4 * t * (1 - t);
            c.line(px, py, nx, ny, 1.6f, colour);
            px = nx;
            py = ny;
        }
    }
}

void paintRiver(Canvas& c, float sunX) {
    const int top = static_cast<int>(c.height() * kHorizon) + 40;
    for (int y = top; y < c.height(); ++y) {
        const float v = float(y - top) / float(c.height() - top);
        for (int x = 0; x < c.width(); ++x) {
            // The sky, mirrored and darkened with depth.
            const float mirror = 1 - v * 0.75f;
            Rgb col = scale(skyAt(std::clamp(mirror, 0.0f, 1.0f)), 0.55f - 0.3f * v);
            col = mix(col, hex(0x1a1633), v * 0.6f);
            // Ripples: thin bright streaks, gathering in a path under the sun.
            const float ripple = noise(x * 0.012f, y * 0.35f) * noise(x * 0.05f, y * 0.9f);
            const float path = std::exp(-std::pow((x - sunX) / (c.width() * (0.05f + 0.12f * v)), 2.0f));
            col = add(col, scale(hex(0xffc880),
                                 smooth(0.25f, 0.55f, ripple) * (0.25f + 1.4f * path) * (1 - v * 0.5f)));
            c.at(x, y) = col;
        }
    }
}

void paintGhat(Canvas& c, float horizon) {
    // River steps on the left, stone lit warm at their edges.
    const int steps = 9;
    const float x1 = c.width() * 0.34f;
    for (int i = 0; i < steps; ++i) {
        const float y0 = horizon + 30 + i * 26, y1 = y0 + 26;
        const float xr = x1 - i * 38;
        c.rect(0, y0, xr, y1, mix(hex(0x6b4a4a), hex(0x2a1e2e), i / float(steps)));
        c.rect(0, y0, xr, y0 + 4, hex(0xe0a070), 0.6f);
    }
    // A small shrine at the top of the steps.
    const float sx = c.width() * 0.12f, sy = horizon + 30;
    c.rect(sx - 40, sy - 90, sx + 40, sy, hex(0x3a2233));
    c.polygon({{sx - 52, sy - 90}, {sx + 52, sy - 90}, {sx, sy - 170}}, hex(0x3a2233));
    c.rect(sx - 12, sy - 60, sx + 12, sy, hex(0xffb74d), 0.9f);
}

void paintBoat(Canvas& c, float x, float y, float s, Rgb colour) {
    // A country boat: a long crescent hull with raised ends, a half-round canopy of matting in
    // the middle, a boatman with his pole.
    std::vector<std::pair<float, float>> hull;
    for (int i = 0; i <= 24; ++i) {
        const float t = i / 24.0f * 2 - 1;
        hull.push_back({x + t * s, y - s * 0.22f * t * t * t * t - s * 0.02f});
    }
    for (int i = 24; i >= 0; --i) {
        const float t = i / 24.0f * 2 - 1;
        hull.push_back({x + t * s * 0.82f, y + s * 0.1f - s * 0.05f * t * t});
    }
    c.polygon(hull, colour);
    std::vector<std::pair<float, float>> hood;
    for (int i = 0; i <= 16; ++i) {
        const float a = 3.14159f * i / 16;
        hood.push_back({x - s * 0.05f - std::cos(a) * s * 0.36f, y - s * 0.03f - std::sin(a) * s * 0.26f});
    }
    c.polygon(hood, colour);
    const float bx = x + s * 0.62f, by = y - s * 0.1f;
    c.line(bx, by, bx + s * 0.02f, by - s * 0.3f, s * 0.05f, colour);
    c.disc(bx + s * 0.02f, by - s * 0.36f, s * 0.05f, colour);
    c.line(bx - s * 0.15f, by - s * 0.55f, bx + s * 0.35f, y + s * 0.35f, s * 0.018f, colour);
    // Its reflection, broken by the ripples.
    for (int i = 0; i < 12; ++i)
        c.rect(x - s * 0.8f + i * s * 0.13f, y + s * 0.14f + (i % 3) * 3, x - s * 0.7f + i * s * 0.13f,
               y + s * 0.18f + (i % 3) * 3, colour, 0.4f);
}

engine::Image paintBackground(int width, int height) {
    Canvas c(width * 2, height * 2);
    Chance ch(2024);
    const float W = c.width(), H = c.height(), horizon = H * kHorizon;
    const float sunX = W * 0.66f, sunY = H * 0.5f;
    paintSky(c, sunX, sunY);
    paintSkyline(c, ch, horizon + 30, H * 0.04f, H * 0.12f, hex(0xb05a6a), 0.35f, false, 0.8f);
    // The mosque stands left of the title, so nothing rises behind the game's name.
    paintSkyline(c, ch, horizon + 40, H * 0.08f, H * 0.2f, hex(0x4a2344), 0.0f, true, 0.13f);
    // The embankment where the town meets the water.
    c.rect(0, horizon + 36, W, horizon + 48, hex(0x241530));
    paintRiver(c, sunX);
    paintGhat(c, horizon);
    const Rgb near = hex(0x1d1228);
    paintPalm(c, W * 0.04f, horizon + 60, H * 0.42f, near);
    paintPalm(c, W * 0.27f, horizon + 40, H * 0.3f, near);
    // Poles low enough that their cables pass under the title, bunting that frames it from the
    // sides below the corner buttons (and leaves a tall screen's middle clear), and the boats out
    // from under the buttons.
    paintPoleAndCables(c, W * 0.36f, horizon + 40, H * 0.13f, W * 0.62f, near);
    paintPoleAndCables(c, W * 0.62f, horizon + 42, H * 0.125f, W * 1.1f, near);
    paintBunting(c, -10, H * 0.22f, W * 0.28f, H * 0.14f, H * 0.06f);
    paintBunting(c, W * 0.72f, H * 0.14f, W + 10, H * 0.22f, H * 0.06f);
    paintBoat(c, W * 0.77f, H * 0.84f, W * 0.07f, hex(0x160e20));
    paintBoat(c, W * 0.92f, H * 0.76f, W * 0.04f, hex(0x2a1834));
    // A soft vignette pulls the eye to the middle, where the menu sits.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float dx = (x - W / 2) / (W / 2), dy = (y - H / 2) / (H / 2);
            c.at(x, y) = scale(c.at(x, y), 1 - 0.35f * smooth(0.5f, 1.5f, dx * dx + dy * dy));
        }
    return c.downsample();
}

// --- the rest of the set ------------------------------------------------------------------------

const char* kPreset = R"({
    "priority": 1,
    "weight": 1,
    "colorAdjustments": {"active": true, "postExposure": 0.1, "colorFilter": "#fff1de", "contrast": 8, "saturation": 10},
    "bloom": {"active": true, "threshold": 0.9, "intensity": 0.7, "scatter": 0.7, "tint": "#ffe2b8"}
}
)";

const char* kWorld = R"({
    "greeting": "Welcome to Khanpura",
    "tips": [
        "Uncle waits at the tea stall near your home.",
        "Rickshaw fares pay into your Cash; the shop is bought from your Wallet.",
        "The hardware shop keeps its hours: come back in daylight."
    ],
    "bunting": ["#f2a93b", "#e85d75", "#3fd0c9", "#a7e06d", "#ffffff"]
}
)";

struct Item {
    const char* key;
    const char* id;
    const char* kind;
    const char* file;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_shipped FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    const engine::Image picture = paintBackground(1280, 720);
    const fs::path png = out / "background.png";
    if (!picture.savePng(png.string())) {
        std::fprintf(stderr, "could not write %s\n", png.c_str());
        return 1;
    }
    engine::storage::writeFileAtomic(out / "volume.json", kPreset);
    engine::storage::writeFileAtomic(out / "world.json", kWorld);

    const Item items[] = {
        {"BackgroundImage", "6d1f0c2a-background", "picture", "background.png"},
        {"Global Volume", "b83e5a71-volume", "post-processing", "volume.json"},
        {"ALL", "f04c9d13-world", "document", "world.json"},
    };
    facilities::content::Catalogue catalogue;
    for (auto& i : items) {
        const auto bytes = engine::storage::readFile(out / i.file);
        if (!bytes) return 1;
        catalogue.entries.push_back({i.key, i.id, i.key, i.kind, i.file,
                                     static_cast<std::int64_t>(bytes->size()),
                                     facilities::content::sha256Hex(*bytes)});
    }
    engine::storage::writeFileAtomic(out / "catalogue.json", engine::toJson(catalogue) + "\n");
    std::printf("wrote %zu files to %s\n", std::size(items) + 1, out.c_str());
    return 0;
}
