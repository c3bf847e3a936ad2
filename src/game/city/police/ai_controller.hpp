#pragma once
/// The police and delivery walker. Declared here with the delivery fields a laptop order sets;
/// walking, chasing, striking and delivering are the walker's own work.
#include <string>

#include "engine/scene/component.hpp"

class Ai_Controller : public engine::Component {
public:
    /// Where the delivery man walks.
    engine::Ref<engine::GameObject> destinationPoint;
    /// The ordered product and how many.
    std::string orderItemName;
    int quantityOfItem = 0;
};
