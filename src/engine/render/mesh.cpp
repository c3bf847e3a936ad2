#include "engine/render/mesh.hpp"

namespace engine {

Bounds Mesh::bounds() const {
    if (positions.empty() && !sentBounds.empty()) return sentBounds;
    Bounds b;
    for (const Vec3& p : positions) b.encapsulate(p);
    return b;
}

void Mesh::computeNormals() {
    // Area-weighted face normals summed per vertex: shared vertices come out smooth, split
    // vertices (a box's corners) come out flat.
    normals.assign(positions.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Clockwise seen from the front, so this cross product faces the viewer.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const Vec3 u = normalizeSafe(n);
        n = u == Vec3(0) ? kUp : u;
    }
    ++version;
}

void Mesh::append(const Mesh& other, const Mat4& transform) {
    const std::size_t base = positions.size();
    const std::size_t added = other.positions.size();
    const bool wasEmpty = base == 0;
    // An attribute that only one side has is filled with a neutral value, so every array keeps
    // one entry per position.
    auto fill = [&](auto& mine, const auto& theirs, auto neutral) {
        if (mine.empty() && theirs.empty()) return;
        if (mine.empty() && !wasEmpty) mine.assign(base, neutral);
        if (theirs.empty())
            mine.insert(mine.end(), added, neutral);
        else
            mine.insert(mine.end(), theirs.begin(), theirs.end());
    };

    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
    // A mirroring transform flips the winding; swap two corners to keep the fronts in front.
    const bool mirrored = glm::determinant(Mat3(transform)) < 0;

    positions.reserve(base + added);
    for (const Vec3& p : other.positions) positions.push_back(Vec3(transform * Vec4(p, 1)));
    if (!normals.empty() || !other.normals.empty()) {
        if (normals.empty() && !wasEmpty) normals.assign(base, kUp);
        if (other.normals.empty())
            normals.insert(normals.end(), added, kUp);
        else
            for (const Vec3& n : other.normals) normals.push_back(normalizeSafe(normalMatrix * n));
    }
    fill(uvs, other.uvs, Vec2(0));
    fill(colors, other.colors, Color(1, 1, 1, 1));
    fill(boneIndices, other.boneIndices, glm::u8vec4(0));
    fill(boneWeights, other.boneWeights, Vec4(1, 0, 0, 0));

    // Ranges: keep ours (an implicit single range becomes explicit) and add theirs shifted.
    const std::uint32_t firstIndex = static_cast<std::uint32_t>(indices.size());
    if (submeshes.empty() && !indices.empty() && !other.submeshes.empty())
        submeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
    indices.reserve(indices.size() + other.indices.size());
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const auto a = static_cast<std::uint32_t>(other.indices[i] + base);
        auto b = static_cast<std::uint32_t>(other.indices[i + 1] + base);
        auto c = static_cast<std::uint32_t>(other.indices[i + 2] + base);
        if (mirrored) std::swap(b, c);
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    if (!other.submeshes.empty()) {
        for (const Range& r : other.submeshes) submeshes.push_back({r.first + firstIndex, r.count});
    } else if (!submeshes.empty()) {
        submeshes.push_back({firstIndex, static_cast<std::uint32_t>(other.indices.size())});
    }
    ++version;
}

}  // namespace engine
