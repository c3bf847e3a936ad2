/*
 * Works in two stages each frame: onFrame puts the icon back over its parent, then onAfterFrame
 * pulls it in if it is too far from the camera. The reset has to come first, so that the pull
 * starts from the parent's x and z and not from last frame's edge.
 */
#include "game/interface/minimap/minimap_clamp.hpp"

#include "engine/scene/game_object.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/interface/minimap/minimap_camera_follow.hpp"

void MinimapClamp::onCreate() {
    // A camera set beforehand wins. The hub is asked only here, and if it gives none the pull is
    // skipped.
    if (MinimapCam) return;
    if (auto* hub = GameManager::Vantor.get())
        if (auto* follow = hub->minimapCameraFollow.get()) MinimapCam = follow->gameObject().ref();
}

void MinimapClamp::onFrame() {
    const engine::Transform* parent = transform().parent();
    if (!parent) return;
    const engine::Vec3 over = parent->position();
    TempV3 = engine::Vec3(over.x, transform().position().y, over.z);
    transform().setPosition(TempV3);
}

void MinimapClamp::onAfterFrame() {
    auto* cam = MinimapCam.get();
    if (!cam) return;
    // Half a unit under the camera's point, so an icon level with it is never at distance 0.
    engine::Vec3 centre = cam->transform().localPosition();
    centre.y -= 0.5f;
    const engine::Vec3 p = transform().position();
    const float d = engine::distance(p, centre);
    // With a radius of 20 and a distance of 50 the offset is scaled by 0.4. Since d is above the
    // radius here, a radius of 0 or more rules out a division by zero.
    if (d > MinimapSize) transform().setPosition(centre + (p - centre) * (MinimapSize / d));
}
