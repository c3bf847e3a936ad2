/*
 * Builds the ground-level parts of a town as meshes: roads, lanes, squares, river banks, yard
 * walls and a distant skyline. Builders turn plan coordinates into panels through a shared mesh
 * builder, and large flat areas go through one tiling helper that repeats an atlas cell without
 * leaving it. Alongside the mesh, several of them return named anchors that mark where lamps,
 * stalls, trees or boats belong. Panels have one visible side, so the direction in which each is
 * laid out matters throughout. Random choices come from the caller's seed.
 */
#include "content/art/town/streets.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/town/mesh_builder.hpp"
#include "content/art/town/paint.hpp"
#include "engine/math/random.hpp"

namespace content::art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Plan points are two-dimensional: their y becomes the world's z, and height is given apart.
Vec3 ground(Vec2 p, float y = 0) { return {p.x, y, p.y}; }

// A flat strip from `origin` along `along` (its length) and `across`, tiled by whole cells so the
// atlas never wraps; its front faces up when `across` lies to the left of `along`.
void tiledStrip(MeshBuilder& b, Vec3 origin, Vec3 along, Vec3 across, const UvRect& uv, float tile,
                const std::function<const UvRect*(int, int)>& choose = {}) {
    // Neither vector may be zero, since both lengths divide below.
    const float la = glm::length(along), lc = glm::length(across);
    // The 0.01 keeps a rounding error from adding a sliver of a cell. A length of 10 with tile 4
    // gives ceil(2.49) = 3 cells, of 4, 4 and 2 metres.
    const int na = std::max(1, static_cast<int>(std::ceil(la / tile - 0.01f)));
    const int nc = std::max(1, static_cast<int>(std::ceil(lc / tile - 0.01f)));
    const Vec3 da = along / la, dc = across / lc;
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nc; ++j) {
            const float a0 = tile * static_cast<float>(i), a1 = std::min(la, a0 + tile);
            const float c0 = tile * static_cast<float>(j), c1 = std::min(lc, c0 + tile);
            // `choose` may swap the picture of single cells; null keeps the default. It returns a
            // pointer, so the rectangle must outlive the call. The last cell in a row is cropped
            // to its share, not squeezed, so the pattern keeps its scale.
            const UvRect* pick = choose ? choose(i, j) : nullptr;
            const UvRect& cell = pick ? *pick : uv;
            b.panel(origin + da * a0 + dc * c0, da * (a1 - a0), dc * (c1 - c0),
                    cell.sub(0, 0, (a1 - a0) / tile, (c1 - c0) / tile));
        }
}

}  // namespace

