#pragma once
// yard-vehicles: the four vehicles of the town on a kerbed circuit, with a walker to drive them.
#include <string>

#include "content/art/vehicles/vehicle_model.hpp"
#include "facilities/vehicles/vehicle_builder.hpp"

namespace engine {
class Scene;
}

namespace yards {

/// A drivable design of one of the town's vehicle models, with handling to suit it.
facilities::VehicleDesign vehicleDesign(content::art::VehicleKind kind, const std::string& name);

void buildVehiclesYard(engine::Scene& scene);

}  // namespace yards
