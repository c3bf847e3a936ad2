#pragma once
/// Inverse kinematics: bend a two-bone limb (upper arm, forearm, hand; thigh, shin, foot) so
/// its end reaches a point, with a hint for where the elbow or knee points.
#include "engine/math/math.hpp"

namespace engine {

class Transform;

/// World-space rotations that solve a chain: turn the mid bone by `mid` about its own position
/// first, then the root bone by `root` about its position.
struct TwoBoneSolution {
    Quat root = identity();
    Quat mid = identity();
};

/// Solves for a chain whose joints stand at root, mid and tip. The target is reached when it is
/// within the limb's length, else the limb points straight at it. positionWeight blends from the
/// current tip towards the target. With a hint (and hintWeight) the mid joint turns towards it;
/// a straight limb with no hint bends about bendAxis.
TwoBoneSolution solveTwoBone(const Vec3& root, const Vec3& mid, const Vec3& tip, const Vec3& target,
                             float positionWeight, const Vec3* hint, float hintWeight, const Vec3& bendAxis);

/// Solves on live bones: rotates root and mid, then turns the tip towards targetRotation (world)
/// by rotationWeight when one is given.
void solveTwoBone(Transform& root, Transform& mid, Transform& tip, const Vec3& target, float positionWeight,
                  const Quat* targetRotation, float rotationWeight, const Vec3* hint, float hintWeight,
                  const Vec3& bendAxis);

}  // namespace engine
