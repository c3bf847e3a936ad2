// Turning SDL's events into the input module's queue. The only file of the module that sees SDL.
#include <SDL.h>

#include "engine/input/detail/input_feed.hpp"

namespace engine {

namespace {

using detail::RawInputEvent;

// Keys by where they sit on the keyboard, so movement keys stay put on any layout.
Key keyFromScancode(SDL_Scancode sc) {
    // The range branches add an offset, so Key must list its letters, digits, F-keys and keypad
    // digits in SDL's order without gaps. SDL_SCANCODE_C lies 2 past A and gives Key::A + 2.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    // SDL places 0 after 9, on the main row and on the keypad alike, so both zeros stay out of the
    // ranges and are matched in the switch.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return Key::Backslash;
        case SDL_SCANCODE_SEMICOLON:
            return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::Quote;
        case SDL_SCANCODE_GRAVE:
            return Key::Backquote;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        case SDL_SCANCODE_CAPSLOCK:
            return Key::CapsLock;
        case SDL_SCANCODE_KP_0:
            return Key::Keypad0;
        case SDL_SCANCODE_KP_ENTER:
            return Key::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS:
            return Key::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return Key::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY:
            return Key::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE:
            return Key::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD:
            return Key::KeypadPeriod;
        // Android's back button arrives as this scancode once configureSdlHints has trapped it.
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        // None tells handleSdlEvent to drop the event.
        default:
            return Key::None;
    }
}

// Buttons beyond the five named here give None, and handleSdlEvent then queues neither the press
// nor its position.
Key keyFromMouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return Key::MouseLeft;
        case SDL_BUTTON_RIGHT:
            return Key::MouseRight;
        case SDL_BUTTON_MIDDLE:
            return Key::MouseMiddle;
        case SDL_BUTTON_X1:
            return Key::MouseBack;
        case SDL_BUTTON_X2:
            return Key::MouseForward;
        default:
            return Key::None;
    }
}

// SDL names the face buttons by the Xbox layout; here they become compass positions, so A, the
// lowest, is South.
Key keyFromControllerButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::GamepadSouth;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::GamepadEast;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::GamepadWest;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::GamepadNorth;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::GamepadRightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return Key::GamepadLeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return Key::GamepadRightStickPress;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::GamepadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::GamepadSelect;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::GamepadDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::GamepadDpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::GamepadDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::GamepadDpadRight;
        default:
            return Key::None;
    }
}

// Window points to pixels from the bottom left (the drawable can be larger than the window).
struct PointScale {
    Vec2 scale{1};
    float height = 0;
};
// Measures the window anew on each call. An 800x600 window with a 1600x1200 drawable gives scale 2
// and height 1200; an unknown window id keeps scale 1 and the height of fallbackPixels.
PointScale pointScale(Uint32 windowId, IVec2 fallbackPixels) {
    PointScale s;
    s.height = static_cast<float>(fallbackPixels.y);
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &pw, &ph);
        // Without a usable drawable size, points count as pixels.
        if (pw <= 0 || ph <= 0) {
            pw = ww;
            ph = wh;
        }
        // These guards cover a window that reports zero size: the first avoids dividing by zero,
        // the second keeps the fallback height.
        if (ww > 0 && wh > 0) s.scale = Vec2(float(pw) / float(ww), float(ph) / float(wh));
        if (ph > 0) s.height = static_cast<float>(ph);
    }
    return s;
}

// SDL measures y down from the top, the engine up from the bottom. With scale 2 and height 1200,
// the point (50, 100) becomes (100, 1000).
Vec2 toPixels(const PointScale& s, float x, float y) { return {x * s.scale.x, s.height - y * s.scale.y}; }

// The one open controller and its instance id, shared by every Input object. They are set and
// cleared together; -1 matches no real device, so with no pad open the id checks reject controller
// events.
SDL_GameController* gController = nullptr;
SDL_JoystickID gControllerId = -1;

// Sint16 reaches one step further below zero than above: -32768 / 32767 is slightly under -1, and
// the clamp brings it back.
float stickValue(Sint16 v) {
    const float f = static_cast<float>(v) / 32767.0f;
    return f < -1 ? -1 : (f > 1 ? 1 : f);
}

}  // namespace

