#pragma once
/// Keyboard, mouse, touch and gamepad, polled the classic way.
///
/// Events (from the window through `handleSdlEvent`, or made by the synthetic calls that the
/// playtest tool uses) wait in a queue. `beginFrame` latches them: it applies them in order,
/// tells the pointer listeners, updates the legacy axes and then runs the enabled input actions
/// (their callbacks arrive there, before any `onFrame`). So a key that went down between two
/// frames reads as "down this frame" for exactly one frame, and a press and release between two
/// frames still reads as down and up in that frame.
///
/// Screen points are pixels from the bottom left.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.hpp"
#include "engine/math/math.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

namespace detail {
struct InputFeed;
}

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, as seen in this frame.
struct Touch {
    /// The smallest id not held by another finger when this one went down: 0, 1, 2...
    int fingerId = 0;
    Vec2 position{0};
    /// Movement since the previous frame.
    Vec2 deltaPosition{0};
    Vec2 startPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

/// Pointer ids of the mouse buttons; each finger uses its finger id (0 or more).
inline constexpr int kMouseLeftPointer = -1;
inline constexpr int kMouseRightPointer = -2;
inline constexpr int kMouseMiddlePointer = -3;

enum class PointerPhase { Down, Move, Up, Cancel };

/// What the interface toolkit hears: presses, moves and releases of the mouse and of fingers,
/// in the order they happened.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    int pointerId = kMouseLeftPointer;
    Vec2 position{0};
    /// Movement since this pointer's previous event.
    Vec2 delta{0};
    /// The pointer is pressed (a mouse moving with no button held sends Move with this clear).
    bool pressed = false;
    bool isTouch() const { return pointerId >= 0; }
};

enum class GamepadStick { Left, Right };

/// One source of a legacy named axis. An axis with several sources reads the one that is
/// pushed furthest.
struct AxisSource {
    enum class Kind {
        Keys,
        MouseX,
        MouseY,
        MouseWheel,
        GamepadLeftX,
        GamepadLeftY,
        GamepadRightX,
        GamepadRightY,
        GamepadLeftTrigger,
        GamepadRightTrigger
    };
    Kind kind = Kind::Keys;
    Key negative = Key::None, positive = Key::None, altNegative = Key::None, altPositive = Key::None;
    /// Keys: units per second back to 0 when released, and towards the pressed end.
    float gravity = 3, sensitivity = 3;
    /// Values closer to 0 than this read 0 (sticks and keys alike).
    float dead = 0.001f;
    /// Keys: pressing the opposite way first jumps to 0.
    bool snap = true;
    bool invert = false;
    /// Mouse and stick sources: the value is multiplied by this (mouse deltas are in pixels).
    float scale = 1;
};

class Input final : public System {
public:
    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The live input system, or null. There is at most one at a time.
    static Input* current();

    // --- the frame -----------------------------------------------------------------------
    /// Latches the queued events at the runtime's real time.
    void beginFrame() override;
    /// Latches the queued events as of `now` (real seconds); tools and tests call this directly.
    void update(double now);
    /// How many times events have been latched.
    std::int64_t frame() const { return frame_; }
    double now() const { return now_; }

    // --- keys, mouse buttons and gamepad buttons -----------------------------------------
    bool key(Key k) const;
    bool keyDown(Key k) const;
    bool keyUp(Key k) const;
    /// The same by name ("w", "left-shift", "mouse-left"); an unknown name logs an error and
    /// reads false.
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    bool anyKeyDown() const;

    // --- mouse ---------------------------------------------------------------------------
    Vec2 mousePosition() const { return mousePosition_; }
    /// Movement this frame, in pixels (y up).
    Vec2 mouseDelta() const { return mouseDelta_; }
    /// Wheel notches this frame (y away from the user is positive).
    Vec2 mouseScroll() const { return mouseScroll_; }
    /// Hides the cursor and reports relative movement only.
    void setCursorLocked(bool locked);
    bool cursorLocked() const { return cursorLocked_; }

    // --- touches -------------------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// A touch of this frame by index (0 to touchCount - 1), in the order the fingers went down.
    const Touch& touch(int index) const;
    std::span<const Touch> touches() const { return touches_; }

    // --- gamepad -------------------------------------------------------------------------
    bool gamepadConnected() const { return gamepadConnected_; }
    /// -1..1 on each axis, y up.
    Vec2 gamepadStick(GamepadStick s) const { return sticks_[s == GamepadStick::Left ? 0 : 1]; }
    /// 0..1.
    float gamepadTrigger(bool right) const { return triggers_[right ? 1 : 0]; }

