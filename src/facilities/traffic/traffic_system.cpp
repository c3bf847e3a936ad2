#include "facilities/traffic/traffic_system.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/music.hpp"
#include "engine/audio/synth.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/pool.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/traffic/traffic_car.hpp"
#include "facilities/traffic/traffic_vehicle.hpp"
#include "facilities/traffic/vehicle_lights.hpp"

namespace facilities::traffic {

using namespace engine;
using traffic_detail::flatten;

namespace {

constexpr float kLookAhead = 60;

const AudioClip& engineClip(float firingHz) {
    static std::mutex mutex;
    static std::map<int, AudioClip> clips;
    const int key = static_cast<int>(std::lround(firingHz * 10));
    std::lock_guard lock(mutex);
    auto it = clips.find(key);
    if (it == clips.end())
        it = clips
                 .emplace(key, synth::toClip("traffic-engine-" + std::to_string(key / 10),
                                             synth::engineLoop(firingHz, 1.0f, 11)))
                 .first;
    return it->second;
}

/// Two reedy tones a third apart, as a town's horns sound.
const AudioClip& hornClip() {
    static const AudioClip clip = [] {
        synth::Signal s(0.42f);
        for (float hz : {415.0f, 523.0f}) {
            synth::Tone t;
            t.wave = synth::Wave::Square;
            t.hz = hz;
            t.seconds = 0.42f;
            t.amplitude = 0.4f;
            t.duty = 0.35f;
            synth::mixInto(s, synth::tone(t));
        }
        s = synth::lowPass(s, 2200);
        synth::applyEnvelope(s, {0.01f, 0.05f, 0.85f, 0.08f});
        synth::normalize(s, 0.8f);
        return synth::toClip("traffic-horn", s);
    }();
    return clip;
}

}  // namespace

TrafficSystem::TrafficSystem() = default;
TrafficSystem::~TrafficSystem() = default;

// --- setting up ------------------------------------------------------------------------------

void TrafficSystem::setRoads(const std::vector<LaneDesign>& lanes,
                             const std::vector<JunctionDesign>& junctions) {
    clear();
    laneDesigns_ = lanes;
    junctionDesigns_ = junctions;
    built_ = false;
    prepared_ = false;
    filled_ = false;
}

int TrafficSystem::addVehicleType(TrafficVehicleType type) {
    types_.push_back(std::move(type));
    pools_.push_back(nullptr);
    return static_cast<int>(types_.size()) - 1;
}

void TrafficSystem::addBarrier(Ref<GameObject> object, Vec3 center, Vec3 size, float yaw) {
    barriers_.push_back({object, Vec2(center.x, center.z), Vec2(size.x, size.z) * 0.5f, yaw});
    prepared_ = false;
}

void TrafficSystem::addSpawnPoint(Vec3 point) {
    spawnPoints_.push_back(point);
    prepared_ = false;
}

void TrafficSystem::onStart() {
    if (settings.layer != 0) physics().setLayerCollision(settings.layer, settings.layer, false);
    lightsOn_ = vehicleLightsOn();
    vehicleLightsChanged().subscribe([this](bool on) { setLights(on); }, this);
    for (int i = 0; i < settings.engineVoices; ++i) {
        GameObject& o = gameObject().scene().create("Traffic Engine " + std::to_string(i + 1), &transform());
        auto& src = o.add<AudioSource>();
        src.loop = true;
        src.spatialBlend = 1;
        src.minDistance = 4;
        src.maxDistance = settings.engineHearing;
        src.rolloff = AudioRolloff::Linear;
        src.volume = 0;
        voices_.push_back({&src, 0, -1});
    }
    GameObject& h = gameObject().scene().create("Traffic Horn", &transform());
    auto& horn = h.add<AudioSource>();
    horn.spatialBlend = 1;
    horn.minDistance = 6;
    horn.maxDistance = 70;
    horn.volume = 0.45f;
    horn_ = &horn;
}

void TrafficSystem::onDestroy() { cars_.clear(); }

void TrafficSystem::prepare() {
    if (!built_) {
        clear();
        graph_ = LaneGraph::build(laneDesigns_, junctionDesigns_, settings.lanes);
        if (settings.bendRoundParked && Physics::find()) bendRoundParked();
        built_ = true;
    }
    const int n = graph_.edgeCount();
    onEdge_.assign(static_cast<std::size_t>(n), {});
    claimed_.assign(graph_.junctions().size(), {});
    approaching_.assign(graph_.junctions().size(), {});
    closed_.assign(static_cast<std::size_t>(n), 0);
    barrierSpans_.assign(static_cast<std::size_t>(n), {});
    for (int e = 0; e < n; ++e)
        for (std::size_t b = 0; b < barriers_.size(); ++b)
            for (auto [from, to] :
                 graph_.spansThrough(e, barriers_[b].center, barriers_[b].half, barriers_[b].yaw))
                barrierSpans_[static_cast<std::size_t>(e)].push_back({static_cast<int>(b), from});
    roadEdges_.clear();
    roadWeights_.clear();
    float total = 0;
    for (int e = 0; e < n; ++e)
        if (graph_.edge(e).kind == EdgeKind::Road) {
            total += graph_.edge(e).length;
            roadEdges_.push_back(e);
            roadWeights_.push_back(total);
        }
    spawnSpots_.clear();
    for (const Vec3& p : spawnPoints_) {
        const auto near = graph_.nearest(p);
        if (near.edge >= 0 && near.distance < 6) spawnSpots_.push_back(near);
    }
    prepared_ = true;
}

void TrafficSystem::bendRoundParked() {
    float halfWidth = 0.9f, longest = 0;
    for (const auto& t : types_) {
        halfWidth = std::max(halfWidth, t.width * 0.5f);
        longest = std::max(longest, t.length);
    }
    Physics& ph = physics();
    QueryFilter filter;
    filter.layers = settings.occluderLayers;
    for (int e = 0; e < graph_.edgeCount(); ++e) {
        const LaneEdge& x = graph_.edge(e);
        if (x.kind != EdgeKind::Road) continue;
        std::vector<Bounds> boxes;
        std::vector<const Collider*> seen;
        for (float s = 0; s <= x.length; s += 1.5f) {
            const Vec3 p = graph_.pointAt(e, s) + Vec3(0, 1.0f, 0);
            const Quat q = lookRotation(flatten(graph_.directionAt(e, s)));
            for (const Ref<Collider>& c : ph.overlapBox(p, Vec3(halfWidth + 0.3f, 0.5f, 0.8f), q, filter)) {
                const Collider* col = c.get();
                if (!col || col->isTrigger || !col->gameObject().isStatic ||
                    col->shape() == Collider::Shape::Mesh)
                    continue;
                if (std::find(seen.begin(), seen.end(), col) != seen.end()) continue;
                seen.push_back(col);
                const Bounds b = col->bounds();
                // Something parked, not a wall across the road: walls stay for the vehicles
                // to stop at.
                if (b.size().x > 14 || b.size().z > 14) continue;
                boxes.push_back(b);
            }
        }
        // Eased over most of the longest length: a bus's ends swing wide of a sharper bend.
        if (!boxes.empty())
            graph_.bendAround(e, boxes, halfWidth, 0.3f, x.width * 0.8f, std::max(6.0f, longest * 0.9f));
    }
}

// --- the lamps ---------------------------------------------------------------------------------

void TrafficSystem::setLights(bool on) {
    lightsOn_ = on;
    for (Car& c : cars_)
        if (TrafficVehicle* v = c.vehicle.get()) v->setLights(on);
}

// --- the viewer --------------------------------------------------------------------------------

bool TrafficSystem::viewerPose(Vec3& eye, Vec3& forward) const {
    GameObject* v = viewer.get();
    if (!v) {
        Scene& scene = gameObject().scene();
        v = scene.findWithTag("MainCamera");
        if (!v) v = scene.findWithTag("Player");
    }
    if (!v) return false;
    eye = v->transform().position();
    forward = v->transform().forward();
    return true;
}

bool TrafficSystem::visible(Vec3 point) const {
    Vec3 eye, forward;
    if (!viewerPose(eye, forward)) return false;
    const Vec3 target = point + Vec3(0, 1.2f, 0);
    const Vec3 to = target - eye;
    const float d = glm::length(to);
    if (d > settings.sightDistance) return false;
    if (d < 1) return true;
    const Vec3 dir = to / d;
    // Right beside the viewer counts as seen whichever way it looks: it turns round quickly.
    if (d > 15 && glm::dot(dir, forward) < std::cos(settings.viewHalfAngle * kDeg2Rad)) return false;
    QueryFilter f;
    f.layers = settings.occluderLayers;
    for (const RaycastHit& h : physics().raycastAll(eye, dir, d - 1.5f, f))
        if (h.gameObject() && h.gameObject()->isStatic) return false;
    return true;
}

// --- each step ---------------------------------------------------------------------------------

void TrafficSystem::onPhysicsStep() {
    if (!prepared_) prepare();
    if (graph_.edgeCount() == 0) return;
    const float dt = time().deltaTime;
    now_ += dt;
    ++step_;
    refreshBarriers();
    index();
    for (Car& c : cars_) {
        plan(c);
        claimAhead(c);
    }
    for (Car& c : cars_) {
        sense(c);
        drive(c, dt);
    }
    for (Car& c : cars_) advance(c, dt);
    spawnClock_ -= dt;
    if (spawnClock_ <= 0) {
        spawnClock_ = settings.spawnInterval;
        manage();
    }
}

void TrafficSystem::refreshBarriers() {
    if (barriers_.empty()) return;
    for (std::size_t e = 0; e < closed_.size(); ++e) {
        closed_[e] = 0;
        for (auto [b, from] : barrierSpans_[e]) {
            const GameObject* o = barriers_[static_cast<std::size_t>(b)].object.get();
            if (o && o->activeInHierarchy()) closed_[e] = 1;
        }
    }
}

void TrafficSystem::index() {
    for (auto& l : onEdge_) l.clear();
    for (auto& l : claimed_) l.clear();
    for (auto& l : approaching_) l.clear();
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        const Car& c = cars_[i];
        onEdge_[static_cast<std::size_t>(c.route.front())].push_back(static_cast<int>(i));
        for (int t : c.held)
            claimed_[static_cast<std::size_t>(graph_.edge(t).fromJunction)].push_back(static_cast<int>(i));
    }
    for (auto& l : onEdge_)
        std::sort(l.begin(), l.end(), [this](int a, int b) {
            const Car &x = cars_[static_cast<std::size_t>(a)], &y = cars_[static_cast<std::size_t>(b)];
            return x.s != y.s ? x.s < y.s : x.id < y.id;
        });
    // The first car without a turn of each way into a junction is the one that asks for it.
    for (std::size_t e = 0; e < onEdge_.size(); ++e) {
        const LaneEdge& x = graph_.edge(static_cast<int>(e));
        if (x.kind != EdgeKind::Road || x.toJunction < 0) continue;
        const auto& l = onEdge_[e];
        for (auto it = l.rbegin(); it != l.rend(); ++it) {
            const Car& c = cars_[static_cast<std::size_t>(*it)];
            if (c.route.size() < 2 || c.holds(c.route[1])) continue;
            if (toStopLine(c) < kLookAhead)
                approaching_[static_cast<std::size_t>(x.toJunction)].push_back(*it);
            break;
        }
    }
}

