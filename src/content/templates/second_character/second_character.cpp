/*
 * Assembles a playable shooter character in two stages. The template's builder makes what belongs
 * to her body: the dressed figure, animator, weapon anchors, colliders, mover, input and layered
 * controller. buildSecondCharacter then instantiates that template and adds what depends on the
 * scene, namely the virtual camera and the aim target under the main camera. Both stages meet in
 * the controller's `_context`: the first fills in its data and spine, the second its camera and
 * look-at point. One layer mask serves the ground check, the damage layer and the camera's wall
 * test.
 */
#include "content/templates/second_character/second_character.hpp"

#include <memory>

#include "content/art/person/person.hpp"
#include "content/screens/hud/minimap_layer.hpp"
#include "content/templates/player/player_sounds.hpp"
#include "content/templates/second_character/shooter_controller.hpp"
#include "content/templates/weapons/weapon_kit.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/shooter/dv_character_controller.hpp"
#include "game/player/shooter/dv_input_handler.hpp"
#include "game/player/shooter/dv_third_person_controller.hpp"

namespace content {

namespace dv = Dorvane::ThirdPersonController;
using engine::GameObject;
using engine::HumanBone;
using engine::Vec3;

// The height set here is read again in buildHer, where it sizes the mover's collider and places
// the camera root, so a taller or shorter look moves those with it.
PersonLook secondCharacterLook() {
    PersonLook look;
    look.body = BodyKind::Woman;
    look.height = 1.62f;
    look.weight = 0.3f;
    look.skin = engine::Color::hex(0x8E5A3A);
    look.hair = HairStyle::Braid;
    look.hairColor = engine::Color::hex(0x120D0B);
    look.dress = Dress::ShirtTrousers;
    look.top = engine::Color::hex(0x7A2E3A);
    look.bottom = engine::Color::hex(0x2C2F36);
    look.accent = engine::Color::hex(0xD8A03A);
    look.longSleeves = true;
    look.untucked = true;
    look.feet = Footwear::Boots;
    look.footwearColor = engine::Color::hex(0x3A2A20);
    look.detail = 7;
    return look;
}

namespace {

// buildHer creates the child under this name and buildSecondCharacter finds it by the same name,
// so both must go on using the constant.
constexpr const char* kCameraRoot = "ShooterCameraRoot";

/// What she may hit and stand on: everything but herself, what she carries, what lies to be
/// picked up and the minimap's own layer.
engine::LayerMask worldLayers() {
    // Starts from all layers and clears bits. The first three are layer numbers that layerBit
    // turns into a mask, while kMinimapMask is a mask already and is inverted as it stands.
    return engine::kAllLayers & ~engine::layerBit(kPlayerLayer) & ~engine::layerBit(kWeaponLayer) &
           ~engine::layerBit(kItemPickUpLayer) & ~kMinimapMask;
}

/// An anchor a weapon hangs from, under a bone.
void anchor(engine::Animator& a, HumanBone bone, const char* name, Vec3 at, Vec3 euler) {
    // A figure without this bone simply gets no anchor, and the rest of the build carries on.
    engine::Transform* b = a.boneTransform(bone);
    if (!b) return;
    // As a child of the bone the anchor moves with the animation, and the offset and angles below
    // are in the bone's own space.
    GameObject& o = a.gameObject().scene().create(name, b);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles(euler);
}

// The order matters: the figure is dressed and the animator added before the anchors are hung,
// because each anchor asks the animator for a bone.
void buildHer(GameObject& root) {
    root.name = "Player";
    root.tag = "Player";
    // worldLayers() leaves this layer out, which keeps the ground check from finding her own body.
    root.layer = kPlayerLayer;
    const PersonLook look = secondCharacterLook();
    dressPerson(root, look);

    auto& animator = root.add<engine::Animator>();
    animator.setController(secondCharacterController());

    // Held weapons are modelled at the grip, barrel along +z and top up: in a hand whose fingers
    // hang down, the barrel follows the fingers and the top faces forward.
    anchor(animator, HumanBone::RightHand, "RightHandRef", {0.0f, -0.075f, 0.025f}, {90, 0, 0});
    // Long guns slung across the back, muzzles up past the shoulders; the blade in a sheath at
    // the small of the back, its handle by the right hip; the pistol on the left thigh.
    anchor(animator, HumanBone::Spine, "PrimarySlot1", {0.05f, 0.42f, -0.17f}, {-62, 0, -28});
    anchor(animator, HumanBone::Spine, "PrimarySlot2", {-0.05f, 0.42f, -0.2f}, {-62, 0, 28});
    anchor(animator, HumanBone::Spine, "MeleeSlot", {0.14f, -0.02f, -0.15f}, {118, 0, 22});
    anchor(animator, HumanBone::LeftUpperLeg, "SecondarySlot", {-0.11f, -0.14f, 0.0f}, {96, 0, 4});

    root.add<engine::AudioSource>().spatialBlend = 0.6f;

    // The reach of her hands: what lies within it is offered.
    auto& reach = root.add<engine::SphereCollider>();
    // A trigger reports what enters it without pushing anything away. Centred 0.3 ahead with a
    // radius of 1.45, it reaches 1.75 in front of her and 1.15 behind.
    reach.isTrigger = true;
    reach.radius = 1.45f;
    reach.center = {0, 0.3f, 0.3f};

    engine::Scene& scene = root.scene();
    GameObject& feet = scene.create("GroundChecker", &root.transform());
    // The checker sits 0.08 above her soles and has a radius of 0.14, so it reaches 0.06 below
    // them and still finds the ground across small gaps.
    feet.transform().setLocalPosition({0, 0.08f, 0});
    auto& mover = root.add<Dorvane::CharacterController::DVCharacterController>();
    mover._colliderData.Radius = 0.27f;
    mover._colliderData.Height = look.height + 0.04f;
    // For a height of 1.62 the collider is 1.66 tall and its centre lies at 0.83 + 0.02 = 0.85,
    // which leaves its lower end 0.02 above her origin.
    mover._colliderData.Center = {0, (look.height + 0.04f) * 0.5f + 0.02f, 0};
    mover._rigidBodyData.Mass = 58;
    mover._groundCheckerData.GroundChecker = &feet;
    mover._groundCheckerData.Radius = 0.14f;
    mover._groundCheckerData.Layer = worldLayers();

    root.add<DVInputHandler>()._inputType = DVInputHandler::InputType::PC;

    GameObject& cameraRoot = scene.create(kCameraRoot, &root.transform());
    // For a height of 1.62 this lies at 1.42. Being a child of the root and not of a bone, it
    // doesn't sway with the walk.
    cameraRoot.transform().setLocalPosition({0, look.height - 0.2f, 0});

    auto& c = root.add<dv::DVThirdPersonController>();
    c._states = {dv::PlayerState::Shooter};
    // A new data object is made on each run of the builder, so changing one character's speeds
    // leaves another's alone.
    auto data = std::make_shared<dv::DVPlayerData>();
    data->MoveSpeed = 3.0f;
    data->JumpForce = 4.6f;
    data->DamageLayer = worldLayers();
    c._context._data = data;
    // Without a chest bone the spine stays unset. The matching LookAt is filled in later by
    // buildSecondCharacter, as it hangs from the scene's camera.
    if (engine::Transform* chest = animator.boneTransform(HumanBone::Chest))
        c._context._weaponIK.Spine = &chest->gameObject();
    c._context._weaponIK.SpineRotation = {4, 8, 0};
    c._context._crossHairSetting = {nullptr, 36, 28, 84};

    auto& steps = root.add<dv::DVPlayerAudioHandler>();
    // Takes the first footstep clip, so the list must hold at least one.
    steps._footSteps = footstepClips().front();
}

}  // namespace

// The template is made on the first call and kept until the program ends, so callers may hold on
// to the reference.
const engine::Template& secondCharacterTemplate() {
    static const engine::Template t("Second Character", buildHer);
    return t;
}

// Does nothing while there is no current Input, so the input must exist before this is called.
void defineShooterButtons() {
    engine::Input* in = engine::Input::current();
    if (!in) return;
    using engine::Key;
    in->defineButton("Fire", {Key::MouseLeft, Key::LeftCtrl});
    in->defineButton("Interaction", {Key::E});
    in->defineButton("Reload", {Key::R});
    in->defineButton("Switch1", {Key::Digit1});
    in->defineButton("Switch2", {Key::Digit2});
    in->defineButton("Switch3", {Key::Digit3});
    in->defineButton("Switch4", {Key::Digit4});
    in->defineButton("Jump", {Key::Space});
}

// Layer names and buttons are registered before she is instantiated, so that they are in place
// when her components first run.
SecondCharacter buildSecondCharacter(engine::Scene& scene, Vec3 at, float yaw) {
    nameWeaponLayers();
    defineShooterButtons();
    SecondCharacter out;
    GameObject& her = scene.instantiate(secondCharacterTemplate(), at, engine::euler(0, yaw, 0));
    out.player = &her;

    // Parented to her, the camera goes when she goes, which also keeps the pointer handed to the
    // controller below valid for as long as she lives.
    GameObject& cam = scene.create("Shooter Camera", &her.transform());
    auto& v = cam.add<engine::VirtualCamera>();
    v.priority = 12;
    v.follow = her.child(kCameraRoot);
    v.body = engine::FollowMode::Shoulder;
    v.aim = engine::AimMode::PointOfView;
    v.shoulderOffset = {0.55f, 0.2f, -2.7f};
    v.fieldOfView = 56;
    // The vertical angle starts at 8 and stops at -55 and 60, while the horizontal one starts at
    // her own yaw, so the view opens along her heading, and wraps round at 180. The vertical speed
    // is negative so that the two mouse axes turn the view in opposite senses of angle.
    v.povVertical = {8, -55, 60, false, "Mouse Y", -0.17f};
    v.povHorizontal = {yaw, -180, 180, true, "Mouse X", 0.17f};
    v.wallRadius = 0.2f;
    // Her own layer is not in this mask, so her body doesn't count as a wall between the camera
    // and its target.
    v.wallLayers = worldLayers();
    out.aimCamera = &cam;

    auto* c = her.get<dv::DVThirdPersonController>();
    c->_context._camera = &v;
    // Her chest turns towards a point far down the line of sight.
    if (GameObject* eye = scene.findWithTag("MainCamera")) {
        // As a child of the main camera, 30 units along its forward axis, the target swings with
        // the view without any code to move it. If no object is tagged MainCamera, LookAt stays
        // unset.
        GameObject& target = scene.create("Shooter Aim Target", &eye->transform());
        target.transform().setLocalPosition({0, 0, 30});
        c->_context._weaponIK.LookAt = &target;
    }
    return out;
}

}  // namespace content
