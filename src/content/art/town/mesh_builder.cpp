/*
 * Turns quads, boxes, turned shapes and tubes into parallel vertex arrays and one index list per
 * surface, and looks up named anchors on a model. The shape methods all end in `vertex`, which
 * applies the current transform and colour, and `triangle`, which files indices under the current
 * surface. Those three settings must therefore be in place before a shape is added; changing them
 * later leaves stored vertices as they are. `bakeContactShade` and `tint` rework stored colours
 * from a given vertex onwards. Building copies the arrays out, so the builder can go on being
 * used.
 */
#include "content/art/town/mesh_builder.hpp"

#include <algorithm>
#include <cmath>

namespace content::art {

using engine::Color;
using engine::Mat3;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The result points into `anchors`, so it goes stale once that vector grows or the model is
// destroyed.
const Anchor* Model::anchor(std::string_view name) const {
    for (const Anchor& a : anchors)
        if (a.name == name) return &a;
    return nullptr;
}

// Gives an empty list when nothing matches; the pointers have the same limited life as the one
// from `anchor`.
std::vector<const Anchor*> Model::anchorsNamed(std::string_view name) const {
    std::vector<const Anchor*> out;
    for (const Anchor& a : anchors)
        if (a.name == name) out.push_back(&a);
    return out;
}

MeshBuilder::MeshBuilder(std::string name) : name_(std::move(name)) {}

// Replaces the transform outright, where `place` adds to it. Normals take the inverse transpose so
// that they stay perpendicular under uneven scale: scaling x by 2 turns the normal (1, 1, 0) into
// (0.5, 1, 0) before normalising. The 3x3 part must be invertible, so no scale component may be
// zero.
void MeshBuilder::setTransform(const Mat4& m) {
    transform_ = m;
    normalMatrix_ = glm::transpose(glm::inverse(Mat3(m)));
    mirrored_ = glm::determinant(Mat3(m)) < 0;
}

// Nested guards must end in reverse order of creation, as block scopes do, because each one
// restores the transform it found. The guard refers to the builder, which must outlive it.
MeshBuilder::Placement::~Placement() { builder_.setTransform(saved_); }

MeshBuilder::Placement MeshBuilder::place(Vec3 position, float yawDegrees, Vec3 scale) {
    return place(engine::trs(position, engine::angleAxis(yawDegrees, engine::kUp), scale));
}

MeshBuilder::Placement MeshBuilder::place(const Mat4& m) {
    const Mat4 saved = transform_;
    // Multiplying on the right applies `m` first and the outer transform after it, so a nested
    // placement is measured in its parent's space.
    setTransform(transform_ * m);
    // The guard can't be copied; it is constructed directly in the caller's variable, so the old
    // transform comes back once, at the end of the caller's scope.
    return Placement(*this, saved);
}

// The four arrays grow together, so one index is valid in all of them. `shade` scales red, green
// and blue but leaves alpha alone.
std::uint32_t MeshBuilder::vertex(Vec3 p, Vec3 n, Vec2 uv, float shade) {
    positions_.push_back(Vec3(transform_ * Vec4(p, 1)));
    normals_.push_back(engine::normalizeSafe(normalMatrix_ * n));
    uvs_.push_back(uv);
    colors_.push_back(Color(color_.r * shade, color_.g * shade, color_.b * shade, color_.a));
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

// Corners must be added under the same transform as the triangle, since `mirrored_` is read here
// and not when the vertices were made. Vertices are shared by all surfaces; only the indices are
// kept apart.
void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto& list = indices_[static_cast<int>(surface_)];
    list.push_back(a);
    // A mirroring transform turns the winding inside out; swapping two corners keeps fronts in front.
    list.push_back(mirrored_ ? c : b);
    list.push_back(mirrored_ ? b : c);
}

void MeshBuilder::quad(Vec3 bl, Vec3 tl, Vec3 tr, Vec3 br, const UvRect& uv, Vec4 shade) {
    // With corners (0,0,0), (0,1,0), (1,1,0) this gives (0,0,-1): a quad that is clockwise as seen
    // from -z faces -z.
    Vec3 n = glm::cross(tl - bl, tr - bl);
    // If the bottom-left and top-left corners coincide, the first half has no area and no normal,
    // so the other half supplies it.
    if (glm::dot(n, n) < 1e-12f) n = glm::cross(tr - bl, br - bl);
    n = engine::normalizeSafe(n);
    const std::uint32_t a = vertex(bl, n, uv.at(0, 0), shade.x);
    const std::uint32_t b = vertex(tl, n, uv.at(0, 1), shade.y);
    const std::uint32_t c = vertex(tr, n, uv.at(1, 1), shade.z);
    const std::uint32_t d = vertex(br, n, uv.at(1, 0), shade.w);
    // The split runs from bottom-left to top-right. A quad whose corners aren't in one plane folds
    // along that line, yet both halves share one normal.
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::panel(Vec3 origin, Vec3 right, Vec3 up, const UvRect& uv, Vec4 shade) {
    quad(origin, origin + up, origin + up + right, origin + right, uv, shade);
}

void MeshBuilder::tri(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, Vec3 shade) {
    const Vec3 n = engine::normalizeSafe(glm::cross(b - a, c - a));
    const std::uint32_t i = vertex(a, n, ua, shade.x);
    const std::uint32_t j = vertex(b, n, ub, shade.y);
    const std::uint32_t k = vertex(c, n, uc, shade.z);
    triangle(i, j, k);
}

namespace {

// The six faces of a box as corner picks (bit 0: x max, bit 1: y max, bit 2: z max), each
// bottom-left, top-left, top-right, bottom-right as seen from outside.
struct FaceCorners {
    unsigned mask;
    int c[4];
    int uAxis, vAxis;  // which extents the UV tiling follows
};
// For +x the picks 1, 3, 7, 5 start at y min, z min, go up to y max, along to z max and down
// again. In each row the step from the first pick to the last runs along `uAxis`, and to the
// second along `vAxis`; `tiledBox` relies on that.
constexpr FaceCorners kFaces[6] = {
    {kFacePosX, {1, 3, 7, 5}, 2, 1},  // +x: right is +z
    {kFaceNegX, {4, 6, 2, 0}, 2, 1},  // -x: right is -z
    {kFacePosY, {2, 6, 7, 3}, 0, 2},  // top: up is +z
    {kFaceNegY, {4, 0, 1, 5}, 0, 2},  // bottom
    {kFacePosZ, {5, 7, 6, 4}, 0, 1},  // back: right is -x
    {kFaceNegZ, {0, 2, 3, 1}, 0, 1},  // front: right is +x
};

Vec3 corner(const Vec3& lo, const Vec3& hi, int bits) {
    return {bits & 1 ? hi.x : lo.x, bits & 2 ? hi.y : lo.y, bits & 4 ? hi.z : lo.z};
}

}  // namespace

// `lo` must not exceed `hi`: swapping them along one axis would turn the faces inwards.
void MeshBuilder::box(Vec3 lo, Vec3 hi, const UvRect& uv, unsigned faces, float footShade) {
    for (const FaceCorners& f : kFaces) {
        if (!(faces & f.mask)) continue;
        const bool side = f.mask != kFacePosY && f.mask != kFaceNegY;
        // The foot shade goes to the first and last corners, which are the lower pair on a side
        // face. The underside takes it whole and the top not at all.
        const Vec4 shade =
            side ? Vec4(footShade, 1, 1, footShade) : Vec4(f.mask == kFaceNegY ? footShade : 1);
        quad(corner(lo, hi, f.c[0]), corner(lo, hi, f.c[1]), corner(lo, hi, f.c[2]), corner(lo, hi, f.c[3]),
             uv, shade);
    }
}

void MeshBuilder::tiledBox(Vec3 lo, Vec3 hi, const UvRect& uv, float tile, unsigned faces, float footShade) {
    const Vec3 size = hi - lo;
    for (const FaceCorners& f : kFaces) {
        if (!(faces & f.mask)) continue;
        const bool side = f.mask != kFacePosY && f.mask != kFaceNegY;
        // Unlike in `box`, the underside keeps full brightness here.
        const Vec4 shade = side ? Vec4(footShade, 1, 1, footShade) : Vec4(1);
        // Long faces repeat the cell: split them into whole tiles so the atlas cell never wraps.
        const float lu = size[f.uAxis], lv = size[f.vAxis];
        // Tiles are stretched to fit a whole number: a 5 m wall with 2 m tiles gives 2.5, rounded
        // to 3 panels of about 1.67 m. `tile` must be above zero.
        const int nu = std::max(1, static_cast<int>(std::lround(lu / tile)));
        const int nv = std::max(1, static_cast<int>(std::lround(lv / tile)));
        const Vec3 p0 = corner(lo, hi, f.c[0]);
        const Vec3 du = (corner(lo, hi, f.c[3]) - p0) / static_cast<float>(nu);
        const Vec3 dv = (corner(lo, hi, f.c[1]) - p0) / static_cast<float>(nv);
        // A face shorter than one tile shows only part of the cell, so the texture isn't squeezed:
        // 0.5 m at a 2 m tile takes a quarter of it.
        const float su = std::min(1.0f, lu / tile), sv = std::min(1.0f, lv / tile);
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                // Only the lowest row is darkened, and it is back at full brightness by its top
                // edge.
                const float s0 = side ? (j == 0 ? shade.x : 1.0f) : 1.0f;
                panel(p0 + du * static_cast<float>(i) + dv * static_cast<float>(j), du, dv,
                      uv.sub(0, 0, su, sv), Vec4(s0, 1, 1, s0));
            }
    }
}

// Replaces normals with the average of the adjoining faces. The cross product isn't normalised
// first, so larger triangles weigh more. It reads the current surface's list, so the surface must
// not change between taking `firstIndex` and calling this.
void MeshBuilder::smoothSince(std::size_t firstVertex, std::size_t firstIndex) {
    const auto& list = indices_[static_cast<int>(surface_)];
    std::vector<Vec3> acc(positions_.size() - firstVertex, Vec3(0));
    for (std::size_t i = firstIndex; i + 2 < list.size(); i += 3) {
        const std::uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
        const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        for (std::uint32_t v : {a, b, c})
            if (v >= firstVertex) acc[v - firstVertex] += n;
    }
    for (std::size_t v = 0; v < acc.size(); ++v) {
        const Vec3 n = engine::normalizeSafe(acc[v]);
        // A vertex that no triangle with area uses, such as a spare one at a pole, keeps the
        // normal it was added with.
        if (n != Vec3(0)) normals_[firstVertex + v] = n;
    }
}

void MeshBuilder::lathe(Vec3 base, std::span<const Vec2> profile, int sides, const UvRect& uv, bool capBottom,
                        bool capTop) {
    if (profile.size() < 2 || sides < 3) return;
    const std::size_t firstVertex = positions_.size();
    const std::size_t firstIndex = indices_[static_cast<int>(surface_)].size();
    const int rows = static_cast<int>(profile.size());
    // One seam column is doubled so the texture can wrap once around.
    for (int r = 0; r < rows; ++r) {
        // The texture advances by row number, not height: three profile points sit at 0, 0.5 and 1
        // however unevenly they are spaced.
        const float t = static_cast<float>(r) / static_cast<float>(rows - 1);
        for (int s = 0; s <= sides; ++s) {
            const float a = 2 * engine::kPi * static_cast<float>(s) / static_cast<float>(sides);
            const Vec3 p = base + Vec3(profile[r].x * std::cos(a), profile[r].y, profile[r].x * std::sin(a));
            vertex(p, Vec3(std::cos(a), 0, std::sin(a)), uv.at(static_cast<float>(s) / sides, t));
        }
    }
    // Rows are `sides + 1` long because of the seam: with 8 sides, row 2, column 3 is vertex 21
    // after the first.
    const auto at = [&](int r, int s) {
        return static_cast<std::uint32_t>(firstVertex + r * (sides + 1) + s);
    };
    // Where the profile touches the axis a quad folds to a triangle: skip the half that vanishes.
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < sides; ++s) {
            if (profile[r + 1].x > 1e-5f) triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            if (profile[r].x > 1e-5f) triangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    smoothSince(firstVertex, firstIndex);
    // A cap gets its own ring of vertices with a straight up or down normal, so the rim stays a
    // hard edge. An end that already meets the axis needs none.
    const auto cap = [&](int r, bool top) {
        if (profile[r].x <= 1e-4f) return;
        const Vec3 n = top ? Vec3(0, 1, 0) : Vec3(0, -1, 0);
        const std::uint32_t c = vertex(base + Vec3(0, profile[r].y, 0), n, uv.at(0.5f, 0.5f));
        std::vector<std::uint32_t> ring;
        for (int s = 0; s <= sides; ++s) {
            const float a = 2 * engine::kPi * static_cast<float>(s) / static_cast<float>(sides);
            ring.push_back(
                vertex(base + Vec3(profile[r].x * std::cos(a), profile[r].y, profile[r].x * std::sin(a)), n,
                       uv.at(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a))));
        }
        for (int s = 0; s < sides; ++s) {
            if (top)
                triangle(c, ring[s + 1], ring[s]);
            else
                triangle(c, ring[s], ring[s + 1]);
        }
    };
    if (capBottom) cap(0, false);
    if (capTop) cap(rows - 1, true);
}

