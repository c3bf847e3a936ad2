#pragma once
/// Keeping an eye out of walls: the one query every camera here shares.
#include "engine/math/math.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

/// Where an eye that wants to be at `desired` may stand when it looks from `pivot`: in front of
/// the first solid collider between them, with a sphere of `radius` kept clear. Returns
/// `desired` when the way is free or there is no physics world.
Vec3 keepOutOfWalls(const Vec3& pivot, const Vec3& desired, float radius, const QueryFilter& filter = {});

}  // namespace engine
