/*
 * Moves walkers along linked waypoints through two components that call each other. The controller
 * steps towards its destination and, once close enough, calls the navigator's `CheckDestination`;
 * the navigator picks a waypoint and answers with `SetDestination`, which starts the next leg.
 * `reachedDestination` is the signal they share.
 */
#include "game/city/walkers/waypoints.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"

engine::Vec3 NPCWaypoint::GetPosition() const {
    const engine::Vec3 p = transform().position();
    const engine::Vec3 r = transform().right();
    // The ends lie half the width to either side: width 4 gives points up to 2 from the centre.
    // The random spread keeps walkers from treading one line.
    const engine::Vec3 minBound = p + r * (width / 2);
    const engine::Vec3 maxBound = p - r * (width / 2);
    return engine::lerp(minBound, maxBound, engine::random().value());
}

void WaypointNavigator::onCreate() {
    controller = engine::Ref<AiNavigationController>(get<AiNavigationController>());
}

void WaypointNavigator::onStart() {
    direction = static_cast<int>(std::nearbyint(engine::random().value()));  // 0.5 rounds to even: 0
    if (auto* w = currentWaypoint.get())
        if (auto* c = controller.get()) c->SetDestination(w->GetPosition());
}

void WaypointNavigator::CheckDestination() {
    NPCWaypoint* here = currentWaypoint.get();
    if (!here) {
        gameObject().scene().destroy(gameObject());
        return;
    }
    AiNavigationController* c = controller.get();
    if (!c || !c->reachedDestination) return;

    auto& rnd = engine::random();
    NPCWaypoint* next = nullptr;
    // The chance is rolled only where branches exist. Taking a branch leaves `direction` as it
    // was, so the walker goes on the same way along the new chain.
    const bool branch = !here->bracnhes.empty() && rnd.value() <= here->branchRatio;
    if (branch) {
        // The last branch of two or more is never drawn.
        const int last = static_cast<int>(here->bracnhes.size()) - 1;
        next = here->bracnhes[static_cast<std::size_t>(rnd.intRange(0, std::max(0, last - 1)))].get();
    } else if (direction == 0) {
        if (here->nextWaypoint) {
            next = here->nextWaypoint.get();
        } else {
            // At a chain's end the walker turns round, and the flipped direction keeps it going
            // back on later arrivals.
            next = here->previousWaypoint.get();
            direction = 1;
        }
    } else {
        if (here->previousWaypoint) {
            next = here->previousWaypoint.get();
        } else {
            next = here->nextWaypoint.get();
            direction = 0;
        }
    }
    // A lone waypoint without neighbours gives none here. The controller gets no new destination,
    // and the next call finds the reference empty and removes the walker.
    currentWaypoint = engine::Ref<NPCWaypoint>(next);
    if (next) c->SetDestination(next->GetPosition());
}

void AiNavigationController::onCreate() {
    animator_ = engine::Ref<engine::Animator>(get<engine::Animator>());
}

void AiNavigationController::onStart() {
    navigator_ = engine::Ref<WaypointNavigator>(get<WaypointNavigator>());
}

void AiNavigationController::SetDestination(engine::Vec3 to) {
    destination = to;
    reachedDestination = false;
}

void AiNavigationController::onPhysicsStep() {
    engine::Transform& t = transform();
    const engine::Vec3 here = t.position();
    const engine::Vec3 gap = destination - here;
    if (glm::dot(gap, gap) < 1e-10f) return;
    const float dt = engine::time().deltaTime;

    engine::Vec3 d = gap;
    // Height is left out, so a waypoint above or below the walker can still be reached and the
    // walker stays upright.
    d.y = 0;
    if (engine::length(d) >= stopDistance) {
        reachedDestination = false;
        t.setRotation(engine::rotateTowards(t.rotation(), engine::lookRotation(d), rotationSpeed * dt));
        // Steps along its own facing after a limited turn, so it walks in a curve. At the default
        // speeds a step of 0.02 seconds turns at most 2 degrees and advances 0.02.
        t.setPosition(here + t.forward() * (movementSpeed * dt));
    } else {
        // Set before the call, because `CheckDestination` returns at once while this is false.
        reachedDestination = true;
        if (auto* n = navigator_.get()) n->CheckDestination();
    }

    engine::Vec3 v = (t.position() - lastPosition) / dt;
    v.y = 0;
    // Tiny movements count as standing, which also avoids dividing by a zero length.
    v = engine::length(v) <= 1e-5f ? engine::Vec3(0) : v / engine::length(v);
    if (auto* a = animator_.get()) {
        a->setFloat("vertical", glm::dot(v, t.forward()) == 0 ? 0.0f : 1.0f);
        a->setFloat("horizontal", 0);
    }
    lastPosition = t.position();
}
