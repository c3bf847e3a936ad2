#pragma once
/// The ghost: turns towards the player (while `Attack` is set) or towards its crawl target,
/// glides forwards without physics, and on arrival cries over and over, or vanishes.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class Ghost_AI : public engine::Component {
public:
    engine::Ref<engine::GameObject> tr_Player;
    engine::Ref<engine::GameObject> crawlTarget;
    /// Chooses the target, and what happens on arrival.
    bool Attack = false;
    /// Turning: interpolation factor per second.
    float f_RotSpeed = 3;
    /// Metres per second; 5 from the first cry.
    float f_MoveSpeed = 7;
    engine::Ref<engine::AudioSource> ad;
    /// The cries; the first one comes first.
    std::vector<engine::AudioClip> clip;
    /// The first cry is still to come.
    bool firstSFX = true;

private:
    void onFrame() override;
    void cry();
};
