// What a vehicle of the traffic sees ahead, and how it gets past what stands in its lane: it
// looks along the way it will drive, as wide as it is, for anything solid that is not traffic;
// held up by something that does not move, it backs off if it must and swings out past it, when
// that way is clear of things and of oncoming traffic.
#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/traffic/traffic_car.hpp"
#include "facilities/traffic/traffic_vehicle.hpp"

namespace facilities::traffic {

using traffic_detail::flatten;
using traffic_detail::rightOf;

namespace {

Vec2 flat(const Vec3& v) { return {v.x, v.z}; }
Vec2 perp(Vec2 u) { return {u.y, -u.x}; }

/// A rectangle on the ground: its middle, its forward axis (unit), and half its width (x) and
/// length (y).
struct Rect {
    Vec2 centre{0}, axis{0, 1}, half{0};
};

bool overlap(const Rect& a, const Rect& b) {
    const Vec2 axes[4] = {a.axis, perp(a.axis), b.axis, perp(b.axis)};
    for (const Vec2& n : axes) {
        const float ra =
            a.half.y * std::fabs(glm::dot(a.axis, n)) + a.half.x * std::fabs(glm::dot(perp(a.axis), n));
        const float rb =
            b.half.y * std::fabs(glm::dot(b.axis, n)) + b.half.x * std::fabs(glm::dot(perp(b.axis), n));
        if (std::fabs(glm::dot(b.centre - a.centre, n)) > ra + rb) return false;
    }
    return true;
}

/// Where a collider stands on the ground: a box as it is turned, anything else by its bounds.
Rect footprint(const Collider& k) {
    if (k.shape() == Collider::Shape::Box) {
        const auto& box = static_cast<const BoxCollider&>(k);
        const Transform& t = k.gameObject().transform();
        const Vec3 fw = flatten(t.forward());
        if (glm::length(fw) > 0.3f) {
            const Vec3 scale = t.lossyScale();
            const Vec3 at = t.transformPoint(box.center);
            return {flat(at), glm::normalize(flat(fw)),
                    Vec2(std::fabs(box.size.x * scale.x), std::fabs(box.size.z * scale.z)) * 0.5f};
        }
    }
    const Bounds b = k.bounds();
    return {flat(b.center()), Vec2(0, 1), Vec2(b.size().x, b.size().z) * 0.5f};
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

void TrafficSystem::corridor(const Car& c, float length, std::vector<Sample>& out) const {
    out.clear();
    const float base = c.s + noseOf(c);
    const int n = std::max(1, static_cast<int>(std::ceil(length)));
    Vec3 a = routePoint(c, base);
    for (int i = 0; i < n; ++i) {
        const Vec3 b = routePoint(c, base + static_cast<float>(i + 1));
        out.push_back({(a + b) * 0.5f, engine::normalizeSafe(flatten(b - a)), static_cast<float>(i) + 0.5f});
        a = b;
    }
}

TrafficSystem::Seen TrafficSystem::look(const Car& c, const std::vector<Sample>& path, float halfWidth,
                                        bool statics) const {
    Seen seen;
    if (path.empty()) return seen;
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (const Sample& p : path) {
        lo = glm::min(lo, p.point);
        hi = glm::max(hi, p.point);
    }
    // Off the road's surface and its kerbs, up to a bus's roof.
    const float reach = halfWidth + 0.6f;
    lo -= Vec3(reach, -0.25f, reach);
    hi += Vec3(reach, 2.3f, reach);
    QueryFilter f;
    f.layers = settings.obstacleLayers | (statics ? settings.occluderLayers : kNoLayers);
    if (settings.layer != 0) f.layers &= ~layerBit(settings.layer);
    f.ignore = c.object.get();
    // Static things would be passed over below: leave them out before their shapes are tested.
    f.skipStatic = !statics;
    for (const Ref<Collider>& ref : physics().overlapBox((lo + hi) * 0.5f, (hi - lo) * 0.5f, identity(), f)) {
        const Collider* k = ref.get();
        if (!k || k->isTrigger) continue;
        const GameObject& g = k->gameObject();
        // Static things are the road's own furniture (the lanes bend round what is parked), and
        // other traffic is followed by the lanes, not by sight.
        if (g.isStatic && (!statics || k->shape() == Collider::Shape::Mesh)) continue;
        if (g.getInParent<TrafficVehicle>()) continue;
        if (c.passing() && c.pass.around.get() == &g) continue;
        const Bounds b = k->bounds();
        const Rect foot = footprint(*k);
        for (const Sample& p : path) {
            if (p.at - 0.5f >= seen.gap) break;
            if (b.max.y < p.point.y + 0.25f || b.min.y > p.point.y + 2.3f) continue;
            const Rect here{flat(p.point), Vec2(p.dir.x, p.dir.z), Vec2(halfWidth, 0.5f)};
            if (glm::length(here.axis) < 0.5f || !overlap(here, foot)) continue;
            seen.gap = std::max(0.0f, p.at - 0.5f);
            // Where it lies across the lane and how far on it reaches, from its corners.
            const Vec2 right = perp(here.axis);
            seen.lo = INFINITY;
            seen.hi = -INFINITY;
            float on = 0;
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) {
                    const Vec2 corner =
                        foot.centre + perp(foot.axis) * (foot.half.x * sx) + foot.axis * (foot.half.y * sy);
                    const Vec2 d = corner - here.centre;
                    seen.lo = std::min(seen.lo, glm::dot(d, right));
                    seen.hi = std::max(seen.hi, glm::dot(d, right));
                    on = std::max(on, glm::dot(d, here.axis));
                }
            seen.end = p.at + on;
            const Rigidbody* rb = k->attachedRigidbody();
            seen.person = rb == nullptr;
            seen.speed = rb ? std::max(0.0f, glm::dot(rb->velocity(), p.dir)) : 0.0f;
            seen.object = Ref<GameObject>(const_cast<GameObject*>(&g));
            break;
        }
    }
    return seen;
}

float TrafficSystem::passGap(const Car& c, const std::vector<Sample>& path) const {
    float best = INFINITY;
    const float half = types_[static_cast<std::size_t>(c.type)].width * 0.5f;
    for (const Car& p : cars_) {
        // One behind in the same lane follows this one, whatever way it means to go.
        if (p.id == c.id || !p.passing() || behind(p, c)) continue;
        const float reach = half + types_[static_cast<std::size_t>(p.type)].width * 0.5f + 0.3f;
        // Where it will drive until it is back in its lane, from its rear on.
        for (float x = p.odo + noseOf(p) - lengthOf(p); x <= p.pass.done; x += 1.0f) {
            const Vec2 q = flat(routePoint(p, p.s + (x - p.odo)));
            for (const Sample& s : path) {
                if (s.at - 0.5f >= best) break;
                if (glm::length(flat(s.point) - q) < reach) {
                    best = std::max(0.0f, s.at - 0.5f);
                    break;
                }
            }
        }
    }
    return best;
}

bool TrafficSystem::trafficClear(const Car& c, const std::vector<Sample>& path) const {
    if (path.empty()) return true;
    const float half = types_[static_cast<std::size_t>(c.type)].width * 0.5f;
    const Vec3 way = path.front().dir;
    std::vector<Sample> zone;
    for (const Car& o : cars_) {
        const GameObject* g = o.object.get();
        if (o.id == c.id || !g) continue;
        const TrafficVehicleType& t = types_[static_cast<std::size_t>(o.type)];
        const float reach = half + t.width * 0.5f + 0.3f;
        if (o.passing() && !behind(o, c)) {
            corridor(o, o.pass.done - o.odo, zone);
            for (const Sample& z : zone)
                for (const Sample& s : path)
                    if (glm::length(flat(z.point - s.point)) < reach) return false;
        }
        const Vec3 f = flatten(g->transform().forward());
        // Those going the same way are followed by the lanes.
        if (glm::dot(f, way) > 0.5f) continue;
        // Its body, and where it will be in the next few seconds.
        const Vec3 p = g->transform().position();
        const Vec2 from = flat(p - f * (t.length * 0.5f)), to = flat(p + f * (t.length * 0.5f + o.v * 2.5f));
        for (const Sample& s : path)
            if (segmentDistance(flat(s.point), from, to) < reach) return false;
    }
    return true;
}

bool TrafficSystem::wouldTouch(const Car& c, float ds) const {
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(c.type)];
    const float wb = type.wheelbase * 0.5f, s = c.s + ds;
    const Vec3 heading = engine::normalizeSafe(flatten(routePoint(c, s + wb) - routePoint(c, s - wb)));
    const Vec3 mid = routePoint(c, s) + heading * type.bodyAhead + Vec3(0, 1.2f, 0);
    QueryFilter f;
    f.skipStatic = true;  // only what moves can stand in the way here
    f.layers = settings.obstacleLayers;
    if (settings.layer != 0) f.layers &= ~layerBit(settings.layer);
    f.ignore = c.object.get();
    for (const Ref<Collider>& ref :
         physics().overlapBox(mid, Vec3(type.width * 0.5f + 0.05f, 0.9f, type.length * 0.5f + 0.05f),
                              lookRotation(heading), f)) {
        const Collider* k = ref.get();
        if (k && !k->isTrigger && !k->gameObject().isStatic && !k->gameObject().getInParent<TrafficVehicle>())
            return true;
    }
    return false;
}

void TrafficSystem::askBack(const Car& c, float metres) {
    // The one close behind, standing, makes room in turn (and asks the next, if it must).
    const float half = lengthOf(c) * 0.5f;
    Car* nearest = nullptr;
    float best = INFINITY;
    for (int oi : onEdge_[static_cast<std::size_t>(c.route.front())]) {
        Car& o = cars_[static_cast<std::size_t>(oi)];
        if (o.id == c.id || o.s > c.s) continue;
        const float gap = c.s - half - (o.s + lengthOf(o) * 0.5f);
        if (gap < best) {
            best = gap;
            nearest = &o;
        }
    }
    if (!nearest || best > 3 || nearest->v > 0.1f || nearest->passing()) return;
    nearest->backing = std::max(nearest->backing, metres);
}

float TrafficSystem::roomBehind(const Car& c) const {
    const float half = lengthOf(c) * 0.5f;
    // Backing off keeps the whole vehicle on the edge it is on.
    float room = c.s - half;
    const int e = c.route.front();
    for (int oi : onEdge_[static_cast<std::size_t>(e)]) {
        const Car& o = cars_[static_cast<std::size_t>(oi)];
        if (o.id == c.id || o.s > c.s) continue;
        room = std::min(room, c.s - half - (o.s + lengthOf(o) * 0.5f));
    }
    for (int p : graph_.edge(e).previous)
        for (int oi : onEdge_[static_cast<std::size_t>(p)]) {
            const Car& o = cars_[static_cast<std::size_t>(oi)];
            room = std::min(room, c.s - half + graph_.edge(p).length - o.s - lengthOf(o) * 0.5f);
        }
    if (room <= 0) return room;
    // Nor into anything solid behind (something it has just gone round, someone walking by).
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(c.type)];
    const Vec3 rear = routePoint(c, c.s + type.bodyAhead - half);
    const Vec3 back = engine::normalizeSafe(flatten(rear - routePoint(c, c.s)));
    const float reach = std::min(room, 4.0f);
    QueryFilter f;
    f.skipStatic = true;  // only what moves can stand in the way here
    f.layers = settings.obstacleLayers;
    if (settings.layer != 0) f.layers &= ~layerBit(settings.layer);
    f.ignore = c.object.get();
    for (const Ref<Collider>& ref : physics().overlapBox(
             rear + back * (reach * 0.5f + 0.3f) + Vec3(0, 1.2f, 0),
             Vec3(type.width * 0.5f + 0.2f, 0.9f, reach * 0.5f + 0.3f), lookRotation(back), f)) {
        const Collider* k = ref.get();
        if (k && !k->isTrigger && !k->gameObject().isStatic && !k->gameObject().getInParent<TrafficVehicle>())
            return 0;
    }
    return room;
}

