/*
 * The gun handling of a rigged shooter. Input callbacks on `VantorInput` set flags, and
 * `VantorShooter` reads them each frame to fire, reload or aim with the held `Weapon2`. Shots come
 * out of the clip, `currentCLip`, and a timed reload refills it from the reserve, `currentAmmo`,
 * to which pickups add. Each shot may hand a kick to `WeaponRecoil`, which spreads it over the
 * following frames. Animation events show or hide the guns and switch the hand and aim rigs.
 */
#include "game/player/shooter/vantor_shooter.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/anim/animation_event.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/rig.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/camera/impulse.hpp"
#include "engine/input/actions.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/particles.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/label.hpp"
#include "game/player/pistol/ai_health.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

void tint(const engine::Ref<engine::ui::Graphic>& g, engine::Color c) {
    if (auto* p = g.get()) p->color = c;
}
}  // namespace

void VantorShooter::onCreate() {
    vantorInput = get<VantorInput>();
    rigBuilder = get<engine::RigBuilder>();
    animator = get<engine::Animator>();
}

// Keeps the weapon and aim rigs at one weight. Enabling, disabling and the IK events all come
// through here, and a rig that isn't assigned is skipped.
void VantorShooter::setPairWeight(float w) {
    if (auto* r = weaponIK.get()) r->weight = w;
    if (auto* r = aimIk.get()) r->weight = w;
}

void VantorShooter::onEnable() { setPairWeight(1); }
void VantorShooter::onDisable() { setPairWeight(0); }

void VantorShooter::onStart() {
    // Fills the reserve of the gun already assigned, before `WeaponChange(0)` below puts the first
    // slot's gun in its place.
    if (auto* w = weapon.get()) w->currentAmmo = w->maxAmmoSize;
    RefreshUI();
    WeaponChange(0);
}

void VantorShooter::WeaponChange(int index) {
    // No gun of that number: nothing changes hands.
    if (index < 0 || index >= static_cast<int>(weapons.size())) return;
    for (auto& w : weapons)
        if (auto* o = w.get()) o->setActive(false);
    for (auto& f : fakeWeapons)
        if (auto* o = f.get()) o->setActive(true);
    engine::GameObject* gun = weapons[static_cast<std::size_t>(index)].get();
    if (gun) gun->setActive(true);
    // The model list may be shorter than the gun list, so the index is checked against it
    // separately.
    if (index < static_cast<int>(fakeWeapons.size()))
        if (auto* f = fakeWeapons[static_cast<std::size_t>(index)].get()) f->setActive(false);
    // An empty slot, or an object without a `Weapon2`, leaves `weapon` null; `onFrame` then stops
    // before firing and aiming.
    weapon = gun ? gun->get<Weapon2>() : nullptr;
    RefreshIK();
    if (index == 0)
        if (auto* a = weaponAnimator.get()) a->setTrigger("PistolEquip");
    setPairWeight(1);
    if (auto* c = leftHandIK.get()) c->weight = 1;
    if (auto* c = RightHandIK.get()) c->weight = 1;
}

void VantorShooter::RefreshIK() {
    Weapon2* w = weapon.get();
    if (!w) return;
    if (auto* c = leftHandIK.get()) c->target = w->leftHand;
    if (auto* c = RightHandIK.get()) c->target = w->rightHand;
    // The rebuild comes after both targets are set, so the constraints take up the new gun's grips
    // together.
    if (auto* b = rigBuilder.get()) b->build();
}

bool VantorShooter::AddAmmo(int amount) {
    Weapon2* w = weapon.get();
    if (!w) return false;
    w->currentAmmo += amount;
    if (w->currentAmmo <= w->maxAmmoSize) return false;
    w->currentAmmo = w->maxAmmoSize;
    RefreshUI();
    return true;
}

void VantorShooter::onFrame() {
    const engine::Input& in = engine::input();
    // The slot keys are read before the check for a held weapon, so a gun can be picked up from
    // empty hands.
    if (in.keyDown(engine::Key::Digit0))
        WeaponChange(0);
    else if (in.keyDown(engine::Key::Digit1))
        WeaponChange(1);

    Weapon2* w = weapon.get();
    VantorInput* flags = vantorInput.get();
    if (!w || !flags) return;

    const double now = engine::time().time;
    if (flags->fire && now > nextFire) {
        if (isReloading) return;
        // An empty clip turns the trigger pull into a reload, and `nextFire` is left as it was.
        if (w->currentCLip < 1) {
            startReload();
            return;
        }
        // `fireRate` is the gap between shots in seconds, not shots per second: at 0.1, a shot at
        // 2.0 s allows the next one after 2.1 s. Holding fire repeats at that pace.
        nextFire = now + w->fireRate;
        TryToShoot();
    }
    if (flags->reload) {
        // Cleared even while a reload is running, so a press made during it is dropped and doesn't
        // start another afterwards.
        flags->reload = false;
        if (!isReloading) startReload();
    }

    const bool aiming = flags->aim && !isReloading;
    if (auto* cam = aimVirstualCam.get()) cam->gameObject().setActive(aiming);
    if (auto* rig = aimRig.get()) {
        const float target = aiming ? 1.0f : 0.0f;
        // Closes a fixed share of the gap each frame: with `IKSmooth` at 0.2 the weight goes from
        // 0 to 0.2, then to 0.36, nearing 1.
        rig->weight += (target - rig->weight) * engine::clamp01(IKSmooth);
    }
}

