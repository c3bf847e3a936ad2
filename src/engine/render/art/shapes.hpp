#pragma once
/// The art kit's shapes: primitives, lathe, extrusion and sweep, vertex-colour painting, merging
/// and UV helpers. Everything is built centred on the origin (unless said otherwise), with
/// normals, UVs and white vertex colours, clockwise seen from the front.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/mesh.hpp"

namespace engine::art {

/// A box of this size; UVs run 0..1 on each face.
Mesh box(Vec3 size);
/// A box whose edges are rounded with this radius (segments steps per quarter round).
Mesh roundedBox(Vec3 size, float radius, int segments = 3);
/// Upright (along y), from -height/2 to height/2.
Mesh cylinder(float radius, float height, int sides = 16, bool caps = true);
/// Upright, base at -height/2, tip at height/2.
Mesh cone(float radius, float height, int sides = 16);
Mesh sphere(float radius, int segments = 16, int rings = 10);
/// Upright; height is the whole length, ends included.
Mesh capsule(float radius, float height, int segments = 16);
/// Flat on the ground (x by z), facing up, cut into a grid of cells.
Mesh plane(Vec2 size, int cellsX = 1, int cellsZ = 1);
/// Upright in x and y, facing -z (towards a camera that looks along +z).
Mesh quad(Vec2 size);

/// Turns a profile about the y axis: points are (radius, height), bottom to top. A radius of 0
/// closes that end.
Mesh lathe(const std::vector<Vec2>& profile, int sides = 16);
/// Extrudes a flat outline (x, y; either winding, no self-crossings) along z, from -depth/2 to
/// depth/2, with front and back faces.
Mesh extrude(const std::vector<Vec2>& outline, float depth);
/// Sweeps a cross-section (x across, y up, around the path) along a path of points; closed
/// joins the end back to the start (rings, kerbs round a square).
Mesh sweep(const std::vector<Vec2>& section, const std::vector<Vec3>& path, bool closedPath = false,
           bool closedSection = true);

/// A catenary sag between two points (cables between poles), as `segments + 1` points.
std::vector<Vec3> sagPath(Vec3 a, Vec3 b, float sag, int segments = 12);

// --- painting ------------------------------------------------------------------------------

/// Sets every vertex colour.
void paint(Mesh& mesh, Color color);
/// Sets each vertex colour from its position and normal.
void paint(Mesh& mesh, const std::function<Color(Vec3 position, Vec3 normal)>& fn);
/// Multiplies vertex colours by a darkening near the ground (y = groundY) that fades over
/// `height` metres, and by a little under overhangs (downward faces): cheap baked corner shading.
void shadeGround(Mesh& mesh, float groundY, float height, float strength = 0.45f);
/// Ambient occlusion baked into vertex colours by casting `rays` short rays per vertex against
/// the mesh itself (for props and buildings of a few thousand triangles).
void bakeOcclusion(Mesh& mesh, int rays = 16, float distance = 1.5f, float strength = 0.8f);

// --- merging -------------------------------------------------------------------------------

struct Part {
    const Mesh* mesh;
    Mat4 transform{1};
    /// Multiplies the part's vertex colours.
    Color tint{1, 1, 1, 1};
};
/// One mesh of several, each moved by its transform (a single range).
Mesh merge(std::initializer_list<Part> parts);
Mesh merge(const std::vector<Part>& parts);
/// Several meshes as one, each its own submesh (for one material per part).
Mesh mergeAsSubmeshes(const std::vector<Part>& parts);
/// Moves a mesh in place.
void transform(Mesh& mesh, const Mat4& m);
/// Shorthand for translate x rotate (Euler degrees) x scale.
Mat4 at(Vec3 position, Vec3 eulerDegrees = Vec3(0), Vec3 scale = Vec3(1));

// --- UVs -----------------------------------------------------------------------------------

/// UVs projected by each face's main axis: walls and floors tile at `metresPerTile`.
void boxUvs(Mesh& mesh, float metresPerTile = 1);
/// Fits 0..1 UVs into a rectangle of an atlas (u, v, width, height in 0..1).
void atlasUvs(Mesh& mesh, Rect region);
void scaleUvs(Mesh& mesh, Vec2 scale, Vec2 offset = Vec2(0));

/// Adds a quad by its corners as seen from the front: bottom left, top left, top right, bottom
/// right; UVs 0..1 unless given.
void addQuad(Mesh& mesh, Vec3 bl, Vec3 tl, Vec3 tr, Vec3 br, Vec2 uvMin = Vec2(0), Vec2 uvMax = Vec2(1));

}  // namespace engine::art
