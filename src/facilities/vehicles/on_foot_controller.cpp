/*
 * Walks the player about in first person and swaps them with a vehicle. Pressing enter casts a ray
 * from the camera; if it meets a vehicle, the camera moves to the car's camera parent, the walker
 * is deactivated and the driver controller takes over. When that controller raises exited, the
 * walker is put down beside the car, reactivated and given the camera back.
 */
#include "facilities/vehicles/on_foot_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/character_mover.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/driving_input.hpp"
#include "facilities/vehicles/vehicle.hpp"

namespace facilities {

using namespace engine;

namespace {

/// Puts a camera under a parent at its origin, facing the parent's way.
void seat(Camera& cam, GameObject* parent) {
    cam.transform().setParent(parent ? &parent->transform() : nullptr, false);
    cam.transform().setLocalPosition(Vec3(0));
    cam.transform().setLocalRotation(identity());
}

}  // namespace

// Tries the main camera, then an object tagged MainCamera, then makes one. Just the new camera is
// seated here; a found one keeps its place. The result is kept until the reference empties.
Camera* OnFootController::camera() {
    if (!playerCamera) {
        if (Camera* m = Camera::main()) {
            playerCamera = m;
        } else if (GameObject* tagged = gameObject().scene().findWithTag("MainCamera");
                   tagged && tagged->get<Camera>()) {
            playerCamera = tagged->get<Camera>();
        } else {
            GameObject& o = gameObject().scene().create("Main Camera");
            o.tag = "MainCamera";
            Camera& c = o.add<Camera>();
            seat(c, cameraParent.get());
            playerCamera = &c;
        }
    }
    return playerCamera.get();
}

void OnFootController::onStart() {
    if (!input) logError("Input for CharacterController is null");
    mover_ = get<CharacterMover>();
    // The subscription is made here alone, so input has to be set before the start for the enter
    // key to work on foot.
    if (input) enterSub_ = input->enter.subscribe([this] { tryEnterCar(); }, this);
    camera();
}

void OnFootController::onEnable() {
    if (input) input->showControls(true);
}

void OnFootController::onDisable() {
    if (input) input->showControls(false);
    pitch_ = 0;
    if (cameraParent) cameraParent->transform().setLocalRotation(identity());
    stopAllSequences();
}

void OnFootController::onFrame() {
    if (turnedOff || !input) return;
    const float dt = engine::time().deltaTime;
    const Vec2 move = input->move();
    const Vec2 look = input->look();

    // Yaw turns the whole walker while pitch tilts only the camera's parent, so looking up or down
    // never tips the body.
    transform().rotate(Vec3(0, look.x * cameraSensitivity, 0), true);
    pitch_ = std::clamp(pitch_ - look.y * cameraSensitivity, -45.0f, 45.0f);
    if (cameraParent) cameraParent->transform().setLocalRotation(euler(pitch_, 0, 0));

    // Flattened and brought back to unit length, so a tilted body neither slows the walk nor
    // drives it into the ground.
    const Vec3 flatForward = normalizeSafe(projectOnPlane(transform().forward(), kUp));
    const Vec3 flatRight = normalizeSafe(projectOnPlane(transform().right(), kUp));
    const Vec3 velocity = (flatForward * move.y + flatRight * move.x) * maxSpeed;
    // The mover takes a velocity; the plain translation needs a distance, hence the dt there.
    if (CharacterMover* m = mover_.get())
        m->simpleMove(velocity);
    else
        transform().translate(velocity * dt, true);
}

void OnFootController::tryEnterCar() {
    if (!carController_) carController_ = &DriverController::findOrCreate(gameObject().scene());
    if (!cameraParentInCar) cameraParentInCar = &carController_->cameraParent().gameObject();
    Camera* cam = camera();
    if (!cam) return;
    QueryFilter filter;
    // The camera sits within the walker, whose own collider could otherwise stop the ray.
    filter.ignore = &gameObject();
    auto hit = physics().raycast(cam->transform().position(), cam->transform().forward(), reach, filter);
    if (!hit) {
        logInfo("Car enter raycast failed");
        return;
    }
    // The ray may meet a collider on a part of the car, so the vehicle is looked for up the
    // hierarchy.
    Vehicle* car = hit->gameObject() ? hit->gameObject()->getInParent<Vehicle>() : nullptr;
    if (!car) {
        logInfo("Car is null");
        return;
    }
    logInfo("Car is not null");
    // The camera leaves first, so hiding the walker does not hide it too.
    seat(*cam, cameraParentInCar.get());
    // Deactivating runs onDisable(), which hides the on-screen controls, so it comes before
    // enter(), which shows them; the other order would leave a shared set hidden.
    gameObject().setActive(false);
    exitSub_ = carController_->exited.subscribe([this](Vehicle& v) { onExitFromCar(v); }, this);
    carController_->enter(*car);
    if (cameraRig) cameraRig->setActive(false);
    if (controlsCanvas) controlsCanvas->setActive(false);
}

void OnFootController::onExitFromCar(Vehicle& car) {
    // Each ride subscribes anew, so the old subscription has to go or the handlers would pile up.
    if (carController_) carController_->exited.unsubscribe(exitSub_);
    const Transform& t = car.transform();
    const float radius = mover_ ? mover_->radius : 0.4f;
    const float height = mover_ ? mover_->height : 1.8f;
    const float centre = mover_ ? mover_->center.y : height * 0.5f;
    const Vec3 size = car.localBounds.empty() ? Vec3(1.6f, 1.4f, 4) : car.localBounds.size();
    // Half the car's width, the walker's radius and a 10 cm gap: with the fallback sizes 0.8 + 0.4
    // + 0.1 = 1.3 m from the middle.
    const float out = size.x * 0.5f + radius + 0.1f;
    const Vec3 right = normalizeSafe(projectOnPlane(t.right(), kUp));
    const Vec3 base =
        t.transformPoint(car.localBounds.empty() ? Vec3(0) : Vec3(car.localBounds.center().x, 0, 0));
    // The driver's side first; if something stands there, the other side.
    const float side = car.seatSide();
    // The height term puts the feet 5 cm above the car's origin wherever the walker's own origin
    // lies: for a height of 1.8, a centre at 0.9 lifts by 0.05 and a centre at 0 by 0.95.
    Vec3 spot = base + right * (out * side) + kUp * (height * 0.5f - centre + 0.05f);
    if (Physics* world = Physics::find()) {
        QueryFilter f;
        // The spot is right beside the car, so the car itself must not count as an obstacle.
        f.ignore = &car.gameObject();
        const Vec3 chest = spot + kUp * centre;
        if (world->checkSphere(chest, radius, f))
            spot = base - right * (out * side) + kUp * (height * 0.5f - centre + 0.05f);
    }
    const Vec3 fwd = normalizeSafe(projectOnPlane(t.forward(), kUp));
    transform().setPositionAndRotation(spot,
                                       glm::dot(fwd, fwd) > 0 ? lookRotation(fwd) : transform().rotation());
    // The pose is set first, so the walker never appears at the old place. onEnable() then shows
    // the controls again, which exit() hid before raising the event.
    gameObject().setActive(true);
    if (Camera* cam = camera()) seat(*cam, cameraParent.get());
    if (cameraRig) cameraRig->setActive(true);
    if (controlsCanvas) controlsCanvas->setActive(true);
}

}  // namespace facilities
