#pragma once
/// A rickshaw stop. Declared here with what the scene hub's offer relay uses; the waiting
/// passenger, the offer and the delivery are the stop's own work.
#include <string>

#include "engine/scene/component.hpp"

class RickshawPoint : public engine::Component {
public:
    int totalpas = 1;
    bool Required = false;
    std::string ThisLocation = "Khanpura";
    std::string Location = "Market";
    /// A passenger is waiting here.
    bool HavePassenger = false;
    /// The passenger model last placed at this stop.
    engine::Ref<engine::GameObject> spawnenedNPC;
    /// The marker's target when a ride from here is accepted.
    engine::Ref<engine::GameObject> TargetLocPos;

    /// Switches the target marker on for this stop's destination.
    void Accept();
};
