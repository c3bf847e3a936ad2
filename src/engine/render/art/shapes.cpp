/*
 * Builds triangle meshes for simple solids and surfaces, then colours, joins, moves and re-maps
 * them. The builders add vertices through vtx, addQuad or grid, wind triangles so that
 * cross(second - first, third - first) points out of the visible side, and end in finish, which
 * resets colours to white. Colour work therefore comes after building: paint replaces the vertex
 * colours, while shadeGround and bakeOcclusion multiply into what is there. Cone and capsule are
 * profiles handed to lathe. The merge functions tint a copy of each part before appending it, so
 * the source meshes stay as they were.
 */
#include "engine/render/art/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace engine::art {

namespace {

// Gives every vertex a white colour, which vtx leaves out, and raises the version. It overwrites
// colours set earlier, so it has to run before any painting.
void finish(Mesh& m) {
    m.colors.assign(m.positions.size(), Color(1, 1, 1, 1));
    ++m.version;
}

/// Right as seen by someone looking at a face with this outward normal (left-handed).
Vec3 rightOf(Vec3 n, Vec3 up) { return glm::cross(up, -n); }

// Appends to three arrays in step, so one index is good for position, normal and uv. Colours fall
// behind until finish or addQuad fills them.
std::uint32_t vtx(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

void tri(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

/// A grid of rows x cols vertices made by fn(i, j) (i across, j up), joined into quads.
template <class F>
void grid(Mesh& m, int cols, int rows, F&& fn) {
    // fn must add exactly one vertex per call, because the indices below are worked out from base
    // and never read back. With cols = 3, the quad at i = 1, j = 0 uses bl = 1, br = 2, tl = 4, tr
    // = 5, each plus base.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) fn(i, j);
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < cols; ++i) {
            const std::uint32_t bl = base + static_cast<std::uint32_t>(j * cols + i), br = bl + 1;
            const std::uint32_t tl = bl + static_cast<std::uint32_t>(cols), tr = tl + 1;
            tri(m, bl, tl, tr);
            tri(m, bl, tr, br);
        }
}

// Shoelace sum: positive for a counter-clockwise outline with y up, negative for a clockwise one.
// The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. The modulo closes the outline,
// so the first point must not be repeated at the end.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

/// Ear clipping of a simple polygon given counter-clockwise (y up); returns index triples in
/// the polygon's own winding.
std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& p) {
    // idx holds the corners still to be cut, in outline order. Each pass cuts one ear and starts
    // again from the front. For a unit square the first ear is 3, 0, 1, which leaves 1, 2, 3 as
    // the closing triangle.
    std::vector<std::uint32_t> out, idx(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<std::uint32_t>(i);
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    std::size_t guard = 0;
    while (idx.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            const std::uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i],
                                c = idx[(i + 1) % idx.size()];
            // The small threshold also passes over straight corners, whose triangle would have no
            // area.
            if (cross(p[a], p[b], p[c]) <= 1e-9f) continue;  // reflex corner
            bool inside = false;
            for (std::uint32_t k : idx) {
                if (k == a || k == b || k == c) continue;
                // A corner lying exactly on the ear's border counts as inside, so an ear that
                // touches another part of the outline is left for later.
                if (cross(p[a], p[b], p[k]) >= 0 && cross(p[b], p[c], p[k]) >= 0 &&
                    cross(p[c], p[a], p[k]) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {a, b, c});
            // Erasing keeps the order of the remaining corners, which the neighbour lookup above
            // relies on.
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: give up on the rest rather than loop
    }
    // Fewer than three points leave the result empty.
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace

void addQuad(Mesh& m, Vec3 bl, Vec3 tl, Vec3 tr, Vec3 br, Vec2 uv0, Vec2 uv1) {
    // The face normal comes from the corner order, so passing the corners the other way round
    // turns both the normal and the visible side.
    const Vec3 n = normalizeSafe(glm::cross(tl - bl, tr - bl));
    const std::uint32_t a = vtx(m, bl, n, {uv0.x, uv0.y}), b = vtx(m, tl, n, {uv0.x, uv1.y});
    const std::uint32_t c = vtx(m, tr, n, {uv1.x, uv1.y}), d = vtx(m, br, n, {uv1.x, uv0.y});
    // Colours are kept in step when the mesh already has them, or when this is the first quad of
    // an empty mesh (0 + 4 == 4). A mesh with 8 uncoloured vertices now has 12, so the test fails
    // and it stays uncoloured; extrude depends on finish for that case.
    if (!m.colors.empty() || m.colors.size() + 4 == m.positions.size())
        m.colors.resize(m.positions.size(), Color(1, 1, 1, 1));
    tri(m, a, b, c);
    tri(m, a, c, d);
}

// Each face gets its own four vertices, 24 in total, so normals stay flat and edges look sharp.
Mesh box(Vec3 size) {
    Mesh m;
    m.name = "box";
    const Vec3 h = size * 0.5f;
    const Vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Vec3& n : normals) {
        // On the top and bottom faces kUp would be parallel to the normal and the cross product in
        // rightOf would vanish, so z serves as up there. Both faces then have +x on their right.
        const Vec3 up = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y > 0 ? 1 : -1) : kUp;
        const Vec3 r = rightOf(n, up);
        const Vec3 c = n * h;
        // The dot product with the absolute axis picks the half size along that axis. For size (2,
        // 4, 6) the +x face has its centre at (1, 0, 0), er = (0, 0, 3) and eu = (0, 2, 0).
        const Vec3 er = r * glm::dot(glm::abs(r), h), eu = up * glm::dot(glm::abs(up), h);
        addQuad(m, c - er - eu, c - er + eu, c + er + eu, c + er - eu);
    }
    finish(m);
    return m;
}

Mesh roundedBox(Vec3 size, float radius, int segments) {
    // The radius can be at most half of the shortest side, otherwise the inner box would have a
    // negative size. A size of (2, 1, 1) with radius 0.8 is built with 0.5.
    radius = std::clamp(radius, 0.0f, std::min({size.x, size.y, size.z}) * 0.5f);
    if (radius <= 0) return box(size);
    segments = std::max(segments, 1);
    // Each face is a grid pushed out onto the rounded shape: a point moves to the inner box's
    // nearest point plus `radius` along the way out. Grid lines are spaced by equal angles.
    const Vec3 h = size * 0.5f, inner = h - Vec3(radius);
    // Returns 2 * (segments + 1) positions from one face edge to the other, with the flat middle
    // as a single wide step. For ie = 0.5, radius 0.2 and 2 segments they are -0.7, -0.583, -0.5,
    // 0.5, 0.583, 0.7.
    auto steps = [&](float ie) {
        std::vector<float> v;
        for (int k = segments; k >= 0; --k) v.push_back(-ie - radius * std::tan(kPi * 0.25f * k / segments));
        for (int k = 0; k <= segments; ++k) v.push_back(ie + radius * std::tan(kPi * 0.25f * k / segments));
        return v;
    };
    Mesh m;
    m.name = "rounded box";
    const Vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Vec3& n : normals) {
        const Vec3 up = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y > 0 ? 1 : -1) : kUp;
        const Vec3 r = rightOf(n, up);
        const float er = glm::dot(glm::abs(r), inner), eu = glm::dot(glm::abs(up), inner);
        const float en = glm::dot(glm::abs(n), h);
        const std::vector<float> us = steps(er), vs = steps(eu);
        const float uspan = us.back() - us.front(), vspan = vs.back() - vs.front();
        grid(m, static_cast<int>(us.size()), static_cast<int>(vs.size()), [&](int i, int j) {
            const float a = us[static_cast<std::size_t>(i)], b = vs[static_cast<std::size_t>(j)];
            const Vec3 p = n * en + r * a + up * b;
            // p lies on the sharp box, `radius` beyond the inner box along n, so p - q is never
            // zero and its direction serves as the normal. Over the flat middle it equals n.
            // Neighbouring faces reach the same points and normals along their shared border, so
            // shading runs on across it.
            const Vec3 q = glm::clamp(p, -inner, inner);
            const Vec3 d = normalizeSafe(p - q);
            vtx(m, q + d * radius, d, {(a - us.front()) / uspan, (b - vs.front()) / vspan});
        });
    }
    finish(m);
    return m;
}

