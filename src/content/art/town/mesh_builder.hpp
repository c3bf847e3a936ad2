#pragma once
/// Builds town meshes from quads, boxes and turned shapes, with atlas UVs and vertex colours.
///
/// Everything added goes into the current surface (see `Surface`) through the current transform
/// and colour. Quads take their corners clockwise as seen from the front: bottom-left, top-left,
/// top-right, bottom-right. A per-corner shade multiplies the colour: that is how corners, reveals
/// and the foot of a wall get their baked darkening.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/art/town/model.hpp"
#include "engine/math/math.hpp"
#include "engine/render/mesh.hpp"

namespace content::art {

/// A rectangle of texture coordinates (v = 0 at the bottom of the picture as painted).
struct UvRect {
    engine::Vec2 min{0, 0};
    engine::Vec2 max{1, 1};
    /// The point at (s, t) across the rectangle, 0..1 each, t = 0 at its bottom.
    engine::Vec2 at(float s, float t) const { return min + (max - min) * engine::Vec2(s, t); }
    /// The part of this rectangle from (s0, t0) to (s1, t1).
    UvRect sub(float s0, float t0, float s1, float t1) const { return {at(s0, t0), at(s1, t1)}; }
};

/// Box faces, for masking the ones nobody sees.
enum BoxFace : unsigned {
    kFacePosX = 1,
    kFaceNegX = 2,
    kFacePosY = 4,
    kFaceNegY = 8,
    kFacePosZ = 16,
    kFaceNegZ = 32,
    kAllFaces = 63,
    kNoBottom = 63 & ~8u,
};

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = {});

    void setSurface(Surface s) { surface_ = s; }
    Surface surface() const { return surface_; }
    /// Colour (linear) multiplied into every vertex added from now on.
    void setColor(engine::Color c) { color_ = c; }
    engine::Color color() const { return color_; }
    /// Model-space placement of what is added from now on.
    void setTransform(const engine::Mat4& m);
    const engine::Mat4& transform() const { return transform_; }
    /// Moves, turns about y (degrees) and scales what follows, on top of the current transform;
    /// the returned guard puts the previous transform back.
    class Placement {
    public:
        ~Placement();
        Placement(const Placement&) = delete;
        Placement& operator=(const Placement&) = delete;

    private:
        friend class MeshBuilder;
        Placement(MeshBuilder& b, engine::Mat4 saved) : builder_(b), saved_(saved) {}
        MeshBuilder& builder_;
        engine::Mat4 saved_;
    };
    [[nodiscard]] Placement place(engine::Vec3 position, float yawDegrees = 0,
                                  engine::Vec3 scale = engine::Vec3(1));
    [[nodiscard]] Placement place(const engine::Mat4& m);

    /// One vertex through the transform; returns its index.
    std::uint32_t vertex(engine::Vec3 p, engine::Vec3 n, engine::Vec2 uv, float shade = 1);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    /// A flat quad, corners clockwise from the front; the UV rectangle's corners map onto it.
    void quad(engine::Vec3 bl, engine::Vec3 tl, engine::Vec3 tr, engine::Vec3 br, const UvRect& uv,
              engine::Vec4 shade = engine::Vec4(1));
    /// A quad from a corner and its two edges: its front faces cross(up, right).
    void panel(engine::Vec3 origin, engine::Vec3 right, engine::Vec3 up, const UvRect& uv,
               engine::Vec4 shade = engine::Vec4(1));
    /// A flat triangle, clockwise from the front, with a UV per corner.
    void tri(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec2 ua, engine::Vec2 ub,
             engine::Vec2 uc, engine::Vec3 shade = engine::Vec3(1));
    /// An axis-aligned box; each face maps the whole UV rectangle. `footShade` darkens the
    /// bottom corners of the side faces (contact with the ground).
    void box(engine::Vec3 min, engine::Vec3 max, const UvRect& uv, unsigned faces = kAllFaces,
             float footShade = 1);
    /// A box whose faces map the UV rectangle once per `tile` metres (walls, slabs, planks).
    void tiledBox(engine::Vec3 min, engine::Vec3 max, const UvRect& uv, float tile,
                  unsigned faces = kAllFaces, float footShade = 1);
    /// A turned shape about the y axis through `base`: profile points are (radius, height), bottom
    /// first. Smooth around, `sides` facets. Caps close a profile that ends off the axis.
    void lathe(engine::Vec3 base, std::span<const engine::Vec2> profile, int sides, const UvRect& uv,
               bool capBottom = false, bool capTop = false);
    /// A cylinder or cone frustum standing on `base`.
    void cylinder(engine::Vec3 base, float radiusBottom, float radiusTop, float height, int sides,
                  const UvRect& uv, bool caps = true);
    /// A round tube along a path (cables, branches, pipes), radius tapering from r0 to r1.
    void tube(std::span<const engine::Vec3> path, float r0, float r1, int sides, const UvRect& uv);
    /// A low-poly ball squashed by `scale` (fruit, leaf clumps, domes when cut by the ground).
    void ball(engine::Vec3 center, engine::Vec3 scale, int rings, int sides, const UvRect& uv);

    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const;
    /// Multiplies the colour of vertices added since `firstVertex` by a ramp from `darkest` at
    /// `groundY` to 1 at `groundY + height` (model space): the soft shadow at a wall's foot.
    void bakeContactShade(std::size_t firstVertex, float groundY, float height, float darkest);
    /// Multiplies the colour of vertices added since `firstVertex`.
    void tint(std::size_t firstVertex, engine::Color c);

    /// The finished mesh: normals, UVs and colours for every vertex, `kSurfaceCount` ranges.
    engine::Mesh build() const;
    engine::MeshPtr buildShared() const;
    /// A model of what has been built so far (no far mesh), with its named points.
    Model finish(std::vector<Anchor> anchors = {}) const;

private:
    void smoothSince(std::size_t firstVertex, std::size_t firstIndexOfSurface);

    std::string name_;
    Surface surface_ = Surface::Opaque;
    engine::Color color_{1, 1, 1, 1};
    engine::Mat4 transform_{1};
    engine::Mat3 normalMatrix_{1};
    bool mirrored_ = false;
    std::vector<engine::Vec3> positions_;
    std::vector<engine::Vec3> normals_;
    std::vector<engine::Vec2> uvs_;
    std::vector<engine::Color> colors_;
    std::vector<std::uint32_t> indices_[kSurfaceCount];
};

}  // namespace content::art
