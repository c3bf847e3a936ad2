#include "content/templates/player/player_camera.hpp"

#include "content/screens/hud/minimap_layer.hpp"
#include "content/templates/player/player_template.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/render/camera.hpp"

#include <string>

namespace content {

PlayerCamera buildPlayerCamera(engine::Scene& scene, engine::GameObject& player) {
    PlayerCamera out;
    engine::GameObject* root = player.child(std::string(kPlayerCameraRoot) + "/" + kPlayerCameraPivot);
    if (!root) root = player.child(kPlayerCameraRoot);

    engine::GameObject& follow = scene.create("Player Follow Camera");
    auto& v = follow.add<engine::VirtualCamera>();
    v.follow = root ? root : &player;
    v.body = engine::FollowMode::Shoulder;
    v.aim = engine::AimMode::SameAsFollow;
    // Over the right shoulder and a little high, so the street ahead shows past the player.
    v.shoulderOffset = {0.5f, 0.45f, -4.0f};
    v.fieldOfView = 58;
    v.wallRadius = 0.2f;
    v.wallLayers = engine::kAllLayers & ~kMinimapMask;
    out.follow = &follow;

    engine::GameObject& eye = scene.create("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().setPosition(player.transform().position() + engine::Vec3(0, 2, -3.5f));
    auto& cam = eye.add<engine::Camera>();
    cam.fieldOfView = 58;
    cam.nearClip = 0.1f;
    cam.farClip = 600;
    cam.cullingMask = ~kMinimapMask;
    eye.add<engine::CameraBrain>().defaultBlend = {engine::CameraBlend::Style::EaseInOut, 0.35f};
    eye.add<engine::AudioListener>();
    out.main = &eye;
    return out;
}

}  // namespace content
