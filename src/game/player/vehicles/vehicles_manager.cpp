/*
 * Keeps one called or bought vehicle at a time. Spawn() and Add() both clear the previous one
 * through removeLive() before recording the new one, and removeLive() empties the vehicle before
 * destroying it.
 */
#include "game/player/vehicles/vehicles_manager.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/player/vehicles/bike_enter_exit.hpp"
#include "game/player/vehicles/car_enter_exit.hpp"
#include "game/player/vehicles/showroom.hpp"
#include "game/player/vehicles/vehicle_seat.hpp"

using namespace engine;

void VehiclesManager::removeLive() {
    GameObject* live = currentSpawnedVehicle.get();
    // Forgotten before anyone gets out, so code run by the exits below already finds no live
    // vehicle.
    currentSpawnedVehicle.reset();
    if (!live) return;
    // Whoever is inside gets out before the vehicle goes, however they got in.
    if (auto* car = live->get<CarEnterExit>()) car->leaveAnyway();
    if (auto* bike = live->get<BikeEnterExit>()) bike->getOff();
    // Comes after the two exits above: if one of them has already freed the wheel, driving() gives
    // null and exit() is not called again.
    if (auto* v = live->get<facilities::Vehicle>())
        if (auto* driver = vehicleseat::driving(*v)) driver->exit();
    live->scene().destroy(*live);
}

void VehiclesManager::Spawn(int id) {
    ScriptableObjChanger* shop = scriptableObjChanger.get();
    if (!shop || id < 0 || static_cast<std::size_t>(id) >= shop->vehicles.size()) return;
    const Template* vehicle = shop->vehicles[static_cast<std::size_t>(id)].VehiclePrefab;
    // The last check before removal: a bad id or an entry with no template leaves the present
    // vehicle in place.
    if (!vehicle) return;
    removeLive();
    const Vec3 at = vehicleSpawnLocation ? vehicleSpawnLocation->transform().position() : Vec3(0);
    currentSpawnedVehicle = gameObject().scene().instantiate(*vehicle, at).ref();
    if (auto* hub = Zt4Manager::Vantor.get())
        if (auto* sound = hub->soundManager.get()) sound->OnClickSFX2();
}

void VehiclesManager::Add(GameObject& vehicle) {
    // Without this, adding the vehicle that is already live would destroy the very object being
    // added.
    if (currentSpawnedVehicle.get() == &vehicle) return;
    removeLive();
    currentSpawnedVehicle = vehicle.ref();
}