float TrafficSystem::lengthOf(const Car& c) const { return types_[static_cast<std::size_t>(c.type)].length; }

float TrafficSystem::noseOf(const Car& c) const {
    const TrafficVehicleType& t = types_[static_cast<std::size_t>(c.type)];
    return t.length * 0.5f + t.bodyAhead;
}

void TrafficSystem::plan(Car& c) {
    // Enough route ahead to look down, and at least the edge after the next.
    float ahead = graph_.edge(c.route.front()).length - c.s;
    for (std::size_t k = 1; k < c.route.size(); ++k) ahead += graph_.edge(c.route[k]).length;
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(c.type)];
    while (c.route.size() < 3 || ahead < kLookAhead) {
        const LaneEdge& last = graph_.edge(c.route.back());
        if (last.next.empty()) return;
        float total = 0;
        float weights[16] = {};
        const std::size_t n = std::min<std::size_t>(last.next.size(), 16);
        for (std::size_t i = 0; i < n; ++i) {
            const int t = last.next[i];
            const LaneEdge& turn = graph_.edge(t);
            if (closed_[static_cast<std::size_t>(t)]) continue;
            if (!turn.next.empty() && closed_[static_cast<std::size_t>(turn.next.front())]) continue;
            float w = turn.way == TurnWay::Straight ? 4.0f
                      : turn.way == TurnWay::Left   ? 2.0f
                      : turn.way == TurnWay::Right  ? 1.5f
                                                    : 1.0f;
            // Long vehicles keep to the wide ways where they can.
            if (type.large && turn.kind == EdgeKind::Turn && !turn.next.empty() &&
                graph_.edge(turn.next.front()).deadEnd)
                w *= 0.02f;
            if (type.large && turn.way == TurnWay::Left) w *= 0.1f;
            weights[i] = w;
            total += w;
        }
        if (total <= 0) return;
        float pick = engine::random().floatRange(0, total);
        std::size_t chosen = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (weights[i] <= 0) continue;
            chosen = i;
            if (pick <= weights[i]) break;
            pick -= weights[i];
        }
        c.route.push_back(last.next[chosen]);
        ahead += graph_.edge(last.next[chosen]).length;
    }
}

