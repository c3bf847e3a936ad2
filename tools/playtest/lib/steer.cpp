#include "playtest/lib/steer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/input/input.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "facilities/traffic/traffic_system.hpp"
#include "facilities/traffic/traffic_vehicle.hpp"
#include "facilities/vehicles/vehicle.hpp"

namespace playtest {

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 30.0f;
/// Metres a walk's target may move before the way to it is found again.
constexpr float kFollowAfter = 1.5f;

float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

float pitchOf(const Vec3& dir) {
    const float len = length(dir);
    return len > 1e-5f ? std::asin(std::clamp(-dir.y / len, -1.0f, 1.0f)) * kRad2Deg : 0.0f;
}

/// The solid extent of an object: its colliders, else what is drawn of it.
Bounds extentOf(const GameObject& o) {
    Bounds b;
    for (auto* c : o.getAllInChildren<Collider>())
        if (!c->isTrigger) b.encapsulate(c->bounds());
    if (b.empty())
        for (auto* d : o.getAllInChildren<Drawable>()) b.encapsulate(d->worldBounds());
    return b;
}

/// How near to a target's middle counts as there: a point needs a step, a thing its size.
float arrivalRadius(const GameObject& target, float least) {
    const Bounds b = extentOf(target);
    if (b.empty()) return least;
    const Vec3 s = b.size();
    return std::max(least, std::max(s.x, s.z) * 0.5f + 1.4f);
}

}  // namespace

Steering::Steering(Input& input, IVec2 screen, std::function<void()> frame)
    : input_(input), screen_(screen), frame_(std::move(frame)) {}

Steering::~Steering() = default;

std::vector<Vec3> Steering::route(const Vec3& from, const Vec3& to) const {
    if (Navigation* nav = Navigation::find(); nav && nav->navMesh(0)) {
        NavPath path = nav->calculatePath(from, to);
        if (path.status != NavPathStatus::Invalid && path.corners.size() >= 2) {
            path.corners.back() = to;
            return path.corners;
        }
    }
    return {from, to};
}

void Steering::hold(const char* key, bool down) {
    auto it = std::find(held_.begin(), held_.end(), key);
    if (down && it == held_.end()) {
        input_.pressKey(key);
        held_.emplace_back(key);
    } else if (!down && it != held_.end()) {
        input_.releaseKey(key);
        held_.erase(it);
    }
}

void Steering::releaseAll() {
    for (auto& k : held_) input_.releaseKey(k);
    held_.clear();
    endDrag();
}

void Steering::endDrag() {
    if (dragging_) input_.releaseKey("mouse-right");
    dragging_ = false;
    haveLast_ = false;
}

void Steering::turnView(float yawDegrees, float pitchDegrees) {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vec3 f = cam->transform().forward();
    const float yaw = yawOf(f), pitch = pitchOf(f);
    if (!dragging_) {
        // Back to the middle with the button up, then press there: the jump back must not be
        // read as a drag, and the drag itself starts the frame after the press.
        const Vec2 middle = Vec2(screen_) * 0.5f;
        if (glm::length(mouse_ - middle) > 0.5f) {
            mouse_ = middle;
            input_.moveMouse(mouse_);
        } else {
            input_.pressKey("mouse-right");
            dragging_ = true;
        }
        haveLast_ = false;
        return;
    }
    // Learn from what the last drag did: controls differ in how far a pixel turns the view.
    if (haveLast_) {
        if (std::fabs(lastDx_) >= 4) {
            const float g = deltaAngle(lastYaw_, yaw) / lastDx_;
            if (g > 0.005f && g < 5) yawPerPixel_ += (g - yawPerPixel_) * 0.5f;
        }
        if (std::fabs(lastDy_) >= 4) {
            const float g = -(pitch - lastPitch_) / lastDy_;
            if (g > 0.005f && g < 5) pitchPerPixel_ += (g - pitchPerPixel_) * 0.5f;
        }
    }
    const float dx = std::clamp(yawDegrees * 0.6f / yawPerPixel_, -90.0f, 90.0f);
    const float dy = std::clamp(-pitchDegrees * 0.6f / pitchPerPixel_, -90.0f, 90.0f);
    const Vec2 next = mouse_ + Vec2(dx, dy);
    if (next.x < 20 || next.y < 20 || next.x > static_cast<float>(screen_.x) - 20 ||
        next.y > static_cast<float>(screen_.y) - 20) {
        endDrag();  // out of room: lift the finger and start again in the middle
        return;
    }
    mouse_ = next;
    input_.moveMouse(mouse_);
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    lastDx_ = dx;
    lastDy_ = dy;
    haveLast_ = true;
}

