/*
 * Holds the on-foot controls as JSON text and turns that text into an action set on request.
 * Inside the text, bindings point to actions by name and to control schemes by group, so a renamed
 * action or group must change in each place it appears. The text itself is constant; what a player
 * switches on or off lives in the set parsed from it.
 */
#include "content/templates/player/player_actions.hpp"

#include "engine/input/actions.hpp"
#include "game/player/input/player_input.hpp"

namespace content {

// The raw string needs its json delimiter, because the processor lists contain a bracket followed
// by a quote, which would end a plain raw string early. The four direction rows carry no link to
// WASD or Arrows except their place right after that row, so keep each group together. The right
// stick is scaled after its dead zone: pushed fully right it gives (300, 0), fully up (0, -200),
// the minus sign flipping the vertical.
std::string_view playerActionsJson() {
    // Look reads the gamepad's right stick only: with the pointer free, the mouse turns the view
    // by dragging on the look pad, not by moving.
    return R"json({
  "name": "Player Controls",
  "maps": [
    {
      "name": "Player",
      "actions": [
        {"name": "Move", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true},
        {"name": "Look", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true},
        {"name": "Jump", "type": "Button"},
        {"name": "Sprint", "type": "Button"},
        {"name": "Aim", "type": "Button"},
        {"name": "Shoot", "type": "Button"}
      ],
      "bindings": [
        {"name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true, "groups": "KeyboardMouse"},
        {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true},
        {"name": "Arrows", "path": "2DVector", "action": "Move", "isComposite": true, "groups": "KeyboardMouse"},
        {"name": "up", "path": "<Keyboard>/upArrow", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/downArrow", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/leftArrow", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/rightArrow", "action": "Move", "isPartOfComposite": true},
        {"path": "<Gamepad>/leftStick", "action": "Move", "processors": "stickDeadzone(0.125,0.925)", "groups": "Gamepad"},
        {"path": "<Gamepad>/rightStick", "action": "Look", "processors": "stickDeadzone(0.125,0.925),scaleVector2(300,-200)", "groups": "Gamepad"},
        {"path": "<Keyboard>/space", "action": "Jump", "groups": "KeyboardMouse"},
        {"path": "<Gamepad>/buttonSouth", "action": "Jump", "groups": "Gamepad"},
        {"path": "<Keyboard>/leftShift", "action": "Sprint", "groups": "KeyboardMouse"},
        {"path": "<Gamepad>/leftStickPress", "action": "Sprint", "groups": "Gamepad"},
        {"path": "<Mouse>/rightButton", "action": "Aim", "groups": "KeyboardMouse"},
        {"path": "<Gamepad>/leftTrigger", "action": "Aim", "groups": "Gamepad"},
        {"path": "<Keyboard>/leftCtrl", "action": "Shoot", "groups": "KeyboardMouse"},
        {"path": "<Gamepad>/rightTrigger", "action": "Shoot", "groups": "Gamepad"}
      ]
    }
  ],
  "controlSchemes": [
    {"name": "KeyboardMouse", "bindingGroup": "KeyboardMouse",
     "devices": [{"devicePath": "<Keyboard>"}, {"devicePath": "<Mouse>"}]},
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>"}]},
    {"name": "Touch", "bindingGroup": "Touch", "devices": [{"devicePath": "<Touchscreen>"}]}
  ]
})json";
}

std::shared_ptr<engine::InputActionAsset> playerActions() {
    // Parsed on each call and not kept in a static, unlike the shared clips and controller, since
    // a set carries its own on and off state.
    return PlayerInput::actionsFromJson(playerActionsJson());
}

}  // namespace content
