#include "game/player/input/trailkit_inputs.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/graphic.hpp"

void TrailkitInputs::OnLook(const engine::InputActionContext& value) {
    if (cursorInputForLook) LookInput(value.readVec2());
}

void TrailkitInputs::SetCursorState(bool newState) {
    if (auto* in = engine::Input::current()) in->setCursorLocked(newState);
}

void TrailkitInputs::SprintMode() {
    sprint = !sprint;
    if (auto* icon = sprintImage.get()) icon->color = sprint ? kSprintOnTint : engine::Color(1, 1, 1, 1);
}

void TrailkitInputs::onFocus(bool /*focused*/) {
    // Whichever way focus went, the cursor takes the set state again: a returning player finds
    // it as the game left it.
    SetCursorState(cursorLocked);
}

void TrailkitInputs::onPlayerInput(std::string_view action, const engine::InputActionContext& value) {
    if (action == "Move")
        OnMove(value);
    else if (action == "Look")
        OnLook(value);
    else if (action == "Jump")
        OnJump(value);
    else if (action == "Sprint")
        OnSprint(value);
    else if (action == "Aim")
        OnAim(value);
    else if (action == "Shoot")
        OnShoot(value);
}
