// The lane graph of a crossroads: lanes cut where they cross, joined up by turns that meet them
// exactly, turning circles at the ends, which turns cross which, and lanes bent round something
// parked in them.
#include <gtest/gtest.h>

#include "traffic_fixture.hpp"

namespace {

using namespace traffic_test;
using facilities::traffic::EdgeKind;
using facilities::traffic::LaneGraph;
using facilities::traffic::TurnWay;

LaneGraph crossroads() { return LaneGraph::build(crossroadLanes(), crossroadJunctions()); }

/// The turn from the lane `from` (index in crossroadLanes) onto the lane `to`.
int turn(const LaneGraph& g, int from, int to) {
    for (int t : g.turnsOf(0)) {
        const auto& e = g.edge(t);
        if (e.lane == from && g.edge(e.next.front()).lane == to) return t;
    }
    return -1;
}

TEST(LaneGraph, CrossroadsAreCutAtTheBoxAndJoinedWhereTheyMeet) {
    const LaneGraph g = crossroads();
    int roads = 0, turns = 0, circles = 0;
    for (int e = 0; e < g.edgeCount(); ++e) {
        const auto& x = g.edge(e);
        roads += x.kind == EdgeKind::Road;
        turns += x.kind == EdgeKind::Turn;
        circles += x.kind == EdgeKind::Round;
        // Whatever follows starts exactly where this ends.
        for (int n : x.next) EXPECT_LT(engine::distance(x.points.back(), g.edge(n).points.front()), 1e-3f);
        if (x.kind == EdgeKind::Road) {
            // No road edge reaches into the box.
            for (const Vec3& p : x.points)
                EXPECT_FALSE(std::fabs(p.x) < kBox - 1e-3f && std::fabs(p.z) < kBox - 1e-3f);
            EXPECT_FALSE(x.next.empty()) << "every end of this town turns round or crosses";
        }
    }
    EXPECT_EQ(roads, 8);
    // Four ways in, each straight on, left or right; and a turning circle at each road's end.
    EXPECT_EQ(turns, 12);
    EXPECT_EQ(circles, 4);
    EXPECT_EQ(static_cast<int>(g.turnsOf(0).size()), 12);
}

TEST(LaneGraph, TurnsKnowTheirWayTheirSpeedAndWhichOthersTheyCross) {
    const LaneGraph g = crossroads();
    // Lanes: 0 east, 1 west, 2 north, 3 south.
    const int eastOn = turn(g, 0, 0), eastLeft = turn(g, 0, 2), eastRight = turn(g, 0, 3);
    const int westOn = turn(g, 1, 1), westLeft = turn(g, 1, 3), northOn = turn(g, 2, 2);
    const int northLeft = turn(g, 2, 1), southLeft = turn(g, 3, 0);
    for (int t : {eastOn, eastLeft, eastRight, westOn, westLeft, northOn, northLeft, southLeft})
        ASSERT_GE(t, 0);
    EXPECT_EQ(g.edge(eastOn).way, TurnWay::Straight);
    EXPECT_EQ(g.edge(eastLeft).way, TurnWay::Left);
    EXPECT_EQ(g.edge(eastRight).way, TurnWay::Right);
    // Keeping left, the left turn is the tight one near the kerb and the slowest.
    EXPECT_LT(g.edge(eastLeft).speedLimit, g.edge(eastRight).speedLimit);
    EXPECT_LT(g.edge(eastRight).speedLimit, g.edge(eastOn).speedLimit);
    EXPECT_EQ(g.edge(eastOn).speedLimit, 12);

    const struct {
        int a, b;
        bool cross;
        const char* why;
    } cases[] = {
        {eastOn, westOn, false, "the two directions of one road"},
        {eastOn, northOn, true, "straight across each other"},
        {eastLeft, westLeft, false, "opposite left turns keep to their own corners"},
        {eastRight, westOn, true, "a right turn cuts across the oncoming lane"},
        {eastOn, eastLeft, true, "two ways from the same lane start together"},
        {northLeft, westOn, true, "both join the west lane"},
        {northLeft, eastOn, false, "a tight left turn stays clear of the far lane"},
        {southLeft, eastOn, true, "both join the east lane"},
    };
    for (const auto& c : cases) EXPECT_EQ(g.conflicts(c.a, c.b), c.cross) << c.why;
    EXPECT_FALSE(g.conflicts(eastOn, eastOn));
}

TEST(LaneGraph, EndsTurnRoundWithinTheRoadOrLeaveIt) {
    auto lanes = crossroadLanes();
    lanes[0].leavesAtEnd = true;  // the east lane runs out of the town
    const LaneGraph g = LaneGraph::build(lanes, crossroadJunctions());
    for (int e = 0; e < g.edgeCount(); ++e) {
        const auto& x = g.edge(e);
        if (x.kind != EdgeKind::Round) continue;
        const auto& in = g.edge(x.previous.front());
        EXPECT_TRUE(in.deadEnd);
        // The circle comes back on the other lane, and bulges no further than the road's end.
        EXPECT_NE(g.edge(x.next.front()).lane, in.lane);
        for (const Vec3& p : x.points) EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.z)), kReach + 1e-3f);
        EXPECT_LT(x.speedLimit, 5);
    }
    // East's far end leaves; the west lane that would have come back there starts cold.
    const auto end = g.nearest({kReach, 0, kOffset});
    EXPECT_TRUE(g.edge(end.edge).leaves);
    EXPECT_TRUE(g.edge(end.edge).next.empty());
}

