#pragma once
/// A car's wheel: a spring that finds the road with a ray from its mount, holds its body up,
/// and grips. Put it on a child of an object with a dynamic `Rigidbody`, where the top of the
/// spring is; the wheel hangs below along the body's up, whatever the world's axes.
///
/// Each physics step it pushes the body at the contact: the spring and its damper up, the
/// motor forward, the brake against the roll (with or without the motor), and the grip
/// against sliding, all within what the tyre can hold under its load. Its rays skip triggers
/// and the car's own shapes.
#include "engine/physics/collision.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Wheel : public Component {
public:
    float radius = 0.35f;
    /// How far the spring travels, metres.
    float suspensionDistance = 0.25f;
    /// Newtons per metre of compression, and per metre per second of it.
    float spring = 35000;
    float damper = 3500;
    /// Share of the load the tyre can turn into push (forward) and hold (sideways).
    float forwardGrip = 1.2f;
    float sidewaysGrip = 1.0f;
    /// Newton-metres about the axle; the brake never drives the wheel backwards.
    float motorTorque = 0;
    float brakeTorque = 0;
    /// Degrees about the body's up, positive to the right.
    float steerAngle = 0;

    bool isGrounded() const { return grounded_; }
    /// What the tyre stands on.
    const Ref<Collider>& ground() const { return ground_; }
    /// Spring compression, 0 (hanging) to 1 (fully pressed).
    float compression() const { return compression_; }
    /// Force of the spring, newtons.
    float load() const { return load_; }
    /// Speed along the road at the contact (forward) and across it, metres per second.
    float forwardSpeed() const { return forwardSpeed_; }
    float sidewaysSpeed() const { return sidewaysSpeed_; }
    /// Revolutions per minute.
    float rpm() const;

protected:
    void onPhysicsStep() override;

private:
    bool grounded_ = false;
    Vec3 contact_{0}, normal_{0, 1, 0};
    Ref<Collider> ground_;
    float compression_ = 0, load_ = 0;
    float forwardSpeed_ = 0, sidewaysSpeed_ = 0;
    float spin_ = 0, spinAngle_ = 0;
    Vec3 centre_{0};
};

}  // namespace engine