Mesh cylinder(float radius, float height, int sides, bool caps) {
    sides = std::max(sides, 3);
    Mesh m;
    m.name = "cylinder";
    const float h = height * 0.5f;
    // One column more than there are sides: the last repeats the first position with u = 1 instead
    // of 0, so the texture does not run backwards over the final side. The starting angle puts
    // this seam at -z, and u grows towards +x from there.
    grid(m, sides + 1, 2, [&](int i, int j) {
        const float a = -kPi * 0.5f + 2 * kPi * i / sides;
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        vtx(m, n * radius + Vec3(0, j ? h : -h, 0), n,
            {static_cast<float>(i) / sides, static_cast<float>(j)});
    });
    if (caps) {
        for (int top = 0; top < 2; ++top) {
            const Vec3 n{0, top ? 1.0f : -1.0f, 0};
            // Caps have their own rim vertices with vertical normals; sharing those of the wall
            // would shade the rim as if it were rounded.
            const std::uint32_t c = vtx(m, Vec3(0, top ? h : -h, 0), n, {0.5f, 0.5f});
            const auto first = static_cast<std::uint32_t>(m.positions.size());
            for (int i = 0; i <= sides; ++i) {
                const float a = 2 * kPi * i / sides;
                vtx(m, Vec3(std::cos(a) * radius, top ? h : -h, std::sin(a) * radius), n,
                    {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
            for (int i = 0; i < sides; ++i) {
                const std::uint32_t p0 = first + static_cast<std::uint32_t>(i), p1 = p0 + 1;
                // Angles grow from +x towards +z, so the top needs the rim points swapped to face
                // up, while the bottom takes them in order to face down.
                if (top)
                    tri(m, c, p1, p0);
                else
                    tri(m, c, p0, p1);
            }
        }
    }
    finish(m);
    return m;
}

Mesh cone(float radius, float height, int sides) {
    // The profile runs from the base up to the tip, the direction in which lathe faces outwards.
    Mesh m = lathe({{radius, -height * 0.5f}, {0, height * 0.5f}}, sides);
    // Base.
    const Vec3 n{0, -1, 0};
    const std::uint32_t c = vtx(m, Vec3(0, -height * 0.5f, 0), n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i <= sides; ++i) {
        const float a = 2 * kPi * i / sides;
        vtx(m, Vec3(std::cos(a) * radius, -height * 0.5f, std::sin(a) * radius), n, {0.5f, 0.5f});
    }
    for (int i = 0; i < sides; ++i)
        tri(m, c, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1);
    m.name = "cone";
    // lathe has already coloured the side, but the base vertices came later, so finish has to run
    // again to bring the colours up to the vertex count.
    finish(m);
    return m;
}

Mesh sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // With one ring there would be only the two pole rows and no surface between them.
    rings = std::max(rings, 2);
    Mesh m;
    m.name = "sphere";
    // Each pole is a whole row of vertices at one point, with differing u. One triangle of each
    // quad touching a pole has no area.
    grid(m, segments + 1, rings + 1, [&](int i, int j) {
        const float theta = kPi * (1.0f - static_cast<float>(j) / rings);  // j = 0 at the bottom
        const float phi = -kPi * 0.5f + 2 * kPi * i / segments;
        const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        vtx(m, n * radius, n, {static_cast<float>(i) / segments, static_cast<float>(j) / rings});
    });
    finish(m);
    return m;
}

Mesh capsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // Half the length of the straight part. Height 2 and radius 0.5 give 0.5, so the ends reach y
    // = -1 and 1. A height below twice the radius gives 0, and the result is a sphere of that
    // radius, taller than asked.
    const float body = std::max(height - 2 * radius, 0.0f) * 0.5f;
    const int half = std::max(segments / 4, 2);
    std::vector<Vec2> profile;
    for (int j = 0; j <= half; ++j) {
        const float a = -kPi * 0.5f + kPi * 0.5f * j / half;
        profile.push_back({std::cos(a) * radius, -body + std::sin(a) * radius});
    }
    // This starts at angle 0 again, as the lower cap ended. The two rows of equal radius, at -body
    // and +body, are what forms the straight wall.
    for (int j = 0; j <= half; ++j) {
        const float a = kPi * 0.5f * j / half;
        profile.push_back({std::cos(a) * radius, body + std::sin(a) * radius});
    }
    Mesh m = lathe(profile, segments);
    m.name = "capsule";
    return m;
}

Mesh plane(Vec2 size, int cx, int cz) {
    cx = std::max(cx, 1);
    cz = std::max(cz, 1);
    Mesh m;
    m.name = "plane";
    // Seen from above with +z as "up" on the page, +x is right.
    grid(m, cx + 1, cz + 1, [&](int i, int j) {
        const float u = static_cast<float>(i) / cx, v = static_cast<float>(j) / cz;
        // Centred on the origin; size.y is the depth along z.
        vtx(m, Vec3((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y), kUp, {u, v});
    });
    finish(m);
    return m;
}

Mesh quad(Vec2 size) {
    Mesh m;
    m.name = "quad";
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    // This corner order makes the quad face -z.
    addQuad(m, {-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0});
    finish(m);
    return m;
}

// Turns a profile of (radius, y) points around the y axis. List it from bottom to top: the
// opposite order turns both normals and triangles inwards. Fewer than two points give an empty
// mesh.
Mesh lathe(const std::vector<Vec2>& profile, int sides) {
    sides = std::max(sides, 3);
    Mesh m;
    m.name = "lathe";
    if (profile.size() < 2) return m;
    // Arc length along the profile gives v.
    std::vector<float> v(profile.size(), 0);
    for (std::size_t j = 1; j < profile.size(); ++j)
        v[j] = v[j - 1] + glm::length(profile[j] - profile[j - 1]);
    // The profile (1,0), (1,3), (0,3) has lengths 3 and 1, so v is 0, 0.75, 1. The lower limit
    // avoids dividing by zero when the points all coincide.
    const float total = std::max(v.back(), 1e-6f);
    const int rows = static_cast<int>(profile.size());
    grid(m, sides + 1, rows, [&](int i, int j) {
        const float a = -kPi * 0.5f + 2 * kPi * i / sides;
        const Vec2 p = profile[static_cast<std::size_t>(j)];
        // Profile normal: the segment's direction turned outwards, averaged at inner points.
        const Vec2 prev = profile[static_cast<std::size_t>(std::max(j - 1, 0))];
        // End points have one neighbour and take that segment's direction. A point listed twice in
        // a row gives a sharp edge: each copy sees only the segment on its own side, so the two
        // rows get different normals.
        const Vec2 next = profile[static_cast<std::size_t>(std::min(j + 1, rows - 1))];
        const Vec2 t = normalizeSafe(next - prev);
        const Vec2 n2{t.y, -t.x};
        const Vec3 n = normalizeSafe(Vec3(std::cos(a) * n2.x, n2.y, std::sin(a) * n2.x));
        vtx(m, Vec3(std::cos(a) * p.x, p.y, std::sin(a) * p.x), n,
            {static_cast<float>(i) / sides, v[static_cast<std::size_t>(j)] / total});
    });
    finish(m);
    return m;
}

// Makes a solid from an x-y outline, centred on z = 0. Front, back and walls have separate
// vertices so that the edges between them stay sharp.
Mesh extrude(const std::vector<Vec2>& outlineIn, float depth) {
    Mesh m;
    m.name = "extrusion";
    if (outlineIn.size() < 3) return m;
    std::vector<Vec2> p = outlineIn;
    // triangulate and the wall loop both count on this winding; a clockwise outline would find no
    // convex ears and its walls would face inwards.
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());  // counter-clockwise from here on
    const float d = depth * 0.5f;
    Bounds b;
    for (const Vec2& q : p) b.encapsulate(Vec3(q, 0));
    // The lower limit keeps the division in uv finite for an outline without width or height.
    const Vec3 sz = glm::max(b.size(), Vec3(1e-6f));
    auto uv = [&](Vec2 q) { return Vec2((q.x - b.min.x) / sz.x, (q.y - b.min.y) / sz.y); };
    const std::vector<std::uint32_t> tris = triangulate(p);
    // Front (facing -z, seen from z < 0): counter-clockwise in x-y reads clockwise from there?
    // Seen from -z looking +z, x is right and y up, so counter-clockwise stays counter-clockwise:
    // reverse each triangle for the front and keep it for the back.
    const auto front = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec2& q : p) vtx(m, Vec3(q, -d), {0, 0, -1}, uv(q));
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        tri(m, front + tris[i], front + tris[i + 2], front + tris[i + 1]);
    const auto back = static_cast<std::uint32_t>(m.positions.size());
    // u is mirrored so that a picture reads the right way round from behind too.
    for (const Vec2& q : p) vtx(m, Vec3(q, d), {0, 0, 1}, {1 - uv(q).x, uv(q).y});
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        tri(m, back + tris[i], back + tris[i + 1], back + tris[i + 2]);
    // Walls: each edge a quad facing outwards.
    float run = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], c = p[(i + 1) % p.size()];
        const float len = glm::length(c - a);
        // For a counter-clockwise outline the outside of edge a->c is on its right; seen from
        // outside, a is on the right and c on the left.
        addQuad(m, Vec3(c, -d), Vec3(c, d), Vec3(a, d), Vec3(a, -d), {run + len, 0}, {run, 1});
        // Carrying the length on lets a pattern continue around corners: a square of side 2 gets u
        // from 0 to 2, then 2 to 4, and so on. Here u is in units of length, while the front and
        // back use 0 to 1.
        run += len;
    }
    finish(m);
    return m;
}

