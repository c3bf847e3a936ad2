/*
 * Paints each advertisement's square picture in code from its colours and its artwork kind, and
 * keeps the results by id. A canvas class turns signed distances into soft-edged coverage and
 * blends it over the pixels painted so far. Each product is therefore a list of shapes from back
 * to front, and the order of calls decides what covers what. The backdrop has to come first,
 * because it overwrites every pixel. artworkFor may be called from several threads, as its cache
 * is locked and each painting works on its own canvas.
 */
#include "facilities/ads/detail/artwork.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace facilities::ads::detail {

namespace {

using engine::Color;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Straight blend of all four channels, alpha included: t = 0 gives a, and 1 gives b. t is not
// clamped here, so callers keep it within 0..1.
Color mixc(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Scales the light and keeps the alpha. A k above 1 can push a channel past 1, which is allowed
// while painting, since image clamps at the end.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

/// Paints in a unit square (0..1 both ways, y down) with signed distances, so every edge is
/// smooth at any size. Colours are linear; the picture is written as sRGB at the end.
class Art {
public:
    explicit Art(int size) : n_(size), px_(static_cast<std::size_t>(size) * size) {}

    /// Covers what lies inside dist (negative inside), looking only within the given bounds.
    template <class Dist>
    void fill(Color c, Dist dist, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        // The soft edge is one and a half pixels wide, measured in the unit square. The bounds
        // below are widened by it, or the outer half of the edge would be cut off.
        const float aa = 1.5f / n_;
        const int x0 = std::max(0, int((u0 - aa) * n_)), x1 = std::min(n_, int((u1 + aa) * n_) + 1);
        const int y0 = std::max(0, int((v0 - aa) * n_)), y1 = std::min(n_, int((v1 + aa) * n_) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float u = (x + 0.5f) / n_, v = (y + 0.5f) / n_;
                // Half covered exactly on the outline, fully from 0.75 of a pixel inside, and not
                // at all from 0.75 outside. This holds only if dist grows at the rate of real
                // distance; one that grows more slowly gives a wider blur.
                const float cover = clamp01(0.5f - dist(u, v) / aa);
                if (cover > 0) blend(x, y, c, cover * c.a);
            }
    }
    // Replaces every pixel instead of blending, so whatever was painted before is lost.
    template <class Paint>
    void shadeAll(Paint paint) {
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x)
                px_[std::size_t(y) * n_ + x] = paint((x + 0.5f) / n_, (y + 0.5f) / n_);
    }
    void circle(float cx, float cy, float r, Color c) {
        fill(
            c, [=](float u, float v) { return std::hypot(u - cx, v - cy) - r; }, cx - r, cy - r, cx + r,
            cy + r);
    }
    // r runs to the middle of the stroke, so the ring reaches from r - w/2 to r + w/2.
    void ring(float cx, float cy, float r, float w, Color c) {
        const float e = r + w;
        fill(
            c, [=](float u, float v) { return std::abs(std::hypot(u - cx, v - cy) - r) - w * 0.5f; }, cx - e,
            cy - e, cx + e, cy + e);
    }
    void ellipse(float cx, float cy, float rx, float ry, Color c) {
        fill(
            c,
            [=](float u, float v) {
                // Not a true distance, but zero exactly on the outline and cheap to find. Scaling
                // by the shorter radius keeps the edge sharp across the short way and makes it
                // softer at the long ends: with radii 0.36 and 0.075 it changes 4.8 times more
                // slowly there.
                const float k = std::hypot((u - cx) / rx, (v - cy) / ry);
                return (k - 1) * std::min(rx, ry);
            },
            cx - rx, cy - ry, cx + rx, cy + ry);
    }
    void box(float x0, float y0, float x1, float y1, float r, Color c) {
        fill(
            c,
            [=](float u, float v) {
                // The half sizes are shrunk by r and the rounding adds it back, so the box still
                // ends at the edges given. From 0.2 to 0.8 with r = 0.09, hx is 0.21; at u = 0.8
                // qx is 0.09, and taking off r leaves 0. r should not exceed half the shorter
                // side.
                const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - r,
                            hy = (y1 - y0) / 2 - r;
                const float qx = std::abs(u - cx) - hx, qy = std::abs(v - cy) - hy;
                return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                       r;
            },
            x0, y0, x1, y1);
    }
    void segment(float ax, float ay, float bx, float by, float w, Color c) {
        fill(
            c,
            [=](float u, float v) {
                const float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
                // The nearest point on the line, held between the two ends, which is what rounds
                // them. The ends must differ, as their squared distance is the divisor.
                const float t = clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
                return std::hypot(px - dx * t, py - dy * t) - w * 0.5f;
            },
            std::min(ax, bx) - w, std::min(ay, by) - w, std::max(ax, bx) + w, std::max(ay, by) + w);
    }
    void polygon(const std::vector<std::pair<float, float>>& pts, Color c) {
        // Starts inside out, so the first point sets all four bounds. This relies on the points
        // lying within 0..1.
        float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
        for (auto [x, y] : pts)
            u0 = std::min(u0, x), v0 = std::min(v0, y), u1 = std::max(u1, x), v1 = std::max(v1, y);
        fill(
            c,
            [&](float u, float v) {
                float d = 1e9f;
                bool inside = false;
                // j trails i by one and starts at the last point, so the outline closes itself and
                // the first point need not be repeated. Neighbouring points must differ.
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    auto [ax, ay] = pts[j];
                    auto [bx, by] = pts[i];
                    const float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
                    const float t = clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
                    d = std::min(d, std::hypot(px - dx * t, py - dy * t));
                    // Counts the edges crossed by a line running from the pixel to the right: an
                    // odd count means inside, whichever way round the points are listed. The first
                    // test also skips level edges, so by - ay is not zero in the division.
                    if ((ay > v) != (by > v) && u < ax + (v - ay) / (by - ay) * dx) inside = !inside;
                }
                return inside ? -d : d;
            },
            u0, v0, u1, v1);
    }
    /// A stroke through points, for steam and drips: one shape, so a translucent stroke does
    /// not darken where its pieces meet.
    void path(const std::vector<std::pair<float, float>>& pts, float w, Color c) {
        float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
        for (auto [x, y] : pts)
            u0 = std::min(u0, x), v0 = std::min(v0, y), u1 = std::max(u1, x), v1 = std::max(v1, y);
        fill(
            c,
            [&](float u, float v) {
                float d = 1e9f;
                // Starts at the second point, so the stroke stays open, unlike polygon, and needs
                // at least two points. Taking the nearest piece gives one distance for the whole
                // stroke, and each pixel is blended once.
                for (std::size_t i = 1; i < pts.size(); ++i) {
                    auto [ax, ay] = pts[i - 1];
                    auto [bx, by] = pts[i];
                    const float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
                    const float t = clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
                    d = std::min(d, std::hypot(px - dx * t, py - dy * t));
                }
                return d - w * 0.5f;
            },
            u0 - w, v0 - w, u1 + w, v1 + w);
    }