float TrafficSystem::toStopLine(const Car& c) const {
    const LaneEdge& e = graph_.edge(c.route.front());
    return e.stopLine - (c.s + lengthOf(c) * 0.5f);
}

bool TrafficSystem::goesBefore(const Car& a, const Car& b) const {
    const bool ia = a.arrived >= 0 && now_ - a.arrived > settings.patience;
    const bool ib = b.arrived >= 0 && now_ - b.arrived > settings.patience;
    if (ia != ib) return ia;
    const int pa = graph_.edge(a.route.front()).priority, pb = graph_.edge(b.route.front()).priority;
    if (pa != pb) return pa > pb;
    if (a.arrived >= 0 && b.arrived >= 0 && a.arrived != b.arrived) return a.arrived < b.arrived;
    const float ea = std::max(0.0f, toStopLine(a)) / std::max(a.v, 1.0f);
    const float eb = std::max(0.0f, toStopLine(b)) / std::max(b.v, 1.0f);
    if (ea != eb) return ea < eb;
    return a.id < b.id;
}

bool TrafficSystem::behind(const Car& q, const Car& o) const {
    // One that holds a turn from behind (it was put down there, or came round a swing out) cannot
    // get into the junction before the one in front of it, whatever it holds.
    const int e = o.route.front();
    if (q.route.front() == e) return q.s < o.s || (q.s == o.s && q.id < o.id);
    return graph_.edge(q.route.front()).kind == EdgeKind::Road &&
           std::find(q.route.begin() + 1, q.route.end(), e) != q.route.end();
}

