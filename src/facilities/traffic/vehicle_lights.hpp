#pragma once
/// The traffic's vehicle lights: one switch for every vehicle, on at night and off by day.
/// Vehicles read it, or listen for its changes.
#include "engine/scene/event.hpp"

namespace facilities::traffic {

/// Switches every vehicle's lights; listeners hear only real changes.
void setVehicleLights(bool on);
bool vehicleLightsOn();
/// Raised with the new state when it changes. Subscribe with an owner.
engine::Event<bool>& vehicleLightsChanged();

}  // namespace facilities::traffic
