// What public buildings put in front of themselves: a compound wall with its gate piers, the
// flag on its pole, and an entrance porch with the red cross over it.
#include <cmath>

#include "engine/math/random.hpp"

#include "content/art/town/atlas.hpp"
#include "content/art/town/mesh_builder.hpp"
#include "content/art/town/paint.hpp"
#include "content/art/town/props.hpp"

namespace content::art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Builds outdoor props from boxes, panels, a cylinder and lathed rings; a function fills its own
// MeshBuilder and returns what finish makes of it. A colour set on the builder holds for the
// shapes that follow, so setColor has to come before them, and where contact shading is baked it
// comes after the last shape. The seed picks the wall's plaster by being odd or even and drives
// the tyre stack's random numbers; the other props follow from their arguments alone.
Model buildCompoundWall(const std::vector<Vec2>& path, float height, Color colour, std::uint32_t seed) {
    MeshBuilder b("compound wall");
    const UvRect plaster = cellUv(seed % 2 ? Cell::PlasterStreaked : Cell::PlasterDamp);
    const UvRect concrete = cellUv(Cell::Concrete);
    const float t = 0.22f;
    // Comparing i + 1 with the size, rather than i with size - 1, keeps an empty path from
    // wrapping round; fewer than two points give no wall.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 a = path[i], c = path[i + 1];
        const Vec2 d = c - a;
        const float len = glm::length(d);
        if (len < 0.1f) continue;
        // The path's second coordinate is world z, so this is the angle from +z towards +x in
        // degrees: a segment along +x gives atan2(1, 0), or 90.
        const float yaw = std::atan2(d.x, d.y) * 180 / engine::kPi;
        // Built along +z of its own frame, from a to c.
        auto at = b.place(Vec3(a.x, 0, a.y), yaw);
        b.setColor(colour);
        b.tiledBox(Vec3(-t / 2, 0, 0), Vec3(t / 2, height, len), plaster, 3, kNoBottom, 0.7f);
        b.setColor(shadeBy(colour, 1.08f));
        b.box(Vec3(-t / 2 - 0.05f, height, -0.02f), Vec3(t / 2 + 0.05f, height + 0.08f, len + 0.02f),
              concrete.sub(0, 0, 1, 0.1f), kNoBottom);
        // Piers every few metres stiffen it, as the town's walls all have.
        const int piers = std::max(1, static_cast<int>(len / 3.2f));
        // The end is included, so both ends get a pier: 10 m gives 10 / 3.2 = 3 bays with piers at
        // 0, 3.33, 6.67 and 10 m. A 2 m segment is raised to one bay, which also keeps the
        // division below from being by zero.
        for (int k = 0; k <= piers; ++k) {
            const float z = len * static_cast<float>(k) / static_cast<float>(piers);
            b.setColor(shadeBy(colour, 0.95f));
            // At 0.4 m square a pier stands 9 cm proud of the 0.22 m wall on both faces and rises
            // through the coping.
            b.tiledBox(Vec3(-0.2f, 0, z - 0.2f), Vec3(0.2f, height + 0.25f, z + 0.2f), plaster, 3, kNoBottom,
                       0.7f);
            b.setColor(shadeBy(colour, 1.1f));
            b.box(Vec3(-0.25f, height + 0.25f, z - 0.25f), Vec3(0.25f, height + 0.35f, z + 0.25f),
                  concrete.sub(0, 0, 1, 0.1f), kNoBottom);
        }
    }
    b.bakeContactShade(0, 0, 1.0f, 0.65f);
    return b.finish();
}

Model propFlagpole(float height) {
    MeshBuilder b("flagpole");
    const UvRect paintCell = cellUv(Cell::Paint);
    b.setColor(Color::hex(0xb8b8b0));
    b.box(Vec3(-0.6f, 0, -0.6f), Vec3(0.6f, 0.3f, 0.6f), cellUv(Cell::Concrete), kNoBottom, 0.7f);
    b.setColor(Color::hex(0xdedede));
    // The pole starts on top of the plinth, so its tip is at height + 0.3, 10 cm above the flag's
    // upper edge. With a height of 8 the cloth spans y 7.12 to 8.2.
    b.cylinder(Vec3(0, 0.3f, 0), 0.06f, 0.04f, height, 6, cellUv(Cell::RustMetal).sub(0, 0, 0.1f, 1));
    // A bottle-green field with the red disc a little towards the pole, flown towards +x.
    const float fw = 1.8f, fh = 1.08f, top = height + 0.2f;
    b.setColor(Color::hex(0x0a6a42));
    b.panel(Vec3(0.05f, top - fh, 0), Vec3(fw, 0, 0), Vec3(0, fh, 0), paintCell);
    // Running from the free edge back to the pole turns this panel round, so the flag also shows
    // from +z.
    b.panel(Vec3(0.05f + fw, top - fh, 0), Vec3(-fw, 0, 0), Vec3(0, fh, 0), paintCell);
    b.setColor(Color::hex(0xd42a2a));
    const Vec3 c(0.05f + fw * 0.45f, top - fh / 2, 0);
    const float r = fh * 0.3f;
    for (int side : {-1, 1})
        for (int i = 0; i < 12; ++i) {
            const float a0 = static_cast<float>(i) / 12 * 2 * engine::kPi,
                        a1 = static_cast<float>(i + 1) / 12 * 2 * engine::kPi;
            // The disc lies 1 cm off the cloth on either side, as coplanar faces would flicker.
            const Vec3 p0 = c + Vec3(std::cos(a0) * r, std::sin(a0) * r, side * 0.01f);
            const Vec3 p1 = c + Vec3(std::cos(a1) * r, std::sin(a1) * r, side * 0.01f);
            const Vec2 uv = paintCell.at(0.5f, 0.5f);
            // Seen from -z the same points run the other way round, so p0 and p1 swap to keep the
            // triangle facing outwards.
            if (side < 0)
                b.tri(c + Vec3(0, 0, -0.01f), p1, p0, uv, uv, uv);
            else
                b.tri(c + Vec3(0, 0, 0.01f), p0, p1, uv, uv, uv);
        }
    return b.finish();
}

