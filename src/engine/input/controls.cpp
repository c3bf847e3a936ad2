/*
 * Turns a binding path such as "<Gamepad>/leftStick/x" into a small Control record, and later
 * reads that record against the input system's state. Parsing splits the path after the device
 * name, matches the names exactly, and gives nothing for a path it cannot match in full. Reading
 * works in two stages: sources that are a single number return at once, while the rest give a
 * vector that is then cut down to the requested part. A Control keeps no reading of its own, so it
 * can be parsed once and read at each latch.
 */
#include "engine/input/detail/controls.hpp"

#include <cctype>
#include <string>
#include <vector>

namespace engine::detail {

namespace {

// Empty pieces are dropped, so "/scroll/y" gives "scroll" and "y", and doubled or trailing slashes
// change nothing. When no slash is left, j becomes the size and i the size plus one, which ends
// the loop. The views point into the text passed in and must not outlive it.
std::vector<std::string_view> splitPath(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i <= s.size()) {
        std::size_t j = s.find('/', i);
        if (j == std::string_view::npos) j = s.size();
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// "leftShift" -> "left-shift", "numpad7" -> "keypad-7", "upArrow" -> "up-arrow".
std::string kebab(std::string_view camel) {
    std::string out;
    std::string_view rest = camel;
    if (rest.substr(0, 6) == "numpad") {
        out = "keypad-";
        rest.remove_prefix(6);
    }
    for (char c : rest) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isupper(u)) {
            // The check on the last character avoids a double dash after the "keypad-" prefix:
            // "numpadEnter" becomes "keypad-enter", not "keypad--enter". A capital at the very
            // start gets no dash either.
            if (!out.empty() && out.back() != '-') out += '-';
            out += static_cast<char>(std::tolower(u));
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Control::Part> partOf(std::string_view s) {
    using P = Control::Part;
    if (s == "x") return P::X;
    if (s == "y") return P::Y;
    if (s == "up") return P::Up;
    if (s == "down") return P::Down;
    if (s == "left") return P::Left;
    if (s == "right") return P::Right;
    return std::nullopt;
}

}  // namespace

std::optional<Control> Control::parse(std::string_view path) {
    if (path.size() < 3 || path.front() != '<') return std::nullopt;
    const auto close = path.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view device = path.substr(1, close - 1);
    auto bits = splitPath(path.substr(close + 1));
    if (bits.empty()) return std::nullopt;

    // Both helpers below fill in this one Control by reference and return a copy, so fields set
    // before the call, such as the stick index, are kept in the result.
    Control c;
    // An optional last part picks one axis or direction of a vector control.
    auto vectorControl = [&](Source s, std::size_t at) -> std::optional<Control> {
        // Here at is the number of pieces already used to name the control. For "<Mouse>/scroll/y"
        // it is 1 and there are two pieces, so bits[1] selects Part::Y. With no further piece the
        // part stays Whole; two or more extra pieces, or an unknown part, reject the path.
        c.source = s;
        if (bits.size() == at) return c;
        if (bits.size() != at + 1) return std::nullopt;
        auto p = partOf(bits[at]);
        if (!p) return std::nullopt;
        c.part = *p;
        return c;
    };
    auto button = [&](Key k) -> std::optional<Control> {
        if (bits.size() != 1) return std::nullopt;
        c.source = Source::Key;
        c.key = k;
        return c;
    };

    const std::string_view name = bits[0];
    if (device == "Keyboard") {
        if (bits.size() != 1) return std::nullopt;
        auto k = keyFromName(kebab(name));
        // The key lookup also knows mouse and gamepad names, so those are turned away here;
        // otherwise a keyboard path could bind a control of another device.
        if (!k || isMouseButton(*k) || isGamepadButton(*k)) return std::nullopt;
        return button(*k);
    }
    if (device == "Mouse") {
        if (name == "leftButton") return button(Key::MouseLeft);
        if (name == "rightButton") return button(Key::MouseRight);
        if (name == "middleButton") return button(Key::MouseMiddle);
        if (name == "backButton") return button(Key::MouseBack);
        if (name == "forwardButton") return button(Key::MouseForward);
        if (name == "press") return button(Key::MouseLeft);
        if (name == "delta") return vectorControl(Source::MouseDelta, 1);
        if (name == "scroll") return vectorControl(Source::MouseScroll, 1);
        if (name == "position") return vectorControl(Source::MousePosition, 1);
        return std::nullopt;
    }
    if (device == "Pointer") {
        if (name == "delta") return vectorControl(Source::PointerDelta, 1);
        if (name == "position") return vectorControl(Source::PointerPosition, 1);
        if (name == "press") {
            if (bits.size() != 1) return std::nullopt;
            c.source = Source::PointerPress;
            return c;
        }
        return std::nullopt;
    }
    if (device == "Touchscreen") {
        // The first finger down; "primaryTouch/" is optional.
        std::size_t at = 0;
        // With "primaryTouch/position/x", at is 1, what is "position", and the optional part is
        // looked for at index 2. Without the prefix the same pieces sit one place earlier.
        // "primaryTouch" alone names no control and is refused just below.
        if (bits[0] == "primaryTouch") at = 1;
        if (bits.size() <= at) return std::nullopt;
        const std::string_view what = bits[at];
        if (what == "delta") return vectorControl(Source::TouchDelta, at + 1);
        if (what == "position") return vectorControl(Source::TouchPosition, at + 1);
        if (what == "press" || what == "tap") {
            if (bits.size() != at + 1) return std::nullopt;
            c.source = Source::TouchPress;
            return c;
        }
        return std::nullopt;
    }
    if (device == "Gamepad") {
        if (name == "leftStick" || name == "rightStick") {
            c.index = name == "leftStick" ? 0 : 1;
            return vectorControl(Source::Stick, 1);
        }
        if (name == "leftTrigger" || name == "rightTrigger") {
            if (bits.size() != 1) return std::nullopt;
            c.source = Source::Trigger;
            c.index = name == "leftTrigger" ? 0 : 1;
            return c;
        }
        // Single directions of the pad, such as "dpad/up", are parts of this vector control, which
        // is why the button table below has no entries for them.
        if (name == "dpad") return vectorControl(Source::Dpad, 1);
        struct Named {
            std::string_view name;
            Key key;
        };
        static constexpr Named kButtons[] = {
            {"buttonSouth", Key::GamepadSouth},
            {"buttonEast", Key::GamepadEast},
            {"buttonWest", Key::GamepadWest},
            {"buttonNorth", Key::GamepadNorth},
            {"leftShoulder", Key::GamepadLeftShoulder},
            {"rightShoulder", Key::GamepadRightShoulder},
            {"leftStickPress", Key::GamepadLeftStickPress},
            {"rightStickPress", Key::GamepadRightStickPress},
            {"start", Key::GamepadStart},
            {"select", Key::GamepadSelect},
        };
        for (const Named& b : kButtons)
            if (b.name == name) return button(b.key);
        return std::nullopt;
    }
    return std::nullopt;
}

ControlValue Control::read(const Input& in) const {
    ControlValue out;
    // The touch list keeps the order in which fingers went down, so entry 0 is the oldest one
    // still listed. Once it leaves the list, the next finger takes its place.
    auto primaryTouch = [&]() -> const Touch* { return in.touchCount() > 0 ? &in.touches()[0] : nullptr; };
    switch (source) {
        case Source::Key:
            out.v.x = in.key(key) ? 1.0f : 0.0f;
            return out;
        case Source::PointerPress: {
            const Touch* t = primaryTouch();
            // While a touch is listed it decides alone and the mouse button is ignored. A finger
            // in its Ended or Canceled frame therefore reads 0 even if the left button is held.
            const bool down = t ? (t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled)
                                : in.key(Key::MouseLeft);
            out.v.x = down ? 1.0f : 0.0f;
            return out;
        }
        case Source::TouchPress: {
            const Touch* t = primaryTouch();
            out.v.x = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled ? 1.0f : 0.0f;
            return out;
        }
        case Source::Trigger:
            out.v.x = in.gamepadTrigger(index == 1);
            return out;
        default:
            break;
    }

    Vec2 v(0);
    switch (source) {
        case Source::MouseDelta:
            v = in.mouseDelta();
            break;
        case Source::MouseScroll:
            v = in.mouseScroll();
            break;
        case Source::MousePosition:
            v = in.mousePosition();
            break;
        case Source::PointerDelta: {
            const Touch* t = primaryTouch();
            v = t ? t->deltaPosition : in.mouseDelta();
            break;
        }
        case Source::PointerPosition: {
            const Touch* t = primaryTouch();
            v = t ? t->position : in.mousePosition();
            break;
        }
        case Source::TouchDelta:
            if (const Touch* t = primaryTouch()) v = t->deltaPosition;
            break;
        case Source::TouchPosition:
            if (const Touch* t = primaryTouch()) v = t->position;
            break;
        case Source::Stick:
            v = in.gamepadStick(index == 0 ? GamepadStick::Left : GamepadStick::Right);
            break;
        case Source::Dpad:
            // Opposite directions cancel out. Right and up together give (1, 1), whose length is
            // about 1.41, since the vector is not normalised here.
            v = Vec2(
                (in.key(Key::GamepadDpadRight) ? 1.0f : 0.0f) - (in.key(Key::GamepadDpadLeft) ? 1.0f : 0.0f),
                (in.key(Key::GamepadDpadUp) ? 1.0f : 0.0f) - (in.key(Key::GamepadDpadDown) ? 1.0f : 0.0f));
            break;
        default:
            break;
    }
    // Only Whole marks the result as a vector; every other part puts its number in v.x, even for
    // Y, because magnitude() looks at v.x alone when the flag is off. A stick at (-0.6, 0.3) reads
    // -0.6 for X, 0.3 for Y, 0.6 for Left and 0 for Right.
    switch (part) {
        case Part::Whole:
            out.v = v;
            out.vector = true;
            break;
        case Part::X:
            out.v.x = v.x;
            break;
        case Part::Y:
            out.v.x = v.y;
            break;
        case Part::Up:
            out.v.x = v.y > 0 ? v.y : 0.0f;
            break;
        case Part::Down:
            out.v.x = v.y < 0 ? -v.y : 0.0f;
            break;
        case Part::Left:
            out.v.x = v.x < 0 ? -v.x : 0.0f;
            break;
        case Part::Right:
            out.v.x = v.x > 0 ? v.x : 0.0f;
            break;
    }
    return out;
}

}  // namespace engine::detail
