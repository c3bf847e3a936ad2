#pragma once
/// Keeps a camera at the offset it started at from a target, catching up smoothly after every
/// frame.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    /// Share of the gap closed per second.
    float smoothing = 5;
    /// The camera's position minus the target's, taken at start.
    engine::Vec3 offset{0};

private:
    void onStart() override;
    void onAfterFrame() override;
    bool toldNoTarget_ = false;
};
