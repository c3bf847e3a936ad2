#pragma once
/// Geometry in memory: what art code builds, what the renderer draws, what physics and the
/// navigation bake read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;             // empty, or one per position
    std::vector<Vec2> uvs;                 // empty, or one per position
    std::vector<Color> colors;             // empty, or one per position (linear)
    std::vector<glm::u8vec4> boneIndices;  // empty, or one per position (skinned meshes)
    std::vector<Vec4> boneWeights;         // empty, or one per position, summing to 1
    std::vector<std::uint32_t> indices;    // triangles, clockwise seen from the front
    /// Index ranges drawn with their own material: {first index, index count}. Empty: one range.
    struct Range {
        std::uint32_t first = 0, count = 0;
    };
    std::vector<Range> submeshes;

    std::uint64_t version = 1;  // bump after editing, so the renderer re-sends it
    std::uint32_t glVao = 0;    // renderer's handles
    std::uint32_t glBuffers[2] = {0, 0};
    std::uint64_t uploadedVersion = 0;
    /// Art that only the renderer reads (the town's merged squares, people's bodies): once sent,
    /// the vertex arrays (skin weights too) are let go; the indices and ranges stay, and bounds()
    /// keeps its answer.
    bool gpuOnly = false;
    /// The bounds of a mesh whose arrays were let go.
    Bounds sentBounds;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const;
    /// Flat-shaded or smooth normals from the triangles.
    void computeNormals();
    /// Appends another mesh moved by a matrix (normals rotated); keeps attributes consistent.
    void append(const Mesh& other, const Mat4& transform = Mat4(1));
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
