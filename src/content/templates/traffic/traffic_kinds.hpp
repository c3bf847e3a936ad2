#pragma once
/// The town's traffic: buses, painted lorries, two kinds of car and the blue three-wheelers,
/// each from its vehicle model, with its driver at the wheel and the way it drives.
#include <vector>

#include "content/art/vehicles/vehicle_model.hpp"
#include "facilities/traffic/traffic_system.hpp"
#include "facilities/traffic/traffic_vehicle.hpp"

namespace content {

/// A traffic vehicle of one of the town's models, on physics layer `layer`.
facilities::traffic::TrafficVehicleDesign trafficDesign(art::VehicleKind kind, int layer);

/// Every kind in the traffic, with how often each comes and how it drives.
std::vector<facilities::traffic::TrafficVehicleType> trafficKinds(int layer);

}  // namespace content
