#pragma once
/// The player's own input actions: one action set, a map of it switched on, each of its actions
/// sent as a message to the components on the same object, and the control scheme the player is
/// using now.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/actions.hpp"
#include "engine/scene/component.hpp"

/// What a component on the player's object implements to hear the player's actions.
class PlayerInputMessages {
public:
    virtual ~PlayerInputMessages() = default;
    /// An action of the player's map was performed, or cancelled (then with a zero value and
    /// released).
    virtual void onPlayerInput(std::string_view action, const engine::InputActionContext& value) = 0;
};

class PlayerInput : public engine::Component {
public:
    /// Scheme names the game compares against.
    static constexpr std::string_view kKeyboardMouse = "KeyboardMouse";
    static constexpr std::string_view kGamepad = "Gamepad";
    static constexpr std::string_view kTouch = "Touch";

    /// The action set (a setting); shared, since several players of one template may read it.
    std::shared_ptr<engine::InputActionAsset> actions;
    /// The map switched on while the component is enabled.
    std::string defaultActionMap = "Player";

    /// "KeyboardMouse", "Gamepad" or "Touch": the kind of device the player touched last.
    const std::string& currentControlScheme() const { return scheme_; }
    /// Sets the scheme by hand (a settings choice, a test).
    void switchControlScheme(std::string_view scheme) { scheme_ = std::string(scheme); }

    /// Reads the action set from JSON text (throws engine::InputActionError when it is wrong).
    static std::shared_ptr<engine::InputActionAsset> actionsFromJson(std::string_view json);

private:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void send(std::string_view action, const engine::InputActionContext& ctx);
    void watchDevices();

    std::string scheme_{kKeyboardMouse};
    engine::InputActionMap* map_ = nullptr;
    struct Subscription {
        engine::InputAction* action;
        int performed, canceled;
    };
    std::vector<Subscription> subs_;
    int pointerSub_ = 0;
};
