#include "game/player/vehicles/car_enter_exit.hpp"

#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/player/vehicles/vehicle_seat.hpp"

using namespace engine;

namespace {
void show(const Ref<GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
}  // namespace

void CarEnterExit::onStart() { show(fakePlayer, false); }

facilities::Vehicle* CarEnterExit::vehicle() const { return getInParent<facilities::Vehicle>(); }

void CarEnterExit::Enter() {
    GameObject* body = Player.get();
    if (!body) return;
    show(fakePlayer, true);
    facilities::Vehicle* car = vehicle();
    if (car) {
        facilities::DriverController& driver = vehicleseat::takeWheel(*body, *car);
        // The key or button that leaves the wheel asks this car to let the player out.
        driver.exited.unsubscribe(exitedSub_);
        exitedSub_ = driver.exited.subscribe(
            [this](facilities::Vehicle& v) {
                if (&v != vehicle() || !entered) return;
                Exit();
                if (entered)
                    if (GameObject* b = Player.get()) vehicleseat::takeWheel(*b, v);
            },
            this);
    }
    body->transform().setParent(&transform());
    body->setActive(false);
    entered = true;
    incar = true;
}

void CarEnterExit::moveBodyTo(const GameObject& point) {
    if (GameObject* body = Player.get()) {
        Transform& t = body->transform();
        const Vec3 p = point.transform().position();
        // The height the body had in the car is no place to stand when the car is up on a kerb,
        // tipped or lifted: the feet go on the ground under the point, where there is one.
        const float y = groundUnder(p).value_or(t.position().y);
        t.setPosition({p.x, y, p.z});
    }
}

std::optional<float> CarEnterExit::groundUnder(const Vec3& point) const {
    // From over the car's roof down to well below its wheels, past the car itself and whoever
    // walks by.
    const float top = std::max(point.y, transform().position().y) + 1.5f;
    const float reach = top - std::min(point.y, transform().position().y) + 3.0f;
    QueryFilter f;
    f.ignore = &gameObject();
    for (const RaycastHit& h : physics().raycastAll({point.x, top, point.z}, -kUp, reach, f))
        if (h.collider && !h.collider->gameObject().getInParent<NavAgent>()) return h.point.y;
    return std::nullopt;
}

void CarEnterExit::Exit() {
    Physics& world = physics();
    for (const Ref<GameObject>* side : {&rightRaycastPos, &LeftRaycastPos}) {
        const GameObject* point = side->get();
        if (!point) continue;
        const Transform& t = point->transform();
        hit = world.raycast(t.position(), t.forward(), hitRange);
        if (hit) continue;
        // A point beyond a wall the car stands against has nothing in front of it, yet the
        // body would be put on the far side of the wall: the way out to the point must be clear.
        if (wayOutBlocked(t.position())) continue;
        if (side == &rightRaycastPos) {
            moveBodyTo(*point);
            exitmax();
        } else {
            logInfo("Left position Done");
            exitmax();
            moveBodyTo(*point);
        }
        return;
    }
    if (auto* hub = GameManager::Vantor.get())
        hub->Notification("Make Sure You Have Some Space For Get Out", 4);
}

bool CarEnterExit::wayOutBlocked(const Vec3& point) const {
    const Vec3 local = transform().inverseTransformPoint(point);
    const Vec3 from = transform().transformPoint({0, local.y, local.z});
    const Vec3 way = point - from;
    const float length = glm::length(way);
    if (length <= 0) return false;
    QueryFilter f;
    f.ignore = &gameObject();
    return physics().raycast(from, way / length, length, f).has_value();
}

void CarEnterExit::exitmax() {
    if (!CanDrive) return;
    entered = false;
    incar = false;
    GameObject* body = Player.get();
    if (!body) return;
    body->transform().setParent(nullptr);
    // Upright on its feet, whatever the car was doing.
    const Vec3 fwd = normalizeSafe(projectOnPlane(transform().forward(), kUp));
    if (glm::dot(fwd, fwd) > 0) body->transform().setRotation(lookRotation(fwd));
    body->setActive(true);
    vehicleseat::backOnFoot(*body);
    show(fakePlayer, false);
}

void CarEnterExit::leaveAnyway() {
    if (!entered) return;
    if (facilities::Vehicle* car = vehicle())
        if (auto* driver = vehicleseat::driving(*car)) {
            driver->exited.unsubscribe(exitedSub_);
            driver->exit();
        }
    if (const GameObject* point = rightRaycastPos.get()) moveBodyTo(*point);
    CanDrive = true;
    exitmax();
}

void CarEnterEXITv2::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("PLAYABLECAR")) return;
    auto* car = other.gameObject().getInParent<CarEnterExit>();
    if (!car) return;
    carEnterExit = car;
    show(enterUI, true);
    car->CanDrive = true;
}

void CarEnterEXITv2::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("PLAYABLECAR")) return;
    // Whichever car left, the one remembered is let go.
    if (auto* car = carEnterExit.get()) car->CanDrive = false;
    carEnterExit.reset();
    show(enterUI, false);
}

void CarEnterEXITv2::CarEnter() {
    auto* car = carEnterExit.get();
    if (!car) return;
    // A car bought or called during play learns whose body it carries from the one who gets in.
    if (!car->Player) car->Player = gameObject().ref();
    car->Enter();
    show(enterUI, false);
}

void CarEnterEXITv2::CarExit() {
    if (auto* car = carEnterExit.get()) car->Exit();
}