bool TrafficSystem::sweepClear(const Car& c) const {
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(c.type)];
    const float wb = type.wheelbase * 0.5f;
    // The body as the pose will put it, every half metre until its rear is back in the lane: a
    // long vehicle swings its ends across more than its middle does.
    const float travel = c.pass.done - c.odo - type.bodyAhead + type.length * 0.5f;
    std::vector<Rect> poses;
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (float d = 0; d <= travel + 0.25f; d += 0.5f) {
        const Vec3 centre = routePoint(c, c.s + d);
        const Vec3 heading =
            engine::normalizeSafe(flatten(routePoint(c, c.s + d + wb) - routePoint(c, c.s + d - wb)));
        const Vec3 mid = centre + heading * type.bodyAhead;
        poses.push_back(
            {flat(mid), flat(heading), Vec2(type.width * 0.5f + 0.1f, type.length * 0.5f + 0.1f)});
        const float r = type.length * 0.5f + type.width;
        lo = glm::min(lo, mid - Vec3(r, 0, r));
        hi = glm::max(hi, mid + Vec3(r, 0, r));
    }
    lo.y += 0.25f;
    hi.y += 2.3f;
    QueryFilter f;
    f.layers = settings.obstacleLayers | settings.occluderLayers;
    if (settings.layer != 0) f.layers &= ~layerBit(settings.layer);
    f.ignore = c.object.get();
    for (const Ref<Collider>& ref : physics().overlapBox((lo + hi) * 0.5f, (hi - lo) * 0.5f, identity(), f)) {
        const Collider* k = ref.get();
        if (!k || k->isTrigger || k->shape() == Collider::Shape::Mesh) continue;
        if (k->gameObject().getInParent<TrafficVehicle>()) continue;
        const Bounds b = k->bounds();
        if (b.max.y < lo.y || b.min.y > hi.y) continue;
        const Rect foot = footprint(*k);
        for (const Rect& r : poses)
            if (overlap(r, foot)) return false;
    }
    return true;
}

