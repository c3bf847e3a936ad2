#include "playtest/lib/steer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <queue>

#include "engine/input/input.hpp"
#include "engine/nav/nav_agent.hpp"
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

/// Room kept between a walker and a vehicle it goes round.
constexpr float kShoulder = 1.1f;

/// Whether the flat segment from a to b passes through the box (x and z only).
bool crosses(const Vec3& a, const Vec3& b, const Bounds& box) {
    float t0 = 0, t1 = 1;
    for (int axis : {0, 2}) {
        const float d = b[axis] - a[axis];
        if (std::fabs(d) < 1e-5f) {
            if (a[axis] < box.min[axis] || a[axis] > box.max[axis]) return false;
            continue;
        }
        float u0 = (box.min[axis] - a[axis]) / d, u1 = (box.max[axis] - a[axis]) / d;
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        if (t0 > t1) return false;
    }
    return true;
}

/// A vehicle standing between the walker and where it goes next, as its solid extent grown by
/// a shoulder's width: what the walking map does not know of.
std::optional<Bounds> vehicleInTheWay(const GameObject& walker, const Vec3& towards) {
    Physics* world = Physics::find();
    if (!world) return std::nullopt;
    const Vec3 from = walker.transform().position() + kUp * 1.0f;
    Vec3 dir = towards - walker.transform().position();
    dir.y = 0;
    if (glm::length(dir) < 0.5f) return std::nullopt;
    QueryFilter f;
    f.ignore = &walker;
    const auto hit = world->raycast(from, glm::normalize(dir), 3.5f, f);
    if (!hit || !hit->collider) return std::nullopt;
    const GameObject* root = nullptr;
    if (auto* t = hit->collider->gameObject().getInParent<facilities::traffic::TrafficVehicle>())
        root = &t->gameObject();
    else if (auto* v = hit->collider->gameObject().getInParent<facilities::Vehicle>())
        root = &v->gameObject();
    if (!root) return std::nullopt;
    Bounds b = extentOf(*root);
    if (b.empty()) return std::nullopt;
    b.min -= Vec3(kShoulder, 0, kShoulder);
    b.max += Vec3(kShoulder, 0, kShoulder);
    return b;
}

/// The way round a box from a to b by its corners, shortest first: one corner, or two along
/// one side.
std::vector<Vec3> roundTheBox(const Vec3& a, const Vec3& b, const Bounds& box) {
    // A leg of the way must keep to the walkers' map: no corner against a wall or off a quay.
    const Navigation* nav = Navigation::find();
    auto onFoot = [nav](const Vec3& from, const Vec3& to) {
        return !nav || !nav->navMesh(0) || !nav->raycast(from, to).has_value();
    };
    const float y = a.y;
    const Vec3 corners[4] = {{box.min.x, y, box.min.z},
                             {box.max.x, y, box.min.z},
                             {box.max.x, y, box.max.z},
                             {box.min.x, y, box.max.z}};
    auto outer = [&box](const Vec3& c) {
        // A corner pushed out a little, so a line that only touches the box there counts as free.
        return c - (box.center() - c) * 0.02f;
    };
    // Standing within the shoulder's width of it already: any corner can be walked to along it.
    const bool beside = a.x > box.min.x && a.x < box.max.x && a.z > box.min.z && a.z < box.max.z;
    Bounds body = box;
    body.min += Vec3(kShoulder, 0, kShoulder);
    body.max -= Vec3(kShoulder, 0, kShoulder);
    std::vector<Vec3> best;
    float bestLength = INFINITY;
    for (int i = 0; i < 4; ++i) {
        const Vec3 c = corners[i];
        if (beside ? crosses(a, c, body) : crosses(a, outer(c), box)) continue;
        if (!onFoot(a, c)) continue;
        if (!crosses(outer(c), b, box)) {
            const float len = flatDistance(a, c) + flatDistance(c, b);
            if (len < bestLength) best = {c}, bestLength = len;
            continue;
        }
        for (int j : {(i + 1) % 4, (i + 3) % 4}) {
            const Vec3 e = corners[j];
            if (crosses(outer(e), b, box) || !onFoot(c, e)) continue;
            const float len = flatDistance(a, c) + flatDistance(c, e) + flatDistance(e, b);
            if (len < bestLength) best = {c, e}, bestLength = len;
        }
    }
    return best;
}