bool TrafficSystem::blockedAt(const Car& o, int turn) const {
    const int j = graph_.edge(turn).fromJunction;
    const bool large = types_[static_cast<std::size_t>(o.type)].large;
    for (int qi : claimed_[static_cast<std::size_t>(j)]) {
        const Car& q = cars_[static_cast<std::size_t>(qi)];
        if (q.id == o.id || behind(q, o)) continue;
        const bool wide = large || types_[static_cast<std::size_t>(q.type)].large;
        for (int qt : q.held)
            if (graph_.edge(qt).fromJunction == j && qt != turn && graph_.conflicts(turn, qt, wide))
                return true;
    }
    return false;
}

bool TrafficSystem::hasRoom(const Car& c, int turn, bool* onlyWithNext) const {
    const LaneEdge& t = graph_.edge(turn);
    const int j = t.fromJunction;
    if (closed_[static_cast<std::size_t>(turn)]) return false;
    // Room to leave the junction, so as never to stop inside it: behind whatever is on the way
    // out, and those holding the same turn ahead of this one.
    float need = lengthOf(c) + settings.minGap;
    const int out = t.next.empty() ? -1 : t.next.front();
    for (int oi : claimed_[static_cast<std::size_t>(j)]) {
        const Car& o = cars_[static_cast<std::size_t>(oi)];
        if (o.id != c.id && o.holds(turn) && o.route.front() != out) need += lengthOf(o) + settings.minGap;
    }
    if (out < 0) return true;
    const LaneEdge& x = graph_.edge(out);
    if (closed_[static_cast<std::size_t>(out)]) return false;
    float room = x.length;
    for (int oi : onEdge_[static_cast<std::size_t>(out)]) {
        const Car& o = cars_[static_cast<std::size_t>(oi)];
        if (o.id == c.id) continue;
        room = o.s - lengthOf(o) * 0.5f;
        break;
    }
    if (room < need && room < x.length) return false;
    // A short way out ends at the next junction's stop line: then go only if the next junction
    // can be crossed as well.
    if (onlyWithNext) *onlyWithNext = x.toJunction >= 0 && x.stopLine < need;
    return true;
}

bool TrafficSystem::firstInLine(const Car& c, int edge) const {
    // Whoever is ahead on the way to the junction at the end of `edge` must hold a turn of it
    // already: a claim from behind one still waiting is a circle of waiting in the making.
    const int j = graph_.edge(edge).toJunction;
    for (int oi : onEdge_[static_cast<std::size_t>(edge)]) {
        const Car& o = cars_[static_cast<std::size_t>(oi)];
        if (o.id == c.id) continue;
        if (edge == c.route.front() && (o.s < c.s || (o.s == c.s && o.id < c.id))) continue;
        bool holding = false;
        for (int t : o.held) holding = holding || graph_.edge(t).fromJunction == j;
        if (!holding) return false;
    }
    return true;
}

