/*
 * Hands a vehicle to the player and back. Entering claims the vehicle, starts its engine, points
 * the chase camera at it and shows the controls; each frame then copies the input into the vehicle
 * until the enter key triggers the exit.
 */
#include "facilities/vehicles/driver_controller.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/vehicles/chase_camera.hpp"
#include "facilities/vehicles/driving_input.hpp"
#include "facilities/vehicles/vehicle.hpp"

namespace facilities {

using namespace engine;

DriverController& DriverController::findOrCreate(Scene& scene) {
    if (auto* c = scene.findObjectOfType<DriverController>(true)) return *c;
    return scene.create("Car Controller").add<DriverController>();
}

DrivingInput& DriverController::controls() {
    if (!input) {
        input = get<DrivingInput>();
        if (!input) input = &gameObject().add<DrivingInput>();
    }
    return *input;
}

Transform& DriverController::cameraParent() {
    if (!chaseCamera) chaseCamera = &ChaseCamera::findOrCreate(gameObject().scene());
    return chaseCamera->transform();
}

void DriverController::enter(Vehicle& v) {
    if (vehicle_.get() == &v) return;
    if (vehicle_) exit();
    vehicle_ = &v;
    // The press that got the player in may still read as pressed in onFrame(), which would get
    // them straight out again; exitGuard is measured from here.
    enteredAt_ = engine::time().time;
    v.occupied = true;
    // Clears the brake that an earlier exit() left on.
    v.controls = {};
    v.setEngineOn(true);
    if (lightsWithDriver) v.setLights(true);
    // Called for its side effect: it fills chaseCamera, which the next lines use.
    cameraParent();
    chaseCamera->target = &v;
    chaseCamera->snap();
    controls().showControls(true);
    entered.invoke(v);
}

void DriverController::exit() {
    Vehicle* v = vehicle_.get();
    // Let go before exited is raised, so a listener already sees no vehicle and may enter another.
    // If the vehicle is gone, the controls are hidden but no event follows.
    vehicle_.reset();
    if (input) input->showControls(false);
    if (!v) return;
    v->controls = {0, 1, 0};  // parked: the brake holds it
    v->occupied = false;
    v->setEngineOn(false);
    if (chaseCamera && chaseCamera->target == v) chaseCamera->target.reset();
    exited.invoke(*v);
}

void DriverController::onFrame() {
    Vehicle* v = vehicle_.get();
    if (!v) return;
    DrivingInput& in = controls();
    if (in.enterPressed() && engine::time().time - enteredAt_ > exitGuard) {
        exit();
        // Stops here so this frame's input does not overwrite the parked brake.
        return;
    }
    const Vec2 move = in.move();
    v->controls.throttle = move.y;
    v->controls.steer = move.x;
    v->controls.brake = in.brake();
}

void DriverController::onDisable() {
    // No frame will update the controls while disabled, so the last throttle would otherwise stay
    // on. The vehicle remains taken, and driving resumes when enabled again.
    if (Vehicle* v = vehicle_.get()) v->controls = {0, 1, 0};
}

}  // namespace facilities
