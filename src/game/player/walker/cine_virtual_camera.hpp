#pragma once
/// The touch camera that turns the camera root by the drag field. Declared here with the
/// sensitivity the scene hub and the settings panel write; turning the camera is its own work.
#include "engine/scene/component.hpp"

class CineVirtualCamera : public engine::Component {
public:
    /// Degrees per pixel of drag.
    float _Sensitivity = 0.17f;
    /// Pitch limits, degrees.
    float _MinX = -60;
    float _MaxX = 60;
};
