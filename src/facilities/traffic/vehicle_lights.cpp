/*
 * Holds one on/off state and its event; a change is stored before it is announced, so listeners
 * reading it back see the new value.
 */
#include "facilities/traffic/vehicle_lights.hpp"

namespace facilities::traffic {

namespace {
bool lightsOn = false;
}

engine::Event<bool>& vehicleLightsChanged() {
    static engine::Event<bool> e;
    return e;
}

void setVehicleLights(bool on) {
    if (on == lightsOn) return;
    lightsOn = on;
    vehicleLightsChanged().invoke(on);
}

bool vehicleLightsOn() { return lightsOn; }

}  // namespace facilities::traffic
