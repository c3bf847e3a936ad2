#pragma once
/// Draws a coloured line around the renderers of its object and its children while enabled
/// (interactables under the crosshair, goods that can be picked up).
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Outline : public Component {
public:
    Color color = Color::hex(0xffb020);
    /// Line width in screen pixels.
    float width = 3;
};

}  // namespace engine
