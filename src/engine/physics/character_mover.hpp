#pragma once
/// A walking capsule moved by code: sweeps, slides along walls, climbs steps and gentle slopes,
/// and stands on the ground. It is a collider: triggers see it, and dynamic bodies bump into it.
///
/// The mover's state is its transform: setting the object's position teleports it. `move` never
/// lets the capsule pass through a wall, however long the move.
#include <cstdint>

#include "engine/physics/collider.hpp"

namespace engine {

/// Where the last move was blocked, combined with `|`.
namespace moverHit {
inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t Sides = 1;
inline constexpr std::uint32_t Above = 2;
inline constexpr std::uint32_t Below = 4;
}  // namespace moverHit

class CharacterMover : public Collider {
public:
    CharacterMover() : Collider(Shape::Mover) { center = Vec3(0, 1, 0); }

    float radius = 0.5f;
    /// Full height, caps included; never less than twice the radius.
    float height = 2.0f;
    /// Steepest ground, in degrees, that counts as floor; steeper is a wall.
    float slopeLimit = 45.0f;
    /// Highest kerb or stair the mover climbs without being told to.
    float stepOffset = 0.3f;
    /// Gap kept between the capsule and what it touches.
    float skinWidth = 0.02f;
    /// Moves shorter than this do nothing.
    float minMoveDistance = 0.0f;

    /// Moves by delta (world metres), sliding along what it meets; returns the `moverHit` flags.
    /// A non-finite delta is refused with a logged error.
    std::uint32_t move(const Vec3& delta);
    /// Walks at a horizontal speed (y ignored) over the frame's time, with gravity of its own;
    /// returns whether it stands on the ground.
    bool simpleMove(const Vec3& speed);

    /// The last move ended touching ground below.
    bool isGrounded() const { return (flags_ & moverHit::Below) != 0; }
    std::uint32_t collisionFlags() const { return flags_; }
    /// What the last move achieved, per second of the time it covered.
    Vec3 velocity() const { return velocity_; }

private:
    std::uint32_t flags_ = 0;
    Vec3 velocity_{0};
    float fallSpeed_ = 0;
};

}  // namespace engine