// Carries a cross-section along a path and leaves the ends of an open path uncapped. For a closed
// path or section do not repeat the first point at the end, as the extra row or column is added
// here.
Mesh sweep(const std::vector<Vec2>& section, const std::vector<Vec3>& path, bool closedPath,
           bool closedSection) {
    Mesh m;
    m.name = "sweep";
    if (section.size() < 2 || path.size() < 2) return m;
    const std::size_t np = path.size();
    std::vector<Vec3> tangents(np);
    for (std::size_t i = 0; i < np; ++i) {
        // Inner points take the direction between both neighbours, which bends the section evenly
        // through a corner. Open ends use their single segment; closed paths wrap round.
        Vec3 prev = i > 0 ? path[i - 1] : (closedPath ? path[np - 1] : path[i]);
        Vec3 next = i + 1 < np ? path[i + 1] : (closedPath ? path[0] : path[i]);
        tangents[i] = normalizeSafe(next - prev);
        // Happens when both neighbours are at the same place, for instance where a path doubles
        // back on itself. Some direction is needed, or the section would collapse to a point.
        if (tangents[i] == Vec3(0)) tangents[i] = kForward;
    }
    const int cols = static_cast<int>(section.size()) + (closedSection ? 1 : 0);
    const int rows = static_cast<int>(np) + (closedPath ? 1 : 0);
    // Distance travelled up to each row gives u in units of length, so a texture keeps its scale
    // on long and short segments alike. On a closed path the modulo adds the piece back to the
    // start.
    std::vector<float> along(static_cast<std::size_t>(rows), 0);
    for (int j = 1; j < rows; ++j)
        along[static_cast<std::size_t>(j)] =
            along[static_cast<std::size_t>(j - 1)] +
            distance(path[static_cast<std::size_t>(j) % np], path[static_cast<std::size_t>(j - 1)]);
    // The section goes across the path: column index runs "up" the grid, path along it, so
    // the grid's faces look outwards for a section listed counter-clockwise.
    grid(m, rows, cols, [&](int j, int i) {
        const std::size_t pi = static_cast<std::size_t>(j) % np;
        const Vec3 t = tangents[pi];
        // Each point's frame is built afresh from the world's up, so no twist adds up along the
        // path. Close to vertical, up and tangent would be nearly parallel and the side direction
        // unreliable, hence the other reference.
        const Vec3 up0 = std::abs(t.y) > 0.99f ? kForward : kUp;
        const Vec3 side = normalizeSafe(glm::cross(up0, t));
        const Vec3 up = glm::cross(t, side);
        const Vec2 s = section[static_cast<std::size_t>(i) % section.size()];
        vtx(m, path[pi] + side * s.x + up * s.y, Vec3(0),
            {along[static_cast<std::size_t>(j)], static_cast<float>(i) / (cols - 1)});
    });
    // The vertices were written with zero normals, so this has to come after the triangles exist.
    m.computeNormals();
    finish(m);
    return m;
}

