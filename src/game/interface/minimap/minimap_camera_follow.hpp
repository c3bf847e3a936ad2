#pragma once
/// Moves the minimap camera towards its target (the active character) every physics step,
/// closing a share of the gap on all three axes.
#include "engine/scene/component.hpp"

class MinimapCameraFollow : public engine::Component {
public:
    /// What the camera follows; the scene hub switches it between the two characters.
    engine::Ref<engine::GameObject> Target;
    /// Share of the gap closed per second of steps; at speed x step of 1 or more, it arrives at once.
    float speed = 2;

private:
    void onPhysicsStep() override;
};
