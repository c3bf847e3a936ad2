/*
 * Stores an element's anchors, pivot and size, keeps its position in the Transform, and converts
 * between local and screen space. partsOf caches the object's components sorted by role, which
 * layout code reads instead of casting each time. Screen conversions chain the element's toCanvas_
 * matrix with its canvas's own, and give no result unless the element is shown on a Screen canvas.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/detail/element_parts.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

// Defaulted here, where ElementParts is a complete type, as destroying parts_ requires.
RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

// The result is owned by rt and refilled in place, so pointers taken from it go stale once
// components are added or removed.
const ElementParts& partsOf(RectTransform& rt) {
    if (!rt.parts_) rt.parts_ = std::make_unique<ElementParts>();
    ElementParts& p = *rt.parts_;
    const auto& comps = rt.gameObject().components();
    // The component list's identity: its length and every member's address.
    std::uintptr_t key = comps.size();
    // Multiplying before each xor makes the order of components count too.
    for (const auto& c : comps) key = key * 1000003u ^ reinterpret_cast<std::uintptr_t>(c.get());
    if (p.sorted && key == p.key) return p;
    p = ElementParts{};
    p.key = key;
    p.sorted = true;
    for (const auto& up : comps) {
        Component* c = up.get();
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            p.graphics.push_back(g);
            if (auto* l = dynamic_cast<Label*>(c)) p.labels.push_back(l);
        }
        if (auto* s = dynamic_cast<Selectable*>(c)) p.selectables.push_back(s);
        // Both pointers are kept because LayoutDriver is not itself a Component. One component can
        // land in several lists: an InputField is a selectable, a driver and a handler.
        if (auto* d = dynamic_cast<LayoutDriver*>(c)) p.drivers.push_back({c, d});
        if (dynamic_cast<PointerClickHandler*>(c) || dynamic_cast<PointerDownHandler*>(c) ||
            dynamic_cast<DragHandler*>(c))
            p.handlers.push_back(c);
        // For these single slots the first component of each kind wins; later ones are ignored.
        if (!p.group) p.group = dynamic_cast<CanvasGroup*>(c);
        if (!p.mask) p.mask = dynamic_cast<RectMask*>(c);
        if (!p.fitter) p.fitter = dynamic_cast<ContentSizeFitter*>(c);
        if (!p.layoutElement) p.layoutElement = dynamic_cast<LayoutElement*>(c);
        if (!p.layoutGroup) p.layoutGroup = dynamic_cast<LayoutGroup*>(c);
    }
    return p;
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3& p = transform().localPosition();
    return {p.x, p.y};
}

// Layout rewrites positions repeatedly, so an unchanged one is not passed on to the Transform. The
// z value is kept.
void RectTransform::setAnchoredPosition(Vec2 p) {
    const Vec3& old = transform().localPosition();
    if (old.x != p.x || old.y != p.y) transform().setLocalPosition({p.x, p.y, old.z});
}

// One point serves as both anchors and pivot: {1, 1} with position (-10, -10) sets the top-right
// corner 10 inside the parent's.
RectTransform& RectTransform::place(Vec2 anchorAndPivot, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = size;
    setAnchoredPosition(position);
    return *this;
}

RectTransform& RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Arguments are insets, so right and top are negated. Insets of 10 all round give a sizeDelta
    // of (-20, -20), and position 0 with a centred pivot.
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

// The position is worked out from the current pivot, so set the pivot first; changing it
// afterwards moves the rectangle.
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
    // A matrix flattened by a zero scale has no inverse. On any false return, local is left as it
    // was.
    if (!m.invertible()) return false;
    local = m.unapply(screen);
    return true;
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