// Returns segments + 1 points with both ends exactly at a and b. The factor 4 makes the drop equal
// to sag at the middle: at t = 0.5 it is 4 * 0.25 = 1, at t = 0.25 it is 0.75.
std::vector<Vec3> sagPath(Vec3 a, Vec3 b, float sag, int segments) {
    segments = std::max(segments, 1);
    std::vector<Vec3> out;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        // A parabola is close enough to a catenary for a cable that hangs a little.
        out.push_back(glm::mix(a, b, t) - Vec3(0, sag * 4 * t * (1 - t), 0));
    }
    return out;
}

// --- painting --------------------------------------------------------------------------------

void paint(Mesh& m, Color c) {
    m.colors.assign(m.positions.size(), c);
    ++m.version;
}

// fn receives position and normal but not the old colour, which is replaced. Vertices without a
// normal are reported as facing up.
void paint(Mesh& m, const std::function<Color(Vec3, Vec3)>& fn) {
    m.colors.resize(m.positions.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i)
        m.colors[i] = fn(m.positions[i], i < m.normals.size() ? m.normals[i] : kUp);
    ++m.version;
}

void shadeGround(Mesh& m, float groundY, float height, float strength) {
    if (m.colors.size() != m.positions.size()) m.colors.assign(m.positions.size(), Color(1, 1, 1, 1));
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const float h = clamp01((m.positions[i].y - groundY) / std::max(height, 1e-3f));
        // The darkening fades with the square of the height. With strength 0.4 the factor is 0.6
        // at the ground, 0.9 halfway and 1 from `height` upwards. It multiplies the present
        // colour, so a second call darkens again.
        float k = 1 - strength * (1 - h) * (1 - h);
        if (i < m.normals.size() && m.normals[i].y < -0.5f) k *= 1 - strength * 0.5f;  // undersides
        Color& c = m.colors[i];
        c = Color(c.r * k, c.g * k, c.b * k, c.a);
    }
    ++m.version;
}

