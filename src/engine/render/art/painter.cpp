/*
 * Paints pictures on the CPU into `px_`, a row-by-row buffer of linear-light colour with alpha.
 * Shapes work out how much of a pixel they cover and pass it to `blend`, while fills, gradients,
 * noise and blur rewrite pixels directly. `bricks` and `plaster` begin with a fill that wipes
 * earlier work, so `stains`, `planks`, text and other details belong after them. Source pictures
 * are converted from sRGB on the way in by `draw`, and `image` converts the result back on the way
 * out.
 */
#include "engine/render/art/painter.hpp"

#include <algorithm>
#include <cmath>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace engine::art {

namespace {
// One rasterizer shared by all painters. Being a local static, it is built on first use and so is
// ready even if set during program start-up.
TextRasterizer& rasterizer() {
    static TextRasterizer r;
    return r;
}
// The sRGB curve: a straight piece near black and a power above it. 0.5 becomes about 0.214, and
// `toSrgb` takes that back to 0.5.
float toLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float toSrgb(float v) {
    // Noise can push a channel above 1, so values are clamped before encoding.
    v = clamp01(v);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}
/// A repeatable pseudo-random number in [0, 1) for integer coordinates.
float hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates, such as the column -1 used
    // by `bricks`, hash as well as others.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 24 bits, which a float holds exactly, and divides by 2^24; the largest result is
    // therefore just under 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777216.0f;
}
Vec4 vec(Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

// Until a rasterizer is set, `text` draws nothing and returns false.
void setTextRasterizer(TextRasterizer fn) { rasterizer() = std::move(fn); }

Painter::Painter(int width, int height, Color f)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), px_(static_cast<std::size_t>(w_) * h_, vec(f)) {}

void Painter::fill(Color c) { std::fill(px_.begin(), px_.end(), vec(c)); }

// The bounds test lets callers such as `stains` run past the edges without clipping. Strength is
// the colour's alpha times the coverage: alpha 0.5 at coverage 0.5 mixes in a quarter of the
// colour.
void Painter::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = clamp01(c.a * coverage);
    if (a <= 0) return;
    Vec4& d = px_[static_cast<std::size_t>(y) * w_ + x];
    // Alpha builds up towards 1: 0.5 laid over 0.5 gives 0.75.
    d = Vec4(glm::mix(Vec3(d), Vec3(c.r, c.g, c.b), a), a + d.w * (1 - a));
}

// Replaces the pixels, alpha included, rather than blending over them. Before `pa` and beyond `pb`
// the end colours continue flat.
void Painter::linearGradient(Vec2 pa, Color a, Vec2 pb, Color b) {
    const Vec2 d = pb - pa;
    // The floor avoids a division by zero when both points coincide.
    const float len2 = std::max(glm::dot(d, d), 1e-6f);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Projects the pixel's centre onto the line from `pa` to `pb`. From (0, 0) to (0,
            // 100), row 24 gets t = 0.245.
            const float t = clamp01(glm::dot(Vec2(x + 0.5f, y + 0.5f) - pa, d) / len2);
            px_[static_cast<std::size_t>(y) * w_ + x] = vec(lerp(a, b, t));
        }
}

void Painter::rect(Rect r, Color c) {
    // Rounded outwards so that partly covered pixels are visited too.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x))),
              x1 = std::min(w_, static_cast<int>(std::ceil(r.x + r.w)));
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y))),
              y1 = std::min(h_, static_cast<int>(std::ceil(r.y + r.h)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Partial coverage at fractional edges keeps thin bars even.
            const float cx = std::min(r.x + r.w, x + 1.0f) - std::max(r.x, static_cast<float>(x));
            const float cy = std::min(r.y + r.h, y + 1.0f) - std::max(r.y, static_cast<float>(y));
            blend(x, y, c, clamp01(cx) * clamp01(cy));
        }
}

