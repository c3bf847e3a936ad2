/*
 * Steers an object by turning it a little each frame and moving it along its own forward axis, so
 * it curves towards its target. Within kArrival it either hands over to cry each frame or
 * deactivates itself.
 */
#include "game/city/police/ghost_ai.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"

namespace {
constexpr float kArrival = 2;
}

void Ghost_AI::onFrame() {
    engine::GameObject* targetObject = Attack ? tr_Player.get() : crawlTarget.get();
    if (!targetObject) return;
    engine::Transform* t = &targetObject->transform();
    const float dt = engine::time().deltaTime;
    engine::Transform& self = transform();
    const engine::Vec3 to = t->position() - self.position();
    // A zero direction has no look rotation, so the turn is skipped on top of the target. At 60
    // frames per second the default factor turns 3/60 = 0.05 of the remaining angle.
    if (engine::length(to) > 1e-6f)
        self.setRotation(engine::slerp(self.rotation(), engine::lookRotation(to), f_RotSpeed * dt));
    if (engine::distance(self.position(), t->position()) > kArrival)
        self.setPosition(self.position() + self.forward() * (f_MoveSpeed * dt));
    else if (Attack)
        cry();
    else
        gameObject().setActive(false);
}

void Ghost_AI::cry() {
    engine::AudioSource* source = ad.get();
    if (!source || clip.empty()) return;
    if (firstSFX) {
        f_MoveSpeed = 5;
        source->setClip(clip[0]);
        source->play();
        firstSFX = false;
        return;
    }
    // Without this check a new clip would cut off the last one every frame.
    if (source->isPlaying()) return;
    source->setClip(
        clip[static_cast<std::size_t>(engine::random().intRange(0, static_cast<int>(clip.size()) - 1))]);
    source->play();
}
