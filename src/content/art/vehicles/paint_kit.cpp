/*
 * Paints small RGBA pictures on the CPU, pixel by pixel, and turns pixel rectangles into texture
 * coordinates. The shape brushes work out how much of each pixel they cover and pass that as alpha
 * to blend, which drops pixels off the canvas and mixes the rest in; grain alone rewrites pixels
 * itself. Strokes take effect at once, so order matters: later paint covers earlier paint, and
 * grain only affects what is already there. The constructor sets alpha to opaque and no brush
 * changes it.
 */
#include "content/art/vehicles/paint_kit.hpp"

#include <algorithm>
#include <cmath>

namespace content::art::thingkit {

namespace {

/// 5x7 capitals: seven rows, the high bit of five on the left.
struct Glyph {
    char c;
    // Top row first. 'L' is six rows of 16 (10000, the left column) and then 31 (11111, the foot).
    std::uint8_t rows[7];
};
constexpr Glyph kFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'.', {0, 0, 0, 0, 0, 12, 12}},
    {'!', {4, 4, 4, 4, 4, 0, 4}},        {'&', {12, 18, 20, 8, 21, 18, 13}},
    {'+', {0, 4, 4, 31, 4, 4, 0}},       {'/', {1, 1, 2, 4, 8, 16, 16}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};

// Linear search through the table. Lower-case letters and other characters not listed give null,
// which text() must check for.
const Glyph* glyphOf(char c) {
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

// Gives 0 to 255 as a float, not 0 to 1, so differences between two channels may go negative while
// mixing.
float channel(std::uint32_t rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xff); }

// Right and bottom edges are excluded, so touching rectangles share no pixel and an empty one
// contains nothing.
bool inside(const PixelRect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// Depends only on position and seed, so a repaint gives the same grain. The casts to unsigned let
// negative coordinates and large products wrap, where signed overflow would be undefined.
std::uint32_t hashPixel(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      seed * 83492791u;
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    return h ^ (h >> 15);
}

}  // namespace

Canvas::Canvas(int width, int height, std::uint32_t fill) {
    image_.width = width;
    image_.height = height;
    // Widened before multiplying, so the byte count is not computed in int.
    image_.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image_.pixels.size(); i += 4) {
        image_.pixels[i] = static_cast<std::uint8_t>((fill >> 16) & 0xff);
        image_.pixels[i + 1] = static_cast<std::uint8_t>((fill >> 8) & 0xff);
        image_.pixels[i + 2] = static_cast<std::uint8_t>(fill & 0xff);
        image_.pixels[i + 3] = 255;
    }
}

UvRect Canvas::uv(PixelRect r) const {
    const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
    // Rows count from the top of the picture, texture v from its bottom.
    return {{(static_cast<float>(r.x) + 0.5f) / w, 1.0f - (static_cast<float>(r.y + r.h) - 0.5f) / h},
            {(static_cast<float>(r.x + r.w) - 0.5f) / w, 1.0f - (static_cast<float>(r.y) + 0.5f) / h}};
}

// Moves each colour byte towards the new colour by alpha: 200 blended with 100 at 0.25 becomes
// 175. The bounds test lets brushes run over the canvas edge without checks of their own.
void Canvas::blend(int x, int y, std::uint32_t rgb, float alpha) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || alpha <= 0) return;
    std::uint8_t* p = &image_.pixels[(static_cast<std::size_t>(y) * image_.width + x) * 4];
    // With a at most 1 the result lies between the old and new values, so it fits a byte.
    const float a = std::min(alpha, 1.0f);
    const int shifts[3] = {16, 8, 0};
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<std::uint8_t>(std::lround(p[i] + (channel(rgb, shifts[i]) - p[i]) * a));
}

void Canvas::fill(PixelRect r, std::uint32_t rgb, float alpha) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) blend(x, y, rgb, alpha);
}

void Canvas::gradient(PixelRect r, std::uint32_t top, std::uint32_t bottom) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        // Dividing by h - 1 makes the last row exactly `bottom`; five rows get 0, 0.25, 0.5, 0.75
        // and 1. A single row takes `top` and avoids dividing by zero.
        const float t = r.h > 1 ? static_cast<float>(y - r.y) / static_cast<float>(r.h - 1) : 0;
        std::uint32_t c = 0;
        for (int s : {16, 8, 0}) {
            const float v = channel(top, s) + (channel(bottom, s) - channel(top, s)) * t;
            c |= static_cast<std::uint32_t>(std::lround(v)) << s;
        }
        for (int x = r.x; x < r.x + r.w; ++x) blend(x, y, c, 1);
    }
}

void Canvas::grain(PixelRect r, float amount, std::uint32_t seed) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            // This brush writes pixels directly, without blend, so it needs its own bounds test.
            if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) continue;
            // Two scales of grain: single pixels and soft blotches of four.
            const float fine = static_cast<float>(hashPixel(x, y, seed) & 0xff) / 255.0f - 0.5f;
            // The shifted seed keeps the two scales apart; with the same seed, pixel (0, 0) would
            // hash alike in both.
            const float coarse = static_cast<float>(hashPixel(x / 4, y / 4, seed + 7) & 0xff) / 255.0f - 0.5f;
            // The two parts add up to between -1 and 1, so an amount of 0.06 scales by 0.94 to
            // 1.06 and 200 ends between 188 and 212. One factor serves all three channels, which
            // roughly keeps the hue; black stays black.
            const float k = 1.0f + amount * (fine + coarse);
            std::uint8_t* p = &image_.pixels[(static_cast<std::size_t>(y) * image_.width + x) * 4];
            // lround returns long, and clamp needs all its arguments of one type, hence 0L and
            // 255L.
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<std::uint8_t>(std::clamp(std::lround(p[i] * k), 0L, 255L));
        }
}