TEST(LaneGraph, LanesBendRoundWhatIsParkedInThemButNotRoundWalls) {
    LaneGraph g = crossroads();
    const auto at = g.nearest({-50, 0, kOffset});
    ASSERT_GE(at.edge, 0);
    const Vec3 start = g.edge(at.edge).points.front(), end = g.edge(at.edge).points.back();
    // A car parked at the north kerb, half into the east lane.
    engine::Bounds parked{{-52, 0, 2.6f}, {-48, 1.4f, 4.2f}};
    ASSERT_TRUE(g.bendAround(at.edge, {parked}, 0.9f, 0.3f, 2.5f));
    const auto& e = g.edge(at.edge);
    EXPECT_LT(engine::distance(e.points.front(), start), 1e-3f);
    EXPECT_LT(engine::distance(e.points.back(), end), 1e-3f);
    for (float x = -52; x <= -48; x += 0.5f) {
        const auto p = g.nearest({x, 0, 1.0f});
        ASSERT_EQ(p.edge, at.edge);
        EXPECT_LE(g.pointAt(p.edge, p.s).z + 0.9f + 0.3f, 2.6f + 1e-2f) << "at x " << x;
    }
    // Past the car and its easing, the lane is back where it was.
    EXPECT_NEAR(g.pointAt(at.edge, g.nearest({-30, 0, kOffset}).s).z, kOffset, 1e-3f);
    // A wall across the whole road is not bent round.
    const auto other = g.nearest({50, 0, kOffset});
    EXPECT_FALSE(g.bendAround(other.edge, {engine::Bounds{{49, 0, -8}, {51, 3, 8}}}, 0.9f, 0.3f, 2.5f));
}

TEST(LaneGraph, SpansThroughATurnedBox) {
    const LaneGraph g = crossroads();
    const auto at = g.nearest({-50, 0, kOffset});
    // A box 2 m long across the lane, turned 90 degrees: then 2 m along x.
    const auto spans = g.spansThrough(at.edge, {-50, kOffset}, {5, 1}, 90);
    ASSERT_EQ(spans.size(), 1u);
    const float from = g.nearest({-51, 0, kOffset}).s, to = g.nearest({-49, 0, kOffset}).s;
    EXPECT_NEAR(spans[0].first, from, 1e-2f);
    EXPECT_NEAR(spans[0].second, to, 1e-2f);
    EXPECT_TRUE(g.spansThrough(at.edge, {-50, 20}, {5, 1}, 0).empty());
}

}  // namespace