Model buildRoad(const RoadDesign& plan) {
    MeshBuilder b("road");
    const Vec2 d2 = plan.end - plan.start;
    const float len = glm::length(d2);
    Model m;
    // A road under half a metre gives an empty mesh with no anchors. This also guards the division
    // by `len` below.
    if (len < 0.5f) {
        m.near = b.buildShared();
        return m;
    }
    const Vec3 fwd = Vec3(d2.x, 0, d2.y) / len;
    // For a road running along +z this is +x. Left is therefore -right, the direction in which
    // strips must be laid to face up.
    const Vec3 right = glm::cross(engine::kUp, fwd);
    const float w = std::max(plan.width, 2.0f);
    const Vec3 s = ground(plan.start);
    const UvRect asphalt = cellUv(Cell::Asphalt), patched = cellUv(Cell::AsphaltPatched);
    // Carriageway: whole tiles along, patched here and there.
    const float tile = 4;
    b.setColor(Color(1, 1, 1, 1));
    // Starts at the right edge and runs left. About 22% of the tiles are patched, chosen by
    // hashing tile and seed, so the same road keeps the same patches.
    tiledStrip(b, s + right * (w / 2), fwd * len, -right * w, asphalt, tile,
               [&](int i, int j) { return hash01(i, j, plan.seed) < 0.22f ? &patched : nullptr; });
    // Kerbs: painted stones, top and the face toward the road, on both sides.
    const UvRect kerb = cellUv(Cell::Kerb);
    const float kw = 0.25f, kh = kKerbHeight;
    for (int side = 0; side < 2; ++side) {
        const float sg = side == 0 ? -1.0f : 1.0f;
        const Vec3 edge = s + right * (sg * w / 2);
        // The stones are stretched slightly to fit a whole number: 7 m gives 4 stones of 1.75 m,
        // none longer than about 2 m.
        const int n = std::max(1, static_cast<int>(std::ceil(len / 2 - 0.01f)));
        const float step = len / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            const Vec3 a = edge + fwd * (step * static_cast<float>(i));
            // Tops run from their right-hand edge leftwards so they face up.
            if (side == 0) {
                // A panel faces cross(up, its first direction), so running forward makes the left
                // kerb look right, at the road. The right kerb runs backwards for the same reason.
                b.panel(a, fwd * step, Vec3(0, kh, 0), kerb.sub(0, 0.6f, 1, 1), Vec4(0.7f, 1, 1, 0.7f));
                b.panel(a + Vec3(0, kh, 0), fwd * step, -right * kw, kerb.sub(0, 0, 1, 0.6f));
            } else {
                b.panel(a + fwd * step, -fwd * step, Vec3(0, kh, 0), kerb.sub(0, 0.6f, 1, 1),
                        Vec4(0.7f, 1, 1, 0.7f));
                b.panel(a + Vec3(0, kh, 0) + right * kw, fwd * step, -right * kw, kerb.sub(0, 0, 1, 0.6f));
            }
        }
        // Lamps depend on the pavement: without one there are no lamp anchors. They stand every 18
        // m, starting at 6 m on the left and 15 m on the right, and stop 3 m before the end. On a
        // 40 m road that gives 6 and 24 on the left, 15 and 33 on the right, facing the road.
        if (plan.pavement > 0) {
            // The pavement beyond the kerb, its outer edge stepping down to street level.
            const float pw = plan.pavement;
            // The inner edge of the pavement, level with the kerb top. On the left it is already
            // the strip's right-hand edge; on the right the strip has to start from the outer edge
            // instead.
            const Vec3 inner = edge + right * (sg * kw) + Vec3(0, kh, 0);
            const UvRect tiles = cellUv(Cell::PavementTiles);
            if (side == 0)
                tiledStrip(b, inner, fwd * len, -right * pw, tiles, 2.5f);
            else
                tiledStrip(b, inner + right * pw, fwd * len, -right * pw, tiles, 2.5f);
            const Vec3 outer = edge + right * (sg * (kw + pw));
            const UvRect face = cellUv(Cell::Concrete).sub(0, 0, 1, 0.05f);
            if (side == 0)
                b.panel(outer + fwd * len, -fwd * len, Vec3(0, kh, 0), face);
            else
                b.panel(outer, fwd * len, Vec3(0, kh, 0), face);
            // Lamp and pole positions, staggered from one side to the other.
            for (float t = side == 0 ? 6.0f : 15.0f; t < len - 3; t += 18)
                m.anchors.push_back({"lamp", edge + right * (sg * (kw + 0.35f)) + fwd * t + Vec3(0, kh, 0),
                                     -right * sg, Vec2(0)});
        }
    }
    // Markings: dashed lane lines, solid edge lines, zebra crossings; worn paint a shade grey.
    const UvRect paint = cellUv(Cell::Paint);
    // Paint floats 2 cm over the asphalt so that the two surfaces do not flicker through each
    // other.
    const float lift = 0.02f;
    // Crossings are distances along the road. The stripes cover 1.5 m either side of the centre,
    // so testing 2.5 m leaves a metre free of other markings.
    const auto onCrossing = [&](float t0, float t1) {
        for (float c : plan.crossings)
            if (t1 > c - 2.5f && t0 < c + 2.5f) return true;
        return false;
    };
    b.setColor(Color(0.78f, 0.78f, 0.74f, 1));
    // With one lane or fewer the loop does not run, so the division by `plan.lanes` never meets
    // zero. Four lanes on 12 m put lines at -3, 0 and 3.
    for (int lane = 1; lane < std::max(plan.lanes, 1); ++lane) {
        const float off = -w / 2 + w * static_cast<float>(lane) / static_cast<float>(plan.lanes);
        // Dashes are 3 m long with 3 m gaps, and one that would pass the end is dropped: a 20 m
        // road has them at 1.5, 7.5 and 13.5.
        for (float t = 1.5f; t + 3 < len; t += 6) {
            if (onCrossing(t, t + 3)) continue;
            const Vec3 a = s + right * (off + 0.06f) + fwd * t + Vec3(0, lift, 0);
            b.panel(a, fwd * 3.0f, -right * 0.12f, paint);
        }
    }
    for (float sg : {-1.0f, 1.0f}) {
        const float off = sg * (w / 2 - 0.35f);
        for (float t = 0; t < len - 0.05f; t += 10) {
            const float t1 = std::min(len, t + 10);
            // A piece that touches a crossing is dropped whole. A crossing at 12 m removes both 0
            // to 10 and 10 to 20, and the edge line resumes at 20.
            if (onCrossing(t, t1)) continue;
            b.panel(s + right * (off + 0.05f) + fwd * t + Vec3(0, lift, 0), fwd * (t1 - t), -right * 0.1f,
                    paint);
        }
    }
    b.setColor(Color(0.86f, 0.86f, 0.82f, 1));
    for (float c : plan.crossings) {
        // Too near an end for its full 3 m, a crossing gets neither stripes nor an anchor.
        if (c < 1.5f || c > len - 1.5f) continue;
        // Half-metre stripes at 1 m spacing, kept clear of the kerbs. A 7 m road gets six, with
        // their left edges from -3 to 2.
        for (float x = -w / 2 + 0.5f; x + 0.5f <= w / 2 - 0.3f; x += 1.0f)
            b.panel(s + right * (x + 0.5f) + fwd * (c - 1.5f) + Vec3(0, lift, 0), fwd * 3.0f, -right * 0.5f,
                    paint);
        m.anchors.push_back({"crossing", s + fwd * c, fwd, Vec2(w, 3)});
    }
    m.near = b.buildShared();
    return m;
}

