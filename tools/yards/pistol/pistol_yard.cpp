// yard-pistol: a walled range. W A S D walk (shift with W sprints), space jumps, the left mouse
// button fires the pistol and either button holds the aim camera. Plates on posts fall when
// shot; drums catch fire.
#include "yards/pistol/pistol_yard.hpp"

#include <memory>
#include <string>

#include "content/art/person/person.hpp"
#include "content/art/person/person_clips.hpp"
#include "content/art/town/props.hpp"
#include "content/scenes/city/bindings/fight_bindings.hpp"
#include "content/templates/player/player_animation.hpp"
#include "content/templates/player/player_template.hpp"
#include "content/templates/weapons/weapon_kit.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/particles.hpp"
#include "engine/ui/theme.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/player/pistol/ai_health.hpp"
#include "game/player/pistol/hand_gun.hpp"
#include "yards/yard_kit.hpp"

namespace yards {

using namespace engine;
using content::art::WeaponKind;

namespace {

// Sets up a shooting range and a player who can walk, aim and fire in it. The range, plates and
// drums come first, then the dressed player with an animator, then two cameras, the pistol in the
// hand, and the labels, which are finally handed to the GameManager. That order is needed: the
// hand bone is asked for only after the animator has its controller, and the pistol takes the main
// camera as its view. The blocks built here are placed by the middle of their base, so a height of
// 0 stands them on the ground.
GameObject& block(Scene& s, const std::string& name, Vec3 size, const MaterialPtr& m, Vec3 at) {
    GameObject& o = s.create(name);
    o.transform().setPosition(at + Vec3(0, size.y * 0.5f, 0));
    o.isStatic = true;
    Mesh mesh = art::box(size);
    art::shadeGround(mesh, -size.y * 0.5f, std::min(1.2f, size.y), 0.3f);
    o.add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), m);
    o.add<BoxCollider>().size = size;
    return o;
}

// The side walls are 40 long and centred at 4, so they run from -16 to 24 and reach past the back
// wall at 22, leaving no gap in the far corners.
void buildRange(Scene& s) {
    daylight(s, 40, 200, {40, 150, 0}, Color::hex(0xfff0d8), 1.3f);

    art::Painter sand(128, 128);
    sand.fill(Color::hex(0xc2a77c));
    sand.noise(8, 0.15f, 4, 3);
    auto ground = makeMaterial(std::make_shared<Texture>(sand.image()));
    ground->tiling = {10, 10};
    GameObject& g = s.create("Ground");
    g.isStatic = true;
    g.add<MeshRenderer>(std::make_shared<Mesh>(art::plane({60, 60})), ground);
    // The visible ground is a flat plane, so the collider is a slab 1 thick, sunk by half of that.
    // Its top lies level with the plane, and there is depth beneath the feet.
    auto& c = g.add<BoxCollider>();
    c.size = {60, 1, 60};
    c.center = {0, -0.5f, 0};
    art::Painter brick(128, 128);
    brick.bricks({32, 12}, 2, Color::hex(0xa65a3c), Color::hex(0xc2b39f));
    auto wall = makeMaterial(std::make_shared<Texture>(brick.image()));
    block(s, "Back Wall", {30, 3.5f, 0.5f}, wall, {0, 0, 22});
    block(s, "Side Wall", {0.5f, 2.5f, 40}, wall, {-15, 0, 4});
    block(s, "Side Wall", {0.5f, 2.5f, 40}, wall, {15, 0, 4});
    block(s, "Firing Line", {12, 0.9f, 0.4f}, makeMaterial(Color::hex(0x7a5334)), {0, 0, 2});
}

/// A steel plate on a post that falls when shot enough.
void plate(Scene& s, const std::string& name, Vec3 at) {
    const MaterialPtr post = makeMaterial(Color::hex(0x4a4a4a));
    // The post is 1.1 high. The plate's centre is at 1.4 and its radius is 0.3, so its lower edge
    // sits right on top of the post. Change one of these and the others must follow.
    block(s, name + " Post", {0.08f, 1.1f, 0.08f}, post, at);
    GameObject& p = s.create(name);
    p.transform().setPosition(at + Vec3(0, 1.4f, 0));
    auto steel = makeMaterial(Color::hex(0xd8d2c4));
    steel->specular = 0.5f;
    p.add<MeshRenderer>(std::make_shared<Mesh>(art::cylinder(0.3f, 0.04f, 20)), steel);
    // The cylinder is made lying flat, so a quarter turn stands it up to face the shooter. The
    // collider below is given in the plate's own unturned axes, which is why its thin side is y.
    p.transform().setRotation(euler(90, 0, 0));
    auto& c = p.add<BoxCollider>();
    c.size = {0.6f, 0.04f, 0.6f};
    // The health is on the plate alone. The post is a separate static object, so it is left
    // standing when the plate falls.
    p.add<AIHealth>().health = 20;
}

}  // namespace

