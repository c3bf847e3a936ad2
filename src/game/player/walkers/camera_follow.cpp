/*
 * The offset is measured once at start, and after each frame the camera covers a share of the
 * remaining gap: with smoothing 5 and a frame of 0.02 s, that is a tenth.
 */
#include "game/player/walkers/camera_follow.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"

void CameraFollow::onStart() {
    if (engine::GameObject* t = target.get()) offset = transform().position() - t->transform().position();
}

void CameraFollow::onAfterFrame() {
    engine::GameObject* t = target.get();
    if (!t) {
        if (!toldNoTarget_) engine::logError("CameraFollow on '{}': no target to follow", gameObject().name);
        toldNoTarget_ = true;
        return;
    }
    const engine::Vec3 wanted = t->transform().position() + offset;
    transform().setPosition(
        engine::lerp(transform().position(), wanted, smoothing * engine::time().deltaTime));
}