void Painter::roundedRect(Rect r, float radius, Color c) {
    // Half the shorter side is the most a corner can take; a square at that limit becomes a
    // circle.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // The box is widened a little so that the soft edge is not cut off.
    const int x0 = std::max(0, static_cast<int>(r.x) - 1), x1 = std::min(w_, static_cast<int>(r.x + r.w) + 2);
    const int y0 = std::max(0, static_cast<int>(r.y) - 1), y1 = std::min(h_, static_cast<int>(r.y + r.h) + 2);
    const Vec2 centre = r.center(), half{r.w * 0.5f - radius, r.h * 0.5f - radius};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Folds the four corners into one by symmetry and measures from the centre of that
            // corner's arc.
            const Vec2 p = glm::abs(Vec2(x + 0.5f, y + 0.5f) - centre) - half;
            // Signed distance to the outline, negative inside: the first term counts outside the
            // inner box, the second within it.
            const float d = glm::length(glm::max(p, Vec2(0))) + std::min(std::max(p.x, p.y), 0.0f) - radius;
            // Fades over one pixel: a centre on the outline gets 0.5, half a pixel inside gets 1,
            // half a pixel outside gets 0.
            blend(x, y, c, clamp01(0.5f - d));
        }
}

void Painter::circle(Vec2 o, float radius, Color c) {
    const int x0 = std::max(0, static_cast<int>(o.x - radius) - 1),
              x1 = std::min(w_, static_cast<int>(o.x + radius) + 2);
    const int y0 = std::max(0, static_cast<int>(o.y - radius) - 1),
              y1 = std::min(h_, static_cast<int>(o.y + radius) + 2);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - o) - radius;
            blend(x, y, c, clamp01(0.5f - d));
        }
}

// Colours the pixels within half the width of the nearest point on the segment. Clamping t to the
// segment gives the line round ends, and a line of no length becomes a dot.
void Painter::line(Vec2 a, Vec2 b, float width, Color c) {
    const float r = width * 0.5f;
    const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - r) - 1);
    const int x1 = std::min(w_, static_cast<int>(std::max(a.x, b.x) + r) + 2);
    const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - r) - 1);
    const int y1 = std::min(h_, static_cast<int>(std::max(a.y, b.y) + r) + 2);
    const Vec2 ab = b - a;
    const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec2 p(x + 0.5f, y + 0.5f);
            const float t = clamp01(glm::dot(p - a, ab) / len2);
            const float d = glm::length(p - (a + ab * t)) - r;
            blend(x, y, c, clamp01(0.5f - d));
        }
}

// The side bars fit between the top and bottom ones, so a translucent colour is not laid twice on
// the corners.
void Painter::frame(Rect r, float width, Color c) {
    rect({r.x, r.y, r.w, width}, c);
    rect({r.x, r.y + r.h - width, r.w, width}, c);
    rect({r.x, r.y + width, width, r.h - 2 * width}, c);
    rect({r.x + r.w - width, r.y + width, width, r.h - 2 * width}, c);
}

// Multiplies the colour by a factor around 1 and leaves alpha alone, so black stays black.
void Painter::noise(float scale, float amount, int octaves, int seed) {
    scale = std::max(scale, 1.0f);
    // Wrapping at whole periods makes the texture tile.
    const int wx = std::max(1, static_cast<int>(std::lround(w_ / scale)));
    const int wy = std::max(1, static_cast<int>(std::lround(h_ / scale)));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Runs from 0 up to `wx` across the picture. `scale` is thus bent to fit: 256 pixels
            // at scale 30 give 9 periods of about 28 pixels.
            const float fx = static_cast<float>(x) / w_ * wx, fy = static_cast<float>(y) / h_ * wy;
            float n = 0, a = 1, f = 1, total = 0;
            for (int o = 0; o < std::max(octaves, 1); ++o) {
                // The wrap grows with the frequency, so that each octave closes at the same
                // picture edge.
                n += a * stb_perlin_noise3_wrap_nonpow2(fx * f, fy * f, static_cast<float>(seed) * 1.7f,
                                                        wx * static_cast<int>(f), wy * static_cast<int>(f), 0,
                                                        static_cast<unsigned char>(seed));
                total += a;
                a *= 0.5f;
                f *= 2;
            }
            // Dividing by `total` keeps the strength alike for any number of octaves. With amount
            // 0.08 and a mean of 0.5 the factor is 1.064.
            const float k = 1 + amount * (n / total) * 1.6f;
            Vec4& p = px_[static_cast<std::size_t>(y) * w_ + x];
            p = Vec4(Vec3(p) * std::max(k, 0.0f), p.w);
        }
}

