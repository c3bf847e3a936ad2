#include "playtest/lib/steer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "facilities/vehicles/vehicle.hpp"

namespace playtest {

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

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
    const Vec3 goal = target.transform().position();
    const auto path = route(player.transform().position(), goal);
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += flatDistance(path[i - 1], path[i]);
    const float radius = arrivalRadius(target, 1.0f);
    const float limit = length / 1.2f + 20;
    std::size_t next = 1;
    float best = INFINITY, t = 0, sinceProgress = 0;
    // Something in the way that waits for the player (a car stopped for them, a pedestrian): a
    // step to one side, then the other, as a player would.
    float sidestep = 0;
    int sidesteps = 0;
    while (true) {
        if (!player.activeInHierarchy()) {
            releaseAll();
            return "the player is not on foot";
        }
        const Vec3 p = player.transform().position();
        const float d = flatDistance(p, goal);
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
        if (sidestep <= 0 && sinceProgress > stuckAfter * 0.4f && sidesteps < 4) {
            sidestep = 1.0f;
            ++sidesteps;
            sinceProgress = 0;
        }
        const bool toLeft = sidesteps % 2 == 1;
        hold("a", sidestep > 0 && toLeft);
        hold("d", sidestep > 0 && !toLeft);
        sidestep -= kFrame;
        frame_();
        t += kFrame;
        // Progress is measured along the path: a way round a block leads away from the goal
        // for a while.
        const Vec3 now = player.transform().position();
        float left = flatDistance(now, path[next]);
        for (std::size_t i = next + 1; i < path.size(); ++i) left += flatDistance(path[i - 1], path[i]);
        if (left < best - 0.3f) {
            best = left;
            sinceProgress = 0;
        } else {
            sinceProgress += kFrame;
        }
        if (sinceProgress > stuckAfter) {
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

std::string Steering::driveTo(facilities::Vehicle& vehicle, GameObject& target) {
    const Vec3 goal = target.transform().position();
    const auto path = route(vehicle.transform().position(), goal);
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += flatDistance(path[i - 1], path[i]);
    const float limit = length / 3 + 40;
    const float radius = std::max(3.0f, arrivalRadius(target, 3.0f) - 0.5f);
    std::size_t next = 1;
    float best = INFINITY, t = 0, sinceProgress = 0, noCloser = 0, backing = 0;
    int recoveries = 0;
    while (true) {
        const Vec3 p = vehicle.transform().position();
        const float d = flatDistance(p, goal);
        if (d <= radius) break;
        while (next + 1 < path.size() && flatDistance(p, path[next]) < 4.0f) ++next;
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
        // Stuck is standing still, or turning about without getting nearer for long.
        if (d < best - 0.5f) {
            best = d;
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
