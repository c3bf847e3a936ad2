/*
 * Joins a ray pistol, a walking controller and a camera switch through the flags and labels of the
 * GameManager hub. HandGun turns a held left button into timed shots and, when the magazine is
 * empty, runs Reload as a sequence that raises the hub's isReloading. The walker reads that flag
 * to hold its movement, and SwitchCamera writes isaim, which blocks sprinting. The hub and its
 * labels are looked up at each use and may be absent; the pistol then still fires, without showing
 * counts or status.
 */
#include "game/player/pistol/hand_gun.hpp"

#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/particles.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/label.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/player/pistol/ai_health.hpp"

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

GameManager* hub() { return GameManager::Vantor.get(); }

// Leaves the label's colour as it was, so a target's name shown after a finished reload appears in
// green.
void setStatus(const std::string& text) {
    if (GameManager* gm = hub())
        if (auto* s = gm->status.get()) s->text = text;
}

void setStatus(const std::string& text, engine::Color color) {
    if (GameManager* gm = hub())
        if (auto* s = gm->status.get()) {
            s->text = text;
            s->color = color;
        }
}

// Lets callers pass an unset source or clip; the sound is then skipped.
void play(engine::AudioSource* source, const engine::AudioClip& clip) {
    if (source && clip) source->playOneShot(clip);
}

}  // namespace

void HandGun::onCreate() {
    // Starts with a full magazine besides the spares: the defaults give 25 rounds plus 10 times
    // 25, or 275 shots in all.
    _ammo = maximumAmmo;
    ad = get<engine::AudioSource>();
}

void HandGun::onStart() {
    RefreshUI();
    if (GameManager* gm = hub())
        if (engine::GameObject* p = gm->player.get()) _controller = p->get<VantorPlayerController>();
}

void HandGun::RefreshUI() {
    GameManager* gm = hub();
    if (!gm) return;
    if (auto* l = gm->ammo_tmp.get()) l->text = "Ammo " + std::to_string(_ammo);
    if (auto* l = gm->mag_tmp.get()) l->text = "Mag " + std::to_string(_mag);
}

void HandGun::onFrame() {
    // Reads the held state, not the press, so keeping the button down fires repeatedly. No shot is
    // attempted during a reload.
    if (setReloading || !engine::input().key(engine::Key::MouseLeft)) return;
    const double now = engine::time().time;
    if (now < nextTimeToShot) return;
    // Recoil is a rate, so it must be above zero: at 3, a shot at time 10 allows the next at about
    // 10.33. The time is set before shot() runs, so attempts with an empty gun are paced as well.
    nextTimeToShot = now + 1.0 / Recoil;
    shot();
}

void HandGun::shot() {
    GameManager* gm = hub();
    if (_mag <= 0 && _ammo <= 0) {
        engine::GameObject* notice = gm ? gm->ammoout.get() : nullptr;
        // A notice already on screen means AmmoOut is still running, so holding the button does
        // not start another five-second sequence at each attempt.
        if (!notice || !notice->activeSelf()) start(AmmoOut());
        if (blankShoot) {
            RefreshUI();
            play(ad.get(), blankShoot);
            return;
        }
    }
    RefreshUI();
    // The pull that finds the magazine empty starts the reload and fires nothing; the last round
    // itself does not trigger one.
    if (_ammo <= 0) {
        start(Reload());
        return;
    }
    // The round is spent before the ray is cast, so a miss costs ammunition too.
    _ammo -= 1;
    play(ad.get(), shootSFX);
    if (auto* flash = muzzleFlash.get()) flash->play();
    engine::GameObject* eye = cam.get();
    if (!eye) return;
    auto hit = engine::physics().raycast(eye->transform().position(), eye->transform().forward(), Gun_Range);
    if (!hit || !hit->gameObject()) return;
    engine::GameObject& target = *hit->gameObject();
    setStatus(target.name);
    // Turned along the surface normal so that the effect faces away from what was hit.
    if (metalEffect)
        gameObject().scene().instantiate(*metalEffect, hit->point, engine::lookRotation(hit->normal));
    if (auto* health = target.get<AIHealth>()) health->TakeDamage(Gun_damage);
}

