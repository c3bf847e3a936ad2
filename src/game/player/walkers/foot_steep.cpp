/*
 * The sound source and body are looked up once at creation, and a step stays silent if either is
 * missing or there are no clips.
 */
#include "game/player/walkers/foot_steep.hpp"

#include "engine/anim/animation_event.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"

void FootSteep::onCreate() {
    source_ = get<engine::AudioSource>();
    rb_ = get<engine::Rigidbody>();
}

void FootSteep::onAnimationEvent(const engine::AnimationEvent& e) {
    if (e.is("Step")) Step();
}

void FootSteep::Step() {
    engine::Rigidbody* body = rb_.get();
    engine::AudioSource* source = source_.get();
    if (!body || !source || clips.empty()) return;
    const engine::Vec3 v = body->velocity();
    if (glm::dot(v, v) <= 0.2f) return;
    // The empty list was ruled out above, so the last index is at least 0; three clips give 0 to
    // 2.
    source->playOneShot(
        clips[static_cast<std::size_t>(engine::random().intRange(0, static_cast<int>(clips.size()) - 1))]);
}
