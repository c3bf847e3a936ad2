#pragma once
/// Drives animation in the frame: every active, enabled animator advances and poses its bones,
/// then every rig applies its constraints on top.
#include "engine/scene/runtime.hpp"

namespace engine {

class AnimationSystem : public System {
public:
    /// dt is the frame's scaled time; animators in unscaled mode take the real time instead.
    void animate(float dt) override;
    /// Folds each animator's states and times into the state hash.
    void hashState(std::uint64_t& h) const override;
};

}  // namespace engine
