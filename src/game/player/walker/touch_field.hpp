#pragma once
/// A touch area that measures how far its pressing finger (or the mouse) moved since the last
/// frame, for the touch camera to turn by.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer.hpp"

class TouchField : public engine::Component,
                   public engine::ui::PointerDownHandler,
                   public engine::ui::PointerUpHandler {
public:
    /// Pixels moved since the previous frame; zero while not pressed.
    engine::Vec2 TouchDist{0};
    /// Where the pointer was last frame, in screen pixels.
    engine::Vec2 PointerOld{0};
    /// The pressing pointer: a finger id (0 or more), or a mouse button (negative).
    int PointerId = 0;
    bool Pressed = false;
    /// Kept as a setting; nothing reads it.
    bool Debug = false;

    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;

private:
    void onFrame() override;
};