void VantorShooter::TryToShoot() {
    Weapon2* w = weapon.get();
    if (!w) return;
    if (auto* flash = w->vfx.get()) {
        // The object has to be active before its particle system can play.
        flash->setActive(true);
        if (auto* p = flash->get<engine::ParticleSystem>()) p->play();
    }
    if (engine::GameObject* eye = _camera.get()) {
        const engine::Vec3 from = eye->transform().position();
        const engine::Vec3 dir = eye->transform().forward();
        // Damage goes to the first thing on the ray, and only when that very object carries an
        // `AIHealth`.
        if (auto hit = engine::physics().raycast(from, dir, w->range))
            if (engine::GameObject* target = hit->gameObject())
                if (auto* health = target->get<AIHealth>()) health->TakeDamage(w->damage);
        engine::QueryFilter concrete;
        concrete.layers = bulletImpactConcretelayer;
        // A second ray sees only the impact layers, so the nearest such surface in range gets the
        // marks whatever the first ray met.
        if (auto hit = engine::physics().raycast(from, dir, w->range, concrete)) {
            // Lifted 0.01 off the surface along its normal so that the hole doesn't lie in the
            // same plane and flicker; `turn` stands the effect's up axis on that normal.
            const engine::Vec3 at = hit->point + hit->normal * 0.01f;
            const engine::Quat turn = engine::fromToRotation(engine::kUp, hit->normal);
            engine::Scene& scene = gameObject().scene();
            if (groundVFX) scene.instantiate(*groundVFX, at, turn);
            if (Bullethole) scene.instantiate(*Bullethole, at, turn);
        }
    }
    if (auto* source = audioSource.get(); source && w->_bulletClip) source->playOneShot(w->_bulletClip);
    w->currentCLip -= 1;
    // An empty pattern kicks nothing.
    if (!w->recoilPattern.empty()) {
        const int last = static_cast<int>(w->recoilPattern.size()) - 1;
        const engine::Vec2 kick =
            w->recoilPattern[static_cast<std::size_t>(engine::random().intRange(0, last))];
        // The pattern's x is the vertical kick and its y the horizontal one.
        if (auto* r = weaponRecoil.get()) r->GenerateRecoil(kick.x, kick.y);
    }
    RefreshUI();
}

void VantorShooter::startReload() { currentCoroutine = start(reload(weapon)); }

// Holds its own reference to the gun it began with, so switching weapons during the wait doesn't
// put the rounds into another gun.
engine::Sequence VantorShooter::reload(engine::Ref<Weapon2> gun) {
    Weapon2* w = gun.get();
    if (!w) co_return;
    tint(aimSprite, kWhite);
    if (auto* flags = vantorInput.get()) flags->aim = false;
    if (auto* c = leftHandIK.get()) c->weight = 0;
    if (auto* a = weaponAnimator.get()) a->setEnabled(false);
    if (auto* a = animator.get()) a->setTrigger("Reload");
    // Takes what the clip lacks, limited by the reserve. With a clip of 30 holding 12 and a
    // reserve of 10, 18 are wanted but 10 are moved, leaving 22 and 0.
    int amount = w->maxClipSize - w->currentCLip;
    if (w->currentAmmo < amount) amount = w->currentAmmo;
    isReloading = true;
    engine::logInfo("Reloading....");
    if (auto* source = audioSource.get(); source && w->_ReloadSFX) source->playOneShot(w->_ReloadSFX);
    co_await engine::seconds(w->realoadTime);
    // The gun may have been destroyed during the wait, so the reference is read again. The steps
    // after it run either way, or `isReloading` would stay set and block further shots and
    // reloads.
    if (Weapon2* after = gun.get()) {
        after->currentCLip += amount;
        after->currentAmmo -= amount;
    }
    RefreshUI();
    isReloading = false;
    tint(aimSprite, kAimColor);
    if (auto* c = leftHandIK.get()) c->weight = 1;
    if (auto* a = weaponAnimator.get()) a->setEnabled(true);
    // Aiming is switched on after a reload whatever it was before, in keeping with the aim colour
    // set above.
    if (auto* flags = vantorInput.get()) flags->aim = true;
}