namespace {

void groundInto(MeshBuilder& b, Vec2 min, Vec2 max, Cell cell, float tile, float height, bool edge) {
    // Accepts any two opposite corners. The strip below needs positive lengths, or it would turn
    // face down.
    const Vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    tiledStrip(b, Vec3(lo.x, height, lo.y), Vec3(hi.x - lo.x, 0, 0), Vec3(0, 0, hi.y - lo.y), cellUv(cell),
               tile);
    // At height zero there is no side to show, so the edge is skipped even when asked for.
    if (edge && height > 0) {
        const UvRect face = cellUv(Cell::Concrete).sub(0, 0, 1, 0.05f);
        const Vec3 up(0, height, 0);
        // The four sides run in different directions so that each faces outwards.
        b.panel(Vec3(lo.x, 0, lo.y), Vec3(hi.x - lo.x, 0, 0), up, face, Vec4(0.7f, 1, 1, 0.7f));
        b.panel(Vec3(hi.x, 0, hi.y), Vec3(lo.x - hi.x, 0, 0), up, face, Vec4(0.7f, 1, 1, 0.7f));
        b.panel(Vec3(lo.x, 0, hi.y), Vec3(0, 0, lo.y - hi.y), up, face, Vec4(0.7f, 1, 1, 0.7f));
        b.panel(Vec3(hi.x, 0, lo.y), Vec3(0, 0, hi.y - lo.y), up, face, Vec4(0.7f, 1, 1, 0.7f));
    }
}

}  // namespace

Model buildGround(Vec2 min, Vec2 max, Cell cell, float tile, float height, bool edge) {
    MeshBuilder b("ground");
    groundInto(b, min, max, cell, tile, height, edge);
    Model m;
    m.near = b.buildShared();
    return m;
}

void patchColours(engine::Mesh& ground, Color a, Color b, float scale, std::uint32_t seed) {
    // New entries start white, while colours already there are kept and multiplied below. Calling
    // this twice therefore tints twice.
    ground.colors.resize(ground.positions.size(), Color(1, 1, 1, 1));
    for (std::size_t i = 0; i < ground.positions.size(); ++i) {
        // The noise is read at the vertex's own position, so separate meshes whose vertices share
        // coordinates get matching patches across the join, given the same seed and scale.
        const Vec3 p = ground.positions[i];
        // Pushed apart round the middle, so the patches have edges rather than a soft blur.
        const float n = fractalNoise(p.x / scale + 100, p.z / scale + 100, 1 << 12, 3, seed);
        // Noise of 0.52 or less gives pure `a`, 0.72 or more pure `b`, and 0.62 an even mix.
        const float t = std::clamp((n - 0.62f) * 5.0f + 0.5f, 0.0f, 1.0f);
        const Color c = mix(a, b, t);
        ground.colors[i] = Color(ground.colors[i].r * c.r, ground.colors[i].g * c.g, ground.colors[i].b * c.b,
                                 ground.colors[i].a);
    }
}

