#include "content/templates/player/player_template.hpp"

#include "content/art/person/person.hpp"
#include "content/templates/player/player_actions.hpp"
#include "content/templates/player/player_animation.hpp"
#include "content/templates/player/player_sounds.hpp"
#include "engine/anim/animator.hpp"
#include "engine/physics/character_mover.hpp"
#include "game/player/input/player_input.hpp"
#include "game/player/input/trailkit_inputs.hpp"
#include "game/player/interaction/zt4_interacter.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"
#include "game/player/walker/third_person_controller.hpp"

namespace content {

PersonLook playerLook() {
    PersonLook look;
    look.body = BodyKind::Man;
    look.height = 1.70f;
    look.weight = 0.35f;
    look.skin = engine::Color::hex(0x9C6542);
    look.hair = HairStyle::Side;
    look.hairColor = engine::Color::hex(0x15100D);
    look.facialHair = FacialHair::Moustache;
    look.dress = Dress::ShirtTrousers;
    look.top = engine::Color::hex(0xD8E4EE);
    look.bottom = engine::Color::hex(0x35475E);
    look.accent = engine::Color::hex(0xC9962F);
    look.untucked = true;
    look.feet = Footwear::Sandals;
    look.footwearColor = engine::Color::hex(0x5A3B25);
    return look;
}

namespace {

void buildPlayer(engine::GameObject& root) {
    root.name = "Player";
    root.tag = "Player";
    const PersonLook look = playerLook();
    dressPerson(root, look);

    auto& animator = root.add<engine::Animator>();
    animator.setController(playerController());

    // A capsule a little narrower than the shoulders, so doorways and market lanes let it by.
    auto& mover = root.add<engine::CharacterMover>();
    mover.radius = 0.28f;
    mover.height = look.height + 0.04f;
    mover.center = {0, mover.height * 0.5f + mover.skinWidth, 0};
    mover.stepOffset = 0.32f;
    mover.slopeLimit = 46;

    auto& input = root.add<PlayerInput>();
    input.actions = playerActions();
    // The pointer stays free: dragging turns the view, and taps reach the interface.
    root.add<TrailkitInputs>().cursorLocked = false;

    engine::Scene& scene = root.scene();
    engine::GameObject& cameraRoot = scene.create(kPlayerCameraRoot, &root.transform());
    cameraRoot.transform().setLocalPosition({0, look.height - 0.25f, 0});
    // The follow camera rides this pivot: tipped down a little from the root, so a level view
    // shows the street ahead and the player's feet.
    engine::GameObject& pivot = scene.create(kPlayerCameraPivot, &cameraRoot.transform());
    pivot.transform().setLocalRotation(engine::euler(kCameraTilt, 0, 0));
    // The interaction ray runs down the middle of the view: what the player looks at is what a
    // press uses. It starts level with the player, on the follow camera's line of sight, so it
    // reaches as far past the player wherever the camera is.
    engine::GameObject& eye = scene.create(kInteractorSource, &pivot.transform());
    eye.transform().setLocalPosition({kShoulderOffset.x, kShoulderOffset.y, 0});

    auto& walker = root.add<ThirdPersonController>();
    walker.GroundLayers = engine::kAllLayers;
    walker.ViewrigCameraTarget = &cameraRoot;
    walker.FootstepAudioClips = footstepClips();
    walker.LandingAudioClip = landingClip();
    walker.FootstepAudioVolume = 0.5f;

    root.add<CineVirtualCamera>()._CameraRoot = &cameraRoot;

    auto& ray = root.add<ZT4_Interacter>();
    ray.InteractorSource = &eye;
    ray.InteractRange = kInteractRange;
    ray.layermask = engine::kAllLayers;
}

}  // namespace

const engine::Template& playerTemplate() {
    static const engine::Template t("Player", buildPlayer);
    return t;
}

}  // namespace content
