#pragma once
// A vehicle of the traffic as the system keeps it, shared by the system's parts: the driving
// (traffic_system.cpp) and the appearing and going (traffic_spawning.cpp).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "facilities/traffic/traffic_system.hpp"
#include "facilities/traffic/traffic_vehicle.hpp"

namespace facilities::traffic {

using namespace engine;

/// A vehicle on the roads.
struct TrafficSystem::Car {
    int id = 0;
    int type = 0;
    Ref<GameObject> object;
    Ref<TrafficVehicle> vehicle;
    Ref<Rigidbody> body;
    /// The edge its middle is on, then the ones it will take.
    std::vector<int> route;
    /// The edge it came off (for where its rear is).
    int previous = -1;
    float s = 0, v = 0, acc = 0;
    /// The share of each lane's limit this driver keeps to.
    float pace = 1;
    /// The turns it holds at the junctions ahead (or in): usually one, two where it must cross
    /// the next junction as well to leave the first.
    std::vector<int> held;
    bool holds(int turn) const { return std::find(held.begin(), held.end(), turn) != held.end(); }
    /// When it came to a stop at a stop line (-1: not waiting).
    double arrived = -1;
    /// Seconds stood still; seconds still to stand after a knock; seconds held up by something.
    float still = 0, hold = 0, blockedFor = 0;
    /// Seconds since it last got further along its way than ever before (backing off and
    /// creeping up again is no progress), and that furthest point of the odometer.
    float stuckFor = 0, furthest = 0;
    float hornIn = 0;
    /// What the last look ahead found: metres from the front bumper, and its speed.
    float obstacleGap = INFINITY, obstacleSpeed = 0;
    bool obstacleIsPerson = false;
    /// What stands in the way (not traffic), where it stood when first seen, and where it lies
    /// across the lane (metres right of the lane's middle) and how far on it reaches (metres from
    /// the front bumper).
    Ref<GameObject> obstacle;
    Vec3 obstacleAt{0};
    float obstacleLo = 0, obstacleHi = 0, obstacleEnd = 0;
    /// The way is held by another vehicle swinging out past something: it clears by itself.
    bool obstacleIsPass = false;
    /// Metres driven along the route (backing off takes them back): a swing out is laid along it.
    float odo = 0;
    /// Swinging out past something that stands in the lane: the sideways shift (metres to the
    /// right), easing out from `from` to `full`, held to `back`, and in again by `done`, all on
    /// the odometer of the point of the vehicle that is there.
    struct Pass {
        float shift = 0, from = 0, full = 0, back = 0, done = 0;
        /// What it swings out past: found clear of the whole way round, so no longer looked at.
        Ref<GameObject> around;
    } pass;
    bool passing() const { return pass.shift != 0; }
    /// The sideways shift of the swing out at a point of the odometer.
    float shiftAt(float x) const {
        if (pass.shift == 0 || x <= pass.from || x >= pass.done) return 0;
        if (x < pass.full)
            return pass.shift * engine::smoothStep(0, 1, (x - pass.from) / (pass.full - pass.from));
        if (x <= pass.back) return pass.shift;
        return pass.shift * engine::smoothStep(1, 0, (x - pass.back) / (pass.done - pass.back));
    }
    /// Metres still to back off before swinging out, and then seconds to stand there ready for
    /// the way out to clear (not creeping back up to what is in the way).
    float backing = 0, ready = 0;
    /// The route ran out: it stands at the end of the road.
    bool atEnd = false;
    /// What drive() found this step, from where everyone stood before it: the gap to the one in
    /// front, to an unheld stop line, and to a closed way or the end of the route.
    float leadGap = INFINITY, lineGap = INFINITY, endGap = INFINITY;
    // Set by drive() for the status and the lamps.
    bool waiting = false, blocked = false;
};

namespace traffic_detail {

/// The vector laid flat on the ground.
inline Vec3 flatten(Vec3 v) { return Vec3(v.x, 0, v.z); }

/// Right of a direction on the ground.
inline Vec3 rightOf(Vec3 d) { return engine::normalizeSafe(Vec3(d.z, 0, -d.x)); }

}  // namespace traffic_detail

}  // namespace facilities::traffic
