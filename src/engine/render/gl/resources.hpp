#pragma once
// GPU copies of meshes and the offscreen pictures the renderer draws through. Meshes are sent
// when first drawn and again when their version changes; copies of meshes that have gone are
// deleted in `sweep`.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.hpp"

namespace engine::gl {

struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    std::uint32_t vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    bool normals = false, uvs = false, colors = false, bones = false;
    /// Colours sent as bytes; indices sent as 16 bits (the mesh has at most 65,535 vertices).
    bool packedColors = false, shortIndices = false;
    std::uint32_t indexCount = 0;
    /// The GL type of the indices, for glDrawElements.
    std::uint32_t indexType() const;
    /// Where index `first` starts in the index buffer, in bytes.
    std::uintptr_t indexOffset(std::uint32_t first) const {
        return static_cast<std::uintptr_t>(first) * (shortIndices ? 2 : 4);
    }
    /// The mesh's own box, worked out when it was sent.
    Bounds bounds;
};

class MeshCache {
public:
    ~MeshCache();
    /// The mesh's GPU copy, sent or re-sent as needed; null for an empty mesh.
    GpuMesh* get(const MeshPtr& mesh);
    /// Deletes copies whose mesh has been destroyed.
    void sweep();
    /// Sets the fixed values of the attributes a mesh lacks (white, facing up, ...).
    static void bindDefaults(const GpuMesh& m);
    std::size_t size() const { return meshes_.size(); }

private:
    void release(GpuMesh& g);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

/// A colour texture (with optional depth and multisampling) to draw into.
struct Target {
    int width = 0, height = 0, samples = 1;
    bool hdr = false, depth = false;
    std::uint32_t fbo = 0, color = 0, depthBuffer = 0;
    // Multisampled: drawn into these, then resolved into `color`.
    std::uint32_t msFbo = 0, msColor = 0, msDepth = 0;
    /// Makes or remakes it for this size; false when the driver refused (then samples drops to 1).
    bool ensure(int w, int h, bool hdr, bool depth, int samples);
    void release();
    /// The framebuffer to draw into.
    std::uint32_t drawFbo() const { return msFbo ? msFbo : fbo; }
    /// Copies the multisampled picture into `color` (nothing when not multisampled).
    void resolve() const;
    ~Target() { release(); }
};

/// The sun's depth picture.
struct ShadowMap {
    int size = 0;
    std::uint32_t fbo = 0, depth = 0;
    bool ensure(int s);
    void release();
    ~ShadowMap() { release(); }
};

/// Whether half-float pictures can be drawn into here (else HDR falls back to 8 bits).
bool halfFloatTargets();

}  // namespace engine::gl
