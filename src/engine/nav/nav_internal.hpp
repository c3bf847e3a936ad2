#pragma once
// Internal to the navigation module: the Detour objects behind its public types.
#include <DetourNavMesh.h>

#include "engine/nav/nav_mesh.hpp"

namespace engine {

struct NavMeshData::Impl {
    ~Impl();
    dtNavMesh* mesh = nullptr;
    NavAgentType agent;
    Bounds bounds;
    int tiles = 0;
    int polys = 0;
};

}  // namespace engine

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <map>
#include <vector>

#include "engine/nav/nav_agent.hpp"
#include "engine/nav/navigation.hpp"

namespace engine {

inline Vec3 toVec(const float* v) { return {v[0], v[1], v[2]}; }

struct Navigation::Impl {
    /// The mesh of one agent type, its queries and its crowd.
    struct Layer {
        ~Layer();
        NavMeshPtr data;
        dtNavMeshQuery* query = nullptr;
        dtCrowd* crowd = nullptr;
        std::vector<std::uint32_t> filterMasks;  // crowd filter slot -> area mask
    };

    std::map<int, std::unique_ptr<Layer>> layers;
    std::vector<NavAgent*> agents;
    int maxAgents = 256;
    float areaCost[kNavAreaCount];
    std::uint64_t stepCount = 0;
    int stepsThisFrame = 0;
    float drawAccumulator = 0;
    float fixedDt = 0.02f;

    Impl();
    Layer* layer(int type) const;
    dtQueryFilter filter(std::uint32_t mask) const;
    int filterSlot(Layer& l, std::uint32_t mask);
    void makeCrowd(Layer& l);

    /// Nearest polygon to p within half extents, with the point on it.
    dtPolyRef nearest(const Layer& l, const Vec3& p, const Vec3& halfExtents, const dtQueryFilter& f,
                      Vec3* onMesh) const;
    bool place(NavAgent& a, const Vec3& at);
    void unplace(NavAgent& a);
    void sendParams(NavAgent& a, bool force);
    /// Asks the crowd to head for the agent's destination again.
    bool request(NavAgent& a);
    const dtCrowdAgent* crowdAgent(const NavAgent& a) const;
    /// The straight path from the agent along its corridor.
    int straightPath(const NavAgent& a, float* verts, int max) const;
    void writePose(NavAgent& a, float dt);
};

}  // namespace engine