void TrafficSystem::tryPass(Car& c) {
    if (c.passing() || c.backing > 0 || !c.obstacle) return;
    const LaneEdge& e = graph_.edge(c.route.front());
    if (e.kind != EdgeKind::Road) return;
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(c.type)];
    // A bus or a lorry does not squeeze round anything on a narrow street: it waits it out.
    if (type.large && e.width < 4.5f) return;
    const float hw = type.width * 0.5f;
    // Out into the other lane on the right, or within its own on the left where that is enough;
    // the smaller swing first.
    const float margin = 0.45f;
    float shifts[2] = {c.obstacleHi + hw + margin, c.obstacleLo - hw - margin};
    if (std::fabs(shifts[1]) < std::fabs(shifts[0])) std::swap(shifts[0], shifts[1]);
    const float maxRight = e.width + 0.5f, maxLeft = std::max(0.0f, e.width * 0.5f - hw - 0.1f);
    const float g = std::max(0.0f, c.obstacleGap);
    // The swing must be over before the stop line (or the end of the road).
    const float limit = (e.toJunction >= 0 ? e.stopLine : e.length) - c.s;
    for (float shift : shifts) {
        if (shift > maxRight || -shift > maxLeft || shift == 0) continue;
        const float ramp = std::clamp(std::fabs(shift) * 2.2f + type.wheelbase * 0.5f, 3.0f, 9.0f);
        if (g < ramp) {
            // Too near to swing out: back off first, where there is room behind.
            const float want = ramp - g + 0.3f, room = roomBehind(c) - 1.0f;
            if (room < want) askBack(c, want - std::max(0.0f, room));
            if (room > 0.5f) {
                c.backing = std::min(want, room);
                return;
            }
            if (g < 1.5f) continue;
        }
        Car trial = c;
        auto& p = trial.pass;
        p.shift = shift;
        p.from = c.odo + noseOf(c);
        p.full = p.from + std::min(ramp, std::max(g, 1.5f));
        p.back = std::max(p.full, p.from + c.obstacleEnd + 0.6f + type.wheelbase * 0.5f);
        p.done = p.back + ramp;
        if (p.done - c.odo > limit) continue;
        std::vector<Sample> path;
        corridor(trial, p.done - p.from + 1, path);
        if (!sweepClear(trial)) continue;
        // Clear of oncoming traffic over the swing and a good stretch beyond it.
        if (shift > 0) {
            Car beyond = trial;
            beyond.pass.back += 20;
            beyond.pass.done += 20;
            corridor(beyond, beyond.pass.back - p.from, path);
        }
        if (!trafficClear(trial, path)) continue;
        c.pass = p;
        c.pass.around = c.obstacle;
        c.blockedFor = 0;
        c.ready = 0;
        return;
    }
}

