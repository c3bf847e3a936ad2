#pragma once
/// A vehicle definition kept beside the catalogue, and the traffic's marker component; nothing
/// reads either.
#include <string>

#include "engine/scene/component.hpp"

namespace engine {
class Template;
}

struct CarSO {
    int ID = 0;
    std::string VehicleName;
    std::string VehicleDescription;
    bool isFree = false;
    int CarPrice = 0;
    float Speed = 0;
    float Acceleration = 0;
    float Handling = 0;
    const engine::Template* PreviewModel = nullptr;
};

class TrafficData : public engine::Component {};
