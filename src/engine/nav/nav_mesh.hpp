#pragma once
/// Baking a navigation mesh: triangles in, walkable polygons out.
///
/// A bake reads only the `NavGeometry` it is given, so it may run on a worker thread beside art
/// generation; put the result in use with `Navigation::setNavMesh` on the main thread.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

/// Areas are 0..15: 0 is plain ground, 1 is never walked, the rest are the game's own (roads,
/// pavements...). An area mask holds one bit per area.
inline constexpr int kNavAreaWalkable = 0;
inline constexpr int kNavAreaNotWalkable = 1;
inline constexpr int kNavAreaCount = 16;
inline constexpr std::uint32_t kAllNavAreas = 0xffff;

/// World-space triangles to bake from, each with an area. Triangles are clockwise seen from
/// the side that can be walked on (the engine's winding), so floors face up.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint8_t> areas;  // one per triangle

    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, int area = kNavAreaWalkable);
    /// A mesh's triangles moved by a matrix (a mirroring matrix keeps them facing out).
    void addMesh(const Mesh& mesh, const Mat4& transform, int area = kNavAreaWalkable);
    /// A closed box of full size `size`, posed by a matrix.
    void addBox(const Mat4& transform, const Vec3& center, const Vec3& size, int area = kNavAreaWalkable);
    void append(const NavGeometry& other);
    std::size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const;
};

/// The body a navigation mesh is made for.
struct NavAgentType {
    /// Which agents use the mesh (`NavAgent::agentType`).
    int id = 0;
    float radius = 0.5f;
    float height = 2.0f;
    /// Highest step walked up.
    float climb = 0.4f;
    /// Steepest slope walked, in degrees.
    float maxSlope = 45.0f;
};

struct NavBuildSettings {
    NavAgentType agent;
    /// Size of a voxel across and up; smaller is finer and slower.
    float cellSize = 0.3f;
    float cellHeight = 0.05f;
    /// Tile width in cells: the mesh is baked and stored in square tiles.
    int tileSize = 64;
    /// Islands smaller than this (square metres) are dropped.
    float minRegionArea = 4.0f;
    float mergeRegionArea = 20.0f;
    float maxEdgeLength = 12.0f;
    float maxEdgeError = 1.3f;
    /// Bake only inside this box (else the geometry's bounds).
    std::optional<Bounds> region;
    /// Threads for the tiles, the calling one among them (1 keeps the bake on it alone). Two
    /// bake 300 x 300 m of town in about a third of a second.
    int threads = 2;
};

/// A baked navigation mesh. It never changes once built, so several threads may read it.
class NavMeshData {
public:
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const NavAgentType& agentType() const;
    Bounds bounds() const;
    int tileCount() const;
    int polygonCount() const;
    /// The walkable surface as triangles (for pictures and checks), coloured by area.
    Mesh surfaceMesh() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

using NavMeshPtr = std::shared_ptr<const NavMeshData>;

/// Bakes a mesh. Empty (with the reason in error) when nothing walkable was found.
NavMeshPtr bakeNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                       std::string* error = nullptr);
/// The same on a worker thread of its own; the geometry is copied in.
std::future<NavMeshPtr> bakeNavMeshAsync(NavGeometry geometry, NavBuildSettings settings);

}  // namespace engine
