/*
 * Cuts drawn lanes at the junction boxes into a graph of directed edges: roads outside the boxes,
 * turns through them, and half circles that join a road's open end to one heading back. build
 * makes the roads and straight-on edges, then adds turns between lanes, turn circles and
 * conflicts, and caps the speeds of curves last. Edges name each other by their index in edges_,
 * so edges are appended and never removed or reordered. Positions along an edge are distances
 * looked up in its at list, which measure must rebuild whenever the points change. Box, gap and
 * nearest tests ignore height.
 */
#include "facilities/traffic/lane_graph.hpp"

#include <algorithm>
#include <cmath>

namespace facilities::traffic {

using engine::Vec2;
using engine::Vec3;

namespace {

// In the Vec2 values made here, y holds the world's z.
Vec2 flat(const Vec3& p) { return {p.x, p.z}; }

float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(flat(a) - flat(b)); }

/// Liang-Barsky: the part [t0, t1] of a..b inside the box lo..hi, or false.
bool clip(Vec2 a, Vec2 b, Vec2 lo, Vec2 hi, float& t0, float& t1) {
    t0 = 0;
    t1 = 1;
    const Vec2 d = b - a;
    // One entry for each side of the box: p tells whether the segment heads in (negative) or out
    // (positive) across that side, q how far a lies inside it. From x = -10 to 10 with a box from
    // -5 to 5, the first side gives -5 / -20 = 0.25 for t0 and the second 15 / 20 = 0.75 for t1.
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side, so the division is skipped: the segment is either outside it for
        // its whole length or not limited by it.
        if (std::fabs(p[i]) < 1e-9f) {
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Equality passes, so a segment that only touches the box counts, with a part of zero
        // length.
        if (t0 > t1) return false;
    }
    return true;
}

// Distance from the first point to each point, with one entry for each; the last entry is the
// whole length.
std::vector<float> cumulative(const std::vector<Vec3>& pts) {
    std::vector<float> at(pts.size(), 0);
    for (std::size_t i = 1; i < pts.size(); ++i) at[i] = at[i - 1] + engine::distance(pts[i - 1], pts[i]);
    return at;
}

Vec3 along(const std::vector<Vec3>& pts, const std::vector<float>& at, float s) {
    if (pts.empty()) return Vec3(0);
    if (s <= 0) return pts.front();
    if (s >= at.back()) return pts.back();
    // Since s now lies strictly between 0 and the length, the first entry beyond it has an index
    // of at least 1 and within the list. With at = {0, 4, 10} and s = 7, i is 2 and t is 3 / 6,
    // halfway along the second segment.
    const auto it = std::upper_bound(at.begin(), at.end(), s);
    const std::size_t i = static_cast<std::size_t>(it - at.begin());
    const float span = at[i] - at[i - 1];
    const float t = span > 0 ? (s - at[i - 1]) / span : 0;
    return pts[i - 1] + (pts[i] - pts[i - 1]) * t;
}

/// The part of a polyline from s0 to s1.
std::vector<Vec3> slice(const std::vector<Vec3>& pts, const std::vector<float>& at, float s0, float s1) {
    // Both ends are interpolated, and original points within a millimetre of them are left out so
    // no tiny segment arises. The result has at least two points, which startDirection and
    // endDirection need.
    std::vector<Vec3> out{along(pts, at, s0)};
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (at[i] > s0 + 1e-3f && at[i] < s1 - 1e-3f) out.push_back(pts[i]);
    out.push_back(along(pts, at, s1));
    return out;
}

Vec3 startDirection(const LaneEdge& e) { return engine::normalizeSafe(e.points[1] - e.points[0]); }
Vec3 endDirection(const LaneEdge& e) {
    return engine::normalizeSafe(e.points[e.points.size() - 1] - e.points[e.points.size() - 2]);
}

std::vector<Vec3> bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float spacing) {
    // The control polygon is at least as long as the curve, so the pieces average no more than
    // spacing. A rough length of 12 at spacing 0.5 gives 24 pieces and 25 points.
    const float rough = engine::distance(p0, p1) + engine::distance(p1, p2) + engine::distance(p2, p3);
    const int n = std::max(8, static_cast<int>(std::ceil(rough / spacing)));
    std::vector<Vec3> out;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
    return out;
}

