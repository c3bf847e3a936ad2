#pragma once
/// The on-screen joystick: a thumb in its area becomes a 2D value, sent through an event bound in
/// the scene, and the knob follows the thumb.
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {
class RectTransform;
}

class UIVirtualJoystick : public engine::Component,
                          public engine::ui::PointerDownHandler,
                          public engine::ui::DragHandler,
                          public engine::ui::PointerUpHandler {
public:
    /// The joystick's area; the thumb is measured from its pivot.
    engine::Ref<engine::ui::RectTransform> containerRect;
    /// The knob.
    engine::Ref<engine::ui::RectTransform> handleRect;
    /// How far the knob travels from the centre, in interface units.
    float joystickRange = 50;
    float magnitudeMultiplier = 1;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    /// Receives the value at every press and move, and (0, 0) on release.
    engine::Event<engine::Vec2> joystickOutputEvent;

    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onDrag(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
    /// The knob follows the thumb at once, with no drag threshold.
    void onInitializeDrag(engine::ui::PointerEvent& e) override { e.useDragThreshold = false; }

private:
    void follow(engine::Vec2 screen);
    void output(engine::Vec2 value);
};
