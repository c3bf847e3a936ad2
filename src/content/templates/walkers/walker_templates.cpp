/*
 * Builds the walkers in two halves that must agree: build functions put a body, a mover and an
 * animator on a root object, and controller functions make the blend trees and states those
 * animators play. A template function wraps one build function in a static Template, and running
 * it reaches the matching controller, which is made once and then shared. Paces link the halves:
 * the constant or clip speed given to a mover also scales the animation thresholds or the playback
 * rate, so changing one side alone makes the feet slide.
 */
#include "content/templates/walkers/walker_templates.hpp"

#include <memory>

#include "content/art/person/fight_clips.hpp"
#include "content/art/person/person.hpp"
#include "content/art/person/person_clips.hpp"
#include "content/templates/player/player_sounds.hpp"
#include "content/templates/player/player_template.hpp"
#include "content/templates/walkers/walker_clips.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/city/walkers/ped_spawners.hpp"
#include "game/player/walkers/character_aiming.hpp"
#include "game/player/walkers/character_locomotion.hpp"
#include "game/player/walkers/foot_steep.hpp"
#include "game/player/walkers/player_controller.hpp"
#include "game/player/walkers/player_move.hpp"
#include "game/player/walkers/tpp_animation.hpp"
#include "game/player/walkers/tpp_controller.hpp"