    // --- text ----------------------------------------------------------------------------
    /// UTF-8 text typed this frame.
    std::string_view text() const { return text_; }
    /// Fires during the latch with each piece of text typed.
    Event<std::string_view> textEntered;
    /// Asks the platform for text entry (the on-screen keyboard on a phone).
    void setTextInputActive(bool on);
    bool textInputActive() const { return textInputActive_; }

    // --- legacy named axes and buttons ---------------------------------------------------
    /// Smoothed value of a named axis, -1..1 for keys ("Horizontal", "Vertical", "Mouse X"...).
    /// An unknown name logs an error and reads 0.
    float axis(std::string_view name) const;
    /// The same without smoothing: -1, 0 or 1 for keys.
    float axisRaw(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    /// Replaces (or adds) a named axis.
    void defineAxis(std::string name, std::vector<AxisSource> sources);
    /// Replaces (or adds) a named button: any of its keys.
    void defineButton(std::string name, std::vector<Key> keys);

    // --- virtual buttons and axes (on-screen controls) -----------------------------------
    /// Presses and releases take effect at the latch: those made from a pointer listener in the
    /// same latch, the rest at the next one. Unknown names read as released.
    void pressVirtualButton(std::string_view name);
    void releaseVirtualButton(std::string_view name);
    bool virtualButton(std::string_view name) const;
    bool virtualButtonDown(std::string_view name) const;
    bool virtualButtonUp(std::string_view name) const;
    /// A virtual axis holds the last value set, at once.
    void setVirtualAxis(std::string_view name, float value);
    float virtualAxis(std::string_view name) const;

    // --- the look axes -------------------------------------------------------------------
    using LookSource = std::function<float(std::string_view axisName)>;
    /// Replaces where cameras read their look axes ("Mouse X", "Mouse Y") from. With an owner,
    /// the source lapses when the owner is destroyed and the legacy axes come back.
    void setLookSource(LookSource source, const Object* owner = nullptr);
    bool hasLookSource() const;
    /// A look axis: from the replaced source if there is one, else the legacy axis.
    float lookAxis(std::string_view name) const;

    // --- pointers, for the interface toolkit ---------------------------------------------
    /// Fires during the latch for every pointer press, move and release.
    Event<const PointerEvent&> pointer;

    // --- the screen ----------------------------------------------------------------------
    void setScreenSize(IVec2 pixels) { screen_ = pixels; }
    IVec2 screenSize() const { return screen_; }

    // --- feeding from the window ---------------------------------------------------------
    /// Queues one SDL event (pass a `const SDL_Event*`); events that are not input are ignored.
    void handleSdlEvent(const void* sdlEvent);
    /// Sets the SDL hints this module relies on (touches and mouse kept apart). Call before
    /// SDL_Init; the constructor calls it too.
    static void configureSdlHints();

    // --- feeding by hand (the playtest tool, tests) --------------------------------------
    void pressKey(Key k);
    void releaseKey(Key k);
    /// By name; false (and nothing queued) for an unknown name.
    bool pressKey(std::string_view name);
    bool releaseKey(std::string_view name);
    /// Moves the mouse to a screen point.
    void moveMouse(Vec2 position);
    /// Moves the mouse by a delta (how a locked cursor reports).
    void moveMouseBy(Vec2 delta);
    void scroll(Vec2 notches);
    /// Puts a finger down; returns the handle for the calls below (not the finger id, which is
    /// given at the latch).
    std::int64_t beginTouch(Vec2 position);
    void moveTouch(std::int64_t handle, Vec2 position);
    void endTouch(std::int64_t handle);
    void typeText(std::string_view utf8);
    void setGamepadConnected(bool connected);
    void setGamepadStick(GamepadStick s, Vec2 value);
    /// What losing focus does: every held key and mouse button is released, every touch
    /// cancelled.
    void releaseAll();

private:
    float axisValue(std::string_view name, bool raw) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend struct detail::InputFeed;

    std::int64_t frame_ = 0;
    double now_ = 0;
    Vec2 mousePosition_{0}, mouseDelta_{0}, mouseScroll_{0};
    std::vector<Touch> touches_;
    bool gamepadConnected_ = false;
    Vec2 sticks_[2]{Vec2(0), Vec2(0)};
    float triggers_[2]{0, 0};
    std::string text_;
    bool textInputActive_ = false;
    bool cursorLocked_ = false;
    IVec2 screen_{1280, 720};
};

/// The live input system; throws when there is none.
Input& input();

}  // namespace engine
