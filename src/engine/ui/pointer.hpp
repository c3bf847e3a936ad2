#pragma once
/// Pointer events, and the handler interfaces a component implements to receive them.
///
/// Each finger is its own pointer (its id from the touch screen); the mouse is `kMousePointer`.
/// Positions are screen pixels from the bottom left. An event goes to every enabled component on
/// the receiving object that implements the handler; the receiver is the object hit, or the
/// nearest ancestor that handles the event.
#include "engine/math/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

namespace engine::ui {

inline constexpr int kMousePointer = -1;

struct PointerEvent {
    int pointerId = kMousePointer;
    Vec2 position{0};
    /// Movement since the previous event of this pointer.
    Vec2 delta{0};
    Vec2 pressPosition{0};
    /// Wheel or two-finger scroll, in lines (scroll events only).
    Vec2 scrollDelta{0};
    /// Real seconds since the press.
    float pressDuration = 0;
    bool dragging = false;
    /// Whether a drag waits for the pointer to move past the threshold; a control that follows
    /// the finger at once (a slider) clears it when the drag is initialised.
    bool useDragThreshold = true;
    /// What the pointer pressed (the down handler), what it drags, and what is under it now.
    Ref<GameObject> pressed;
    Ref<GameObject> dragged;
    Ref<GameObject> hovered;
    /// The object the hit test found under the pointer (before looking for a handler).
    Ref<GameObject> raycast;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    /// Goes to the object that received the down, wherever the pointer is released.
    virtual void onPointerUp(PointerEvent& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    /// Down and up on the same object, with no drag taken over by another in between.
    virtual void onPointerClick(PointerEvent& e) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEvent& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEvent& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    /// The pointer moved past the drag threshold while pressed.
    virtual void onBeginDrag(PointerEvent& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// Each move of a pressed pointer, once the drag has begun.
    virtual void onDrag(PointerEvent& e) = 0;
    /// At the press, before any drag: a chance to stop inertia.
    virtual void onInitializeDrag(PointerEvent&) {}
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEvent& e) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEvent& e) = 0;
};

/// Keys a focused text field understands.
enum class EditKey : std::uint8_t { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

}  // namespace engine::ui
