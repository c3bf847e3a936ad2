#pragma once
/// The small modelling kit that vehicles, goods and weapons are built with: boxes, bent boxes,
/// turned profiles and extruded outlines, each painted with a vertex colour and a patch of a
/// painted atlas, and finished with corner shading baked into the colours.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh.hpp"

namespace content::art::thingkit {

using engine::Color;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

/// A patch of an atlas in texture coordinates (v = 0 is the bottom row of the picture).
struct UvRect {
    Vec2 min{0, 0};
    Vec2 max{1, 1};
    Vec2 at(float u, float v) const { return min + (max - min) * Vec2(u, v); }
    /// The part of this patch from (u0, v0) to (u1, v1), in its own 0..1 coordinates.
    UvRect sub(float u0, float v0, float u1, float v1) const { return {at(u0, v0), at(u1, v1)}; }
};

/// How a face is painted: its colour times the atlas patch, and how much corner shading it takes.
struct Surface {
    Color color{1, 1, 1, 1};
    UvRect uv;
    /// 0: no baked shading (glass, lamps, screens), 1: full.
    float shade = 1;
};

/// Builds one mesh from primitives placed through a stack of transforms.
class Shaper {
public:
    explicit Shaper(std::string name);

    /// Places everything added until the matching pop() through `m`, after what is pushed already.
    void push(const Mat4& m);
    void pop();

    /// An axis-aligned box (in the current transform), the same surface on all six faces.
    void box(Vec3 center, Vec3 size, const Surface& s);
    /// Faces in the order +x, -x, +y, -y, +z, -z; a face whose alpha is 0 is left open. Side
    /// patches stand upright; the top's patch reads from the +z side, its top edge towards -z.
    void box(Vec3 center, Vec3 size, const std::array<Surface, 6>& faces);
    /// A bent box: corner i has x from bit 0, y from bit 1, z from bit 2 (0 the low side).
    /// Faces in the order +x, -x, +y, -y, +z, -z, as for box().
    void hexa(const std::array<Vec3, 8>& corners, const std::array<Surface, 6>& faces);
    void hexa(const std::array<Vec3, 8>& corners, const Surface& s);
    /// A box tapered towards its top: `bottom` and `top` are the x/z sizes, both centred on `center`
    /// (the middle of the bottom face) with the top shifted by `topShift` in z.
    void frustum(Vec3 bottomCenter, Vec2 bottom, Vec2 top, float height, const Surface& s,
                 float topShift = 0);
    /// One flat four-cornered face given bottom-left, top-left, top-right, bottom-right as seen
    /// from its front; the patch is laid upright on it.
    void quad(Vec3 bl, Vec3 tl, Vec3 tr, Vec3 br, const Surface& s);
    /// The same face from both sides (flags, cloth, thin plates).
    void doubleQuad(Vec3 bl, Vec3 tl, Vec3 tr, Vec3 br, const Surface& front, const Surface& back);

    /// A solid of revolution about the local +y axis from a profile of (radius, height) points,
    /// bottom to top. Smooth around, flat between profile rows; a first or last point with a
    /// radius above zero is closed with a flat cap. The patch wraps once around (u) and runs
    /// up the profile (v).
    void lathe(std::span<const Vec2> profile, int sides, const Surface& side, const Surface& caps,
               float startAngleDeg = 0);
    /// A cylinder along `axis` (unit) centred on `center`.
    void cylinder(Vec3 center, Vec3 axis, float radius, float length, int sides, const Surface& side,
                  const Surface& caps);

    /// An outline in the y/z plane (a side view: z forward, y up, any winding, simple polygon)
    /// extruded across x from -halfWidth to +halfWidth. `chamfer` bevels the two outer edges.
    /// Above `tuckFromY` the sides lean in, reaching `tuck` metres at the outline's top.
    struct Extrusion {
        float halfWidth = 0.5f;
        float chamfer = 0;
        float tuckFromY = 1e9f;
        float tuck = 0;
        float centerX = 0;
    };
    void extrude(std::span<const Vec2> outlineZY, const Extrusion& e, const Surface& sides,
                 const Surface& rim);

    /// A section in the x/y plane (left to right over the top faces up and out) swept straight
    /// along z from z0 to z1: a canopy, a roof, a mudguard. The patch runs along the section (v)
    /// and from z1 to z0 (u), once over the whole section.
    void sweep(std::span<const Vec2> sectionXY, float z0, float z1, const Surface& s);

    /// A flat convex polygon, fanned from its centre, turned to face `facing`; the patch is laid
    /// over its box in the plane most across `facing`.
    void polygon(std::span<const Vec3> points, Vec3 facing, const Surface& s);

    /// Adds geometry that is already built (in the current transform).
    void add(const engine::Mesh& m);
    /// A box, in the current transform, that darkens neighbouring corners but is not drawn (a
    /// wheel beside the body it sits in).
    void occluder(Vec3 center, Vec3 size);
    /// Treats y = `height` as a floor for the shading (vehicles on the road, goods on a shelf).
    void groundAt(float height) {
        ground_ = height;
        hasGround_ = true;
    }

    /// Bakes the corner shading into the colours and hands over the mesh. `reach` is how far, in
    /// metres, a neighbour darkens a corner; `strength` how dark it can get.
    engine::Mesh finish(float reach, float strength = 0.55f);
    std::size_t triangleCount() const { return mesh_.indices.size() / 3; }

private:
    struct Occluder {
        Mat4 toLocal;
        Vec3 halfSize;
        std::uint32_t firstVertex, endVertex;  // vertices that belong to it (skipped as self)
    };
    std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv, const Surface& s);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    Vec3 point(Vec3 p) const;
    Vec3 direction(Vec3 n) const;
    void beginSolid();
    void endSolid(Vec3 localCenter, Vec3 localHalfSize);

    engine::Mesh mesh_;
    std::vector<float> shadeOf_;
    std::vector<Mat4> stack_;
    std::vector<Occluder> occluders_;
    std::uint32_t solidStart_ = 0;
    float ground_ = 0;
    bool hasGround_ = false;
};

/// Appends `other` to `into`, moved by `m` (normals rotated, winding kept when mirrored).
void appendMesh(engine::Mesh& into, const engine::Mesh& other, const Mat4& m = Mat4(1));

/// A mirror across x = 0 (left and right halves from one builder).
Mat4 mirrorX();
/// Translation, then rotation by Euler degrees (z, x, y), for placing pieces.
Mat4 place(Vec3 position, Vec3 eulerDegrees = Vec3(0));

}  // namespace content::art::thingkit
