/*
 * Turns a touch on the joystick's rectangle into a stick value and draws the knob to match. A
 * press or drag goes through onDrag, which stores inputVector and then calls placeKnob; a release
 * zeroes the vector and takes the same last step. Readers poll Horizontal and Vertical, which fall
 * back to the keyboard one axis at a time.
 */
#include "game/player/walkers/mobile_controller.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

float keyboardAxis(const char* name) {
    auto* in = engine::Input::current();
    return in ? in->axis(name) : 0.0f;
}

}  // namespace

void MobileController::onStart() {
    joystickBG = get<engine::ui::ImageView>();
    if (transform().childCount() > 0)
        joystick = transform().child(0).gameObject().get<engine::ui::ImageView>();
}

void MobileController::onDrag(engine::ui::PointerEvent& e) {
    auto* bg = get<engine::ui::RectTransform>();
    engine::Vec2 local(0);
    if (!bg || !bg->screenToLocal(e.position, local)) return;
    const engine::Vec2 size = bg->size();
    // Guards the division below; on this return and the one above, the last inputVector stays in
    // force.
    if (size.x <= 0 || size.y <= 0) return;
    // With the pivot at the lower left, the point runs from 0 to the size.
    const engine::Vec2 p = local / size;
    // On a 200 by 200 background, local (150, 100) gives p (0.75, 0.5) and the vector (0.5, 0).
    inputVector = engine::Vec2(2 * p.x - 1, 2 * p.y - 1);
    // A touch in the corner gives (1, 1), of length 1.41, which is cut to about (0.71, 0.71).
    if (glm::length(inputVector) > 1) inputVector = engine::normalizeSafe(inputVector);
    placeKnob();
}

void MobileController::onPointerUp(engine::ui::PointerEvent&) {
    inputVector = engine::Vec2(0);
    placeKnob();
}

void MobileController::placeKnob() {
    auto* bg = get<engine::ui::RectTransform>();
    auto* knob = joystick.get();
    if (!bg || !knob) return;
    // Half the background's size is full deflection, so (0.5, 0) on 200 by 200 puts the knob 50 to
    // the right.
    if (auto* r = knob->gameObject().get<engine::ui::RectTransform>())
        r->setAnchoredPosition(inputVector * bg->size() * 0.5f);
}

float MobileController::Horizontal() const {
    return inputVector.x != 0 ? inputVector.x : keyboardAxis("Horizontal");
}

float MobileController::Vertical() const {
    return inputVector.y != 0 ? inputVector.y : keyboardAxis("Vertical");
}
