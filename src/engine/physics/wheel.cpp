#include "engine/physics/wheel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

float Wheel::rpm() const { return spin_ * 60.0f / (2 * kPi); }

void Wheel::onPhysicsStep() {
    const float dt = time().deltaTime;
    Rigidbody* body = getInParent<Rigidbody>();
    if (!body || body->isKinematic || !(dt > 0)) return;
    const Quat rot = body->rotation();
    const Vec3 up = rot * kUp;
    const Vec3 mount = transform().position();
    const float reach = suspensionDistance + radius;
    auto hit = physics().raycast(mount, -up, reach, {.ignore = &body->gameObject()});

    const Quat steer = rot * angleAxis(steerAngle, kUp);
    Vec3 forward = steer * kForward, right = steer * kRight;
    grounded_ = static_cast<bool>(hit);
    if (!hit) {
        // Hanging: the spring stretches out, the wheel spins on under the motor and brake.
        compression_ = 0;
        load_ = 0;
        ground_.reset();
        centre_ = mount - up * suspensionDistance;
        const float inertia = 1.0f;  // a wheel's spin is light next to the car
        spin_ += motorTorque / inertia * dt;
        spin_ = moveTowards(spin_, 0, brakeTorque / inertia * dt);
        spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, 2 * kPi);
        forwardSpeed_ = sidewaysSpeed_ = 0;
        return;
    }
    const float travel = std::clamp(reach - hit->distance, 0.0f, suspensionDistance);
    // How fast the spring closes: the mount's speed towards the road.
    const float speed = -glm::dot(body->pointVelocity(mount), up);
    compression_ = suspensionDistance > 0 ? travel / suspensionDistance : 1;
    load_ = std::max(0.0f, spring * travel + damper * speed);
    contact_ = hit->point;
    normal_ = hit->normal;
    ground_ = hit->collider;
    centre_ = contact_ + up * radius;

    // The tyre's axes laid on the road.
    forward = normalizeSafe(forward - normal_ * glm::dot(forward, normal_));
    right = normalizeSafe(right - normal_ * glm::dot(right, normal_));
    const Vec3 v = body->pointVelocity(contact_);
    forwardSpeed_ = glm::dot(v, forward);
    sidewaysSpeed_ = glm::dot(v, right);

    // Mass this wheel carries, as its load tells it: what its pushes have to move.
    const float g = std::max(1.0f, length(physics().gravity()));
    const float carried = std::min(load_ / g, body->mass);
    // Half the slide taken out each step: the four wheels share a body, and each taking it
    // all would overshoot together.
    float side = -0.5f * sidewaysSpeed_ * carried / dt;
    float along = motorTorque / radius;
    if (brakeTorque > 0) {
        // The brake holds against the roll, motor or not, but never pushes the car back.
        const float stop = forwardSpeed_ * carried / dt;
        const float brake = std::min(brakeTorque / radius, std::fabs(stop + along));
        along -= (stop + along > 0 ? 1 : -1) * brake;
    }
    // Within the friction ellipse of the tyre under its load.
    const float maxAlong = forwardGrip * load_, maxSide = sidewaysGrip * load_;
    if (maxAlong > 0 && maxSide > 0) {
        const float a = along / maxAlong, s = side / maxSide;
        const float over = std::sqrt(a * a + s * s);
        if (over > 1) {
            along /= over;
            side /= over;
        }
    } else {
        along = side = 0;
    }
    body->addForceAtPosition(up * load_, mount);
    // Grip acts at the axle's height rather than the road's, so hard turns do not roll the car.
    body->addForceAtPosition(forward * along + right * side, centre_);

    spin_ = forwardSpeed_ / radius;
    spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, 2 * kPi);
}

}  // namespace engine
