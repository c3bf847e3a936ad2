/*
 * Instantiates a vehicle from two parallel lists, template and place sharing one index, or logs a
 * warning when either is missing.
 */
#include "game/player/vehicles/player_vehicle_spawner.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"

void PlayerVehicleSpawner::VehicleSpawn(int no) {
    // The range tests come first, so neither list is read out of bounds.
    if (no < 0 || static_cast<std::size_t>(no) >= vehicles.size() ||
        static_cast<std::size_t>(no) >= Locations.size() || !vehicles[static_cast<std::size_t>(no)] ||
        !Locations[static_cast<std::size_t>(no)]) {
        engine::logWarning("no vehicle or place for vehicle {}", no);
        return;
    }
    gameObject().scene().instantiate(*vehicles[static_cast<std::size_t>(no)],
                                     Locations[static_cast<std::size_t>(no)]->transform().position());
}
