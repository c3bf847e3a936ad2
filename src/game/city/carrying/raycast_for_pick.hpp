#pragma once
/// The look-at ray: outlines what the player looks at, shows the interact button while the hands
/// are free, and closes the interaction panel when the ray leaves an object.
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Outline;
}
class PlayerPickup;

class RaycastForPick : public engine::Component {
public:
    /// What can be looked at.
    engine::LayerMask InterectableMask = engine::kAllLayers;
    /// The player camera: origin and direction of the ray.
    engine::Ref<engine::GameObject> playerCameraTransform;
    /// Ray length in metres (at least 1).
    float hitRange = 3;
    /// The object hit last frame, or none.
    engine::Ref<engine::GameObject> hit;
    /// Replaced at start by the service hub's carrying state.
    engine::Ref<PlayerPickup> playerPickup;
    engine::Ref<engine::GameObject> InteractBTN;
    /// The outline switched on last, or none.
    engine::Ref<engine::Outline> previousOutlinable;
    /// The ray hit something and the miss has not been handled yet.
    bool hitSomething = false;

private:
    void onStart() override;
    void onFrame() override;
};
