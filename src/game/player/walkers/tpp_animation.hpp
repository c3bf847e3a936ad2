#pragma once
/// Feeds the animator's "speed" from how fast the object goes: its rigid body's velocity, or
/// its navigation agent's for a walking townsman, as a share of `maxSpeed`.
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class NavAgent;
class Rigidbody;
}  // namespace engine

class TPP_Animation : public engine::Component {
public:
    /// Read the navigation agent instead of the rigid body.
    bool NPC = false;
    /// Metres per second that read as "speed" 1.
    float maxSpeed = 5;

private:
    void onStart() override;
    void onFrame() override;

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<engine::NavAgent> agent_;
    bool toldMissing_ = false;
};
