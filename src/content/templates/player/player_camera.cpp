#include "content/templates/player/player_camera.hpp"

#include "content/screens/hud/minimap_layer.hpp"
#include "content/templates/player/player_template.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {

namespace {

/// Keeps the follow camera's view wide enough across on a tall screen: the field of view is
/// vertical, so a phone held upright would otherwise see a narrow slit of the street.
class FitFieldOfView : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> camera;
    /// The vertical field of view on a wide screen, and the least seen across on a tall one.
    float wide = 58;
    float leastAcross = 52;
    float most = 80;

private:
    void onAfterFrame() override {
        auto* v = camera.get();
        // The input system knows the screen in the simulation; the camera's size is the drawing's.
        const auto* in = engine::Input::current();
        const engine::IVec2 screen = in ? in->screenSize() : engine::Camera::screenSize();
        if (!v || screen.x <= 0 || screen.y <= 0) return;
        const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
        const float needed =
            2.0f * std::atan(std::tan(leastAcross * 0.5f * engine::kDeg2Rad) / aspect) * engine::kRad2Deg;
        v->fieldOfView = std::clamp(needed, wide, most);
    }
};

}  // namespace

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
    v.shoulderOffset = kShoulderOffset;
    v.fieldOfView = 58;
    v.wallRadius = 0.2f;
    v.wallLayers = engine::kAllLayers & ~kMinimapMask;
    out.follow = &follow;
    follow.add<FitFieldOfView>().camera = &v;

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