void VantorShooter::RefreshUI() {
    Weapon2* w = weapon.get();
    if (!w) return;
    if (auto* t = currentAmmoText.get()) {
        // The limit is a fixed count, not a share of the clip: 11 rounds show red and 12 show
        // green.
        t->color = w->currentCLip < 12 ? kRed : kGreen;
        t->text = std::to_string(w->currentCLip);
    }
    // This label shows the reserve against its maximum, while `maxAmmoText` below shows the clip
    // size.
    if (auto* t = magazineTEXT.get()) t->text = fmt::format("{}/{}", w->currentAmmo, w->maxAmmoSize);
    if (auto* t = maxAmmoText.get()) t->text = fmt::format("/{}", w->maxClipSize);
}

void VantorShooter::AimMode(bool on) { tint(aimSprite, on ? kAimColor : kWhite); }
void VantorShooter::firing(bool on) { tint(fireSprite, on ? kFireColor : kWhite); }

void VantorShooter::EquipPistol() { WeaponChange(0); }
void VantorShooter::IKOn() { setPairWeight(1); }
void VantorShooter::IkOff() { setPairWeight(0); }

void VantorShooter::WeaponHave() {
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const bool held = weapons[i].get() && weapons[i]->get<Weapon2>() == weapon.get();
        if (held) weapons[i]->setActive(true);
        if (i < fakeWeapons.size())
            if (auto* f = fakeWeapons[i].get(); f && held) f->setActive(false);
    }
}

// Changes only what is visible. `weapon` stays set, which is how `WeaponHave` can find the slot to
// show again.
void VantorShooter::NoWeapon() {
    for (auto& w : weapons)
        if (auto* o = w.get()) o->setActive(false);
    for (auto& f : fakeWeapons)
        if (auto* o = f.get()) o->setActive(true);
}

void VantorShooter::onAnimationEvent(const engine::AnimationEvent& e) {
    if (e.is("EquipPistol"))
        EquipPistol();
    else if (e.is("IKOn"))
        IKOn();
    else if (e.is("IkOff"))
        IkOff();
    else if (e.is("WeaponHave"))
        WeaponHave();
    else if (e.is("NoWeapon"))
        NoWeapon();
}

void VantorInput::onCreate() { shooter = get<VantorShooter>(); }

void VantorInput::OnFire(const engine::InputActionContext& context) {
    VantorShooter* s = shooter.get();
    // Fire stays on from press to release, which lets `onFrame` repeat shots. Firing also turns
    // aiming on, and the release leaves it on.
    if (context.started() || context.performed()) {
        fire = true;
        aim = true;
        if (s) {
            s->AimMode(true);
            s->firing(true);
        }
    } else if (context.canceled()) {
        fire = false;
        if (s) s->firing(false);
    }
}

void VantorInput::OnAim(const engine::InputActionContext& context) {
    if (!context.started() && !context.performed()) return;
    aim = !aim;
    if (auto* s = shooter.get()) s->AimMode(aim);
}

void VantorInput::OnReload(const engine::InputActionContext& context) {
    if (context.performed()) reload = !reload;
}

void WeaponRecoil::GenerateRecoil(float vertical, float horizontal) {
    _verticalRecoil = vertical;
    _horizontalRecoil = horizontal;
    // Restarts the full duration, so a shot fired during an earlier kick replaces what was left of
    // it.
    _time = _duration;
    if (auto* source = viewrigImpulseSource.get()) {
        engine::GameObject* eye = gameObject().scene().findWithTag("MainCamera");
        source->generate(eye ? eye->transform().forward() * 0.05f : engine::Vec3(0, 0, -0.05f));
    }
}

void WeaponRecoil::onFrame() {
    // The check on `_duration` also protects the divisions below from zero.
    if (_time <= 0 || _duration <= 0) return;
    const float dt = engine::time().deltaTime;
    if (auto* cam = CineVirtualCamera.get()) {
        // Each frame applies its share, so the parts add up to about the whole kick: 2 over 0.1 s
        // is 0.4 in a 0.02 s frame, for five frames. The horizontal kick is also divided by -10,
        // so 5 becomes -0.5 in total.
        cam->_yInput -= _verticalRecoil * dt / _duration;
        cam->_xInput += (_horizontalRecoil / -10.0f) * dt / _duration;
    }
    _time -= dt;
}

void ZT4_PICKUP::onTriggerEnter(engine::Collider& other) {
    if (type != ZtType::MAGAZINE) return;
    auto* shooter = other.gameObject().get<VantorShooter>();
    if (!shooter || !shooter->AddAmmo(250)) return;
    // Destroys the parent, which takes this trigger object with it as its child.
    if (engine::Transform* parent = transform().parent()) gameObject().scene().destroy(parent->gameObject());
}
