/*
 * A press records the origin, each drag measures from it, and release sends zero and hides the
 * marker. Both points go through the same conversion into the area's frame, so their difference is
 * a true offset. Pressing alone sends nothing.
 */
#include "game/player/walker/ui_virtual_touch_zone.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/ui/rect_transform.hpp"

void UIVirtualTouchZone::onStart() { showMarker(false); }

void UIVirtualTouchZone::showMarker(bool on) {
    if (auto* marker = handleRect.get()) marker->gameObject().setActive(on);
}

engine::Vec2 UIVirtualTouchZone::local(engine::Vec2 screen) const {
    engine::Vec2 p(0);
    if (auto* area = containerRect.get()) area->screenToLocal(screen, p);
    return p;
}

void UIVirtualTouchZone::onPointerDown(engine::ui::PointerEvent& e) {
    pointerDownPosition = local(e.position);
    if (auto* marker = handleRect.get()) {
        marker->setAnchoredPosition(pointerDownPosition);
        showMarker(true);
    }
}

void UIVirtualTouchZone::onDrag(engine::ui::PointerEvent& e) {
    currentPointerPosition = local(e.position);
    // A press at (10, 10) dragged to (13, 14) is offset by (3, 4), length 5, and is shortened to
    // (0.6, 0.8).
    engine::Vec2 value = engine::clampLength(currentPointerPosition - pointerDownPosition, 1.0f);
    if (invertXOutputValue) value.x = -value.x;
    if (invertYOutputValue) value.y = -value.y;
    const engine::Vec2 change = value - previousPointerPosition;
    // Compares squared length, so changes under about 0.00001 count as none. Both sides are taken
    // before the multiplier, so changing the sensitivity alone sends nothing.
    if (glm::dot(change, change) >= 1e-10f) {
        touchZoneOutputEvent.invoke(value * magnitudeMultiplier);
        previousPointerPosition = value;
        engine::logInfo("Dragging");
    } else {
        engine::logInfo("Not Dragging");
    }
}

void UIVirtualTouchZone::onPointerUp(engine::ui::PointerEvent&) {
    pointerDownPosition = engine::Vec2(0);
    currentPointerPosition = engine::Vec2(0);
    touchZoneOutputEvent.invoke(engine::Vec2(0));
    if (auto* marker = handleRect.get()) {
        showMarker(false);
        marker->setAnchoredPosition(engine::Vec2(0));
    }
}
