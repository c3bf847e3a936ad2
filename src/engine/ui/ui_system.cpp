/*
 * Turns the active scene's canvases into flat lists of placed elements, and answers painting,
 * pointer input and screen queries from those lists. `refresh()` rebuilds them by walking each
 * canvas from parent to child, resolving rectangle, transform, opacity and clip on the way;
 * painting reads a list forwards and hit testing backwards, so the element drawn last is hit
 * first. The lists hold plain pointers into the scene, so the public entry points that read them
 * refresh first. Pointer events are found by a ray, then sent to the nearest ancestor that handles
 * them, while press, drag and hover state is kept per pointer between calls.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/detail/element_parts.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_renderer.hpp"

namespace engine::ui {

// One laid-out element, in drawing order.
struct UiSystem::Node {
    // Plain pointers, good only for the layout pass that made the node.
    GameObject* object;
    RectTransform* rect;
    const ElementParts* parts;
    Affine2 toCanvas;
    // The element's own group included: a group at 0.5 inside another at 0.5 gives 0.25.
    float alpha;
    bool blocks;
    // False for an element whose transform has collapsed, such as one scaled to zero, and for
    // everything below it. The node stays in the list, so readers must test this.
    bool shown;
    // Stored as min x, min y, max x, max y. It comes from the ancestors' masks; an element's own
    // mask cuts only its children.
    Vec4 clip;  // canvas units
};

// One root canvas with its elements, parents before children. The canvas may be gone by the time
// the list is read, so readers check the reference first.
struct UiSystem::CanvasState {
    Ref<Canvas> canvas;
    std::vector<Node> nodes;
};

// What is remembered about the mouse or one finger. A finger's entry goes when it lifts; the
// mouse's survives its release, so hovering carries on.
struct UiSystem::Pointer {
    int id = kMousePointer;
    bool down = false;
    // Both in screen pixels.
    Vec2 position{0}, pressPosition{0};
    double pressTime = 0;
    bool dragging = false;
    // Set by each press and cleared when an object other than the pressed one takes the drag.
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    // Decided where the press began and kept until release, wherever the pointer wanders.
    bool onInterface = false;
    Ref<GameObject> pressed, dragged, raycast;
    /// The object under the pointer and its ancestors, innermost first.
    std::vector<Ref<GameObject>> hovered;
};

namespace {

// Unscaled time, so press durations do not depend on the game's time scale; 0 without a runtime.
double realNow() { return Runtime::exists() ? Runtime::get().time().unscaledTime : 0.0; }

// Areas that do not overlap give a minimum above the maximum, for example x from 20 to 10. No
// point passes `inside` for such a box, so it needs no special case.
Vec4 intersect(const Vec4& a, const Vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Edges count as inside, as in the fragment shader's clip test, so what can be tapped matches what
// is drawn.
bool inside(const Vec4& clip, Vec2 p) {
    return p.x >= clip.x && p.y >= clip.y && p.x <= clip.z && p.y <= clip.w;
}

// The angle of a rotation about z: where it takes the x axis.
float rollOf(const Quat& q) {
    // Only the turn within the canvas plane is kept, in degrees: a quarter turn takes x to (0, 1),
    // which gives 90.
    const Vec3 x = q * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x) * kRad2Deg;
}

template <class H>
bool handles(const GameObject& o) {
    // The cast asks whether the component also implements the interface H; disabled components do
    // not count.
    for (auto& c : o.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of H.
template <class H>
GameObject* handlerOf(GameObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (handles<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls every enabled handler of H on the object, each guarded so one failure does not stop the rest.
template <class H, class F>
void send(GameObject* o, const char* what, F&& f) {
    if (!o) return;
    // Collected before any call, because a handler may add or remove components and so disturb the
    // list being looped over.
    std::vector<Component*> targets;
    for (auto& c : o->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.push_back(c.get());
    for (Component* c : targets) {
        H* h = dynamic_cast<H*>(c);
        if (Runtime::exists())
            Runtime::get().guarded(*c, what, [&] { f(*h); });
        else
            f(*h);
    }
}

}  // namespace

// Both are defaulted here, where the nested types held by `unique_ptr` are complete.
UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::find() { return Runtime::exists() ? Runtime::get().findSystem<UiSystem>() : nullptr; }

Vec2 UiSystem::screenCanvasSize(const Canvas* canvas) {
    // Fallback size when there is no canvas to ask.
    if (!canvas) return {1280, 720};
    if (const UiSystem* sys = find()) {
        // Worked out from the present screen size instead of the stored size, which is only as
        // recent as the last layout. A scale of 1.5 on a 1920x1080 screen gives 1280x720.
        const Vec2 screen(sys->screenSize());
        const float k = Canvas::scaleFor(screen, canvas->referenceResolution, canvas->matchWidthOrHeight);
        if (k > 0) return screen / k;
    }
    return canvas->size();
}

// At least one pixel each way, so layout never works with an empty or negative screen.
void UiSystem::setScreenSize(IVec2 pixels) { screen_ = glm::max(pixels, IVec2(1)); }

GlyphAtlas& UiSystem::atlas() {
    if (!atlas_) atlas_ = std::make_unique<GlyphAtlas>();
    return *atlas_;
}

// --- layout ----------------------------------------------------------------------------------

void UiSystem::refresh() {
    // Cleared before the early return below, so without a scene the queries find nothing rather
    // than old elements.
    canvases_.clear();
    // Whatever is not reached below is not shown: an inactive branch keeps no stale place.
    ++RectTransform::currentStamp_;
    if (!Runtime::exists() || !Runtime::get().hasScene()) return;
    Scene* scene = &Runtime::get().scene();
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::all()) {
        GameObject& o = c->gameObject();
        if (&o.scene() != scene || !c->enabled() || o.destroying() || !o.activeInHierarchy()) continue;
        // A canvas below another object with a Canvas is not a root: the outer canvas's walk lays
        // it out as an ordinary element. The outer one counts even when disabled, and then neither
        // is shown.
        bool nested = false;
        for (Transform* t = c->transform().parent(); t && !nested; t = t->parent())
            nested = t->gameObject().get<Canvas>() != nullptr;
        if (!nested) roots.push_back(c);
    }
    // World canvases first (they sit in the picture), then screen canvases by sort order.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        // This is the drawing order, and hit testing reads it backwards. The sort is stable, so
        // canvases with equal `sortOrder` keep their order from `Canvas::all()`.
        if (a->mode != b->mode) return a->mode == CanvasMode::World;
        return a->sortOrder < b->sortOrder;
    });
    for (Canvas* c : roots) {
        auto cs = std::make_unique<CanvasState>();
        cs->canvas = Ref<Canvas>(c);
        layoutCanvas(*c, *cs);
        canvases_.push_back(std::move(cs));
    }
}

void UiSystem::layoutCanvas(Canvas& c, CanvasState& cs) {
    GameObject& root = c.gameObject();
    RectTransform* rt = root.get<RectTransform>();
    const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
    if (c.mode == CanvasMode::Screen) {
        const Vec2 screen(static_cast<float>(screen_.x), static_cast<float>(screen_.y));
        // The canvas origin sits at the pivot. With scale 1.5, pivot 0.5 and a 1920x1080 screen,
        // the size is 1280x720 and the origin is pixel (960, 540), so canvas point (-640, -360) is
        // pixel (0, 0).
        c.scale_ = Canvas::scaleFor(screen, c.referenceResolution, c.matchWidthOrHeight);
        c.size_ = screen / c.scale_;
        c.toScreen_ = Affine2::translation(screen * pivot) * Affine2::scaling(Vec2(c.scale_));
    } else {
        // A world canvas takes its size from its own rectangle, and its scale is the text density
        // instead of a fit to the screen.
        c.scale_ = c.worldTextDensity;
        c.size_ = rt ? rt->sizeDelta : Vec2(100);
        c.toScreen_ = Affine2{};
    }
    // Measured from the pivot, as every element's local rectangle is: 1280x720 with pivot 0.5
    // starts at (-640, -360).
    const Rect rootRect{-pivot.x * c.size_.x, -pivot.y * c.size_.y, c.size_.x, c.size_.y};
    // A huge box in place of a "no clip" flag, so the clip arithmetic needs no extra case.
    const Vec4 noClip{-1e9f, -1e9f, 1e9f, 1e9f};
    // A root without a RectTransform gets no node, so its own graphics, group and mask take no
    // part; its children are still laid out in the full canvas rectangle.
    if (!rt) {
        for (Transform* t : std::vector<Transform*>(root.transform().children()))
            walk(t->gameObject(), cs, Affine2{}, rootRect, 1, true, noClip, true);
        return;
    }
    // The canvas dictates the root's rectangle, so its anchors and position are not consulted.
    rt->size_ = c.size_;
    rt->toCanvas_ = Affine2{};
    rt->canvas_ = Ref<Canvas>(&c);
    rt->shown_ = true;
    rt->stamp_ = RectTransform::currentStamp_;
    const ElementParts& parts = partsOf(*rt);
    float alpha = 1;
    bool blocks = true;
    // There is no parent group here, so `ignoreParentGroups` has nothing to decide.
    if (parts.group && parts.group->enabled())
        alpha = parts.group->alpha, blocks = parts.group->blocksRaycasts;
    cs.nodes.push_back({&root, rt, &parts, Affine2{}, alpha, blocks, true, noClip});
    for (Selectable* sel : parts.selectables)
        if (sel->isActiveAndEnabled()) sel->updateVisuals();
    for (auto [comp, d] : parts.drivers)
        if (comp->isActiveAndEnabled()) d->driveLayout(*rt);
    Vec4 clip = noClip;
    if (parts.mask && parts.mask->enabled()) {
        // Padding is left, bottom, right, top. The root is neither turned nor scaled in canvas
        // units, so its edges can be used directly.
        const Vec4& m = parts.mask->padding;
        clip = Vec4(rootRect.x + m.x, rootRect.y + m.y, rootRect.x + rootRect.w - m.z,
                    rootRect.y + rootRect.h - m.w);
    }
    for (Transform* t : std::vector<Transform*>(root.transform().children()))
        walk(t->gameObject(), cs, Affine2{}, rootRect, alpha, blocks, clip, true);
}

void UiSystem::walk(GameObject& o, CanvasState& cs, const Affine2& parentToCanvas, const Rect& parentRect,
                    float alpha, bool blocks, const Vec4& clip, bool visible) {
    // `activeSelf` is enough, because the walk only gets here through active ancestors. Returning
    // early leaves the old stamp on this branch's rectangles, which marks them as not laid out in
    // this pass.
    if (!o.activeSelf() || o.destroying()) return;
    // The object's own position, rotation and scale are not applied in this case.
    RectTransform* rt = o.get<RectTransform>();
    if (!rt) {
        // A plain object among elements passes its parent's rectangle on to its children.
        for (Transform* t : std::vector<Transform*>(o.transform().children()))
            walk(t->gameObject(), cs, parentToCanvas, parentRect, alpha, blocks, clip, visible);
        return;
    }
    const ElementParts& parts = partsOf(*rt);
    const Vec2 pmin{parentRect.x, parentRect.y}, psize{parentRect.w, parentRect.h};
    // Anchors are fractions of the parent's rectangle. In a parent from -640 to 640, horizontal
    // anchors 0 and 1 give the full 1280 as span, while equal anchors give a single point.
    const Vec2 amin = pmin + psize * rt->anchorMin, amax = pmin + psize * rt->anchorMax;
    if (ContentSizeFitter* fit = parts.fitter; fit && fit->enabled()) {
        // Sized to content: the width first, since wrapped text is as tall as its width makes it.
        const Vec2 span = amax - amin;
        if (fit->horizontalFit != ContentSizeFitter::Fit::Unconstrained) {
            const float w =
                fit->horizontalFit == ContentSizeFitter::Fit::MinSize ? minSizeOf(o).x : preferredSizeOf(o).x;
            // `sizeDelta` is added to the span later, so the span is taken off here: for a wanted
            // width of 260 across a span of 200 it becomes 60.
            rt->sizeDelta.x = w - span.x;
        }
        if (fit->verticalFit != ContentSizeFitter::Fit::Unconstrained) {
            // Uses the `sizeDelta.x` just written, so the height is measured at the fitted width.
            const float width = span.x + rt->sizeDelta.x;
            const float h = fit->verticalFit == ContentSizeFitter::Fit::MinSize ? minSizeOf(o).y
                                                                                : preferredSizeOf(o, width).y;
            rt->sizeDelta.y = h - span.y;
        }
    }
    // A negative `sizeDelta` insets the element; one larger than the span stops at zero instead of
    // turning the rectangle inside out.
    const Vec2 size = glm::max((amax - amin) + rt->sizeDelta, Vec2(0));
    // The pivot's place between the anchors, plus the offset: anchors at -640 and 640, pivot 0.5
    // and an offset of 10 put it at 10.
    const Vec2 pivotAt = amin + (amax - amin) * rt->pivot + rt->anchoredPosition();
    const Transform& tr = o.transform();
    const Vec3 s = tr.localScale();
    // Applied right to left: scale, turn, then move. The pivot is the origin of local space, so
    // the element grows and turns about it.
    const Affine2 local = Affine2::translation(pivotAt) * Affine2::rotation(rollOf(tr.localRotation())) *
                          Affine2::scaling({s.x, s.y});
    const Affine2 toCanvas = parentToCanvas * local;
    // Written before the drivers run and the children are walked, since both work from this
    // rectangle.
    rt->size_ = size;
    rt->toCanvas_ = toCanvas;
    rt->canvas_ = cs.canvas;
    // Hit testing needs the inverse transform, so an element without one is hidden, and the flag
    // passes down to its children.
    const bool shown = visible && toCanvas.invertible();
    rt->shown_ = shown;
    rt->stamp_ = RectTransform::currentStamp_;
    // Done before the node is stored, so a group affects its own object too. With a parent alpha
    // of 0.5 and its own 0.5 the result is 0.25, or 0.5 when it ignores parent groups.
    if (CanvasGroup* g = parts.group; g && g->enabled()) {
        alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
        blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
    }
    // Added before the children, which therefore draw over it and are hit before it. It stores the
    // inherited clip, not `childClip`.
    cs.nodes.push_back({&o, rt, &parts, toCanvas, alpha, blocks, shown, clip});

    for (Selectable* sel : parts.selectables)
        if (sel->isActiveAndEnabled()) sel->updateVisuals();
    // Drivers run once this rectangle is known and before the children are visited, so changes
    // they make to the children count in this same pass.
    for (auto [comp, d] : parts.drivers)
        if (comp->isActiveAndEnabled()) d->driveLayout(*rt);
    Vec4 childClip = clip;
    if (RectMask* m = parts.mask; m && m->enabled()) {
        // Clips are upright boxes in canvas units, so a turned mask clips to its bounds: 100x100
        // at 45 degrees clips to about 141x141. Intersecting with the inherited clip means a
        // nested mask can only narrow the area.
        const Rect r = rt->localRect();
        const Rect inner{r.x + m->padding.x, r.y + m->padding.y, r.w - m->padding.x - m->padding.z,
                         r.h - m->padding.y - m->padding.w};
        const Rect b = boundsOf(toCanvas, inner);
        childClip = intersect(clip, {b.x, b.y, b.x + b.w, b.y + b.h});
    }
    // A copy: a driver or a widget may add children while the tree is walked.
    for (Transform* t : std::vector<Transform*>(o.transform().children()))
        walk(t->gameObject(), cs, toCanvas, rt->localRect(), alpha, blocks, childClip, shown);
}

// --- hit testing -----------------------------------------------------------------------------

bool UiSystem::hits(const Node& n, Vec2 canvasPoint) const {
    // Uses the same opacity limit as `paint()`, so what is too faint to paint cannot be hit
    // either.
    if (!n.shown || !n.blocks || n.alpha <= 0.001f || !n.rect) return false;
    if (!inside(n.clip, canvasPoint)) return false;
    // At least one enabled graphic must accept rays; otherwise the point passes through to what
    // lies beneath.
    bool target = false;
    for (Graphic* g : n.parts->graphics) target |= g->enabled() && g->raycastTarget;
    if (!target) return false;
    // The point is taken back into the element's own space, so turned and scaled elements are
    // tested by their true shape.
    return n.rect->localRect().contains(n.toCanvas.unapply(canvasPoint));
}

std::vector<GameObject*> UiSystem::raycastAll(Vec2 screen) {
    refresh();
    return hitTest(screen);
}

// Does not refresh, so the layout must have been rebuilt just before. That lets
// `tappableControls()` test many points against one layout. Results run from the top-most down,
// and world canvases are left out.
std::vector<GameObject*> UiSystem::hitTest(Vec2 screen) const {
    std::vector<GameObject*> out;
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas* c = (*it)->canvas.get();
        if (!c || c->mode != CanvasMode::Screen) continue;
        // Each canvas has its own scale, so the screen point is converted anew for each.
        const Vec2 p = c->toScreen().unapply(screen);
        const auto& nodes = (*it)->nodes;
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n)
            if (hits(*n, p)) out.push_back(n->object);
    }
    return out;
}

GameObject* UiSystem::raycast(Vec2 screen) {
    auto all = raycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

// --- pointers --------------------------------------------------------------------------------

UiSystem::Pointer* UiSystem::findPointer(int id) {
    for (auto& p : pointers_)
        if (p->id == id) return p.get();
    return nullptr;
}

UiSystem::Pointer& UiSystem::pointer(int id) {
    if (Pointer* p = findPointer(id)) return *p;
    // Held by `unique_ptr`, so references to a Pointer stay good while the vector grows.
    pointers_.push_back(std::make_unique<Pointer>());
    pointers_.back()->id = id;
    return *pointers_.back();
}

float UiSystem::threshold() const {
    // Grows with the shorter screen side but never drops below `dragThreshold`: a 2560x1440 screen
    // doubles it, and 720 or less leaves it as it is.
    return dragThreshold * std::max(1.0f, static_cast<float>(std::min(screen_.x, screen_.y)) / 720.0f);
}

namespace {
// The object references are left empty for the caller to fill in.
PointerEvent eventFor(int id, Vec2 pos, Vec2 pressPos, double pressTime) {
    PointerEvent e;
    e.pointerId = id;
    e.position = pos;
    e.pressPosition = pressPos;
    e.pressDuration = static_cast<float>(realNow() - pressTime);
    return e;
}
}  // namespace

void UiSystem::hover(Pointer& p, GameObject* hit) {
    std::vector<Ref<GameObject>> now;
    // The whole chain of ancestors counts as hovered. Moving between two buttons on one panel
    // makes one exit and the other enter, while the panel hears nothing.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        now.push_back(t->gameObject().ref());
    auto contains = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    PointerEvent e = eventFor(p.id, p.position, p.pressPosition, p.pressTime);
    e.hovered = hit ? hit->ref() : Ref<GameObject>();
    // The new list is stored before any handler is called, and the loops below run on local
    // copies.
    const std::vector<Ref<GameObject>> before = p.hovered;
    p.hovered = now;
    // Exits innermost first, then enters outermost first.
    for (const Ref<GameObject>& o : before)
        if (o && !contains(now, o))
            send<PointerExitHandler>(o.get(), "onPointerExit", [&](auto& h) { h.onPointerExit(e); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (*it && !contains(before, *it))
            send<PointerEnterHandler>(it->get(), "onPointerEnter", [&](auto& h) { h.onPointerEnter(e); });
}

void UiSystem::pointerDown(int id, Vec2 pos) {
    Pointer& p = pointer(id);
    if (p.down) release(p, false);  // a second down without an up: the first never finished
    GameObject* hit = raycast(pos);
    // Set before `hover`, which builds its event from these fields.
    p.position = p.pressPosition = pos;
    p.pressTime = realNow();
    hover(p, hit);
    p.down = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.useDragThreshold = true;
    p.onInterface = hit != nullptr;
    p.raycast = hit ? hit->ref() : Ref<GameObject>();

    // A tap anywhere but on the focused field ends its editing.
    if (InputField* f = focus_.get()) {
        // Climbs from the hit object, so a tap on a child of the field counts as a tap on the
        // field.
        bool onField = false;
        for (Transform* t = hit ? &hit->transform() : nullptr; t && !onField; t = t->parent())
            onField = &t->gameObject() == &f->gameObject();
        if (!onField) f->deactivate();
    }

    PointerEvent e = eventFor(id, pos, pos, p.pressTime);
    e.raycast = p.raycast;
    e.hovered = p.raycast;
    // The two may be different objects. The down handler is preferred as the pressed object; the
    // click handler is the fallback, so a control that handles only clicks is still remembered.
    GameObject* downTarget = handlerOf<PointerDownHandler>(hit);
    GameObject* clickTarget = handlerOf<PointerClickHandler>(hit);
    p.pressed = Ref<GameObject>(downTarget ? downTarget : clickTarget);
    e.pressed = p.pressed;
    send<PointerDownHandler>(downTarget, "onPointerDown", [&](auto& h) { h.onPointerDown(e); });
    GameObject* dragTarget = handlerOf<DragHandler>(hit);
    p.dragged = Ref<GameObject>(dragTarget);
    if (dragTarget) {
        e.dragged = p.dragged;
        send<DragHandler>(dragTarget, "onInitializeDrag", [&](auto& h) { h.onInitializeDrag(e); });
        // A handler can clear the flag in `onInitializeDrag`, and then the first move starts the
        // drag whatever its distance.
        p.useDragThreshold = e.useDragThreshold;
    }
}

void UiSystem::pointerMove(int id, Vec2 pos) {
    // The mouse hovers without a press; a finger exists only while it touches.
    Pointer* found = findPointer(id);
    // Moves for a finger that never went down, or was cancelled, are ignored.
    if (!found && id != kMousePointer) return;
    Pointer& p = found ? *found : pointer(id);
    // Taken before the stored position is overwritten.
    const Vec2 delta = pos - p.position;
    p.position = pos;
    GameObject* hit = raycast(pos);
    hover(p, hit);
    if (!p.down) return;
    GameObject* dragTarget = p.dragged.get();
    if (!dragTarget) return;
    PointerEvent e = eventFor(id, pos, p.pressPosition, p.pressTime);
    e.delta = delta;
    e.raycast = hit ? hit->ref() : Ref<GameObject>();
    e.hovered = e.raycast;
    e.pressed = p.pressed;
    e.dragged = p.dragged;
    // Distance is measured from where the press began, so slow movement adds up. Once started, the
    // drag goes on even if the pointer comes back.
    if (!p.dragging && (!p.useDragThreshold || glm::length(pos - p.pressPosition) >= threshold())) {
        p.dragging = true;
        e.dragging = true;
        send<BeginDragHandler>(dragTarget, "onBeginDrag", [&](auto& h) { h.onBeginDrag(e); });
        // A drag taken by another object (a scroll view under a button) releases the press.
        if (p.pressed.get() != dragTarget) {
            send<PointerUpHandler>(p.pressed.get(), "onPointerUp", [&](auto& h) { h.onPointerUp(e); });
            p.eligibleForClick = false;
            // With this empty, `release` will not send a second `onPointerUp`.
            p.pressed.reset();
            e.pressed.reset();
        }
    }
    // The move that starts a drag also delivers its first `onDrag`, right after `onBeginDrag`.
    if (p.dragging) {
        e.dragging = true;
        send<DragHandler>(dragTarget, "onDrag", [&](auto& h) { h.onDrag(e); });
    }
}

// Common end of a press: a normal lift passes true for `click`, a cancel or a repeated down passes
// false. Hover is left to the caller.
void UiSystem::release(Pointer& p, bool click) {
    // Looks under the stored position, so the caller must update that first.
    GameObject* hit = raycast(p.position);
    PointerEvent e = eventFor(p.id, p.position, p.pressPosition, p.pressTime);
    e.raycast = hit ? hit->ref() : Ref<GameObject>();
    e.hovered = e.raycast;
    e.pressed = p.pressed;
    e.dragged = p.dragged;
    e.dragging = p.dragging;
    GameObject* pressed = p.pressed.get();
    send<PointerUpHandler>(pressed, "onPointerUp", [&](auto& h) { h.onPointerUp(e); });
    // The click handler under the pointer now must be the pressed object, so sliding off a button
    // before letting go gives it an up but no click. Handlers hear up, then click, then the end of
    // the drag.
    if (click && pressed && p.eligibleForClick && handlerOf<PointerClickHandler>(hit) == pressed)
        send<PointerClickHandler>(pressed, "onPointerClick", [&](auto& h) { h.onPointerClick(e); });
    if (p.dragging) send<EndDragHandler>(p.dragged.get(), "onEndDrag", [&](auto& h) { h.onEndDrag(e); });
    // Cleared after the handlers, so `pointerOnInterface()` still reports this press while they
    // run.
    p.down = false;
    p.dragging = false;
    p.onInterface = false;
    p.pressed.reset();
    p.dragged.reset();
}

void UiSystem::pointerUp(int id, Vec2 pos) {
    Pointer* p = findPointer(id);
    // An up without a down, as after a cancel, does nothing.
    if (!p || !p->down) return;
    p->position = pos;
    release(*p, true);
    if (id != kMousePointer) {
        // A lifted finger no longer hovers anything.
        hover(*p, nullptr);
        std::erase_if(pointers_, [id](const auto& q) { return q->id == id; });
    }
}

void UiSystem::pointerCancel(int id) {
    Pointer* p = findPointer(id);
    if (!p) return;
    // The pressed object still gets its up and a running drag its end, so no control is left
    // looking held. Only the click is withheld.
    if (p->down) release(*p, false);
    hover(*p, nullptr);
    // Drops the mouse's entry as well; its next move or press makes a new one.
    std::erase_if(pointers_, [id](const auto& q) { return q->id == id; });
}

bool UiSystem::pointerOnInterface(int id) const {
    for (auto& p : pointers_)
        if (p->id == id) return p->down && p->onInterface;
    return false;
}

// Belongs to no press, so the event uses the current place and time as its press. It goes to the
// nearest ancestor that scrolls, such as a list around the button under the pointer.
void UiSystem::scroll(Vec2 pos, Vec2 lines) {
    GameObject* hit = raycast(pos);
    PointerEvent e = eventFor(kMousePointer, pos, pos, realNow());
    e.scrollDelta = lines;
    e.raycast = hit ? hit->ref() : Ref<GameObject>();
    send<ScrollHandler>(handlerOf<ScrollHandler>(hit), "onScroll", [&](auto& h) { h.onScroll(e); });
}

// --- typing ----------------------------------------------------------------------------------

InputField* UiSystem::focusedField() const { return focus_.get(); }

void UiSystem::setFocus(InputField* field) {
    InputField* old = focus_.get();
    if (old == field) return;
    // Switched before the old field is deactivated, so `focusedField()` already gives the new one
    // during that call.
    focus_ = Ref<InputField>(field);
    if (old) old->deactivate();
}

bool UiSystem::wantsTextInput() const {
    const InputField* f = focus_.get();
    return f && f->isFocused() && f->isActiveAndEnabled();
}

void UiSystem::textInput(std::string_view utf8) {
    if (InputField* f = focus_.get(); f && f->isActiveAndEnabled()) {
        // Brings the layout up to date, so the field is edited with its current rectangle. Text
        // that arrives with no enabled focused field is dropped.
        refresh();
        Runtime::get().guarded(*f, "textInput", [&] { f->insertText(utf8); });
    }
}

void UiSystem::editKey(EditKey key) {
    if (InputField* f = focus_.get(); f && f->isActiveAndEnabled()) {
        refresh();
        Runtime::get().guarded(*f, "editKey", [&] { f->editKey(key); });
    }
}

// --- what is on screen -----------------------------------------------------------------------

std::vector<VisibleLabel> UiSystem::visibleLabels() {
    refresh();
    std::vector<VisibleLabel> out;
    const Rect screen{0, 0, static_cast<float>(screen_.x), static_cast<float>(screen_.y)};
    for (auto& cs : canvases_) {
        Canvas* c = cs->canvas.get();
        if (!c || c->mode != CanvasMode::Screen) continue;
        for (const Node& n : cs->nodes) {
            // A stricter opacity limit than painting uses: at 0.005 a label is still painted but
            // not reported.
            if (!n.shown || n.alpha <= 0.01f || !n.rect) continue;
            for (Label* l : n.parts->labels) {
                if (!l->enabled() || l->color.a <= 0.01f) continue;
                std::string text = l->plainText();
                if (text.empty()) continue;
                // From the element's box to canvas bounds, cut by the clip, then to pixels and cut
                // by the screen. The result covers the visible part of the element's rectangle,
                // not the extent of its letters.
                const Rect b = boundsOf(n.toCanvas, n.rect->localRect());
                const Rect clipped = Rect{b.x, b.y, b.w, b.h}.intersect(
                    {n.clip.x, n.clip.y, n.clip.z - n.clip.x, n.clip.w - n.clip.y});
                const Rect onScreen = boundsOf(c->toScreen(), clipped).intersect(screen);
                if (onScreen.w <= 0 || onScreen.h <= 0) continue;
                out.push_back({n.object->ref(), std::move(text), onScreen});
            }
        }
    }
    return out;
}

std::vector<TappableControl> UiSystem::tappableControls() {
    refresh();
    std::vector<TappableControl> out;
    const Rect screen{0, 0, static_cast<float>(screen_.x), static_cast<float>(screen_.y)};
    struct Found {
        GameObject* object;
        Rect rect;
        bool interactable;
    };
    std::vector<Found> found;
    for (auto& cs : canvases_) {
        Canvas* c = cs->canvas.get();
        if (!c || c->mode != CanvasMode::Screen) continue;
        for (const Node& n : cs->nodes) {
            // An element that lets rays through cannot be tapped, so `blocks` is required here,
            // unlike for labels.
            if (!n.shown || n.alpha <= 0.01f || !n.rect || !n.blocks) continue;
            bool control = false;
            for (Component* h : n.parts->handlers) control |= h->isActiveAndEnabled();
            if (!control) continue;
            const Rect b = boundsOf(n.toCanvas, n.rect->localRect());
            const Rect clipped = b.intersect({n.clip.x, n.clip.y, n.clip.z - n.clip.x, n.clip.w - n.clip.y});
            const Rect onScreen = boundsOf(c->toScreen(), clipped).intersect(screen);
            if (onScreen.w <= 0 || onScreen.h <= 0) continue;
            // The first Selectable decides; a control without one counts as interactable.
            const Selectable* sel = n.parts->selectables.empty() ? nullptr : n.parts->selectables.front();
            found.push_back({n.object, onScreen, !sel || sel->isInteractable()});
        }
    }
    for (const Found& f : found) {
        TappableControl t;
        t.object = f.object->ref();
        t.name = f.object->name;
        t.rect = f.rect;
        // Centre of the visible part, not of the whole control: a 60 pixel row with only its top
        // 20 showing is tapped 10 pixels below its top edge.
        t.tapPoint = f.rect.center();
        t.interactable = f.interactable;
        for (Label* l : f.object->getAllInChildren<Label>()) {
            const auto* rt = l->get<RectTransform>();
            // Takes the first enabled, laid-out label that has text, so an empty one does not hide
            // the caption after it.
            if (l->enabled() && rt && rt->shown()) {
                t.text = l->plainText();
                if (!t.text.empty()) break;
            }
        }
        // Reachable when the top-most hit there is the control or something inside it.
        const std::vector<GameObject*> under = hitTest(t.tapPoint);
        GameObject* top = under.empty() ? nullptr : under.front();
        // Climbs from the top hit, so a label lying over its own button still counts. A control
        // covered by another panel stays in the list, marked unreachable.
        bool reach = false;
        for (Transform* tr = top ? &top->transform() : nullptr; tr && !reach; tr = tr->parent())
            reach = &tr->gameObject() == f.object;
        t.reachable = reach;
        out.push_back(std::move(t));
    }
    return out;
}

std::optional<TappableControl> UiSystem::findControl(std::string_view nameOrText) {
    const std::vector<TappableControl> all = tappableControls();
    const TappableControl* best = nullptr;
    int bestRank = 99;
    for (const TappableControl& t : all) {
        // Lower is better: exact name 0, exact text 2, part of the text 4, and one more if it
        // cannot be used now. A blocked control with the exact name (1) still beats a usable one
        // matched by text (2).
        int rank = t.name == nameOrText                                                  ? 0
                   : t.text == nameOrText                                                ? 2
                   : t.text.find(nameOrText) != std::string::npos && !nameOrText.empty() ? 4
                                                                                         : 99;
        if (rank == 99) continue;
        if (!t.reachable || !t.interactable) ++rank;
        // Strictly lower, so on a tie the control listed first wins.
        if (rank < bestRank) bestRank = rank, best = &t;
    }
    if (!best) return std::nullopt;
    return *best;
}

// --- drawing ---------------------------------------------------------------------------------

std::vector<CanvasDrawList> UiSystem::paint() {
    refresh();
    GlyphAtlas& glyphs = atlas();
    // Painting may grow the atlas or, rarely, start it afresh: then everything is painted again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Lists made before an atlas restart would point at old glyph places; a changed number
        // reveals that.
        const std::uint32_t generation = glyphs.generation();
        std::vector<CanvasDrawList> lists;
        for (auto& cs : canvases_) {
            Canvas* c = cs->canvas.get();
            if (!c) continue;
            CanvasDrawList list;
            list.canvas = c;
            list.world = c->mode == CanvasMode::World;
            list.toScreen = c->toScreen();
            list.toWorld = c->transform().localToWorld();
            Painter p(list, glyphs);
            for (const Node& n : cs->nodes) {
                if (!n.shown || n.alpha <= 0.001f || !n.rect) continue;
                p.transform = n.toCanvas;
                p.clip = n.clip;
                p.alpha = n.alpha;
                // Text is rasterised at the canvas's density times the element's settled
                // enlargement; while a panel grows from nothing it keeps its final size.
                const float own = n.toCanvas.scale();
                // Enlargements are rounded to quarter steps, so anything from 1.13 to 1.37 uses
                // glyphs made for 1.25; elements shown at or below their own size use 1.
                const float scale = own > 1.001f ? std::round(own * 4) / 4 : 1.0f;
                p.pixelScale = c->scaleFactor() * scale;
                // A world canvas has no fixed pixel grid to line up with, and neither has a turned
                // element.
                p.snapToPixels = !list.world && n.toCanvas.axisAligned();
                p.toPixels = c->toScreen() * n.toCanvas;
                for (Graphic* g : n.parts->graphics)
                    if (g->enabled()) Runtime::get().guarded(*g, "paint", [&] { g->paint(p, *n.rect); });
            }
            lists.push_back(std::move(list));
        }
        // The second attempt is accepted as it is, so painting ends after at most two passes.
        if (glyphs.generation() != generation && attempt == 0) continue;
        for (CanvasDrawList& l : lists) Painter(l, glyphs).finish();
        glyphs.flush();
        return lists;
    }
    // Not reached, since the second attempt returns above.
    return {};
}

void UiSystem::draw(IVec2 drawableSize, std::span<const Mat4> worldViewProjections) {
    if (drawableSize.x <= 0 || drawableSize.y <= 0) return;
    // Must come before `paint()`, because the layout is built from this size.
    setScreenSize(drawableSize);
    std::vector<CanvasDrawList> lists = paint();
    // Made at the first draw, when a GL context has to be current; layout and hit testing do not
    // need the renderer.
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
    renderer_->draw(lists, drawableSize, worldViewProjections);
}

void UiSystem::sceneUnloading(Scene&) {
    // Dropped without sending up, exit or end-drag events. The atlas and the renderer are kept for
    // the next scene.
    pointers_.clear();
    focus_.reset();
    canvases_.clear();
}

}  // namespace engine::ui
