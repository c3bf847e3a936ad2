/*
 * Turns simple primitives into one indexed triangle mesh and then darkens its vertex colours where
 * parts crowd each other. Each primitive is described in local coordinates, placed through the top
 * of a transform stack and written into the mesh at once, so later pushes and pops do not move it.
 * Solids also leave behind a rough box with the range of vertices they own. The closing bake
 * shoots rays from every vertex against those boxes and an optional floor, so it has to run after
 * all geometry and extra occluders are in. It then hands the mesh over and empties the builder.
 */
#include "content/art/vehicles/shape_kit.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace content::art::thingkit {

namespace {

// The z part of a 3D cross product: positive when b lies counter-clockwise of a, zero when they
// are parallel.
float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, with the last point joined back to the first. The unit square (0,0), (1,0), (1,1),
// (0,1) gives (0 + 1 + 1 + 0) / 2 = 1; listed the other way round it gives -1, and extrude() uses
// that sign to find the winding.
float signedArea(std::span<const Vec2> poly) {
    float a = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) a += cross2(poly[i], poly[(i + 1) % poly.size()]);
    return a * 0.5f;
}

// Works only for a counter-clockwise triangle. The tests are strict, so a point on an edge or on a
// corner counts as outside and does not stop an ear from being clipped.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = cross2(b - a, p - a), d2 = cross2(c - b, p - b), d3 = cross2(a - c, p - c);
    return d1 > 0 && d2 > 0 && d3 > 0;
}

