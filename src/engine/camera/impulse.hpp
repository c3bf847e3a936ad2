#pragma once
/// Camera impulses: a shot, a landing or a crash shakes every eye near it for a moment.
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// The life of one impulse: it rises over `attack`, holds for `sustain`, dies away over `decay`
/// (seconds), shaking at `frequency` times a second.
struct ImpulseShape {
    float attack = 0.02f;
    float sustain = 0.05f;
    float decay = 0.35f;
    float frequency = 14;
    /// Felt in full within this distance of the origin...
    float radius = 30;
    /// ...and fading to nothing over this much further.
    float falloff = 30;

    float duration() const { return attack + sustain + decay; }
    /// 0..1 strength at t seconds after the start (0 before and after).
    float envelope(float t) const;
};

/// Makes impulses from its object's position. Put one on a gun, a car, a falling crate.
class ImpulseSource : public Component {
public:
    ImpulseShape shape;
    /// Direction and strength (metres of displacement at full envelope) of `generate()`.
    Vec3 defaultVelocity{0, -0.08f, 0};

    /// An impulse with the default velocity.
    void generate();
    /// The default velocity scaled.
    void generate(float force);
    /// An impulse along a velocity (refused with a logged error when not finite).
    void generate(const Vec3& velocity);
};

}  // namespace engine