// A radius of zero at one end makes a cone: `lathe` drops the folded triangles and the cap there.
void MeshBuilder::cylinder(Vec3 base, float radiusBottom, float radiusTop, float height, int sides,
                           const UvRect& uv, bool caps) {
    const Vec2 profile[2] = {{radiusBottom, 0}, {radiusTop, height}};
    lathe(base, profile, sides, uv, caps, caps);
}

void MeshBuilder::tube(std::span<const Vec3> path, float r0, float r1, int sides, const UvRect& uv) {
    if (path.size() < 2 || sides < 3) return;
    const std::size_t firstVertex = positions_.size();
    const std::size_t firstIndex = indices_[static_cast<int>(surface_)].size();
    const int rows = static_cast<int>(path.size());
    // A frame carried along the path (parallel transport) keeps the rings from twisting.
    Vec3 d0 = engine::normalizeSafe(path[1] - path[0]);
    // The starting side vector needs an axis that isn't parallel to the path, so a nearly vertical
    // start uses the right axis instead of up.
    Vec3 a = std::abs(d0.y) < 0.9f ? engine::normalizeSafe(glm::cross(d0, engine::kUp))
                                   : engine::normalizeSafe(glm::cross(d0, engine::kRight));
    for (int r = 0; r < rows; ++r) {
        // Inner points take the direction between their two neighbours, which sets the ring evenly
        // across the bend; the end points use their single segment.
        const Vec3 d = engine::normalizeSafe(r + 1 < rows ? path[r + 1] - path[r > 0 ? r - 1 : r]
                                                          : path[r] - path[r - 1]);
        // Removing the part of `a` that lies along the new direction turns it as little as
        // possible from the previous ring.
        a = engine::normalizeSafe(a - d * glm::dot(a, d));
        // This operand order makes the ring run the same way round as in `lathe`, so the same
        // triangle order faces outwards.
        const Vec3 b = glm::cross(a, d);
        const float t = static_cast<float>(r) / static_cast<float>(rows - 1);
        const float radius = r0 + (r1 - r0) * t;
        for (int s = 0; s <= sides; ++s) {
            const float ang = 2 * engine::kPi * static_cast<float>(s) / static_cast<float>(sides);
            const Vec3 dir = a * std::cos(ang) + b * std::sin(ang);
            vertex(path[r] + dir * radius, dir, uv.at(static_cast<float>(s) / sides, t));
        }
    }
    const auto at = [&](int r, int s) {
        return static_cast<std::uint32_t>(firstVertex + r * (sides + 1) + s);
    };
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < sides; ++s) {
            triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            triangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    smoothSince(firstVertex, firstIndex);
}