Model propPorch(float width, float depth, float height, Color colour, bool redCross) {
    MeshBuilder b("porch");
    const UvRect concrete = cellUv(Cell::Concrete), plaster = cellUv(Cell::Plaster);
    // The slab reaches out from the wall (at z = 0) towards -z over the steps.
    b.setColor(colour);
    // The underside shows to anyone standing in the porch, so no face is dropped.
    b.tiledBox(Vec3(-width / 2, height, -depth), Vec3(width / 2, height + 0.35f, 0), plaster, 3, kAllFaces);
    for (float x : {-width / 2 + 0.25f, width / 2 - 0.25f}) {
        b.setColor(shadeBy(colour, 0.96f));
        b.tiledBox(Vec3(x - 0.2f, 0, -depth + 0.05f), Vec3(x + 0.2f, height, -depth + 0.45f), plaster, 3,
                   kNoBottom, 0.6f);
    }
    b.setColor(Color::hex(0xb4b0a8));
    b.tiledBox(Vec3(-width / 2, 0, -depth + 0.3f), Vec3(width / 2, 0.16f, 0), concrete, 2, kNoBottom);
    b.tiledBox(Vec3(-width / 2 + 0.3f, 0.16f, -depth + 0.8f), Vec3(width / 2 - 0.3f, 0.3f, 0), concrete, 2,
               kNoBottom);
    std::vector<Anchor> anchors;
    if (redCross) {
        // A white plate on the slab's lip with the red cross that every ambulance driver knows.
        const float s = 0.9f, y = height + 0.45f, z = -depth - 0.03f;
        b.setColor(Color::hex(0xf6f6f2));
        b.box(Vec3(-s / 2, y, z - 0.04f), Vec3(s / 2, y + s, z + 0.1f), concrete.sub(0, 0, 0.2f, 0.2f),
              kAllFaces);
        b.setColor(Color::hex(0xd42020));
        const UvRect red = cellUv(Cell::Paint);
        b.panel(Vec3(-s * 0.12f, y + s * 0.15f, z - 0.05f), Vec3(s * 0.24f, 0, 0), Vec3(0, s * 0.7f, 0), red);
        // Both bars centre on half the plate's height (0.15 + 0.35 and 0.38 + 0.12). This one lies
        // 1 cm further out so that they don't flicker where they cross.
        b.panel(Vec3(-s * 0.35f, y + s * 0.38f, z - 0.06f), Vec3(s * 0.7f, 0, 0), Vec3(0, s * 0.24f, 0), red);
    }
    anchors.push_back({"door", Vec3(0, 0, -depth - 0.6f), Vec3(0, 0, 1), Vec2(width, height)});
    b.bakeContactShade(0, 0, 1.0f, 0.7f);
    return b.finish(anchors);
}

Model propTyreStack(std::uint32_t seed) {
    engine::Random rng(seed * 2654435761u + 7u);
    MeshBuilder b("tyre stack");
    const int n = rng.intRange(3, 6);
    const UvRect rubber = cellUv(Cell::RustMetal).sub(0, 0, 0.2f, 0.2f);
    // Radius and height pairs, from the lower inner rim round the tread to the upper inner rim.
    const Vec2 tyre[] = {{0.22f, 0}, {0.37f, 0.04f}, {0.37f, 0.2f}, {0.22f, 0.24f}};
    Vec3 at(0);
    for (int i = 0; i < n; ++i) {
        b.setColor(Color::hex(i % 2 ? 0x2a2826 : 0x34302c));
        b.lathe(at, tyre, 7, rubber);
        // The rise equals the profile's height, so the next tyre rests on this one. The sideways
        // shifts add up: a sixth tyre can stand up to 0.25 m off in x and in z.
        at += Vec3(rng.floatRange(-0.05f, 0.05f), 0.24f, rng.floatRange(-0.05f, 0.05f));
    }
    b.bakeContactShade(0, 0, 0.5f, 0.6f);
    return b.finish();
}

Model propGoalposts() {
    MeshBuilder b("goalposts");
    const UvRect white = cellUv(Cell::Paint);
    b.setColor(Color::hex(0xf2f2ee));
    for (float x : {-2.5f, 2.5f})
        b.box(Vec3(x - 0.06f, 0, -0.06f), Vec3(x + 0.06f, 2.2f, 0.06f), white, kNoBottom);
    // The bar reaches 2.56 to cover the posts' outer edges (2.5 + 0.06) and sits on their tops.
    b.box(Vec3(-2.56f, 2.2f, -0.06f), Vec3(2.56f, 2.32f, 0.06f), white, kAllFaces);
    return b.finish();
}

}  // namespace content::art
