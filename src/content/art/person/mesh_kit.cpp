/*
 * Collects vertices and triangles for skinned meshes and copies them out as an engine::Mesh. The
 * shape methods append their points through vertex(), join them through triangle(), which settles
 * the winding, and then either supply exact normals themselves or let smoothNormals() work them
 * out from the faces. The vertex arrays run in parallel, so one index must mean the same vertex in
 * all of them. Skin keeps at most four bone shares per vertex while a shape is built, and finish()
 * scales them to sum to 1.
 */
#include "content/art/person/mesh_kit.hpp"

#include <algorithm>
#include <cmath>

namespace content {

using engine::kPi;

// Clamping t keeps both shares from going negative. If a and b are the same bone, add() merges
// them: t = 0.3 gives 0.7 + 0.3 = 1 in a single slot.
Skin Skin::blend(int a, int b, float t) {
    t = engine::clamp01(t);
    Skin s(a);
    s.weight[0] = 1 - t;
    s.add(b, t);
    return s;
}

Skin Skin::mix(const Skin& x, const Skin& y, float t) {
    t = engine::clamp01(t);
    Skin s;
    // A default Skin holds full weight on bone 0, which would leak into the mix if it were not
    // cleared first.
    s.weight = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        s.add(x.bone[static_cast<std::size_t>(i)], x.weight[static_cast<std::size_t>(i)] * (1 - t));
    // Up to eight shares compete for four slots, so the sum may fall below 1. With t = 0.5, four
    // bones of 0.25 in x become 0.125 each; a single other bone in y brings 0.5 and pushes one
    // out, leaving 0.875. finish() makes up the difference.
    for (int i = 0; i < 4; ++i)
        s.add(y.bone[static_cast<std::size_t>(i)], y.weight[static_cast<std::size_t>(i)] * t);
    return s;
}

Skin& Skin::add(int b, float w) {
    if (w <= 0) return *this;
    for (std::size_t i = 0; i < 4; ++i) {
        // Unused slots also name bone 0, so the weight is tested as well, to tell a real share
        // from an empty slot.
        if (weight[i] > 0 && bone[i] == b) {
            weight[i] += w;
            return *this;
        }
    }
    // Replace the weakest slot if the new share is stronger.
    std::size_t weakest = 0;
    for (std::size_t i = 1; i < 4; ++i)
        if (weight[i] < weight[weakest]) weakest = i;
    // An empty slot weighs 0 and is therefore filled before a real share is pushed out. A
    // pushed-out share is lost, not spread over the others, and a new share that only equals the
    // weakest is dropped.
    if (weight[weakest] < w) {
        bone[weakest] = b;
        weight[weakest] = w;
    }
    return *this;
}

// The only place that grows the vertex arrays, one entry in each, which keeps them the same
// length. The returned index is what triangle() expects.
std::uint32_t SkinnedMeshBuilder::vertex(const Vec3& p, const Vec3& n, const Color& c, const Skin& s,
                                         const Vec2& uv) {
    positions_.push_back(p);
    uvs_.push_back(uv);
    normals_.push_back(n);
    colors_.push_back(c);
    skins_.push_back(s);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

// The three vertices must already exist. Only the sign of the dot product counts, so `outward`
// need not have unit length; if it is zero or lies in the triangle's plane, the given order is
// kept.
void SkinnedMeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
    const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // Front faces wind clockwise seen from outside, which with glm's cross is n along outward.
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

Vec3 SkinnedMeshBuilder::ringPoint(const Ring& r, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // The exponent shapes the outline: squareness 2 gives 1, a plain oval, while 4 gives 0.5,
    // which at 45 degrees moves the point from 0.71 to 0.84 of the half width, towards the corner.
    // The floor of 0.5 avoids a division by zero and caps the exponent at 4.
    const float e = 2.0f / std::max(0.5f, r.squareness);
    // A negative base with a fractional exponent would give NaN, so the power is taken of the
    // magnitude and the sign put back.
    const float x = std::copysign(std::pow(std::fabs(c), e), c);
    const float z = std::copysign(std::pow(std::fabs(s), e), s);
    // Both depths are multiplied by z, which is 0 where the halves meet, so different front and
    // back depths leave no step there.
    return r.center + r.side * (x * r.halfWidth) + r.front * (z * (z >= 0 ? r.frontDepth : r.backDepth));
}

void SkinnedMeshBuilder::loft(const std::vector<Ring>& rings, int sides, bool capStart, bool capEnd,
                              const Paint& paint, const Weigh& weigh, const Map& map) {
    if (rings.size() < 2 || sides < 3) return;
    const std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
    const std::size_t firstIndex = indices_.size();
    const std::size_t n = rings.size();
    // A patterned loft repeats its first column at the full turn, so the pattern does not run
    // backwards across the last quad; its normals are joined up afterwards.
    const int columns = map ? sides + 1 : sides;
    for (std::size_t i = 0; i < n; ++i) {
        for (int j = 0; j < columns; ++j) {
            const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
            const Vec3 p = ringPoint(rings[i], a);
            const int ri = static_cast<int>(i);
            // `paint` and `weigh` are called for every vertex and must not be empty; only `map`
            // may be. With a map, they also see the repeated column at the full turn and should
            // answer as they do at angle 0, or a seam shows.
            vertex(p, Vec3(0), paint(ri, a, p), weigh(ri, a, p), map ? map(ri, a, p) : kPlain);
        }
    }
    // Without a map the last column wraps to the first; with one it is a vertex of its own. For 8
    // sides, at(0, 8) is `first` in the plain case and first + 8 in the patterned one.
    auto at = [&](std::size_t i, int j) {
        return first + static_cast<std::uint32_t>(i * columns + (map ? j : j % sides));
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 mid = (rings[i].center + rings[i + 1].center) * 0.5f;
        for (int j = 0; j < sides; ++j) {
            const std::uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            // Measured from the middle of the tube to the middle of the quad, so the rings may be
            // listed in either direction along the tube.
            const Vec3 out = (positions_[a] + positions_[b] + positions_[c] + positions_[d]) * 0.25f - mid;
            triangle(a, b, c, out);
            triangle(a, c, d, out);
        }
    }
    // The fan shares the rim vertices with the wall, which lets the smoothing round the edge over.
    // The direction comes from the end ring and its neighbour, so their centres must differ: with
    // a zero `outward`, triangle() could not correct the winding.
    auto cap = [&](std::size_t i, const Vec3& outward) {
        Vec3 c{0};
        for (int j = 0; j < sides; ++j) c += positions_[at(i, j)];
        c /= static_cast<float>(sides);
        // A slight dome keeps the end from looking cut off.
        const float reach = std::min(rings[i].halfWidth, std::min(rings[i].frontDepth, rings[i].backDepth));
        c += engine::normalizeSafe(outward) * (reach * 0.35f);
        const std::uint32_t centre = vertex(c, Vec3(0), colors_[at(i, 0)], skins_[at(i, 0)], uvs_[at(i, 0)]);
        for (int j = 0; j < sides; ++j) triangle(at(i, j), at(i, j + 1), centre, outward);
    };
    if (capStart) cap(0, rings[0].center - rings[1].center);
    if (capEnd) cap(n - 1, rings[n - 1].center - rings[n - 2].center);
    // Has to come after the caps, so that their faces count in the rim normals, and before the
    // columns are joined, because it overwrites every normal of the loft.
    smoothNormals(first, firstIndex);
    if (map)
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3 joined = engine::normalizeSafe(normals_[at(i, 0)] + normals_[at(i, sides)]);
            normals_[at(i, 0)] = normals_[at(i, sides)] = joined;
        }
}

// The first row sets the column count and the other rows need at least as many points, since they
// are indexed without a check. The last column is joined to the first, so a row must not repeat
// its starting point. `inside` has to lie behind every quad, because it alone decides which way
// they face.
void SkinnedMeshBuilder::grid(const std::vector<std::vector<Vec3>>& rows, const Vec3& inside, bool capLast,
                              const GridPaint& paint, const GridWeigh& weigh) {
    if (rows.size() < 2) return;
    const int cols = static_cast<int>(rows[0].size());
    const std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
    const std::size_t firstIndex = indices_.size();
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int j = 0; j < cols; ++j) {
            const Vec3& p = rows[i][static_cast<std::size_t>(j)];
            vertex(p, Vec3(0), paint(static_cast<int>(i), j, p), weigh(static_cast<int>(i), j, p));
        }
    auto at = [&](std::size_t i, int j) { return first + static_cast<std::uint32_t>(i * cols + (j % cols)); };
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (int j = 0; j < cols; ++j) {
            const std::uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            const Vec3 out = (positions_[a] + positions_[c]) * 0.5f - inside;
            triangle(a, b, c, out);
            triangle(a, c, d, out);
        }
    if (capLast) {
        const std::size_t last = rows.size() - 1;
        Vec3 c{0};
        for (int j = 0; j < cols; ++j) c += positions_[at(last, j)];
        c /= static_cast<float>(cols);
        const Vec3 out = engine::normalizeSafe(c - inside);
        // The fan's centre is raised by 0.3 of the mean distance to the rim, so a rim about 0.05
        // away gives a bump of 0.015. The distances are summed before the centre moves, or the
        // bump would feed into its own measure.
        float reach = 0;
        for (int j = 0; j < cols; ++j) reach += glm::length(positions_[at(last, j)] - c);
        c += out * (reach / static_cast<float>(cols) * 0.3f);
        const std::uint32_t centre = vertex(c, Vec3(0), colors_[at(last, 0)], skins_[at(last, 0)]);
        for (int j = 0; j < cols; ++j) triangle(at(last, j), at(last, j + 1), centre, out);
    }
    smoothNormals(first, firstIndex);
}