std::string Steering::walkTo(GameObject& player, GameObject& target) {
    Vec3 goal = target.transform().position();
    auto path = route(player.transform().position(), goal);
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += flatDistance(path[i - 1], path[i]);
    const float radius = arrivalRadius(target, 1.0f);
    float limit = length / 1.2f + 20;
    std::size_t next = 1;
    float best = INFINITY, t = 0, sinceProgress = 0, dodging = 0, free = 0;
    bool dodgeRight = false;
    int dodges = 0;
    constexpr float kDodgeAfter = 1.2f, kDodgeFor = 0.9f;
    constexpr int kMostDodges = 4;
    while (true) {
        if (!player.activeInHierarchy()) {
            releaseAll();
            return "the player is not on foot";
        }
        const Vec3 p = player.transform().position();
        // Someone walking away is followed: the way is found again to where they are now.
        if (flatDistance(target.transform().position(), goal) > kFollowAfter && target.activeInHierarchy()) {
            goal = target.transform().position();
            path = route(p, goal);
            next = 1;
            best = INFINITY;
            limit = std::max(limit, t + flatDistance(p, goal) / 1.2f + 20);
        }
        // Arrival is judged by where the target is now, not where the way was last found to:
        // someone walking away may be a metre and a half past that.
        const float d = flatDistance(p, target.activeInHierarchy() ? target.transform().position() : goal);
        if (d <= radius) break;
        while (next + 1 < path.size() && flatDistance(p, path[next]) < 0.8f) ++next;
        Camera* cam = Camera::main();
        if (!cam) {
            releaseAll();
            return "there is no camera to walk by";
        }
        const Vec3 way = path[next] - p;
        const Vec3 f = cam->transform().forward();
        const float turn = deltaAngle(yawOf(f), yawOf(way));
        turnView(turn, 8 - pitchOf(f));  // look where we go, a little down
        hold("w", std::fabs(turn) < 40);
        // Held up by something the path does not know of (a car waiting for us to cross, a
        // crowd): step aside for a moment as a player would, trying the other side next time.
        // Each try goes further aside than the last, so a lorry stopped in the way is walked
        // round rather than nudged at from behind.
        if (sinceProgress > kDodgeAfter && dodging <= 0) {
            dodges = std::min(dodges + 1, kMostDodges);
            dodging = kDodgeFor * static_cast<float>(dodges);
            dodgeRight = !dodgeRight;
        }
        dodging -= kFrame;
        hold("d", dodging > 0 && dodgeRight);
        hold("a", dodging > 0 && !dodgeRight);
        frame_();
        t += kFrame;
        // Progress is measured along the path: a way round a block leads away from the goal
        // for a while.
        const Vec3 now = player.transform().position();
        float remaining = flatDistance(now, path[next]);
        for (std::size_t i = next + 1; i < path.size(); ++i) remaining += flatDistance(path[i - 1], path[i]);
        if (remaining < best - 0.3f) {
            best = remaining;
            sinceProgress = 0;
        } else {
            sinceProgress += kFrame;
        }
        // Walking freely again for a while: the next hold-up starts with a short step aside.
        free = sinceProgress <= 0 && dodging <= 0 ? free + kFrame : 0.0f;
        if (free > 2) dodges = 0;
        if (sinceProgress > stuckAfter + kDodgeFor * static_cast<float>(dodges)) {
            releaseAll();
            return fmt::format("stuck {:.1f} m from {}", d, target.name);
        }
        if (t > limit) {
            releaseAll();
            return fmt::format("still {:.1f} m from {} after {:.0f} s", d, target.name, t);
        }
    }
    releaseAll();
    frame_();
    return "";
}