/// Off the road to the nearest pavement, from someone boxed in between vehicles on it, and a few
/// metres on along the pavement the way they were going: empty when not on a road, or when no
/// pavement beside can be reached.
std::vector<Vec3> toThePavement(const GameObject& walker, const Vec3& at, const Vec3& towards) {
    Scene& scene = walker.scene();
    auto* traffic = scene.findObjectOfType<facilities::traffic::TrafficSystem>(true);
    if (!traffic) return {};
    const facilities::traffic::LaneGraph& g = traffic->graph();
    const auto lane = g.nearest(at, true);
    if (lane.edge < 0 || lane.distance > 2.6f) return {};
    const Vec3 d = g.directionAt(lane.edge, lane.s);
    const Vec3 along = normalizeSafe(Vec3(d.x, 0, d.z));
    const Vec3 across(along.z, 0, -along.x);
    // The walking map may part the road from the pavement at the kerb, which is only a step up:
    // anything solid in the way is what counts.
    Physics* world = Physics::find();
    auto offRoad = [&](const Vec3& q) { return g.nearest(q, true).distance > 2.6f; };
    auto walkable = [&](const Vec3& from, const Vec3& to) {
        if (!world) return true;
        const Vec3 step(to.x - from.x, 0, to.z - from.z);
        const float len = glm::length(step);
        QueryFilter f;
        f.ignore = &walker;
        return len < 0.1f || !world->raycast(from + kUp * 1.0f, step / len, len, f).has_value();
    };
    const float ahead = glm::dot(Vec3(towards.x - at.x, 0, towards.z - at.z), along) >= 0 ? 1.0f : -1.0f;
    for (float far = 2.5f; far <= 8.0f; far += 1.0f)
        for (float side : {1.0f, -1.0f}) {
            const Vec3 kerb = at + across * (side * far);
            if (!offRoad(kerb) || !walkable(at, kerb)) continue;
            const Vec3 on = kerb + along * (ahead * 8.0f);
            if (offRoad(on) && walkable(kerb, on)) return {kerb, on};
            return {kerb};
        }
    return {};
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

void Steering::useTouch(ControlFinder find) { touch_ = std::move(find); }

void Steering::hold(const char* key, bool down) {
    auto it = std::find(held_.begin(), held_.end(), key);
    if (down && it == held_.end()) {
        if (!touch_) input_.pressKey(key);
        held_.emplace_back(key);
    } else if (!down && it != held_.end()) {
        if (!touch_) input_.releaseKey(key);
        held_.erase(it);
    }
    if (touch_) placeStick();
}

void Steering::placeStick() {
    auto held = [this](const char* k) { return std::find(held_.begin(), held_.end(), k) != held_.end(); };
    Vec2 v(float(held("d")) - float(held("a")), float(held("w")) - float(held("s")));
    // There is no brake under the thumb: pulling back brakes a vehicle rolling forward, and is
    // let go before it would reverse.
    if (held("space")) v = driving_ && driving_->forwardSpeed() > 1.0f ? Vec2(v.x, -1) : Vec2(v.x, 0);
    const std::optional<Vec2> centre = v != Vec2(0) ? touch_("Joystick") : std::nullopt;
    if (!centre) {
        if (stickFinger_) input_.endTouch(*stickFinger_);
        stickFinger_.reset();
        return;
    }
    // A hundred pixels from the middle is the stick pushed all the way.
    const Vec2 at = *centre + v * 100.0f;
    if (!stickFinger_) {
        stickFinger_ = input_.beginTouch(at);
    } else if (at != stickAt_) {
        input_.moveTouch(*stickFinger_, at);
    }
    stickAt_ = at;
}

void Steering::step() {
    if (touch_) placeStick();
    frame_();
}

void Steering::releaseAll() {
    if (!touch_)
        for (auto& k : held_) input_.releaseKey(k);
    held_.clear();
    if (touch_) placeStick();
    endDrag();
}

void Steering::endDrag() {
    if (touch_) {
        if (lookFinger_) input_.endTouch(*lookFinger_);
        lookFinger_.reset();
    } else if (dragging_) {
        input_.releaseKey("mouse-right");
    }
    dragging_ = false;
    haveLast_ = false;
}

void Steering::turnView(float yawDegrees, float pitchDegrees) {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vec3 f = cam->transform().forward();
    const float yaw = yawOf(f), pitch = pitchOf(f);
    if (!dragging_ && touch_) {
        // A finger put down on the look pad; it drags from the next frame.
        const std::optional<Vec2> pad = touch_("Look Pad");
        if (!pad) return;
        mouse_ = *pad;
        lookFinger_ = input_.beginTouch(mouse_);
        dragging_ = true;
        haveLast_ = false;
        return;
    }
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
    if (touch_)
        input_.moveTouch(*lookFinger_, mouse_);
    else
        input_.moveMouse(mouse_);
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    lastDx_ = dx;
    lastDy_ = dy;
    haveLast_ = true;
}

std::string Steering::walkTo(GameObject& player, GameObject& target, float within) {
    Vec3 goal = target.transform().position();
    // The target may be destroyed on the way (a barrel burnt, a pick-up taken): hold it weakly,
    // and walk on to where it was last seen.
    const std::string targetName = target.name;
    const engine::Ref<GameObject> seen = target.ref();
    auto live = [&]() -> GameObject* {
        GameObject* o = seen.get();
        return o && o->activeInHierarchy() ? o : nullptr;
    };
    auto path = route(player.transform().position(), goal);
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += flatDistance(path[i - 1], path[i]);
    const float radius = within > 0 ? within : arrivalRadius(target, 1.0f);
    float limit = length / 1.2f + 20;
    std::size_t next = 1;
    float best = INFINITY, t = 0, sinceProgress = 0, dodging = 0;
    bool dodgeRight = false;
    int dodges = 0, detours = 0, kerbs = 0;
    constexpr float kDodgeAfter = 1.2f, kDodgeFor = 0.9f;
    while (true) {
        if (!player.activeInHierarchy()) {
            releaseAll();
            return "the player is not on foot";
        }
        const Vec3 p = player.transform().position();
        // Someone walking away is followed: the way is found again to where they are now.
        if (GameObject* o = live(); o && flatDistance(o->transform().position(), goal) > kFollowAfter) {
            goal = o->transform().position();
            path = route(p, goal);
            next = 1;
            best = INFINITY;
            limit = std::max(limit, t + flatDistance(p, goal) / 1.2f + 20);
        }
        // Arrival is judged by where the target is now, not where the way was last found to:
        // someone walking away may be a metre and a half past that.
        GameObject* still = live();
        const float d = flatDistance(p, still ? still->transform().position() : goal);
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
        // Once a step either side has not done it.
        if (sinceProgress > kDodgeAfter && dodging <= 0 && dodges >= 2 && detours < 3)
            if (const auto box = vehicleInTheWay(player, path[next])) {
                // A vehicle stands in the way: round it by its corners, as anyone would.
                const auto way = roundTheBox(p, path[next], *box);
                if (!way.empty()) {
                    path.insert(path.begin() + static_cast<std::ptrdiff_t>(next), way.begin(), way.end());
                    best = INFINITY;
                    sinceProgress = 0;
                    ++detours;
                }
            }
        // Boxed in on the road between vehicles, with no way round them: off it to the pavement,
        // as anyone would, and on along it.
        if (sinceProgress > kDodgeAfter && dodging <= 0 && dodges >= 2 && kerbs < 3) {
            const auto way = toThePavement(player, p, path[next]);
            if (!way.empty()) {
                path.insert(path.begin() + static_cast<std::ptrdiff_t>(next), way.begin(), way.end());
                best = INFINITY;
                sinceProgress = 0;
                ++kerbs;
            }
        }
        // Each try goes further, so something long (a lorry waiting at a crossing) is cleared.
        if (sinceProgress > kDodgeAfter && dodging <= 0) {
            ++dodges;
            dodging = kDodgeFor * static_cast<float>((dodges + 1) / 2);
            dodgeRight = !dodgeRight;
        }
        dodging -= kFrame;
        hold("d", dodging > 0 && dodgeRight);
        hold("a", dodging > 0 && !dodgeRight);
        step();
        t += kFrame;
        // Progress is measured along the path: a way round a block leads away from the goal
        // for a while.
        const Vec3 now = player.transform().position();
        float remaining = flatDistance(now, path[next]);
        for (std::size_t i = next + 1; i < path.size(); ++i) remaining += flatDistance(path[i - 1], path[i]);
        if (remaining < best - 0.3f) {
            best = remaining;
            sinceProgress = 0;
            dodges = 0;
        } else {
            sinceProgress += kFrame;
        }
        // Stuck once both sides have been tried, the far way too.
        if (sinceProgress > stuckAfter && dodges >= 4 && dodging <= 0) {
            releaseAll();
            return fmt::format("stuck {:.1f} m from {}", d, targetName);
        }
        if (t > limit) {
            releaseAll();
            return fmt::format("still {:.1f} m from {} after {:.0f} s", d, targetName, t);
        }
    }
    releaseAll();
    step();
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
        if (edge.kind != facilities::traffic::EdgeKind::Road || traffic->closed(e)) continue;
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
    // No way through a barrier: the town's traffic does not take one either.
    for (int n : g.edge(start).next) {
        if (traffic->closed(n)) continue;
        cost[static_cast<std::size_t>(n)] = g.edge(n).length;
        came[static_cast<std::size_t>(n)] = start;
        open.push({g.edge(n).length, n});
    }
    while (!open.empty()) {
        auto [c, e] = open.top();
        open.pop();
        if (c > cost[static_cast<std::size_t>(e)]) continue;
        for (int n : g.edge(e).next) {
            if (traffic->closed(n)) continue;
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

/// A way to drive, as a line measured along its length.
struct Track {
    std::vector<Vec3> points;
    std::vector<float> at;

    explicit Track(const std::vector<Vec3>& way) {
        for (const Vec3& p : way) {
            if (!points.empty() && flatDistance(points.back(), p) < 0.05f) continue;
            at.push_back(points.empty() ? 0.0f : at.back() + flatDistance(points.back(), p));
            points.push_back(p);
        }
    }
    float length() const { return at.empty() ? 0.0f : at.back(); }
    Vec3 pointAt(float s) const {
        if (points.size() < 2) return points.empty() ? Vec3(0) : points[0];
        s = std::clamp(s, 0.0f, length());
        const auto i = static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), s) - at.begin());
        if (i >= points.size()) return points.back();
        const float seg = at[i] - at[i - 1];
        return points[i - 1] + (points[i] - points[i - 1]) * (seg > 0 ? (s - at[i - 1]) / seg : 0.0f);
    }
    /// The way's direction of travel at s, flat.
    Vec3 directionAt(float s) const {
        const Vec3 d = pointAt(s + 1.0f) - pointAt(s - 1.0f);
        return normalizeSafe(Vec3(d.x, 0, d.z));
    }
    /// Where along the way, between `from` and `to`, passes nearest to p; and how far off it p is.
    std::pair<float, float> nearest(const Vec3& p, float from, float to) const {
        float bestS = std::clamp(from, 0.0f, length()), bestD = INFINITY;
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (at[i] < from || at[i - 1] > to) continue;
            const Vec3 a = points[i - 1], b = points[i];
            const Vec3 ab(b.x - a.x, 0, b.z - a.z);
            const float len2 = glm::dot(ab, ab);
            const float u = len2 > 1e-6f
                                ? std::clamp(glm::dot(Vec3(p.x - a.x, 0, p.z - a.z), ab) / len2, 0.0f, 1.0f)
                                : 0.0f;
            const float d = flatDistance(a + (b - a) * u, p);
            if (d < bestD) bestD = d, bestS = at[i - 1] + (at[i] - at[i - 1]) * u;
        }
        return {bestS, bestD};
    }
};

