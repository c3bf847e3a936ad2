#pragma once
/// The roads as traffic sees them: lanes cut into edges where they cross junctions, turns that
/// join an edge arriving at a junction to each edge leaving it, turning circles at dead ends,
/// and which turns of a junction cross each other.
///
/// Lanes carry the town's rule of the road: each lane is one direction, driven from its first
/// point to its last, so keeping to one side is in the lane data, not here. Edges meet exactly:
/// each turn starts where its arriving edge ends and ends where its leaving edge starts.
#include <vector>

#include "engine/math/math.hpp"

namespace facilities::traffic {

/// One direction of a road.
struct LaneDesign {
    std::vector<engine::Vec3> points;
    /// Metres; vehicles keep to the middle.
    float width = 3;
    /// Metres per second.
    float speedLimit = 11;
    /// Right of way at junctions: vehicles on a higher one go first.
    int priority = 0;
    /// Vehicles reaching the last point leave the roads there (into the haze past the town's
    /// edge) instead of turning round.
    bool leavesAtEnd = false;
};

/// Where roads meet: the box (on the ground, x and z) that the lanes' crossings share.
struct JunctionDesign {
    engine::Vec2 center{0};
    engine::Vec2 halfSize{0};
};

struct LaneGraphSettings {
    /// Vehicles waiting to enter a junction stop this far before its box (behind the crossing).
    float stopLineBack = 2;
    /// Sideways acceleration a vehicle allows itself in a turn: sets each turn's speed.
    float lateralAccel = 3.5f;
    /// A lane's end and an opposite lane's start at most this far apart are joined by a turning
    /// circle; farther, the end is where vehicles leave.
    float turnCircleReach = 12;
    /// Two turns of a junction whose middles come closer than this cross each other; for a long
    /// vehicle, which swings wide of its lane, the second.
    float clearance = 2.4f;
    float wideClearance = 4.5f;
};

enum class EdgeKind {
    Road,   ///< a stretch of a lane between junctions
    Turn,   ///< across a junction box, from an arriving edge to a leaving one
    Round,  ///< a turning circle at a dead end, onto the opposite lane
};

/// Which way a turn goes, seen from the arriving edge.
enum class TurnWay { Straight, Left, Right, Round };

struct LaneEdge {
    EdgeKind kind = EdgeKind::Road;
    TurnWay way = TurnWay::Straight;
    std::vector<engine::Vec3> points;
    /// Distance along the edge at each point; the last is `length`.
    std::vector<float> at;
    float length = 0;
    float width = 3;
    float speedLimit = 11;
    int priority = 0;
    /// The lane it comes from (for a turn, the arriving lane).
    int lane = -1;
    /// Road edges: the junction they leave from and arrive at (-1: none). Turns: their junction.
    int fromJunction = -1;
    int toJunction = -1;
    /// Edges a vehicle may take at the end of this one.
    std::vector<int> next;
    /// Edges that lead onto this one.
    std::vector<int> previous;
    /// Turns of the same junction that cross this one (turns only), and those that come near
    /// enough to meet a long vehicle on it.
    std::vector<int> conflicts;
    std::vector<int> wideConflicts;
    /// Road edges arriving at a junction: where vehicles wait to go in.
    float stopLine = 0;
    /// Vehicles reaching the end leave the roads.
    bool leaves = false;
    /// The only way on is a turning circle.
    bool deadEnd = false;
};

class LaneGraph {
public:
    /// Cuts the lanes at the junctions and joins them up. Lanes shorter than a metre, and points
    /// that repeat, are dropped.
    static LaneGraph build(const std::vector<LaneDesign>& lanes, const std::vector<JunctionDesign>& junctions,
                           const LaneGraphSettings& settings = {});

    const std::vector<LaneEdge>& edges() const { return edges_; }
    const LaneEdge& edge(int i) const { return edges_[static_cast<std::size_t>(i)]; }
    int edgeCount() const { return static_cast<int>(edges_.size()); }
    const std::vector<JunctionDesign>& junctions() const { return junctions_; }
    /// Turns across junction j.
    const std::vector<int>& turnsOf(int junction) const { return turns_[static_cast<std::size_t>(junction)]; }
    /// Whether turns a and b of one junction cross (false for a turn and itself); `wide` when a
    /// long vehicle takes either.
    bool conflicts(int a, int b, bool wide = false) const;

    /// The point at distance s along an edge (clamped to its ends).
    engine::Vec3 pointAt(int edge, float s) const;
    /// The unit direction of travel at distance s.
    engine::Vec3 directionAt(int edge, float s) const;

    struct Nearest {
        int edge = -1;
        float s = 0;
        float distance = INFINITY;
    };
    /// The nearest point of any road edge (turns too when asked) to p, on the ground.
    Nearest nearest(const engine::Vec3& p, bool turnsToo = false) const;

    /// Where an edge runs through a box on the ground (centre, half extents, turned by yaw
    /// degrees): from and to along it, or an empty list.
    std::vector<std::pair<float, float>> spansThrough(int edge, engine::Vec2 center, engine::Vec2 halfSize,
                                                      float yaw) const;

    /// Bends a road edge sideways round boxes standing in it, so a vehicle `halfWidth` wide
    /// passes each with `margin` to spare, easing in and out over `ease` metres. A box that
    /// would need more than `maxShift` is left for the vehicles to stop at. Returns whether the
    /// edge changed.
    bool bendAround(int edge, const std::vector<engine::Bounds>& boxes, float halfWidth, float margin,
                    float maxShift, float ease = 6);

private:
    void measure(LaneEdge& e);
    void link(int from, int to);
    void addTurns(const LaneGraphSettings& s);
    void addTurnCircles(const LaneGraphSettings& s);
    void addConflicts(const LaneGraphSettings& s);

    std::vector<LaneEdge> edges_;
    std::vector<JunctionDesign> junctions_;
    std::vector<std::vector<int>> turns_;
};

}  // namespace facilities::traffic
