#pragma once
/// The layered controller's movement tuning and damage layers, shared by reference.
#include "engine/physics/layers.hpp"

namespace Dorvane::ThirdPersonController {

struct DVPlayerData {
    /// Damping time of the animator's move values while moving, seconds.
    float StartAnimTime = 0.3f;
    /// Damping time back to zero when the input stops, seconds.
    float StopAnimTime = 0.15f;
    /// Input strength above which the character moves.
    float AllowPlayerMovement = 0.05f;
    /// Turn interpolation factor per physics step.
    float DesireRotationSpeed = 0.1f;
    /// Walking speed at full input, metres per second.
    float MoveSpeed = 3;
    /// Vertical speed a jump gives, metres per second.
    float JumpForce = 5;
    /// Layers that aim rays, shots and melee strikes can hit.
    engine::LayerMask DamageLayer = engine::kAllLayers;
};

}  // namespace Dorvane::ThirdPersonController