TrafficSystem::Grant TrafficSystem::canClaim(const Car& c, int turn) const {
    const int j = graph_.edge(turn).fromJunction;
    if (blockedAt(c, turn)) return Grant::No;
    bool onlyWithNext = false;
    if (!hasRoom(c, turn, &onlyWithNext)) return Grant::No;
    // The right of way: give way to whoever goes first of those about to take a crossing turn,
    // unless they cannot go anyway: held up by a turn taken, or with no room on their way out.
    // Once they have waited their patience out they are given way to whatever holds them, so a
    // side road gets into a busy main one. The order is a fixed one, so of those who can go, one
    // always does.
    for (int oi : approaching_[static_cast<std::size_t>(j)]) {
        const Car& o = cars_[static_cast<std::size_t>(oi)];
        if (o.id == c.id || o.route.size() < 2) continue;
        const int ot = o.route[1];
        const bool wide =
            types_[static_cast<std::size_t>(c.type)].large || types_[static_cast<std::size_t>(o.type)].large;
        if (ot == turn || !graph_.conflicts(turn, ot, wide)) continue;
        const float eta = std::max(0.0f, toStopLine(o)) / std::max(o.v, 1.0f);
        if (eta > settings.yieldWindow && o.arrived < 0) continue;
        const bool impatient = o.arrived >= 0 && now_ - o.arrived > settings.patience;
        if (!impatient && (blockedAt(o, ot) || !hasRoom(o, ot))) continue;
        if (goesBefore(o, c)) return Grant::No;
    }
    return onlyWithNext ? Grant::WithNext : Grant::Yes;
}

void TrafficSystem::hold(Car& c, int turn) {
    if (c.holds(turn)) return;
    c.held.push_back(turn);
    claimed_[static_cast<std::size_t>(graph_.edge(turn).fromJunction)].push_back(
        static_cast<int>(&c - cars_.data()));
}

void TrafficSystem::claimAhead(Car& c) {
    if (graph_.edge(c.route.front()).kind == EdgeKind::Turn) {
        // Already inside (put down there): it holds what it is on.
        hold(c, c.route.front());
        return;
    }
    if (c.route.size() < 2 || c.holds(c.route[1])) return;
    const int turn = c.route[1];
    if (graph_.edge(turn).kind != EdgeKind::Turn) return;
    const float d = toStopLine(c);
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(c.type)];
    const float decide = c.v * c.v / (2 * type.braking) + c.v + 4;
    if (d > decide) return;
    // Past the line it is committed, whatever comes.
    if (d > -0.5f && !firstInLine(c, c.route.front())) return;
    const Grant g = d > -0.5f ? canClaim(c, turn) : Grant::Yes;
    if (g == Grant::No) return;
    if (g == Grant::WithNext) {
        if (c.route.size() < 4 || graph_.edge(c.route[3]).kind != EdgeKind::Turn) return;
        // Across both at once, only when nobody on the short way between waits there still.
        if (!firstInLine(c, c.route[2])) return;
        if (canClaim(c, c.route[3]) != Grant::Yes) return;
        hold(c, turn);
        hold(c, c.route[3]);
        return;
    }
    hold(c, turn);
}

float TrafficSystem::leaderGap(const Car& c, float& leaderSpeed) const {
    const float half = lengthOf(c) * 0.5f;
    const int e0 = c.route.front();
    const auto& here = onEdge_[static_cast<std::size_t>(e0)];
    for (int oi : here) {
        const Car& o = cars_[static_cast<std::size_t>(oi)];
        if (o.id == c.id || o.s < c.s || (o.s == c.s && o.id < c.id)) continue;
        leaderSpeed = o.v;
        return o.s - c.s - half - lengthOf(o) * 0.5f;
    }
    float dist = graph_.edge(e0).length - c.s;
    float best = INFINITY;
    // At the end of this edge, whatever is in the mouth of any way on is in front, whichever way
    // it is going.
    for (int n : graph_.edge(e0).next) {
        const auto& l = onEdge_[static_cast<std::size_t>(n)];
        if (l.empty()) continue;
        const Car& o = cars_[static_cast<std::size_t>(l.front())];
        const float oh = lengthOf(o) * 0.5f;
        const bool mine = c.route.size() > 1 && c.route[1] == n;
        if (!mine && o.s - oh > 3) continue;
        const float gap = dist + o.s - half - oh;
        if (gap < best) {
            best = gap;
            leaderSpeed = mine ? o.v : 0;
        }
    }
    if (best < INFINITY) return best;
    for (std::size_t k = 1; k < c.route.size() && dist < kLookAhead; ++k) {
        const int e = c.route[k];
        const auto& l = onEdge_[static_cast<std::size_t>(e)];
        if (k > 1 && !l.empty()) {
            const Car& o = cars_[static_cast<std::size_t>(l.front())];
            leaderSpeed = o.v;
            return dist + o.s - half - lengthOf(o) * 0.5f;
        }
        dist += graph_.edge(e).length;
    }
    return INFINITY;
}

