#pragma once
/// Inside the input module: the queued form of an event, and the code that applies it.
#include <cstdint>
#include <string>

#include "engine/input/input.hpp"

namespace engine::detail {

struct RawInputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,           // to value
        MouseMoveBy,         // by value
        MouseMoveWithDelta,  // to value, reporting delta (a window event carries both)
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Text,
        GamepadConnected,
        Stick,
        Trigger,
        Resize,
        ReleaseAll
    };
    Kind kind = Kind::KeyDown;
    Key key = Key::None;
    Vec2 value{0};
    Vec2 delta{0};
    std::int64_t finger = 0;
    int index = 0;
    bool hasPosition = false;  // a touch release that says where it happened
    std::string text;
};

struct InputFeed {
    static void queue(Input& in, RawInputEvent e);
    static void apply(Input& in, const RawInputEvent& e);
    static void setKey(Input& in, Key k, bool down);
    static void moveMouse(Input& in, Vec2 to, Vec2 delta);
};

}  // namespace engine::detail
