#pragma once
/// The crowd: a pool of pedestrians spawned by day, one every few seconds, at spawn points the
/// camera does not see; those that died or wandered far from the player are taken back. Angry
/// pedestrians near the player chase and hit them; scared ones that reach safety calm down.
#include <cstdint>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Camera;
class Template;
class Transform;
}  // namespace engine

class NPC;

/// Which navigation areas and agent type the crowd's mesh queries use.
struct NavMeshQueryFilter {
    std::uint32_t areaMask = engine::kAllNavAreas;
    int agentTypeID = 0;
};

class SpNpcManager : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    NavMeshQueryFilter navMeshFilter;
    bool InitialSpawns = false;
    /// Pedestrian templates, one drawn for each new pooled object.
    std::vector<const engine::Template*> npcPrefab;
    /// Most pedestrians managed at once.
    int maxNPCs = 50;
    /// Metres within which a spawn point must reach the navigation mesh.
    float spawnRadius = 10;
    /// The player, who also carries the `PlayerVitals`.
    engine::Ref<engine::GameObject> playerTransform;
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;
    /// Seconds between spawn cycles.
    float spawnInterval = 5;
    /// Metres from the player beyond which a pedestrian is taken back.
    float despawnDistance = 50;
    /// Metres within which an angry pedestrian chases the player.
    float npcChaseDistance = 20;
    /// Uniform scale of each new pedestrian.
    float height = 0.9f;
    /// Day: spawning allowed.
    bool canSpawn = true;
    int poolSize = 10;
    /// The managed pedestrians.
    std::vector<engine::Ref<NPC>> npcs;

    /// Adds a pedestrian made elsewhere (a customer leaving the shop), even when the list is full.
    void AddNPC(NPC& npc);
    /// Day and night, from the event hub.
    void isNight() { canSpawn = false; }
    void isDay() { canSpawn = true; }

    /// Pooled objects waiting to be reused.
    int pooledCount() const { return static_cast<int>(pool_.size()); }
    /// Where the next pedestrian would appear (the origin with no spawn points; public for the
    /// crowd's tests).
    engine::Vec3 spawnPosition();

private:
    void onStart() override;
    void onFrame() override;
    engine::Sequence spawnLoop();
    engine::Sequence despawnLoop();
    void spawnOne();
    engine::GameObject& take();
    void release(engine::GameObject& o);
    bool inView(const engine::Vec3& p) const;

    std::vector<engine::Ref<engine::GameObject>> pool_;
};