Vec3 TrafficSystem::routePoint(const Car& c, float s) const {
    const Vec3 p = lanePoint(c, s);
    if (!c.passing()) return p;
    const float shift = c.shiftAt(c.odo + (s - c.s));
    if (shift == 0) return p;
    return p + traffic_detail::rightOf(lanePoint(c, s + 0.3f) - lanePoint(c, s - 0.3f)) * shift;
}

Vec3 TrafficSystem::lanePoint(const Car& c, float s) const {
    int e = c.route.front();
    if (s < 0) {
        if (c.previous >= 0) {
            const float len = graph_.edge(c.previous).length;
            if (s + len >= 0) return graph_.pointAt(c.previous, len + s);
        }
        return graph_.pointAt(e, 0) + graph_.directionAt(e, 0) * s;
    }
    for (std::size_t k = 0;; ++k) {
        const float len = graph_.edge(e).length;
        if (s <= len) return graph_.pointAt(e, s);
        if (k + 1 >= c.route.size()) return graph_.pointAt(e, len) + graph_.directionAt(e, len) * (s - len);
        s -= len;
        e = c.route[k + 1];
    }
}

void TrafficSystem::drive(Car& c, float dt) {
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(c.type)];
    const float half = type.length * 0.5f;
    c.waiting = false;
    c.blocked = false;
    if (TrafficVehicle* v = c.vehicle.get(); v && v->takeKnock()) {
        // Stopped dead, and the driver lets the one who did it know.
        if (c.hold <= 0) honk(c);
        c.hold = settings.knockStop;
    }
    if (c.hold > 0) {
        c.hold -= dt;
        c.v = 0;
        c.acc = 0;
        return;
    }
    if (c.backing > 0 || c.ready > 0) {
        c.v = 0;
        c.acc = 0;
        c.blocked = true;
        if (c.backing <= 0) {
            c.ready -= dt;
            if ((step_ + c.id) % 10 == 0) tryPass(c);
        }
        return;
    }

    // The speed wanted: the lane's, and slower lanes and turns coming up in time to slow for them.
    const LaneEdge& here = graph_.edge(c.route.front());
    float v0 = std::min(type.topSpeed, here.speedLimit * c.pace);
    float dist = here.length - c.s - half;
    for (std::size_t k = 1; k < c.route.size() && dist < kLookAhead; ++k) {
        const LaneEdge& e = graph_.edge(c.route[k]);
        const float lim = std::min(type.topSpeed, e.speedLimit * c.pace);
        v0 = std::min(v0, std::sqrt(lim * lim + 2 * type.braking * std::max(0.0f, dist)));
        dist += e.length;
    }
    // Swinging out past something, at a crawl.
    if (c.passing()) v0 = std::min(v0, 4.5f);
    v0 = std::max(v0, 0.5f);

    // Everything that stops it, as gaps from the front bumper with the speed each moves at.
    struct Stop {
        float gap, speed, keep;
    };
    Stop stops[5];
    int n = 0;
    float leaderSpeed = 0;
    const float lead = leaderGap(c, leaderSpeed);
    if (lead < INFINITY) stops[n++] = {lead, leaderSpeed, settings.minGap};
    float line = INFINITY;
    if (c.route.size() > 1 && here.kind == EdgeKind::Road && here.toJunction >= 0 && !c.holds(c.route[1])) {
        line = toStopLine(c);
        stops[n++] = {line, 0, 0.3f};
    }
    if (c.obstacleGap < INFINITY) {
        // Short of something solid, far enough back to swing out past it if it stays there: a
        // long vehicle further.
        const float swing = c.obstacleIsPass ? 0 : type.wheelbase * 0.5f + (type.large ? 3.0f : 0.0f);
        stops[n++] = {c.obstacleGap, c.obstacleSpeed,
                      c.obstacleIsPerson ? settings.personGap : settings.minGap + swing};
    }
    // A closed way ahead, or the end of the route when it can go no further (where the road
    // leaves the town it drives on to the end and goes).
    float end = INFINITY;
    {
        float d = -c.s - half;
        for (std::size_t k = 0; k < c.route.size() && d < kLookAhead; ++k) {
            const int e = c.route[k];
            if (closed_[static_cast<std::size_t>(e)])
                for (auto [b, from] : barrierSpans_[static_cast<std::size_t>(e)]) {
                    const GameObject* o = barriers_[static_cast<std::size_t>(b)].object.get();
                    if (o && o->activeInHierarchy() && d + from > -half) end = std::min(end, d + from - 0.5f);
                }
            d += graph_.edge(e).length;
        }
        if (d < kLookAhead && !graph_.edge(c.route.back()).leaves) end = std::min(end, d);
        if (end < INFINITY) stops[n++] = {end, 0, 0.5f};
    }
    c.leadGap = lead;
    c.lineGap = line;
    c.endGap = end;

    const float a = type.acceleration, b = type.braking;
    float push = 0;
    for (int i = 0; i < n; ++i) {
        const Stop& s = stops[i];
        const float want =
            s.keep + std::max(0.0f, c.v * settings.headway + c.v * (c.v - s.speed) / (2 * std::sqrt(a * b)));
        const float r = want / std::max(s.gap, 0.05f);
        push = std::max(push, r * r);
    }
    const float ratio = c.v / v0;
    c.acc = std::clamp(a * (1 - ratio * ratio * ratio * ratio - push), -9.0f, a);

    c.waiting = line < 3 && c.v < 0.5f;
    c.blocked = c.obstacleGap < 8 && c.v < 0.5f;
    // Held up a while by something that stands still (and not another vehicle's swing out, which
    // clears by itself): go round it.
    if (c.blocked && c.obstacle && !c.obstacleIsPass && c.obstacleSpeed < 0.2f &&
        c.blockedFor > settings.passAfter && (step_ + c.id) % 10 == 0)
        tryPass(c);
    if (c.waiting) {
        if (c.arrived < 0) c.arrived = now_;
    } else if (line > 3) {
        c.arrived = -1;
    }
}