void Painter::noiseTint(float scale, Color tint, float coverage, int seed) {
    scale = std::max(scale, 1.0f);
    const int wx = std::max(1, static_cast<int>(std::lround(w_ / scale)));
    const int wy = std::max(1, static_cast<int>(std::lround(h_ / scale)));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const float fx = static_cast<float>(x) / w_ * wx, fy = static_cast<float>(y) / h_ * wy;
            const float n =
                stb_perlin_fbm_noise3(fx, fy, static_cast<float>(seed) * 3.1f, 2.0f, 0.5f, 4) * 0.5f + 0.5f;
            // Only noise above 1 - coverage takes the tint, fading in over the next 0.25. At
            // coverage 0.35 nothing shows below 0.65, and the tint is full from 0.9.
            const float k = smoothStep(1 - coverage, 1 - coverage + 0.25f, n);
            blend(x, y, tint, k);
        }
}

// Three rounds of box blur, each across and then down, come close to a Gaussian. The running sum
// makes the cost per pixel independent of the radius.
void Painter::blur(int radius) {
    if (radius <= 0) return;
    std::vector<Vec4> tmp(px_.size());
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w_ : h_, lines = horizontal ? h_ : w_;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> Vec4& {
                // Samples beyond an edge repeat the border pixel.
                i = std::clamp(i, 0, n - 1);
                return horizontal ? px_[static_cast<std::size_t>(l) * w_ + i]
                                  : px_[static_cast<std::size_t>(i) * w_ + l];
            };
            Vec4 sum(0);
            for (int i = -radius; i <= radius; ++i) sum += at(i);
            for (int i = 0; i < n; ++i) {
                const std::size_t o =
                    horizontal ? static_cast<std::size_t>(l) * w_ + i : static_cast<std::size_t>(i) * w_ + l;
                tmp[o] = sum / static_cast<float>(2 * radius + 1);
                // Slides the window one pixel on: the sample entering on the right is added, the
                // one leaving on the left taken off. At radius 2 and i = 0, sample 3 enters and
                // sample -2 leaves.
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
        // Results are gathered in `tmp` because the sum still needs unblurred neighbours; the swap
        // makes them the input of the next pass.
        px_.swap(tmp);
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

void Painter::bricks(Vec2 size, float mortar, Color brick, Color mortarColor, float variation, int seed) {
    fill(mortarColor);
    const int rows = static_cast<int>(std::ceil(h_ / size.y)) + 1;
    const int cols = static_cast<int>(std::ceil(w_ / size.x)) + 2;
    for (int r = 0; r < rows; ++r) {
        const float shift = (r % 2) ? size.x * 0.5f : 0;
        // Starts one column early, since odd rows are shifted by half a brick and would otherwise
        // leave a gap at the left.
        for (int c = -1; c < cols; ++c) {
            // Lies within plus or minus `variation`: a hash of 0.75 with variation 0.1 brightens
            // the brick by 5 percent.
            const float v = (hash(c, r, seed) - 0.5f) * 2 * variation;
            // Added to red and taken from blue, so bricks differ in warmth as well as brightness.
            const float warm = (hash(c, r, seed + 7) - 0.5f) * variation;
            const Color b(brick.r * (1 + v + warm), brick.g * (1 + v), brick.b * (1 + v - warm), 1);
            rect({c * size.x + shift + mortar * 0.5f, r * size.y + mortar * 0.5f, size.x - mortar,
                  size.y - mortar},
                 b);
        }
    }
    noise(size.y * 0.5f, 0.08f, 2, seed);
}

// Broad blotches about a third of the longer side, then fine grain at 4 pixels. The shifted seed
// keeps the two patterns apart.
void Painter::plaster(Color base, float variation, int seed) {
    fill(base);
    noise(static_cast<float>(std::max(w_, h_)) / 3, variation * 2.5f, 3, seed);
    noise(4, variation * 0.6f, 2, seed + 11);
}

void Painter::stains(Color dirt, float amount, int seed) {
    // Streaks: from random points along the top, fading as they run down.
    const int n = std::max(1, static_cast<int>(w_ / 10.0f * amount));
    for (int i = 0; i < n; ++i) {
        // The second hash argument picks a separate random value for place, length and width: 20
        // to 80 percent of the height, and 2 to 8 pixels.
        const float x = hash(i, 0, seed) * w_;
        const float len = (0.2f + 0.6f * hash(i, 1, seed)) * h_;
        const float width = 2 + 6 * hash(i, 2, seed);
        for (int y = 0; y < static_cast<int>(len) && y < h_; ++y) {
            const float fade = (1 - y / len) * 0.35f * amount;
            for (int dx = 0; dx < static_cast<int>(width); ++dx)
                blend(static_cast<int>(x) + dx, y, dirt,
                      fade * (1 - std::abs(dx - width * 0.5f) / (width * 0.5f + 1)));
        }
    }
    // Grime near the bottom, where splashes reach.
    for (int y = 0; y < h_; ++y) {
        const float t = static_cast<float>(y) / h_;
        // Starts four fifths of the way down and reaches half of `amount` towards the last row.
        const float k = smoothStep(0.8f, 1.0f, t) * 0.5f * amount;
        for (int x = 0; x < w_; ++x) blend(x, y, dirt, k);
    }
    noiseTint(static_cast<float>(w_) / 4, dirt.withAlpha(0.25f * amount), 0.35f, seed);
}

void Painter::planks(float spacing, Color seam, bool vertical) {
    // Seams fall after each plank, not before the first: 256 pixels at spacing 64 give seams at
    // 64, 128, 192 and 256, the last half outside the picture.
    const int n = static_cast<int>((vertical ? w_ : h_) / std::max(spacing, 1.0f));
    for (int i = 1; i <= n; ++i) {
        const float p = i * spacing;
        if (vertical)
            rect({p - 1, 0, 2, static_cast<float>(h_)}, seam);
        else
            rect({0, p - 1, static_cast<float>(w_), 2}, seam);
    }
}

void Painter::draw(const Image& src, Rect where, Color tint) {
    if (src.empty()) return;
    // A width or height of 0 or less takes that side from the source.
    if (where.w <= 0) where.w = static_cast<float>(src.width);
    if (where.h <= 0) where.h = static_cast<float>(src.height);
    const int x0 = std::max(0, static_cast<int>(where.x)),
              x1 = std::min(w_, static_cast<int>(where.x + where.w));
    const int y0 = std::max(0, static_cast<int>(where.y)),
              y1 = std::min(h_, static_cast<int>(where.y + where.h));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Takes the nearest source pixel by its centre, without smoothing. Drawing 4 pixels
            // across 8, column 3 reads 3.5 / 8 * 4 = 1.75, hence source column 1.
            const int sx =
                std::clamp(static_cast<int>((x + 0.5f - where.x) / where.w * src.width), 0, src.width - 1);
            const int sy =
                std::clamp(static_cast<int>((y + 0.5f - where.y) / where.h * src.height), 0, src.height - 1);
            const Color s = src.at(sx, sy);
            // Colours are converted to linear before tinting, to match the buffer. The source's
            // alpha acts as coverage and is multiplied by the tint's alpha in `blend`.
            blend(x, y, Color(toLinear(s.r) * tint.r, toLinear(s.g) * tint.g, toLinear(s.b) * tint.b, tint.a),
                  s.a);
        }
}

bool Painter::text(std::string_view utf8, Rect box, Color color, TextAlign align, bool bold) {
    if (!rasterizer()) return false;
    // The box's height sets the text size asked for.
    Image glyphs = rasterizer()(utf8, std::max(1, static_cast<int>(box.h)), bold);
    if (glyphs.empty()) return false;
    float w = static_cast<float>(glyphs.width), h = static_cast<float>(glyphs.height);
    if (w > box.w) {  // too wide: shrink to fit
        // Height shrinks by the same factor, keeping the letters' proportions: 200x40 in a box 100
        // wide becomes 100x20, then centred vertically.
        h *= box.w / w;
        w = box.w;
    }
    float x = box.x;
    if (align == TextAlign::Center) x = box.x + (box.w - w) * 0.5f;
    if (align == TextAlign::Right) x = box.x + box.w - w;
    draw(glyphs, {x, box.y + (box.h - h) * 0.5f, w, h}, color);
    return true;
}

// Positions outside give the nearest edge pixel. The colour is the linear one, not the encoded
// value `image` writes.
Color Painter::at(int x, int y) const {
    x = std::clamp(x, 0, w_ - 1);
    y = std::clamp(y, 0, h_ - 1);
    const Vec4& p = px_[static_cast<std::size_t>(y) * w_ + x];
    return {p.x, p.y, p.z, p.w};
}

Image Painter::image() const {
    Image img(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Vec4& p = px_[static_cast<std::size_t>(y) * w_ + x];
            // Alpha is a share rather than a light level, so it is only clamped, not put through
            // the curve.
            img.set(x, y, Color(toSrgb(p.x), toSrgb(p.y), toSrgb(p.z), clamp01(p.w)));
        }
    return img;
}

}  // namespace engine::art
