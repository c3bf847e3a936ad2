#pragma once
/// Aim and shoot for the walker: a ray through the middle of the screen finds the aim point;
/// aiming switches to the aim camera, turns the body towards the point and raises the aim layer
/// of the animator; a shot plays its sound and sends a projectile from the muzzle at the point.
#include "engine/audio/audio_clip.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class AudioSource;
class Template;
class VirtualCamera;
}  // namespace engine

class ThirdPersonController;
class TrailkitInputs;

class ThirdPersonShooter : public engine::Component {
public:
    /// Shown (its object active) while aiming.
    engine::Ref<engine::VirtualCamera> aimVirstualCam;
    /// Carried as a setting; not read.
    engine::Ref<ThirdPersonController> thirdpersonController;
    /// The player's animator; layer 3 is the aim layer.
    engine::Ref<engine::Animator> animator;
    /// Moved to the aim point while aiming.
    engine::Ref<engine::GameObject> aimPos;
    /// Found on the same object at creation.
    engine::Ref<TrailkitInputs> trailkit;
    engine::LayerMask colliderLayerMask = engine::kAllLayers;
    const engine::Template* bulletPrefab = nullptr;
    /// The muzzle.
    engine::Ref<engine::GameObject> spawnBulletPos;
    engine::AudioClip _bulletClip;
    engine::Ref<engine::AudioSource> audioSource;

    /// The animator layer that holds the aiming pose.
    static constexpr int kAimLayer = 3;
    /// How far the aim ray reaches, units.
    static constexpr float kAimDistance = 999;

private:
    void onCreate() override;
    void onFrame() override;
    bool toldNoCamera_ = false;
};