    engine::Image image() const {
        engine::Image out(n_, n_);
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x) {
                const Color& c = px_[std::size_t(y) * n_ + x];
                auto enc = [](float v) {
                    return static_cast<std::uint8_t>(std::pow(clamp01(v), 1 / 2.2f) * 255 + 0.5f);
                };
                std::uint8_t* p = &out.pixels[(std::size_t(y) * n_ + x) * 4];
                p[0] = enc(c.r);
                p[1] = enc(c.g);
                p[2] = enc(c.b);
                p[3] = 255;
            }
        return out;
    }

private:
    void blend(int x, int y, Color c, float a) {
        Color& p = px_[std::size_t(y) * n_ + x];
        // The colour's own alpha is already in a, so it is mixed in as opaque; using c.a again
        // would count it twice. White at 0.55 over a channel of 0.2 gives 0.64.
        p = mixc(p, Color(c.r, c.g, c.b, 1), clamp01(a));
    }
    int n_;
    std::vector<Color> px_;
};

const Color kWhite{1, 1, 1, 1};

void backdrop(Art& a, Color bg, Color accent) {
    // A warm pool of light behind the product, and sun rays like a painted shop sign.
    a.shadeAll([&](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.45f);
        Color c = mixc(shade(bg, 1.9f), shade(bg, 0.7f), clamp01(d * 1.6f));
        const float angle = std::atan2(v - 0.45f, u - 0.5f);
        // Twelve rays around the centre. The factor must be a whole number, or a seam would show
        // on the left, where atan2 jumps from pi to -pi.
        const float ray = 0.5f + 0.5f * std::cos(angle * 12);
        // The rays add at most 8% of the accent, at the centre, and fade with distance.
        return mixc(c, accent, 0.08f * ray * clamp01(1 - d * 1.2f));
    });
    // A band of the accent along the bottom, like the foot of a signboard.
    a.box(-0.1f, 0.88f, 1.1f, 1.2f, 0, shade(accent, 0.8f));
    // The dots sit on the band's top edge, so their upper halves rise above it. They come after
    // the band, which would otherwise cover the lower halves.
    for (int i = 0; i < 12; ++i) a.circle(0.04f + i * 0.085f, 0.88f, 0.018f, shade(accent, 1.2f));
}

