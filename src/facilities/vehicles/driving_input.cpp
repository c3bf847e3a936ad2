/*
 * Merges keys and on-screen controls into one set of readings, taken afresh on each call. The
 * enter press can be polled through enterPressed() or heard through the enter event, which
 * onFrame() raises from the same test. Without a current Input, movement and brake read zero and
 * enter reads as not pressed.
 */
#include "facilities/vehicles/driving_input.hpp"

#include <cmath>

#include "engine/camera/camera_rig.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"

namespace facilities {

using namespace engine;

namespace {
// Picks the stronger push, whatever its sign: 0.4 against -0.9 gives -0.9. A tie goes to the
// first, the key axis.
float further(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
}  // namespace

Vec2 DrivingInput::move() const {
    Input* in = Input::current();
    if (!in) return Vec2(0);
    const float x = further(in->axis(horizontalAxis), in->virtualAxis(horizontalAxis));
    const float y = further(in->axis(verticalAxis), in->virtualAxis(verticalAxis));
    // Limits the diagonal: both axes at 1 become about 0.71 each, so moving diagonally is no
    // faster.
    return clampLength(Vec2(x, y), 1.0f);
}

Vec2 DrivingInput::look() const {
    const CameraRig& rig = CameraRig::get();
    return {rig.lookInput(lookXAxis), rig.lookInput(lookYAxis)};
}

float DrivingInput::brake() const {
    Input* in = Input::current();
    if (!in) return 0;
    return (in->key(brakeKey) || in->virtualButton(brakeButton)) ? 1.0f : 0.0f;
}

bool DrivingInput::enterPressed() const {
    Input* in = Input::current();
    return in && (in->keyDown(enterKey) || in->virtualButtonDown(enterButton));
}

void DrivingInput::showControls(bool on) {
    if (GameObject* o = onScreenControls.get()) o->setActive(on);
}

void DrivingInput::onFrame() {
    if (enterPressed()) enter.invoke();
}

}  // namespace facilities
