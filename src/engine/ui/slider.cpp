/*
 * Turns a pointer position into a value and a value into anchors. A press or drag goes through
 * `follow`, which measures a fraction along the track and passes it by `setNormalizedValue` to
 * `set`, where the value is limited and stored. `driveLayout` works the other way, placing the
 * fill and handle from the stored value, so neither holds a state of its own.
 */
#include "engine/ui/slider.hpp"

#include <cmath>

namespace engine::ui {

namespace {
bool reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int axisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
}  // namespace

void Slider::set(float v, bool notify) {
    // The ends may be given in either order, but `std::clamp` needs them sorted. NaN and both
    // infinities become the lower end.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
    if (wholeNumbers) v = std::round(v);
    // Compared after limiting, so dragging on past an end fires no further events.
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return inverseLerp(minValue, maxValue, value_);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * clamp01(t)); }

void Slider::follow(const PointerEvent& e) {
    // Measured along the area the handle (or else the fill) moves in.
    RectTransform* area = nullptr;
    // The parent is measured rather than the handle itself, since the handle moves with the value
    // and would shift the scale under the finger.
    if (RectTransform* h = handleRect.get(); h && h->transform().parent())
        area = h->transform().parent()->gameObject().get<RectTransform>();
    else if (RectTransform* f = fillRect.get(); f && f->transform().parent())
        area = f->transform().parent()->gameObject().get<RectTransform>();
    if (!area) area = get<RectTransform>();
    Vec2 local;
    if (!area || !area->screenToLocal(e.position, local)) return;
    const Rect r = area->localRect();
    const int axis = axisOf(direction);
    const float len = axis == 0 ? r.w : r.h;
    if (len <= 0) return;
    // `r.x` and `r.y` are negative for a centred pivot. On an area 200 wide, r.x is -100, so a
    // local x of 50 gives 0.75, or 0.25 when reversed. A point beyond the ends is clamped by
    // `setNormalizedValue`.
    float t = ((axis == 0 ? local.x - r.x : local.y - r.y)) / len;
    if (reversed(direction)) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (isInteractable()) follow(e);
}

void Slider::onInitializeDrag(PointerEvent& e) { e.useDragThreshold = false; }

void Slider::onDrag(PointerEvent& e) {
    if (isInteractable()) follow(e);
}

void Slider::driveLayout(RectTransform&) {
    const float t = normalizedValue();
    const int axis = axisOf(direction);
    const bool rev = reversed(direction);
    if (RectTransform* f = fillRect.get()) {
        // Only anchors change; size and offset keep their settings. At t = 0.25 a reversed fill
        // spans 0.75 to 1 and the handle stands at 0.75.
        f->anchorMin[axis] = rev ? 1 - t : 0;
        f->anchorMax[axis] = rev ? 1 : t;
        f->anchorMin[1 - axis] = 0;
        f->anchorMax[1 - axis] = 1;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin[axis] = h->anchorMax[axis] = rev ? 1 - t : t;
        h->anchorMin[1 - axis] = 0;
        h->anchorMax[1 - axis] = 1;
    }
}

}  // namespace engine::ui