// The profile is a half circle from (0, -1) to (0, 1), so `scale` holds the radii along each axis.
// Fewer than two rings would leave only the poles, hence the minimum.
void MeshBuilder::ball(Vec3 center, Vec3 scale, int rings, int sides, const UvRect& uv) {
    rings = std::max(rings, 2);
    std::vector<Vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float phi = engine::kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({std::sin(phi), -std::cos(phi)});
    }
    // The guard needs a name: a temporary would restore the transform before `lathe` runs.
    const auto guard = place(engine::trs(center, engine::identity(), scale));
    lathe(Vec3(0), profile, sides, uv);
}

std::size_t MeshBuilder::triangleCount() const {
    std::size_t n = 0;
    for (const auto& list : indices_) n += list.size() / 3;
    return n;
}

// Heights are compared after the transform, so an active placement doesn't shift `groundY`. The
// ramp eases at both ends: with `darkest` 0.5, vertices halfway up get 0.75, and those below
// ground get 0.5. Repeated calls multiply.
void MeshBuilder::bakeContactShade(std::size_t firstVertex, float groundY, float height, float darkest) {
    for (std::size_t i = firstVertex; i < positions_.size(); ++i) {
        const float t = engine::clamp01((positions_[i].y - groundY) / std::max(height, 1e-3f));
        const float k = darkest + (1 - darkest) * t * t * (3 - 2 * t);
        colors_[i] = Color(colors_[i].r * k, colors_[i].g * k, colors_[i].b * k, colors_[i].a);
    }
}

