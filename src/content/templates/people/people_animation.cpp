/*
 * Assembles the animator controllers as small state graphs over the shared person and fight clips.
 * Each controller is built on its first request, kept in a static and given to everyone who asks,
 * so a change to one reaches all the people using it. The builders follow one order: declare
 * parameters, add states, join them with transitions, then call finish. Game code drives the
 * graphs through parameter names, and the clips call back through named events, so those strings
 * must match on both sides.
 */
#include "content/templates/people/people_animation.hpp"

#include <memory>

#include "content/art/person/fight_clips.hpp"
#include "content/art/person/person_clips.hpp"
#include "engine/anim/animator.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/scene/game_object.hpp"
#include "game/city/ai/base_state_machine.hpp"

namespace content {

namespace {

using engine::BlendTree;

/// Idle to walk to run by metres per second. The walk is kept in step over the town's walking
/// paces (1 to 1.5 m/s) and the run over its running paces, so feet stay put.
engine::BlendTreePtr paceTree(const char* parameter) {
    // The third value of an entry is the playback rate, the pace divided by the clip's natural
    // speed. If the walk's natural speed were 1.25, the entry at 0.5 would play at 0.4 and the one
    // at 1.6 at 1.28. Between 1.6 and 2.1 the walk blends into the run. The entries rise only
    // while the natural walk lies between 0.5 and 1.6 and the run above 2.1, so check this when
    // changing the clips.
    const PersonClips& c = personClips();
    const float walk = personWalkSpeed(), run = personRunSpeed();
    return BlendTree::linear(parameter, {{c.idle, 0},
                                         {c.walk, 0.5f, 0.5f / walk},
                                         {c.walk, walk},
                                         {c.walk, 1.6f, 1.6f / walk},
                                         {c.run, 2.1f, 2.1f / run},
                                         {c.run, run}});
}

/// A clip with a hit event added at its blow.
engine::ClipPtr withHit(const engine::ClipPtr& clip, const char* function, const std::any& hit = {}) {
    // The clip is shared, so the event goes on a copy; added to the original, it would fire
    // wherever else that clip is played. `hit` travels with the event and is empty unless the
    // caller gives one.
    auto c = std::make_shared<engine::AnimationClip>(*clip);
    c->addEvent(impactTime(clip), function).objectParameter = hit;
    c->finish();
    return c;
}

/// Falling from anywhere, by one of three bools.
void addDeaths(engine::AnimatorLayer& base) {
    // State and parameter share a name, and the controller must have declared all three bools
    // beforehand. The bool stays set after the fall, so toSelf(false) is what keeps the animation
    // from starting over. No transition leads back to walking: the dead stay down.
    const FightClips& f = fightClips();
    const std::pair<const char*, engine::ClipPtr> deaths[] = {
        {"Dead", f.dieBack}, {"Dead2", f.dieForward}, {"Dead3", f.dieSide}};
    for (auto& [name, clip] : deaths) {
        base.addState(name, clip);
        base.anyStateTo(name).when(name).seconds(0.12f).toSelf(false);
    }
}

}  // namespace

// Damage can break off a punch, while a flinch plays to 85% of its length before walking resumes.
// A new attack begins only from Locomotion.
engine::ControllerPtr pedestrianController() {
    static const engine::ControllerPtr c = [] {
        const FightClips& f = fightClips();
        auto ctl = std::make_shared<engine::AnimatorController>("pedestrian");
        ctl->addFloat("speed")
            .addTrigger("Damage")
            .addTrigger("attack")
            .addBool("Dead")
            .addBool("Dead2")
            .addBool("Dead3");
        auto& base = ctl->layer(0);
        base.addState("Locomotion", paceTree("speed"));
        base.addState("Hurt", f.flinch);
        // The event names the function to call at the blow, so the behaviour on the person has to
        // answer to exactly "DamageToPlayer".
        base.addState("Attack", withHit(f.punch, "DamageToPlayer"));
        base.state("Locomotion").transitionTo("Hurt").when("Damage").seconds(0.06f);
        base.state("Attack").transitionTo("Hurt").when("Damage").seconds(0.06f);
        base.state("Locomotion").transitionTo("Attack").when("attack").seconds(0.1f);
        base.state("Hurt").transitionTo("Locomotion").exitAt(0.85f).seconds(0.15f);
        base.state("Attack").transitionTo("Locomotion").exitAt(0.9f).seconds(0.15f);
        addDeaths(base);
        ctl->finish();
        return ctl;
    }();
    return c;
}

// Unlike a pedestrian, an officer flinches only from Locomotion, so a hit does not break off a
// blow or shove already begun. The strike and shove clips are used as they are, with no hit event
// added here.
engine::ControllerPtr officerController() {
    static const engine::ControllerPtr c = [] {
        const FightClips& f = fightClips();
        auto ctl = std::make_shared<engine::AnimatorController>("officer");
        ctl->addFloat("speed")
            .addTrigger("attack")
            .addTrigger("attack02")
            .addTrigger("Damage")
            .addBool("PickingBox")
            .addBool("Dead")
            .addBool("Dead2")
            .addBool("Dead3");
        auto& base = ctl->layer(0);
        base.addState("Locomotion", paceTree("speed"));
        base.addState("Strike", f.strike);
        base.addState("Shove", f.shove);
        base.addState("Hurt", f.flinch);
        base.state("Locomotion").transitionTo("Strike").when("attack").seconds(0.1f);
        base.state("Locomotion").transitionTo("Shove").when("attack02").seconds(0.1f);
        base.state("Locomotion").transitionTo("Hurt").when("Damage").seconds(0.06f);
        for (const char* s : {"Strike", "Shove", "Hurt"})
            base.state(s).transitionTo("Locomotion").exitAt(0.85f).seconds(0.15f);
        addDeaths(base);
        // Carrying has a layer of its own, masked to the upper body, so the legs go on walking
        // underneath. Its first state has no clip and leaves the arms to the base layer until
        // "PickingBox" is set.
        auto& carry = ctl->addLayer("Carry", 1);
        carry.mask = engine::AvatarMask::upperBody();
        carry.addState("Empty");
        carry.addState("Carry", personClips().carry);
        carry.state("Empty").transitionTo("Carry").when("PickingBox").seconds(0.25f);
        carry.state("Carry").transitionTo("Empty").whenNot("PickingBox").seconds(0.25f);
        ctl->finish();
        return ctl;
    }();
    return c;
}

// Death is a trigger here, not one of three bools, and there is a single way of falling.
engine::ControllerPtr fighterController() {
    static const engine::ControllerPtr c = [] {
        const FightClips& f = fightClips();
        const PersonClips& p = personClips();
        auto ctl = std::make_shared<engine::AnimatorController>("fighter");
        ctl->addFloat(AIConstants::Speed)
            .addTrigger(kJabTrigger)
            .addTrigger(kHookTrigger)
            .addTrigger(AIConstants::Dead)
            .addBool(AIConstants::IsAttacking);
        // Each hit is copied into its clip's event as a std::any, so the receiver has to ask for
        // exactly a MeleeAttack to get it out. The hook reaches wider than the jab and is marked
        // as heavy.
        MeleeAttack jab;
        jab.AttackPart = Dorvane::AIHelper::AttackPart::LeftHand;
        jab.AttackRadius = 0.45f;
        MeleeAttack hook;
        hook.AttackPart = Dorvane::AIHelper::AttackPart::RightHand;
        hook.AttackRadius = 0.55f;
        hook.IsHeavyAttack = true;
        auto& base = ctl->layer(0);
        // "speed" is the squared pace, capped at 1: anything from a jog up runs.
        base.addState(
            "Locomotion",
            BlendTree::linear(AIConstants::Speed, {{p.idle, 0}, {p.walk, 0.4f, 0.8f}, {p.run, 1, 0.85f}}));
        // The AttackEvent behaviour is attached to the two attack states alone, so it follows the
        // playing state and not the trigger that started it.
        base.addState("Jab", withHit(f.jab, "OnAttack", jab)).addBehaviour<AttackEvent>();
        base.addState("Hook", withHit(f.hook, "OnAttack", hook)).addBehaviour<AttackEvent>();
        base.addState("Death", f.dieBack);
        base.state("Locomotion").transitionTo("Jab").when(kJabTrigger).seconds(0.08f);
        base.state("Locomotion").transitionTo("Hook").when(kHookTrigger).seconds(0.1f);
        for (const char* s : {"Jab", "Hook"})
            base.state(s).transitionTo("Locomotion").exitAt(0.9f).seconds(0.12f);
        base.anyStateTo("Death").when(AIConstants::Dead).seconds(0.12f).toSelf(false);
        ctl->finish();
        return ctl;
    }();
    return c;
}

// The rate of the walk assumes a pace of 1, the movementSpeed that buildWalker sets; change the
// two together or the feet will slide.
engine::ControllerPtr waypointWalkerController() {
    static const engine::ControllerPtr c = [] {
        const PersonClips& p = personClips();
        auto ctl = std::make_shared<engine::AnimatorController>("waypoint walker");
        ctl->addFloat("vertical").addFloat("horizontal");
        auto& base = ctl->layer(0);
        // The walkers keep to 1 m/s: the walk slowed to match.
        base.addState("Locomotion",
                      BlendTree::linear("vertical", {{p.idle, 0}, {p.walk, 1, 1.0f / personWalkSpeed()}}));
        ctl->finish();
        return ctl;
    }();
    return c;
}

// A single state with no parameters: the hover plays from the start and nothing has to drive it.
engine::ControllerPtr ghostController() {
    static const engine::ControllerPtr c = [] {
        auto ctl = std::make_shared<engine::AnimatorController>("ghost");
        ctl->layer(0).addState("Hover", fightClips().hover);
        ctl->finish();
        return ctl;
    }();
    return c;
}

// Both components are looked up once, so they should be on the object before this one, as
// buildOfficer arranges.
void AgentPace::onCreate() {
    animator_ = engine::Ref<engine::Animator>(get<engine::Animator>());
    agent_ = engine::Ref<engine::NavAgent>(get<engine::NavAgent>());
}

// The length of the velocity is in metres per second, the unit paceTree expects. If either
// component is missing or gone, the frame passes without a change.
void AgentPace::onFrame() {
    if (auto* a = animator_.get())
        if (auto* n = agent_.get()) a->setFloat("speed", engine::length(n->velocity()));
}

}  // namespace content
