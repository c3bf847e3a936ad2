/*
 * Each operation looks up the input record at the moment of the call and passes its value on
 * unchanged; an event that arrives while the reference is empty is dropped without a message.
 */
#include "game/player/walker/ui_canvas_controller_input.hpp"

#include "game/player/input/trailkit_inputs.hpp"

void UICanvasControllerInput::VirtualMoveInput(engine::Vec2 virtualMoveDirection) {
    if (auto* in = trailkitInputs.get()) in->MoveInput(virtualMoveDirection);
}

void UICanvasControllerInput::VirtualLookInput(engine::Vec2 virtualLookDirection) {
    if (auto* in = trailkitInputs.get()) in->LookInput(virtualLookDirection);
}

void UICanvasControllerInput::VirtualJumpInput(bool virtualJumpState) {
    if (auto* in = trailkitInputs.get()) in->JumpInput(virtualJumpState);
}

void UICanvasControllerInput::VirtualSprintInput(bool virtualSprintState) {
    if (auto* in = trailkitInputs.get()) in->SprintInput(virtualSprintState);
}
