#include "engine/ui/rect_transform.hpp"

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

Vec2 RectTransform::anchoredPosition() const {
    const Vec3& p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    const Vec3& old = transform().localPosition();
    if (old.x != p.x || old.y != p.y) transform().setLocalPosition({p.x, p.y, old.z});
}

RectTransform& RectTransform::place(Vec2 anchorAndPivot, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = size;
    setAnchoredPosition(position);
    return *this;
}

RectTransform& RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    setOffsets({left, bottom}, {-right, -top});
    return *this;
}

RectTransform& RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    return *this;
}

RectTransform& RectTransform::setPivot(Vec2 p) {
    pivot = p;
    return *this;
}

RectTransform& RectTransform::setSize(Vec2 size) {
    sizeDelta = size;
    return *this;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (Vec2(1) - pivot); }

void RectTransform::setOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    setAnchoredPosition(min + sizeDelta * pivot);
}

Canvas* RectTransform::canvas() const { return canvas_.get(); }

Rect RectTransform::screenRect() const {
    Canvas* c = canvas_.get();
    if (!shown_ || !c || c->mode != CanvasMode::Screen) return {};
    return boundsOf(c->toScreen() * toCanvas_, localRect());
}

bool RectTransform::screenToLocal(Vec2 screen, Vec2& local) const {
    Canvas* c = canvas_.get();
    if (!shown_ || !c || c->mode != CanvasMode::Screen) return false;
    const Affine2 m = c->toScreen() * toCanvas_;
    if (!m.invertible()) return false;
    local = m.unapply(screen);
    return true;
}

Vec2 RectTransform::localToScreen(Vec2 local) const {
    Canvas* c = canvas_.get();
    if (!c) return local;
    return (c->toScreen() * toCanvas_).apply(local);
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return screenToLocal(screen, local) && localRect().contains(local);
}

GameObject& makeElement(GameObject& parent, std::string name) {
    GameObject& o = parent.scene().create(std::move(name), &parent.transform());
    o.add<RectTransform>();
    return o;
}

RectTransform& rectOf(GameObject& o) {
    if (auto* rt = o.get<RectTransform>()) return *rt;
    return o.add<RectTransform>();
}

}  // namespace engine::ui