void Canvas::disc(PixelRect clip, float cx, float cy, float radius, std::uint32_t rgb, float alpha) {
    ellipse(clip, cx, cy, radius, radius, 0, rgb, alpha);
}

void Canvas::ring(PixelRect clip, float cx, float cy, float radius, float thickness, std::uint32_t rgb) {
    const int x0 = static_cast<int>(std::floor(cx - radius - 1)),
              x1 = static_cast<int>(std::ceil(cx + radius + 1));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1)),
              y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!inside(clip, x, y)) continue;
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Full in the band and fading over one pixel at each side: at thickness 4, cover is 1
            // up to 1.5 from the circle, 0.5 at 2 and 0 at 2.5.
            const float cover = std::clamp(thickness * 0.5f + 0.5f - std::fabs(d - radius), 0.0f, 1.0f);
            blend(x, y, rgb, cover);
        }
}

void Canvas::ellipse(PixelRect clip, float cx, float cy, float rx, float ry, float angleDeg,
                     std::uint32_t rgb, float alpha) {
    // Rows count downwards, so a positive angle turns the shape clockwise on the picture.
    const float a = angleDeg * engine::kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    const float reach = std::max(rx, ry) + 1;
    for (int y = static_cast<int>(std::floor(cy - reach)); y <= static_cast<int>(std::ceil(cy + reach)); ++y)
        for (int x = static_cast<int>(std::floor(cx - reach)); x <= static_cast<int>(std::ceil(cx + reach));
             ++x) {
            if (!inside(clip, x, y)) continue;
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // Pixel offset turned into the ellipse's own axes and divided by its radii, so the
            // outline lies at distance 1. The 0.01 floor prevents division by zero for a flat
            // ellipse.
            const float u = (dx * ca + dy * sa) / std::max(rx, 0.01f),
                        v = (-dx * sa + dy * ca) / std::max(ry, 0.01f);
            const float d = std::sqrt(u * u + v * v);
            // About a pixel of soft edge, so small shapes do not look cut with scissors.
            const float edge = 1.0f / std::max(std::min(rx, ry), 1.0f);
            blend(x, y, rgb, alpha * std::clamp((1.0f - d) / edge + 0.5f, 0.0f, 1.0f));
        }
}

void Canvas::line(PixelRect clip, float x0, float y0, float x1, float y1, float width, std::uint32_t rgb,
                  float alpha) {
    const float minX = std::min(x0, x1) - width, maxX = std::max(x0, x1) + width;
    const float minY = std::min(y0, y1) - width, maxY = std::max(y0, y1) + width;
    // The floor keeps the division below finite when both ends coincide; t is then 0 and a round
    // dot is drawn.
    const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
        for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x) {
            if (!inside(clip, x, y)) continue;
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Nearest point on the segment, as a fraction of its length. Clamping measures pixels
            // past an end from that end, which rounds the caps.
            const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f);
            const float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
            blend(x, y, rgb, alpha * std::clamp(width * 0.5f + 0.5f - d, 0.0f, 1.0f));
        }
}

void Canvas::flower(PixelRect clip, float cx, float cy, float radius, int petals, std::uint32_t petal,
                    std::uint32_t heart) {
    for (int i = 0; i < petals; ++i) {
        const float a = 360.0f * static_cast<float>(i) / static_cast<float>(petals);
        const float r = a * engine::kDeg2Rad;
        // Each petal points outwards, as its turn equals its direction from the centre. For radius
        // 10 it reaches from 0.5 to 10.5; ellipse wants degrees, cos and sin radians.
        ellipse(clip, cx + std::cos(r) * radius * 0.55f, cy + std::sin(r) * radius * 0.55f, radius * 0.5f,
                radius * 0.24f, a, petal);
    }
    // Painted last to cover the petals' inner ends.
    disc(clip, cx, cy, radius * 0.3f, heart);
}

void Canvas::stripes(PixelRect r, int period, int width, std::uint32_t rgb, bool diagonal) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const int k = diagonal ? (x + y) : y;
            // The second modulo brings negative positions into range: -3 with period 8 gives -3,
            // then 5. Bands count from the canvas origin, not the rectangle, so neighbouring areas
            // line up. The period must not be zero.
            if (((k % period) + period) % period < width) blend(x, y, rgb, 1);
        }
}

// Each character takes five columns and a gap, less the final gap: two at scale 2 make 24 - 2 =
// 22.
int Canvas::textWidth(std::string_view s, int scale) {
    return s.empty() ? 0 : static_cast<int>(s.size()) * 6 * scale - scale;
}

void Canvas::text(PixelRect clip, int x, int y, std::string_view s, int scale, std::uint32_t rgb) {
    for (char c : s) {
        if (const Glyph* g = glyphOf(c))
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row] & (16 >> col))
                        for (int sy = 0; sy < scale; ++sy)
                            for (int sx = 0; sx < scale; ++sx) {
                                const int px = x + col * scale + sx, py = y + row * scale + sy;
                                if (inside(clip, px, py)) blend(px, py, rgb, 1);
                            }
        // Advances for characters without a glyph too, leaving a blank, so the result agrees with
        // textWidth.
        x += 6 * scale;
    }
}

void Canvas::textCentered(PixelRect r, std::string_view s, int scale, std::uint32_t rgb) {
    // Text too large for the rectangle gets a negative offset, sticks out about equally on both
    // sides and is cut off, since r is also the clip.
    text(r, r.x + (r.w - textWidth(s, scale)) / 2, r.y + (r.h - 7 * scale) / 2, s, scale, rgb);
}

}  // namespace content::art::thingkit
