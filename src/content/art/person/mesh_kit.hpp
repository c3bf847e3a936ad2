#pragma once
/// A small kit for building skinned meshes out of lofted rings: a body is tubes (limbs, torso,
/// neck), shells (hair, cloth) and a few little solids (nose, eyes, buttons).
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/mesh.hpp"

namespace content {

using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

/// Up to four bones and their weights for one vertex (normalised when added).
struct Skin {
    std::array<int, 4> bone{0, 0, 0, 0};
    std::array<float, 4> weight{1, 0, 0, 0};

    Skin() = default;
    Skin(int b) { bone[0] = b; }
    /// Blends two bones: t = 0 all a, t = 1 all b.
    static Skin blend(int a, int b, float t);
    /// Mixes two skins: t = 0 all of x.
    static Skin mix(const Skin& x, const Skin& y, float t);
    /// Adds a bone's share, keeping the strongest four.
    Skin& add(int b, float w);
};

/// One cross-section of a loft: an oval in the plane spanned by `side` and `front` at centre.
/// The front and back halves may bulge differently (a face is flatter than the back of a head).
struct Ring {
    Vec3 center{0};
    Vec3 side{1, 0, 0};
    Vec3 front{0, 0, 1};
    float halfWidth = 0.1f;
    float frontDepth = 0.1f;
    float backDepth = 0.1f;
    /// 2 is an ellipse; more is boxier.
    float squareness = 2;
};

class SkinnedMeshBuilder {
public:
    /// Chooses a colour and a skin for a ring vertex: ring index, angle (0 at `side`, a
    /// quarter turn at `front`), and the vertex position.
    using Paint = std::function<Color(int ring, float angle, const Vec3& p)>;
    using Weigh = std::function<Skin(int ring, float angle, const Vec3& p)>;
    /// Texture coordinates for a patterned loft (angle runs the full turn, to 2 pi).
    using Map = std::function<Vec2(int ring, float angle, const Vec3& p)>;

    /// Where unpatterned vertices sample the person texture: a plain white square of it.
    static constexpr Vec2 kPlain{0.19f, 0.19f};

    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Color& c, const Skin& s,
                         const Vec2& uv = kPlain);
    /// Adds a triangle facing `outward` (its winding is chosen to be clockwise from that side).
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward);
    /// A loft through rings with `sides` vertices each; caps close the ends when asked. Smooth
    /// normals within the loft.
    void loft(const std::vector<Ring>& rings, int sides, bool capStart, bool capEnd, const Paint& paint,
              const Weigh& weigh, const Map& map = nullptr);
    /// A surface through rows of points that each go once around (hair, a beard): quads between
    /// neighbouring rows, facing away from `inside`; the last row is closed with a fan when asked.
    using GridPaint = std::function<Color(int row, int column, const Vec3& p)>;
    using GridWeigh = std::function<Skin(int row, int column, const Vec3& p)>;
    void grid(const std::vector<std::vector<Vec3>>& rows, const Vec3& inside, bool capLast,
              const GridPaint& paint, const GridWeigh& weigh);
    /// A squashed sphere (eyes, knuckles, a bun of hair), smooth, facing out.
    void ellipsoid(const Vec3& center, const Vec3& radii, const Quat& rotation, int slices, int stacks,
                   const Color& c, const Skin& s);
    /// The front half (local +z) of a squashed sphere, open behind: for features set into a
    /// surface (eyes, lips, buttons), whose back half would never be seen.
    void dome(const Vec3& center, const Vec3& radii, const Quat& rotation, int slices, int stacks,
              const Color& c, const Skin& s);
    /// A flat quad strip along a polyline with a width per point (a sari's hanging end), two-sided.
    void ribbon(const std::vector<Vec3>& points, const std::vector<Vec3>& across, const Color& front,
                const Color& back, const std::vector<Skin>& skins, float thickness);

    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    engine::Mesh finish(std::string name) const;

    /// A point of the ring outline at an angle (the same formula the loft uses).
    static Vec3 ringPoint(const Ring& r, float angle);

private:
    void smoothNormals(std::uint32_t firstVertex, std::size_t firstIndex);
    std::vector<Vec3> positions_, normals_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<Skin> skins_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace content