namespace {

/// The way along the town's lanes, keeping left as its traffic does: from the lane under the
/// vehicle (the one running its way) to the lane nearest the goal. Empty where there are no
/// lanes, or no way along them.
std::vector<Vec3> laneRoute(Scene& scene, const Vec3& at, const Vec3& heading, const Vec3& to) {
    auto* traffic = scene.findObjectOfType<facilities::traffic::TrafficSystem>(true);
    if (!traffic) return {};
    const facilities::traffic::LaneGraph& g = traffic->graph();
    // The start: the nearest road edge that runs the way the vehicle faces.
    int start = -1;
    float startS = 0, bestD = 12;
    for (int e = 0; e < g.edgeCount(); ++e) {
        const auto& edge = g.edge(e);
        if (edge.kind != facilities::traffic::EdgeKind::Road) continue;
        for (std::size_t i = 1; i < edge.points.size(); ++i) {
            const Vec3 a = edge.points[i - 1], b = edge.points[i];
            const Vec3 ab(b.x - a.x, 0, b.z - a.z);
            const float len2 = glm::dot(ab, ab);
            if (len2 < 1e-4f) continue;
            if (glm::dot(ab, heading) < 0.3f * std::sqrt(len2)) continue;
            const float u = std::clamp(glm::dot(Vec3(at.x - a.x, 0, at.z - a.z), ab) / len2, 0.0f, 1.0f);
            const Vec3 q = a + (b - a) * u;
            const float d = flatDistance(q, at);
            if (d >= bestD) continue;
            bestD = d;
            start = e;
            startS = edge.at[i - 1] + (edge.at[i] - edge.at[i - 1]) * u;
        }
    }
    // The goal: any road edge passing near it (a stop serves both ways), the nearest way first.
    struct Goal {
        int edge;
        float s;
    };
    std::vector<Goal> goals;
    for (int e = 0; e < g.edgeCount(); ++e) {
        const auto& edge = g.edge(e);
        if (edge.kind != facilities::traffic::EdgeKind::Road) continue;
        float best = 8, bestS = -1;
        for (std::size_t i = 1; i < edge.points.size(); ++i) {
            const Vec3 a = edge.points[i - 1], b = edge.points[i];
            const Vec3 ab(b.x - a.x, 0, b.z - a.z);
            const float len2 = glm::dot(ab, ab);
            if (len2 < 1e-4f) continue;
            const float u = std::clamp(glm::dot(Vec3(to.x - a.x, 0, to.z - a.z), ab) / len2, 0.0f, 1.0f);
            const float d = flatDistance(a + (b - a) * u, to);
            if (d < best) {
                best = d;
                bestS = edge.at[i - 1] + (edge.at[i] - edge.at[i - 1]) * u;
            }
        }
        if (bestS >= 0) goals.push_back({e, bestS});
    }
    if (start < 0 || goals.empty()) return {};
    // Onto the lane first, a few metres on: a straight lane has no points between its ends.
    std::vector<Vec3> path{at, g.pointAt(start, std::min(startS + 6, g.edge(start).length))};
    auto along = [&](int e, float a, float b) {
        const auto& edge = g.edge(e);
        for (std::size_t i = 0; i < edge.points.size(); ++i)
            if (edge.at[i] > std::max(a, e == start ? startS + 6 : a) + 0.5f && edge.at[i] < b)
                path.push_back(edge.points[i]);
        path.push_back(g.pointAt(e, b));
    };
    for (const Goal& goal : goals)
        if (start == goal.edge && goal.s >= startS) {
            along(start, startS, goal.s);
            return path;
        }
    // Shortest way over the edges from the end of the start edge to the goal edge.
    std::vector<float> cost(static_cast<std::size_t>(g.edgeCount()), INFINITY);
    std::vector<int> came(static_cast<std::size_t>(g.edgeCount()), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    for (int n : g.edge(start).next) {
        cost[static_cast<std::size_t>(n)] = g.edge(n).length;
        came[static_cast<std::size_t>(n)] = start;
        open.push({g.edge(n).length, n});
    }
    while (!open.empty()) {
        auto [c, e] = open.top();
        open.pop();
        if (c > cost[static_cast<std::size_t>(e)]) continue;
        for (int n : g.edge(e).next) {
            const float nc = c + g.edge(n).length;
            if (nc < cost[static_cast<std::size_t>(n)]) {
                cost[static_cast<std::size_t>(n)] = nc;
                came[static_cast<std::size_t>(n)] = e;
                open.push({nc, n});
            }
        }
    }
    const Goal* goal = nullptr;
    for (const Goal& c : goals)
        if (std::isfinite(cost[static_cast<std::size_t>(c.edge)]) &&
            (!goal || cost[static_cast<std::size_t>(c.edge)] < cost[static_cast<std::size_t>(goal->edge)]))
            goal = &c;
    if (!goal) return {};
    std::vector<int> chain;
    for (int e = goal->edge; e != start; e = came[static_cast<std::size_t>(e)]) chain.push_back(e);
    std::reverse(chain.begin(), chain.end());
    along(start, startS, g.edge(start).length);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) along(chain[i], 0, g.edge(chain[i]).length);
    along(goal->edge, 0, goal->s);
    return path;
}

/// The longest a drive waits behind traffic, in all, and how long behind one that stands still
/// before going round it.
constexpr float kMostWait = 30;
constexpr float kOvertakeAfter = 3;

/// Whether a vehicle of the town's traffic stands or crosses just ahead of ours.
bool trafficAhead(facilities::Vehicle& vehicle, float speed) {
    Physics* world = Physics::find();
    if (!world) return false;
    const Transform& t = vehicle.transform();
    QueryFilter f;
    f.ignore = &vehicle.gameObject();
    const float reach = 4.5f + std::max(0.0f, speed) * 0.8f;
    for (float side : {-0.7f, 0.0f, 0.7f}) {
        const Vec3 from = t.position() + kUp * 0.8f + t.right() * side;
        if (auto hit = world->raycast(from, t.forward(), reach, f))
            if (hit->collider &&
                hit->collider->gameObject().getInParent<facilities::traffic::TrafficVehicle>())
                return true;
    }
    return false;
}

}  // namespace

