/*
 * Turns a finished player into an armed one: it swaps his controller, hangs a crowbar and two guns
 * on his bones, stacks the rig that aims them, and adds the aim camera, recoil, sound and shooter.
 * armWalker() creates parts before the components that point at them, then connects the input
 * actions last, when the shooter is complete. The links between parts are plain pointers into the
 * scene, as are those in the returned WalkerArms, so they hold only while the player and his
 * children exist.
 */
#include "content/templates/weapons/walker_arms.hpp"

#include <algorithm>
#include <memory>

#include "content/art/person/shooter_clips.hpp"
#include "content/screens/hud/minimap_layer.hpp"
#include "content/templates/player/player_animation.hpp"
#include "content/templates/player/player_template.hpp"
#include "content/templates/weapons/weapon_kit.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/rig.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/camera/impulse.hpp"
#include "engine/input/actions.hpp"
#include "game/city/npc/npc.hpp"
#include "game/player/input/player_input.hpp"
#include "game/player/melee/melee_weapon.hpp"
#include "game/player/shooter/vantor_shooter.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"

namespace content {

using art::WeaponKind;
using engine::GameObject;
using engine::HumanBone;
using engine::Vec3;

// Starts from a copy of the player's controller, so the extra triggers and the layer are added to
// this one and not to the object playerController() returned.
engine::ControllerPtr armedWalkerController() {
    static const engine::ControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>(*playerController());
        c->name = "armed walker";
        c->addTrigger("MeleeTrigger").addTrigger("Reload");
        // The swing and the gun's reload move the upper body over everything else.
        auto& hands = c->addLayer("Swing", 1);
        // The mask limits the layer to the upper body, so the legs keep the walk or run of the
        // layers beneath during a swing or a reload.
        hands.mask = engine::AvatarMask::upperBody();
        // A state without a clip, added first: the layer rests here, and both moves come back to
        // it.
        hands.addState("Empty");
        hands.addState("Swing", shooterClips().crowbarSwing);
        hands.addState("Reload", shooterClips().gunReload);
        hands.anyStateTo("Swing").when("MeleeTrigger").seconds(0.08f).toSelf(false);
        hands.anyStateTo("Reload").when("Reload").seconds(0.1f).toSelf(false);
        // The exit at 1 lets the clip play to its end before the 0.15 s blend back; neither move
        // is cut short by its own way out.
        hands.state("Swing").transitionTo("Empty").exitAt(1).seconds(0.15f);
        hands.state("Reload").transitionTo("Empty").exitAt(1).seconds(0.15f);
        c->finish();
        return c;
    }();
    return controller;
}

namespace {

// The position and the angles are local to the parent, so whatever is made here follows that
// parent, be it a bone, a gun or the camera.
GameObject& child(GameObject& parent, const char* name, Vec3 at, Vec3 euler = Vec3(0)) {
    GameObject& o = parent.scene().create(name, &parent.transform());
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles(euler);
    return o;
}

// The result is dereferenced at once, so the animator's rig must have the bone asked for.
GameObject& bone(engine::Animator& a, HumanBone b) { return a.boneTransform(b)->gameObject(); }

/// A gun in the holder with the points its hands grip; its muzzle flashes per shot.
Weapon2& gun(GameObject& holder, WeaponKind kind) {
    const art::WeaponModel m = art::weaponModel(kind);
    GameObject& g = weaponLook(holder, kind);
    auto& w = g.add<Weapon2>();
    // The hand targets are children of the gun, so when the holder swings, the points the hands
    // reach for move with it.
    GameObject& right = child(g, "Right Hand Target", m.rightHand.position);
    right.transform().setLocalRotation(m.rightHand.rotation);
    GameObject& left = child(g, "Left Hand Target", m.leftHand.position);
    left.transform().setLocalRotation(m.leftHand.rotation);
    w.rightHand = &right;
    w.leftHand = &left;
    GameObject& flash = child(g, "Muzzle Flash", m.muzzle.position);
    addMuzzleFlash(flash);
    w.vfx = &flash;
    const WeaponSounds& s = weaponSounds();
    w._ReloadSFX = s.reloadStart;
    if (kind == WeaponKind::Pistol) {
        w.fireRate = 0.45f;
        // Twelve rounds: the count shows red below twelve, so a full pistol reads green and the
        // first shot turns it red.
        w.maxClipSize = 12;
        w.currentCLip = 12;
        w.maxAmmoSize = 100;
        w.damage = 20;
        w.recoilPattern = {{2.0f, 1.5f}, {2.4f, -1.0f}, {1.8f, 0.5f}};
        w._bulletClip = s.pistolShot;
    } else {
        // Any kind but the pistol gets the rifle's numbers. The reload time is set here only; the
        // pistol keeps the default of Weapon2.
        w.fireRate = 0.14f;
        w.maxClipSize = 30;
        w.currentCLip = 30;
        w.maxAmmoSize = 240;
        w.damage = 14;
        w.realoadTime = 1.6f;
        w.recoilPattern = {{1.2f, 2.0f}, {1.4f, -2.0f}, {1.0f, 0.6f}, {1.5f, -0.4f}};
        w._bulletClip = s.rifleShot;
    }
    return w;
}

// Sets the hand and the elbow hint but no target. The constraints go to the shooter along with the
// guns, which carry the hand targets.
engine::TwoBoneIKConstraint& handIK(GameObject& rig, const char* name, GameObject& handBone,
                                    GameObject& hint) {
    GameObject& o = rig.scene().create(name, &rig.transform());
    auto& ik = o.add<engine::TwoBoneIKConstraint>();
    ik.setTip(handBone);
    ik.hint = &hint;
    ik.hintWeight = 0.7f;
    return ik;
}

/// Metres round his feet that a swing reaches: an arm, the bar and the step into the blow, so
/// a townsman who squares up to punch him is within it.
constexpr float kCrowbarReach = 2.2f;

}  // namespace