// Casts rays from each vertex against the mesh's own triangles and darkens by the share that hit.
// Parts that should shade each other must be merged first. The work grows with vertices times rays
// times triangles.
void bakeOcclusion(Mesh& m, int rays, float maxDist, float strength) {
    if (m.normals.size() != m.positions.size()) m.computeNormals();
    if (m.colors.size() != m.positions.size()) m.colors.assign(m.positions.size(), Color(1, 1, 1, 1));
    const std::size_t nt = m.indices.size() / 3;
    // Triangle boxes for a quick reject.
    std::vector<Bounds> boxes(nt);
    for (std::size_t t = 0; t < nt; ++t)
        for (int k = 0; k < 3; ++k)
            boxes[t].encapsulate(m.positions[m.indices[t * 3 + static_cast<std::size_t>(k)]]);
    // Fixed directions on a hemisphere (golden spiral), turned to each normal.
    std::vector<Vec3> dirs;
    for (int r = 0; r < rays; ++r) {
        // Even steps in z spread the rays evenly over the hemisphere. Four rays get 0.875, 0.625,
        // 0.375 and 0.125, so none lies flat in the surface.
        const float z = 1 - (r + 0.5f) / rays;
        const float rad = std::sqrt(std::max(0.0f, 1 - z * z));
        const float phi = r * 2.39996323f;
        dirs.push_back({rad * std::cos(phi), rad * std::sin(phi), z});
    }
    std::vector<float> occ(m.positions.size(), 0);
    for (std::size_t v = 0; v < m.positions.size(); ++v) {
        const Vec3 n = m.normals[v];
        // Starting a little off the surface keeps rays from hitting the triangles the vertex
        // belongs to.
        const Vec3 o = m.positions[v] + n * 0.01f;
        // Any vector across the normal will do, but the cross product with kUp fades to nothing
        // for a vertical normal, so kRight takes over there.
        const Vec3 t = normalizeSafe(std::abs(n.y) < 0.9f ? glm::cross(n, kUp) : glm::cross(n, kRight));
        const Vec3 bt = glm::cross(n, t);
        Bounds reach;
        reach.encapsulate(o - Vec3(maxDist));
        reach.encapsulate(o + Vec3(maxDist));
        int hits = 0;
        for (const Vec3& d0 : dirs) {
            const Vec3 d = t * d0.x + bt * d0.y + n * d0.z;
            for (std::size_t tr = 0; tr < nt; ++tr) {
                // reach is a cube around the start point, shared by all rays of this vertex;
                // triangles beyond maxDist drop out before the costlier test.
                if (!boxes[tr].intersects(reach)) continue;
                const Vec3 a = m.positions[m.indices[tr * 3]], b = m.positions[m.indices[tr * 3 + 1]],
                           c = m.positions[m.indices[tr * 3 + 2]];
                // Möller–Trumbore.
                const Vec3 e1 = b - a, e2 = c - a, pv = glm::cross(d, e2);
                const float det = glm::dot(e1, pv);
                // The ray runs along the triangle's plane. Using the absolute value lets triangles
                // count from both sides.
                if (std::abs(det) < 1e-8f) continue;
                const float inv = 1 / det;
                const Vec3 tv = o - a;
                const float u = glm::dot(tv, pv) * inv;
                if (u < 0 || u > 1) continue;
                const Vec3 qv = glm::cross(tv, e1);
                const float w = glm::dot(d, qv) * inv;
                if (w < 0 || u + w > 1) continue;
                const float dist = glm::dot(e2, qv) * inv;
                if (dist > 1e-4f && dist < maxDist) {
                    ++hits;
                    // One hit is enough, as only blocked or open matters and not which triangle is
                    // nearest.
                    break;
                }
            }
        }
        occ[v] = static_cast<float>(hits) / static_cast<float>(std::max(rays, 1));
    }
    for (std::size_t v = 0; v < m.positions.size(); ++v) {
        // With 8 of 32 rays blocked and strength 0.6 this is 1 - 0.6 * 0.25 = 0.85. Alpha is kept.
        const float k = 1 - strength * occ[v];
        Color& c = m.colors[v];
        c = Color(c.r * k, c.g * k, c.b * k, c.a);
    }
    ++m.version;
}

