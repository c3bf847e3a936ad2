/*
 * Passes the tapped showroom number on to the spawner, if set.
 */
#include "content/screens/phone/vehicle_calls.hpp"

#include "game/player/vehicles/vehicles_manager.hpp"

void VehicleCalls::Call(int id) {
    if (auto* m = manager.get()) m->Spawn(id);
}
