#pragma once
/// A vehicle's tail gate on its hinge: set open to a fixed turn, or shut, at once.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

class VehicleBackDoor : public engine::Component {
public:
    /// The gate's local rotation when open, Euler degrees.
    engine::Vec3 _openRotaion{0};
    bool isOpened = false;

    void ToggleTail();
    void openTailGate();
    void closeTailGate();
};