// --- merging ---------------------------------------------------------------------------------

namespace {
Mesh tinted(const Part& p) {
    // Works on a copy, since several parts may point to the same mesh with different tints.
    Mesh m = *p.mesh;
    if (!(p.tint == Color(1, 1, 1, 1))) {
        if (m.colors.size() != m.positions.size()) m.colors.assign(m.positions.size(), Color(1, 1, 1, 1));
        for (Color& c : m.colors) c = Color(c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a);
    }
    return m;
}
}  // namespace

Mesh merge(const std::vector<Part>& parts) {
    Mesh out;
    for (const Part& p : parts) {
        if (!p.mesh) continue;
        Mesh m = tinted(p);
        // The result is meant to be one piece, so the divisions of the parts are dropped here and
        // again on the output.
        m.submeshes.clear();
        out.append(m, p.transform);
    }
    out.submeshes.clear();
    return out;
}

Mesh merge(std::initializer_list<Part> parts) { return merge(std::vector<Part>(parts)); }

Mesh mergeAsSubmeshes(const std::vector<Part>& parts) {
    Mesh out;
    for (const Part& p : parts) {
        if (!p.mesh) continue;
        Mesh m = tinted(p);
        // The whole part becomes one range, whatever submeshes it had. A null part gets none, so
        // in the list A, null, B the range of B comes second.
        m.submeshes = {{0, static_cast<std::uint32_t>(m.indices.size())}};
        out.append(m, p.transform);
    }
    return out;
}

