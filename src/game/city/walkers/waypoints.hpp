#pragma once
/// The second pedestrian system: walkers that follow hand-placed waypoint chains along the
/// pavements, turning and stepping without physics or the navigation mesh. A waypoint knows its
/// neighbours, its breadth and its branches; each walker's navigator picks the next waypoint and
/// its controller walks there.
#include <vector>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
}

class AiNavigationController;

class NPCWaypoint : public engine::Component {
public:
    /// Before and after this one in its chain; empty at the chain's ends.
    engine::Ref<NPCWaypoint> previousWaypoint;
    engine::Ref<NPCWaypoint> nextWaypoint;
    /// Breadth of the walkway across the waypoint (along its right), metres 0 to 5.
    float width = 1;
    /// Waypoints a walker may turn off to.
    std::vector<engine::Ref<NPCWaypoint>> bracnhes;
    /// Chance of taking a branch on arrival, 0 to 1.
    float branchRatio = 0.5f;

    /// A random point across the walkway at this waypoint.
    engine::Vec3 GetPosition() const;
};

/// Chooses where a walker goes next.
class WaypointNavigator : public engine::Component {
public:
    /// The waypoint walked to; set by the spawner before the walker starts.
    engine::Ref<NPCWaypoint> currentWaypoint;
    /// 0 along the next waypoints, 1 along the previous ones.
    int direction = 0;
    engine::Ref<AiNavigationController> controller;

    /// On arrival: the next waypoint along the chain, or a branch, or back at a chain's end. A
    /// walker left without a waypoint is removed.
    void CheckDestination();

private:
    void onCreate() override;
    void onStart() override;
};

/// Turns and moves the walker straight at its destination each physics step.
class AiNavigationController : public engine::Component {
public:
    /// Metres per second.
    float movementSpeed = 1;
    /// Degrees per second.
    float rotationSpeed = 100;
    /// Horizontal distance at which the destination counts as reached.
    float stopDistance = 1;
    engine::Vec3 destination{0};
    engine::Vec3 lastPosition{0};
    /// The destination was reached in this step.
    bool reachedDestination = false;

    void SetDestination(engine::Vec3 destination);

private:
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

    engine::Ref<engine::Animator> animator_;
    engine::Ref<WaypointNavigator> navigator_;
};
