#pragma once
/// Moves the minimap camera toward its target. Declared here with the target the scene hub
/// switches between the two characters; the following is the minimap's own work.
#include "engine/scene/component.hpp"

class MinimapCameraFollow : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target;
    float speed = 2;
};
