// The player's input actions reaching the input record, the control scheme, and the sprint
// button's toggle.
#include "engine/ui/label.hpp"
#include "game/player/player_fixture.hpp"

namespace {

using engine::Key;
using engine::Vec2;

// A small set of controls in JSON. The four part bindings after WASD belong to that composite and
// together make one Vector2 for Move. Look is bound to the gamepad stick alone, and no action is
// bound to touch or to the gamepad's south button.
const char* kActions = R"({
  "name": "Test Controls",
  "maps": [{
    "name": "Player",
    "actions": [
      {"name": "Move", "type": "Value", "expectedControlType": "Vector2"},
      {"name": "Look", "type": "Value", "expectedControlType": "Vector2"},
      {"name": "Jump", "type": "Button"},
      {"name": "Sprint", "type": "Button"}
    ],
    "bindings": [
      {"name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true},
      {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true},
      {"name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true},
      {"name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true},
      {"name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true},
      {"path": "<Gamepad>/rightStick", "action": "Look"},
      {"path": "<Keyboard>/space", "action": "Jump"},
      {"path": "<Keyboard>/leftShift", "action": "Sprint"}
    ]
  }]
})";

/// Counts the messages its object hears.
struct Heard : engine::Component, PlayerInputMessages {
    int messages = 0;
    void onPlayerInput(std::string_view, const engine::InputActionContext&) override { ++messages; }
};

// A player object carrying PlayerInput and the input record side by side, built in the constructor
// so that it is there before a test body begins.
struct Actions : PlayerWorld {
    TrailkitInputs* record = nullptr;
    PlayerInput* player = nullptr;
    Actions() {
        rt.buildInto(*scene, [&](engine::Scene& s) {
            auto& p = s.create("Player");
            auto& pi = p.add<PlayerInput>();
            pi.actions = PlayerInput::actionsFromJson(kActions);
            record = &p.add<TrailkitInputs>();
            player = &pi;
        });
        // One frame lets the new components start before a test presses its first key.
        frames(1);
    }
    // The key stays down until release() is called. The frame run here carries the change through
    // to the record, so a check can follow at once.
    void press(Key k) {
        in->pressKey(k);
        frames(1);
    }
    void release(Key k) {
        in->releaseKey(k);
        frames(1);
    }
};

TEST_F(Actions, KeysReachTheRecordAndLetGoClearsThem) {
    press(Key::W);
    press(Key::D);
    // Two keys give (1, 1), which is scaled to length 1: 1 / √2 = 0.7071 on each axis. Walking
    // diagonally is therefore no faster.
    EXPECT_NEAR(record->move.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(record->move.y, 0.7071f, 1e-3f);
    press(Key::Space);
    press(Key::LeftShift);
    EXPECT_TRUE(record->jump);
    EXPECT_TRUE(record->sprint);
    for (Key k : {Key::W, Key::D, Key::Space, Key::LeftShift}) release(k);
    EXPECT_EQ(record->move, Vec2(0));
    EXPECT_FALSE(record->jump);
    EXPECT_FALSE(record->sprint);
}

TEST_F(Actions, LookMessagesAreIgnoredWhenTheCursorDoesNotLook) {
    in->setGamepadConnected(true);
    in->setGamepadStick(engine::GamepadStick::Right, {0.5f, 0});
    frames(2);
    EXPECT_NEAR(record->look.x, 0.5f, 1e-3f);
    record->cursorInputForLook = false;
    // The stick's x is now 0. Had the message been taken, look.x would drop to 0, so a value still
    // at 0.5 shows that it was ignored and that the old look was kept.
    in->setGamepadStick(engine::GamepadStick::Right, {0, 0.8f});
    frames(2);
    EXPECT_NEAR(record->look.x, 0.5f, 1e-3f);
}

TEST_F(Actions, TheSchemeFollowsTheDeviceTouchedLast) {
    EXPECT_EQ(player->currentControlScheme(), "KeyboardMouse");
    // Neither the touch nor the south button is bound to an action, yet both change the scheme: it
    // follows the device used, not the actions.
    auto f = in->beginTouch({400, 300});
    frames(1);
    EXPECT_EQ(player->currentControlScheme(), "Touch");
    in->endTouch(f);
    press(Key::GamepadSouth);
    EXPECT_EQ(player->currentControlScheme(), "Gamepad");
    press(Key::A);
    EXPECT_EQ(player->currentControlScheme(), "KeyboardMouse");
}

TEST_F(Actions, ADisabledPlayerInputSendsNothingAndComesBackOnce) {
    // Added to the same object as PlayerInput so that it hears the messages sent there.
    auto& heard = player->gameObject().add<Heard>();
    player->setEnabled(false);
    press(Key::Space);
    EXPECT_FALSE(record->jump);
    // Let go while still disabled, so no key is held down when the input comes back.
    release(Key::Space);
    EXPECT_EQ(heard.messages, 0);
    player->setEnabled(true);
    press(Key::Space);
    EXPECT_TRUE(record->jump);
    release(Key::Space);
    // One press and one release, each heard once.
    EXPECT_EQ(heard.messages, 2);
}

TEST_F(Actions, TheSprintButtonTogglesAndTintsItsIcon) {
    auto& canvas = engine::ui::theme::canvas(*scene, "HUD");
    auto& icon = engine::ui::theme::icon(canvas, "Sprint Icon", "directions_run");
    record->sprintImage = &icon;
    // Called directly, as a button on the screen would, with no Sprint key involved. The first
    // call turns sprint on with a yellowish tint, the second turns it off and the icon white.
    record->SprintMode();
    EXPECT_TRUE(record->sprint);
    EXPECT_EQ(icon.color, engine::Color(1, 0.8418979f, 0.4764151f, 1));
    record->SprintMode();
    EXPECT_FALSE(record->sprint);
    EXPECT_EQ(icon.color, engine::Color(1, 1, 1, 1));
}

TEST_F(Actions, FocusChangesApplyTheSetCursorState) {
    record->cursorLocked = true;
    // The cursor follows cursorLocked on either kind of focus change, not the focus itself: losing
    // focus with the flag set locks it, and gaining focus with the flag clear frees it.
    rt.setFocus(false);
    frames(1);
    EXPECT_TRUE(in->cursorLocked());
    record->cursorLocked = false;
    rt.setFocus(true);
    frames(1);
    EXPECT_FALSE(in->cursorLocked());
}

}  // namespace