void teaCup(Art& a, const HouseAd& ad) {
    const Color accent = Color::hex(ad.accent), cream = Color::hex(0xfff4e2), tea = Color::hex(0x8a4a1c);
    a.ellipse(0.5f, 0.76f, 0.36f, 0.075f, shade(cream, 0.75f));
    a.ellipse(0.5f, 0.745f, 0.33f, 0.06f, cream);
    // The handle is a full ring painted before the cup, whose body then hides the part that would
    // show inside it.
    a.ring(0.76f, 0.53f, 0.085f, 0.04f, cream);
    a.polygon({{0.24f, 0.38f}, {0.76f, 0.38f}, {0.69f, 0.72f}, {0.31f, 0.72f}}, cream);
    // Rounds off the flat base of the cup: it has the same centre line and the same width, 0.31 to
    // 0.69, as the polygon's lower edge.
    a.ellipse(0.5f, 0.72f, 0.19f, 0.035f, cream);
    a.box(0.27f, 0.5f, 0.73f, 0.56f, 0.01f, accent);
    a.ellipse(0.5f, 0.38f, 0.26f, 0.05f, shade(cream, 0.85f));
    a.ellipse(0.5f, 0.385f, 0.23f, 0.038f, tea);
    a.ellipse(0.44f, 0.378f, 0.07f, 0.012f, shade(tea, 1.5f));
    for (int s = 0; s < 3; ++s) {
        std::vector<std::pair<float, float>> curl;
        for (int i = 0; i <= 24; ++i) {
            const float t = i / 24.0f;
            // Each curl rises from 0.32 to 0.1, since y runs down, and sways about one and a half
            // times. Adding s shifts the wave, so the three do not move in step.
            curl.push_back({0.4f + s * 0.1f + 0.035f * std::sin(t * 9 + s), 0.32f - t * 0.22f});
        }
        a.path(curl, 0.022f - s * 0.002f, Color(1, 1, 1, 0.55f));
    }
    // Two leaves, as on the packet.
    a.ellipse(0.18f, 0.22f, 0.07f, 0.03f, Color::hex(0x5fae4b));
    a.ellipse(0.25f, 0.17f, 0.06f, 0.026f, Color::hex(0x7cc35e));
}

