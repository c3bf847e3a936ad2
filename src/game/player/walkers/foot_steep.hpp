#pragma once
/// Plays a footstep on the animation event "Step" while the object's rigid body moves.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

class FootSteep : public engine::Component {
public:
    /// One is picked at random for each step.
    std::vector<engine::AudioClip> clips;

    /// The animation event: a step when the body's squared speed exceeds 0.2.
    void Step();

private:
    void onCreate() override;
    void onAnimationEvent(const engine::AnimationEvent& e) override;

    engine::Ref<engine::AudioSource> source_;
    engine::Ref<engine::Rigidbody> rb_;
};
