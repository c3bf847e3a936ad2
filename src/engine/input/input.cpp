/*
 * Collects input as queued events and applies them together once per frame, so that polled state
 * stays the same between two latches. The feeding methods and InputFeed::queue only append;
 * update() takes the queue, lets InputFeed::apply change keys, mouse, fingers and gamepad, and
 * then rebuilds what is derived from them: virtual buttons, the touch list, smoothed axes and,
 * last, the input actions. Pointer and text listeners are called while events are being applied,
 * so they see the state as it stands part way through the latch. Presses and releases are stamped
 * with the frame number, and the "down" and "up" queries just compare that stamp with the current
 * frame.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <variant>

#include "engine/input/actions.hpp"
#include "engine/input/detail/input_feed.hpp"
#include "engine/scene/log.hpp"

namespace engine {

namespace {

Input* gCurrent = nullptr;

// The stamps hold the frame of the latest press and release, with -1 for none yet. A press and a
// release in one latch leave held false but both stamps equal to the current frame, so keyDown and
// keyUp are both true while key is false.
struct KeyState {
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
};

// The two lists run in parallel: smoothed[i] belongs to sources[i] and is used only for key
// sources. They must keep the same length, since update() and axisValue() index both with one
// counter.
struct NamedAxis {
    std::vector<AxisSource> sources;
    // Smoothed value of each key source, carried between frames.
    std::vector<float> smoothed;
};

struct VirtualButton {
    KeyState state;
};

// One finger as the queue knows it; the public Touch is its view of this frame.
struct Finger {
    std::int64_t device = 0;
    Touch touch;
    // Position at the start of this latch, or where the finger went down if that was later. The
    // frame's touch delta is measured from here, so several moves in one latch add up to one
    // delta.
    Vec2 frameStart{0};
    bool began = false;  // went down in this latch
    bool ended = false;  // lifted in this latch
    bool canceled = false;
    bool endNextFrame = false;  // went down and up in one latch: report the end one frame late
};

// Lands exactly on the target once it is within one step, so the value never overshoots or swings
// around it. With a step of 0.3 towards 1, 0.2 becomes 0.5 and 0.9 becomes 1. A step of 0 leaves
// the value where it is.
float moveToward(float current, float target, float step) {
    if (std::fabs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

}  // namespace

struct Input::Impl {
    std::vector<detail::RawInputEvent> queue;
    std::array<KeyState, kKeyCount> keys{};
    std::map<std::string, NamedAxis, std::less<>> axes;
    std::map<std::string, std::vector<Key>, std::less<>> buttons;
    std::map<std::string, VirtualButton, std::less<>> virtualButtons;
    std::map<std::string, float, std::less<>> virtualAxes;
    // Virtual presses (true) and releases (false) waiting for the latch.
    std::vector<std::pair<std::string, bool>> virtualQueue;
    std::vector<Finger> fingers;
    std::int64_t nextTouchHandle = 1;
    LookSource lookSource;
    Handle lookOwner;
    bool lookOwned = false;
    bool latching = false;
    bool haveTime = false;
    double lastTime = 0;
    Vec2 mouseSeen{0};  // where the previous mouse event left the pointer
};

Input* Input::current() { return gCurrent; }

// Unlike Input::current(), which may return null, this throws std::logic_error when no input
// system exists.
Input& input() {
    if (!gCurrent) throw std::logic_error("no input system");
    return *gCurrent;
}

Input::Input() : impl_(std::make_unique<Impl>()) {
    // The newest instance becomes the current one. The replaced one is not destroyed, only no
    // longer reachable through current() and input().
    if (gCurrent) logWarning("a second input system replaces the first");
    gCurrent = this;
    configureSdlHints();

    // The classic defaults, plus what the game's controllers ask for by name.
    auto keys = [](Key neg, Key pos, Key altNeg, Key altPos) {
        AxisSource s;
        s.negative = neg;
        s.positive = pos;
        s.altNegative = altNeg;
        s.altPositive = altPos;
        return s;
    };
    auto stick = [](AxisSource::Kind kind) {
        AxisSource s;
        s.kind = kind;
        s.dead = 0.19f;
        return s;
    };
    auto mouse = [](AxisSource::Kind kind) {
        AxisSource s;
        s.kind = kind;
        s.dead = 0;
        s.scale = 0.1f;
        return s;
    };
    defineAxis("Horizontal",
               {keys(Key::Left, Key::Right, Key::A, Key::D), stick(AxisSource::Kind::GamepadLeftX)});
    defineAxis("Vertical", {keys(Key::Down, Key::Up, Key::S, Key::W), stick(AxisSource::Kind::GamepadLeftY)});
    defineAxis("Mouse X", {mouse(AxisSource::Kind::MouseX), stick(AxisSource::Kind::GamepadRightX)});
    defineAxis("Mouse Y", {mouse(AxisSource::Kind::MouseY), stick(AxisSource::Kind::GamepadRightY)});
    defineAxis("Mouse ScrollWheel", {mouse(AxisSource::Kind::MouseWheel)});
    defineButton("Fire1", {Key::LeftCtrl, Key::MouseLeft, Key::GamepadWest});
    defineButton("Fire2", {Key::LeftAlt, Key::MouseRight, Key::GamepadEast});
    defineButton("Fire3", {Key::LeftShift, Key::MouseMiddle, Key::GamepadNorth});
    defineButton("Jump", {Key::Space, Key::GamepadSouth});
    defineButton("Sprint", {Key::LeftShift, Key::GamepadLeftStickPress});
    defineButton("Submit", {Key::Enter, Key::KeypadEnter, Key::GamepadSouth});
    defineButton("Cancel", {Key::Escape, Key::Back, Key::GamepadEast});
    defineButton("Fire", {Key::MouseLeft, Key::GamepadRightShoulder});
    defineButton("Interaction", {Key::E, Key::GamepadWest});
    defineButton("Reload", {Key::R, Key::GamepadNorth});
    defineButton("Switch1", {Key::Digit1});
    defineButton("Switch2", {Key::Digit2});
    defineButton("Switch3", {Key::Digit3});
    defineButton("Switch4", {Key::Digit4});
}

Input::~Input() {
    // An instance that was already replaced must not clear the pointer, because it now belongs to
    // its successor.
    if (gCurrent == this) gCurrent = nullptr;
}

// --- the latch -------------------------------------------------------------------------------

void Input::beginFrame() { update(Runtime::exists() ? Runtime::get().time().unscaledTime : now_); }

// Runs one latch. The first call has no earlier time to compare with, so dt is 0 and smoothed axes
// do not move; a clock that steps back also gives 0. Without a Runtime, beginFrame() passes the
// old time again, so only callers that give a time here make the axes move.
void Input::update(double now) {
    Impl& m = *impl_;
    ++frame_;
    const float dt = m.haveTime ? static_cast<float>(std::max(0.0, now - m.lastTime)) : 0.0f;
    m.haveTime = true;
    m.lastTime = now;
    now_ = now;

    // Delta, scroll and text are totals for one frame and start again from nothing, while key,
    // stick and pointer positions carry over until an event changes them.
    mouseDelta_ = Vec2(0);
    mouseScroll_ = Vec2(0);
    text_.clear();

    // Fingers lifted last frame leave; a tap that began and ended in one latch ends now.
    std::erase_if(m.fingers, [](const Finger& f) { return f.ended || f.canceled; });
    // This must run after the removal above and before the events below. A delayed tap is marked
    // ended only now, so it stays for this frame's touch list and is removed at the next latch.
    for (Finger& f : m.fingers) {
        f.began = false;
        f.frameStart = f.touch.position;
        if (f.endNextFrame) {
            f.endNextFrame = false;
            f.ended = true;
        }
    }

    std::vector<detail::RawInputEvent> events;
    // Swapping empties the queue before any listener runs. Events that a listener queues while
    // this batch is applied go into the fresh queue and wait for the next latch, so the vector
    // being walked never grows.
    events.swap(m.queue);
    m.latching = true;
    for (const auto& e : events) detail::InputFeed::apply(*this, e);

    // Virtual presses queued since the last latch, and those made by the pointer listeners.
    for (std::size_t i = 0; i < m.virtualQueue.size(); ++i) {
        auto [name, press] = m.virtualQueue[i];
        // Looking a name up creates its button on first use, so virtual buttons need no
        // definition. Repeated presses while held, and releases while not held, change nothing and
        // leave the stamps alone.
        KeyState& s = m.virtualButtons[name].state;
        if (press && !s.held) {
            s.held = true;
            s.downFrame = frame_;
        } else if (!press && s.held) {
            s.held = false;
            s.upFrame = frame_;
        }
    }
    m.virtualQueue.clear();
    m.latching = false;

    // The public touch list for this frame.
    touches_.clear();
    for (const Finger& f : m.fingers) {
        Touch t = f.touch;
        // Rebuilt only after every event has been applied, so pointer listeners called during the
        // latch still find last frame's list. The phase is chosen in order of importance: a finger
        // that went down and moved in the same latch is Began, not Moved, yet still carries its
        // delta.
        t.deltaPosition = t.position - f.frameStart;
        if (f.canceled)
            t.phase = TouchPhase::Canceled;
        else if (f.ended)
            t.phase = TouchPhase::Ended;
        else if (f.began)
            t.phase = TouchPhase::Began;
        else if (t.deltaPosition != Vec2(0))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
    }

    // Key axes move towards their keys at their sensitivity, and fall back at their gravity.
    for (auto& [name, ax] : m.axes) {
        for (std::size_t i = 0; i < ax.sources.size(); ++i) {
            const AxisSource& s = ax.sources[i];
            if (s.kind != AxisSource::Kind::Keys) continue;
            float target = 0;
            // Either key of a pair counts once, so holding both Right and D still gives 1. Holding
            // opposite directions gives 0, which makes the value fall back at the gravity rate.
            if (key(s.positive) || key(s.altPositive)) target += 1;
            if (key(s.negative) || key(s.altNegative)) target -= 1;
            float& v = ax.smoothed[i];
            if (target != 0) {
                // With snap, a reversal starts from zero instead of first working off the old
                // value: at 0.8 with the negative key held, v drops to 0 and then moves towards -1
                // in this same frame.
                if (s.snap && v != 0 && (v > 0) != (target > 0)) v = 0;
                v = moveToward(v, target, s.sensitivity * dt);
            } else {
                v = moveToward(v, 0, s.gravity * dt);
            }
        }
    }

    // Kept last because actions read their controls from the state built above, including the new
    // touch list and this frame's mouse totals.
    detail::updateInputActions(*this);
}

// --- keys ------------------------------------------------------------------------------------

namespace {
// Queries by an unknown name log an error at each call and then answer false. Feeding by an
// unknown name, in pressKey and releaseKey, only returns false.
std::optional<Key> namedKey(std::string_view name) {
    auto k = keyFromName(name);
    if (!k) logError("Input key named \"{}\" is unknown", name);
    return k;
}
}  // namespace

// Key::None is never held. Axis sources rely on this, as an unset key slot can be tested like any
// other.
bool Input::key(Key k) const { return k != Key::None && impl_->keys[static_cast<int>(k)].held; }
bool Input::keyDown(Key k) const {
    return k != Key::None && impl_->keys[static_cast<int>(k)].downFrame == frame_;
}
bool Input::keyUp(Key k) const {
    return k != Key::None && impl_->keys[static_cast<int>(k)].upFrame == frame_;
}
bool Input::key(std::string_view name) const {
    auto k = namedKey(name);
    return k && key(*k);
}
bool Input::keyDown(std::string_view name) const {
    auto k = namedKey(name);
    return k && keyDown(*k);
}
bool Input::keyUp(std::string_view name) const {
    auto k = namedKey(name);
    return k && keyUp(*k);
}
bool Input::anyKeyDown() const {
    return std::any_of(impl_->keys.begin(), impl_->keys.end(),
                       [this](const KeyState& s) { return s.downFrame == frame_; });
}

const Touch& Input::touch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range(fmt::format("touch index {} out of range ({} touches)", index, touchCount()));
    return touches_[static_cast<std::size_t>(index)];
}

// --- legacy axes and buttons ------------------------------------------------------------------

void Input::defineAxis(std::string name, std::vector<AxisSource> sources) {
    NamedAxis ax;
    // Sized before the sources are moved away, as the moved-from vector would no longer give the
    // right count. Defining a name again replaces its sources and starts its smoothing from zero.
    ax.smoothed.assign(sources.size(), 0.0f);
    ax.sources = std::move(sources);
    impl_->axes[std::move(name)] = std::move(ax);
}

void Input::defineButton(std::string name, std::vector<Key> keys) {
    impl_->buttons[std::move(name)] = std::move(keys);
}

namespace {
// Values below the limit become 0 and the others pass unscaled: with a limit of 0.19, 0.1 gives 0
// and 0.5 stays 0.5. There is a jump at the edge instead of a ramp from zero.
float deadZone(float v, float dead) { return std::fabs(v) < dead ? 0.0f : v; }
}  // namespace

float Input::axis(std::string_view name) const { return axisValue(name, false); }
float Input::axisRaw(std::string_view name) const { return axisValue(name, true); }

float Input::axisValue(std::string_view name, bool raw) const {
    auto it = impl_->axes.find(name);
    if (it == impl_->axes.end()) {
        logError("Input axis \"{}\" is not set up", name);
        return 0;
    }
    const NamedAxis& ax = it->second;
    float best = 0;
    for (std::size_t i = 0; i < ax.sources.size(); ++i) {
        const AxisSource& s = ax.sources[i];
        float v = 0;
        using K = AxisSource::Kind;
        switch (s.kind) {
            case K::Keys:
                // Only key sources differ between axis() and axisRaw(): raw gives -1, 0 or 1 at
                // once, the other the value smoothed by update(). Mouse and gamepad sources are
                // the same in both.
                if (raw) {
                    if (key(s.positive) || key(s.altPositive)) v += 1;
                    if (key(s.negative) || key(s.altNegative)) v -= 1;
                } else {
                    v = ax.smoothed[i];
                }
                break;
            case K::MouseX:
                v = mouseDelta_.x * s.scale;
                break;
            case K::MouseY:
                v = mouseDelta_.y * s.scale;
                break;
            case K::MouseWheel:
                v = mouseScroll_.y * s.scale;
                break;
            case K::GamepadLeftX:
                v = sticks_[0].x * s.scale;
                break;
            case K::GamepadLeftY:
                v = sticks_[0].y * s.scale;
                break;
            case K::GamepadRightX:
                v = sticks_[1].x * s.scale;
                break;
            case K::GamepadRightY:
                v = sticks_[1].y * s.scale;
                break;
            case K::GamepadLeftTrigger:
                v = triggers_[0] * s.scale;
                break;
            case K::GamepadRightTrigger:
                v = triggers_[1] * s.scale;
                break;
        }
        // The dead zone is applied after the source's scale, so its limit is in scaled units.
        v = deadZone(v, s.dead);
        if (s.invert) v = -v;
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

namespace {
// Shared by the three button queries, which differ only in the test on each key. One matching key
// is enough, so buttonUp can be true while another key of the same button is still held.
template <class Pred>
bool anyButtonKey(const std::map<std::string, std::vector<Key>, std::less<>>& buttons, std::string_view name,
                  Pred pred) {
    auto it = buttons.find(name);
    if (it == buttons.end()) {
        logError("Input button \"{}\" is not set up", name);
        return false;
    }
    return std::any_of(it->second.begin(), it->second.end(), pred);
}
}  // namespace

bool Input::button(std::string_view name) const {
    return anyButtonKey(impl_->buttons, name, [this](Key k) { return key(k); });
}
bool Input::buttonDown(std::string_view name) const {
    return anyButtonKey(impl_->buttons, name, [this](Key k) { return keyDown(k); });
}
bool Input::buttonUp(std::string_view name) const {
    return anyButtonKey(impl_->buttons, name, [this](Key k) { return keyUp(k); });
}

// --- virtual buttons and axes ----------------------------------------------------------------

void Input::pressVirtualButton(std::string_view name) {
    // Waits in its own queue, which update() empties after the ordinary events. A press made by a
    // pointer listener during the latch therefore counts in that same frame.
    impl_->virtualQueue.emplace_back(std::string(name), true);
}
void Input::releaseVirtualButton(std::string_view name) {
    impl_->virtualQueue.emplace_back(std::string(name), false);
}
bool Input::virtualButton(std::string_view name) const {
    auto it = impl_->virtualButtons.find(name);
    return it != impl_->virtualButtons.end() && it->second.state.held;
}
bool Input::virtualButtonDown(std::string_view name) const {
    auto it = impl_->virtualButtons.find(name);
    return it != impl_->virtualButtons.end() && it->second.state.downFrame == frame_;
}
bool Input::virtualButtonUp(std::string_view name) const {
    auto it = impl_->virtualButtons.find(name);
    return it != impl_->virtualButtons.end() && it->second.state.upFrame == frame_;
}
void Input::setVirtualAxis(std::string_view name, float value) {
    // Virtual axes skip the queue: a new value can be read at once and stays until it is set
    // again. An axis that was never set reads 0 without an error.
    auto it = impl_->virtualAxes.find(name);
    if (it == impl_->virtualAxes.end())
        impl_->virtualAxes.emplace(std::string(name), value);
    else
        it->second = value;
}
float Input::virtualAxis(std::string_view name) const {
    auto it = impl_->virtualAxes.find(name);
    return it == impl_->virtualAxes.end() ? 0.0f : it->second;
}

// --- look axes ------------------------------------------------------------------------------

void Input::setLookSource(LookSource source, const Object* owner) {
    impl_->lookSource = std::move(source);
    // Whether an owner was given is stored apart from the handle, so a source without an owner can
    // be told from one whose owner has gone.
    impl_->lookOwned = owner != nullptr;
    impl_->lookOwner = owner ? owner->handle() : Handle{};
}
bool Input::hasLookSource() const {
    if (!impl_->lookSource) return false;
    // A source set with an owner stops counting once the owner's handle no longer resolves, so its
    // callback is not called after that and lookAxis() goes back to the ordinary axis of the same
    // name.
    return !impl_->lookOwned || Object::resolve(impl_->lookOwner) != nullptr;
}
float Input::lookAxis(std::string_view name) const {
    if (hasLookSource()) return impl_->lookSource(name);
    return axis(name);
}

// --- feeding by hand --------------------------------------------------------------------------

using detail::RawInputEvent;

void Input::pressKey(Key k) { impl_->queue.push_back({RawInputEvent::Kind::KeyDown, k}); }
void Input::releaseKey(Key k) { impl_->queue.push_back({RawInputEvent::Kind::KeyUp, k}); }
bool Input::pressKey(std::string_view name) {
    auto k = keyFromName(name);
    if (k) pressKey(*k);
    return k.has_value();
}
bool Input::releaseKey(std::string_view name) {
    auto k = keyFromName(name);
    if (k) releaseKey(*k);
    return k.has_value();
}
void Input::moveMouse(Vec2 position) {
    RawInputEvent e{RawInputEvent::Kind::MouseMove};
    e.value = position;
    impl_->queue.push_back(e);
}
void Input::moveMouseBy(Vec2 delta) {
    RawInputEvent e{RawInputEvent::Kind::MouseMoveBy};
    e.value = delta;
    impl_->queue.push_back(e);
}
void Input::scroll(Vec2 notches) {
    RawInputEvent e{RawInputEvent::Kind::Wheel};
    e.value = notches;
    impl_->queue.push_back(e);
}
std::int64_t Input::beginTouch(Vec2 position) {
    // Hand-made fingers use negative device ids so they never meet a real finger's.
    const std::int64_t h = -(impl_->nextTouchHandle++);
    RawInputEvent e{RawInputEvent::Kind::TouchDown};
    e.finger = h;
    e.value = position;
    impl_->queue.push_back(e);
    return h;
}
void Input::moveTouch(std::int64_t handle, Vec2 position) {
    RawInputEvent e{RawInputEvent::Kind::TouchMove};
    e.finger = handle;
    e.value = position;
    impl_->queue.push_back(e);
}
// No position is given, so hasPosition stays false and the finger is lifted where it last was.
void Input::endTouch(std::int64_t handle) {
    RawInputEvent e{RawInputEvent::Kind::TouchUp};
    e.finger = handle;
    impl_->queue.push_back(e);
}
void Input::typeText(std::string_view utf8) {
    RawInputEvent e{RawInputEvent::Kind::Text};
    e.text = std::string(utf8);
    impl_->queue.push_back(e);
}
void Input::setGamepadConnected(bool connected) {
    RawInputEvent e{RawInputEvent::Kind::GamepadConnected};
    e.index = connected ? 1 : 0;
    impl_->queue.push_back(e);
}
void Input::setGamepadStick(GamepadStick s, Vec2 value) {
    RawInputEvent e{RawInputEvent::Kind::Stick};
    e.index = s == GamepadStick::Left ? 0 : 1;
    e.value = value;
    impl_->queue.push_back(e);
}
void Input::releaseAll() { impl_->queue.push_back({RawInputEvent::Kind::ReleaseAll}); }

// --- applying one event -----------------------------------------------------------------------

namespace detail {

void InputFeed::queue(Input& in, RawInputEvent e) { in.impl_->queue.push_back(std::move(e)); }

namespace {
int mousePointerId(Key k) {
    switch (k) {
        case Key::MouseRight:
            return kMouseRightPointer;
        case Key::MouseMiddle:
            return kMouseMiddlePointer;
        default:
            return kMouseLeftPointer;
    }
}
}  // namespace

void InputFeed::setKey(Input& in, Key k, bool down) {
    KeyState& s = in.impl_->keys[static_cast<int>(k)];
    // Only real changes pass, so a held key keeps the stamp of its first press and listeners get
    // one Down and one Up for each press.
    if (down == s.held) return;  // key repeat, or a release we never saw pressed
    s.held = down;
    (down ? s.downFrame : s.upFrame) = in.frame_;
    // Just these three buttons send pointer events; the back and forward buttons only change key
    // state. State and stamp are set before the call, so a listener that asks for the button
    // already gets the new answer.
    if (k == Key::MouseLeft || k == Key::MouseRight || k == Key::MouseMiddle) {
        PointerEvent p;
        p.phase = down ? PointerPhase::Down : PointerPhase::Up;
        p.pointerId = mousePointerId(k);
        p.position = in.mousePosition_;
        p.pressed = down;
        in.pointer.invoke(p);
    }
}

void InputFeed::moveMouse(Input& in, Vec2 to, Vec2 delta) {
    // The position is stored and the delta added up before listeners hear of the move. With left
    // and right both held, one Move is sent for each, under its own pointer id; with none held, a
    // single Move goes out under the left pointer's id with pressed false.
    in.mousePosition_ = to;
    in.mouseDelta_ += delta;
    if (delta == Vec2(0)) return;
    bool anyHeld = false;
    for (Key k : {Key::MouseLeft, Key::MouseRight, Key::MouseMiddle}) {
        if (!in.key(k)) continue;
        anyHeld = true;
        in.pointer.invoke(PointerEvent{PointerPhase::Move, mousePointerId(k), to, delta, true});
    }
    if (!anyHeld) in.pointer.invoke(PointerEvent{PointerPhase::Move, kMouseLeftPointer, to, delta, false});
}

void InputFeed::apply(Input& in, const RawInputEvent& e) {
    Input::Impl& m = *in.impl_;
    using K = RawInputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
            setKey(in, e.key, true);
            break;
        case K::KeyUp:
            setKey(in, e.key, false);
            break;
        case K::MouseMove:
            // The delta is worked out from the old position before moveMouse overwrites it: going
            // from (100, 50) to (110, 50) reports (10, 0).
            moveMouse(in, e.value, e.value - in.mousePosition_);
            break;
        case K::MouseMoveBy:
            // A locked cursor stays in place but the full delta is still reported, so looking
            // around goes on working while the position is frozen.
            moveMouse(in, in.mousePosition_ + (in.cursorLocked_ ? Vec2(0) : e.value), e.value);
            break;
        case K::MouseMoveWithDelta:
            moveMouse(in, e.value, e.delta);
            break;
        case K::Wheel:
            in.mouseScroll_ += e.value;
            break;
        case K::TouchDown: {
            // A second Down for a finger already down is ignored. A tap waiting to report its end
            // no longer counts as down, so two quick taps in one latch become two separate
            // fingers.
            if (std::any_of(m.fingers.begin(), m.fingers.end(), [&](const Finger& f) {
                    return f.device == e.finger && !f.ended && !f.canceled && !f.endNextFrame;
                }))
                break;
            // Takes the smallest id not in the list. Lifted fingers keep theirs until they are
            // removed: with 0 and 1 listed and 0 just lifted, a new finger in this latch gets 2,
            // and one in the next latch gets 0.
            int id = 0;
            while (std::any_of(m.fingers.begin(), m.fingers.end(),
                               [id](const Finger& f) { return f.touch.fingerId == id; }))
                ++id;
            Finger f;
            f.device = e.finger;
            f.touch.fingerId = id;
            f.touch.position = f.touch.startPosition = f.frameStart = e.value;
            f.began = true;
            m.fingers.push_back(f);
            in.pointer.invoke(PointerEvent{PointerPhase::Down, id, e.value, Vec2(0), true});
            break;
        }
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: {
            auto it = std::find_if(m.fingers.begin(), m.fingers.end(), [&](const Finger& f) {
                return f.device == e.finger && !f.ended && !f.canceled && !f.endNextFrame;
            });
            // Moves and releases for a finger that is not down, or has already been lifted or
            // canceled, are dropped.
            if (it == m.fingers.end()) break;
            Finger& f = *it;
            // A move always carries a position; a release or cancel does so only when hasPosition
            // is set, and otherwise keeps the last known one.
            const Vec2 to = e.kind == K::TouchMove || e.hasPosition ? e.value : f.touch.position;
            const Vec2 delta = to - f.touch.position;
            f.touch.position = to;
            if (e.kind == K::TouchMove) {
                if (delta != Vec2(0))
                    in.pointer.invoke(PointerEvent{PointerPhase::Move, f.touch.fingerId, to, delta, true});
                break;
            }
            const bool cancel = e.kind == K::TouchCancel;
            if (cancel)
                f.canceled = true;
            else if (f.began)
                f.endNextFrame = true;  // keep a quick tap visible for one frame as Began
            else
                f.ended = true;
            // Listeners hear of the lift at once, even for a quick tap whose Ended phase reaches
            // the touch list one frame later.
            in.pointer.invoke(PointerEvent{cancel ? PointerPhase::Cancel : PointerPhase::Up, f.touch.fingerId,
                                           to, delta, false});
            break;
        }
        case K::Text:
            in.text_ += e.text;
            in.textEntered.invoke(e.text);
            break;
        case K::GamepadConnected:
            in.gamepadConnected_ = e.index != 0;
            // A pad that goes away sends no releases, so its sticks and triggers are zeroed and
            // its buttons let go here; otherwise they would stay held. The loop relies on the
            // gamepad keys lying together in the enum from GamepadSouth to GamepadDpadRight.
            if (!in.gamepadConnected_) {
                in.sticks_[0] = in.sticks_[1] = Vec2(0);
                in.triggers_[0] = in.triggers_[1] = 0;
                for (int k = static_cast<int>(Key::GamepadSouth);
                     k <= static_cast<int>(Key::GamepadDpadRight); ++k)
                    setKey(in, static_cast<Key>(k), false);
            }
            break;
        case K::Stick:
            // Masking with 1 keeps the index within the two-element array, with 0 for left and 1
            // for right.
            in.sticks_[e.index & 1] = e.value;
            break;
        case K::Trigger:
            in.triggers_[e.index & 1] = e.value.x;
            break;
        case K::Resize:
            in.screen_ = IVec2(static_cast<int>(e.value.x), static_cast<int>(e.value.y));
            break;
        case K::ReleaseAll:
            // Starts at 1 to pass over the first slot. Going through setKey gives held keys their
            // release stamp and held mouse buttons their Up event, while keys that are not held
            // are left alone.
            for (int k = 1; k < kKeyCount; ++k) setKey(in, static_cast<Key>(k), false);
            for (Finger& f : m.fingers) {
                if (f.ended || f.canceled) continue;
                f.canceled = true;
                // A tap waiting to end is canceled instead. Clearing the flag leaves one outcome,
                // and the finger shows as Canceled in this frame's touch list.
                f.endNextFrame = false;
                in.pointer.invoke(
                    PointerEvent{PointerPhase::Cancel, f.touch.fingerId, f.touch.position, Vec2(0), false});
            }
            break;
    }
}

}  // namespace detail

}  // namespace engine
