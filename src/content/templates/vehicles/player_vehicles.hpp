#pragma once
/// The player's vehicles as the showroom sells them and the town parks them: the motorbike,
/// the hatchback, the rickshaw and the 4x4, each drivable, each with its way of getting in.
///
/// - The rickshaw is got into through its door volume (tagged "PLAYABLECAR"): a driver model
///   takes the seat and the player gets out on the free side. It carries the fare's passenger.
/// - The motorbike offers itself when walked up to, seats its rider and rides on its own
///   follow camera.
/// - The hatchback and the 4x4 are got into by facing them: the on-foot controller's ray.
#include <vector>

#include "content/art/vehicles/vehicle_model.hpp"
#include "content/templates/vehicles/vehicle_layers.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/vehicles/vehicle_builder.hpp"
#include "game/player/vehicles/vehilces_bp.hpp"

namespace content::templates {

/// The drivable design of a town vehicle, with handling and an engine note to suit it.
facilities::VehicleDesign drivableDesign(content::art::VehicleKind kind, const std::string& name);

const engine::Template& motorbikeTemplate();
const engine::Template& hatchbackTemplate();
const engine::Template& rickshawTemplate();
const engine::Template& fourByFourTemplate();

/// The showroom's catalogue in its order: motorbike, hatchback, rickshaw (entry 2, the second
/// mission's), 4x4.
std::vector<VehilcesBP> vehicleCatalogue();

/// Shows a seated driver while someone is at the controls of the vehicle it is on.
class SeatedDriver : public engine::Component {
public:
    engine::Ref<engine::GameObject> figure;

private:
    void onAfterFrame() override;
};

}  // namespace content::templates
