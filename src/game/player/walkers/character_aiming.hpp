#pragma once
/// Keeps the body facing the camera's heading, turning towards it every physics step.
#include "engine/scene/component.hpp"

class CharacterAiming : public engine::Component {
public:
    /// Interpolation factor per second.
    float turnSpeed = 15;
    /// The camera whose heading the body takes.
    engine::Ref<engine::GameObject> m_Camera;

private:
    void onPhysicsStep() override;
    bool toldNoCamera_ = false;
};