/// The tightest radius along a polyline, from the circle through each three points in a row.
float tightestRadius(const std::vector<Vec3>& pts) {
    float r = INFINITY;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        const Vec2 a = flat(pts[i - 1]), b = flat(pts[i]), c = flat(pts[i + 1]);
        // Twice the triangle's area, so the circle's radius is the product of the sides over 2 *
        // cross. Points (0,0), (1,0), (1,1) give 1.414 / 2, about 0.71. Three points in line have
        // no such circle and are skipped, so a straight line returns infinity.
        const float cross = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        if (cross < 1e-6f) continue;
        r = std::min(r, glm::length(b - a) * glm::length(c - b) * glm::length(c - a) / (2 * cross));
    }
    return r;
}

/// Left of a direction on the ground (+z's left is -x).
Vec3 leftOf(const Vec3& d) { return engine::normalizeSafe(Vec3(-d.z, 0, d.x)); }

}  // namespace

void LaneGraph::measure(LaneEdge& e) {
    e.at = cumulative(e.points);
    e.length = e.at.empty() ? 0 : e.at.back();
    // A stop line that is unset, negative or past the end falls back to the edge's end.
    if (e.stopLine <= 0 || e.stopLine > e.length) e.stopLine = e.length;
}

// Both directions are recorded together, so next and previous always mirror each other.
void LaneGraph::link(int from, int to) {
    edges_[static_cast<std::size_t>(from)].next.push_back(to);
    edges_[static_cast<std::size_t>(to)].previous.push_back(from);
}

