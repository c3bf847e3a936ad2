#pragma once
/// The look-at ray that outlines what the player looks at. Declared here for the scene hub,
/// which switches it off in building mode; the ray is the carrying state's own work.
#include "engine/scene/component.hpp"

class RaycastForPick : public engine::Component {
public:
    float hitRange = 3;
};
