#include "game/player/walkers/mobile_camera_controller.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"

void MobileCameraController::onStart() {
    currentDistance = distance;
    currentHeight = height;
}

void MobileCameraController::onFrame() {
    auto* in = engine::Input::current();
    // A second finger freezes the swipe where it is.
    if (!in || in->touchCount() != 1) return;
    const engine::Touch& t = in->touch(0);
    if (t.phase == engine::TouchPhase::Began) {
        touchPosition = t.position;
        isSwiping = true;
    } else if (t.phase == engine::TouchPhase::Moved && isSwiping) {
        swipeDelta = t.position - touchPosition;
    } else if (t.phase == engine::TouchPhase::Ended && isSwiping) {
        isSwiping = false;
    }
}

void MobileCameraController::onAfterFrame() {
    engine::GameObject* t = target.get();
    if (!t) {
        if (!toldNoTarget_)
            engine::logError("MobileCameraController on '{}': no target to watch", gameObject().name);
        toldNoTarget_ = true;
        return;
    }
    const float dt = engine::time().deltaTime;
    const engine::Vec3 at = t->transform().position();
    targetHeight = at.y + height;
    targetDistance = std::clamp(targetDistance - zoomSpeed * swipeDelta.y * dt, minDistance, maxDistance);
    currentHeight = engine::lerp(currentHeight, targetHeight, heightDamping * dt);
    currentDistance = engine::lerp(currentDistance, targetDistance, zoomSpeed * dt);

    // The turn starts from where the camera looks now, pitch included: starting each frame from
    // a level view would leave it only a share of the way down, with a near target below the
    // picture.
    const engine::Vec3 from = transform().position();
    const engine::Vec3 look = at - from;
    if (glm::length(look) > 1e-5f)
        transform().setRotation(engine::slerp(transform().rotation(), engine::lookRotation(look),
                                              engine::clamp01(rotationDamping * dt)));

    engine::Vec3 p(at.x, currentHeight, at.z - currentDistance);
    p.y = std::clamp(p.y, minHeight, maxHeight);
    transform().setPosition(p);
    swipeDelta = engine::Vec2(0);
}
