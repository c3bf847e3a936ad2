/*
 * Each frame casts a ray from the main camera to find the aim point, then uses it both for aiming
 * and for shooting. `TrailkitInputs` on the same object supplies the flags: `aim` is followed for
 * as long as it is held true, while `shoot` is used up by the shot. Aiming and shooting are
 * independent, so a shot needs no aim.
 */
#include "game/player/shooter/third_person_shooter.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/input/trailkit_inputs.hpp"

void ThirdPersonShooter::onCreate() { trailkit = get<TrailkitInputs>(); }

void ThirdPersonShooter::onFrame() {
    TrailkitInputs* in = trailkit.get();
    const float dt = engine::time().deltaTime;

    engine::Vec3 aimPoint(0);
    if (engine::Camera* cam = engine::Camera::main()) {
        // The middle of the screen, whatever its size.
        const engine::ViewRay ray = cam->viewportPointToRay({0.5f, 0.5f});
        engine::QueryFilter filter;
        filter.layers = colliderLayerMask;
        // Aiming through one's own body would turn the shot back at the player.
        filter.ignore = &gameObject();
        if (auto hit = engine::physics().raycast(ray.origin, ray.direction, kAimDistance, filter))
            aimPoint = hit->point;
    } else if (!toldNoCamera_) {
        engine::logError("ThirdPersonShooter on '{}': no main camera to aim through", gameObject().name);
        // Remembers that the message was logged, so a scene without a main camera gets it once
        // instead of every frame.
        toldNoCamera_ = true;
    }

    const bool aiming = in && in->aim;
    if (auto* cam = aimVirstualCam.get()) cam->gameObject().setActive(aiming);
    engine::Animator* anim = animator.get();
    // The share of the remaining gap closed this frame: 0.02 s gives 0.2. The clamp stops frames
    // longer than 0.1 s from overshooting.
    const float layerStep = engine::clamp01(dt * 10.0f);
    if (aiming) {
        if (auto* marker = aimPos.get()) marker->transform().setPosition(aimPoint);
        engine::Vec3 target = aimPoint;
        // Levels the target with the body, so the character turns about the vertical only and
        // doesn't tilt towards high or low points.
        target.y = transform().position().y;
        const engine::Vec3 toAim = engine::normalizeSafe(target - transform().position());
        transform().setForward(engine::lerp(transform().forward(), toAim, engine::clamp01(dt * 20.0f)));
        // The layer count is checked first because an animator with fewer than four layers has no
        // layer 3 to weight.
        if (anim && anim->layerCount() > kAimLayer)
            anim->setLayerWeight(kAimLayer, engine::lerp(anim->layerWeight(kAimLayer), 1.0f, layerStep));
    } else if (anim && anim->layerCount() > kAimLayer) {
        anim->setLayerWeight(kAimLayer, engine::lerp(anim->layerWeight(kAimLayer), 0.0f, layerStep));
    }

    if (in && in->shoot) {
        if (auto* source = audioSource.get(); source && _bulletClip) source->playOneShot(_bulletClip);
        if (bulletPrefab && spawnBulletPos) {
            const engine::Vec3 muzzle = spawnBulletPos->transform().position();
            const engine::Vec3 aimDir = engine::normalizeSafe(aimPoint - muzzle);
            // An aim point exactly at the muzzle gives no direction to look along, so the
            // projectile takes the body's rotation.
            const engine::Quat facing = aimDir == engine::Vec3(0) ? transform().rotation()
                                                                  : engine::lookRotation(aimDir, engine::kUp);
            gameObject().scene().instantiate(*bulletPrefab, muzzle, facing);
        }
        // Cleared so that one press sends one projectile; left set, it would fire again every
        // frame.
        in->shoot = false;
    }
}
