/*
 * Swaps the player between walking and riding. Trigger contact makes or withdraws the offer
 * through the hub; playerEnter then hides the body and takes the wheel, while Enter separately
 * turns on the follow camera and minimap. Leaving goes through getOff, called directly or from the
 * driver's exited event, and it wraps playerExit with the wheel, camera and controls. The entered
 * flag ties these together: it blocks new offers and makes a repeated getOff do nothing.
 */
#include "game/player/vehicles/bike_enter_exit.hpp"

#include "engine/camera/camera_rig.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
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

void BikeEnterExit::onStart() {
    show(fakePlayer, false);
    if (auto* cam = viewrigVirtualCamera.get()) cam->gameObject().setActive(false);
}

facilities::Vehicle* BikeEnterExit::vehicle() const { return get<facilities::Vehicle>(); }

void BikeEnterExit::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || entered) return;
    // A bike bought or called during play learns whose body it carries from who walks up.
    if (!Player) Player = other.gameObject().ref();
    if (auto* hub = GameManager::Vantor.get()) hub->CarUIToggle(true, false, this);
}

void BikeEnterExit::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    auto* hub = GameManager::Vantor.get();
    // Only the bike currently on offer may withdraw it: leaving bike A's volume when the hub
    // already holds bike B leaves B's offer standing.
    if (!hub || hub->currentVehicle.get() != this) return;
    hub->CarUIToggle(false, false, this);
    // Walking away takes the offer with it: the button no longer reaches this bike.
    hub->currentVehicle.reset();
}

void BikeEnterExit::playerEnter() {
    GameObject* body = Player.get();
    if (!body) return;
    show(playerCineCamera, false);
    show(fakePlayer, true);
    if (facilities::Vehicle* bike = vehicle()) {
        facilities::DriverController& driver = vehicleseat::takeWheel(*body, *bike);
        // Drops the subscription of an earlier ride first, so one exit does not reach this bike
        // twice.
        driver.exited.unsubscribe(exitedSub_);
        exitedSub_ = driver.exited.subscribe(
            [this](facilities::Vehicle& v) {
                if (&v == vehicle() && entered) getOff();
            },
            this);
    }
    body->transform().setParent(&transform());
    body->setActive(false);
    show(playerUI, false);
    entered = true;
    incar = true;
    if (auto* hub = GameManager::Vantor.get(); hub && hub->currentVehicle.get() == this)
        hub->currentVehicle.reset();
}

void BikeEnterExit::Enter() {
    show(minimap, true);
    if (auto* cam = viewrigVirtualCamera.get()) {
        cam->follow = cameraRoot.get();
        cam->lookAt = loockAt.get();
        cam->gameObject().setActive(true);
    }
}

// Restores only the body, the rider model and the flags; the wheel, cameras and controls are left
// to getOff.
void BikeEnterExit::playerExit() {
    entered = false;
    incar = false;
    if (GameObject* body = Player.get()) {
        body->transform().setParent(nullptr);
        // Flattens the bike's heading so the body stands upright: a forward of (0, 0.5, 0.87)
        // becomes (0, 0, 1). A bike pointing straight up leaves no heading, and the body then
        // keeps its rotation.
        const Vec3 fwd = normalizeSafe(projectOnPlane(transform().forward(), kUp));
        if (glm::dot(fwd, fwd) > 0) body->transform().setRotation(lookRotation(fwd));
        body->setActive(true);
    }
    show(fakePlayer, false);
}

void BikeEnterExit::getOff() {
    if (!entered) return;
    if (facilities::Vehicle* bike = vehicle())
        if (auto* driver = vehicleseat::driving(*bike)) {
            // Unsubscribing comes before exit() because entered is still true here: a handler
            // still attached would pass its check and start getOff again.
            driver->exited.unsubscribe(exitedSub_);
            driver->exit();
        }
    playerExit();
    if (auto* cam = viewrigVirtualCamera.get()) cam->gameObject().setActive(false);
    show(playerCineCamera, true);
    show(playerUI, true);
    if (GameObject* body = Player.get()) vehicleseat::backOnFoot(*body);
}
