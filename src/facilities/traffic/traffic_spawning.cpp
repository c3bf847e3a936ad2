// Traffic appearing out of sight and going again: spawning, placing and removing vehicles.
#include <algorithm>
#include <cmath>

#include "engine/math/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/pool.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/traffic/traffic_car.hpp"
#include "facilities/traffic/traffic_vehicle.hpp"
#include "facilities/traffic/vehicle_lights.hpp"

namespace facilities::traffic {

using traffic_detail::flatten;

// --- appearing and going -----------------------------------------------------------------------

void TrafficSystem::manage() {
    Vec3 eye, fwd;
    const bool seen = viewerPose(eye, fwd);
    int moved = 0;
    // Backwards, because remove(i) erases from cars_ and shifts whatever follows: the indices
    // still to be visited stay valid.
    for (std::size_t i = cars_.size(); i-- > 0;) {
        Car& c = cars_[i];
        const Vec3 p = routePoint(c, c.s);
        // With no viewer the distance is 0 and visible() answers false, so `!seen` alone lets go
        // of a vehicle at its end or stuck for good.
        const float d = seen ? glm::length(flatten(p - eye)) : 0;
        const LaneEdge& e = graph_.edge(c.route.front());
        bool go = false;
        if (c.atEnd && e.leaves)
            go = !seen || d > 90 || !visible(p);
        else if (seen && d > settings.despawnDistance)
            go = !visible(p);
        else if (c.stuckFor > settings.recycleAfter && c.hold <= 0) {
            // The last resort for one stuck for good: off, unseen, and back where the road is free.
            go = !seen || (d > settings.minSpawnDistance * 0.5f && !visible(p));
            // Counts just the stuck ones taken off, so that each gets a try at a replacement in
            // this same pass.
            moved += go ? 1 : 0;
        }
        // The object can be gone before its car is; the record then goes too, in sight or not.
        if (!go && !c.object) go = true;
        if (go) {
            remove(i);
            continue;
        }
        if (TrafficVehicle* v = c.vehicle.get()) v->setCastsLight(!seen || d < settings.lampDistance);
    }
    // remove() empties the per-edge lists, and roomAt() and leaderGap() read them, so they must be
    // rebuilt before any spawning.
    index();
    if (!settings.autoSpawn || types_.empty() || roadEdges_.empty()) return;
    if (!filled_) {
        // The first look fills the roads at once, all out of sight.
        for (int tries = 0; tries < settings.maxVehicles * 3 && vehicleCount() < settings.maxVehicles;
             ++tries)
            trySpawn(true);
        // Set even if the tries ran out short of maxVehicles; later passes make up the rest.
        // setRoads() resets it, so new roads are filled at once again.
        filled_ = true;
        return;
    }
    for (int k = 0; k < moved && vehicleCount() < settings.maxVehicles; ++k) trySpawn(false);
    // One more than the replacements, so a town below its number fills up gradually.
    if (vehicleCount() < settings.maxVehicles) trySpawn(false);
}

// A weighted draw among the kinds still under their maxCount; -1 when none is left or no weight is
// positive. With weights 4, 2 and 1, a pick of 5 passes the first (5 - 4 = 1) and lands on the
// second, as 1 <= 2.
int TrafficSystem::pickType() {
    std::vector<int> count(types_.size(), 0);
    for (const Car& c : cars_) ++count[static_cast<std::size_t>(c.type)];
    float total = 0;
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (count[i] < types_[i].maxCount) total += std::max(0.0f, types_[i].weight);
    if (total <= 0) return -1;
    float pick = engine::random().floatRange(0, total);
    int last = -1;
    for (std::size_t i = 0; i < types_.size(); ++i) {
        if (count[i] >= types_[i].maxCount || types_[i].weight <= 0) continue;
        last = static_cast<int>(i);
        if (pick <= types_[i].weight) return last;
        pick -= types_[i].weight;
    }
    // Reached if rounding leaves a little of the pick over after the last kind; that kind is then
    // the answer.
    return last;
}

// Compares distances between centres, so half of both lengths is always part of the room needed.
// Relies on onEdge_ being current, and looks no further than the edges directly joined to this
// one.
bool TrafficSystem::roomAt(int edge, float s, float length, bool roomy) const {
    // Out of sight there is no hurry: leave room to brake. Put down on purpose, just not touching.
    const float keep = roomy ? settings.minGap + 6 : settings.minGap;
    // Seconds of the other vehicle's travel to leave free. Lengths of 4 and 12 with the other
    // doing 10 need 8 + 6 + 15 = 29 plus minGap when roomy, and 8 plus minGap when not.
    const float react = roomy ? 1.5f : 0.0f;
    for (int oi : onEdge_[static_cast<std::size_t>(edge)]) {
        const Car& o = cars_[static_cast<std::size_t>(oi)];
        if (std::fabs(o.s - s) < (length + lengthOf(o)) * 0.5f + keep + o.v * react) return false;
    }
    // Whatever is on the edges either side near their ends.
    for (int p : graph_.edge(edge).previous)
        for (int oi : onEdge_[static_cast<std::size_t>(p)]) {
            const Car& o = cars_[static_cast<std::size_t>(oi)];
            // Puts a vehicle on the edge before on this edge's scale, as a negative position: at
            // 45 on an edge 50 long it counts as -5.
            const float at = o.s - graph_.edge(p).length;
            if (s - at < (length + lengthOf(o)) * 0.5f + keep + o.v * react) return false;
        }
    for (int n : graph_.edge(edge).next)
        for (int oi : onEdge_[static_cast<std::size_t>(n)]) {
            const Car& o = cars_[static_cast<std::size_t>(oi)];
            // Likewise beyond the end. Those ahead are driving away, so their speed adds nothing
            // to the room needed.
            const float at = graph_.edge(edge).length + o.s;
            if (at - s < (length + lengthOf(o)) * 0.5f + keep) return false;
        }
    return true;
}

bool TrafficSystem::trySpawn(bool filling) {
    const int type = pickType();
    if (type < 0) return false;
    const TrafficVehicleType& t = types_[static_cast<std::size_t>(type)];
    Vec3 eye, fwd;
    const bool seen = viewerPose(eye, fwd);
    for (int attempt = 0; attempt < (filling ? 6 : 10); ++attempt) {
        int e;
        float s;
        if (!spawnSpots_.empty() && engine::random().chance(0.3f)) {
            const auto& spot = spawnSpots_[static_cast<std::size_t>(
                engine::random().intRange(0, static_cast<int>(spawnSpots_.size()) - 1))];
            e = spot.edge;
            s = spot.s;
        } else {
            // roadWeights_ holds running totals of length, so long roads are picked in proportion.
            // Roads of 30 and 70 give 30 and 100, and a pick of 45 finds the second. It must not
            // be empty, which manage() checks first.
            const float pick = engine::random().floatRange(0, roadWeights_.back());
            const auto it = std::lower_bound(roadWeights_.begin(), roadWeights_.end(), pick);
            e = roadEdges_[static_cast<std::size_t>(std::min<std::ptrdiff_t>(
                it - roadWeights_.begin(), static_cast<std::ptrdiff_t>(roadEdges_.size()) - 1))];
            s = engine::random().floatRange(0, graph_.edge(e).length);
        }
        const LaneEdge& x = graph_.edge(e);
        // Not in a junction's mouth, nor across its stop line, nor hanging off either end.
        if (x.stopLine - t.length - 1 < t.length || closed_[static_cast<std::size_t>(e)]) continue;
        // The test above keeps the lower bound from exceeding the upper, as std::clamp requires. A
        // vehicle 5 long with the stop line at 30 ends up between 5 and 24.
        s = std::clamp(s, t.length, x.stopLine - t.length - 1);
        const Vec3 p = graph_.pointAt(e, s);
        if (seen) {
            const float d = glm::length(flatten(p - eye));
            if (d < settings.minSpawnDistance || d > settings.maxSpawnDistance) continue;
            if (visible(p)) continue;
        }
        if (!roomAt(e, s, t.length, true) || !spotFree(e, s, t)) continue;
        Car* c = add(type, e, s, 0);
        // Only a kind without a prefab fails here, and the kind is the same for every attempt, so
        // trying again would not help.
        if (!c) return false;
        float leaderSpeed = 0;
        // The route comes first: leaderGap() looks along it, and add() gives it just the one edge.
        plan(*c);
        const float gap = leaderGap(*c, leaderSpeed);
        const float v0 = std::min(t.topSpeed, x.speedLimit * c->pace);
        // Slow enough to brake within the free gap, from v² = 2·braking·distance: braking 3 with 6
        // to spare allows 6. An open road gives an infinite gap, and 80% of the wanted speed then
        // decides.
        c->v = std::min(v0 * 0.8f, std::sqrt(2 * t.braking * std::max(0.0f, gap - settings.minGap - 2)));
        return true;
    }
    return false;
}

// Puts the vehicle down without checking for room; callers do that first. The pointer returned
// goes into cars_, so it lasts only until a car is added or removed.
TrafficSystem::Car* TrafficSystem::add(int type, int edge, float s, float speed) {
    const TrafficVehicleType& t = types_[static_cast<std::size_t>(type)];
    if (!t.prefab) return nullptr;
    auto& pool = pools_[static_cast<std::size_t>(type)];
    if (!pool) pool = std::make_unique<ObjectPool>(gameObject().scene(), *t.prefab, nullptr);
    Car c;
    c.id = nextId_++;
    c.type = type;
    c.route = {edge};
    c.s = s;
    c.v = speed;
    c.pace = engine::random().floatRange(0.85f, 1.05f);
    c.hornIn = engine::random().floatRange(0, 3);
    const Vec3 p = graph_.pointAt(edge, s);
    GameObject& o = pool->take(p, lookRotation(flatten(graph_.directionAt(edge, s))));
    o.layer = settings.layer;
    c.object = &o;
    c.vehicle = o.get<TrafficVehicle>();
    c.body = o.get<Rigidbody>();
    if (!c.vehicle) logError("traffic: the vehicle kind " + t.name + " has no TrafficVehicle on its root");
    if (TrafficVehicle* v = c.vehicle.get()) {
        v->takeKnock();
        // setLights() reaches only vehicles in cars_, so one waiting in the pool may have missed a
        // change.
        v->setLights(lightsOn_);
        v->setBraking(false);
    }
    cars_.push_back(std::move(c));
    Car& added = cars_.back();
    onEdge_[static_cast<std::size_t>(edge)].push_back(static_cast<int>(cars_.size()) - 1);
    auto& l = onEdge_[static_cast<std::size_t>(edge)];
    // Kept in order of s because leaderGap() takes the first one it finds ahead as the leader;
    // several can thus be added without a new index().
    std::sort(l.begin(), l.end(), [this](int a, int b) {
        return cars_[static_cast<std::size_t>(a)].s < cars_[static_cast<std::size_t>(b)].s;
    });
    // Raised after the car is in cars_ and its edge's list, so a handler that asks for vehicles()
    // finds it there.
    joined.invoke(o);
    return &added;
}

void TrafficSystem::remove(std::size_t index) {
    // Moved out before the erase, so the object can still be announced and handed back once its
    // entry is gone.
    Car c = std::move(cars_[index]);
    cars_.erase(cars_.begin() + static_cast<std::ptrdiff_t>(index));
    // The lists of indices are stale now; the next step makes them again.
    for (auto& l : onEdge_) l.clear();
    for (auto& l : claimed_) l.clear();
    for (auto& l : approaching_) l.clear();
    if (GameObject* o = c.object.get()) {
        left.invoke(*o);
        // A few hidden ones of each kind spare the next arrivals their making; keeping every one
        // would let each kind's pool grow to the whole number over a long game, as the mix of
        // kinds drifts.
        auto& pool = pools_[static_cast<std::size_t>(c.type)];
        if (pool && pool->idle() < kIdleKept)
            pool->give(*o);
        else
            gameObject().scene().destroy(*o);
    }
}

// Spawns on request at the lane point nearest to `near`, whatever the viewer sees and without
// regard to maxVehicles. Null means an unknown type, no lane, no room or no prefab.
GameObject* TrafficSystem::spawn(int type, Vec3 near, float speed) {
    if (!prepared_) prepare();
    if (type < 0 || type >= static_cast<int>(types_.size())) return nullptr;
    const auto spot = graph_.nearest(near);
    if (spot.edge < 0) return nullptr;
    // Vehicles may have moved or been removed since the lists were last made, and roomAt() trusts
    // them.
    index();
    if (!roomAt(spot.edge, spot.s, types_[static_cast<std::size_t>(type)].length, false)) return nullptr;
    Car* c = add(type, spot.edge, spot.s, speed);
    if (!c) return nullptr;
    plan(*c);
    // Zero movement leaves the body where add() placed it and sets just the steering and brake
    // lamps.
    pose(*c, 0);
    return c->object.get();
}

void TrafficSystem::despawn(GameObject& vehicle) {
    for (std::size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i].object.get() == &vehicle) {
            remove(i);
            // The erase has shifted the entries, and an object belongs to one car, so the search
            // stops here. An object that is not traffic is ignored.
            return;
        }
}

// From the back, so no entries need shifting; `left` is still raised for each object that exists.
// setRoads() and prepare() rely on this to leave no car with edge numbers from an earlier graph.
void TrafficSystem::clear() {
    while (!cars_.empty()) remove(cars_.size() - 1);
}

int TrafficSystem::vehicleCount() const { return static_cast<int>(cars_.size()); }

// A snapshot by value, in the order of cars_. Passing and backing up to pass are reported as one
// flag, and `hold > 0` marks a vehicle stopped after a knock.
std::vector<TrafficSystem::VehicleState> TrafficSystem::vehicles() const {
    std::vector<VehicleState> out;
    out.reserve(cars_.size());
    for (const Car& c : cars_)
        out.push_back({c.object, c.type, c.route.front(), c.s, c.v, c.waiting, c.hold > 0, c.blocked,
                       c.passing() || c.backing > 0});
    return out;
}

}  // namespace facilities::traffic