void Input::configureSdlHints() {
    // Without these SDL makes every touch a mouse click too and the game would see each tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse direction: a mouse must not produce finger events, or one click would be queued
    // both as a key and as a touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The back button must reach the game instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

// The flag is stored even before SDL's video subsystem is up, while the SDL call is made only once
// it is. In relative mode SDL hides the cursor and keeps reporting movement, which handleSdlEvent
// reads from xrel and yrel.
void Input::setCursorLocked(bool locked) {
    cursorLocked_ = locked;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

// SDL sends SDL_TEXTINPUT only between start and stop, so this decides whether handleSdlEvent sees
// typed text. As with the cursor lock, the flag is stored whether or not video is up.
void Input::setTextInputActive(bool on) {
    textInputActive_ = on;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Translates one SDL event into zero, one or two queued RawInputEvents. The pointer must be to a
// valid SDL_Event, as it is cast without a check. Event types not listed are ignored; a resize
// queues nothing and changes screen_ directly.
void Input::handleSdlEvent(const void* sdlEvent) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
    using K = RawInputEvent::Kind;
    auto push = [this](RawInputEvent e) { detail::InputFeed::queue(*this, std::move(e)); };
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats SDL_KEYDOWN while a key is held; only the first one is a press.
            if (ev.key.repeat) return;
            Key k = keyFromScancode(ev.key.keysym.scancode);
            if (k == Key::None) return;
            push({ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, k});
            return;
        }
        case SDL_MOUSEMOTION: {
            // Mouse events that SDL derives from touch carry this id. Fingers have their own cases
            // below, so letting these through would count one touch twice.
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            const PointScale s = pointScale(ev.motion.windowID, screen_);
            RawInputEvent e{K::MouseMoveWithDelta};
            e.value = toPixels(s, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            // A difference needs the scale and the flipped y but not the height: at scale 2, a
            // move of (3, 5) becomes (6, -10).
            e.delta = Vec2(static_cast<float>(ev.motion.xrel) * s.scale.x,
                           -static_cast<float>(ev.motion.yrel) * s.scale.y);
            push(e);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return;
            Key k = keyFromMouseButton(ev.button.button);
            if (k == Key::None) return;
            // Where the press happened first, so the pointer event carries the right place.
            const PointScale s = pointScale(ev.button.windowID, screen_);
            // delta keeps its default, since an SDL button event carries no movement.
            RawInputEvent at{K::MouseMoveWithDelta};
            at.value = toPixels(s, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            push(at);
            push({ev.type == SDL_MOUSEBUTTONDOWN ? K::KeyDown : K::KeyUp, k});
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
            RawInputEvent e{K::Wheel};
            // With natural scrolling SDL can mark the direction as flipped, and multiplying by -1
            // undoes that. The precise values keep fractions of a notch: 0.5 flipped becomes -0.5.
            const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.value = Vec2(ev.wheel.preciseX, ev.wheel.preciseY) * flip;
            push(e);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come normalised to the window; the screen size is in pixels.
            RawInputEvent e{ev.type == SDL_FINGERDOWN     ? K::TouchDown
                            : ev.type == SDL_FINGERMOTION ? K::TouchMove
                                                          : K::TouchUp};
            // Clears the sign bit so that ids are never negative: -1 becomes 0x7fffffffffffffff.
            // Down, move and up apply the same mask, so a finger keeps its id throughout.
            e.finger = static_cast<std::int64_t>(ev.tfinger.fingerId) & 0x7fffffffffffffffLL;
            // On a 1000x500 screen a touch at (0.25, 0.2) becomes (250, 400). screen_ must already
            // hold the size, as a zero size would put every finger at the origin.
            e.value = Vec2(ev.tfinger.x * static_cast<float>(screen_.x),
                           (1.0f - ev.tfinger.y) * static_cast<float>(screen_.y));
            e.hasPosition = true;
            push(e);
            return;
        }
        case SDL_TEXTINPUT: {
            RawInputEvent e{K::Text};
            // SDL delivers UTF-8, possibly several characters in one event, so this is not a
            // single key.
            e.text = ev.text.text;
            push(e);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // The first pad wins; others are ignored while it is open.
            if (gController) return;
            // Here which is a device index, as SDL_GameControllerOpen expects. In the other
            // controller events it is an instance id, so that id is looked up after opening.
            gController = SDL_GameControllerOpen(ev.cdevice.which);
            // After a failed open gController stays null, so the next added device is tried.
            if (!gController) return;
            gControllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gController));
            RawInputEvent e{K::GamepadConnected};
            // An index of 1 says connected; the removal case sends the same kind with index at its
            // default.
            e.index = 1;
            push(e);
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (!gController || ev.cdevice.which != gControllerId) return;
            SDL_GameControllerClose(gController);
            // The closed pointer must not reach the axis case, and null lets the next added device
            // be opened.
            gController = nullptr;
            gControllerId = -1;
            push(RawInputEvent{K::GamepadConnected});
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (ev.cbutton.which != gControllerId) return;
            Key k = keyFromControllerButton(ev.cbutton.button);
            if (k != Key::None) push({ev.type == SDL_CONTROLLERBUTTONDOWN ? K::KeyDown : K::KeyUp, k});
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (ev.caxis.which != gControllerId || !gController) return;
            // An axis event reports one axis but a Stick event carries both, so the current pair
            // is read from SDL, not from the event. y is negated because SDL counts down as
            // positive.
            auto stick = [](SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
                return Vec2(stickValue(SDL_GameControllerGetAxis(gController, x)),
                            -stickValue(SDL_GameControllerGetAxis(gController, y)));
            };
            RawInputEvent e;
            switch (ev.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                case SDL_CONTROLLER_AXIS_LEFTY:
                    e.kind = K::Stick;
                    // Index 0 is left and 1 is right, for sticks and triggers alike.
                    e.index = 0;
                    e.value = stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    e.kind = K::Stick;
                    e.index = 1;
                    e.value = stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    e.kind = K::Trigger;
                    e.index = ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? 1 : 0;
                    // Triggers use x only, from 0 to 1: a raw 16384 gives about 0.5, and a
                    // negative reading counts as 0.
                    e.value = Vec2(std::max(0.0f, stickValue(ev.caxis.value)), 0);
                    break;
                default:
                    return;
            }
            push(e);
            return;
        }
        case SDL_WINDOWEVENT: {
            // Releases that happen while another window has the focus may not arrive, and keys
            // held at that moment could otherwise stay down.
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                push(RawInputEvent{K::ReleaseAll});
            } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // At once: the fingers queued after this are measured against the new size.
                const PointScale s = pointScale(ev.window.windowID, screen_);
                // data1 and data2 are in window points: 800x600 at scale 2 stores 1600x1200. Only
                // the scale of s is used, so the old screen_ passed as fallback does not affect
                // the result.
                screen_ = IVec2(static_cast<int>(static_cast<float>(ev.window.data1) * s.scale.x),
                                static_cast<int>(static_cast<float>(ev.window.data2) * s.scale.y));
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace engine