engine::Sequence HandGun::AmmoOut() {
    if (GameManager* gm = hub())
        if (auto* n = gm->ammoout.get()) n->setActive(true);
    setStatus("Ammo Out", kRed);
    co_await engine::seconds(5);
    if (GameManager* gm = hub())
        if (auto* n = gm->ammoout.get()) n->setActive(false);
    setStatus("Ammo Out UI turned off.", kYellow);
}

engine::Sequence HandGun::Reload() {
    RefreshUI();
    // Two flags cover the reload: this one holds the walker's movement, while setReloading stops
    // the pistol's onFrame. Both must be cleared after the wait, or the player stays stuck.
    if (GameManager* gm = hub()) gm->isReloading = true;
    play(ad.get(), reloadSFX);
    VantorPlayerController* walker = _controller.get();
    engine::Animator* a = walker ? walker->anim.get() : nullptr;
    if (a) a->setTrigger("Reload");
    setReloading = true;
    setStatus("Reloading....", kRed);
    co_await engine::seconds(reloadingTime);
    // The refill comes after the wait, so the counts change only when the reload is done. Rounds
    // are set to the maximum, not added.
    if (_mag > 0) {
        _mag -= 1;
        _ammo = maximumAmmo;
    }
    setReloading = false;
    setStatus("Reload finished.", kGreen);
    // Resolved again after the wait, since the walker may have been removed meanwhile.
    walker = _controller.get();
    if (engine::Animator* after = walker ? walker->anim.get() : nullptr) after->resetTrigger("Reload");
    play(ad.get(), reloadSFX2);
    if (GameManager* gm = hub()) gm->isReloading = false;
    RefreshUI();
}

// --- the walker ------------------------------------------------------------------------------

void VantorPlayerController::onCreate() {
    characterController = get<engine::CharacterMover>();
    anim = get<engine::Animator>();
}

void VantorPlayerController::onFrame() {
    engine::CharacterMover* mover = characterController.get();
    if (!mover) return;
    const float dt = engine::time().deltaTime;
    engine::QueryFilter filter;
    filter.layers = surfaceMask;
    const engine::Vec3 check = surfaceCheck ? surfaceCheck->transform().position() : transform().position();
    OnSurface = engine::physics().checkSphere(check, surfaceDictance, filter);
    // Holds a small downward speed while grounded, so the capsule stays pressed to the surface and
    // fall speed does not build up. Testing for a negative speed leaves a jump's upward speed
    // alone while the sphere still touches the ground.
    if (OnSurface && velocity.y < 0) velocity.y = -2;
    velocity.y += gravity * dt;
    mover->move(velocity * dt);

    GameManager* gm = hub();
    // Gravity has already been applied above, so a player who reloads in mid-air keeps falling;
    // only walking, jumping and sprinting are held.
    if (gm && gm->isReloading) return;
    PlayerMove();
    Playerjump();
    // Must follow PlayerMove, which clears Running and sets Walk each time it moves; the sprint
    // then overrides both for the frame.
    PlayerSprint();
}

engine::Vec3 VantorPlayerController::ground() const {
    const engine::Input& in = engine::input();
    engine::Vec3 d{in.axisRaw("Horizontal"), 0, in.axisRaw("Vertical")};
    // Normalising keeps diagonals from being faster: input (1, 1) becomes about (0.71, 0.71).
    // Near-zero input returns zero because it cannot be normalised.
    return engine::length(d) < 1e-5f ? engine::Vec3(0) : glm::normalize(d);
}

