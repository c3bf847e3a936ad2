#pragma once
/// Merging of static meshes: the renderers on objects that never move are joined, per square of
/// ground and per material, into a few large meshes, so a street costs a few draw calls.
#include <cstdint>
#include <vector>

#include "engine/render/drawable.hpp"

namespace engine {

struct StaticBatch {
    MeshPtr mesh;
    MaterialPtr material;
    Bounds bounds;
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;
    /// Renderers merged into it.
    int members = 0;
};

class StaticBatcher {
public:
    /// Side of the ground squares batches are cut by, metres: small enough to cull, large
    /// enough to save draw calls.
    float cellSize = 24;
    /// Merges again when the static renderers (their set, meshes, materials, poses) changed.
    void update(const std::vector<MeshRenderer*>& statics);
    const std::vector<StaticBatch>& batches() const { return batches_; }
    void clear() {
        batches_.clear();
        signature_ = 0;
    }
    /// Times the batches were rebuilt (for tests and the benchmark).
    int rebuilds() const { return rebuilds_; }

private:
    std::vector<StaticBatch> batches_;
    std::uint64_t signature_ = 0;
    int rebuilds_ = 0;
};

/// The triangles of one range of a mesh with only the vertices they use.
Mesh extractRange(const Mesh& mesh, Mesh::Range range);

}  // namespace engine