void TrafficSystem::sense(Car& c) {
    const TrafficVehicleType& type = types_[static_cast<std::size_t>(c.type)];
    // Every other step, alternating: half the looks, a few centimetres of travel late.
    if ((step_ + c.id) % 2 != 0) {
        c.obstacleGap -= c.v * time().deltaTime;
        return;
    }
    const float look = std::clamp(c.v * c.v / (2 * type.braking) + c.v * 1.2f + 10.0f, 10.0f, 32.0f);
    std::vector<Sample>& path = scratch_;
    corridor(c, look, path);
    // A little wider than the vehicle: a wheel of something parked at the kerb counts.
    const Seen seen = this->look(c, path, type.width * 0.5f + 0.25f, false);
    const float pass = passGap(c, path);
    c.obstacleIsPass = pass < seen.gap;
    c.obstacleGap = std::min(seen.gap, pass);
    c.obstacleSpeed = c.obstacleIsPass ? 0 : seen.speed;
    c.obstacleIsPerson = !c.obstacleIsPass && seen.person;
    GameObject* g = c.obstacleIsPass ? nullptr : seen.object.get();
    if (!g) {
        c.obstacle = {};
        return;
    }
    // Held up by the same thing, standing where it stood (someone on foot shuffling about
    // counts as standing): the wait goes on.
    const Vec3 at = g->transform().position();
    if (c.obstacle.get() != g || distance(at, c.obstacleAt) > (seen.person ? 1.5f : 0.5f)) {
        c.obstacle = seen.object;
        c.obstacleAt = at;
        c.blockedFor = 0;
    }
    c.obstacleLo = seen.lo;
    c.obstacleHi = seen.hi;
    c.obstacleEnd = seen.end;
}

bool TrafficSystem::spotFree(int edge, float s, const TrafficVehicleType& type) const {
    const Vec3 dir = flatten(graph_.directionAt(edge, s));
    const Vec3 p = graph_.pointAt(edge, s) + dir * type.bodyAhead + Vec3(0, 1.2f, 0);
    QueryFilter f;
    f.skipStatic = true;  // only what moves can stand in the way here
    f.layers = settings.obstacleLayers;
    if (settings.layer != 0) f.layers &= ~layerBit(settings.layer);
    const Vec3 half(type.width * 0.5f + 0.5f, 0.9f, type.length * 0.5f + 1.5f);
    for (const Ref<Collider>& ref : physics().overlapBox(p, half, lookRotation(dir), f)) {
        const Collider* k = ref.get();
        if (k && !k->isTrigger && !k->gameObject().isStatic && !k->gameObject().getInParent<TrafficVehicle>())
            return false;
    }
    return true;
}

}  // namespace facilities::traffic
