/*
 * Provides seeded noise, colour mixing, a clipped drawing window onto an RGBA image, and a way to
 * spread painting over threads. Shapes work in window coordinates and reach the pixels through
 * `set` and `blend`, which drop whatever falls outside. A canvas only points at its image, so the
 * image must outlive it and every window cut from it. Colours are floats, rounded to bytes on each
 * write. Nothing here locks pixels, so pieces painted in parallel must not share them.
 */
#include "content/art/town/paint.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <algorithm>
#include <cmath>

namespace content::art {

using engine::Color;
using engine::Vec2;

// The same cell and seed give the same value on every run. The arithmetic is unsigned, so overflow
// wraps harmlessly and negative coordinates work.
float hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Blends the hashes of the four surrounding lattice points, with an eased weight that hides
// creases at cell borders. The pattern repeats every `period` units, which lets a texture tile.
float valueNoise(float x, float y, int period, std::uint32_t seed) {
    period = std::max(period, 1);
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // `%` keeps the sign in C++, so -1 with period 4 gives -1, then 3 after the addition; the
    // second `%` brings non-negative values back into range.
    const auto wrap = [period](int v) { return ((v % period) + period) % period; };
    const float a = hash01(wrap(ix), wrap(iy), seed), b = hash01(wrap(ix + 1), wrap(iy), seed);
    const float c = hash01(wrap(ix), wrap(iy + 1), seed), d = hash01(wrap(ix + 1), wrap(iy + 1), seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Each octave doubles both coordinates and period, so all of them repeat over the same original
// span. Dividing by the summed weights (0.875 for three octaves) keeps the result in 0..1.
// `octaves` must be at least 1, or this is 0 / 0.
float fractalNoise(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / norm;
}

Color paintHex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// `t` isn't clamped: values outside 0..1 run past the two colours.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color shadeBy(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Canvas::Canvas(engine::Image& image, int x, int y, int width, int height)
    : image_(&image), x0_(x), y0_(y), width_(width), height_(height) {}

Canvas::Canvas(engine::Image& image) : Canvas(image, 0, 0, image.width, image.height) {}

namespace {
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// Positions outside the window read the nearest edge pixel. The window must hold at least one
// pixel and lie inside the image, as only `set` checks the image bounds too.
Color Canvas::get(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1) + x0_;
    y = std::clamp(y, 0, height_ - 1) + y0_;
    const std::uint8_t* p = &image_->pixels[(static_cast<std::size_t>(y) * image_->width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Canvas::set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const int gx = x + x0_, gy = y + y0_;
    if (gx < 0 || gy < 0 || gx >= image_->width || gy >= image_->height) return;
    std::uint8_t* p = &image_->pixels[(static_cast<std::size_t>(gy) * image_->width + gx) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

// Colours aren't premultiplied, hence the division by the resulting alpha. Half-covered red over a
// clear pixel stays pure red at alpha 0.5; over an opaque one it mixes evenly and alpha stays 1.
void Canvas::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    const Color d = get(x, y);
    // Over an opaque pixel the result stays opaque; over a clear one it takes the new alpha.
    const float outA = a + d.a * (1 - a);
    const auto ch = [&](float s, float dst) {
        return outA > 0 ? (s * a + dst * d.a * (1 - a)) / outA : 0.0f;
    };
    set(x, y, Color(ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), outA));
}

void Canvas::fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) set(x, y, c);
}

// `x1` and `y1` are exclusive: (0, 0, 4, 2) paints 8 pixels. An opaque colour skips the blend,
// which would give the same result.
void Canvas::rect(int x0, int y0, int x1, int y1, Color c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (c.a >= 1)
                set(x, y, c);
            else
                blend(x, y, c);
        }
}

// The side strips stop short of the top and bottom ones, so a translucent colour isn't blended
// twice at the corners.
void Canvas::frame(int x0, int y0, int x1, int y1, int t, Color c) {
    rect(x0, y0, x1, y0 + t, c);
    rect(x0, y1 - t, x1, y1, c);
    rect(x0, y0 + t, x0 + t, y1 - t, c);
    rect(x1 - t, y0 + t, x1, y1 - t, c);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Color c) {
    const int xa = static_cast<int>(std::floor(cx - rx - 1)), xb = static_cast<int>(std::ceil(cx + rx + 1));
    const int ya = static_cast<int>(std::floor(cy - ry - 1)), yb = static_cast<int>(std::ceil(cy + ry + 1));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            const float dx = (x + 0.5f - cx) / std::max(rx, 0.01f),
                        dy = (y + 0.5f - cy) / std::max(ry, 0.01f);
            const float d = std::sqrt(dx * dx + dy * dy);
            // About one pixel of soft edge.
            const float edge = (1 - d) * std::min(rx, ry) + 0.5f;
            if (edge > 0) blend(x, y, c, std::min(edge, 1.0f));
        }
}

void Canvas::line(Vec2 a, Vec2 b, float w, Color c) {
    const int xa = static_cast<int>(std::floor(std::min(a.x, b.x) - w - 1));
    const int xb = static_cast<int>(std::ceil(std::max(a.x, b.x) + w + 1));
    const int ya = static_cast<int>(std::floor(std::min(a.y, b.y) - w - 1));
    const int yb = static_cast<int>(std::ceil(std::max(a.y, b.y) + w + 1));
    const Vec2 ab = b - a;
    // The floor avoids dividing by zero when both ends coincide; the line then becomes a dot.
    const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            const Vec2 p(x + 0.5f, y + 0.5f);
            // Clamping to the segment gives the line round ends.
            const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
            const float d = glm::length(p - (a + ab * t));
            const float cov = std::clamp(w * 0.5f - d + 0.5f, 0.0f, 1.0f);
            if (cov > 0) blend(x, y, c, cov);
        }
}

// Works in place, row by row, so an `fn` that reads neighbours from this canvas finds those above
// and to the left already changed.
void Canvas::shade(const std::function<Color(int, int, Color)>& fn) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) set(x, y, fn(x, y, get(x, y)));
}

Canvas Canvas::sub(int x, int y, int width, int height) const {
    const int cx = std::clamp(x, 0, width_), cy = std::clamp(y, 0, height_);
    // What is cut off at the left or top also comes off the size: x = -3 with width 10 leaves 7
    // pixels from 0.
    return Canvas(*image_, x0_ + cx, y0_ + cy, std::clamp(width - (cx - x), 0, width_ - cx),
                  std::clamp(height - (cy - y), 0, height_ - cy));
}

// Calls `fn` once for each index, in no fixed order and from several threads at once, and returns
// when all are done. `fn` must not throw: an exception leaving a pool thread ends the program.
void paintInParallel(int count, const std::function<void(int)>& fn) {
    if (count <= 0) return;
    // `hardware_concurrency` may report 0, which the clamp raises to 1.
    const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, count));
    if (threads == 1) {
        for (int i = 0; i < count; ++i) fn(i);
        return;
    }
    // Work is handed out one piece at a time: pieces differ a lot in cost.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++) fn(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(threads - 1));
    // Starts at 1 because the calling thread does a share itself. The workers use this function's
    // locals by reference, so they must be joined before it returns.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

}  // namespace content::art
