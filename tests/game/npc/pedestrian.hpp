/*
 * Builds one animator controller and one pedestrian template on first use and hands the same two
 * out afterwards, so pedestrians have their own components but share one state graph. The
 * parameter names and the clip's event name are the contract with the pedestrian code, which
 * drives the graph by them and is called back through the event. Changing either object in one
 * test would change it for later tests in the same run.
 */
#pragma once
// A pedestrian as the crowd makes it, with a small animator: a stand, a flinch, a punch whose
// event lands at 0.3 s, and three deaths.
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/npc/npc.hpp"
#include "game/npc/people_world.hpp"

inline engine::ControllerPtr pedestrianController() {
    static const engine::ControllerPtr c = [] {
        auto ctl = std::make_shared<engine::AnimatorController>("pedestrian");
        ctl->addFloat("speed")
            .addTrigger("Damage")
            .addTrigger("attack")
            .addBool("Dead")
            .addBool("Dead2")
            .addBool("Dead3");
        auto& base = ctl->layer(0);
        base.addState("Locomotion", stillClip("stand", 1, true));
        base.addState("Hurt", stillClip("flinch", 0.4f, false));
        base.addState("Attack", stillClip("punch", 0.6f, false, {{0.3f, "DamageToPlayer"}}));
        // Flinch and punch start from standing and return there by themselves, so neither leads
        // straight into the other.
        base.state("Locomotion").transitionTo("Hurt").when("Damage").seconds(0.05f);
        base.state("Locomotion").transitionTo("Attack").when("attack").seconds(0.05f);
        base.state("Hurt").transitionTo("Locomotion").exitAt(0.9f).seconds(0.05f);
        base.state("Attack").transitionTo("Locomotion").exitAt(0.95f).seconds(0.05f);
        for (const char* d : {"Dead", "Dead2", "Dead3"}) {
            base.addState(d, stillClip(d, 1, false));
            // The flag stays set after death, so without `toSelf(false)` the any-state transition
            // could keep re-entering the pose and restart it.
            base.anyStateTo(d).when(d).seconds(0.1f).toSelf(false);
        }
        return ctl;
    }();
    return c;
}

inline const engine::Template& pedestrianTemplate() {
    static const engine::Template t("Pedestrian", [](engine::GameObject& root) {
        auto& agent = root.add<engine::NavAgent>();
        agent.radius = 0.3f;
        agent.stoppingDistance = 1;
        root.add<engine::Animator>().setController(pedestrianController());
        auto& source = root.add<engine::AudioSource>();
        auto& npc = root.add<NPC>();
        auto& b = root.add<NPCBehavior>();
        b._audioSource = engine::Ref<engine::AudioSource>(source);
        // Both sounds are 800 zero samples: real clips to play, but silent.
        b._hurtSFX = {engine::AudioClip::fromSamples("ouch", 1, 8000, std::vector<float>(800, 0.0f))};
        b._DieSFX = engine::AudioClip::fromSamples("cry", 1, 8000, std::vector<float>(800, 0.0f));
        // A child of the body, so it moves and is destroyed with it; it starts hidden so that a
        // test can see a hit turn it on.
        auto& mark = root.scene().create("Mark", &root.transform());
        mark.setActive(false);
        npc.markObj = mark.ref();
    });
    return t;
}
