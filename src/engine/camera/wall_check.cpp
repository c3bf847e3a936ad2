#include "engine/camera/wall_check.hpp"

namespace engine {

Vec3 keepOutOfWalls(const Vec3& pivot, const Vec3& desired, float radius, const QueryFilter& filter) {
    Physics* world = Physics::find();
    if (!world || !isFinite(pivot) || !isFinite(desired)) return desired;
    const Vec3 way = desired - pivot;
    const float len = length(way);
    if (len < 1e-4f) return desired;
    const Vec3 dir = way / len;
    // A little past the eye, so an eye resting right against a wall is still pulled off it.
    const float reach = len + radius * 0.5f;
    auto hit = world->sphereCast(pivot, radius, dir, reach, filter);
    if (!hit) return desired;
    // A small gap more than the sphere: the near clip plane must not touch the wall either.
    const float keep = std::max(0.0f, std::min(len, hit->distance - 0.02f));
    return pivot + dir * keep;
}

}  // namespace engine
