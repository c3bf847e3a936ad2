#pragma once
/// A touch area of the on-screen canvas that turns a drag into a 2D output. Declared here with
/// the multiplier the service hub writes the look sensitivity into; the dragging is the touch
/// zone's own work.
#include "engine/scene/component.hpp"

class UIVirtualTouchZone : public engine::Component {
public:
    bool clampToMagnitude = false;
    /// Factor applied to every output.
    float magnitudeMultiplier = 1.0f;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
};
