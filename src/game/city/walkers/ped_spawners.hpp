#pragma once
/// What fills the waypoint chains: `PedSpawner` makes a fixed number of walkers once;
/// `PedSpawnerPRO` keeps a population near a camera, making walkers (optionally from a pool) while
/// its gate points are near and removing those that are far. The waypoints are the spawner's
/// children. `Ped_Controller` is a simpler walker that loops round a path on the navigation mesh.
#include <vector>

#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class NavAgent;
class Template;
class Transform;
}  // namespace engine

class PedSpawner : public engine::Component {
public:
    const engine::Template* pedPrefab = nullptr;
    int pedsToSpawn = 0;

private:
    void onStart() override;
    engine::Sequence spawn();
};

class PedSpawnerPRO : public engine::Component {
public:
    /// Reuse walkers through a pool instead of making and destroying them.
    bool ObjectPooling = false;
    /// Gate points: every third one near the camera lets one walker be made per sweep.
    std::vector<engine::Ref<engine::GameObject>> Waypoint;
    /// Seconds between population sweeps.
    float time = 2;
    std::vector<const engine::Template*> peds;
    /// Where distances are measured from.
    engine::Ref<engine::GameObject> _camera;
    /// The population limit (the count is tested before each spawn, so it may reach one more).
    int totalPopulationMax = 20;
    /// Spawn and removal distance, metres.
    float maxDistance = 100;
    /// The population after the last sweep.
    int totalAi = 0;
    std::vector<engine::Ref<engine::GameObject>> spawnedAi;
    /// Uniform scale of each walker made.
    float height = 0.9f;

    /// One sweep: spawn at the near gate points, remove the far walkers, count.
    void sweep();

private:
    void onStart() override;
    engine::Sequence sweepLoop();
    void spawnOne();
    engine::GameObject& make();
    engine::GameObject& takeFromPool();
    void giveToPool(engine::GameObject& o);

    std::vector<engine::Ref<engine::GameObject>> pool_;
};

/// A walker that loops through the children of `PATH` with a navigation agent.
class Ped_Controller : public engine::Component {
public:
    engine::Ref<engine::GameObject> PATH;
    /// The point walked to.
    int index = 0;
    /// Reach radius, metres.
    float minDistance = 10;

private:
    void onStart() override;
    void onFrame() override;

    std::vector<engine::Ref<engine::GameObject>> points_;
    engine::Ref<engine::NavAgent> agent_;
    engine::Ref<engine::Animator> animator_;
};

/// A child of the spawner's object, drawn among all but the last (the only one when alone).
engine::Transform* drawSpawnWaypoint(engine::GameObject& spawner);
