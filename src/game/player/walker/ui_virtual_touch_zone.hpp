#pragma once
/// A touch area of the on-screen canvas that turns a drag into a 2D value: how far the finger is
/// from where it went down, at most 1 long, sent through an event bound in the scene whenever it
/// changes.
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {
class RectTransform;
}

class UIVirtualTouchZone : public engine::Component,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::DragHandler,
                           public engine::ui::PointerUpHandler {
public:
    /// The touch area; pointer positions are taken in its own frame.
    engine::Ref<engine::ui::RectTransform> containerRect;
    /// Optional marker shown where the finger went down, while it is down.
    engine::Ref<engine::ui::RectTransform> handleRect;
    /// Kept as a setting; the output is always limited to length 1.
    bool clampToMagnitude = false;
    /// Factor applied to every output; the service hub writes the look sensitivity here.
    float magnitudeMultiplier = 1.0f;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    engine::Vec2 pointerDownPosition{0};
    engine::Vec2 currentPointerPosition{0};
    engine::Event<engine::Vec2> touchZoneOutputEvent;
    /// The last value sent, before the multiplier. It outlives a release.
    engine::Vec2 previousPointerPosition{0};
    /// Kept as a setting; nothing reads it.
    bool VantorLate = false;

    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onDrag(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
    void onInitializeDrag(engine::ui::PointerEvent& e) override { e.useDragThreshold = false; }

private:
    void onStart() override;
    void showMarker(bool on);
    engine::Vec2 local(engine::Vec2 screen) const;
};