Model buildMarketSquare(Vec2 min, Vec2 max, std::uint32_t) {
    Model m;
    MeshBuilder b("market square");
    groundInto(b, min, max, Cell::MarketPavers, 2, kKerbHeight, true);
    const Vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    // A border of bigger slabs, darker with the wear of feet and carts.
    b.setColor(Color(0.82f, 0.8f, 0.76f, 1));
    // The border lies 1 cm above the pavers to keep the two from flickering.
    const float y = kKerbHeight + 0.01f, bw = 0.6f;
    const UvRect slab = cellUv(Cell::StoneSteps).sub(0, 0.5f, 1, 1);
    tiledStrip(b, Vec3(lo.x, y, lo.y), Vec3(hi.x - lo.x, 0, 0), Vec3(0, 0, bw), slab, 2);
    tiledStrip(b, Vec3(lo.x, y, hi.y - bw), Vec3(hi.x - lo.x, 0, 0), Vec3(0, 0, bw), slab, 2);
    // The side strips leave out 0.6 m at both ends, where the first two already cover the corners.
    // The square must be deeper than 1.2 m for them to have a positive length.
    tiledStrip(b, Vec3(lo.x, y, lo.y + bw), Vec3(bw, 0, 0), Vec3(0, 0, hi.y - lo.y - 2 * bw), slab, 2);
    tiledStrip(b, Vec3(hi.x - bw, y, lo.y + bw), Vec3(bw, 0, 0), Vec3(0, 0, hi.y - lo.y - 2 * bw), slab, 2);
    // The tree platform: an octagon of brick with a plastered seat round its top.
    const Vec3 c((lo.x + hi.x) / 2, kKerbHeight, (lo.y + hi.y) / 2);
    b.setColor(Color::hex(0xe8dcc4));
    // Pairs of radius and height: the wall rises to 0.5, juts out to 2.55 as the seat's lip, then
    // runs inwards at 0.6.
    const engine::Vec2 ring[] = {{2.4f, 0}, {2.4f, 0.5f}, {2.55f, 0.52f}, {2.55f, 0.6f}, {0.5f, 0.6f}};
    b.lathe(c, ring, 8, cellUv(Cell::BrickOld), false, false);
    b.setColor(Color(1, 1, 1, 1));
    // The earth has radius 2.2 and tops out at 0.61, just over the seat's surface, which leaves a
    // ring about 0.35 m wide to sit on.
    b.cylinder(c + Vec3(0, 0.58f, 0), 2.2f, 2.2f, 0.03f, 8, cellUv(Cell::Dirt), true);
    m.anchors.push_back({"tree", c + Vec3(0, 0.6f, 0), Vec3(0, 1, 0), Vec2(4.4f)});
    // Stall pitches in rows, clear of the platform and the border.
    for (float x = lo.x + 3; x < hi.x - 2.5f; x += 4.5f)
        for (float z = lo.y + 3; z < hi.y - 2.5f; z += 5.5f) {
            // Skipped only when near the centre on both axes. A 20 by 20 square has 4 by 3
            // pitches; the four at x 7.5 and 12 with z 8.5 and 14 fall away, leaving 8.
            if (std::abs(x - c.x) < 4.5f && std::abs(z - c.z) < 4.5f) continue;
            m.anchors.push_back({"stall", Vec3(x, kKerbHeight, z), Vec3(0, 0, -1), Vec2(3, 2)});
        }
    m.near = b.buildShared();
    return m;
}

Model buildLane(const std::vector<Vec2>& path, float width, std::uint32_t seed) {
    MeshBuilder b("lane");
    Model m;
    const float y = kKerbHeight, drainW = 0.35f, drainDepth = 0.18f;
    const UvRect brick = cellUv(Cell::BrickLane), dirt = cellUv(Cell::Dirt), mud = cellUv(Cell::MudBank);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 d2 = path[i + 1] - path[i];
        const float len = glm::length(d2);
        // Repeated points would otherwise divide by a zero length.
        if (len < 0.01f) continue;
        const Vec3 fwd = Vec3(d2.x, 0, d2.y) / len, right = glm::cross(engine::kUp, fwd);
        const Vec3 s = ground(path[i], y);
        // Paving, with worn-through patches of earth.
        b.setColor(Color(1, 1, 1, 1));
        // The width includes the drain, so it must be more than 0.35 m for any paving to remain.
        const float pw = width - drainW;
        tiledStrip(b, s + right * (width / 2 - drainW), fwd * len, -right * pw, brick, 2.5f,
                   [&](int a, int c) {
                       // Mixing in the segment number keeps the pieces of a bent lane from
                       // repeating the same patches.
                       return hash01(a + static_cast<int>(i) * 31, c, seed) < 0.15f ? &dirt : nullptr;
                   });
        // The open drain on the right-hand side: a dark channel with its two walls.
        const Vec3 d0 = s + right * (width / 2 - drainW);
        b.setColor(Color(0.55f, 0.55f, 0.5f, 1));
        // The drain's floor lies 0.18 m below the paving, which itself is at kerb height.
        b.panel(d0 + right * drainW - Vec3(0, drainDepth, 0), fwd * len, -right * drainW, mud);
        b.setColor(Color(0.75f, 0.72f, 0.68f, 1));
        const UvRect wall = cellUv(Cell::Concrete).sub(0, 0, 1, 0.1f);
        b.panel(d0 + fwd * len - Vec3(0, drainDepth, 0), -fwd * len, Vec3(0, drainDepth, 0), wall,
                Vec4(0.6f, 1, 1, 0.6f));
        b.panel(d0 + right * drainW - Vec3(0, drainDepth, 0), fwd * len, Vec3(0, drainDepth, 0), wall,
                Vec4(0.6f, 1, 1, 0.6f));
    }
    // Marks the middle point of the path, not the middle of its length; with two points that is
    // the far end.
    if (path.size() >= 2)
        m.anchors.push_back({"bags", ground(path[path.size() / 2], y), Vec3(0, 0, -1), Vec2(width)});
    m.near = b.buildShared();
    return m;
}

