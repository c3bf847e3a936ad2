#pragma once
// Checks every generated mesh must pass, shared by the vehicle, goods and weapon tests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.hpp"

namespace artcheck {

inline engine::Bounds boundsOf(const engine::Mesh& m) {
    engine::Bounds b;
    for (const engine::Vec3& p : m.positions) b.encapsulate(p);
    return b;
}

/// Attributes line up, indices are in range, normals are unit, and each triangle's winding
/// (clockwise from the front) agrees with its normals, so nothing shows its back.
inline void expectWellFormed(const engine::Mesh& m) {
    SCOPED_TRACE(m.name);
    ASSERT_FALSE(m.positions.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.colors.size(), m.positions.size());
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        ASSERT_TRUE(engine::isFinite(m.positions[i]));
        ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-3f) << "vertex " << i;
        ASSERT_GE(m.uvs[i].x, 0.0f);
        ASSERT_LE(m.uvs[i].x, 1.0f);
        ASSERT_GE(m.uvs[i].y, 0.0f);
        ASSERT_LE(m.uvs[i].y, 1.0f);
        const engine::Color& c = m.colors[i];
        ASSERT_TRUE(c.r >= 0 && c.g >= 0 && c.b >= 0 && c.r <= 1.5f && c.g <= 1.5f && c.b <= 1.5f)
            << "vertex " << i;
    }
    int backwards = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const engine::Vec3 face =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(face) < 1e-9f) continue;  // slivers have no say
        const engine::Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(face, n) < 0) ++backwards;
    }
    EXPECT_EQ(backwards, 0) << "triangles wound against their normals";
}

inline bool sameMesh(const engine::Mesh& a, const engine::Mesh& b) {
    if (a.positions.size() != b.positions.size() || a.indices != b.indices) return false;
    for (std::size_t i = 0; i < a.positions.size(); ++i)
        if (a.positions[i] != b.positions[i] || a.normals[i] != b.normals[i] || a.uvs[i] != b.uvs[i] ||
            !(a.colors[i] == b.colors[i]))
            return false;
    return true;
}

}  // namespace artcheck