std::string Steering::driveTo(facilities::Vehicle& vehicle, GameObject& target) {
    Vec3 goal = target.transform().position();
    const Transform& from = vehicle.transform();
    const Vec3 heading = normalizeSafe(projectOnPlane(from.forward(), kUp));
    std::vector<Vec3> path = laneRoute(vehicle.gameObject().scene(), from.position(), heading, goal);
    // No way on from here: turn about, as a driver would, and take the other lane.
    if (path.empty()) {
        path = laneRoute(vehicle.gameObject().scene(), from.position(), -heading, goal);
        // Swing out towards the other lane first, so the turn goes across the road and not
        // over the kerb.
        if (path.size() >= 2) {
            const Vec3 at = from.position();
            Vec3 side = projectOnPlane(path[1] - at, kUp);
            side = normalizeSafe(side - heading * glm::dot(side, heading));
            if (glm::dot(side, side) > 0)
                path.insert(path.begin() + 1,
                            {at + heading * 4.0f + side * 2.5f, at + heading * 2.0f + side * 5.5f});
        }
    }
    // Along the lanes the drive ends in the lane, abreast of the target.
    if (!path.empty())
        goal = path.back();
    else
        path = route(vehicle.transform().position(), goal);
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += flatDistance(path[i - 1], path[i]);
    const float limit = length / 3 + 40;
    const float radius = std::max(3.0f, arrivalRadius(target, 3.0f) - 0.5f);
    std::size_t next = 1;
    float best = INFINITY, t = 0, sinceProgress = 0, noCloser = 0, backing = 0, waited = 0, held = 0;
    int recoveries = 0;
    while (true) {
        const Vec3 p = vehicle.transform().position();
        const float d = flatDistance(p, goal);
        if (d <= radius) break;
        // A point reached, or passed close by (held up, or put off the line by someone in the
        // way), is done with: the drive does not turn about for it.
        while (next + 1 < path.size() && (flatDistance(p, path[next]) < 4.0f ||
                                          (flatDistance(p, path[next]) < 10.0f &&
                                           vehicle.transform().inverseTransformPoint(path[next]).z < 0)))
            ++next;
        if (vehicle.overturned() || vehicle.righting()) {
            // Knocked over: hands off while it rights itself, as a player would wait.
            for (const char* k : {"w", "a", "s", "d", "space"}) hold(k, false);
            frame_();
            t += kFrame;
            if (t > limit) {
                releaseAll();
                return fmt::format("{} lay overturned {:.1f} m from {}", vehicle.gameObject().name, d,
                                   target.name);
            }
            continue;
        }
        const Vec3 local = vehicle.transform().inverseTransformPoint(path[next]);
        const float angle = std::atan2(local.x, local.z) * kRad2Deg;
        const float speed = vehicle.forwardSpeed();
        // Traffic across the way or queued ahead: wait behind it, as a driver would; the wait
        // is neither being stuck nor running late.
        if (backing <= 0 && trafficAhead(vehicle, speed) && waited < kMostWait) {
            held += kFrame;
            waited += kFrame;
            if (held < kOvertakeAfter) {
                for (const char* k : {"w", "a", "d", "s"}) hold(k, false);
                hold("space", true);
            } else {
                // It is not moving off: pass it on the right, slowly, as traffic keeps left.
                const Transform& vt = vehicle.transform();
                const Vec3 aside =
                    vt.inverseTransformPoint(vt.position() + vt.forward() * 8.0f + vt.right() * 3.5f);
                const float a = std::atan2(aside.x, aside.z) * kRad2Deg;
                hold("space", false);
                hold("s", false);
                hold("a", a < -5);
                hold("d", a > 5);
                hold("w", speed < 3);
            }
            frame_();
            continue;
        }
        held = 0;
        float want = std::clamp(d * 0.6f, 4.0f, 13.0f);
        if (std::fabs(angle) > 30) want = std::min(want, 5.0f);

        if (backing > 0) {
            // Back out of whatever holds us, wheels turned the other way.
            backing -= kFrame;
            hold("w", false);
            hold("space", false);
            hold("s", true);
            hold("a", angle > 5);
            hold("d", angle < -5);
        } else {
            hold("a", angle < -5);
            hold("d", angle > 5);
            hold("w", speed < want);
            hold("s", speed > want + 2);
            hold("space", false);
        }
        frame_();
        t += kFrame;
        // Stuck is standing still, or turning about without getting nearer for long; nearer
        // is measured along the way, which may lead away from the goal for a while.
        float remaining = flatDistance(vehicle.transform().position(), path[next]);
        for (std::size_t i = next + 1; i < path.size(); ++i) remaining += flatDistance(path[i - 1], path[i]);
        if (remaining < best - 0.5f) {
            best = remaining;
            noCloser = 0;
        } else {
            noCloser += kFrame;
        }
        sinceProgress = vehicle.speed() < 0.7f ? sinceProgress + kFrame : 0.0f;
        if (noCloser > stuckAfter * 3) {
            releaseAll();
            return fmt::format("stuck {:.1f} m from {}", d, target.name);
        }
        if (sinceProgress > stuckAfter * 0.5f && backing <= 0) {
            if (recoveries >= 3) {
                releaseAll();
                return fmt::format("stuck {:.1f} m from {}", d, target.name);
            }
            ++recoveries;
            backing = 1.5f;
            sinceProgress = 0;
        }
        if (t > limit) {
            releaseAll();
            return fmt::format("still {:.1f} m from {} after {:.0f} s", d, target.name, t);
        }
    }
    // There: brake to a stop.
    hold("w", false);
    hold("a", false);
    hold("d", false);
    hold("s", false);
    hold("space", true);
    for (int i = 0; i < 150 && vehicle.speed() > 0.3f; ++i) frame_();
    releaseAll();
    frame_();
    return "";
}