RiverModel buildRiver(const RiverDesign& plan) {
    engine::Random rng(plan.seed * 7723u + 9u);
    MeshBuilder b("river bank");
    RiverModel out;
    Model& m = out.bank;
    const float x0 = std::min(plan.x0, plan.x1), x1 = std::max(plan.x0, plan.x1);
    // The street is at y = 0 and z grows towards the river, so the water level is negative. The
    // water is at least 0.6 m down.
    const float depth = std::max(0.6f, plan.waterDepth), water = -depth;
    const float ghatHalf = 6, tread = 0.45f, rise = 0.3f;
    // The flight goes on at least 0.6 m below the water so that its foot stays hidden. A depth of
    // 1 gives ceil(1.6 / 0.3) = 6 steps, ending 2.7 m out.
    const int steps = static_cast<int>(std::ceil((depth + 0.6f) / rise));
    const float slopeEnd = steps * tread;
    std::vector<float> ghats = plan.ghats;
    // The boats below draw random numbers ghat by ghat, so sorting makes the result independent of
    // the order in which the plan lists them.
    std::sort(ghats.begin(), ghats.end());
    const auto inGhat = [&](float x) {
        for (float g : ghats)
            if (x > g - ghatHalf - 0.01f && x < g + ghatHalf + 0.01f) return true;
        return false;
    };
    // Between the ghats: a low embankment wall along the top, then a muddy slope to the water.
    const UvRect stone = cellUv(Cell::StoneSteps), mud = cellUv(Cell::MudBank);
    // Cuts the bank at the sides of the ghats. For a bank from 0 to 40 with a ghat at 20, the cuts
    // are 0, 14, 26 and 40, and only 0 to 14 and 26 to 40 get a wall.
    std::vector<float> cuts{x0, x1};
    for (float g : ghats) {
        cuts.push_back(std::clamp(g - ghatHalf, x0, x1));
        cuts.push_back(std::clamp(g + ghatHalf, x0, x1));
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float a = cuts[i], c = cuts[i + 1];
        // Testing the middle of a span against all ghats also copes with ghats that overlap; the
        // length test drops the empty spans left by clamping or by equal cuts.
        if (c - a < 0.05f || inGhat((a + c) / 2)) continue;
        // Built in lengths of up to 4 m, with the last cut short, so the stone and mud pictures
        // are not drawn out over the whole span.
        for (float x = a; x < c - 0.01f; x += 4) {
            const float xe = std::min(c, x + 4);
            b.setColor(Color::hex(0xd8cbb0));
            // Parapet: street-side face, cap, river-side face.
            b.panel(Vec3(x, 0, 0), Vec3(xe - x, 0, 0), Vec3(0, 0.7f, 0), stone.sub(0, 0, 1, 0.5f),
                    Vec4(0.7f, 1, 1, 0.7f));
            b.panel(Vec3(x, 0.7f, 0), Vec3(xe - x, 0, 0), Vec3(0, 0, 0.35f), stone.sub(0, 0.5f, 1, 0.6f));
            b.panel(Vec3(xe, 0, 0.35f), Vec3(x - xe, 0, 0), Vec3(0, 0.7f, 0), stone.sub(0, 0, 1, 0.5f));
            // The slope, darker and wetter towards the water.
            b.setColor(Color(1, 1, 1, 1));
            // Seen from the water, +x runs to the left.
            b.quad(Vec3(xe, water - 0.4f, slopeEnd + 0.5f), Vec3(xe, 0, 0.35f), Vec3(x, 0, 0.35f),
                   Vec3(x, water - 0.4f, slopeEnd + 0.5f), mud, Vec4(0.6f, 1, 1, 0.6f));
        }
        // Wall ends where a ghat opens.
        b.setColor(Color::hex(0xd8cbb0));
        // The ends of the bank itself stay open; an end face is added only where the span stops at
        // a ghat.
        if (a > x0)
            b.panel(Vec3(a, 0, 0.35f), Vec3(0, 0, -0.35f), Vec3(0, 0.7f, 0), stone.sub(0, 0, 0.1f, 0.5f));
        if (c < x1) b.panel(Vec3(c, 0, 0), Vec3(0, 0, 0.35f), Vec3(0, 0.7f, 0), stone.sub(0, 0, 0.1f, 0.5f));
    }
    // Ghats: broad flights of stone steps into the water, walled at the sides.
    for (float g : ghats) {
        const float ga = std::max(x0, g - ghatHalf), gb = std::min(x1, g + ghatHalf);
        // A ghat cut down to less than a metre by the end of the bank gets no steps and no
        // anchors.
        if (gb - ga < 1) continue;
        for (int k = 0; k < steps; ++k) {
            // Step 0 is level with the street; each later one is 0.3 m lower and 0.45 m further
            // out.
            const float y0 = -rise * static_cast<float>(k), z0 = tread * static_cast<float>(k);
            b.setColor(Color::hex(0xefe4cc));
            // Darkens the steps from about 0.4 m above the water downwards. At depth 1, step 1
            // stays dry and step 3, at -0.9, is wet.
            const float wet = k * rise > depth - 0.4f ? 0.7f : 1.0f;
            // Read before the step is added, so that the tint reaches this step and leaves earlier
            // geometry alone.
            const std::size_t first = b.vertexCount();
            tiledStrip(b, Vec3(ga, y0, z0), Vec3(gb - ga, 0, 0), Vec3(0, 0, tread), stone.sub(0, 0.5f, 1, 1),
                       3);
            b.panel(Vec3(gb, y0 - rise, z0 + tread), Vec3(ga - gb, 0, 0), Vec3(0, rise, 0),
                    stone.sub(0, 0, 1, 0.45f), Vec4(0.7f, 1, 1, 0.7f));
            if (wet < 1) b.tint(first, Color(wet, wet * 1.02f, wet * 0.95f, 1));
        }
        // Side walls that hold the flight, stepping down with it.
        b.setColor(Color::hex(0xd8cbb0));
        for (float x : {ga, gb}) {
            // Seen from the steps and from the slope beside them: both faces.
            const float top = 0.7f;
            // The top edge slopes from 0.7 above the street to 0.3 below where a drop of just the
            // water's depth would put it: at depth 1 that is -0.6, over a foot at -1.6.
            const Vec3 t0(x, top, 0), t1(x, top - depth - 0.3f, slopeEnd + 0.5f);
            const Vec3 b0(x, water - 0.6f, 0), b1(x, water - 0.6f, slopeEnd + 0.5f);
            // The same four corners in opposite order, because a quad shows on one side only. The
            // factors 0.6 belong to the lower corners and darken the foot.
            b.quad(b1, t1, t0, b0, stone, Vec4(0.6f, 1, 1, 0.6f));
            b.quad(b0, t0, t1, b1, stone, Vec4(0.6f, 1, 1, 0.6f));
        }
        // The size holds the clamped width and the length of the flight. Two boat anchors follow
        // at water level, beyond the ghat's sides and past its last step.
        m.anchors.push_back({"ghat", Vec3(g, 0, 0.3f), Vec3(0, 0, 1), Vec2(gb - ga, slopeEnd)});
        for (float side : {-1.0f, 1.0f})
            m.anchors.push_back(
                {"boat",
                 Vec3(g + side * (ghatHalf + rng.floatRange(2, 6)), water, slopeEnd + rng.floatRange(2, 5)),
                 engine::normalizeSafe(Vec3(rng.floatRange(-0.4f, 0.4f), 0, 1)), Vec2(6, 1.6f)});
    }
    // The far shore: a sandy slope and a flat of earth with trees.
    const float far = plan.width;
    b.setColor(Color::hex(0xcab48a));
    // Reaches about 60 m past both ends of the bank so that the far shore does not stop in view.
    // The slope starts 0.3 m under water.
    for (float x = x0 - 60; x < x1 + 60; x += 15) {
        b.quad(Vec3(x, water - 0.3f, far), Vec3(x, 0.4f, far + 10), Vec3(x + 15, 0.4f, far + 10),
               Vec3(x + 15, water - 0.3f, far), cellUv(Cell::Dirt), Vec4(0.7f, 1, 1, 0.7f));
        b.quad(Vec3(x, 0.4f, far + 10), Vec3(x, 0.6f, far + 45), Vec3(x + 15, 0.6f, far + 45),
               Vec3(x + 15, 0.4f, far + 10), cellUv(Cell::Dirt));
    }
    // Uneven gaps of 7 to 16 m keep the anchors from forming a row. They stand 12 to 35 m behind
    // the shoreline, on the flat part.
    for (float x = x0 - 40; x < x1 + 40; x += rng.floatRange(7, 16))
        m.anchors.push_back({"shore", Vec3(x, 0.5f, far + rng.floatRange(12, 35)), Vec3(0, 0, -1), Vec2(0)});
    // The river bed under the water, so the shallows show mud rather than sky.
    b.setColor(Color(0.5f, 0.5f, 0.45f, 1));
    b.panel(Vec3(x0 - 60, water - 1.2f, slopeEnd), Vec3(x1 - x0 + 120, 0, 0), Vec3(0, 0, far - slopeEnd),
            cellUv(Cell::MudBank));
    m.near = b.buildShared();

    MeshBuilder wb("river water");
    const UvRect ripples = cellUv(Cell::WaterRipples);
    // The sheet begins at z = 0.2, beneath the slope and the steps, so the waterline appears
    // wherever they cut its plane. It is a mesh of its own, apart from the bank.
    tiledStrip(wb, Vec3(x0 - 60, water, 0.2f), Vec3(x1 - x0 + 120, 0, 0), Vec3(0, 0, far + 0.5f), ripples,
               10);
    out.water = wb.buildShared();
    return out;
}