void buildPistolYard(Scene& s) {
    buildRange(s);
    content::nameWeaponLayers();
    // The plates stand at -4, 0 and 4 across the range, named "Plate 1" to "Plate 3".
    for (int i = 0; i < 3; ++i) plate(s, "Plate " + std::to_string(i + 1), {-4.0f + 4.0f * i, 0, 14});
    int i = 0;
    for (Vec3 at : {Vec3(-6, 0, 9), Vec3(6, 0, 10)}) {
        GameObject& drum = s.create("Barrel");
        drum.transform().setPosition(at);
        static const std::vector<MaterialPtr> painted = {makeMaterial(Color::hex(0x3f6b4a))};
        // The mesh hangs on a child, while the "Barrel" object itself is what makeBurnable
        // receives, after its look is in place.
        auto& r = s.create("Barrel Look", &drum.transform()).add<MeshRenderer>();
        // The counter gives the first drum 60 and the second 61, so each asks propBarrel for a
        // different number.
        r.mesh = content::art::propBarrel(static_cast<std::uint32_t>(60 + i++)).near;
        r.materials = painted;
        content::city::makeBurnable(drum);
    }

    // The walker: the town's person with the prototype's animator parameters.
    GameObject& player = s.create("Player");
    player.tag = "Player";
    player.transform().setPosition({0, 0, -4});
    content::dressPerson(player, content::playerLook());
    // Works on a copy, so the parameters and the aim layer added here do not end up in the
    // controller that personController hands out.
    auto controller = std::make_shared<AnimatorController>(*content::personController());
    controller->addBool("Walk").addBool("Running").addBool("Idle").addBool("Aim").addTrigger("Reload");
    // While a mouse button is held the arms come up to the aim.
    auto& aimLayer = controller->addLayer("Aim", 1);
    // Limited to the upper body, so the legs keep walking while the arms aim.
    aimLayer.mask = AvatarMask::upperBody();
    aimLayer.addState("Lowered");
    aimLayer.addState("Aiming", content::aimClip());
    // The arms come up in 0.15 seconds and go down more slowly, in 0.25; both moves hang on the
    // one "Aim" flag.
    aimLayer.state("Lowered").transitionTo("Aiming").when("Aim").seconds(0.15f);
    aimLayer.state("Aiming").transitionTo("Lowered").whenNot("Aim").seconds(0.25f);
    // Called after the last layer and transition have been added, and before the animator is given
    // the controller.
    controller->finish();
    auto& anim = player.add<Animator>();
    anim.setController(controller);
    auto& mover = player.add<CharacterMover>();
    mover.radius = 0.28f;
    mover.height = 1.74f;
    // Half of the 1.74 height is 0.87, so a centre at 0.89 leaves the bottom of the mover 0.02
    // above the player's origin.
    mover.center = {0, 0.89f, 0};
    GameObject& feet = s.create("Surface Check", &player.transform());
    feet.transform().setLocalPosition({0, 0.05f, 0});
    auto& walker = player.add<VantorPlayerController>();
    walker.surfaceCheck = &feet;
    // Measured from a point 0.05 above the feet, so the check reaches 0.15 below them. The mask
    // beneath limits it to layer 0, so ground moved to another layer would no longer count.
    walker.surfaceDictance = 0.2f;
    walker.surfaceMask = layerBit(0);
    walker.playerSpeed = 2.2f;

    // Cameras: behind the shoulder, and closer while aiming.
    GameObject& eye = s.create("Main Camera");
    eye.tag = "MainCamera";
    eye.add<Camera>().fieldOfView = 58;
    eye.add<CameraBrain>().defaultBlend = {CameraBlend::Style::EaseInOut, 0.25f};
    eye.add<AudioListener>();
    GameObject& tpp = s.create("Third Person Camera");
    auto& follow = tpp.add<VirtualCamera>();
    follow.follow = &player;
    follow.body = FollowMode::Offset;
    follow.followOffset = {0.6f, 2.0f, -3.6f};
    follow.lookAtOffset = {0.5f, 1.5f, 0};
    GameObject& aim = s.create("Aim Camera");
    // Follows the same player as the shoulder camera but sits 1.6 behind instead of 3.6, with a
    // field of view of 45 against 58. It starts inactive, so the wider view comes first, and
    // SwitchCamera is given both objects.
    auto& close = aim.add<VirtualCamera>();
    close.priority = 11;
    close.follow = &player;
    close.body = FollowMode::Offset;
    close.followOffset = {0.55f, 1.65f, -1.6f};
    close.lookAtOffset = {0.45f, 1.55f, 6};
    close.fieldOfView = 45;
    aim.setActive(false);
    walker.playerCamera = &eye;
    auto& switcher = player.add<SwitchCamera>();
    switcher.AimCam = &aim;
    switcher.TPPCam = &tpp;

    // The pistol, in the right hand; shots go down the middle of the view.
    Transform* hand = anim.boneTransform(HumanBone::RightHand);
    GameObject& grip = s.create("Pistol Grip", hand ? hand : &player.transform());
    grip.transform().setLocalPosition({0, -0.075f, 0.025f});
    grip.transform().setLocalEulerAngles({90, 0, 0});
    GameObject& gun = content::weaponLook(grip, WeaponKind::Pistol);
    gun.add<AudioSource>().spatialBlend = 0.4f;
    auto& pistol = gun.add<HandGun>();
    // The pistol is given the main camera and not one of the two virtual ones, so its view stays
    // right whichever of them is in use.
    pistol.cam = &eye;
    const content::WeaponSounds& sounds = content::weaponSounds();
    pistol.shootSFX = sounds.pistolShot;
    pistol.reloadSFX = sounds.reloadStart;
    pistol.reloadSFX2 = sounds.reloadEnd;
    pistol.blankShoot = sounds.dryFire;
    pistol.metalEffect = &content::impactSparksTemplate();
    GameObject& muzzle = s.create("Muzzle", &gun.transform());
    muzzle.transform().setLocalPosition({0, 0.04f, 0.2f});
    muzzle.add<MuzzleEffect>();
    pistol.muzzleFlash = &content::addMuzzleFlash(muzzle);

    // The hub's labels: rounds, magazines, the status line and the ammo-out notice.
    GameObject& canvas = ui::theme::canvas(s, "Pistol Canvas", 10);
    GameObject& card = ui::theme::card(canvas, "Pistol Panel", {260, 120});
    ui::rectOf(card).place({1, 1}, {260, 120}, {-32, -32});
    auto& ammo = ui::theme::label(card, "Ammo", "Ammo 0", 30, ui::HAlign::Left);
    ui::rectOf(ammo.gameObject()).place({0, 1}, {230, 40}, {18, -12});
    auto& mags = ui::theme::label(card, "Mags", "Mag 0", 24, ui::HAlign::Left);
    ui::rectOf(mags.gameObject()).place({0, 1}, {230, 34}, {18, -58});
    auto& status = ui::theme::label(canvas, "Status", "", 24, ui::HAlign::Center);
    ui::rectOf(status.gameObject()).place({0.5f, 0}, {600, 40}, {0, 40});
    GameObject& out = ui::theme::card(canvas, "Ammo Out Notice", {320, 70});
    ui::rectOf(out).place({0.5f, 0.5f}, {320, 70}, {0, 120});
    auto& outText = ui::theme::label(out, "Ammo Out Text", "Out of ammunition", 28, ui::HAlign::Center);
    ui::rectOf(outText.gameObject()).stretch();
    outText.color = ui::theme::current().refusal;
    // Hidden at the start; the hub gets the notice as ammoout.
    out.setActive(false);
    GameObject& cross = ui::makeElement(canvas, "Crosshair");
    ui::rectOf(cross).place({0.5f, 0.5f}, {6, 6});
    auto& dot = cross.add<ui::ImageView>();
    // A radius of 3 on a 6 by 6 square rounds it into a dot. It is kept out of raycasts so that
    // the middle of the screen does not swallow clicks.
    dot.cornerRadius = 3;
    dot.raycastTarget = false;

    // Made last because its fields point at the player and at labels built above. The texts given
    // to those labels are only what they show until something writes to them.
    auto& hub = s.create("Scene Hub").add<GameManager>();
    hub.player = &player;
    hub.ammo_tmp = &ammo;
    hub.mag_tmp = &mags;
    hub.status = &status;
    hub.ammoout = &out;
    hub.GiftClaimed = true;
    s.create("Firing Point").transform().setPosition({0, 0, 0});
}

}  // namespace yards