/// The town's traffic vehicle standing or crossing just ahead of ours (beside a car being passed,
/// which is not counted), if any.
GameObject* trafficAhead(facilities::Vehicle& vehicle, float speed, const GameObject* passing) {
    Physics* world = Physics::find();
    if (!world) return nullptr;
    const Transform& t = vehicle.transform();
    QueryFilter f;
    f.ignore = &vehicle.gameObject();
    const float reach = 4.5f + std::max(0.0f, speed) * 0.8f;
    for (float side : {-0.7f, 0.0f, 0.7f}) {
        const Vec3 from = t.position() + kUp * 0.8f + t.right() * side;
        if (auto hit = world->raycast(from, t.forward(), reach, f))
            if (hit->collider)
                if (auto* tv = hit->collider->gameObject().getInParent<facilities::traffic::TrafficVehicle>())
                    if (&tv->gameObject() != passing) return &tv->gameObject();
    }
    return nullptr;
}

/// Whether the ground at p is road (a lane runs within a lane's half width or so of it).
bool onRoad(Scene& scene, const Vec3& p) {
    auto* traffic = scene.findObjectOfType<facilities::traffic::TrafficSystem>(true);
    if (!traffic) return true;
    return traffic->graph().nearest(p, true).distance < 2.2f;
}

