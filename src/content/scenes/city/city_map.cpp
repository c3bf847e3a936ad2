/*
 * Paints the town from above in layers, each covering the ones before it, so the order of the
 * steps decides what stays visible. Origin and scale are fixed before the first stroke and carry
 * every shape from world x and z to pixels; they stay with the picture, so later lookups agree
 * with what was painted. Roads come from the fixed layout table and the rest of the town's
 * features mostly from the plan, which must be filled in beforehand.
 */
#include "content/scenes/city/city_map.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/town/paint.hpp"
#include "content/scenes/city/layout.hpp"

namespace content::city {

using engine::Vec2;
using engine::Vec3;

// Rows count down from the top while z grows upwards, hence the flip: in a picture 1024 high, a
// point at the origin's z lands on y = 1024, the bottom edge.
Vec2 CityMap::toPixel(Vec3 world) const {
    const float h = image ? static_cast<float>(image->height) : 0;
    return {(world.x - origin.x) * pixelsPerMetre, h - (world.z - origin.y) * pixelsPerMetre};
}

// Not flipped, unlike `toPixel`, and not clamped: points beyond the picture fall outside 0..1. The
// check for an empty image avoids a division by zero.
Vec2 CityMap::toUv(Vec3 world) const {
    if (!image || image->empty()) return Vec2(0);
    return {(world.x - origin.x) * pixelsPerMetre / static_cast<float>(image->width),
            (world.z - origin.y) * pixelsPerMetre / static_cast<float>(image->height)};
}

CityMap paintCityMap(const CityPlan& plan, int size) {
    CityMap map;
    const float margin = 12;
    // The longer side sets the scale for both axes: 300 by 200 metres gives a span of 324, about
    // 3.16 pixels a metre at 1024. The spare ground of the shorter side lies beyond its maximum.
    const float span = std::max(plan.max.x - plan.min.x, plan.max.y - plan.min.y) + 2 * margin;
    map.origin = Vec2(plan.min.x - margin, plan.min.y - margin);
    map.pixelsPerMetre = static_cast<float>(size) / span;
    map.image = std::make_shared<engine::Image>(size, size, art::paintHex(0xcbbd9c));
    art::Canvas c(*map.image);
    const auto px = [&](float x, float z) { return map.toPixel(Vec3(x, 0, z)); };
    // The top left pixel comes from the low x and the high z. Rounding outwards keeps thin shapes
    // from vanishing.
    const auto box = [&](Vec2 lo, Vec2 hi, engine::Color col) {
        const Vec2 a = px(lo.x, hi.y), b = px(hi.x, lo.y);
        c.rect(static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
               static_cast<int>(std::ceil(b.x)), static_cast<int>(std::ceil(b.y)), col);
    };
    // Earth with a little grain, so the picture is not flat paint: in bands of rows, on every core.
    constexpr int kBands = 16;
    // Rounded up so no rows are missed: 1000 rows give bands of 63, where 62 would leave 8
    // unpainted.
    const int band = (size + kBands - 1) / kBands;
    art::paintInParallel(kBands, [&](int b) {
        const int y0 = b * band;
        // Adding `y0` turns the band's row into the picture's, so the grain runs on without seams.
        c.sub(0, y0, size, band).shade([&](int x, int y, engine::Color cur) {
            return art::shadeBy(cur, 0.94f + 0.08f * art::fractalNoise(x / 9.0f, (y + y0) / 9.0f, 64, 3, 3));
        });
    });
    // Grass, yards and the scrapyard, each in its own colour under everything built on it.
    for (const MapPatch& patch : plan.mapPatches) box(patch.min, patch.max, patch.colour);
    // The river and its far shore.
    box({map.origin.x, kBankZ}, {map.origin.x + span, map.origin.y + span}, art::paintHex(0x5f98b3));
    box({map.origin.x, kBankZ - 7}, {map.origin.x + span, kBankZ}, art::paintHex(0xd9ceb6));
    // Roads: pavements first, then the carriageways over them, then a centre line.
    for (const RoadPlan& r : kRoads) {
        // Roads must run along x or z; a slanted one would fill its whole bounding box.
        const bool alongX = r.start.y == r.end.y;
        const Vec2 lo = glm::min(r.start, r.end), hi = glm::max(r.start, r.end);
        const float half = r.width / 2 + r.pavement;
        const Vec2 grow = alongX ? Vec2(0, half) : Vec2(half, 0);
        box(lo - grow, hi + grow, art::paintHex(0xe6dfcf));
    }
    // A separate pass, or a later road's pavement would cut across an earlier carriageway.
    for (const RoadPlan& r : kRoads) {
        const bool alongX = r.start.y == r.end.y;
        const Vec2 lo = glm::min(r.start, r.end), hi = glm::max(r.start, r.end);
        const Vec2 grow = alongX ? Vec2(0, r.width / 2) : Vec2(r.width / 2, 0);
        box(lo - grow, hi + grow, art::paintHex(0x5d6066));
    }
    for (const RoadPlan& r : kRoads) {
        const Vec2 a = px(r.start.x, r.start.y), b = px(r.end.x, r.end.y);
        c.line(a, b, std::max(1.0f, map.pixelsPerMetre * 0.25f), art::paintHex(0xe8d9a0, 0.8f));
    }
    // Painted after the centre lines, so those break off at crossings.
    for (const Junction& j : plan.junctions)
        box(j.center - j.halfSize, j.center + j.halfSize, art::paintHex(0x5d6066));
    // Houses: warm roofs with a darker edge, in a few tones.
    int i = 0;
    for (const Footprint& f : plan.buildings) {
        // Snaps to quarter turns: a yaw of 90 gives 135 and swaps the sides, while 180 gives 45
        // and does not.
        const bool turned = std::fmod(std::abs(f.yaw) + 45, 180.0f) > 90;
        const Vec2 half = (turned ? Vec2(f.size.y, f.size.x) : f.size) * 0.5f;
        const std::uint32_t tones[] = {0xb9856a, 0xa9917a, 0xc29a78, 0x9f8a80, 0xb7a088};
        box(f.center - half, f.center + half, art::shadeBy(art::paintHex(tones[i++ % 5]), 0.8f));
        box(f.center - half + Vec2(0.6f), f.center + half - Vec2(0.6f), art::paintHex(tones[i % 5]));
    }
    // Where the places are, as small rings the map's icons sit on.
    for (const Place& p : plan.places) {
        const Vec2 q = map.toPixel(p.position);
        const float r = std::max(2.0f, map.pixelsPerMetre * 1.6f);
        c.ellipse(q.x, q.y, r, r, art::paintHex(0xffffff, 0.8f));
        c.ellipse(q.x, q.y, r * 0.6f, r * 0.6f, art::paintHex(0xf0a830));
    }
    return map;
}

}  // namespace content::city