float crowbarDamage() {
    const NPC townsman;
    // Each gap is the width of one step of the ladder, and a blow no larger than the narrowest
    // cannot jump a step. With 100, 60 and 30 the gaps are 40, 30 and 30, so the blow is 30 and
    // leaves 70, 40, 10 and then nothing. The defaults must fall strictly to above zero, or the
    // damage comes out as zero or less.
    const float full = townsman.health, scared = townsman.scaredThreshold, angry = townsman.angryThreshold;
    return std::min({full - scared, scared - angry, angry});
}

WalkerArms armWalker(engine::Scene& scene, GameObject& player) {
    nameWeaponLayers();
    WalkerArms out;
    auto* animator = player.get<engine::Animator>();
    // Without an animator there are no bones to hang anything on, so the caller gets three null
    // pointers and the player is left as he was.
    if (!animator) return out;
    animator->setController(armedWalkerController());

    // The crowbar in the right hand, hidden until it is bought.
    GameObject& grip =
        child(bone(*animator, HumanBone::RightHand), "Crowbar Grip", {0, -0.075f, 0.02f}, {90, 0, 0});
    GameObject& crowbar = weaponLook(grip, WeaponKind::Crowbar);
    crowbar.add<ZtWeaponData>().data = {"Crowbar", crowbarDamage(), kCrowbarReach, 0.7f};
    crowbar.setActive(false);
    auto& melee = player.add<MeleeWeapon>();
    melee.weapons = {&crowbar};
    melee.RaycastMode = false;
    // All layers except the minimap's, so a swing does not strike things that exist only for the
    // map. The aim camera's wall test uses the same mask.
    melee.damageLayer = engine::kAllLayers & ~kMinimapMask;
    out.melee = &melee;

    // The rigged gun: the guns sit in a holder before the chest, the hands reach them by IK, the
    // holder swings to the aim point while aiming and the chest turns after it.
    GameObject& chest = bone(*animator, HumanBone::Chest);
    GameObject& holder = child(chest, "Gun Holder", {0.1f, -0.12f, 0.3f}, {22, 0, 0});
    Weapon2& pistol = gun(holder, WeaponKind::Pistol);
    Weapon2& rifle = gun(holder, WeaponKind::Rifle);
    // Moves the whole rifle within the shared holder, hand targets and muzzle included, so the
    // grip stays right.
    rifle.gameObject().transform().setLocalPosition({-0.06f, 0.02f, -0.12f});

    // With a main camera the aim point rides 25 m down its view and follows the look. Without one
    // it hangs ahead of the player at 1.4 m, and the shooter's camera pointer is null.
    GameObject* eye = scene.findWithTag("MainCamera");
    GameObject& aimPoint =
        eye ? child(*eye, "Gun Aim Target", {0, 0, 25}) : child(player, "Gun Aim Target", {0, 1.4f, 25});

    GameObject& rigs = child(player, "Gun Rigs", Vec3(0));
    GameObject& bodyRig = child(rigs, "Body Aim", Vec3(0));
    auto& bodyAim = bodyRig.add<engine::Rig>();
    auto& chestAim = bodyRig.add<engine::AimConstraint>();
    chestAim.constrained = &chest;
    chestAim.target = &aimPoint;
    chestAim.limit = 35;
    // At half weight the chest turns only part of the way to the target, and the limit of 35 caps
    // the twist.
    chestAim.weight = 0.5f;
    GameObject& gunRig = child(rigs, "Gun Aim", Vec3(0));
    auto& gunAim = gunRig.add<engine::Rig>();
    // Starts at zero so the holder keeps its resting angle; the shooter receives this rig as
    // aimRig.
    gunAim.weight = 0;
    auto& holderAim = gunRig.add<engine::AimConstraint>();
    holderAim.constrained = &holder;
    holderAim.target = &aimPoint;
    GameObject& handRig = child(rigs, "Hands", Vec3(0));
    auto& hands = handRig.add<engine::Rig>();
    // The hints lie out to the sides, below and behind the chest, which makes the elbows bend down
    // and outwards.
    GameObject& rightHint = child(chest, "Right Elbow Hint", {0.55f, -0.35f, -0.2f});
    GameObject& leftHint = child(chest, "Left Elbow Hint", {-0.55f, -0.35f, -0.1f});
    auto& rightIK = handIK(handRig, "Right Hand IK", bone(*animator, HumanBone::RightHand), rightHint);
    auto& leftIK = handIK(handRig, "Left Hand IK", bone(*animator, HumanBone::LeftHand), leftHint);
    auto& builder = player.add<engine::RigBuilder>();
    // The order matters: the chest carries the holder and the holder carries the hand targets, so
    // the hands come last. Solved earlier, they would reach for where the gun was before it
    // turned.
    builder.layers = {{&bodyAim, true}, {&gunAim, true}, {&hands, true}};

    // Look-alikes at rest: the pistol on the right thigh, the rifle across the back.
    GameObject& thigh =
        child(bone(*animator, HumanBone::RightUpperLeg), "Thigh Holster", {0.1f, -0.14f, 0}, {96, 0, -4});
    // weaponLook() gives only the drawn model, so the holstered copies have no Weapon2 and cannot
    // fire.
    GameObject& fakePistol = weaponLook(thigh, WeaponKind::Pistol);
    GameObject& back =
        child(bone(*animator, HumanBone::Spine), "Back Sling", {0.0f, 0.1f, -0.2f}, {-60, 0, -30});
    GameObject& fakeRifle = weaponLook(back, WeaponKind::Rifle);

    // The aim camera: closer over the shoulder, narrower.
    GameObject& aimCam = scene.create("Aim Camera");
    auto& v = aimCam.add<engine::VirtualCamera>();
    v.priority = 11;
    v.follow = player.child(std::string(kPlayerCameraRoot) + "/" + kPlayerCameraPivot);
    v.body = engine::FollowMode::Shoulder;
    v.aim = engine::AimMode::SameAsFollow;
    v.shoulderOffset = {0.62f, 0.35f, -1.7f};
    v.fieldOfView = 44;
    v.wallRadius = 0.2f;
    v.wallLayers = engine::kAllLayers & ~kMinimapMask;
    // Off at the start; the same camera goes to the caller as an object and to the shooter as its
    // VirtualCamera.
    aimCam.setActive(false);
    out.aimCamera = &aimCam;

    GameObject& gunAudio = child(player, "Gun Audio", {0, 1.3f, 0.3f});
    auto& source = gunAudio.add<engine::AudioSource>();
    source.spatialBlend = 0.5f;

    auto& impulse = player.add<engine::ImpulseSource>();
    impulse.shape.decay = 0.18f;
    auto& recoil = player.add<WeaponRecoil>();
    recoil.CineVirtualCamera = player.get<CineVirtualCamera>();
    recoil.viewrigImpulseSource = &impulse;
    recoil._duration = 0.12f;

    auto& flags = player.add<VantorInput>();
    auto& shooter = player.add<VantorShooter>();
    // The input flags and the shooter point at each other, so both are added before either link is
    // set.
    flags.shooter = &shooter;
    shooter.vantorInput = &flags;
    shooter.rigBuilder = &builder;
    shooter.animator = animator;
    shooter.weaponRecoil = &recoil;
    shooter._camera = eye;
    shooter.aimVirstualCam = &v;
    shooter.groundVFX = &impactSparksTemplate();
    shooter.Bullethole = &bulletHoleUpTemplate();
    shooter.audioSource = &source;
    shooter.bulletImpactConcretelayer = engine::layerBit(0);
    shooter.leftHandIK = &leftIK;
    shooter.RightHandIK = &rightIK;
    shooter.aimRig = &gunAim;
    shooter.weaponIK = &hands;
    shooter.aimIk = &bodyAim;
    shooter.weapon = &pistol;
    // Both lists run pistol then rifle, so an index means the same gun in the hands and in the
    // holsters.
    shooter.weapons = {&pistol.gameObject(), &rifle.gameObject()};
    shooter.fakeWeapons = {&fakePistol, &fakeRifle};
    out.shooter = &shooter;

    // The walker's own actions drive the gun: shoot and aim; R reloads.
    if (auto* in = player.get<PlayerInput>(); in && in->actions)
        if (engine::InputActionMap* map = in->actions->findMap("Player")) {
            // A missing input component, map or action is passed over quietly, and only that
            // control stays unconnected. The handler holds flags by reference, so it must not
            // outlive the component.
            if (auto* shoot = map->findAction("Shoot"))
                shoot->subscribeAll([&flags](const engine::InputActionContext& c) { flags.OnFire(c); },
                                    &flags);
            if (auto* aim = map->findAction("Aim"))
                aim->subscribeAll([&flags](const engine::InputActionContext& c) { flags.OnAim(c); }, &flags);
        }
    static std::shared_ptr<engine::InputAction> reload;
    // One action serves every armed player: it is made and enabled on the first call, and each
    // call adds its own subscriber.
    if (!reload) {
        reload =
            std::make_shared<engine::InputAction>("Reload", engine::InputActionType::Button, "<Keyboard>/r");
        reload->enable();
    }
    reload->subscribeAll([&flags](const engine::InputActionContext& c) { flags.OnReload(c); }, &flags);
    return out;
}

}  // namespace content
