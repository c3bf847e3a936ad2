#pragma once
/// The customer spawner at the shop. Declared here with its settings; the scene hub switches the
/// object that carries it off and on again.
#include "engine/scene/component.hpp"

class GetCustomer : public engine::Component {
public:
    engine::Ref<engine::GameObject> shopLocation;
    engine::Ref<engine::GameObject> lookDir;
    engine::Ref<engine::GameObject> customerOffer;
};