namespace content {

using engine::AnimatorController;
using engine::BlendTree;
using engine::ControllerPtr;

namespace {

/// Top speed of the rigid walker: the run clip's own pace, so its feet keep to the ground.
constexpr float kRigidTopSpeed = 3.4f;
/// The simple joystick walker's pace and its clip.
constexpr float kJoystickPace = 2.6f;

/// The person in the player's look, tagged as the player, on its animator.
engine::Animator& dress(engine::GameObject& root, ControllerPtr controller) {
    root.name = "Player";
    root.tag = "Player";
    dressPerson(root, playerLook());
    auto& a = root.add<engine::Animator>();
    // Moved in because this function owns its copy of the pointer; the controller itself stays
    // alive in the static of the function that made it.
    a.setController(std::move(controller));
    return a;
}

// Adds the kinematic walkers' mover, 4 cm taller than the look, and returns it so that a caller
// can link it to its own component.
engine::CharacterMover& capsule(engine::GameObject& root) {
    const float height = playerLook().height + 0.04f;
    auto& mover = root.add<engine::CharacterMover>();
    mover.radius = 0.28f;
    mover.height = height;
    // Half the height alone would put the capsule's bottom at the root's origin; the skin width
    // lifts it by just that much, so the feet and not the skin meet the ground.
    mover.center = {0, height * 0.5f + mover.skinWidth, 0};
    mover.stepOffset = 0.32f;
    return mover;
}

/// Any blow, from anywhere on the ground, and back to moving when it is done.
void blow(AnimatorController& c, const char* trigger, const char* state, engine::ClipPtr clip) {
    // Works on layer 0 and returns to a state called "Move", so the controller passed in needs
    // that state there and the trigger among its parameters.
    auto& base = c.layer(0);
    base.addState(state, std::move(clip));
    // With toSelf(false) a trigger raised again during the same blow does not restart it, while a
    // different blow can still cut in.
    base.anyStateTo(state).when(trigger).seconds(0.08f).toSelf(false);
    // No parameter guards the way back: at 92% of the clip the blend to moving starts by itself
    // and takes 0.15 s.
    base.state(state).transitionTo("Move").exitAt(0.92f).seconds(0.15f);
}

void buildRigidWalker(engine::GameObject& root) {
    dress(root, rigidWalkerController());
    // A capsule on a body that never tips over: it turns only as the walker steers it.
    const float height = playerLook().height + 0.04f;
    // A plain collider has no skin to allow for, so unlike in capsule() the centre is exactly half
    // the height and the bottom sits at the root's origin.
    auto& shape = root.add<engine::CapsuleCollider>();
    shape.radius = 0.28f;
    shape.height = height;
    shape.center = {0, height * 0.5f, 0};
    auto& body = root.add<engine::Rigidbody>();
    body.mass = 1;
    // Enough drag that a released walker comes to rest in about a second.
    body.drag = 4;
    // Only the two tipping axes are frozen. Y stays free, as the walker turns about it.
    body.constraints = engine::freeze::RotationX | engine::freeze::RotationZ;
    body.interpolation = engine::RigidbodyInterpolation::Interpolate;
    auto& walker = root.add<TPP_Controller>();
    // The same constant goes to the mover, to the animation feed below and into the thresholds of
    // rigidWalkerController(); all three have to change together.
    walker.maxSpeed = kRigidTopSpeed;
    walker.jumpForce = 5;
    walker.rotaionMulti = 8;
    root.add<TPP_Animation>().maxSpeed = kRigidTopSpeed;
    auto& steps = root.add<engine::AudioSource>();
    steps.spatialBlend = 1;
    steps.volume = 0.5f;
    root.add<FootSteep>().clips = footstepClips();
}

void buildRootMotionWalker(engine::GameObject& root) {
    auto& a = dress(root, rootMotionWalkerController());
    auto& walker = root.add<CharacterLocomotion>();
    // The locomotion component works through these two pointers, so the mover and the animator are
    // made first and linked here.
    walker.ch = &capsule(root);
    walker.animator = &a;
    walker.SmoothLocoMotion = true;
    walker.jumpHeight = 1.0f;
    walker.gravity = 20;
    walker.stepDown = 0.05f;
    walker.airControl = 2.5f;
    walker.jumpDamp = 0.5f;
    // Just past the capsule's skin: the walker is on the ground only when its feet are.
    walker.groundDetect = 0.15f;
    walker.groundLayer = engine::kAllLayers;
    root.add<CharacterAiming>().turnSpeed = 15;
}

void buildJoystickWalker(engine::GameObject& root) {
    dress(root, joystickWalkerController());
    capsule(root);
    // joystickWalkerController() divides this same pace by the run clip's speed to set the
    // playback rate.
    root.add<PlayerController>().moveSpeed = kJoystickPace;
}

// Uses the person's ordinary controller, so the pace is the walk clip's own and needs no scaling.
void buildKeyWalker(engine::GameObject& root) {
    dress(root, personController());
    capsule(root);
    root.add<PlayerMove>().movementSpeed = personWalkSpeed();
}

/// A townsman in a lungi and a checked shirt, unhurried.
PersonLook pathWalkerLook() {
    PersonLook look;
    look.body = BodyKind::Man;
    look.height = 1.66f;
    look.weight = 0.5f;
    look.skin = engine::Color::hex(0x8a5a3c);
    look.hair = HairStyle::Short;
    look.hairColor = engine::Color::hex(0x2a2420);
    look.facialHair = FacialHair::Beard;
    look.dress = Dress::Lungi;
    look.top = engine::Color::hex(0xc9d7c0);
    look.bottom = engine::Color::hex(0x3e5f8a);
    look.feet = Footwear::Sandals;
    return look;
}

/// The townsman's pace: the walk clip's own, so his feet keep to the ground.
float pathWalkerPace() { return personWalkSpeed() * pathWalkerLook().height / playerLook().height; }

ControllerPtr pathWalkerController() {
    static const ControllerPtr c = [] {
        auto ctl = std::make_shared<AnimatorController>("Path Walker");
        // "vertical" is the walker's own go or stop; the walk follows the measured speed.
        ctl->addFloat("speed").addFloat("vertical");
        const PersonClips& p = personClips();
        // The range ends at 1 with the plain walk: a speed of 0.5 is an even mix of standing and
        // walking, and no run follows.
        ctl->layer(0).addState("Move", BlendTree::linear("speed", {{p.idle, 0}, {p.walk, 1}}));
        ctl->finish();
        return ctl;
    }();
    return c;
}

// Does not go through dress(), which would name and tag him as the player and give him the
// player's look.
void buildPathWalker(engine::GameObject& root) {
    root.name = "Path Walker";
    dressPerson(root, pathWalkerLook());
    root.add<engine::Animator>().setController(pathWalkerController());
    auto& agent = root.add<engine::NavAgent>();
    // This pace and the feed's maxSpeed below are the same value, so the walk's end of the blend
    // tree belongs to the agent's full speed.
    agent.speed = pathWalkerPace();
    agent.radius = 0.3f;
    agent.height = 1.7f;
    agent.angularSpeed = 240;
    agent.acceleration = 4;
    auto& walk = root.add<Ped_Controller>();
    walk.minDistance = 1.2f;
    auto& feed = root.add<TPP_Animation>();
    feed.NPC = true;
    feed.maxSpeed = pathWalkerPace();
}

}  // namespace

// The "Move" state is added before the blows, since blow() links each of them back to it by name.
ControllerPtr rigidWalkerController() {
    static const ControllerPtr c = [] {
        auto ctl = std::make_shared<AnimatorController>("Rigid Walker");
        ctl->addFloat("speed").addTrigger("attack").addTrigger("attack2").addTrigger("attack4").addTrigger(
            "attack5");
        const WalkerClips& w = walkerClips();
        const PersonClips& p = personClips();
        const FightClips& f = fightClips();
        // Thresholds are clip paces as a share of the top speed. A walk of 1.7 m/s, for example,
        // would sit at 1.7 / 3.4 = 0.5, and a run of 3.4 m/s at 1.
        ctl->layer(0).addState("Move",
                               BlendTree::linear("speed", {{p.idle, 0},
                                                           {w.walkSteps, personWalkSpeed() / kRigidTopSpeed},
                                                           {w.runSteps, personRunSpeed() / kRigidTopSpeed}}));
        blow(*ctl, "attack", "Punch", f.punch);
        blow(*ctl, "attack2", "Kick", w.kick);
        blow(*ctl, "attack4", "Jab", f.jab);
        blow(*ctl, "attack5", "Hook", f.hook);
        ctl->finish();
        return ctl;
    }();
    return c;
}

ControllerPtr rootMotionWalkerController() {
    static const ControllerPtr c = [] {
        auto ctl = std::make_shared<AnimatorController>("Root Motion Walker");
        ctl->addFloat("InputX").addFloat("InputY").addBool("Jumping");
        const WalkerClips& w = walkerClips();
        const PersonClips& p = personClips();
        auto& base = ctl->layer(0);
        // The five clips form a cross with standing in the middle. An input of (0.5, 0.5) falls
        // between the right strafe and the forward walk, so diagonals are blends and have no clip
        // of their own.
        base.addState("Move", BlendTree::planar("InputX", "InputY",
                                                {{p.idle, {0, 0}},
                                                 {p.walk, {0, 1}},
                                                 {w.walkBack, {0, -1}},
                                                 {w.strafeRight, {1, 0}},
                                                 {w.strafeLeft, {-1, 0}}}));
        base.addState("Air", p.jumpAir);
        base.addState("Land", p.jumpLand);
        base.state("Move").transitionTo("Air").when("Jumping").seconds(0.1f);
        // The air clip holds for as long as "Jumping" stays true, however long the fall lasts.
        base.state("Air").transitionTo("Land").whenNot("Jumping").seconds(0.08f);
        // Landing goes back to moving at 60% of its clip with no condition. The air state is
        // entered from "Move" alone, so a new jump shows only after this step.
        base.state("Land").transitionTo("Move").exitAt(0.6f).seconds(0.2f);
        ctl->finish();
        return ctl;
    }();
    return c;
}

ControllerPtr joystickWalkerController() {
    static const ControllerPtr c = [] {
        auto ctl = std::make_shared<AnimatorController>("Joystick Walker");
        // "Move" and "Attack" each name both a parameter and a state; when() takes the parameter
        // and transitionTo() the state.
        ctl->addBool("Move").addTrigger("Attack");
        const PersonClips& p = personClips();
        auto& base = ctl->layer(0);
        base.addState("Idle", p.idle);
        // The run clip slowed to the walker's pace, so the feet keep to the ground.
        base.addState("Move", p.run).setSpeed(kJoystickPace / personRunSpeed());
        base.addState("Attack", fightClips().punch);
        base.state("Idle").transitionTo("Move").when("Move").seconds(0.15f);
        base.state("Move").transitionTo("Idle").whenNot("Move").seconds(0.2f);
        // The blow starts from "Idle" only: no transition leads from "Move" to "Attack", so a
        // moving walker has to stop first.
        base.state("Idle").transitionTo("Attack").when("Attack").seconds(0.08f);
        base.state("Attack").transitionTo("Idle").exitAt(0.92f).seconds(0.15f);
        ctl->finish();
        return ctl;
    }();
    return c;
}

// The static is made on the first call and lives until the program ends, so callers may keep the
// address of the template they get.
const engine::Template& rigidWalkerTemplate() {
    static const engine::Template t("Rigid Walker", buildRigidWalker);
    return t;
}
const engine::Template& rootMotionWalkerTemplate() {
    static const engine::Template t("Root Motion Walker", buildRootMotionWalker);
    return t;
}
const engine::Template& joystickWalkerTemplate() {
    static const engine::Template t("Joystick Walker", buildJoystickWalker);
    return t;
}
const engine::Template& pathWalkerTemplate() {
    static const engine::Template t("Path Walker", buildPathWalker);
    return t;
}
const engine::Template& keyWalkerTemplate() {
    static const engine::Template t("Key Walker", buildKeyWalker);
    return t;
}

}  // namespace content
