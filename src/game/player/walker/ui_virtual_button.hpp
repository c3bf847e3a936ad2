#pragma once
/// An on-screen button for the walker: held or not, and tapped, each sent through an event bound
/// in the scene.
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/ui/pointer.hpp"

class UIVirtualButton : public engine::Component,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler,
                        public engine::ui::PointerClickHandler {
public:
    /// true on press, false on release.
    engine::Event<bool> buttonStateOutputEvent;
    /// A tap.
    engine::Event<> buttonClickOutputEvent;

    void onPointerDown(engine::ui::PointerEvent&) override { buttonStateOutputEvent.invoke(true); }
    void onPointerUp(engine::ui::PointerEvent&) override { buttonStateOutputEvent.invoke(false); }
    void onPointerClick(engine::ui::PointerEvent&) override { buttonClickOutputEvent.invoke(); }
};