void VantorPlayerController::turnTo(float yaw) {
    const float now = transform().eulerAngles().y;
    // turncalmVelocity carries the smoothing speed from one call to the next, so it has to be a
    // field.
    const float smoothed =
        engine::smoothDampAngle(now, yaw, turncalmVelocity, turnCalmTime, engine::time().deltaTime);
    transform().setRotation(engine::euler(0, smoothed, 0));
}

void VantorPlayerController::PlayerMove() {
    engine::Animator* a = anim.get();
    const engine::Vec3 dir = ground();
    if (engine::length(dir) < 0.1f) {
        if (a) {
            a->setBool("Walk", false);
            a->setBool("Running", false);
        }
        return;
    }
    if (a) {
        a->setBool("Walk", true);
        a->setBool("Running", false);
    }
    const float camYaw = playerCamera ? playerCamera->transform().eulerAngles().y : 0;
    // The arguments are x then z, so that forward is 0 degrees and right is 90. With the camera at
    // yaw 30, pressing right gives a travel yaw of 120.
    const float travel = std::atan2(dir.x, dir.z) * engine::kRad2Deg + camYaw;
    turnTo(travel);
    if (auto* mover = characterController.get())
        mover->move(engine::euler(0, travel, 0) * engine::kForward * playerSpeed * engine::time().deltaTime);
}

void VantorPlayerController::Playerjump() {
    engine::Animator* a = anim.get();
    if (engine::input().buttonDown("Jump") && OnSurface) {
        if (a) {
            a->setBool("Idle", false);
            a->setTrigger("Jump");
        }
        // Launch speed that rises jumpRange units against gravity: a range of 1 at -9.81 gives the
        // root of 19.62, about 4.43. Gravity must be negative here. The mover has already applied
        // this frame's velocity, so the rise begins next frame.
        velocity.y = std::sqrt(jumpRange * -2 * gravity);
    } else if (a) {
        a->setBool("Idle", true);
    }
}

void VantorPlayerController::PlayerSprint() {
    const engine::Input& in = engine::input();
    GameManager* gm = hub();
    const bool aiming = gm && gm->isaim;
    // Sprinting needs W held, so it works only with forward input, on the ground and while not
    // aiming.
    if (!in.button("Sprint") || !in.key(engine::Key::W) || !OnSurface || aiming) return;
    engine::Animator* a = anim.get();
    const engine::Vec3 dir = ground();
    if (engine::length(dir) < 0.1f) {
        setStatus("Not Running");
        if (a) {
            a->setBool("Walk", false);
            a->setBool("Running", false);
        }
        return;
    }
    setStatus("Running");
    if (a) {
        a->setBool("Walk", false);
        a->setBool("Running", true);
    }
    const float camYaw = playerCamera ? playerCamera->transform().eulerAngles().y : 0;
    const float travel = std::atan2(dir.x, dir.z) * engine::kRad2Deg + camYaw;
    turnTo(travel);
    // Comes on top of the walk's move in the same frame: the defaults 2 and 5 add up to 7 units
    // per second.
    if (auto* mover = characterController.get())
        mover->move(engine::euler(0, travel, 0) * engine::kForward * playerSprint * engine::time().deltaTime);
}

void SwitchCamera::onCreate() { _controller = get<VantorPlayerController>(); }

void SwitchCamera::onFrame() {
    const engine::Input& in = engine::input();
    // The left button counts as aiming too, so firing also brings up the aim camera and, through
    // isaim, stops the sprint.
    const bool aim = in.key(engine::Key::MouseRight) || in.key(engine::Key::MouseLeft);
    VantorPlayerController* walker = _controller.get();
    if (engine::Animator* a = walker ? walker->anim.get() : nullptr) a->setBool("Aim", aim);
    if (auto* c = TPPCam.get()) c->setActive(!aim);
    if (auto* c = AimCam.get()) c->setActive(aim);
    if (GameManager* gm = hub()) gm->isaim = aim;
}