LaneGraph LaneGraph::build(const std::vector<LaneDesign>& lanes, const std::vector<JunctionDesign>& junctions,
                           const LaneGraphSettings& settings) {
    LaneGraph g;
    g.junctions_ = junctions;
    // One list of turns for each junction, under the same index as in junctions.
    g.turns_.assign(junctions.size(), {});

    for (std::size_t li = 0; li < lanes.size(); ++li) {
        const LaneDesign& lane = lanes[li];
        // Points within a millimetre of the last one kept are dropped, since a segment without
        // length has no direction.
        std::vector<Vec3> pts;
        for (const Vec3& p : lane.points)
            if (pts.empty() || engine::distance(pts.back(), p) > 1e-3f) pts.push_back(p);
        // A skipped lane still uses up its index, so the lane number on an edge keeps matching the
        // design list.
        if (pts.size() < 2) continue;
        const std::vector<float> at = cumulative(pts);
        if (at.back() < 1) continue;

        // The stretches of this lane inside each junction box, in order along it.
        struct Inside {
            float from, to;
            int junction;
        };
        std::vector<Inside> inside;
        for (std::size_t j = 0; j < junctions.size(); ++j) {
            const Vec2 lo = junctions[j].center - junctions[j].halfSize,
                       hi = junctions[j].center + junctions[j].halfSize;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                float t0, t1;
                if (!clip(flat(pts[i]), flat(pts[i + 1]), lo, hi, t0, t1)) continue;
                const float span = at[i + 1] - at[i];
                const float a = at[i] + t0 * span, b = at[i] + t1 * span;
                // A bend inside the box splits the stretch over two segments, which are joined
                // here. With points at 0, 10 and 20 and a box over 5 to 15, the pieces 5..10 and
                // 10..15 become 5..15. A lane that leaves the box and comes back gets two entries.
                if (!inside.empty() && inside.back().junction == static_cast<int>(j) &&
                    a <= inside.back().to + 1e-3f)
                    inside.back().to = std::max(inside.back().to, b);
                else
                    inside.push_back({a, b, static_cast<int>(j)});
            }
        }
        // The stretches were gathered junction by junction; the walk below needs them in the order
        // the lane meets them.
        std::sort(inside.begin(), inside.end(),
                  [](const Inside& x, const Inside& y) { return x.from < y.from; });

        // The road edges between them.
        float from = 0;
        // A junction of -1 marks an end of the lane in the open, outside any box.
        int fromJunction = -1;
        int arriving = -1;  // the road edge that arrived at the last junction box, for straight on
        auto addRoad = [&](float s0, float s1, int j0, int j1) {
            LaneEdge e;
            e.kind = EdgeKind::Road;
            e.points = slice(pts, at, s0, s1);
            e.width = lane.width;
            e.speedLimit = lane.speedLimit;
            e.priority = lane.priority;
            e.lane = static_cast<int>(li);
            e.fromJunction = j0;
            e.toJunction = j1;
            e.leaves = j1 < 0 && lane.leavesAtEnd;
            g.measure(e);
            // The stop line is held back from the junction, but never past the middle of the edge:
            // with stopLineBack 2, an edge of length 3 stops at 1.5 instead of 1.
            if (j1 >= 0) e.stopLine = std::max(e.length * 0.5f, e.length - settings.stopLineBack);
            g.edges_.push_back(std::move(e));
            return static_cast<int>(g.edges_.size()) - 1;
        };
        // Straight on through a box: the lane's own line, from the edge that arrived at it to
        // the one that leaves it.
        auto addStraight = [&](int fromEdge, int road, int j, float s0, float s1) {
            LaneEdge t;
            t.kind = EdgeKind::Turn;
            t.way = TurnWay::Straight;
            t.points = slice(pts, at, s0, s1);
            t.width = lane.width;
            t.speedLimit = lane.speedLimit;
            t.priority = lane.priority;
            t.lane = static_cast<int>(li);
            t.fromJunction = t.toJunction = j;
            g.measure(t);
            g.edges_.push_back(std::move(t));
            const int ti = g.edgeCount() - 1;
            g.link(fromEdge, ti);
            g.link(ti, road);
            g.turns_[static_cast<std::size_t>(j)].push_back(ti);
        };
        // For a lane of length 50 with a box over 20 to 30, the loop makes the road 0..20 and
        // remembers 20 and 30; the tail after it makes the road 30..50 and the straight edge
        // 20..30 between the two.
        float boxFrom = 0;  // where the lane went into the last box
        for (const Inside& in : inside) {
            int road = -1;
            // A lane that starts inside a box, or a gap of half a metre or less between boxes,
            // gives no road. arriving then becomes -1, so the next road gets no straight edge
            // leading into it.
            if (in.from - from > 0.5f) road = addRoad(from, in.from, fromJunction, in.junction);
            if (road >= 0 && arriving >= 0 && g.edge(arriving).toJunction == fromJunction)
                addStraight(arriving, road, fromJunction, boxFrom, from);
            arriving = road;
            boxFrom = in.from;
            from = in.to;
            fromJunction = in.junction;
        }
        // A lane that ends inside a box has no tail, so its last road can only go on by turning
        // onto another lane.
        if (at.back() - from > 0.5f) {
            const int road = addRoad(from, at.back(), fromJunction, -1);
            if (arriving >= 0 && fromJunction >= 0 && g.edge(arriving).toJunction == fromJunction)
                addStraight(arriving, road, fromJunction, boxFrom, from);
        }
    }
    // Turns pair roads of different lanes, so every lane must be cut first. Conflicts come after,
    // once each junction's list holds both its straight edges and its turns.
    g.addTurns(settings);
    g.addTurnCircles(settings);
    g.addConflicts(settings);
    for (LaneEdge& e : g.edges_)
        if (e.kind != EdgeKind::Road) {
            const float r = tightestRadius(e.points);
            // The speed at which the tightest bend needs lateralAccel: with 2 and a radius of 8,
            // sqrt(16) = 4. An infinite radius means a straight edge, which keeps its lane's
            // limit.
            if (std::isfinite(r)) e.speedLimit = std::min(e.speedLimit, std::sqrt(settings.lateralAccel * r));
            // Applied last, so the floor also lifts a lane limit that was lower.
            e.speedLimit = std::max(e.speedLimit, 1.5f);
        }
    return g;
}