/// Ear clipping of a counter-clockwise simple polygon; returns index triples, each
/// counter-clockwise in the polygon's plane.
std::vector<std::array<int, 3>> triangulate(std::span<const Vec2> poly) {
    std::vector<int> left(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<int>(i);
    std::vector<std::array<int, 3>> out;
    // A pass either clips one corner or leaves the loop, so n - 3 passes are enough. The guard is
    // a second bound on top of that, 44 for a hexagon.
    int guard = static_cast<int>(poly.size() * poly.size()) + 8;
    while (left.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const int ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                      ic = left[(i + 1) % left.size()];
            const Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (cross2(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            // Only corners still in the outline can block an ear; those clipped earlier are
            // already covered by their own triangles.
            for (int j : left)
                if (j != ia && j != ib && j != ic && insideTriangle(poly[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            // Erasing keeps the order of the rest, so they still form a counter-clockwise outline.
            // The search then restarts, because both neighbours of the clipped corner now have a
            // different angle.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: fan the rest rather than loop forever
    }
    // Normally three corners are left and this adds the last triangle, for n - 2 in all. With
    // fewer than three it adds nothing.
    for (std::size_t i = 1; i + 1 < left.size(); ++i) out.push_back({left[0], left[i], left[i + 1]});
    return out;
}

/// Smooth hashed noise in [-1, 1], for the painted unevenness of large faces.
float hash3(int x, int y, int z) {
    // The sums are done unsigned because they are meant to wrap; negative cell coordinates convert
    // to unsigned in a defined way, so a cell gives the same value on every run.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits span 0 to 65535, which maps to -1 at 0 and exactly 1 at 65535.
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}

// Blends the hashed values at the eight corners of the unit cell around p: first along x, then y,
// then z. Neighbouring cells share corners, so the result is continuous.
float valueNoise(Vec3 p) {
    // Floor rather than a plain cast, which would round towards zero and fold the pattern at the
    // origin: -0.25 belongs to cell -1 with a fraction of 0.75.
    const Vec3 f = glm::floor(p);
    const Vec3 t = p - f;
    // The smoothstep curve is level at 0 and 1, so no crease shows at cell borders; a fraction of
    // 0.25 becomes 0.156.
    const Vec3 s = t * t * (3.0f - 2.0f * t);
    const int x = static_cast<int>(f.x), y = static_cast<int>(f.y), z = static_cast<int>(f.z);
    auto lerpf = [](float a, float b, float k) { return a + (b - a) * k; };
    const float x00 = lerpf(hash3(x, y, z), hash3(x + 1, y, z), s.x);
    const float x10 = lerpf(hash3(x, y + 1, z), hash3(x + 1, y + 1, z), s.x);
    const float x01 = lerpf(hash3(x, y, z + 1), hash3(x + 1, y, z + 1), s.x);
    const float x11 = lerpf(hash3(x, y + 1, z + 1), hash3(x + 1, y + 1, z + 1), s.x);
    return lerpf(lerpf(x00, x10, s.y), lerpf(x01, x11, s.y), s.z);
}

/// Distance along a ray to a local box [-h, h], or a negative number when it misses.
float rayBox(Vec3 o, Vec3 d, Vec3 h) {
    // The ray's span inside the box, narrowed by one pair of faces at a time. Starting at 0 drops
    // what lies behind the origin, and makes a ray that starts inside the box return 0. From
    // (-3,0,0) along +x to a box of half size 1, the x faces give 2 to 4, so the answer is 2.
    float t0 = 0, t1 = 1e9f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, and otherwise they set no limit. This also avoids dividing by almost zero.
        if (std::fabs(d[i]) < 1e-8f) {
            if (o[i] < -h[i] || o[i] > h[i]) return -1;
            continue;
        }
        float a = (-h[i] - o[i]) / d[i], b = (h[i] - o[i]) / d[i];
        // A ray heading in the negative direction meets the high face first.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return -1;
    }
    return t0;
}

}  // namespace

Shaper::Shaper(std::string name) {
    mesh_.name = std::move(name);
    // The identity at the bottom means the top of the stack can be read even before anything is
    // pushed.
    stack_.push_back(Mat4(1));
}

// Multiplying on the right makes the newest transform act on a point first, inside the frame set
// up by the earlier ones.
void Shaper::push(const Mat4& m) { stack_.push_back(stack_.back() * m); }

void Shaper::pop() {
    // Calls must be paired with push(); the identity at the bottom has to stay.
    assert(stack_.size() > 1);
    stack_.pop_back();
}

Vec3 Shaper::point(Vec3 p) const { return Vec3(stack_.back() * engine::Vec4(p, 1)); }

// The inverse transpose keeps a normal square to its surface under uneven scaling: with x scaled
// by 2, (1,1,0) becomes (0.5,1,0) before it is made unit length. The transform must be invertible.
Vec3 Shaper::direction(Vec3 n) const {
    return engine::normalizeSafe(glm::transpose(glm::inverse(engine::Mat3(stack_.back()))) * n);
}

// Expects a position and normal that are already placed; no transform is applied here. The mesh
// arrays and shadeOf_ grow together, so one index fits them all, and finish() depends on that.
std::uint32_t Shaper::vertex(Vec3 p, Vec3 n, Vec2 uv, const Surface& s) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(s.color);
    shadeOf_.push_back(s.shade);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

// Call this under the same transform that placed the three vertices, since the swap looks at the
// current top of the stack.
void Shaper::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // A mirrored transform turns clockwise into counter-clockwise; keep fronts in front.
    if (glm::determinant(engine::Mat3(stack_.back())) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// There is a single start mark, so solids cannot nest: a second call before endSolid() would
// replace the first mark.
void Shaper::beginSolid() { solidStart_ = static_cast<std::uint32_t>(mesh_.positions.size()); }

void Shaper::endSolid(Vec3 localCenter, Vec3 localHalfSize) {
    // The box is aligned to the local axes, so the inverse of this matrix takes a mesh-space point
    // into the box's own frame with its centre at the origin. It must be read before the solid's
    // transform is popped.
    const Mat4 m = stack_.back() * glm::translate(Mat4(1), localCenter);
    // The small floor on the half size gives a flat solid some thickness for the rays to meet.
    occluders_.push_back({glm::inverse(m), glm::max(localHalfSize, Vec3(1e-4f)), solidStart_,
                          static_cast<std::uint32_t>(mesh_.positions.size())});
}

void Shaper::quad(Vec3 bl, Vec3 tl, Vec3 tr, Vec3 br, const Surface& s) {
    // Returning before any vertex is written is what leaves a face open when its alpha is 0.
    if (s.color.a <= 0) return;
    const Vec3 a = point(bl), b = point(tl), c = point(tr), d = point(br);
    // Adds the normals of both halves, weighted by area, so a slightly bent quad gets one averaged
    // normal. If two corners coincide, the other half still supplies a normal and the quad draws
    // as a triangle.
    Vec3 n = engine::normalizeSafe(glm::cross(b - a, c - a) + glm::cross(c - a, d - a));
    // The normal comes from placed points, whose turn a mirror reverses, so it is negated to match
    // the swap in triangle().
    if (glm::determinant(engine::Mat3(stack_.back())) < 0) n = -n;
    if (n == Vec3(0)) return;  // collapsed face
    const std::uint32_t ia = vertex(a, n, s.uv.at(0, 0), s), ib = vertex(b, n, s.uv.at(0, 1), s),
                        ic = vertex(c, n, s.uv.at(1, 1), s), id = vertex(d, n, s.uv.at(1, 0), s);
    triangle(ia, ib, ic);
    triangle(ia, ic, id);
}

void Shaper::doubleQuad(Vec3 bl, Vec3 tl, Vec3 tr, Vec3 br, const Surface& front, const Surface& back) {
    quad(bl, tl, tr, br, front);
    // Seen from behind, the right edge is on the left, so swapping the sides turns the face round
    // and keeps the back's patch upright and unmirrored. The two sides need separate vertices
    // because their normals are opposite.
    quad(br, tr, tl, bl, back);
}

void Shaper::hexa(const std::array<Vec3, 8>& c, const std::array<Surface, 6>& f) {
    beginSolid();
    // Corner index: x from bit 0, y from bit 1, z from bit 2. Each face lists bottom-left,
    // top-left, top-right, bottom-right as seen from outside.
    quad(c[1], c[3], c[7], c[5], f[0]);  // +x
    quad(c[4], c[6], c[2], c[0], f[1]);  // -x
    quad(c[7], c[3], c[2], c[6], f[2]);  // +y: the far edge is the top of the patch
    // The underside's patch has its bottom edge at -z and its top edge at +z, the reverse of the
    // top face.
    quad(c[1], c[5], c[4], c[0], f[3]);  // -y
    quad(c[5], c[7], c[6], c[4], f[4]);  // +z
    quad(c[0], c[2], c[3], c[1], f[5]);  // -z
    engine::Bounds b;
    for (const Vec3& p : c) b.encapsulate(p);
    // The occluder spans all eight corners even when some faces were left open, so an open box
    // still darkens its neighbours.
    endSolid(b.center(), b.size() * 0.5f);
}

void Shaper::hexa(const std::array<Vec3, 8>& corners, const Surface& s) {
    hexa(corners, std::array<Surface, 6>{s, s, s, s, s, s});
}

void Shaper::box(Vec3 center, Vec3 size, const std::array<Surface, 6>& faces) {
    std::array<Vec3, 8> c;
    const Vec3 h = size * 0.5f;
    // Corner 5, binary 101, is at +x, -y, +z, which is the numbering hexa() expects.
    for (int i = 0; i < 8; ++i)
        c[i] = center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    hexa(c, faces);
}

void Shaper::box(Vec3 center, Vec3 size, const Surface& s) {
    box(center, size, std::array<Surface, 6>{s, s, s, s, s, s});
}

void Shaper::frustum(Vec3 b, Vec2 bottom, Vec2 top, float height, const Surface& s, float topShift) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i) {
        // Bit 1 picks the upper four corners. They start from b, the middle of the bottom face, so
        // y runs from 0 to the height rather than evenly about the centre.
        const bool up = (i & 2) != 0;
        const Vec2 half = (up ? top : bottom) * 0.5f;
        c[i] = b + Vec3((i & 1) ? half.x : -half.x, up ? height : 0,
                        ((i & 4) ? half.y : -half.y) + (up ? topShift : 0));
    }
    hexa(c, s);
}

void Shaper::lathe(std::span<const Vec2> profile, int sides, const Surface& side, const Surface& caps,
                   float startAngleDeg) {
    if (profile.size() < 2 || sides < 3) return;
    beginSolid();
    const float start = startAngleDeg * engine::kDeg2Rad;
    // Angle 0 points along +x and grows towards +z. The radius reaches the corners, not the flats:
    // 4 sides with a start of 45 degrees and radius 1 give a square with its flats at about 0.707
    // on x and z.
    auto ring = [&](int j) {
        const float a = start + 2 * engine::kPi * static_cast<float>(j) / static_cast<float>(sides);
        return Vec2(std::cos(a), std::sin(a));
    };
    // Profile length for the v coordinate, so a label is not stretched on a tapering neck.
    std::vector<float> along(profile.size(), 0);
    // For the profile (1,0), (1,2), (0.5,2) the running lengths are 0, 2 and 2.5, so v is 0, 0.8
    // and 1.
    for (std::size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    const float total = std::max(along.back(), 1e-6f);
    const float flip = glm::determinant(engine::Mat3(stack_.back())) < 0 ? -1.0f : 1.0f;

    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 p0 = profile[i], p1 = profile[i + 1];
        const Vec2 d = p1 - p0;
        // A repeated profile point has no direction to normalise, so it adds no row.
        if (glm::length(d) < 1e-7f) continue;
        // Outward normal of the profile segment: (dh, -dr) in (radius, height).
        const Vec2 pn = glm::normalize(Vec2(d.y, -d.x));
        // Every row writes its own vertices instead of sharing them with the next, which keeps the
        // edge between rows crisp.
        const std::uint32_t base = static_cast<std::uint32_t>(mesh_.positions.size());
        // One column more than there are sides: the last lies on the first but carries u = 1, so
        // the patch closes without running backwards over the final side.
        for (int j = 0; j <= sides; ++j) {
            const Vec2 r = ring(j);
            const float u = static_cast<float>(j) / static_cast<float>(sides);
            const Vec3 n = direction(Vec3(pn.x * r.x, pn.y, pn.x * r.y)) * flip;
            vertex(point(Vec3(p0.x * r.x, p0.y, p0.x * r.y)), n, side.uv.at(u, along[i] / total), side);
            vertex(point(Vec3(p1.x * r.x, p1.y, p1.x * r.y)), n, side.uv.at(u, along[i + 1] / total), side);
        }
        for (int j = 0; j < sides; ++j) {
            // Each column wrote its lower vertex and then its upper one, so the next column starts
            // two indices further on.
            const std::uint32_t bl = base + 2 * j, tl = bl + 1, br = bl + 2, tr = bl + 3;
            // Up the profile and round by increasing angle is clockwise seen from the side the
            // segment's normal (dh, -dr) faces, whichever way the segment runs.
            triangle(bl, tl, tr);
            triangle(bl, tr, br);
        }
    }
    // Caps: the bottom faces down, the top faces up.
    auto cap = [&](Vec2 p, bool top) {
        // A profile that ends on the axis comes to a point and has no hole to close.
        if (p.x <= 1e-6f || caps.color.a <= 0) return;
        const Vec3 n = direction(Vec3(0, top ? 1.0f : -1.0f, 0)) * flip;
        const std::uint32_t c = vertex(point(Vec3(0, p.y, 0)), n, caps.uv.at(0.5f, 0.5f), caps);
        const std::uint32_t base = static_cast<std::uint32_t>(mesh_.positions.size());
        for (int j = 0; j <= sides; ++j) {
            const Vec2 r = ring(j);
            // The cap's edge is a circle about the middle of the patch that touches its borders,
            // so the patch's corners are not used.
            vertex(point(Vec3(p.x * r.x, p.y, p.x * r.y)), n,
                   caps.uv.at(0.5f + 0.5f * r.x, 0.5f + 0.5f * r.y), caps);
        }
        for (int j = 0; j < sides; ++j) {
            if (top)
                triangle(c, base + j + 1, base + j);
            else
                triangle(c, base + j, base + j + 1);
        }
    };
    // The first point is taken as the bottom and the last as the top, so the profile has to run
    // upwards for the caps to face out.
    cap(profile.front(), false);
    cap(profile.back(), true);
    float rMax = 0, y0 = profile.front().y, y1 = profile.front().y;
    for (const Vec2& p : profile) {
        rMax = std::max(rMax, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // A box standing in for a round shape: for radius 1 its faces lie at 0.85, just inside, while
    // its corners reach about 1.20, just outside.
    endSolid(Vec3(0, (y0 + y1) * 0.5f, 0), Vec3(rMax * 0.85f, (y1 - y0) * 0.5f, rMax * 0.85f));
}

void Shaper::cylinder(Vec3 center, Vec3 axis, float radius, float length, int sides, const Surface& side,
                      const Surface& caps) {
    const engine::Quat q = engine::fromToRotation(engine::kUp, engine::normalizeSafe(axis));
    push(glm::translate(Mat4(1), center) * glm::mat4_cast(q));
    const Vec2 profile[] = {{radius, -length * 0.5f}, {radius, length * 0.5f}};
    // lathe() records its occluder while the pushed transform is still in force, so the pop has to
    // come after it.
    lathe(profile, sides, side, caps);
    pop();
}

void Shaper::extrude(std::span<const Vec2> outline, const Extrusion& e, const Surface& sides,
                     const Surface& rim) {
    if (outline.size() < 3) return;
    beginSolid();
    // Work with a counter-clockwise outline in (z, y).
    std::vector<Vec2> poly(outline.begin(), outline.end());
    // The inward offsets, the band's facing and the ear clipping below all rely on this one
    // winding.
    if (signedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    const std::size_t n = poly.size();
    float yMin = poly[0].y, yMax = poly[0].y, zMin = poly[0].x, zMax = poly[0].x;
    for (const Vec2& p : poly) {
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
        zMin = std::min(zMin, p.x);
        zMax = std::max(zMax, p.x);
    }
    // The chamfered outline: each corner moved inwards along its bisector.
    std::vector<Vec2> inner(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
        const Vec2 e0 = engine::normalizeSafe(b - a), e1 = engine::normalizeSafe(c - b);
        // Inward normals of a counter-clockwise outline point left of each edge.
        const Vec2 n0(-e0.y, e0.x), n1(-e1.y, e1.x);
        Vec2 bis = engine::normalizeSafe(n0 + n1);
        // Dividing by this cosine moves both edges in by the full chamfer: a square corner has
        // 0.707 and shifts 1.41 times the chamfer. The floor of 0.35 limits a sharp spike to about
        // 2.9 times.
        const float cosHalf = std::max(glm::dot(bis, n0), 0.35f);
        inner[i] = b + bis * (e.chamfer / cosHalf);
    }
    // Half width at a given height. With half width 1, tuck 0.2, tuckFromY 1 and the top at 2, a
    // point at 1.5 gives 0.9. The default tuckFromY lies far above ordinary outlines, so the sides
    // stay straight.
    auto halfAt = [&](float y) {
        if (y <= e.tuckFromY || yMax <= e.tuckFromY) return e.halfWidth;
        return e.halfWidth - e.tuck * (y - e.tuckFromY) / (yMax - e.tuckFromY);
    };
    const bool chamfered = e.chamfer > 1e-5f;
    // Layers across x from the left face to the right face.
    struct Layer {
        const std::vector<Vec2>* ring;
        float sign;   // -1 left side, +1 right side
        float inset;  // how far in from that side's face
    };
    std::vector<Layer> layers;
    if (chamfered) {
        // Three bands come from these four layers: a bevel, the full outline across the middle,
        // and the other bevel. The faces at full width use the smaller inner outline. The layers
        // point at poly and inner, so neither may be resized from here on.
        layers = {{&inner, -1, 0}, {&poly, -1, e.chamfer}, {&poly, 1, e.chamfer}, {&inner, 1, 0}};
    } else {
        layers = {{&poly, -1, 0}, {&poly, 1, 0}};
    }
    // Outline points hold (z, y), so their x becomes the mesh's z.
    auto at = [&](const Layer& l, std::size_t i) {
        const Vec2 p = (*l.ring)[i];
        return Vec3(e.centerX + l.sign * (halfAt(p.y) - l.inset), p.y, p.x);
    };
    // The band around the outline between each pair of layers.
    for (std::size_t k = 0; k + 1 < layers.size(); ++k) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const Vec3 l0 = at(layers[k], i), l1 = at(layers[k], j);
            const Vec3 r0 = at(layers[k + 1], i), r1 = at(layers[k + 1], j);
            // The outline runs counter-clockwise in (z, y), so outside lies to the right of
            // each edge: seen from there, the left layer at j is bottom-left.
            quad(l1, l0, r0, r1, rim);
        }
    }
    // Side caps from the outer rings.
    const auto tris = triangulate(*layers.front().ring);
    auto capUv = [&](Vec2 p, bool right) {
        const float u = (p.x - zMin) / std::max(zMax - zMin, 1e-4f);
        const float v = (p.y - yMin) / std::max(yMax - yMin, 1e-4f);
        // The left side is seen from the other direction, so u is turned round there and lettering
        // reads properly on both sides.
        return sides.uv.at(right ? u : 1 - u, v);
    };
    for (int side = 0; side < 2; ++side) {
        const Layer& l = side == 0 ? layers.front() : layers.back();
        const Vec3 nLocal(side == 0 ? -1.0f : 1.0f, 0, 0);
        const Vec3 nn =
            direction(nLocal) * (glm::determinant(engine::Mat3(stack_.back())) < 0 ? -1.0f : 1.0f);
        for (const auto& t : tris) {
            std::uint32_t v[3];
            for (int c = 0; c < 3; ++c) {
                const Vec2 p = (*l.ring)[static_cast<std::size_t>(t[c])];
                v[c] = vertex(point(at(l, static_cast<std::size_t>(t[c]))), nn, capUv(p, side == 1), sides);
            }
            // Ear clipping keeps the outline's turn; which way that faces depends on the side.
            const Vec3 fn = glm::cross(mesh_.positions[v[1]] - mesh_.positions[v[0]],
                                       mesh_.positions[v[2]] - mesh_.positions[v[0]]);
            if (glm::dot(fn, nn) >= 0)
                mesh_.indices.insert(mesh_.indices.end(), {v[0], v[1], v[2]});
            else
                mesh_.indices.insert(mesh_.indices.end(), {v[0], v[2], v[1]});
        }
    }
    // The outline's bounds shrunk to 92 percent stand in for the shape; the tuck and any hollows
    // in the outline are not taken into account.
    endSolid(Vec3(e.centerX, (yMin + yMax) * 0.5f, (zMin + zMax) * 0.5f),
             Vec3(e.halfWidth, (yMax - yMin) * 0.5f, (zMax - zMin) * 0.5f) * 0.92f);
}

void Shaper::sweep(std::span<const Vec2> section, float z0, float z1, const Surface& s) {
    if (section.size() < 2 || s.color.a <= 0) return;
    std::vector<float> along(section.size(), 0);
    for (std::size_t i = 1; i < section.size(); ++i)
        along[i] = along[i - 1] + glm::length(section[i] - section[i - 1]);
    const float total = std::max(along.back(), 1e-6f);
    for (std::size_t i = 0; i + 1 < section.size(); ++i) {
        const Vec2 p0 = section[i], p1 = section[i + 1];
        const Vec3 a = point(Vec3(p0, z1)), bb = point(Vec3(p1, z1)), c = point(Vec3(p1, z0)),
                   d = point(Vec3(p0, z0));
        // Which way the faces point depends on z1 being greater than z0; exchanging the two turns
        // the whole sweep over.
        Vec3 n = engine::normalizeSafe(glm::cross(bb - a, c - a));
        if (glm::determinant(engine::Mat3(stack_.back())) < 0) n = -n;
        // A repeated section point or an empty z range leaves no area. Skipping it here also
        // spares the normalize below a zero length.
        if (n == Vec3(0)) continue;
        const float v0 = along[i] / total, v1 = along[i + 1] / total;
        const std::uint32_t ia = vertex(a, n, s.uv.at(0, v0), s), ib = vertex(bb, n, s.uv.at(0, v1), s),
                            ic = vertex(c, n, s.uv.at(1, v1), s), id = vertex(d, n, s.uv.at(1, v0), s);
        triangle(ia, ib, ic);
        triangle(ia, ic, id);
        // Each panel of a shell shades as a thin plate of its own, so what sits under a canopy
        // is not taken to be inside a solid.
        const Vec2 e = glm::normalize(p1 - p0);
        // A frame with x along the panel, y across its thickness and z along the sweep, set at the
        // panel's middle. Only the panel's own four vertices are exempt from it, so neighbouring
        // panels can shade each other.
        Mat4 frame(1);
        frame[0] = engine::Vec4(e, 0, 0);
        frame[1] = engine::Vec4(-e.y, e.x, 0, 0);
        frame[2] = engine::Vec4(0, 0, 1, 0);
        frame[3] = engine::Vec4((p0 + p1) * 0.5f, (z0 + z1) * 0.5f, 1);
        occluders_.push_back({glm::inverse(stack_.back() * frame),
                              Vec3(glm::length(p1 - p0) * 0.5f, 0.01f, std::fabs(z1 - z0) * 0.5f), ia,
                              id + 1});
    }
}

void Shaper::polygon(std::span<const Vec3> pts, Vec3 facing, const Surface& s) {
    if (pts.size() < 3 || s.color.a <= 0) return;
    std::vector<Vec3> w;
    Vec3 c(0);
    for (const Vec3& p : pts) {
        w.push_back(point(p));
        c += p;
    }
    // The plain average of the corners lies inside a convex polygon, which the fan needs; a hollow
    // outline could put it outside.
    c /= static_cast<float>(pts.size());
    // Newell's normal of the placed polygon, turned to the side asked for.
    Vec3 n(0);
    // The sum does not depend on which corner comes first, and its length is twice the area, so a
    // polygon without area is caught by the zero test below.
    for (std::size_t i = 0; i < w.size(); ++i) n += glm::cross(w[i], w[(i + 1) % w.size()]);
    const Vec3 want = direction(facing);
    const bool reverse = glm::dot(n, want) < 0;
    n = engine::normalizeSafe(reverse ? -n : n);
    if (n == Vec3(0)) return;
    // Planar mapping in the local plane that faces `facing` most.
    const Vec3 f = glm::abs(facing);
    // Drops the axis that facing follows most, so the patch is squashed least: (0, 1, 0.2) drops y
    // and maps over x and z. On a tie x goes before y, and y before z.
    const int drop = f.x >= f.y && f.x >= f.z ? 0 : (f.y >= f.z ? 1 : 2);
    auto flat2 = [&](Vec3 p) {
        return drop == 0 ? Vec2(p.z, p.y) : (drop == 1 ? Vec2(p.x, p.z) : Vec2(p.x, p.y));
    };
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec3& p : pts) {
        lo = glm::min(lo, flat2(p));
        hi = glm::max(hi, flat2(p));
    }
    auto uvOf = [&](Vec3 p) {
        const Vec2 t = (flat2(p) - lo) / glm::max(hi - lo, Vec2(1e-5f));
        return s.uv.at(t.x, t.y);
    };
    const std::uint32_t centre = vertex(point(c), n, uvOf(c), s);
    const std::uint32_t base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (std::size_t i = 0; i < pts.size(); ++i) vertex(w[i], n, uvOf(pts[i]), s);
    const std::uint32_t count = static_cast<std::uint32_t>(pts.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t a = base + i, b = base + (i + 1) % count;
        // (centre, a, b) fronts the way of Newell's normal; turn it when that faces away.
        if (reverse) std::swap(a, b);
        // Written directly rather than through triangle(): reverse was measured on the placed
        // points, so a mirror is already counted, and a second swap would turn the face away.
        mesh_.indices.insert(mesh_.indices.end(), {centre, a, b});
    }
}

void Shaper::add(const engine::Mesh& m) {
    beginSolid();
    const std::uint32_t base = static_cast<std::uint32_t>(mesh_.positions.size());
    engine::Bounds b;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        Surface s;
        if (!m.colors.empty()) s.color = m.colors[i];
        vertex(point(m.positions[i]), m.normals.empty() ? direction(engine::kUp) : direction(m.normals[i]),
               m.uvs.empty() ? Vec2(0) : m.uvs[i], s);
        b.encapsulate(m.positions[i]);
    }
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        triangle(base + m.indices[i], base + m.indices[i + 1], base + m.indices[i + 2]);
    // An empty mesh has no bounds and leaves no occluder.
    if (!b.empty()) endSolid(b.center(), b.size() * 0.5f);
}

void Shaper::occluder(Vec3 center, Vec3 size) {
    // Starting the range at the current end makes it empty, so no vertex counts as the box's own
    // and it can darken everything near it, whether added before or after.
    solidStart_ = static_cast<std::uint32_t>(mesh_.positions.size());
    endSolid(center, size * 0.5f);
}

engine::Mesh Shaper::finish(float reach, float strength) {
    // A fixed fan of directions about the normal: the same every run, so the art is the same.
    constexpr int kRays = 12;
    static const std::array<Vec3, kRays> fan = [] {
        std::array<Vec3, kRays> f{};
        for (int i = 0; i < kRays; ++i) {
            // The inner four rays lean about 24 degrees from the normal and the outer eight about
            // 57 degrees; the half step below keeps the outer ones from lining up with the inner.
            const float ring = i < 4 ? 0.35f : 0.8f;  // two cones: near the normal and wide
            const float a =
                (static_cast<float>(i) + (i < 4 ? 0.0f : 0.5f)) * 2 * engine::kPi / (i < 4 ? 4 : 8);
            f[i] = glm::normalize(Vec3(std::cos(a) * ring, 1.0f - ring * 0.6f, std::sin(a) * ring));
        }
        return f;
    }();
    for (std::size_t v = 0; v < mesh_.positions.size(); ++v) {
        const Vec3 n = mesh_.normals[v];
        // Crossing with an axis nearly parallel to the normal would give almost nothing, so steep
        // normals use the right axis instead.
        const Vec3 t = engine::normalizeSafe(std::fabs(n.y) < 0.9f ? glm::cross(n, engine::kUp)
                                                                   : glm::cross(n, engine::kRight));
        const Vec3 bt = glm::cross(n, t);
        // Lifting the start off the surface, by 0.01 for a reach of 0.5, keeps rays from starting
        // right on a touching box.
        const Vec3 p = mesh_.positions[v] + n * (reach * 0.02f);
        float occluded = 0;
        for (const Vec3& f : fan) {
            const Vec3 d = t * f.x + n * f.y + bt * f.z;
            float nearest = reach;
            for (const Occluder& o : occluders_) {
                // A solid's box only roughly matches its shape, so it must not shade the vertices
                // that belong to it.
                if (v >= o.firstVertex && v < o.endVertex) continue;
                const Vec3 lo = Vec3(o.toLocal * engine::Vec4(p, 1));
                const Vec3 ld = engine::Mat3(o.toLocal) * d;
                const float len = glm::length(ld);
                if (len < 1e-8f) continue;
                // A corner inside another solid's box is where the boxes only approximate the
                // shapes; it would come out black, so that box is ignored for it.
                if (glm::all(glm::lessThanEqual(glm::abs(lo), o.halfSize))) continue;
                const float hit = rayBox(lo, ld / len, o.halfSize);
                // The ray was made unit length in the box's frame, so dividing by len turns the
                // hit back into mesh distance. In a box scaled up by 2, len is 0.5 and a local hit
                // at 1 is 2 away.
                if (hit >= 0 && hit / len < nearest) nearest = hit / len;
            }
            // The floor is a height in the finished mesh's space and ignores the transform stack.
            // Rays that do not head down are left out, and a vertex already below the floor gets a
            // negative distance and is not darkened by it.
            if (hasGround_ && d.y < -1e-4f) {
                const float tg = (ground_ - p.y) / d.y;
                if (tg >= 0 && tg < nearest) nearest = tg;
            }
            // A hit right at the vertex counts 1, and one at the full reach or beyond counts 0.
            // The reach must be above zero.
            occluded += 1.0f - nearest / reach;
        }
        occluded /= kRays;
        // With strength 0.55 and shade 1, half the rays stopped at half the reach give 0.25, then
        // 0.4, and k = 0.78. From an average of 0.625 upwards the darkening is at its full
        // strength.
        float k = 1.0f - strength * shadeOf_[v] * std::min(occluded * 1.6f, 1.0f);
        // Faces that look down catch less of the sky even in the open.
        k *= 1.0f - 0.12f * shadeOf_[v] * std::max(-n.y, 0.0f);
        // A faint unevenness, as of paint laid by hand.
        k *= 1.0f + 0.045f * shadeOf_[v] * valueNoise(mesh_.positions[v] * 6.0f);
        Color& c = mesh_.colors[v];
        c = Color(c.r * k, c.g * k, c.b * k, c.a);
    }
    engine::Mesh out = std::move(mesh_);
    // The builder can start another mesh under the same name. Pushed transforms and the floor
    // height stay as they were, and a second call straight away returns a mesh without geometry.
    mesh_ = engine::Mesh{};
    mesh_.name = out.name;
    shadeOf_.clear();
    occluders_.clear();
    return out;
}

void appendMesh(engine::Mesh& into, const engine::Mesh& other, const Mat4& m) {
    // Taken before anything is appended, so the other mesh's indices can be shifted past the
    // vertices already present. The two meshes must be different objects, because the loop reads
    // the size of one while the other grows.
    const std::uint32_t base = static_cast<std::uint32_t>(into.positions.size());
    const engine::Mat3 nm = glm::transpose(glm::inverse(engine::Mat3(m)));
    const bool mirrored = glm::determinant(engine::Mat3(m)) < 0;
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        into.positions.push_back(Vec3(m * engine::Vec4(other.positions[i], 1)));
        into.normals.push_back(other.normals.empty() ? engine::kUp
                                                     : engine::normalizeSafe(nm * other.normals[i]));
        into.uvs.push_back(other.uvs.empty() ? Vec2(0) : other.uvs[i]);
        into.colors.push_back(other.colors.empty() ? Color() : other.colors[i]);
    }
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        std::uint32_t a = base + other.indices[i], b = base + other.indices[i + 1],
                      c = base + other.indices[i + 2];
        // A mirror reverses the turn of each triangle; swapping two corners restores it.
        if (mirrored) std::swap(b, c);
        into.indices.insert(into.indices.end(), {a, b, c});
    }
}

// Its determinant is -1, which is what the mirror tests in triangle() and appendMesh() look for.
Mat4 mirrorX() { return glm::scale(Mat4(1), Vec3(-1, 1, 1)); }

Mat4 place(Vec3 position, Vec3 eulerDegrees) {
    // The rotation acts on a point first, so a piece turns about its own origin and the position
    // itself is not rotated.
    return glm::translate(Mat4(1), position) * glm::mat4_cast(engine::euler(eulerDegrees));
}

}  // namespace content::art::thingkit
