#pragma once
/// A body moved by the simulation (dynamic) or by code (kinematic). It carries the solid
/// colliders on its object and on children that have no body of their own.
///
/// Fields are taken up at the next physics step. Setting the object's transform teleports a
/// dynamic body (keeping its velocity); a kinematic body follows its transform, or glides to the
/// pose given by `movePosition`/`moveRotation`, pushing dynamic bodies on its way.
#include <cstdint>
#include <optional>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Physics;
namespace detail {
struct BodyProxy;
struct PhysicsImpl;
}  // namespace detail

enum class ForceMode {
    Force,           ///< newtons, over the next step
    Acceleration,    ///< metres per second squared, over the next step, whatever the mass
    Impulse,         ///< newton-seconds, at once
    VelocityChange,  ///< metres per second, at once, whatever the mass
};

/// Axes a body may not move along or turn about (world axes), combined with `|`.
namespace freeze {
inline constexpr std::uint32_t PositionX = 1, PositionY = 2, PositionZ = 4;
inline constexpr std::uint32_t RotationX = 8, RotationY = 16, RotationZ = 32;
inline constexpr std::uint32_t Position = 7, Rotation = 56, All = 63;
}  // namespace freeze

enum class CollisionDetection {
    Discrete,
    /// Sweeps fast bodies so they do not pass through thin walls.
    Continuous,
};

enum class RigidbodyInterpolation {
    None,
    /// Draws the body between its last two steps, so motion is smooth at any frame rate. The
    /// transform holds the stepped pose from the start of a frame to the end of `onFrame`.
    Interpolate,
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    /// Kilograms; at least 0.0001.
    float mass = 1;
    /// Linear drag: about the share of the speed lost per second at low drag.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    /// `freeze::` flags.
    std::uint32_t constraints = 0;
    CollisionDetection collisionDetection = CollisionDetection::Discrete;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    /// Centre of mass in the object's space; when empty, the centroid of the colliders.
    std::optional<Vec3> centerOfMass;

    /// World velocity, metres per second.
    Vec3 velocity() const;
    /// Refused (with a logged error) when not finite.
    void setVelocity(const Vec3& v);
    /// World angular velocity, radians per second.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// A force applied at a world point: it also turns the body.
    void addForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Velocity of a world point riding on the body.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    /// The object's pose as of the last step (not interpolated).
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    /// Moves to a pose by the next step. A kinematic body glides there (its velocity pushes
    /// what it meets); a dynamic body travels there under collisions, keeping the rest of its
    /// motion. Non-finite poses are refused with a logged error.
    void movePosition(const Vec3& p);
    void moveRotation(const Quat& q);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    friend struct detail::PhysicsImpl;
    detail::BodyProxy* proxy_ = nullptr;
    Physics* world_ = nullptr;
};

}  // namespace engine
