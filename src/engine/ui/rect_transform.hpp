#pragma once
/// Where an interface element sits within its parent: anchors, pivot, size and position.
///
/// The parent's rectangle, anchors (fractions of it) and `sizeDelta` give the element's size;
/// its pivot lands at the anchors' point plus the anchored position. The anchored position *is*
/// the object's Transform local position (x, y), so tweens that move an object locally move the
/// element. The Transform's local scale (x, y) and its rotation about z scale and turn the
/// element and its children about the pivot; a zero scale hides it and keeps it from being hit.
/// Every element lives under a `Canvas`; layout runs in 2D each time the interface refreshes.
#include <memory>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/affine.hpp"

namespace engine::ui {

class Canvas;
struct ElementParts;

class RectTransform : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    /// The point of the element that stands at its position, as a fraction of its size.
    Vec2 pivot{0.5f};
    /// Size beyond the anchors' span: the whole size when both anchors are one point.
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // Builders: each returns *this so an element reads as one line.
    /// Both anchors at one point of the parent (and the pivot there too), at a size and offset.
    RectTransform& place(Vec2 anchorAndPivot, Vec2 size, Vec2 position = Vec2(0));
    /// Fills the parent, less insets (left, bottom, right, top).
    RectTransform& stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    RectTransform& setAnchors(Vec2 min, Vec2 max);
    RectTransform& setPivot(Vec2 p);
    RectTransform& setSize(Vec2 size);

    void setOffsets(Vec2 min, Vec2 max);

    // --- results of the last refresh of the interface ----------------------------------------
    /// The size in the element's own units.
    Vec2 size() const { return size_; }
    /// The element's rectangle in its own frame: the pivot is the origin.
    Rect localRect() const { return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y}; }
    /// From the element's frame to its canvas's.
    const Affine2& toCanvas() const { return toCanvas_; }
    /// The root canvas it was laid out under, or null when it is not under one.
    Canvas* canvas() const;
    /// Laid out at the last refresh, active and not squashed by a zero scale.
    bool shown() const { return shown_ && stamp_ == currentStamp_; }
    /// Its bounds on the screen in pixels from the bottom left (screen canvases only; empty otherwise).
    Rect screenRect() const;
    /// The screen point in the element's own frame (the pivot is the origin). False when the
    /// element is hidden, squashed or on a world canvas.
    bool screenToLocal(Vec2 screen, Vec2& local) const;

private:
    friend class UiSystem;
    friend const ElementParts& partsOf(RectTransform&);
    /// Bumped at every refresh: an element not reached by the last one is not shown.
    static inline std::uint64_t currentStamp_ = 1;
    std::uint64_t stamp_ = 0;
    std::unique_ptr<ElementParts> parts_;
    Vec2 size_{0};
    Affine2 toCanvas_;
    Ref<Canvas> canvas_;
    bool shown_ = false;
};

/// A new interface element (an object with a RectTransform) under a parent element.
GameObject& makeElement(GameObject& parent, std::string name);
/// The element's RectTransform, added when missing.
RectTransform& rectOf(GameObject& o);

}  // namespace engine::ui
