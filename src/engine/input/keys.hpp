#pragma once
/// Keys, mouse buttons and gamepad buttons, each with the name that scripts and settings use
/// ("w", "space", "left-shift", "mouse-left", "gamepad-south"...).
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// Every button the game can poll. Mouse and gamepad buttons are keys too, so a legacy button
/// may mix them ("Fire1" is left-ctrl or mouse-left).
enum class Key : std::uint16_t {
    None = 0,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Backquote,
    Comma, Period, Slash, CapsLock,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    // Android's back button arrives as this key.
    Back,
    MouseLeft, MouseRight, MouseMiddle, MouseBack, MouseForward,
    GamepadSouth, GamepadEast, GamepadWest, GamepadNorth,
    GamepadLeftShoulder, GamepadRightShoulder, GamepadLeftStickPress, GamepadRightStickPress,
    GamepadStart, GamepadSelect,
    GamepadDpadUp, GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight,
    // clang-format on
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// The key's name: lower case, words joined by '-' ("left-shift", "page-up", "mouse-left").
std::string_view keyName(Key k);
/// The key with this name, or nothing. Single characters also match their key ("]" is
/// right-bracket); matching ignores case.
std::optional<Key> keyFromName(std::string_view name);

inline bool isMouseButton(Key k) { return k >= Key::MouseLeft && k <= Key::MouseForward; }
inline bool isGamepadButton(Key k) { return k >= Key::GamepadSouth && k <= Key::GamepadDpadRight; }

}  // namespace engine
