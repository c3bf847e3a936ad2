/*
 * Runs one weapon: Fire checks the rate and the magazine, spends a round, plays the effects and
 * casts a ray from the muzzle, and OnTargetHit deals the damage and leaves the hole. Everything
 * tunable comes from Data, and without it the methods do nothing or return empty values. Reloading
 * is driven from outside through AddAmmo and the sound methods. displaySlotNumber links a weapon
 * to its panel.
 */
#include "game/player/weapons/dv_weapon.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particles.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/shooter/common_functions.hpp"
#include "game/player/shooter/i_damageable.hpp"
#include "game/player/weapons/pedestrian_damage.hpp"

namespace Dorvane::ThirdPersonController {

namespace {
constexpr float kHoleLife = 10;
constexpr float kShellLife = 5;
}  // namespace

void DVWeapon::onStart() {
    _audioSource = get<engine::AudioSource>();
    // Starts with a full magazine; with no Data the count is 0.
    _currentAmmo = Data ? Data->MagSize : 0;
    _directionToTarget = engine::Vec3(0);
    _hit = engine::RaycastHit();
}

void DVWeapon::Fire(engine::Vec3 targetPoint, engine::LayerMask mask) {
    if (!Data) return;
    const double now = engine::time().time;
    // The comparison is strict and FireRate is a delay: after a shot at 5.0 with a FireRate of
    // 0.1, the next needs a time past 5.1. A refused shot costs nothing and makes no sound.
    if (!(now > _nextFire) || _currentAmmo < 1) return;
    _currentAmmo -= 1;
    _nextFire = now + Data->FireRate;

    if (auto* source = _audioSource.get(); source && Data->FireSound) source->playOneShot(Data->FireSound);
    OnCaseOut();
    if (auto* flash = _muzzelFlash.get()) flash->play();

    // The aim ray found nothing: the round is spent into the air.
    if (glm::dot(targetPoint, targetPoint) < 1e-10f) return;
    // The ray starts at the muzzle flash where there is one, not at the eye that aimed, so it can
    // meet an obstacle the aim ray passed by.
    const engine::Vec3 origin = _muzzelFlash ? _muzzelFlash->transform().position() : transform().position();
    _directionToTarget = targetPoint - origin;
    const engine::Vec3 direction = CalculatelateSpread(Data->WeaponSpread, _directionToTarget);
    engine::QueryFilter filter;
    filter.layers = mask;
    if (auto hit = engine::physics().raycast(origin, direction, Data->Range, filter)) {
        _hit = *hit;
        OnTargetHit(_hit);
    }
}

engine::Vec3 DVWeapon::CalculatelateSpread(float inaccuracy, engine::Vec3 direction) const {
    // Skips the random draws for a perfectly accurate weapon. Otherwise each axis is shifted by up
    // to the inaccuracy on the whole muzzle-to-target vector, which is not normalised here: a
    // shift of 0.5 bends a shot at 5 metres more than one at 50.
    if (inaccuracy == 0) return direction;
    engine::Random& r = engine::random();
    direction.x += r.floatRange(-inaccuracy, inaccuracy);
    direction.y += r.floatRange(-inaccuracy, inaccuracy);
    direction.z += r.floatRange(-inaccuracy, inaccuracy);
    return direction;
}

void DVWeapon::OnTargetHit(const engine::RaycastHit& hit) {
    engine::GameObject* target = hit.gameObject();
    if (!target || !Data) return;
    // Comes before the IDamageable test, so a target with that component passes through this call
    // as well.
    DamagePedestrian(*target, Data->Damage);
    // Fighters and other damage targets take no bullets and keep no holes.
    if (target->get<IDamageable>()) return;
    if (!Data->BulletHole) return;
    // The hole's back (-z) lies along the surface normal, a centimetre out from the surface.
    const engine::Quat facing =
        engine::lookRotation(-hit.normal, std::abs(hit.normal.y) > 0.99f ? engine::kForward : engine::kUp);
    // Parented to the target, so the hole moves along with whatever was hit.
    engine::GameObject& hole = gameObject().scene().instantiate(
        *Data->BulletHole, hit.point + hit.normal * 0.01f, facing, &target->transform());
    gameObject().scene().destroy(hole, kHoleLife);
}

void DVWeapon::OnCaseOut() {
    if (!Data || !Data->BulletShell) return;
    engine::GameObject* spawn = _shellSpawnPoint.get();
    // Without a spawn point the shell leaves from the weapon's own transform.
    engine::Transform& at = spawn ? spawn->transform() : transform();
    engine::GameObject& shell =
        gameObject().scene().instantiate(*Data->BulletShell, at.position(), at.rotation());
    if (auto* body = shell.get<engine::Rigidbody>()) {
        engine::Random& r = engine::random();
        // Sideways speed comes from the data; the random spin and the upward kick of 2 to 4 keep
        // shells from flying alike. A shell prefab without a rigid body just stays where it
        // appears until its time is up.
        body->setVelocity(at.right() * Data->BulletEjectingSpeed);
        const float x = r.floatRange(-0.5f, 0.5f);
        const float y = r.floatRange(0.2f, 0.3f);
        const float z = r.floatRange(-0.5f, 0.5f);
        body->addTorque({x, y, z}, engine::ForceMode::Force);
        body->addForce(engine::kUp * r.floatRange(2, 4), engine::ForceMode::Impulse);
    }
    gameObject().scene().destroy(shell, kShellLife);
}

// Applies no cap at MagSize, so the caller decides how many rounds fit.
void DVWeapon::AddAmmo(int ammount) { _currentAmmo += ammount; }

void DVWeapon::MagIn() {
    if (Data) CommonFunctions::PlayOneShotAudioClip(_audioSource.get(), Data->MagInSound);
}
void DVWeapon::MagOut() {
    if (Data) CommonFunctions::PlayOneShotAudioClip(_audioSource.get(), Data->MagOutSound);
}
void DVWeapon::Bolt() {
    if (Data) CommonFunctions::PlayOneShotAudioClip(_audioSource.get(), Data->BoltSound);
}

void DVWeapon::RemoveRigidBody() {
    if (auto* body = get<engine::Rigidbody>()) {
        // It leaves the world at once; the component itself goes at the end of the frame.
        body->setEnabled(false);
        // The lookup in this method makes a repeated call harmless once the body is gone.
        gameObject().scene().destroy(*body);
    }
}

engine::ui::SpritePtr DVWeapon::GetItemImage() const { return Data ? Data->WeaponImage : nullptr; }
std::string DVWeapon::GetItemName() const { return Data ? Data->WeaponName : std::string(); }

// The result is the slot number DVUIManager::SetPrimaryWeaponUI expects. WeaponSlot matters for
// primaries alone: one in the second slot gives 2, while a secondary gives 3 wherever it is
// carried. 0 means no panel.
int displaySlotNumber(const DVWeapon& weapon) {
    if (!weapon.Data) return 0;
    switch (weapon.Data->WeaponType) {
        case DVWeaponType::Primary:
            return weapon.WeaponSlot == WeaponSlot::First    ? 1
                   : weapon.WeaponSlot == WeaponSlot::Second ? 2
                                                             : 0;
        case DVWeaponType::Secondary:
            return 3;
        case DVWeaponType::Melee:
            return 4;
    }
    return 0;
}

}  // namespace Dorvane::ThirdPersonController