// Alpha is multiplied too, unlike in the shading above.
void MeshBuilder::tint(std::size_t firstVertex, Color c) {
    for (std::size_t i = firstVertex; i < colors_.size(); ++i)
        colors_[i] = Color(colors_[i].r * c.r, colors_[i].g * c.g, colors_[i].b * c.b, colors_[i].a * c.a);
}

engine::Mesh MeshBuilder::build() const {
    engine::Mesh m;
    m.name = name_;
    m.positions = positions_;
    m.normals = normals_;
    m.uvs = uvs_;
    m.colors = colors_;
    // An empty surface still gets a range, so that submesh numbers match `Surface`. With 300
    // opaque and 60 sign indices the ranges are (0, 300), (300, 0) and (300, 60).
    for (const auto& list : indices_) {
        m.submeshes.push_back(
            {static_cast<std::uint32_t>(m.indices.size()), static_cast<std::uint32_t>(list.size())});
        m.indices.insert(m.indices.end(), list.begin(), list.end());
    }
    return m;
}

engine::MeshPtr MeshBuilder::buildShared() const { return std::make_shared<engine::Mesh>(build()); }

// The mesh is a snapshot: shapes added afterwards don't appear in it.
Model MeshBuilder::finish(std::vector<Anchor> anchors) const {
    Model m;
    m.near = buildShared();
    m.anchors = std::move(anchors);
    return m;
}

}  // namespace content::art
