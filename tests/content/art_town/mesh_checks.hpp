/*
 * Judges generated town meshes and reports the first broken rule together with the mesh's name.
 * validModel runs validTownMesh on the near mesh and, if there is one, on the far mesh, then
 * compares their cost. Results come back as AssertionResult, so a test can wrap the call in
 * EXPECT_TRUE and still print the reason. sameMesh is separate and serves to compare two builds.
 */
#pragma once
// What every generated town mesh must be: consistent arrays, indices in range, unit normals,
// UVs inside the atlas, the three surface ranges, few degenerate triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/art/town/model.hpp"

// The order of the checks matters: array lengths are settled before the vertex loop reads them
// side by side, and indices are proved in range before the triangle loop follows them.
inline ::testing::AssertionResult validTownMesh(const engine::Mesh& m) {
    const std::size_t n = m.positions.size();
    if (n == 0 || m.indices.empty()) return ::testing::AssertionFailure() << m.name << ": empty";
    if (m.normals.size() != n || m.uvs.size() != n || m.colors.size() != n)
        return ::testing::AssertionFailure() << m.name << ": attribute arrays differ in length";
    if (m.indices.size() % 3 != 0)
        return ::testing::AssertionFailure() << m.name << ": indices not in triangles";
    if (m.submeshes.size() != static_cast<std::size_t>(content::art::kSurfaceCount))
        return ::testing::AssertionFailure() << m.name << ": " << m.submeshes.size() << " ranges";
    std::uint32_t next = 0;
    for (const auto& r : m.submeshes) {
        // Ranges must follow one another without gap or overlap. With 42 indices, (0, 30), (30,
        // 12), (42, 0) passes; an empty range is fine, but it must still start where the last one
        // ended.
        if (r.first != next || r.count % 3 != 0)
            return ::testing::AssertionFailure() << m.name << ": ranges do not tile the indices";
        next += r.count;
    }
    if (next != m.indices.size()) return ::testing::AssertionFailure() << m.name << ": ranges miss indices";
    for (std::uint32_t i : m.indices)
        if (i >= n) return ::testing::AssertionFailure() << m.name << ": index " << i << " out of " << n;
    for (std::size_t i = 0; i < n; ++i) {
        if (!engine::isFinite(m.positions[i]))
            return ::testing::AssertionFailure() << m.name << ": position " << i << " not finite";
        const float len = glm::length(m.normals[i]);
        if (std::abs(len - 1) > 1e-3f)
            return ::testing::AssertionFailure() << m.name << ": normal " << i << " has length " << len;
        const engine::Vec2 uv = m.uvs[i];
        // Written as the negation of "in range" so that a NaN, which fails every comparison, is
        // rejected too. The colour test below works the same way.
        if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1))
            return ::testing::AssertionFailure() << m.name << ": uv " << i << " outside the atlas";
        const engine::Color c = m.colors[i];
        if (!(c.r >= 0 && c.g >= 0 && c.b >= 0 && c.r <= 2 && c.g <= 2 && c.b <= 2))
            return ::testing::AssertionFailure() << m.name << ": colour " << i << " out of range";
    }
    std::size_t degenerate = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto& a = m.positions[m.indices[t]];
        const auto& b = m.positions[m.indices[t + 1]];
        const auto& c = m.positions[m.indices[t + 2]];
        // The cross product's length is twice the triangle's area, so this counts areas under
        // 5e-8.
        if (glm::length(glm::cross(b - a, c - a)) < 1e-7f) ++degenerate;
    }
    // Lathe poles and closed rings leave a few slivers; a flood of them means a broken generator.
    if (degenerate * 20 > m.triangleCount())
        return ::testing::AssertionFailure()
               << m.name << ": " << degenerate << " degenerate of " << m.triangleCount();
    return ::testing::AssertionSuccess();
}

// A near mesh is required and a far one is optional. A far mesh with as many triangles as the near
// one is refused, since swapping to it would save nothing.
inline ::testing::AssertionResult validModel(const content::art::Model& model) {
    if (!model.near) return ::testing::AssertionFailure() << "no near mesh";
    if (auto r = validTownMesh(*model.near); !r) return r;
    if (model.far) {
        if (auto r = validTownMesh(*model.far); !r) return r;
        if (model.far->triangleCount() >= model.near->triangleCount())
            return ::testing::AssertionFailure() << "far mesh is no cheaper than the near one";
    }
    return ::testing::AssertionSuccess();
}

// Exact comparison of indices, positions, UVs and colours; normals and submesh ranges take no
// part. UVs and colours are read up to the number of positions, so both meshes need full arrays,
// as validTownMesh demands.
inline bool sameMesh(const engine::Mesh& a, const engine::Mesh& b) {
    if (a.indices != b.indices || a.positions.size() != b.positions.size()) return false;
    for (std::size_t i = 0; i < a.positions.size(); ++i)
        if (a.positions[i] != b.positions[i] || a.uvs[i] != b.uvs[i] || !(a.colors[i] == b.colors[i]))
            return false;
    return true;
}