void SkinnedMeshBuilder::ellipsoid(const Vec3& center, const Vec3& radii, const Quat& rotation, int slices,
                                   int stacks, const Color& c, const Skin& s) {
    const std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
    const std::size_t firstIndex = indices_.size();
    for (int i = 0; i <= stacks; ++i) {
        const float v = kPi * static_cast<float>(i) / static_cast<float>(stacks);
        for (int j = 0; j < slices; ++j) {
            const float u = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
            const Vec3 unit{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
            // Dividing by the radii tilts the normal towards the flatter side, as a squashed
            // surface needs: for radii 2, 1, 1 the direction (0.71, 0.71, 0) gives about (0.45,
            // 0.89, 0). No radius may be zero. These normals are exact, so no smoothing pass
            // follows.
            vertex(center + rotation * (unit * radii), rotation * glm::normalize(unit / radii), c, s);
        }
    }
    auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(i * slices + (j % slices)); };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const std::uint32_t a = at(i, j), b = at(i, j + 1), cc = at(i + 1, j + 1), d = at(i + 1, j);
            const Vec3 out = (positions_[a] + positions_[cc]) * 0.5f - center;
            // At each pole a whole row of vertices falls on one point, so one triangle of each
            // quad there has no area and is left out. With 8 slices and 6 stacks that leaves 80
            // triangles instead of 96.
            if (i > 0) triangle(a, b, cc, out);
            if (i < stacks - 1) triangle(a, cc, d, out);
        }
    (void)firstIndex;
}

