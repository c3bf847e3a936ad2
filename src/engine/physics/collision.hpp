#pragma once
/// What contacts and queries report.
#include <vector>

#include "engine/math/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class GameObject;
class Transform;

/// One point where two colliders touch.
struct ContactPoint {
    Vec3 point{0};
    /// Points from the other collider towards the one that receives the call.
    Vec3 normal{0};
    /// Negative while they overlap.
    float separation = 0;
};

/// Handed to `onCollisionEnter` and `onCollisionExit`: the other side of a contact between solid
/// colliders where at least one moves as a dynamic body.
struct Collision {
    /// The other collider.
    Ref<Collider> collider;
    /// The other collider's body, if it has one.
    Ref<Rigidbody> rigidbody;
    /// Empty on exit.
    std::vector<ContactPoint> contacts;
    /// Velocity of the receiver's body minus the other's, at the last step.
    Vec3 relativeVelocity{0};
    /// Total impulse the solver applied on the receiver in the last step (newton-seconds).
    Vec3 impulse{0};

    GameObject* gameObject() const;
    Transform* transform() const;
};

/// A hit of a ray or a sweep.
struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0};
    /// Surface normal at the hit, facing the ray.
    Vec3 normal{0};
    /// From the ray's origin (for sweeps: how far the shape travelled).
    float distance = 0;
    /// Triangle index for mesh colliders, else -1.
    int triangleIndex = -1;

    explicit operator bool() const { return static_cast<bool>(collider); }
    /// The hit collider's body, or null.
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
