/*
 * Moves the camera between the player's body and a vehicle and switches the on-foot rig and
 * controls to match. backOnFoot() reverses the camera and control changes of takeWheel(), but it
 * neither frees the wheel nor shows the body.
 */
#include "game/player/vehicles/vehicle_seat.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/on_foot_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"

namespace vehicleseat {

using namespace engine;

namespace {

// The local pose is cleared after parenting, so the camera takes its new parent's place and
// heading and keeps no offset from the old one.
void seat(Camera& cam, Transform* parent) {
    cam.transform().setParent(parent, false);
    cam.transform().setLocalPosition(Vec3(0));
    cam.transform().setLocalRotation(identity());
}

// Both directions choose the camera here, so while playerCamera stays set the camera carried into
// the vehicle is the one brought back.
Camera* cameraOf(facilities::OnFootController* walker) {
    if (walker && walker->playerCamera) return walker->playerCamera.get();
    return Camera::main();
}

}  // namespace

facilities::DriverController& takeWheel(GameObject& body, facilities::Vehicle& car) {
    auto& driver = facilities::DriverController::findOrCreate(body.scene());
    auto* walker = body.get<facilities::OnFootController>();
    // The camera leaves first, so hiding the body does not hide it too.
    if (Camera* cam = cameraOf(walker)) seat(*cam, &driver.cameraParent());
    if (walker) {
        if (auto* rig = walker->cameraRig.get()) rig->setActive(false);
        if (auto* canvas = walker->controlsCanvas.get()) canvas->setActive(false);
    }
    driver.enter(car);
    return driver;
}

void backOnFoot(GameObject& body) {
    auto* walker = body.get<facilities::OnFootController>();
    if (!walker) return;
    if (Camera* cam = cameraOf(walker))
        seat(*cam, walker->cameraParent ? &walker->cameraParent->transform() : nullptr);
    if (auto* rig = walker->cameraRig.get()) rig->setActive(true);
    if (auto* canvas = walker->controlsCanvas.get()) canvas->setActive(true);
}

facilities::DriverController* driving(facilities::Vehicle& car) {
    auto* driver = car.gameObject().scene().findObjectOfType<facilities::DriverController>(true);
    // A driver seated in another vehicle gives null, so a caller acting on the result cannot put
    // the player out of the wrong one.
    return driver && driver->vehicle() == &car ? driver : nullptr;
}

}  // namespace vehicleseat
