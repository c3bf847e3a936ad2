#pragma once
/// Puts the owned vehicles in place at start: entry 0 the bike, 1 the first car, 2 the second.
#include <vector>

#include "engine/scene/component.hpp"

namespace engine {
class Template;
}

class PlayerVehicleSpawner : public engine::Component {
public:
    std::vector<const engine::Template*> vehicles;
    std::vector<engine::Ref<engine::GameObject>> Locations;

    /// An instance of vehicle `no` at location `no`, with no rotation.
    void VehicleSpawn(int no);
};