/// Whether a straight drive from a to b (at bumper height) meets anything solid but `self`.
bool clearLine(const Vec3& a, const Vec3& b, const GameObject& self) {
    Physics* world = Physics::find();
    if (!world) return true;
    QueryFilter f;
    f.ignore = &self;
    const Vec3 d(b.x - a.x, 0, b.z - a.z);
    const float len = glm::length(d);
    if (len < 0.1f) return true;
    return !world->raycast(a + kUp * 0.7f, d / len, len, f).has_value();
}

/// Whether p stands well inside a trigger box of the target (a stop's zone over the road): a
/// driver who has pulled in there has arrived, wherever in it the lanes end.
bool inZone(const GameObject& target, const Vec3& p) {
    for (auto* box : target.getAll<BoxCollider>()) {
        if (!box->isTrigger || !box->enabled()) continue;
        const Vec3 local = target.transform().inverseTransformPoint(p) - box->center;
        const Vec3 half = box->size * 0.5f - Vec3(1.0f, 0, 1.0f);
        if (std::fabs(local.x) < half.x && std::fabs(local.z) < half.z) return true;
    }
    return false;
}

/// The longest a drive waits behind traffic that moves (a queue, a junction's turn), in all;
/// how long behind one that stands still before going round it; and how far out to go.
constexpr float kMostWait = 60;
constexpr float kOvertakeAfter = 3;
constexpr float kPassOut = 3.3f;
/// Seconds a drive may go on without getting further along its way, waits apart, before it gives up.
constexpr float kGiveUpAfter = 40;

}  // namespace

