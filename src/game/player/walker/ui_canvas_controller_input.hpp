#pragma once
/// Hands the on-screen joystick, touch zone and buttons on to the walker's input record. The
/// scene binds each control's event to one of these operations.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

class TrailkitInputs;

class UICanvasControllerInput : public engine::Component {
public:
    /// The record the on-screen controls write.
    engine::Ref<TrailkitInputs> trailkitInputs;

    void VirtualMoveInput(engine::Vec2 virtualMoveDirection);
    void VirtualLookInput(engine::Vec2 virtualLookDirection);
    void VirtualJumpInput(bool virtualJumpState);
    void VirtualSprintInput(bool virtualSprintState);
};
