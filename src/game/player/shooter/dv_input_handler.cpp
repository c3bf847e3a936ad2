/*
 * Routes movement, buttons and look input by the chosen input type. On touch, the joystick event
 * fills a stored stick value, the on-screen buttons press virtual buttons by name, and the look
 * pad and button drags write one shared drag value. The look delegate scales that drag into the
 * camera's axes. The type is read at start to make the connections and again at every query, so
 * switching to touch later does not connect the joystick.
 */
#include "game/player/shooter/dv_input_handler.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/walker/ui_virtual_joystick.hpp"

engine::Vec2 DVTouchLook::TouchDist{0};

void DVInputHandler::onStart() {
    if (_inputType == InputType::Mobile) {
        if (auto* root = _mobileInput.get()) root->setActive(true);
        // Camera look is redirected on touch only; on the PC type no look source is set here.
        engine::input().setLookSource([this](std::string_view axis) { return HandleAxisInputDelegate(axis); },
                                      this);
        _joystick = gameObject().scene().findObjectOfType<UIVirtualJoystick>();
        if (auto* js = _joystick.get())
            js->joystickOutputEvent.subscribe([this](engine::Vec2 v) { stick_ = v; }, this);
        else
            engine::logError(
                "DVInputHandler on '{}': touch controls without an on-screen joystick; she "
                "will not walk",
                gameObject().name);
    } else if (_inputType == InputType::PC) {
        if (auto* root = _mobileInput.get()) root->setActive(false);
    }
}

float DVInputHandler::Horizontal() const {
    switch (_inputType) {
        case InputType::Mobile:
            // Without a joystick the axis reads zero, so a stale stick value is never used.
            return _joystick ? stick_.x : 0;
        case InputType::PC:
            return engine::input().axis("Horizontal");
    }
    // Reached only when the type holds a value outside the enum.
    return 0;
}

float DVInputHandler::Vertical() const {
    switch (_inputType) {
        case InputType::Mobile:
            return _joystick ? stick_.y : 0;
        case InputType::PC:
            return engine::input().axis("Vertical");
    }
    return 0;
}

bool DVInputHandler::GetButton(std::string_view name) const {
    switch (_inputType) {
        case InputType::Mobile:
            return engine::input().virtualButton(name);
        case InputType::PC:
            return engine::input().button(name);
    }
    return false;
}

bool DVInputHandler::GetButtonDown(std::string_view name) const {
    switch (_inputType) {
        case InputType::Mobile:
            return engine::input().virtualButtonDown(name);
        case InputType::PC:
            return engine::input().buttonDown(name);
    }
    return false;
}

bool DVInputHandler::GetButtonUp(std::string_view name) const {
    switch (_inputType) {
        case InputType::Mobile:
            return engine::input().virtualButtonUp(name);
        case InputType::PC:
            return engine::input().buttonUp(name);
    }
    return false;
}

// A drag of 20 pixels at the default sensitivity of 0.1 gives an axis value of 2. An unknown axis
// is logged and reads 0.
float DVInputHandler::HandleAxisInputDelegate(std::string_view axisName) const {
    const engine::Input& in = engine::input();
    const bool touching = in.touchCount() > 0;
    if (axisName == "Mouse X")
        return touching ? DVTouchLook::TouchDist.x * _touchSensitivity : in.axis("Mouse X");
    if (axisName == "Mouse Y")
        return touching ? DVTouchLook::TouchDist.y * _touchSensitivity : in.axis("Mouse Y");
    engine::logError("Input <{}> not recognyzed.", axisName);
    return 0;
}

void DVTouchLook::onPointerDown(engine::ui::PointerEvent& e) {
    _pressed = true;
    _pointerId = e.pointerId;
    // Starting from the press position makes the first frame's drag begin at zero instead of
    // jumping from where the last touch ended.
    _pointerOld = e.position;
}

void DVTouchLook::onPointerUp(engine::ui::PointerEvent&) { _pressed = false; }

void DVTouchLook::onFrame() {
    if (!_pressed) {
        // The drag is static and outlives the touch, so it is cleared or the view would go on
        // turning.
        TouchDist = engine::Vec2(0);
        return;
    }
    const engine::Input& in = engine::input();
    // The pointer id serves directly as the index into this frame's touches.
    const engine::Vec2 now =
        _pointerId >= 0 && _pointerId < in.touchCount() ? in.touch(_pointerId).position : in.mousePosition();
    // The old position moves along each frame, so this is the step since the last frame, not since
    // the press: from (100, 50) to (112, 45) gives (12, -5).
    TouchDist = now - _pointerOld;
    _pointerOld = now;
}

void DVVirtualButton::onPointerDown(engine::ui::PointerEvent&) {
    held_ = true;
    engine::input().pressVirtualButton(name);
}

void DVVirtualButton::onPointerUp(engine::ui::PointerEvent&) {
    held_ = false;
    engine::input().releaseVirtualButton(name);
}

// Only a button still held is released, and only while an input object exists; after a normal
// pointer up there is nothing left to do.
void DVVirtualButton::onDisable() {
    // A button hidden under the thumb lets go of its virtual button.
    if (held_ && engine::Input::current()) engine::input().releaseVirtualButton(name);
    held_ = false;
}

void DVButtonTouchHandler::onStart() { _handler = get<DVVirtualButton>(); }

void DVButtonTouchHandler::onFrame() {
    DVVirtualButton* h = _handler.get();
    if (!h) return;
    const engine::Input& in = engine::input();
    // The state follows the virtual button by name, so it also drops when the button is released
    // by being disabled.
    if (in.virtualButtonDown(h->name))
        _isPressed = true;
    else if (in.virtualButtonUp(h->name))
        _isPressed = false;
}

void DVButtonTouchHandler::onDrag(engine::ui::PointerEvent& e) {
    if (_isPressed) DVTouchLook::TouchDist = e.delta;
}

void DVButtonTouchHandler::onPointerUp(engine::ui::PointerEvent&) {
    // The last drag would otherwise remain as look input after the thumb has gone.
    if (_isPressed) DVTouchLook::TouchDist = engine::Vec2(0);
}