std::string Steering::driveTo(facilities::Vehicle& vehicle, GameObject& target) {
    return driveToward(vehicle, target.transform().position(),
                       std::max(3.0f, arrivalRadius(target, 3.0f) - 0.5f), &target, target.name);
}

std::string Steering::driveToward(facilities::Vehicle& vehicle, const Vec3& point, float radius,
                                  const GameObject* target, const std::string& targetName) {
    driving_ = &vehicle;
    Scene& scene = vehicle.gameObject().scene();
    // A target that moves is followed; a point stays put.
    auto where = [&] { return target ? target->transform().position() : point; };
    Vec3 goal = where();
    std::vector<Vec3> path;
    // The way from where the vehicle stands, the way it faces.
    auto plan = [&] {
        const Transform& from = vehicle.transform();
        const Vec3 heading = normalizeSafe(projectOnPlane(from.forward(), kUp));
        goal = where();
        path = laneRoute(scene, from.position(), heading, goal);
        // No way on from here: turn about, as a driver would, and take the other lane.
        if (path.empty()) {
            path = laneRoute(scene, from.position(), -heading, goal);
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
    };
    plan();
    Track track(path);
    const float limit = track.length() / 2 + 150;
    // Where along the way the vehicle is, the furthest it has been, and since when no further.
    float s = 0, furthest = 0, noFurther = 0;
    float t = 0, still = 0, backing = 0, waited = 0, held = 0, facingAway = 0;
    int recoveries = 0, replans = 0;
    // A vehicle of the traffic that stands in the way and is being passed, on which side (+1 right).
    engine::Ref<GameObject> passing;
    float passSide = 0, passFor = 0;
    Vec3 blockerAt(0);
    auto replan = [&] {
        ++replans;
        plan();
        track = Track(path);
        s = furthest = 0;
        noFurther = 0;
        recoveries = 0;
        facingAway = 0;
    };
    while (true) {
        const Vec3 p = vehicle.transform().position();
        const float d = flatDistance(p, goal);
        if (d <= radius || (target && inZone(*target, p))) break;
        if (t > limit) {
            releaseAll();
            return fmt::format("still {:.1f} m from {} after {:.0f} s", d, targetName, t);
        }
        if (vehicle.overturned() || vehicle.righting()) {
            // Knocked over: hands off while it rights itself, as a player would wait.
            for (const char* k : {"w", "a", "s", "d", "space"}) hold(k, false);
            step();
            t += kFrame;
            continue;
        }
        // Where along the way: the nearest point a little behind to well ahead, so a way that
        // doubles back on itself is not jumped along.
        const auto [along, off] = track.nearest(p, s - 3, s + 25);
        s = along;
        if (s > furthest + 0.5f) {
            furthest = s;
            noFurther = 0;
            recoveries = 0;
        }
        const float speed = vehicle.forwardSpeed();
        // Pursue a point a little ahead on the way: nearer at low speed, so corners are taken
        // where the lane takes them and not across the pavement. Far off the way, head back to it.
        const float lookAhead = std::clamp(3.5f + std::max(0.0f, speed) * 0.45f, 3.5f, 9.0f);
        Vec3 aim = track.pointAt(s + (off > 4 ? 2.0f : lookAhead));
        GameObject* passed = passing.get();
        if (passed && passFor > 0) {
            // Going round a vehicle that stands in the way: out to the side of the way until past it.
            const Vec3 dir = track.directionAt(s);
            const Vec3 rightOfWay(dir.z, 0, -dir.x);
            aim += rightOfWay * (passSide * kPassOut);
            const Vec3 rel = passed->transform().position() - p;
            passFor -= kFrame;
            if (glm::dot(rel, dir) < -3.0f) passFor = std::min(passFor, 0.6f);
        } else if (passFor <= 0) {
            passing = {};
        }
        const Vec3 local = vehicle.transform().inverseTransformPoint(aim);
        const float angle = std::atan2(local.x, local.z) * kRad2Deg;
        // Turned about (knocked round by a collision, or righted the other way): rather than a
        // turn in the road, drive on the way it now faces and find the way again from there.
        facingAway = std::fabs(angle) > 110 && backing <= 0 ? facingAway + kFrame : 0.0f;
        if (facingAway > 1 && replans < 12) {
            replan();
            continue;
        }
        // Traffic across the way or queued ahead: wait behind it, as a driver would; the wait is
        // neither being stuck nor running late while it moves.
        GameObject* ahead = backing <= 0 ? trafficAhead(vehicle, speed, passing.get()) : nullptr;
        if (ahead && waited < kMostWait) {
            const Vec3 at = ahead->transform().position();
            const bool moving = held > 0 && flatDistance(at, blockerAt) > 0.4f * held;
            if (held <= 0 || moving) blockerAt = at, held = moving ? 0.0f : held;
            held += kFrame;
            waited += kFrame;
            if (held < kOvertakeAfter) {
                for (const char* k : {"w", "a", "d", "s"}) hold(k, false);
                hold("space", true);
                step();
                t += kFrame * 0.25f;
                continue;
            }
            // It is not moving off: go round it, on the side where there is road and room.
            const Vec3 dir = track.directionAt(s);
            const Vec3 rightOfWay(dir.z, 0, -dir.x);
            const Vec3 past = track.pointAt(s + 8);
            float pick = 0;
            for (float side : {1.0f, -1.0f}) {
                const Vec3 to = past + rightOfWay * (side * kPassOut);
                if (onRoad(scene, to) &&
                    clearLine(p + rightOfWay * (side * 1.2f), to, vehicle.gameObject())) {
                    pick = side;
                    break;
                }
            }
            passing = ahead->ref();
            passSide = pick != 0 ? pick : 1.0f;
            passFor = 8;
            held = 0;
        } else if (!ahead) {
            held = 0;
        }
        // Slowing towards the end, as a driver pulling in does: stopped in a step or two there.
        float want = std::clamp(std::min(d * 0.6f, 1.5f + d * 0.35f), 2.5f, 11.0f);
        if (std::fabs(angle) > 30) want = std::min(want, 4.0f);
        if (passing.get()) want = std::min(want, 4.0f);
        // A corner coming up within the stopping distance: slow for it before it comes, as a
        // driver does.
        {
            const float reach = 4.0f + std::max(0.0f, speed) * 1.4f;
            const Vec3 dir0 = track.directionAt(s), dir1 = track.directionAt(s + reach);
            if (glm::dot(dir0, dir1) < 0.94f) want = std::min(want, 5.5f);
        }
        if (backing > 0) {
            // Back out of whatever holds us, wheels turned the other way so the nose comes round.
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
        step();
        t += kFrame;
        noFurther += kFrame;
        still = vehicle.speed() < 0.6f ? still + kFrame : 0.0f;
        if (noFurther > kGiveUpAfter) {
            releaseAll();
            return fmt::format("stuck {:.1f} m from {}", d, targetName);
        }
        // Held by something that is not traffic (a kerb, a wall, a post, the turn in the road
        // too tight): back off and try again; a few goes that get nowhere, and the way is found
        // afresh from where the vehicle stands.
        if (still > 1.5f && backing <= 0) {
            still = 0;
            ++recoveries;
            if (recoveries % 3 == 0 && replans < 12) {
                replan();
                backing = 1.0f;
                continue;
            }
            backing = 1.5f;
        }
    }
    // There: brake to a stop.
    hold("w", false);
    hold("a", false);
    hold("d", false);
    hold("s", false);
    hold("space", true);
    for (int i = 0; i < 150 && vehicle.speed() > 0.3f; ++i) step();
    releaseAll();
    step();
    return "";
}

std::string Steering::pullIn(facilities::Vehicle& vehicle, const Vec3& point, float yawDegrees) {
    driving_ = &vehicle;
    const float yaw = yawDegrees * kDeg2Rad;
    const Vec3 dir(std::sin(yaw), 0, std::cos(yaw));
    const Vec3 right(dir.z, 0, -dir.x);
    // The run-up starts this far back along the line, with room to come round onto it.
    const float runUp = kLineUp + 6;
    const Vec3 start = point - dir * runUp;
    // From afar, along the lanes to the run-up's start first.
    if (flatDistance(vehicle.transform().position(), start) > 20) {
        const std::string why = driveToward(vehicle, start, 4, nullptr, "the run-up");
        if (!why.empty()) return why;
    }
    enum class Leg { RunUp, Forward, Back };
    auto where = [&] {
        const Vec3 p = vehicle.transform().position();
        const Vec3 rel(p.x - point.x, 0, p.z - point.z);
        return std::pair{glm::dot(rel, dir), glm::dot(rel, right)};
    };
    Leg leg = where().first < -runUp - 2 ? Leg::RunUp : Leg::Forward;
    float t = 0, legTime = 0, still = 0;
    int backs = 0;
    // Turns towards a heading given against the line's (degrees, positive to its right); backing,
    // the wheel turns the other way round.
    auto steerTo = [&](float heading, float wanted, bool forward) {
        const float e = deltaAngle(heading, wanted);
        bool toRight = e > 2.5f, toLeft = e < -2.5f;
        if (!forward) std::swap(toRight, toLeft);
        hold("d", toRight);
        hold("a", toLeft);
    };
    auto switchTo = [&](Leg next) {
        leg = next;
        legTime = 0;
        still = 0;
    };
    while (true) {
        const Vec3 p = vehicle.transform().position();
        const auto [along, across] = where();
        const Vec3 f = normalizeSafe(projectOnPlane(vehicle.transform().forward(), kUp));
        const float heading = deltaAngle(yawDegrees, yawOf(f));
        const float speed = vehicle.forwardSpeed();
        if (t > 90 || backs > 8) {
            releaseAll();
            return fmt::format("could not pull in: {:.1f} m short and {:.1f} m aside after {} tries", -along,
                               across, backs);
        }
        if (vehicle.overturned() || vehicle.righting()) {
            for (const char* k : {"w", "a", "s", "d", "space"}) hold(k, false);
            step();
            t += kFrame;
            continue;
        }
        // Stopping in a step or two from a crawl: brake where it would end at the point.
        if (leg != Leg::Back && along > -0.3f - std::max(0.0f, speed) * speed / 8) break;
        const bool lined = std::fabs(across) < 0.45f && std::fabs(heading) < 8;
        if (leg == Leg::RunUp) {
            const Vec3 to(start.x - p.x, 0, start.z - p.z);
            steerTo(heading, deltaAngle(yawDegrees, yawOf(to)), true);
            const float want = std::clamp(glm::length(to) * 0.5f, 2.5f, 5.0f);
            hold("w", speed < want);
            hold("space", speed > want + 1.5f);
            if (glm::length(to) < 2.5f || along > -runUp) switchTo(Leg::Forward);
        } else if (leg == Leg::Forward) {
            // Back onto the line at an angle that eases as it nears.
            const float wanted = -std::clamp(std::atan2(across, 2.0f) * kRad2Deg, -60.0f, 60.0f);
            steerTo(heading, wanted, true);
            const float want = std::clamp(1.2f - along * 0.25f, 1.5f, 3.0f);
            hold("s", false);
            hold("w", speed < want);
            hold("space", speed > want + 1.0f);
            // Crooked at the mouth of the line, or held by a wall: back out along it and again.
            const bool crooked = along > -kLineUp && along < -kLineUp + 0.5f && !lined;
            if (crooked || still > 1.5f) {
                ++backs;
                switchTo(Leg::Back);
            }
        } else {
            // Facing away from the line, so backing brings the vehicle onto it.
            const float wanted = std::clamp(std::atan2(across, 3.0f) * kRad2Deg, -35.0f, 35.0f);
            steerTo(heading, wanted, false);
            hold("w", false);
            if (speed > 0.4f) {
                hold("s", false);
                hold("space", true);
            } else {
                hold("space", false);
                hold("s", speed > -1.8f);
            }
            const bool roomy = along < -kLineUp - 5 || (along < -kLineUp - 2 && lined);
            if (roomy || legTime > 7 || (legTime > 1 && still > 1.5f)) switchTo(Leg::Forward);
        }
        step();
        t += kFrame;
        legTime += kFrame;
        still = vehicle.speed() < 0.3f ? still + kFrame : 0.0f;
    }
    for (const char* k : {"w", "a", "s", "d"}) hold(k, false);
    hold("space", true);
    for (int i = 0; i < 150 && vehicle.speed() > 0.2f; ++i) step();
    releaseAll();
    step();
    const float off = flatDistance(vehicle.transform().position(), point);
    if (off > 1) return fmt::format("stopped {:.1f} m from the point", off);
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
        // Someone walking across the line of sight: the crosshair is on them, not on it. Wait
        // for them to pass rather than use the wrong thing.
        if (Physics* world = Physics::find(); world && under && i < 240) {
            QueryFilter filter;
            filter.ignore = self;
            const ViewRay ray = cam->screenPointToRay(middle);
            if (auto hit = world->raycast(ray.origin, ray.direction, 200, filter); hit && hit->transform()) {
                const GameObject& g = hit->collider->gameObject();
                const bool onTarget = hit->transform() == &target.transform() ||
                                      hit->transform()->isChildOf(target.transform());
                if (!onTarget && g.getInParent<NavAgent>()) {
                    hold("s", false);
                    step();
                    continue;
                }
            }
        }
        if (under) {
            releaseAll();
            step();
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
        step();
    }
    releaseAll();
    if (!std::isfinite(off)) return fmt::format("{} stays behind the camera", target.name);
    return fmt::format("{} stays {:.0f} px from the crosshair", target.name, off);
}

}  // namespace playtest
