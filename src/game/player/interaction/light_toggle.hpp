#pragma once
/// A light switch: flips its light object on or off, with the switch's click.
#include "engine/scene/component.hpp"

class LightToggle : public engine::Component {
public:
    /// The light object that is switched.
    engine::Ref<engine::GameObject> _Light;

    void Toggle();
};