void LaneGraph::addTurns(const LaneGraphSettings&) {
    // Made first and added after, so the edges looked at stay put.
    struct Made {
        int from, to;
        LaneEdge turn;
    };
    std::vector<Made> made;
    const int n = edgeCount();
    for (int a = 0; a < n; ++a) {
        const LaneEdge& in = edge(a);
        if (in.kind != EdgeKind::Road || in.toJunction < 0) continue;
        for (int d = 0; d < n; ++d) {
            // Going on along the same lane is left out, as build lays those edges from the lane's
            // own line.
            const LaneEdge& out = edge(d);
            if (out.kind != EdgeKind::Road || out.fromJunction != in.toJunction || out.lane == in.lane)
                continue;
            const Vec3 da = endDirection(in), dd = startDirection(out);
            // Turning round inside a junction is not a way anyone drives.
            if (glm::dot(da, dd) < -0.5f) continue;
            const Vec3 p0 = in.points.back(), p3 = out.points.front();
            // On level ground this is the sine of the turning angle, so under 0.3, about 17
            // degrees, counts as straight on; near reversals, whose sine is small too, were
            // dropped above. Heading +z and leaving towards -x gives 0 - 1 * -1 = 1, a left turn.
            const float cross = da.x * dd.z - da.z * dd.x;
            LaneEdge t;
            t.kind = EdgeKind::Turn;
            t.way =
                std::fabs(cross) < 0.3f ? TurnWay::Straight : (cross > 0 ? TurnWay::Left : TurnWay::Right);
            // A quarter circle's handles are about 0.39 of its chord.
            const float handle = engine::distance(p0, p3) * 0.39f;
            t.points = bezier(p0, p0 + da * handle, p3 - dd * handle, p3, 0.6f);
            t.width = std::max(in.width, out.width);
            t.speedLimit = std::min(in.speedLimit, out.speedLimit);
            t.priority = in.priority;
            t.lane = in.lane;
            t.fromJunction = t.toJunction = in.toJunction;
            measure(t);
            made.push_back({a, d, std::move(t)});
        }
    }
    for (Made& m : made) {
        const int j = m.turn.fromJunction;
        edges_.push_back(std::move(m.turn));
        const int ti = edgeCount() - 1;
        link(m.from, ti);
        link(ti, m.to);
        turns_[static_cast<std::size_t>(j)].push_back(ti);
    }
}