void phone(Art& a, const HouseAd& ad) {
    const Color accent = Color::hex(ad.accent), body = Color::hex(0x16161c);
    a.box(0.31f, 0.12f, 0.69f, 0.86f, 0.06f, shade(body, 0.6f));
    a.box(0.32f, 0.13f, 0.68f, 0.85f, 0.055f, body);
    a.box(0.345f, 0.17f, 0.655f, 0.8f, 0.03f, shade(accent, 0.55f));
    a.box(0.345f, 0.17f, 0.655f, 0.4f, 0.03f, shade(accent, 0.9f));
    a.box(0.46f, 0.145f, 0.54f, 0.16f, 0.007f, shade(body, 1.8f));
    const std::uint32_t tiles[] = {0xf2a93b, 0xe85d75, 0xa7e06d, 0xffffff, 0x7b6cf6,
                                   0x3fd0c9, 0xffc857, 0xf7d046, 0xe0503c};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const float x = 0.375f + c * 0.09f, y = 0.45f + r * 0.1f;
            // The colours are read row by row: r = 1 and c = 2 takes tiles[5].
            a.box(x, y, x + 0.065f, y + 0.065f, 0.016f, Color::hex(tiles[r * 3 + c]));
        }
    a.circle(0.5f, 0.28f, 0.06f, Color(1, 1, 1, 0.9f));
    // Two strokes that share an end make a tick, in the accent on the pale disc.
    a.segment(0.47f, 0.28f, 0.495f, 0.305f, 0.014f, accent);
    a.segment(0.495f, 0.305f, 0.535f, 0.255f, 0.014f, accent);
    // Sparkles: as good as new.
    for (auto [x, y, s] : {std::tuple{0.2f, 0.25f, 0.05f}, {0.8f, 0.35f, 0.04f}, {0.78f, 0.72f, 0.03f}}) {
        // Two thin diamonds, one upright and one lying flat, cross to make a star with four
        // points.
        a.polygon({{x, y - s}, {x + s * 0.25f, y}, {x, y + s}, {x - s * 0.25f, y}}, kWhite);
        a.polygon({{x - s, y}, {x, y - s * 0.25f}, {x + s, y}, {x, y + s * 0.25f}}, kWhite);
    }
}

void sweets(Art& a, const HouseAd& ad) {
    const Color clay = Color::hex(0xb5562f), cream = Color::hex(0xfff1d6), syrup = Color::hex(0xf5c46b);
    a.ellipse(0.5f, 0.55f, 0.36f, 0.08f, shade(clay, 0.8f));
    a.fill(clay, [](float u, float v) {
        const float k = std::hypot((u - 0.5f) / 0.36f, (v - 0.55f) / 0.3f) - 1;
        // The larger of two distances keeps only what is inside both shapes: an ellipse, and
        // everything below 0.55. That leaves its lower half, a bowl whose straight top is hidden
        // by the syrup's ellipse.
        return std::max(k * 0.3f, 0.55f - v);
    });
    a.ellipse(0.5f, 0.55f, 0.33f, 0.065f, syrup);
    for (auto [x, y] :
         {std::pair{0.38f, 0.5f}, {0.52f, 0.48f}, {0.64f, 0.52f}, {0.45f, 0.42f}, {0.58f, 0.4f}}) {
        // Each ball is a dark disc, a slightly smaller light one moved up and to the left, and a
        // small highlight. The dark rim left at the lower right makes it look round.
        a.circle(x, y, 0.075f, shade(cream, 0.8f));
        a.circle(x - 0.005f, y - 0.006f, 0.068f, cream);
        a.circle(x - 0.025f, y - 0.03f, 0.018f, kWhite);
    }
    a.box(0.3f, 0.6f, 0.7f, 0.63f, 0.01f, Color::hex(ad.accent));
    // A sandesh to the side, pressed in its mould.
    a.fill(Color::hex(0xffe9b8), [](float u, float v) {
        const float r = std::hypot(u - 0.2f, v - 0.78f);
        // The radius itself varies with the angle, between 0.058 and 0.082, and six times round
        // makes six petals.
        const float petal = 0.07f + 0.012f * std::cos(std::atan2(v - 0.78f, u - 0.2f) * 6);
        return r - petal;
    });
    a.circle(0.2f, 0.78f, 0.022f, Color::hex(0xe85d75));
}

