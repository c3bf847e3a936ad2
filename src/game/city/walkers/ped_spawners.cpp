/*
 * Fills the streets with walkers and keeps their number in bounds. Both spawners place a walker
 * through `seat`, which draws one of the spawner's children as its start. The population spawner
 * works in sweeps: it first adds walkers for gates near the camera, then drops the distant ones,
 * to the pool or for good. The path walker at the end is independent of the spawners and steers a
 * navigation agent from point to point.
 */
#include "game/city/walkers/ped_spawners.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/walkers/waypoints.hpp"

namespace {
constexpr std::size_t kPoolMax = 10000;

/// Puts a walker on a waypoint of the spawner.
void seat(engine::GameObject& walker, engine::GameObject& spawner) {
    engine::Transform* at = drawSpawnWaypoint(spawner);
    if (!at) return;
    // The waypoint and the position come from the same child, so the walker's chain begins where
    // it stands. This also gives a pooled walker a fresh start.
    if (auto* nav = walker.get<WaypointNavigator>())
        nav->currentWaypoint = engine::Ref<NPCWaypoint>(at->gameObject().get<NPCWaypoint>());
    walker.transform().setPosition(at->position());
}
}  // namespace

engine::Transform* drawSpawnWaypoint(engine::GameObject& spawner) {
    const auto& children = spawner.transform().children();
    if (children.empty()) return nullptr;
    // The size becomes an int before the subtraction, as an unsigned 1 - 2 would wrap round. Five
    // children give indices 0 to 3; one or two give only 0.
    const int last = std::max(0, static_cast<int>(children.size()) - 2);
    return children[static_cast<std::size_t>(engine::random().intRange(0, last))];
}

// --- PedSpawner -----------------------------------------------------------------------------

void PedSpawner::onStart() { start(spawn()); }

engine::Sequence PedSpawner::spawn() {
    for (int i = 0; i < pedsToSpawn; ++i) {
        if (pedPrefab) seat(gameObject().scene().instantiate(*pedPrefab), gameObject());
        // One walker per frame spreads the cost of making them.
        co_await engine::nextFrame();
    }
}

// --- PedSpawnerPRO --------------------------------------------------------------------------

void PedSpawnerPRO::onStart() {
    pool_.reserve(10);
    // The loop waits before it sweeps, so this call fills the street at the start.
    sweep();
    start(sweepLoop());
}

engine::Sequence PedSpawnerPRO::sweepLoop() {
    for (;;) {
        co_await engine::seconds(time);
        sweep();
    }
}

void PedSpawnerPRO::sweep() {
    const engine::GameObject* cam = _camera.get();
    if (!cam) return;
    const engine::Vec3 eye = cam->transform().position();
    for (std::size_t i = 0; i < Waypoint.size(); i += 3) {
        engine::GameObject* gate = Waypoint[i].get();
        if (!gate) continue;
        // Counted anew for each gate, because `spawnOne` adds to the list and walkers destroyed
        // elsewhere leave empty references until the loop below. With a limit of 20, a count of 20
        // still passes and makes 21; the next gate is then refused.
        const int living = static_cast<int>(std::count_if(
            spawnedAi.begin(), spawnedAi.end(), [](const auto& r) { return static_cast<bool>(r); }));
        if (living <= totalPopulationMax &&
            engine::distance(gate->transform().position(), eye) <= maxDistance)
            spawnOne();
    }
    // Runs backwards so that erasing an entry does not shift the ones still to be visited.
    for (std::size_t k = spawnedAi.size(); k-- > 0;) {
        engine::GameObject* o = spawnedAi[k].get();
        if (o && engine::distance(o->transform().position(), eye) < maxDistance) continue;
        spawnedAi.erase(spawnedAi.begin() + static_cast<std::ptrdiff_t>(k));
        if (!o) continue;
        if (ObjectPooling)
            giveToPool(*o);
        else
            gameObject().scene().destroy(*o);
    }
    totalAi = static_cast<int>(spawnedAi.size());
}

// Needs a non-empty `peds`, which `spawnOne` checks before any path leads here.
engine::GameObject& PedSpawnerPRO::make() {
    const int i = engine::random().intRange(0, static_cast<int>(peds.size()) - 1);
    engine::GameObject& o = gameObject().scene().instantiate(*peds[static_cast<std::size_t>(i)]);
    o.transform().setLocalScale(engine::Vec3(height));
    return o;
}

engine::GameObject& PedSpawnerPRO::takeFromPool() {
    while (!pool_.empty()) {
        // Takes the walker released last. References whose object was destroyed while pooled are
        // discarded, and an exhausted pool falls back to making a new one.
        engine::GameObject* o = pool_.back().get();
        pool_.pop_back();
        if (o) {
            o->setActive(true);
            return *o;
        }
    }
    return make();
}

void PedSpawnerPRO::giveToPool(engine::GameObject& o) {
    // A walker pooled twice could be handed out twice, so a repeated release is logged and
    // ignored.
    for (auto& r : pool_)
        if (r.get() == &o) {
            engine::logError("Trying to release an object that has already been released to the pool.");
            return;
        }
    o.transform().setPosition(engine::Vec3(0));
    o.setActive(false);
    if (pool_.size() >= kPoolMax) {
        gameObject().scene().destroy(o);
        return;
    }
    pool_.emplace_back(o);
}

void PedSpawnerPRO::spawnOne() {
    if (peds.empty()) return;
    engine::GameObject& o = ObjectPooling ? takeFromPool() : make();
    seat(o, gameObject());
    spawnedAi.emplace_back(o);
}

// --- Ped_Controller -------------------------------------------------------------------------

void Ped_Controller::onStart() {
    agent_ = engine::Ref<engine::NavAgent>(get<engine::NavAgent>());
    animator_ = engine::Ref<engine::Animator>(get<engine::Animator>());
    if (auto* path = PATH.get())
        for (engine::Transform* t : path->transform().children()) points_.push_back(t->gameObject().ref());
}

void Ped_Controller::onFrame() {
    if (points_.empty()) return;
    // `index` is public and may be set out of range, so it is brought back before it is used.
    if (index < 0 || index >= static_cast<int>(points_.size())) index = 0;
    engine::GameObject* point = points_[static_cast<std::size_t>(index)].get();
    if (point && engine::distance(transform().position(), point->transform().position()) < minDistance) {
        // Wraps round at the end: with four points, 3 is followed by 0.
        index = (index + 1) % static_cast<int>(points_.size());
        point = points_[static_cast<std::size_t>(index)].get();
    }
    auto* agent = agent_.get();
    if (!agent || !point) return;
    agent->setDestination(point->transform().position());
    if (auto* a = animator_.get()) a->setFloat("vertical", agent->isStopped() ? 0.0f : 1.0f);
}