void LaneGraph::addTurnCircles(const LaneGraphSettings& s) {
    const int n = edgeCount();
    // Marks roads whose start already has a circle, so no two ends are joined to the same one.
    std::vector<char> taken(static_cast<std::size_t>(n), 0);
    for (int a = 0; a < n; ++a) {
        LaneEdge& in = edges_[static_cast<std::size_t>(a)];
        if (in.kind != EdgeKind::Road || in.toJunction >= 0 || in.leaves) continue;
        const Vec3 da = endDirection(in);
        int best = -1;
        // Starting at the reach means a gap has to be smaller than it to count; after that the
        // nearest start wins.
        float bestGap = s.turnCircleReach;
        for (int d = 0; d < n; ++d) {
            const LaneEdge& out = edge(d);
            if (out.kind != EdgeKind::Road || out.fromJunction >= 0 || out.lane == in.lane ||
                taken[static_cast<std::size_t>(d)])
                continue;
            // The other road must head nearly back the way this one came: -0.8 allows about 37
            // degrees off exactly opposite.
            if (glm::dot(da, startDirection(out)) > -0.8f) continue;
            const float gap = flatDistance(in.points.back(), out.points.front());
            if (gap < bestGap) {
                bestGap = gap;
                best = d;
            }
        }
        // With no road to turn into, the end becomes a place where the lane leaves.
        if (best < 0) {
            in.leaves = true;
            continue;
        }
        LaneEdge& out = edges_[static_cast<std::size_t>(best)];
        // Pull both ends back so the circle stays within the road's end.
        const float r = bestGap * 0.5f, back = r + 1;
        // Each road loses back and must keep at least 2. A gap of 6 gives r = 3 and back = 4, so
        // both need a length of 6.
        if (in.length < back + 2 || out.length < back + 2) {
            in.leaves = true;
            continue;
        }
        taken[static_cast<std::size_t>(best)] = 1;
        in.points = slice(in.points, in.at, 0, in.length - back);
        // A stop line now past the shortened end is moved to it by measure.
        measure(in);
        // The stop line keeps its distance from the far end.
        const float outStop = out.length - out.stopLine;
        out.points = slice(out.points, out.at, back, out.length);
        measure(out);
        out.stopLine = out.length - outStop;
        const Vec3 p0 = in.points.back(), p3 = out.points.front();
        const Vec3 dd = startDirection(out);
        // One cubic with handles of 4/3 r bulges r past its ends: a half circle.
        const float handle = r * 4.0f / 3.0f;
        LaneEdge t;
        t.kind = EdgeKind::Round;
        t.way = TurnWay::Round;
        t.points = bezier(p0, p0 + da * handle, p3 - dd * handle, p3, 0.5f);
        t.width = in.width;
        t.speedLimit = in.speedLimit;
        t.priority = in.priority;
        t.lane = in.lane;
        measure(t);
        in.deadEnd = true;
        // Adding may move the whole vector, so in and out must not be used after this; the links
        // below go by index.
        edges_.push_back(std::move(t));
        // The circle goes into no junction's list, so addConflicts does not compare it with
        // anything.
        const int ti = edgeCount() - 1;
        link(a, ti);
        link(ti, best);
    }
}

void LaneGraph::addConflicts(const LaneGraphSettings& s) {
    for (const auto& turns : turns_)
        for (std::size_t i = 0; i < turns.size(); ++i)
            for (std::size_t k = i + 1; k < turns.size(); ++k) {
                // Each pair at a junction is compared once, by the smallest distance between
                // sampled centre lines; the edges' widths play no part. Turns out of the same road
                // share their first point, so their distance is 0 and they conflict under any
                // positive clearance.
                const LaneEdge& a = edge(turns[i]);
                const LaneEdge& b = edge(turns[k]);
                // Turns are sampled every 0.6 m and straight ones are two points: walk each at
                // half a metre.
                float nearest = INFINITY;
                // The small slack keeps the sample at the very end when rounding puts it just past
                // the length.
                for (float sa = 0; sa <= a.length + 1e-3f; sa += 0.5f) {
                    const Vec2 pa = flat(along(a.points, a.at, sa));
                    for (float sb = 0; sb <= b.length + 1e-3f; sb += 0.5f)
                        nearest = std::min(nearest, glm::length(pa - flat(along(b.points, b.at, sb))));
                }
                // Writes into the lists of both edges, so conflicts gives the same answer
                // whichever of the two is asked about first.
                auto mark = [&](std::vector<int> LaneEdge::*list) {
                    (edges_[static_cast<std::size_t>(turns[i])].*list).push_back(turns[k]);
                    (edges_[static_cast<std::size_t>(turns[k])].*list).push_back(turns[i]);
                };
                if (nearest < s.clearance) mark(&LaneEdge::conflicts);
                // Taking the larger clearance makes every ordinary conflict a wide one too, even
                // if wideClearance is set smaller.
                if (nearest < std::max(s.clearance, s.wideClearance)) mark(&LaneEdge::wideConflicts);
            }
}