void paintPot(Art& a, const HouseAd& ad) {
    const Color accent = Color::hex(ad.accent), tin = Color::hex(0xd9dde3);
    a.box(0.26f, 0.36f, 0.74f, 0.82f, 0.03f, shade(tin, 0.7f));
    a.box(0.27f, 0.37f, 0.73f, 0.81f, 0.025f, tin);
    a.ellipse(0.5f, 0.37f, 0.24f, 0.055f, shade(tin, 0.6f));
    a.ellipse(0.5f, 0.37f, 0.21f, 0.04f, accent);
    a.box(0.27f, 0.5f, 0.73f, 0.7f, 0.0f, Color::hex(ad.background));
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t band[] = {0xe85d75, 0xf2a93b, 0xf7d046, 0x7fb7a0, 0x7aa6c8};
        // Five bands, 0.07 wide and 0.085 apart, run from 0.3 to 0.71 and so stay within the
        // label, which ends at 0.73.
        a.box(0.3f + i * 0.085f, 0.54f, 0.37f + i * 0.085f, 0.66f, 0.012f, Color::hex(band[i]));
    }
    // Paint running over the rim.
    for (auto [x, len] : {std::pair{0.33f, 0.1f}, {0.46f, 0.17f}, {0.62f, 0.08f}}) {
        a.segment(x, 0.38f, x, 0.38f + len, 0.04f, accent);
        // Wider than the drip, 0.028 against a half width of 0.02, so the paint gathers into a
        // drop at the end.
        a.circle(x, 0.38f + len, 0.028f, accent);
    }
    a.segment(0.66f, 0.32f, 0.86f, 0.12f, 0.035f, Color::hex(0x9a6a3a));
    a.box(0.6f, 0.3f, 0.7f, 0.37f, 0.01f, shade(tin, 0.8f));
    a.polygon({{0.57f, 0.36f}, {0.67f, 0.36f}, {0.64f, 0.46f}, {0.58f, 0.44f}}, accent);
}

void bus(Art& a, const HouseAd& ad) {
    const Color accent = Color::hex(ad.accent), glass = Color::hex(0x9fd3f0), dark = Color::hex(0x1a1a22);
    // Runs past both sides of the picture, so the road's ends and their soft edges fall outside
    // it. The parts of the bus painted later stand over it.
    a.box(-0.1f, 0.76f, 1.1f, 0.8f, 0, shade(dark, 2.0f));
    for (int i = 0; i < 6; ++i) a.box(0.05f + i * 0.18f, 0.775f, 0.13f + i * 0.18f, 0.785f, 0, kWhite);
    a.box(0.08f, 0.34f, 0.92f, 0.72f, 0.06f, accent);
    a.box(0.08f, 0.6f, 0.92f, 0.66f, 0.0f, Color::hex(0xe0503c));
    a.box(0.08f, 0.66f, 0.92f, 0.68f, 0.0f, Color::hex(0x2f8f5a));
    for (int i = 0; i < 5; ++i) a.box(0.13f + i * 0.13f, 0.39f, 0.23f + i * 0.13f, 0.52f, 0.015f, glass);
    a.box(0.8f, 0.39f, 0.9f, 0.58f, 0.015f, glass);
    a.box(0.08f, 0.3f, 0.92f, 0.345f, 0.02f, shade(accent, 0.75f));
    for (float x : {0.26f, 0.74f}) {
        // Centred on the lower edge of the body, at 0.72, and painted after it, so the upper half
        // of each wheel covers the side of the bus.
        a.circle(x, 0.72f, 0.075f, dark);
        a.circle(x, 0.72f, 0.035f, Color::hex(0xc0c0c8));
    }
    a.circle(0.9f, 0.66f, 0.02f, Color::hex(0xfff3b0));
    // Luggage on the roof, tied down.
    a.box(0.3f, 0.24f, 0.5f, 0.3f, 0.01f, Color::hex(0x8a5a3a));
    a.box(0.52f, 0.26f, 0.64f, 0.3f, 0.01f, Color::hex(0x3b6fb6));
}

