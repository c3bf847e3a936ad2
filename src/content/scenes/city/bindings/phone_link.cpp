/*
 * Polls the service hub each frame until it holds a vehicle spawner, passes that spawner to the
 * phone's calls and the buttons to its showroom, then disables itself.
 */
#include "content/scenes/city/bindings/phone_link.hpp"

#include "content/screens/phone/vehicle_calls.hpp"
#include "engine/scene/game_object.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/player/vehicles/showroom.hpp"
#include "game/player/vehicles/vehicles_manager.hpp"

namespace content::city {

void PhoneVehicleLink::onFrame() {
    Zt4Manager* hub = services.get();
    VehiclesManager* spawner = hub ? hub->VehiclesManager.get() : nullptr;
    if (!spawner) return;
    if (VehicleCalls* c = calls.get()) c->manager = engine::Ref<VehiclesManager>(spawner);
    // The wait is for the spawner alone; calls and showroom are linked if set on that same frame.
    if (ScriptableObjChanger* showroom = spawner->scriptableObjChanger.get()) {
        // The showroom keeps the buttons it was given; the phone's are the ones to show.
        if (showroom->vehicleSpawnButtons.empty())
            for (auto& b : buttons) showroom->vehicleSpawnButtons.push_back(b);
        showroom->CheckVehiclesOwner();
    }
    linked_ = true;
    setEnabled(false);
}

}  // namespace content::city