void SkinnedMeshBuilder::dome(const Vec3& center, const Vec3& radii, const Quat& rotation, int slices,
                              int stacks, const Color& c, const Skin& s) {
    const std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
    const int columns = slices + 1;
    for (int i = 0; i <= stacks; ++i) {
        const float v = kPi * static_cast<float>(i) / static_cast<float>(stacks);
        for (int j = 0; j < columns; ++j) {
            // Half a turn keeps sin(u), and so local z, from going negative. The two edge columns
            // are separate and never joined, hence the extra column and no wrap-around in at().
            const float u = kPi * static_cast<float>(j) / static_cast<float>(slices);
            const Vec3 unit{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
            vertex(center + rotation * (unit * radii), rotation * glm::normalize(unit / radii), c, s);
        }
    }
    auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(i * columns + j); };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const std::uint32_t a = at(i, j), b = at(i, j + 1), cc = at(i + 1, j + 1), d = at(i + 1, j);
            const Vec3 out = (positions_[a] + positions_[cc]) * 0.5f - center;
            if (i > 0) triangle(a, b, cc, out);
            if (i < stacks - 1) triangle(a, cc, d, out);
        }
}

// `across` and `skins` need one entry per point. `across` reaches from the centre line to one
// edge, so the strip is twice its length wide. Each face gets its own vertices because the normals
// are opposite; nothing closes the gap of `thickness` along the edges.
void SkinnedMeshBuilder::ribbon(const std::vector<Vec3>& points, const std::vector<Vec3>& across,
                                const Color& front, const Color& back, const std::vector<Skin>& skins,
                                float thickness) {
    if (points.size() < 2) return;
    for (int face = 0; face < 2; ++face) {
        const std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
        std::vector<Vec3> normals;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Inner points take their direction from both neighbours, the ends from their single
            // one. Those two points must not coincide, since normalising a zero vector gives NaN.
            const Vec3 along =
                glm::normalize(points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]);
            Vec3 n = engine::normalizeSafe(glm::cross(along, across[i]));
            if (face == 1) n = -n;
            const Vec3 base = points[i] + n * (thickness * 0.5f);
            vertex(base - across[i], n, face == 0 ? front : back, skins[i]);
            vertex(base + across[i], n, face == 0 ? front : back, skins[i]);
            normals.push_back(n);
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            // Each point added two vertices, so point 3 owns first + 6 and first + 7, and its quad
            // continues with first + 8 and first + 9. The same order serves both faces, as
            // triangle() flips it to match `out`.
            const std::uint32_t a = first + static_cast<std::uint32_t>(2 * i);
            const Vec3 out = normals[i] + normals[i + 1];
            triangle(a, a + 1, a + 3, out);
            triangle(a, a + 3, a + 2, out);
        }
    }
}

