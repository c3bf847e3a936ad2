/*
 * Shows or hides the enter button each frame and turns a tap or the key into getting in or out.
 * applies() and press() go through the same cases in the same order (at the wheel, car volume,
 * offered bike, car ahead), so a change to one needs its match in the other. The driver's exited
 * event records when the player got out, which holds back getting in again for a moment.
 */
#include "game/player/vehicles/vehicle_enter_button.hpp"

#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/player/vehicles/bike_enter_exit.hpp"
#include "game/player/vehicles/car_enter_exit.hpp"
#include "game/player/vehicles/vantor_car_enter.hpp"

using namespace engine;

namespace {
// Seconds after getting out during which the same key does not get straight back in.
constexpr double kSettle = 0.3;
}  // namespace

void VehicleEnterButton::onStart() {
    auto& d = facilities::DriverController::findOrCreate(gameObject().scene());
    driver_ = engine::Ref<facilities::DriverController>(&d);
    d.exited.subscribe([this](facilities::Vehicle&) { exitedAt_ = engine::time().time; }, this);
}

facilities::DriverController* VehicleEnterButton::driver() const {
    // A lookup that finds nothing leaves the reference empty, so the next call searches again.
    if (!driver_)
        driver_ = engine::Ref<facilities::DriverController>(
            gameObject().scene().findObjectOfType<facilities::DriverController>(true));
    return driver_.get();
}

bool VehicleEnterButton::carInFront() const {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    QueryFilter f;
    // The carDoor object is left out of the ray so that it cannot be the first hit and mask the
    // car beyond it.
    if (carDoor) f.ignore = &carDoor->gameObject();
    auto hit = physics().raycast(cam->transform().position(), cam->transform().forward(), reach, f);
    return hit && hit->collider && hit->collider->gameObject().getInParent<facilities::Vehicle>();
}

bool VehicleEnterButton::applies() const {
    if (auto* d = driver(); d && d->vehicle()) return true;
    if (carDoor && carDoor->carEnterExit && carDoor->gameObject().activeInHierarchy()) return true;
    if (auto* hub = GameManager::Vantor.get(); hub && hub->currentVehicle) return true;
    return frontDoor && carInFront();
}

void VehicleEnterButton::press() {
    if (auto* d = driver(); d && d->vehicle()) {
        d->exit();
        return;
    }
    // The key that got the player out could still read as pressed here once the wheel is free.
    // Getting out at 10.0 s holds entry back until about 10.3 s; the starting value of -1 leaves
    // entry open from time 0.
    if (engine::time().time - exitedAt_ < kSettle) return;
    if (auto* door = carDoor.get(); door && door->carEnterExit && door->gameObject().activeInHierarchy()) {
        door->CarEnter();
        return;
    }
    if (auto* hub = GameManager::Vantor.get())
        if (auto* bike = hub->currentVehicle.get()) {
            bike->playerEnter();
            bike->Enter();
            return;
        }
    if (auto* front = frontDoor.get()) front->TryToEnter();
}

void VehicleEnterButton::onFrame() {
    if (auto* b = button.get()) {
        const bool on = applies();
        if (b->activeSelf() != on) b->setActive(on);
    }
    // At the wheel the driver controller reads the key itself.
    auto* d = driver();
    if (d && d->vehicle()) return;
    if (Input* in = Input::current(); in && in->keyDown(key)) press();
}
