#include "engine/ui/scroll_view.hpp"

#include <cmath>

#include "engine/scene/runtime.hpp"

namespace engine::ui {

namespace {

constexpr double kFlingWindow = 0.1;  // seconds of drag a fling's speed is measured over
double realNow() { return Runtime::exists() ? Runtime::get().time().unscaledTime : 0.0; }

// How far an elastic edge gives for an overshoot: ever less, never more than the view.
float rubber(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollView::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return get<RectTransform>();
}

Rect ScrollView::viewBounds() const {
    RectTransform* v = view();
    return v ? v->localRect() : Rect{};
}

Rect ScrollView::contentBounds(Vec2 at) const {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return {};
    // The content is a child of the viewport: its pivot stands at the anchors' point plus `at`.
    const Rect vr = v->localRect();
    const Vec2 vmin{vr.x, vr.y}, vsize{vr.w, vr.h};
    const Vec2 amin = vmin + vsize * c->anchorMin, amax = vmin + vsize * c->anchorMax;
    const Vec2 pivotAt = amin + (amax - amin) * c->pivot + at;
    const Vec3 s3 = c->transform().localScale();
    // Its size from its own settings, not the last layout: a fitter may just have grown it.
    const Vec2 size = glm::max((amax - amin) + c->sizeDelta, Vec2(0)) * Vec2(s3.x, s3.y);
    Vec2 lo = pivotAt - size * c->pivot, hi = lo + size;
    // Content smaller than the view behaves as if it filled it, keeping its pivot's side.
    for (int a = 0; a < 2; ++a) {
        const float excess = vsize[a] - (hi[a] - lo[a]);
        if (excess > 0) {
            lo[a] -= excess * c->pivot[a];
            hi[a] += excess * (1 - c->pivot[a]);
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 ScrollView::offsetFor(Vec2 at) const {
    if (movement == Movement::Unrestricted) return Vec2(0);
    const Rect c = contentBounds(at), v = viewBounds();
    Vec2 off{0};
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        const float cmin = a == 0 ? c.x : c.y, cmax = cmin + (a == 0 ? c.w : c.h);
        const float vmin = a == 0 ? v.x : v.y, vmax = vmin + (a == 0 ? v.w : v.h);
        if (cmin > vmin + 0.001f)
            off[a] = vmin - cmin;
        else if (cmax < vmax - 0.001f)
            off[a] = vmax - cmax;
    }
    return off;
}

void ScrollView::moveTo(Vec2 at) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 old = c->anchoredPosition();
    if (!horizontal) at.x = old.x;
    if (!vertical) at.y = old.y;
    if (movement == Movement::Clamped) at += offsetFor(at);
    if (at == old) return;
    c->setAnchoredPosition(at);
    onValueChanged.invoke(normalizedPosition());
}

Vec2 ScrollView::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return Vec2(0);
    const Rect cb = contentBounds(c->anchoredPosition()), vb = viewBounds();
    Vec2 out{0};
    const float spanX = cb.w - vb.w, spanY = cb.h - vb.h;
    out.x = spanX > 0.001f ? (vb.x - cb.x) / spanX : 0;
    out.y = spanY > 0.001f ? (vb.y - cb.y) / spanY : 0;
    return out;
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 at = c->anchoredPosition();
    const Rect cb = contentBounds(at), vb = viewBounds();
    Vec2 target = at;
    if (cb.w > vb.w) target.x += (vb.x - cb.x) - clamp01(p.x) * (cb.w - vb.w);
    if (cb.h > vb.h) target.y += (vb.y - cb.y) - clamp01(p.y) * (cb.h - vb.h);
    velocity_ = Vec2(0);
    moveTo(target);
}

bool ScrollView::pointerLocal(const PointerEvent& e, Vec2& local) const {
    RectTransform* v = view();
    return v && v->screenToLocal(e.position, local);
}

void ScrollView::onInitializeDrag(PointerEvent&) { velocity_ = Vec2(0); }

void ScrollView::onBeginDrag(PointerEvent& e) {
    RectTransform* c = content.get();
    Vec2 local;
    PointerEvent atPress = e;
    atPress.position = e.pressPosition;
    // Measured from where the finger went down, so the content stays under it from the start.
    if (!c || !pointerLocal(atPress, local)) return;
    dragging_ = true;
    dragStartPointer_ = local;
    dragStartContent_ = c->anchoredPosition();
    velocity_ = Vec2(0);
    samples_.clear();
    samples_.push_back({realNow(), dragStartContent_});
}

void ScrollView::onDrag(PointerEvent& e) {
    RectTransform* c = content.get();
    Vec2 local;
    if (!dragging_ || !c || !pointerLocal(e, local)) return;
    Vec2 at = dragStartContent_ + (local - dragStartPointer_);
    if (movement == Movement::Elastic) {
        // Past an edge the content follows the finger less and less.
        const Vec2 off = offsetFor(at);
        const Rect vb = viewBounds();
        if (off.x != 0) at.x = at.x + off.x - rubber(off.x, vb.w);
        if (off.y != 0) at.y = at.y + off.y - rubber(off.y, vb.h);
    }
    moveTo(at);
}

void ScrollView::onEndDrag(PointerEvent&) {
    dragging_ = false;
    RectTransform* c = content.get();
    if (!c || !inertia) return;
    // The speed over the last moments of the drag: a finger that stopped before lifting flings nothing.
    const double now = realNow();
    samples_.push_back({now, c->anchoredPosition()});
    const Sample* first = nullptr;
    for (const Sample& s : samples_)
        if (now - s.time <= kFlingWindow + 1e-6) {
            first = &s;
            break;
        }
    const Sample& last = samples_.back();
    velocity_ = first && last.time - first->time > 1e-4
                    ? (last.at - first->at) / static_cast<float>(last.time - first->time)
                    : Vec2(0);
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    samples_.clear();
}

void ScrollView::onScroll(PointerEvent& e) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 d = e.scrollDelta * scrollSensitivity;
    // A wheel on a view that only scrolls across moves it across.
    if (!vertical && horizontal && d.x == 0) d.x = -d.y;
    // The wheel turned up shows what lies above: the content moves down.
    const Vec2 at = c->anchoredPosition() - d;
    velocity_ = Vec2(0);
    moveTo(at + offsetFor(at));
}

void ScrollView::driveLayout(RectTransform&) {
    // Content that changed size may now lie outside a clamped view. Until both have been laid
    // out once their sizes mean nothing.
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (movement == Movement::Clamped && c && v && c->shown() && v->shown()) moveTo(c->anchoredPosition());
}

void ScrollView::onFrame() {
    RectTransform* c = content.get();
    if (!c) return;
    // Real time: a panel still scrolls while the game is paused.
    const float dt = Runtime::get().time().unscaledDeltaTime;
    if (dt <= 0) return;
    const Vec2 at = c->anchoredPosition();
    if (dragging_) {
        const double now = realNow();
        samples_.push_back({now, at});
        std::erase_if(samples_, [now](const Sample& s) { return now - s.time > 2 * kFlingWindow; });
        return;
    }
    const Vec2 off = offsetFor(at);
    Vec2 next = at;
    for (int a = 0; a < 2; ++a) {
        if (movement == Movement::Elastic && off[a] != 0) {
            // Spring back to the edge.
            float v = velocity_[a];
            next[a] = smoothDamp(at[a], at[a] + off[a], v, elasticity, dt);
            velocity_[a] = std::fabs(next[a] - (at[a] + off[a])) < 0.5f ? 0 : v;
            if (velocity_[a] == 0) next[a] = at[a] + off[a];
        } else if (inertia) {
            velocity_[a] *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
            next[a] += velocity_[a] * dt;
        } else {
            velocity_[a] = 0;
        }
    }
    if (movement == Movement::Clamped) {
        const Vec2 o = offsetFor(next);
        for (int a = 0; a < 2; ++a)
            if (o[a] != 0) velocity_[a] = 0;
    }
    moveTo(next);
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = Vec2(0);
}

}  // namespace engine::ui