// Covers everything from the given starts to the end of the arrays, so it must run before another
// shape is added. Normals passed to vertex() in that range are discarded.
void SkinnedMeshBuilder::smoothNormals(std::uint32_t firstVertex, std::size_t firstIndex) {
    for (std::size_t v = firstVertex; v < normals_.size(); ++v) normals_[v] = Vec3(0);
    for (std::size_t i = firstIndex; i + 2 < indices_.size(); i += 3) {
        const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // Left unnormalised on purpose of weighting: the length is twice the triangle's area, so
        // large faces pull the shared normal more than slivers do.
        const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        for (std::uint32_t v : {a, b, c})
            if (v >= firstVertex) normals_[v] += n;
    }
    for (std::size_t v = firstVertex; v < normals_.size(); ++v)
        normals_[v] = engine::normalizeSafe(normals_[v]);
}

// Copies the arrays, so the builder stays usable afterwards. Weights of 0.5 and 0.25 come out as
// 0.667 and 0.333; a skin with no weight at all goes fully to its first bone, so the vertex still
// follows something.
engine::Mesh SkinnedMeshBuilder::finish(std::string name) const {
    engine::Mesh m;
    m.name = std::move(name);
    m.positions = positions_;
    m.normals = normals_;
    m.uvs = uvs_;
    m.colors = colors_;
    m.indices = indices_;
    m.boneIndices.reserve(skins_.size());
    m.boneWeights.reserve(skins_.size());
    for (const Skin& s : skins_) {
        float total = 0;
        for (float w : s.weight) total += std::max(0.0f, w);
        glm::u8vec4 idx;
        engine::Vec4 w;
        for (int i = 0; i < 4; ++i) {
            const float wi = total > 0 ? std::max(0.0f, s.weight[static_cast<std::size_t>(i)]) / total
                                       : (i == 0 ? 1.0f : 0.0f);
            // Bone numbers are stored in one byte and must lie within 0 to 255. Slots without
            // weight are set to bone 0, so no leftover number reaches the mesh.
            idx[i] = static_cast<std::uint8_t>(wi > 0 ? s.bone[static_cast<std::size_t>(i)] : 0);
            w[i] = wi;
        }
        m.boneIndices.push_back(idx);
        m.boneWeights.push_back(w);
    }
    return m;
}

}  // namespace content
