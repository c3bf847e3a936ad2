/*
 * Press and drag share one path, in which the thumb's place relative to the area's size drives
 * both the event and the knob, and release zeroes both.
 */
#include "game/player/walker/ui_virtual_joystick.hpp"

#include "engine/ui/rect_transform.hpp"

void UIVirtualJoystick::onPointerDown(engine::ui::PointerEvent& e) { follow(e.position); }

void UIVirtualJoystick::onDrag(engine::ui::PointerEvent& e) { follow(e.position); }

void UIVirtualJoystick::onPointerUp(engine::ui::PointerEvent&) {
    output(engine::Vec2(0));
    if (auto* knob = handleRect.get()) knob->setAnchoredPosition(engine::Vec2(0));
}

void UIVirtualJoystick::follow(engine::Vec2 screen) {
    auto* area = containerRect.get();
    if (!area) return;
    engine::Vec2 local(0);
    if (!area->screenToLocal(screen, local)) return;
    const engine::Vec2 size = area->size();
    if (size.x <= 0 || size.y <= 0) return;
    // The edge of the area reads past 1, so a thumb that drifts a little inside still runs.
    const engine::Vec2 position = local / size * 2.5f;
    // Inversion works on a copy, so the knob stays with the thumb while the sent value flips. In
    // an area 200 wide, a thumb 40 right of the pivot gives 40 / 200 * 2.5 = 0.5.
    engine::Vec2 value = position;
    if (invertXOutputValue) value.x = -value.x;
    if (invertYOutputValue) value.y = -value.y;
    output(value * magnitudeMultiplier);
    if (auto* knob = handleRect.get())
        knob->setAnchoredPosition(engine::clampLength(position, 1) * joystickRange);
}

void UIVirtualJoystick::output(engine::Vec2 value) { joystickOutputEvent.invoke(value); }
