#pragma once
/// Navigation: the meshes in use (one per agent type), their queries, and the crowd that steers
/// every `NavAgent` around walls and around each other.
///
/// Each physics step the crowd plans (a new destination is planned over the next step or
/// steps: `pathPending`), steers, and moves the agents, whose transforms follow. Between steps
/// an agent is drawn where it would be, so walking looks smooth at any frame rate. The host adds
/// this system before `Physics`, so that an agent's collider meets triggers in the step it moves.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/random.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

class NavAgent;

/// A point on the mesh.
struct NavHit {
    Vec3 position{0};
    /// The surface's up (for a ray: the normal of the edge that stopped it, level).
    Vec3 normal{0, 1, 0};
    /// From the point asked about (for a ray: how far it went).
    float distance = 0;
    int area = kNavAreaWalkable;
};

enum class NavPathStatus {
    /// Reaches the destination.
    Complete,
    /// Ends at the reachable point nearest the destination.
    Partial,
    /// No path: a start or end not on the mesh.
    Invalid,
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    /// Start, the corners where the path turns, end.
    std::vector<Vec3> corners;
    float length() const;
};

class Navigation final : public System {
public:
    Navigation();
    ~Navigation() override;

    /// The running engine's navigation, added to the runtime on first use.
    static Navigation& get();
    static Navigation* find();

    /// Puts a baked mesh in use for its agent type (`NavMeshData::agentType`), replacing the
    /// one there; that type's agents place themselves on it at once.
    void setNavMesh(NavMeshPtr mesh);
    /// Takes a type's mesh out of use; its agents wait, unplaced, for another.
    void removeNavMesh(int agentType);
    const NavMeshData* navMesh(int agentType = 0) const;
    /// Drops every mesh (agents wait, unplaced, for a new one).
    void clear();

    /// Crowd size per agent type, read when a mesh is put in use. 256 at first.
    void setMaxAgents(int n);
    /// Cost of walking a metre of an area, 1 at first; agents prefer cheaper areas.
    void setAreaCost(int area, float cost);

    // --- queries -------------------------------------------------------------------------
    /// The point of the mesh nearest p within maxDistance, if any.
    std::optional<NavHit> samplePosition(const Vec3& p, float maxDistance,
                                         std::uint32_t areaMask = kAllNavAreas, int agentType = 0) const;
    /// A random point of the mesh reachable from near center and within radius of it.
    std::optional<Vec3> randomPoint(const Vec3& center, float radius, Random& random,
                                    std::uint32_t areaMask = kAllNavAreas, int agentType = 0) const;
    /// Walks the mesh in a straight line from a point towards another; returns where an edge
    /// stopped it, or nothing when the line stays on the mesh.
    std::optional<NavHit> raycast(const Vec3& from, const Vec3& to, std::uint32_t areaMask = kAllNavAreas,
                                  int agentType = 0) const;
    /// A path between two points (each snapped to the mesh within a couple of metres).
    NavPath calculatePath(const Vec3& from, const Vec3& to, std::uint32_t areaMask = kAllNavAreas,
                          int agentType = 0) const;

    int agentCount() const;

    // --- System ---------------------------------------------------------------------------
    void beginFrame() override;
    void physicsStep(float dt) override;
    void animate(float dt) override;
    void sceneUnloading(Scene& scene) override;
    void hashState(std::uint64_t& h) const override;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

inline Navigation& navigation() { return Navigation::get(); }

}  // namespace engine