bool LaneGraph::conflicts(int a, int b, bool wide) const {
    if (a == b) return false;
    const auto& c = wide ? edge(a).wideConflicts : edge(a).conflicts;
    return std::find(c.begin(), c.end(), b) != c.end();
}

Vec3 LaneGraph::pointAt(int e, float s) const {
    const LaneEdge& x = edge(e);
    return along(x.points, x.at, s);
}

Vec3 LaneGraph::directionAt(int e, float s) const {
    const LaneEdge& x = edge(e);
    if (x.points.size() < 2) return engine::kForward;
    // At a point between two segments this picks the one that follows; at the end it runs past the
    // list and is clamped to the last segment. With at = {0, 4, 10}, s = 4 gives index 2, and s =
    // 10 gives 3, clamped to 2.
    const auto it = std::upper_bound(x.at.begin(), x.at.end(), std::clamp(s, 0.0f, x.length));
    std::size_t i = static_cast<std::size_t>(it - x.at.begin());
    i = std::clamp<std::size_t>(i, 1, x.points.size() - 1);
    return engine::normalizeSafe(x.points[i] - x.points[i - 1]);
}

LaneGraph::Nearest LaneGraph::nearest(const Vec3& p, bool turnsToo) const {
    Nearest best;
    const Vec2 q = flat(p);
    for (int e = 0; e < edgeCount(); ++e) {
        const LaneEdge& x = edge(e);
        if (!turnsToo && x.kind != EdgeKind::Road) continue;
        for (std::size_t i = 0; i + 1 < x.points.size(); ++i) {
            const Vec2 a = flat(x.points[i]), b = flat(x.points[i + 1]);
            const Vec2 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            // The closest spot on the segment as a fraction, held to its two ends; a segment
            // without ground length uses its start.
            const float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0;
            const float d = glm::length(q - (a + ab * t));
            // Height is not compared, so an edge passing above p is as near as one level with it.
            // On a tie the edge found first stays.
            if (d < best.distance) best = {e, x.at[i] + t * (x.at[i + 1] - x.at[i]), d};
        }
    }
    return best;
}

std::vector<std::pair<float, float>> LaneGraph::spansThrough(int e, Vec2 center, Vec2 halfSize,
                                                             float yaw) const {
    const LaneEdge& x = edge(e);
    // Undoing the box's yaw about its centre makes it axis-aligned, so clip can serve here as
    // well.
    const engine::Quat inv = glm::inverse(engine::angleAxis(yaw, engine::kUp));
    auto local = [&](const Vec3& p) {
        const Vec3 l = inv * Vec3(p.x - center.x, 0, p.z - center.y);
        return Vec2(l.x, l.z);
    };
    std::vector<std::pair<float, float>> out;
    for (std::size_t i = 0; i + 1 < x.points.size(); ++i) {
        float t0, t1;
        if (!clip(local(x.points[i]), local(x.points[i + 1]), -halfSize, halfSize, t0, t1)) continue;
        const float span = x.at[i + 1] - x.at[i];
        const float a = x.at[i] + t0 * span, b = x.at[i] + t1 * span;
        // Pieces that continue across a point are joined; an edge that leaves the box and returns
        // gives separate spans, in order along it.
        if (!out.empty() && a <= out.back().second + 1e-3f)
            out.back().second = b;
        else
            out.push_back({a, b});
    }
    return out;
}

