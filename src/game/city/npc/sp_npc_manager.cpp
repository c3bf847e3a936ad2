/*
 * Keeps a crowd of pedestrians around the player and reuses their objects. One timed loop adds a
 * pedestrian while there is room, preferring spawn points outside the camera's view; another takes
 * back those that died or are too far away. The frame step steers angry pedestrians at the player
 * and calms scared ones that have arrived. Those in play are listed in `npcs` and those waiting in
 * `pool_`, so a release goes together with a removal from `npcs`.
 */
#include "game/city/npc/sp_npc_manager.hpp"

#include <algorithm>

#include "engine/math/random.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/npc/npc.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/stats/player_vitals.hpp"

namespace {
constexpr int kSpawnTries = 10;
constexpr float kDespawnPeriod = 2;
constexpr std::size_t kPoolMax = 10000;
/// Degrees per second an angry pedestrian turns to square up to the player.
constexpr float kSquareUpRate = 540;

/// A stopped agent no longer turns by itself: the attacker turns to face whom it hits.
void faceTowards(engine::Transform& t, const engine::Vec3& target) {
    engine::Vec3 to = target - t.position();
    // Without the height difference the pedestrian turns only about the vertical and does not tilt
    // towards a higher or lower target.
    to.y = 0;
    // Straight above or below there is no level direction left to look along.
    if (engine::length(to) < 1e-3f) return;
    // At 60 frames per second the limit is 540 / 60 = 9 degrees a frame, so a half turn takes 20
    // frames, a third of a second.
    t.setRotation(engine::rotateTowards(t.rotation(), engine::lookRotation(to),
                                        kSquareUpRate * engine::time().deltaTime));
}
}  // namespace

void SpNpcManager::onStart() {
    if (auto* cam = gameObject().scene().findWithTag("MainCamera"))
        mainCamera = engine::Ref<engine::Camera>(cam->get<engine::Camera>());
    navMeshFilter = NavMeshQueryFilter{engine::kAllNavAreas, 0};
    pool_.reserve(10);
    start(spawnLoop());
    start(despawnLoop());
    if (auto* hub = VantorEvent::vantor.get()) {
        hub->itsNight.subscribe([this] { isNight(); }, this);
        hub->itsDay.subscribe([this] { isDay(); }, this);
    }
}

void SpNpcManager::AddNPC(NPC& npc) {
    // A pedestrian made elsewhere hurts the same player as the crowd's own.
    if (!npc.playerV)
        if (auto* p = playerTransform.get()) npc.playerV = engine::Ref<PlayerVitals>(p->get<PlayerVitals>());
    // From here it is treated like the crowd's own: it counts towards maxNPCs and goes to the pool
    // once dead or too far away.
    npcs.emplace_back(npc);
}

// Hands out an inactive object, pooled or new, for the caller to place and switch on. Pool entries
// whose object is gone are dropped on the way. When the pool runs dry npcPrefab must not be empty,
// which spawnOne checks beforehand.
engine::GameObject& SpNpcManager::take() {
    while (!pool_.empty()) {
        engine::GameObject* o = pool_.back().get();
        pool_.pop_back();
        if (o) return *o;
    }
    const int i = engine::random().intRange(0, static_cast<int>(npcPrefab.size()) - 1);
    engine::GameObject& o = gameObject().scene().instantiate(*npcPrefab[static_cast<std::size_t>(i)]);
    o.transform().setLocalScale(engine::Vec3(height));
    o.setActive(false);
    return o;
}

void SpNpcManager::release(engine::GameObject& o) {
    // An object listed twice would let take hand the same pedestrian out for two places in the
    // crowd.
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

bool SpNpcManager::inView(const engine::Vec3& p) const {
    const engine::Camera* cam = mainCamera.get();
    // Without a camera no point counts as seen, so spawning goes on.
    if (!cam) return false;
    const engine::Vec3 v = cam->worldToViewportPoint(p);
    // Both axes run from 0 to 1 across the screen. The depth test is needed because a point behind
    // the camera, such as (0.5, 0.5, -3), can still fall inside that square.
    return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
}

// Makes up to ten random draws and stops at the first point that is out of view and near the
// navigation mesh. Each draw overwrites `picked`, so if none passes, the last existing point is
// returned, and the origin if there was none.
engine::Vec3 SpNpcManager::spawnPosition() {
    engine::Vec3 picked{0};
    if (spawnPoints.empty()) return picked;
    auto* nav = engine::Navigation::find();
    for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
        const int i = engine::random().intRange(0, static_cast<int>(spawnPoints.size()) - 1);
        engine::GameObject* point = spawnPoints[static_cast<std::size_t>(i)].get();
        if (!point) continue;
        picked = point->transform().position();
        if (inView(picked)) continue;
        if (nav &&
            nav->samplePosition(picked, spawnRadius, navMeshFilter.areaMask, navMeshFilter.agentTypeID))
            break;
    }
    return picked;
}