void soap(Art& a, const HouseAd& ad) {
    const Color accent = Color::hex(ad.accent), bar = Color::hex(0xd8c8f0);
    a.box(0.2f, 0.5f, 0.8f, 0.78f, 0.09f, shade(bar, 0.7f));
    // The same width as the darker box before it but 0.04 shorter at the foot, so a strip of the
    // dark one is left as the bar's lower side.
    a.box(0.2f, 0.48f, 0.8f, 0.74f, 0.09f, bar);
    a.ellipse(0.5f, 0.61f, 0.2f, 0.075f, shade(bar, 0.85f));
    a.ellipse(0.5f, 0.605f, 0.18f, 0.062f, shade(bar, 1.1f));
    a.ellipse(0.24f, 0.45f, 0.09f, 0.035f, accent);
    for (auto [x, y, r] : {std::tuple{0.3f, 0.3f, 0.07f},
                           {0.5f, 0.22f, 0.05f},
                           {0.68f, 0.33f, 0.09f},
                           {0.8f, 0.18f, 0.04f},
                           {0.18f, 0.18f, 0.035f}}) {
        // A faint fill lets the backdrop through, a stronger rim gives the outline, and the
        // highlight goes up and to the left by 0.4 of the radius, so it keeps its place on bubbles
        // of any size.
        a.circle(x, y, r, Color(1, 1, 1, 0.12f));
        a.ring(x, y, r, 0.008f, Color(1, 1, 1, 0.8f));
        a.circle(x - r * 0.4f, y - r * 0.4f, r * 0.2f, kWhite);
    }
}

}  // namespace

// The id is the only key: an advertisement with the same id but other colours gets the picture
// painted first. Entries stay for the life of the program, and callers share them.
std::shared_ptr<const engine::Image> artworkFor(const HouseAd& ad) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const engine::Image>> cache;
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(ad.id); it != cache.end()) return it->second;
    }
    // Painted outside the lock: two threads may both paint a first time, and either result is
    // the same picture.
    auto painted = std::make_shared<const engine::Image>(paintArtwork(ad, kArtworkSize));
    std::lock_guard lock(mutex);
    // If another thread stored a picture meanwhile, emplace keeps that one and returns it, so all
    // callers of one id share a single image and the spare is dropped.
    return cache.emplace(ad.id, painted).first->second;
}

engine::Image paintArtwork(const HouseAd& ad, int size) {
    // Sizes below 16 are raised to it, so the image may be larger than asked for. This also keeps
    // zero and negative sizes away from the divisions by n_.
    Art a(std::max(16, size));
    backdrop(a, Color::hex(ad.background), Color::hex(ad.accent));
    // A kind with no case here leaves just the backdrop, so a new artwork needs both a painter and
    // a line in this switch.
    switch (ad.artwork) {
        case Artwork::TeaCup:
            teaCup(a, ad);
            break;
        case Artwork::Phone:
            phone(a, ad);
            break;
        case Artwork::Sweets:
            sweets(a, ad);
            break;
        case Artwork::PaintPot:
            paintPot(a, ad);
            break;
        case Artwork::Bus:
            bus(a, ad);
            break;
        case Artwork::Soap:
            soap(a, ad);
            break;
    }
    return a.image();
}

}  // namespace facilities::ads::detail
