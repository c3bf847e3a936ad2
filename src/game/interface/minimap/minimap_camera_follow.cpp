/*
 * Eases the camera by a clamped share of the remaining gap, and leaves it in place without a
 * target.
 */
#include "game/interface/minimap/minimap_camera_follow.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"

void MinimapCameraFollow::onPhysicsStep() {
    auto* target = Target.get();
    if (!target) return;
    // At speed 2 and a 0.02 s step t is 0.04, so a gap of 10 shrinks to 9.6. The clamp keeps a
    // long step from overshooting.
    const float t = engine::clamp01(speed * engine::time().deltaTime);
    const engine::Vec3 here = transform().position();
    transform().setPosition(here + t * (target->transform().position() - here));
}
