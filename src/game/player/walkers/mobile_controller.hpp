#pragma once
/// The simple on-screen joystick: sits on the joystick's background image (pivot at its lower
/// left corner), moves the knob (the first child's image, anchored at the centre) under the
/// thumb, and reads as a value of length at most 1. Where the joystick is exactly centred on an
/// axis, that axis comes from the keyboard instead.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {
class ImageView;
}

class MobileController : public engine::Component,
                         public engine::ui::PointerDownHandler,
                         public engine::ui::DragHandler,
                         public engine::ui::PointerUpHandler {
public:
    /// The background, found at start on this object.
    engine::Ref<engine::ui::ImageView> joystickBG;
    /// The knob, found at start on the first child.
    engine::Ref<engine::ui::ImageView> joystick;
    /// Each component in -1..1, length at most 1; zero when released.
    engine::Vec2 inputVector{0};

    /// The joystick's x, or the keyboard axis "Horizontal" where that is exactly 0.
    float Horizontal() const;
    /// The joystick's y, or the keyboard axis "Vertical" where that is exactly 0.
    float Vertical() const;

    void onPointerDown(engine::ui::PointerEvent& e) override { onDrag(e); }
    void onDrag(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
    /// The knob follows the thumb from the press, with no drag threshold.
    void onInitializeDrag(engine::ui::PointerEvent& e) override { e.useDragThreshold = false; }

private:
    void onStart() override;
    void placeKnob();
};
