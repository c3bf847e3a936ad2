/*
 * Recomputes the marker's place each frame, and leaves it where it was while the origin, end or
 * image reference is missing.
 */
#include "game/interface/minimap/minimap.hpp"

#include "engine/scene/game_object.hpp"

void Minimap::onFrame() {
    auto* origin = map3dParent.get();
    auto* end = map3dEnd.get();
    auto* image = map2dEnd.get();
    if (!origin || !end || !image) return;
    const engine::Vec3 p = origin->transform().inverseTransformPoint(transform().position());
    const engine::Vec3 o = origin->transform().position();
    const engine::Vec3 e = end->transform().position();
    // With p.x at 50 and a world extent of 200, u is 0.25; an image extent of 400 then puts the
    // marker at 100. World z drives the image's y in the same way.
    const float u = p.x / (e.x - o.x);
    const float v = p.z / (e.z - o.z);
    normalized = {u, v, v};
    const engine::Vec3 extent = image->transform().localPosition();
    mapped = {u * extent.x, v * extent.y, 0};
    if (auto* marker = playerInMap.get()) marker->transform().setLocalPosition(mapped);
}
