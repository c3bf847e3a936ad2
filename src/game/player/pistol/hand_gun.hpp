#pragma once
/// The pistol prototype: a ray pistol on the left mouse button with a magazine, spare magazines,
/// a timed reload and an ammo-out notice, its counts and status through the scene hub's labels.
#include "engine/audio/audio_clip.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class AudioSource;
class CharacterMover;
class ParticleSystem;
class Template;
}  // namespace engine

class VantorPlayerController;

class HandGun : public engine::Component {
public:
    /// Origin and direction of the shot ray.
    engine::Ref<engine::GameObject> cam;
    float Gun_damage = 10;
    float Gun_Range = 100;
    /// Shots per second.
    float Recoil = 3;
    double nextTimeToShot = 0;
    /// Not read.
    bool canshoot = true;
    engine::Ref<engine::AudioSource> ad;
    engine::AudioClip shootSFX, reloadSFX, reloadSFX2, blankShoot;
    int maximumAmmo = 25;
    /// Spare magazines.
    int _mag = 10;
    int _ammo = 0;
    float reloadingTime = 4.3f;
    bool setReloading = false;
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    const engine::Template* metalEffect = nullptr;
    engine::Ref<VantorPlayerController> _controller;

    /// Shows "Ammo " and "Mag " counts on the hub's labels.
    void RefreshUI();
    /// One shot attempt.
    void shot();

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    engine::Sequence Reload();
    engine::Sequence AmmoOut();
};

/// The prototype's walker: walks and sprints by the legacy axes relative to a camera, jumps and
/// falls with a capsule mover, and turns towards where it goes.
class VantorPlayerController : public engine::Component {
public:
    float playerSpeed = 2;
    /// Extra speed of the sprint move.
    float playerSprint = 5;
    engine::Ref<engine::CharacterMover> characterController;
    engine::Ref<engine::Animator> anim;
    float gravity = -9.81f;
    engine::Vec3 velocity{0};
    engine::Ref<engine::GameObject> surfaceCheck;
    bool OnSurface = false;
    float surfaceDictance = 0.1f;
    engine::LayerMask surfaceMask = engine::kNoLayers;
    /// The camera whose yaw orients travel.
    engine::Ref<engine::GameObject> playerCamera;
    float jumpRange = 1;
    float turnCalmTime = 0.1f;
    float turncalmVelocity = 0;

    void PlayerMove();
    void Playerjump();
    void PlayerSprint();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    engine::Vec3 ground() const;
    void turnTo(float yaw);
};

/// While a mouse button is held: the aim camera instead of the third-person camera.
class SwitchCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> AimCam;
    engine::Ref<engine::GameObject> TPPCam;
    engine::Ref<VantorPlayerController> _controller;

protected:
    void onCreate() override;
    void onFrame() override;
};

/// Marks the pistol's muzzle effect; it has no behaviour of its own.
class MuzzleEffect : public engine::Component {};