void TrafficSystem::advance(Car& c, float dt) {
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(c.type)];
    const float half = type.length * 0.5f;
    if (c.backing > 0) {
        // Slowly, and never into whoever is behind.
        const float room = roomBehind(c) - 0.8f;
        if (room < c.backing) askBack(c, c.backing - std::max(0.0f, room));
        const float back = std::clamp(std::min(c.backing, 1.2f * dt), 0.0f, std::max(0.0f, room));
        c.backing = back > 0 ? std::max(0.0f, c.backing - back) : 0;
        // Ready to swing out (or, making room for the one in front, to let it).
        if (c.backing <= 0) c.ready = 6;
        c.s -= back;
        c.odo -= back;
        c.still = 0;
        c.stuckFor += dt;
        c.hornIn -= dt;
        pose(c, -back);
        return;
    }
    float v1 = std::max(0.0f, c.v + c.acc * dt);
    float ds = (c.v + v1) * 0.5f * dt;
    // Hard limits under the smooth ones: never into the one in front, past an unheld stop line,
    // or into whatever is in the way.
    // The gaps are from before anyone moved this step, so a queue closes up a step late but never
    // overlaps.
    float cap = std::min({c.leadGap - 0.3f, c.lineGap, c.endGap});
    if (c.obstacleGap < INFINITY) cap = std::min(cap, c.obstacleGap - 0.4f);
    if (ds > cap) {
        ds = std::max(0.0f, cap);
        v1 = std::min(v1, ds / dt);
    }
    // Swinging out, the body never sweeps into anything solid (a long one's ends swing wide).
    if (ds > 0 && c.passing() && wouldTouch(c, ds)) {
        ds = 0;
        v1 = 0;
    }
    c.v = v1;
    c.s += ds;
    c.odo += ds;
    // Back in its lane once the rear is past the end of the swing.
    if (c.passing() && c.odo + noseOf(c) - type.length > c.pass.done) c.pass = {};
    c.still = c.v < 0.05f ? c.still + dt : 0;
    if (c.odo > c.furthest + 0.5f) {
        c.furthest = c.odo;
        c.stuckFor = 0;
    } else {
        c.stuckFor += dt;
    }
    c.blockedFor = c.blocked ? c.blockedFor + dt : 0;
    c.hornIn -= dt;

    while (c.s > graph_.edge(c.route.front()).length) {
        if (c.route.size() == 1) {
            c.s = graph_.edge(c.route.front()).length;
            c.v = 0;
            c.atEnd = true;
            break;
        }
        c.s -= graph_.edge(c.route.front()).length;
        c.previous = c.route.front();
        c.route.erase(c.route.begin());
        if (graph_.edge(c.route.front()).kind == EdgeKind::Turn) hold(c, c.route.front());
    }
    // A turn is let go once the whole vehicle is out of the junction.
    std::erase_if(c.held, [&](int t) {
        if (std::find(c.route.begin(), c.route.end(), t) != c.route.end()) return false;
        return !(c.previous == t && c.s - half <= 0.5f);
    });
    pose(c, ds);

    if (c.blockedFor > settings.hornAfter && c.hornIn <= 0) honk(c);
}

