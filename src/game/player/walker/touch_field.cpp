#include "game/player/walker/touch_field.hpp"

#include "engine/input/input.hpp"

void TouchField::onPointerDown(engine::ui::PointerEvent& e) {
    Pressed = true;
    PointerId = e.pointerId;
    PointerOld = e.position;
}

void TouchField::onPointerUp(engine::ui::PointerEvent&) { Pressed = false; }

void TouchField::onFrame() {
    TouchDist = engine::Vec2(0);
    if (!Pressed) return;
    auto* in = engine::Input::current();
    if (!in) return;
    if (PointerId < 0) {
        TouchDist = in->mousePosition() - PointerOld;
        PointerOld = in->mousePosition();
        return;
    }
    // The finger is found by its id, never by its place in the list: when another finger lifts,
    // the places shift and this one must not jump to someone else's position.
    for (const engine::Touch& t : in->touches())
        if (t.fingerId == PointerId) {
            TouchDist = t.position - PointerOld;
            PointerOld = t.position;
            return;
        }
}
