#pragma once
/// A scroll view: content larger than its viewport, dragged with a finger (or the wheel), carried
/// on by inertia, and held inside its bounds (clamped, or pulled back like elastic).
#include <vector>

#include "engine/scene/event.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler,
                   public LayoutDriver {
public:
    enum class Movement : std::uint8_t { Unrestricted, Elastic, Clamped };

    /// What moves: a child of the viewport.
    Ref<RectTransform> content;
    /// The window it is seen through (give it a RectMask); this element when unset.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    /// Seconds an elastic overshoot takes to settle.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of its speed that a fling keeps each second.
    float decelerationRate = 0.135f;
    /// Units per wheel line.
    float scrollSensitivity = 30;
    /// Fires with the normalised position whenever the content moves.
    Event<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    /// 0 at the left and bottom, 1 at the right and top.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);

    void onInitializeDrag(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onScroll(PointerEvent& e) override;
    void driveLayout(RectTransform& self) override;

protected:
    void onFrame() override;
    void onDisable() override;

private:
    RectTransform* view() const;
    /// The content's rectangle in the viewport's frame with its anchored position at `at`,
    /// grown to the viewport's size where it is smaller.
    Rect contentBounds(Vec2 at) const;
    Rect viewBounds() const;
    /// How far the content at `at` must move to sit within bounds.
    Vec2 offsetFor(Vec2 at) const;
    void moveTo(Vec2 at);
    bool pointerLocal(const PointerEvent& e, Vec2& local) const;

    Vec2 velocity_{0};
    bool dragging_ = false;
    Vec2 dragStartContent_{0};
    Vec2 dragStartPointer_{0};
    /// Where the content was at recent frames of a drag: a fling's speed is read from them.
    struct Sample {
        double time;
        Vec2 at;
    };
    std::vector<Sample> samples_;
};

}  // namespace engine::ui
