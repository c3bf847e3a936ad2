#pragma once
/// The layered controller's input router: axes and named buttons from the keyboard and mouse or
/// from the on-screen controls, and the touch drags that turn the camera.
#include <string>
#include <string_view>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer.hpp"

class UIVirtualJoystick;

/// The button names the steps ask for: legacy buttons on `PC`, virtual buttons on `Mobile`.
struct DVInputKeys {
    static constexpr const char* Fire = "Fire";
    static constexpr const char* Interaction = "Interaction";
    static constexpr const char* Reload = "Reload";
    static constexpr const char* Switch1 = "Switch1";
    static constexpr const char* Switch2 = "Switch2";
    static constexpr const char* Switch3 = "Switch3";
    static constexpr const char* Switch4 = "Switch4";
    static constexpr const char* Jump = "Jump";
};

class DVInputHandler : public engine::Component {
public:
    enum class InputType : std::int32_t { PC = 0, Mobile = 1 };

    InputType _inputType = InputType::PC;
    /// The root of the on-screen controls: shown on `Mobile`, hidden on `PC`.
    engine::Ref<engine::GameObject> _mobileInput;
    /// From touch drag (pixels) to look axis.
    float _touchSensitivity = 0.1f;
    /// The first on-screen joystick of the scene, found at start.
    engine::Ref<UIVirtualJoystick> _joystick;

    float Horizontal() const;
    float Vertical() const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    /// The camera rig's look axes on `Mobile`: touch drags while a finger is down, else the mouse.
    float HandleAxisInputDelegate(std::string_view axisName) const;

protected:
    void onStart() override;

private:
    engine::Vec2 stick_{0};
};

/// The look pad: measures the drag of the finger (or mouse) that pressed it, every frame.
class DVTouchLook : public engine::Component,
                    public engine::ui::PointerDownHandler,
                    public engine::ui::PointerUpHandler {
public:
    /// The drag of the current frame, pixels, shared by every look source.
    static engine::Vec2 TouchDist;
    engine::Vec2 _pointerOld{0};
    int _pointerId = 0;
    bool _pressed = false;

    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;

protected:
    void onFrame() override;
};

/// An on-screen button that presses the virtual button of its name while it is held.
class DVVirtualButton : public engine::Component,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler {
public:
    std::string name;
    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;

protected:
    void onDisable() override;

private:
    bool held_ = false;
};

/// Beside an on-screen button: the thumb that holds it can also aim by dragging.
class DVButtonTouchHandler : public engine::Component,
                             public engine::ui::DragHandler,
                             public engine::ui::PointerUpHandler {
public:
    engine::Ref<DVVirtualButton> _handler;
    bool _isPressed = false;

    void onDrag(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;

protected:
    void onStart() override;
    void onFrame() override;
};
