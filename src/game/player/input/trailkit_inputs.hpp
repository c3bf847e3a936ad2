#pragma once
/// The walker's input record: what the player asks for this frame (move, look, jump, sprint, aim,
/// shoot), filled by the player's input actions and by the on-screen controls.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "game/player/input/player_input.hpp"

namespace engine::ui {
class Graphic;
}

class TrailkitInputs : public engine::Component, public PlayerInputMessages {
public:
    /// The sprint button's icon, tinted while sprinting is toggled on.
    engine::Ref<engine::ui::Graphic> sprintImage;
    /// x right, y forward.
    engine::Vec2 move{0};
    /// x yaw, y pitch.
    engine::Vec2 look{0};
    bool jump = false;
    bool aim = false;
    bool sprint = false;
    /// One shot asked for; the shooter reads and clears it.
    bool shoot = false;
    /// The move input's length scales the speed (a stick), instead of full speed (keys).
    bool analogMovement = false;
    /// Applied to the cursor whenever the application gains or loses focus.
    bool cursorLocked = true;
    /// When clear, look messages of the input actions are ignored.
    bool cursorInputForLook = true;

    /// The sprint button's tint while sprinting is on: a warm yellow.
    static constexpr engine::Color kSprintOnTint{1, 0.8418979f, 0.4764151f, 1};

    // Messages of the player's input actions.
    void OnMove(const engine::InputActionContext& value) { MoveInput(value.readVec2()); }
    void OnLook(const engine::InputActionContext& value);
    void OnJump(const engine::InputActionContext& value) { JumpInput(value.readButton()); }
    void OnSprint(const engine::InputActionContext& value) { SprintInput(value.readButton()); }
    /// Aim and shoot have no message of their own in the walker's set-up; these serve maps that
    /// bind them.
    void OnAim(const engine::InputActionContext& value) { aim = value.readButton(); }
    void OnShoot(const engine::InputActionContext& value) {
        if (value.readButton()) shoot = true;
    }

    void MoveInput(engine::Vec2 newMoveDirection) { move = newMoveDirection; }
    void LookInput(engine::Vec2 newLookDirection) { look = newLookDirection; }
    void JumpInput(bool newJumpState) { jump = newJumpState; }
    void SprintInput(bool newSprintState) { sprint = newSprintState; }
    /// Locks (hides) the cursor, or frees it.
    void SetCursorState(bool newState);
    /// The on-screen sprint button: sprinting becomes a toggle, shown by the icon's tint.
    void SprintMode();

    void onPlayerInput(std::string_view action, const engine::InputActionContext& value) override;

private:
    void onFocus(bool focused) override;
};