void transform(Mesh& m, const Mat4& t) {
    Mesh moved;
    moved.name = m.name;
    moved.append(m, t);
    // Appending to an empty mesh leaves the index numbering as it was, so the old submesh ranges
    // still fit.
    moved.submeshes = m.submeshes;
    // Counting on from the old version, instead of starting afresh, makes the change visible to
    // code that compares versions.
    moved.version = m.version + 1;
    m = std::move(moved);
}

Mat4 at(Vec3 position, Vec3 eulerDegrees, Vec3 scale) { return trs(position, euler(eulerDegrees), scale); }

// --- UVs -------------------------------------------------------------------------------------

void boxUvs(Mesh& m, float tile) {
    if (m.normals.size() != m.positions.size()) m.computeNormals();
    m.uvs.resize(m.positions.size());
    // One repeat of the texture covers `tile` units: with tile = 2, a position of 3 becomes 1.5.
    // Since uvs come from positions, moving the mesh afterwards carries the pattern along with it.
    const float k = 1 / std::max(tile, 1e-4f);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i], n = m.normals[i], a = glm::abs(n);
        Vec2 uv;
        if (a.y >= a.x && a.y >= a.z)
            uv = {p.x, p.z};
        else if (a.x >= a.z)
            uv = {n.x > 0 ? -p.z : p.z, p.y};
        else
            uv = {n.z > 0 ? p.x : -p.x, p.y};
        // Walls read left to right from outside.
        if (a.z > a.x && a.z >= a.y) uv.x = n.z < 0 ? p.x : -p.x;
        m.uvs[i] = uv * k;
    }
    ++m.version;
}

// Squeezes uvs from 0..1 into a part of a larger picture: with r = (0.5, 0, 0.25, 0.5), uv (1, 1)
// becomes (0.75, 0.5). Uvs beyond 0..1, such as the lengths from sweep or the walls of extrude,
// land outside the rectangle. Apply it once, as a second call squeezes again.
void atlasUvs(Mesh& m, Rect r) {
    for (Vec2& uv : m.uvs) uv = {r.x + uv.x * r.w, r.y + uv.y * r.h};
    ++m.version;
}

void scaleUvs(Mesh& m, Vec2 s, Vec2 o) {
    // Scale comes first and the offset is not scaled: 0.5 with s = 4 and o = 0.1 gives 2.1.
    for (Vec2& uv : m.uvs) uv = uv * s + o;
    ++m.version;
}

}  // namespace engine::art
