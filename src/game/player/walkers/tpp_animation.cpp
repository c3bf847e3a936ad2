/*
 * Each frame takes the velocity of one source, chosen by NPC, and writes its length as a share of
 * maxSpeed to the animator.
 */
#include "game/player/walkers/tpp_animation.hpp"

#include "engine/anim/animator.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

void TPP_Animation::onStart() {
    animator_ = get<engine::Animator>();
    rb_ = get<engine::Rigidbody>();
    // Looked up at start alone: if NPC is switched on later, agent_ stays empty and onFrame takes
    // the missing-part path.
    if (NPC) agent_ = get<engine::NavAgent>();
}

void TPP_Animation::onFrame() {
    engine::Animator* a = animator_.get();
    engine::Vec3 v(0);
    bool found = false;
    if (NPC) {
        if (auto* ag = agent_.get()) v = ag->velocity(), found = true;
    } else if (auto* b = rb_.get()) {
        v = b->velocity(), found = true;
    }
    if (!a || !found) {
        if (!toldMissing_)
            engine::logError("TPP_Animation on '{}': needs an animator and a {}", gameObject().name,
                             NPC ? "navigation agent" : "rigid body");
        toldMissing_ = true;
        return;
    }
    // At maxSpeed 5, a speed of 2.5 gives 0.5 and 7.5 gives 1.5, as nothing clamps it. The
    // vertical part counts too, so falling raises the value. maxSpeed must not be 0.
    a->setFloat("speed", glm::length(v) / maxSpeed);
}
