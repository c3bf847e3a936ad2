#pragma once
/// Inside the input module: a control named by a binding path, read from the input system.
#include <optional>
#include <string_view>

#include "engine/input/input.hpp"

namespace engine::detail {

/// A control's reading: a number in v.x, or a vector.
struct ControlValue {
    Vec2 v{0};
    bool vector = false;
    float magnitude() const { return vector ? glm::length(v) : (v.x < 0 ? -v.x : v.x); }
};

struct Control {
    enum class Source {
        Key,
        MouseDelta,
        MouseScroll,
        MousePosition,
        PointerDelta,
        PointerPosition,
        PointerPress,
        TouchDelta,
        TouchPosition,
        TouchPress,
        Stick,
        Trigger,
        Dpad
    };
    /// Which part of a vector control: all of it, one axis, or one direction (0 or more).
    enum class Part { Whole, X, Y, Up, Down, Left, Right };
    Source source = Source::Key;
    Part part = Part::Whole;
    Key key = Key::None;
    int index = 0;  // stick or trigger: 0 left, 1 right

    /// A path such as "<Keyboard>/w", "<Gamepad>/leftStick/x" or "<Mouse>/scroll/y"; nothing
    /// when it names no control this engine has.
    static std::optional<Control> parse(std::string_view path);
    ControlValue read(const Input& in) const;
};

}  // namespace engine::detail
