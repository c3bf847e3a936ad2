#pragma once
/// A walker steered over the navigation mesh by the crowd: it plans, follows its path, slows
/// to a stop at the end, and steps around other agents.
///
/// Setting the object's position teleports the agent (as `warp` does); a point off the mesh
/// leaves it unplaced until it is moved back. Settings are taken up at the next step.
#include <cstdint>
#include <vector>

#include "engine/nav/navigation.hpp"
#include "engine/scene/component.hpp"

namespace engine {

enum class NavAvoidance { None, Low, Medium, Good, High };

class NavAgent : public Component {
public:
    ~NavAgent() override;

    /// Which mesh the agent walks (`NavAgentType::id`).
    int agentType = 0;
    /// Top speed, metres per second.
    float speed = 3.5f;
    float acceleration = 8.0f;
    /// Turning speed, degrees per second (with `updateRotation`).
    float angularSpeed = 120.0f;
    /// The agent stops this far from its destination.
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    /// Height of the object's origin above the mesh.
    float baseOffset = 0.0f;
    NavAvoidance avoidance = NavAvoidance::High;
    /// Areas the agent may walk.
    std::uint32_t areaMask = kAllNavAreas;
    /// Move the transform to the agent (else read `nextPosition` and move it yourself).
    bool updatePosition = true;
    /// Turn the transform towards where it walks.
    bool updateRotation = true;

    /// Heads for a point (snapped to the mesh within 10 m). False when the agent is not on the
    /// mesh or the point is nowhere near it. An unreachable point gives a partial path to the
    /// nearest reachable one.
    bool setDestination(const Vec3& target);
    /// Where the agent is heading (as snapped), or its position when it has no path.
    Vec3 destination() const;
    /// Forgets the path; the agent slows to a stop.
    void resetPath();
    bool hasPath() const { return hasPath_; }
    /// A path is still being planned.
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    /// Along the path to its end; the straight distance while it is planned; 0 without a path.
    float remainingDistance() const;
    /// Stops along the path (keeping it) or walks on.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    Vec3 velocity() const;
    /// The path from the agent's position to its end.
    std::vector<Vec3> pathCorners() const;

    /// Teleports onto the mesh near p (within a couple of metres), keeping the destination.
    /// False (and the agent stays) when p is not near the mesh or not finite.
    bool warp(const Vec3& p);
    bool isOnNavMesh() const { return index_ >= 0; }
    /// The simulated position (differs from the transform while `updatePosition` is off).
    Vec3 nextPosition() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Navigation;
    friend struct Navigation::Impl;
    Navigation* nav_ = nullptr;
    int index_ = -1;      // in the crowd, or -1 when unplaced
    int crowdType_ = -1;  // the agent type whose crowd holds it
    bool registered_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    bool warnedFull_ = false;
    Vec3 destination_{0};
    std::uint64_t writtenVersion_ = 0;
    std::uint64_t drawnVersion_ = 0;
    bool drawn_ = false;
    Vec3 prev_{0}, cur_{0};
    Quat prevRot_{1, 0, 0, 0}, curRot_{1, 0, 0, 0};
    // Settings as last given to the crowd.
    float sentSpeed_ = -1, sentAccel_ = -1, sentRadius_ = -1, sentHeight_ = -1;
    NavAvoidance sentAvoidance_ = NavAvoidance::None;
    std::uint32_t sentMask_ = 0;
    mutable std::uint64_t remainingStep_ = ~std::uint64_t(0);
    mutable float remaining_ = 0;
};

}  // namespace engine
