#pragma once
/// The touch camera: after every frame turns the camera root by the drag field's movement, yaw
/// from the horizontal drag and pitch from the vertical, the pitch held within limits.
#include "engine/scene/component.hpp"

class TouchField;

class CineVirtualCamera : public engine::Component {
public:
    /// Degrees per pixel of drag; the scene hub and the settings panel write it.
    float _Sensitivity = 0.17f;
    /// Pitch limits, degrees (positive looks down).
    float _MinX = -60;
    float _MaxX = 60;
    /// The object whose world rotation is set.
    engine::Ref<engine::GameObject> _CameraRoot;
    /// Accumulated yaw (no limit) and pitch, degrees.
    float _xInput = 0;
    float _yInput = 0;
    /// The drag source.
    engine::Ref<TouchField> touchField;

private:
    void onAfterFrame() override;
};