void TrafficSystem::honk(Car& c) {
    c.hornIn = engine::random().floatRange(4, 9);
    if (AudioSource* h = horn_.get()) {
        h->transform().setPosition(routePoint(c, c.s + lengthOf(c) * 0.5f));
        h->playOneShot(hornClip(), engine::random().floatRange(0.7f, 1.0f));
    }
}

void TrafficSystem::pose(Car& c, float moved) {
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(c.type)];
    const float wb = type.wheelbase * 0.5f;
    const Vec3 centre = routePoint(c, c.s);
    const Vec3 front = routePoint(c, c.s + wb), rear = routePoint(c, c.s - wb);
    Vec3 heading = flatten(front - rear);
    if (glm::length(heading) < 1e-4f) heading = flatten(graph_.directionAt(c.route.front(), c.s));
    heading = engine::normalizeSafe(heading);
    const Quat rot = lookRotation(heading);
    Rigidbody* body = c.body.get();
    if (body && moved != 0) {
        body->movePosition(centre);
        body->moveRotation(rot);
    }
    if (TrafficVehicle* v = c.vehicle.get()) {
        // The front wheels point where the lane goes from the front axle.
        const Vec3 ahead = flatten(routePoint(c, c.s + wb + 1.0f) - front);
        const float steer =
            glm::length(ahead) > 1e-4f ? std::clamp(signedAngle(heading, ahead, kUp), -35.0f, 35.0f) : 0;
        v->roll(moved, steer);
        v->setBraking(c.acc < -1.2f || c.v < 0.3f);
    }
}

// --- sound -------------------------------------------------------------------------------------

void TrafficSystem::onFrame() {
    if (voices_.empty()) return;
    voiceClock_ -= time().deltaTime;
    Vec3 eye, fwd;
    const bool seen = viewerPose(eye, fwd);
    if (voiceClock_ <= 0) {
        voiceClock_ = 0.3f;
        // The nearest few within hearing get a voice; a voice keeps its vehicle while it can.
        std::vector<std::pair<float, int>> near;
        for (const Car& c : cars_)
            if (const GameObject* o = c.object.get()) {
                const float d = seen ? distance(o->transform().position(), eye) : INFINITY;
                if (d < settings.engineHearing) near.push_back({d, c.id});
            }
        std::sort(near.begin(), near.end());
        if (near.size() > voices_.size()) near.resize(voices_.size());
        std::vector<int> wanted;
        for (auto [d, id] : near) wanted.push_back(id);
        for (Voice& v : voices_)
            if (v.car && std::find(wanted.begin(), wanted.end(), v.car) == wanted.end()) v.car = 0;
        for (int id : wanted) {
            bool has = false;
            for (const Voice& v : voices_) has = has || v.car == id;
            if (has) continue;
            for (Voice& v : voices_)
                if (!v.car) {
                    v.car = id;
                    break;
                }
        }
    }
    for (Voice& v : voices_) {
        AudioSource* src = v.source.get();
        if (!src) continue;
        const Car* car = nullptr;
        for (const Car& c : cars_)
            if (c.id == v.car) car = &c;
        if (!car || !car->object) {
            v.car = 0;
            if (src->isPlaying()) src->stop();
            continue;
        }
        const TrafficVehicleType& t = types_[static_cast<std::size_t>(car->type)];
        if (v.type != car->type) {
            src->setClip(engineClip(t.engineHz));
            v.type = car->type;
        }
        if (!src->isPlaying()) src->play();
        src->transform().setPosition(car->object->transform().position());
        const float share = clamp01(car->v / std::max(1.0f, t.topSpeed));
        src->pitch = 0.7f + 0.9f * share + (car->acc > 0.3f ? 0.12f : 0.0f);
        src->volume = settings.engineVolume * (0.55f + 0.45f * share);
    }
}

}  // namespace facilities::traffic