Model buildEdgeWall(const std::vector<Vec2>& path, float height, std::uint32_t seed) {
    engine::Random rng(seed * 3571u + 13u);
    MeshBuilder b("edge wall");
    // Drawn once, so the whole wall is either brick or plaster however often the path bends.
    const bool brick = rng.chance(0.5f);
    const UvRect face = cellUv(brick ? Cell::BrickOld : Cell::PlasterDamp);
    const Color wash = brick ? Color(1, 1, 1, 1) : Color::hex(0xd9c9a0);
    const float h = std::max(1.0f, height);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 d2 = path[i + 1] - path[i];
        const float len = glm::length(d2);
        if (len < 0.01f) continue;
        const Vec3 fwd = Vec3(d2.x, 0, d2.y) / len, left = -glm::cross(engine::kUp, fwd);
        // Pieces are about 3 m long and fill the segment exactly: 7 m gives two of 3.5 m.
        const int n = std::max(1, static_cast<int>(std::round(len / 3)));
        const float step = len / static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
            const Vec3 a = ground(path[i]) + fwd * (step * static_cast<float>(k));
            // The face looks left of the path; a panel faces cross(up, right), so run it backwards.
            b.setColor(wash);
            // One picture covers 3 m of height. A lower wall shows part of it, and a higher one
            // stretches it.
            b.panel(a + fwd * step, -fwd * step, Vec3(0, h, 0), face.sub(0, 0, 1, std::min(1.0f, h / 3)),
                    Vec4(0.7f, 1, 1, 0.7f));
            if (rng.chance(0.25f)) {
                b.setColor(Color(1, 1, 1, 1));
                // At most 0.6 + 0.33 = 0.93, so the slice stays inside the posters' cell. The
                // poster hangs 1 cm off the wall, and since the wall is at least 1 m high its
                // height of h - 0.7 stays positive.
                const float s0 = rng.floatRange(0, 0.6f);
                b.panel(a + fwd * (step * 0.85f) + left * 0.01f + Vec3(0, 0.5f, 0), -fwd * (step * 0.7f),
                        Vec3(0, std::min(1.5f, h - 0.7f), 0),
                        cellUv(Cell::Posters).sub(s0, 0, s0 + 0.33f, 0.66f));
            }
            // A coping along the top, with broken glass the way yard walls have it.
            b.setColor(Color::hex(0xb8b0a0));
            // The box wants a low and a high corner, so min and max sort the ends whichever way
            // the path runs.
            b.box(glm::min(a, a + fwd * step) + Vec3(-0.0f, h, 0) + glm::min(left * 0.15f, -left * 0.15f),
                  glm::max(a, a + fwd * step) + Vec3(0, h + 0.12f, 0) + glm::max(left * 0.15f, -left * 0.15f),
                  cellUv(Cell::Concrete).sub(0, 0, 1, 0.1f), kNoBottom);
        }
    }
    Model m;
    m.near = b.buildShared();
    return m;
}