std::string Steering::lookAt(GameObject& target, const GameObject* self) {
    const float tolerance = std::max(12.0f, static_cast<float>(screen_.y) * 0.03f);
    const Vec2 middle = Vec2(screen_) * 0.5f;
    float off = INFINITY;
    for (int i = 0; i < 300; ++i) {
        Camera* cam = Camera::main();
        if (!cam) {
            releaseAll();
            return "there is no camera to look with";
        }
        const Bounds b = extentOf(target);
        const Vec3 point = b.empty() ? target.transform().position() : b.center();
        const Vec3 s = cam->worldToScreenPoint(point);
        off = s.z > 0 ? glm::length(Vec2(s.x, s.y) - middle) : INFINITY;
        bool under = off <= tolerance;
        // Its middle may be out of the view's reach (too close below): then the crosshair over
        // any part of it will do, once the drag has come as near as it can.
        if (Physics* world = Physics::find(); world && !under && (i > 45 || off < tolerance * 4)) {
            QueryFilter filter;
            filter.ignore = self;
            const ViewRay ray = cam->screenPointToRay(middle);
            if (auto hit = world->raycast(ray.origin, ray.direction, 200, filter))
                under = hit->transform() && (hit->transform() == &target.transform() ||
                                             hit->transform()->isChildOf(target.transform()));
        }
        if (under) {
            releaseAll();
            frame_();
            return "";
        }
        const Vec3 f = cam->transform().forward();
        const Vec3 to = point - cam->transform().position();
        const float pitchWanted = pitchOf(to) - pitchOf(f);
        // Too close to look down at it (the view's pitch has a limit): step back a little.
        const bool backOff = self && self->activeInHierarchy() && i > 30 && pitchWanted > 5 &&
                             std::fabs(pitchOf(f) - lastPitch_) < 0.05f;
        hold("s", backOff);
        turnView(deltaAngle(yawOf(f), yawOf(to)), pitchWanted);
        frame_();
    }
    releaseAll();
    if (!std::isfinite(off)) return fmt::format("{} stays behind the camera", target.name);
    return fmt::format("{} stays {:.0f} px from the crosshair", target.name, off);
}

}  // namespace playtest
