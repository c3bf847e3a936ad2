/*
 * Equips a player for aiming and shooting. addAimShooter creates the pistol, muzzle, aim marker
 * and shoulder camera, then hands them with the sound and the bullet template to a
 * ThirdPersonShooter on the player. It expects the player to carry its animator and controller
 * already, since it looks them up instead of adding them. Call it once per player, as each call
 * adds another full set.
 */
#include "content/templates/walkers/aim_shooter.hpp"

#include <memory>

#include "content/templates/player/player_animation.hpp"
#include "content/templates/player/player_template.hpp"
#include "content/templates/weapons/weapon_kit.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/light.hpp"
#include "game/player/shooter/bullet_projectile.hpp"
#include "game/player/shooter/third_person_shooter.hpp"
#include "game/player/walker/third_person_controller.hpp"

namespace content {

namespace {

void buildBullet(engine::GameObject& root) {
    root.name = "Bullet";
    auto hot = engine::makeMaterial(engine::Color::hex(0xffd27a));
    hot->emission = engine::Color::hex(0xffb040);
    hot->emissionStrength = 2.5f;
    hot->enableKeyword(engine::Keyword::Emission);
    // Stretched along its flight, so a fast round reads as a streak.
    engine::Mesh slug = engine::art::sphere(0.04f, 8, 6);
    // Scaling z by 4 turns the 0.04 sphere into a slug 0.32 long and 0.08 thick, pointing along
    // its own +z. The trigger below stays round, with a radius of 0.06.
    engine::art::transform(slug, engine::trs(engine::Vec3(0), engine::identity(), {1, 1, 4}));
    root.add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(slug)), hot);
    auto& shape = root.add<engine::SphereCollider>();
    shape.radius = 0.06f;
    shape.isTrigger = true;
    auto& body = root.add<engine::Rigidbody>();
    body.useGravity = false;
    body.mass = 0.01f;
    // At speed 40 and 60 steps a second, a round covers about 0.67 per step, over five times its
    // trigger's width, so testing only where each step ends could miss a thin target.
    body.collisionDetection = engine::CollisionDetection::Continuous;
    auto& round = root.add<BulletProjectile>();
    round._rigidbody = &body;
    round._Speed = 40;
    round.AutoDestroy = 3;
    round.impactParticle = &impactSparksTemplate();
}

}  // namespace

const engine::Template& aimShooterBulletTemplate() {
    static const engine::Template t("Bullet", buildBullet);
    return t;
}

void addAimShooter(engine::Scene& scene, engine::GameObject& player) {
    auto* animator = player.get<engine::Animator>();
    // A pistol in the right hand, as the pistol range holds it.
    engine::Transform* hand = animator ? animator->boneTransform(engine::HumanBone::RightHand) : nullptr;
    // With no animator, or no right hand bone, the grip hangs from the player's own transform, so
    // the kit still gets built.
    engine::GameObject& grip = scene.create("Pistol Grip", hand ? hand : &player.transform());
    grip.transform().setLocalPosition({0, -0.075f, 0.025f});
    grip.transform().setLocalEulerAngles({90, 0, 0});
    weaponLook(grip, art::WeaponKind::Pistol);
    // The round leaves from in front of the chest, clear of the player's own capsule.
    engine::GameObject& muzzle = scene.create("Muzzle", &player.transform());
    muzzle.transform().setLocalPosition({0.22f, 1.35f, 0.55f});
    // The marker and the aim camera are created without a parent, so the player's movement does
    // not carry them along.
    engine::GameObject& marker = scene.create("Aim Point");

    engine::GameObject& aim = scene.create("Aim Camera");
    auto& close = aim.add<engine::VirtualCamera>();
    close.priority = 20;
    engine::GameObject* root = player.child(std::string(kPlayerCameraRoot) + "/" + kPlayerCameraPivot);
    // The camera follows the pivot inside the player's camera rig and takes its aim from it; if
    // that path is not found, it follows the player itself.
    close.follow = root ? root : &player;
    close.body = engine::FollowMode::Shoulder;
    close.aim = engine::AimMode::SameAsFollow;
    close.shoulderOffset = {0.6f, 0.25f, -1.7f};
    close.fieldOfView = 42;
    // Left off so that the close view does not take over before aiming begins; the shooter gets
    // the camera below.
    aim.setActive(false);

    auto& source = player.add<engine::AudioSource>();
    source.spatialBlend = 0.3f;
    auto& gun = player.add<ThirdPersonShooter>();
    gun.aimVirstualCam = &close;
    gun.thirdpersonController = player.get<ThirdPersonController>();
    gun.animator = animator;
    gun.aimPos = &marker;
    gun.bulletPrefab = &aimShooterBulletTemplate();
    gun.spawnBulletPos = &muzzle;
    gun._bulletClip = weaponSounds().pistolShot;
    gun.audioSource = &source;
}

}  // namespace content