Model buildSkyline(Vec2 center, float radius, float fromDeg, float toDeg, std::uint32_t seed) {
    engine::Random rng(seed * 15485863u + 21u);
    MeshBuilder b("skyline");
    const Color hazeNear = Color::hex(0x7d8894), hazeFar = Color::hex(0xa9b3bb);
    const UvRect grain = cellUv(Cell::Grain);
    // Reversed angles are swapped, not wrapped. An arc across zero has to be given as 350 to 370;
    // 350 to 10 would become 10 to 350, the long way round.
    if (toDeg < fromDeg) std::swap(fromDeg, toDeg);
    // Rows of roofs: nearer ones darker and lower, farther ones paler and taller.
    for (int ring = 0; ring < 2; ++ring) {
        const float r0 = radius + ring * 35.0f;
        for (float a = fromDeg; a < toDeg; a += rng.floatRange(2.5f, 5.0f)) {
            const float rr = r0 + rng.floatRange(-6, 6);
            // Angle 0 points along +z and 90 along +x, seen from the centre.
            const Vec3 p(center.x + std::sin(a * engine::kDeg2Rad) * rr, 0,
                         center.y + std::cos(a * engine::kDeg2Rad) * rr);
            const float w = rng.floatRange(8, 18), h = rng.floatRange(6, 20) + ring * 8,
                        d = rng.floatRange(6, 12);
            // While `g` lives, coordinates are relative to this building and turned with it. It
            // needs a name, or the placement would end at once.
            const auto g = b.place(p, a);
            // The near ring takes 0 to 0.3 of the haze and the far ring 0.6 to 0.9, so their
            // shades never overlap.
            b.setColor(lerp(hazeNear, hazeFar, ring * 0.6f + rng.floatRange(0, 0.3f)));
            b.box(Vec3(-w / 2, 0, 0), Vec3(w / 2, h, d), grain, kNoBottom);
            if (rng.chance(0.4f)) b.box(Vec3(-1, h, 2), Vec3(0.2f, h + 1.4f, 3.2f), grain, kNoBottom);
            if (rng.chance(0.25f)) {
                // A palm's crown over the roofs.
                b.box(Vec3(w / 2 + 0.5f, 0, 1), Vec3(w / 2 + 0.9f, h + 6, 1.4f), grain, kNoBottom);
                // The fronds use the cutout surface. It must be set back afterwards, or the next
                // buildings would land on it too.
                b.setSurface(Surface::Cutout);
                for (int f = 0; f < 4; ++f) {
                    const float ang = f * 90.0f + 45;
                    // Nested inside the building's placement, so the crown moves and turns with
                    // it. Four fronds stand 90 degrees apart.
                    const auto fg = b.place(Vec3(w / 2 + 0.7f, h + 6, 1.2f), ang);
                    b.panel(Vec3(0, -1.2f, 0), Vec3(0, 0, 4.5f), Vec3(0, 1.8f, 0), cellUv(Cell::PalmFrond));
                }
                b.setSurface(Surface::Opaque);
            }
        }
    }
    // A dome and a minaret stand out against the sky.
    const float ad = fromDeg + (toDeg - fromDeg) * rng.floatRange(0.3f, 0.7f);
    const Vec3 dome(center.x + std::sin(ad * engine::kDeg2Rad) * (radius + 20), 0,
                    center.y + std::cos(ad * engine::kDeg2Rad) * (radius + 20));
    b.setColor(Color::hex(0xb9bfc0));
    b.cylinder(dome, 9, 9, 14, 12, grain, false);
    // Radius and height, set on a drum 14 m high. It starts at 9.5, a little wider than the drum's
    // 9, which forms an eave, and closes at 25 m, where the spire stands.
    const engine::Vec2 domeProfile[] = {{9.5f, 0}, {9.2f, 3}, {7.8f, 6.5f}, {5.2f, 9}, {2, 10.6f}, {0, 11}};
    b.lathe(dome + Vec3(0, 14, 0), domeProfile, 12, grain);
    b.cylinder(dome + Vec3(0, 25, 0), 0.15f, 0.05f, 3, 4, grain, false);
    // The offset is at right angles to the line from the centre, so the minaret shows beside the
    // dome and not behind it; 16 m clears the dome's 9.5 m radius.
    const Vec3 minaret =
        dome + Vec3(std::cos(ad * engine::kDeg2Rad) * 16, 0, -std::sin(ad * engine::kDeg2Rad) * 16);
    b.cylinder(minaret, 1.6f, 1.3f, 32, 8, grain, false);
    const engine::Vec2 balcony[] = {{1.3f, 0}, {2.2f, 0.6f}, {2.2f, 1.2f}, {1.1f, 1.3f}};
    // The profile begins and ends inside the shaft, which is about 1.35 m in radius at this
    // height, so no gap opens round the balcony.
    b.lathe(minaret + Vec3(0, 26, 0), balcony, 8, grain);
    const engine::Vec2 cap[] = {{1.2f, 0}, {1.2f, 2.5f}, {1.4f, 3}, {1, 4.2f}, {0, 5.5f}};
    b.lathe(minaret + Vec3(0, 32, 0), cap, 8, grain);
    Model m;
    m.near = b.buildShared();
    return m;
}

}  // namespace content::art
