/*
 * Models two pieces of street furniture from cylinders, boxes and quads, standing on y = 0 with
 * their front towards -z. Each function gathers coloured geometry in one mesh builder, shares the
 * result as the near mesh and adds anchors telling the caller where a board or a sitter goes.
 * Neither sets a far mesh, so how they look at a distance depends on the detail they are merged
 * with.
 */
#include "content/templates/street_pieces.hpp"

#include "content/art/town/atlas.hpp"
#include "content/art/town/mesh_builder.hpp"

namespace content {

using engine::Vec3;

art::Model signPost(float height, float boardWidth, std::uint32_t seed) {
    art::MeshBuilder b("sign post");
    const art::UvRect paint = art::cellUv(art::Cell::Paint), rust = art::cellUv(art::Cell::RustMetal);
    // Painted in bands, as the municipality does: green and white, rusting at the foot.
    b.setColor(engine::Color::hex(seed % 2 ? 0x2f7a4a : 0x2a5f9a));
    b.cylinder(Vec3(0, 0, 0), 0.06f, 0.05f, height, 6, paint, true);
    b.setColor(engine::Color::hex(0xe8e4da));
    // A hair wider than the post (0.062 against at most 0.06), so the pale band does not flicker
    // against the paint under it.
    b.cylinder(Vec3(0, 0.9f, 0), 0.062f, 0.062f, 0.25f, 6, paint, false);
    b.setColor(engine::Color::hex(0x6a5a4a));
    b.cylinder(Vec3(0, 0, 0), 0.09f, 0.08f, 0.25f, 6, rust, true);
    b.setColor(engine::Color::hex(0x3a3a38));
    b.box(Vec3(-boardWidth / 2 - 0.05f, height - 0.06f, -0.03f), Vec3(boardWidth / 2 + 0.05f, height, 0.03f),
          rust);
    art::Model m;
    m.near = b.buildShared();
    m.anchors.push_back(
        {"sign", Vec3(0, height - 0.45f, -0.06f), Vec3(0, 0, -1), engine::Vec2(boardWidth, 0.6f)});
    return m;
}

art::Model stopShelter(std::uint32_t seed) {
    art::MeshBuilder b("stop shelter");
    const art::UvRect paint = art::cellUv(art::Cell::Paint), tin = art::cellUv(art::Cell::TinSheet);
    b.setColor(engine::Color::hex(seed % 2 ? 0x2f6f5a : 0x7a3a2f));
    for (float x : {-1.4f, 1.4f}) {
        // Post tops follow the roof's slope: at z = 0.6 the roof is about 2.61 m high, at z = -0.6
        // about 2.44 m.
        b.box(Vec3(x - 0.05f, 0, 0.55f), Vec3(x + 0.05f, 2.6f, 0.65f), paint);
        b.box(Vec3(x - 0.05f, 0, -0.65f), Vec3(x + 0.05f, 2.4f, -0.55f), paint);
    }
    // A sloping tin roof, both faces, and a fascia for the board.
    b.setColor(engine::Color::hex(0xb8b2a6));
    const Vec3 a(-1.6f, 2.4f, -0.9f), c(-1.6f, 2.65f, 0.9f);
    b.quad(a, c, c + Vec3(3.2f, 0, 0), a + Vec3(3.2f, 0, 0), tin);
    // The same corners in reverse order, so the roof is also visible from beneath.
    b.quad(a + Vec3(3.2f, 0, 0), c + Vec3(3.2f, 0, 0), c, a, tin);
    b.setColor(engine::Color::hex(seed % 2 ? 0x2f6f5a : 0x7a3a2f));
    b.box(Vec3(-1.6f, 2.1f, -0.95f), Vec3(1.6f, 2.4f, -0.88f), paint);
    // The bench along the back.
    b.setColor(engine::Color::hex(0x7a5a3a));
    b.tiledBox(Vec3(-1.2f, 0.42f, 0.2f), Vec3(1.2f, 0.48f, 0.6f), art::cellUv(art::Cell::WoodPlanks), 1.2f);
    b.setColor(engine::Color::hex(0x5a5a58));
    for (float x : {-1.0f, 1.0f}) b.box(Vec3(x - 0.04f, 0, 0.3f), Vec3(x + 0.04f, 0.42f, 0.5f), paint);
    art::Model m;
    m.near = b.buildShared();
    // 2 cm in front of the fascia's face at z = -0.95, and 0.28 m tall to fit its 0.3 m.
    m.anchors.push_back({"sign", Vec3(0, 2.25f, -0.97f), Vec3(0, 0, -1), engine::Vec2(2.8f, 0.28f)});
    m.anchors.push_back({"seat", Vec3(0, 0.48f, 0.4f), Vec3(0, 0, -1), engine::Vec2(0)});
    return m;
}

}  // namespace content