void SpNpcManager::spawnOne() {
    if (npcPrefab.empty() || spawnPoints.empty()) return;
    const engine::Vec3 at = spawnPosition();
    engine::GameObject& o = take();
    // Placed while still inactive, so it does not show up for a moment at the origin, where
    // release left it.
    o.transform().setPosition(at);
    o.setActive(true);
    NPC* npc = o.get<NPC>();
    if (!npc) return;
    // Taken again after dying or being hurt, a pedestrian is whole once more: one left scared or
    // angry far away would otherwise come back a blow from falling, its mark still up.
    if (npc->isDied || npc->health < npc->fullHealth()) npc->revive();
    npc->SetState(NPCState::Calm);
    if (auto* p = playerTransform.get()) npc->playerV = engine::Ref<PlayerVitals>(p->get<PlayerVitals>());
    npcs.emplace_back(*npc);
}

engine::Sequence SpNpcManager::spawnLoop() {
    for (;;) {
        // Entries whose object is gone still count here until the next despawn pass drops them.
        if (canSpawn && static_cast<int>(npcs.size()) < maxNPCs) spawnOne();
        co_await engine::seconds(spawnInterval);
    }
}

engine::Sequence SpNpcManager::despawnLoop() {
    for (;;) {
        co_await engine::seconds(kDespawnPeriod);
        const engine::GameObject* p = playerTransform.get();
        // Walking backwards lets erase shift only entries already visited: with four entries,
        // removing index 2 moves 3 down to 2, and the loop goes on at 1.
        for (std::size_t k = npcs.size(); k-- > 0;) {
            NPC* npc = npcs[k].get();
            if (!npc) {
                npcs.erase(npcs.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            // Without a player nobody counts as far, and only the dead are taken back.
            const bool far = p && engine::distance(npc->transform().position(), p->transform().position()) >
                                      despawnDistance;
            if (npc->isDied || far) {
                // Both steps belong together: an entry left in the list would keep its place under
                // maxNPCs and could be released a second time.
                release(npc->gameObject());
                npcs.erase(npcs.begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
    }
}

void SpNpcManager::onFrame() {
    const engine::GameObject* p = playerTransform.get();
    for (auto& ref : npcs) {
        NPC* npc = ref.get();
        if (!npc || !npc->isActiveAndEnabled()) continue;
        engine::NavAgent* agent = npc->GetNavMeshAgent();
        if (!agent) continue;
        if (p && npc->GetState() == NPCState::Angry) {
            const engine::Vec3 target = p->transform().position();
            const float d = engine::distance(npc->transform().position(), target);
            // Beyond this distance an angry pedestrian gets no new orders and keeps its last
            // destination.
            if (d <= npcChaseDistance) {
                agent->setDestination(target);
                // With a range of 2, at 1.5 m it halts, turns and strikes; at 3 m it follows. The
                // stop has to be lifted there, or it would stay rooted once the player steps back.
                if (d <= npc->attackRange) {
                    agent->setStopped(true);
                    faceTowards(npc->transform(), target);
                    npc->Attack();
                } else {
                    agent->setStopped(false);
                }
            }
        }
        if (agent->isOnNavMesh() && agent->remainingDistance() <= agent->stoppingDistance &&
            npc->GetState() == NPCState::Scared) {
            // With no spawn points it calms where it stands.
            if (!spawnPoints.empty()) agent->setDestination(spawnPosition());
            // Calming also brings back the walking speed and starts the delay after which the mark
            // is hidden.
            npc->SetState(NPCState::Calm);
        }
    }
}