bool LaneGraph::bendAround(int e, const std::vector<engine::Bounds>& boxes, float halfWidth, float margin,
                           float maxShift, float ease) {
    LaneEdge& x = edges_[static_cast<std::size_t>(e)];
    // Only roads are bent; turns and circles keep their shape.
    if (x.kind != EdgeKind::Road || boxes.empty() || x.length < 2) return false;
    // Samples every metre, each with the sideways shift it needs on its own.
    const int n = std::max(2, static_cast<int>(std::ceil(x.length)));
    // need is signed: positive shifts to the left, negative to the right, 0 asks for nothing.
    std::vector<float> s(static_cast<std::size_t>(n) + 1), need(s.size(), 0);
    std::vector<Vec3> p(s.size()), left(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = x.length * static_cast<float>(i) / static_cast<float>(n);
        p[i] = pointAt(e, s[i]);
        left[i] = leftOf(directionAt(e, s[i]));
    }
    const float clear = halfWidth + margin;
    bool any = false;
    for (const engine::Bounds& b : boxes) {
        const Vec3 corners[4] = {
            {b.min.x, 0, b.min.z}, {b.max.x, 0, b.min.z}, {b.min.x, 0, b.max.z}, {b.max.x, 0, b.max.z}};
        // Shifts are held back until the whole box has been checked, so one that would take more
        // than maxShift anywhere leaves no half-made bend.
        std::vector<std::pair<std::size_t, float>> wants;
        bool avoidable = true;
        for (std::size_t i = 0; i < s.size() && avoidable; ++i) {
            const Vec3 fwd = directionAt(e, s[i]);
            // The box's extent as seen from this sample: alo to ahi along the road, lo to hi
            // across it with left positive.
            float alo = INFINITY, ahi = -INFINITY, lo = INFINITY, hi = -INFINITY;
            for (const Vec3& c : corners) {
                const Vec3 d = c - Vec3(p[i].x, 0, p[i].z);
                const float a = glm::dot(d, Vec3(fwd.x, 0, fwd.z)), l = glm::dot(d, left[i]);
                alo = std::min(alo, a);
                ahi = std::max(ahi, a);
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
            if (alo > 0 || ahi < 0 || hi < -clear || lo > clear) continue;
            // The shift that leaves exactly clear on either side; the smaller is taken. A box from
            // -0.5 to 1 with clear 1.5 needs 2.5 to the left or -2 to the right, so the sample
            // moves 2 to the right.
            const float toLeft = hi + clear, toRight = lo - clear;
            const float shift = std::fabs(toLeft) < std::fabs(toRight) ? toLeft : toRight;
            if (std::fabs(shift) > maxShift)
                avoidable = false;
            else
                wants.push_back({i, shift});
        }
        if (!avoidable) continue;
        // Where several boxes affect one sample the larger shift wins; shifts are not added up.
        for (auto [i, shift] : wants)
            if (std::fabs(shift) > std::fabs(need[i])) need[i] = shift;
        any = any || !wants.empty();
    }
    if (!any) return false;
    // Ease each sample's shift out to its neighbours, and to nothing at the edge's two ends.
    std::vector<Vec3> bent(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        float off = 0;
        for (std::size_t j = 0; j < s.size(); ++j) {
            if (need[j] == 0) continue;
            // The weight is 1 at the sample itself and falls to 0 at a distance of ease. A need of
            // 2 with ease 8 gives 1 at 4 metres away. The strongest pull is used rather than the
            // sum, so close samples do not pile up.
            const float w = engine::smoothStep(0, 1, 1 - std::fabs(s[i] - s[j]) / ease);
            if (std::fabs(need[j] * w) > std::fabs(off)) off = need[j] * w;
        }
        // Fades over the last 2 metres, half at 1 and nothing at the end, so the edge still meets
        // the edges linked to it.
        off *= engine::clamp01(std::min(s[i], x.length - s[i]) / 2);
        bent[i] = p[i] + left[i] * off;
    }
    x.points = std::move(bent);
    // Taken before measure replaces the length, so the stop line keeps its distance from the end
    // on the longer, bent road. Into a junction it is again held to the second half; elsewhere it
    // goes to the end.
    const float stopBack = x.length - x.stopLine;
    measure(x);
    x.stopLine = x.toJunction >= 0 ? std::max(x.length * 0.5f, x.length - stopBack) : x.length;
    return true;
}

}  // namespace facilities::traffic
