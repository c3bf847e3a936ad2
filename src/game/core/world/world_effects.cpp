/*
 * Per-frame motion, a door toggle, a self-disabling effect, a frame counter and a fog switch, each
 * acting alone on its own object or on engine-wide settings. Motion is scaled by the frame's delta
 * time, so its speed does not depend on the frame rate.
 */
#include "game/core/world/world_effects.hpp"

#include <fmt/format.h>

#include "engine/anim/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/label.hpp"
#include "game/core/world/door.hpp"

void Door::DoorInterect() {
    // Picked before the flag flips: a closed door plays "DoorOpen" and is then marked open.
    const char* state = doorISClosed ? "DoorOpen" : "DoorClose";
    doorISClosed = !doorISClosed;
    if (auto* a = animator.get()) a->play(state, 0, 0);
}

void RotateBar::onFrame() { transform().rotate({0, 0, speed * engine::time().deltaTime}); }

void AutoRotate::onFrame() { transform().rotate({0, rotationSpeed * engine::time().deltaTime, 0}); }

void Movement::onFrame() {
    transform().setPosition(transform().position() + movementVector * engine::time().deltaTime);
}

void SetDisableParticle::onEnable() {
    // A wait from an earlier showing must not cut this one short.
    if (wait_) stop(wait_);
    wait_ = start(disableLater(DisableTime));
}

engine::Sequence SetDisableParticle::disableLater(float seconds) {
    co_await engine::seconds(seconds);
    // Cleared before the switch-off, so the next onEnable does not try to stop a finished wait.
    wait_ = 0;
    gameObject().setActive(false);
}

void ShManager::onCreate() {
    if (!Instace)
        Instace = engine::Ref<ShManager>(this);
    else
        gameObject().scene().destroy(gameObject());
    engine::runtime().setTargetFrameRate(120);
}

void ShManager::onFrame() {
    auto* label = display_Text.get();
    if (!label) return;
    const auto& t = engine::time();
    const double seconds = t.unscaledTime;
    // Whole-run average, truncated: 5990 frames in 100 s show 59. The guard avoids dividing by
    // zero.
    const long fps = seconds > 0 ? static_cast<long>(static_cast<double>(t.frameCount) / seconds) : 0;
    label->text = fmt::format("{} FPS", fps);
}

void NoFog::onStart() {
    engine::Ref<NoFog> self(this);
    subscription_ = engine::Camera::beforeAnyDraw().subscribe(
        [self](engine::Camera& camera) {
            // Fog is one global setting, so it is decided again before each camera draws.
            if (auto* s = self.get()) engine::renderSettings().fog = &camera != s->cameraWithoutFog.get();
        },
        this);
}

void NoFog::onDestroy() {
    if (subscription_) engine::Camera::beforeAnyDraw().unsubscribe(subscription_);
}
