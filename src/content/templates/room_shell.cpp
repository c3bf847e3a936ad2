/*
 * Builds a single-room building as one mesh and lists plain boxes for its walls, roof and floor
 * beside it. The room is centred on x, stands on y = 0, and runs from its front at z = 0 back to z
 * = depth. The opening is worked out first, as the front wall, inner panels, windows, awning and
 * anchors all depend on it. The builder keeps its colour until the next setColor, so moving a
 * block can recolour what follows.
 */
#include "content/templates/room_shell.hpp"

#include <algorithm>

#include "content/art/town/mesh_builder.hpp"

namespace content {

using engine::Vec3;

RoomShell buildRoomShell(const RoomDesign& s) {
    RoomShell out;
    art::MeshBuilder b("room");
    const float w = s.width, d = s.depth, h = s.height, t = 0.2f;
    // The opening is cut off at the side walls: in a room 6 wide, an opening 2 wide at offset 2.5
    // runs from 1.5 to 2.8, not 3.5.
    const float o0 = std::max(-w / 2 + t, s.openingOffset - s.openingWidth / 2);
    const float o1 = std::min(w / 2 - t, s.openingOffset + s.openingWidth / 2);
    const float oh = std::min(s.openingHeight, h - 0.2f);
    const art::UvRect plaster = art::cellUv(art::Cell::PlasterStreaked);
    const art::UvRect clean = art::cellUv(art::Cell::Plaster);

    // Draws a box and records the same box, so the two cannot drift apart; the vertex count taken
    // first limits the shading to this box.
    auto wall = [&](Vec3 lo, Vec3 hi, unsigned faces = art::kAllFaces) {
        b.setColor(s.outside);
        const std::size_t first = b.vertexCount();
        b.tiledBox(lo, hi, plaster, 3, faces, 0.75f);
        b.bakeContactShade(first, 0, 0.8f, 0.7f);
        out.walls.push_back({lo, hi});
    };
    // The shell.
    wall(Vec3(-w / 2, 0, d - t), Vec3(w / 2, h, d));
    // The side walls fit between front and back, so their hidden end faces are left out.
    wall(Vec3(-w / 2, 0, t), Vec3(-w / 2 + t, h, d - t), art::kFacePosX | art::kFaceNegX | art::kFacePosY);
    wall(Vec3(w / 2 - t, 0, t), Vec3(w / 2, h, d - t), art::kFacePosX | art::kFaceNegX | art::kFacePosY);
    if (o0 > -w / 2 + 0.05f) wall(Vec3(-w / 2, 0, 0), Vec3(o0, h, t));
    if (o1 < w / 2 - 0.05f) wall(Vec3(o1, 0, 0), Vec3(w / 2, h, t));
    wall(Vec3(o0, oh, 0), Vec3(o1, h, t), art::kFaceNegZ | art::kFacePosZ | art::kFaceNegY);

    // Inside: pale walls, a tiled floor and a ceiling, shaded darker into the corners.
    b.setColor(s.inside);
    // Lifts the inner panels just off the wall boxes; in the same plane the two would flicker.
    const float e = 0.005f;
    const engine::Vec4 corners(0.8f, 1, 1, 0.8f);
    // Edge order sets the facing: in these panels the second edge crossed with the first points at
    // the viewer.
    b.panel(Vec3(-w / 2 + t, 0, d - t - e), Vec3(w - 2 * t, 0, 0), Vec3(0, h, 0), clean, corners);
    b.panel(Vec3(-w / 2 + t + e, 0, t), Vec3(0, 0, d - 2 * t), Vec3(0, h, 0), clean, corners);
    b.panel(Vec3(w / 2 - t - e, 0, d - t), Vec3(0, 0, -(d - 2 * t)), Vec3(0, h, 0), clean, corners);
    auto frontInside = [&](float x0, float x1, float y0, float y1) {
        if (x1 - x0 > 0.02f)
            b.panel(Vec3(x1, y0, t + e), Vec3(x0 - x1, 0, 0), Vec3(0, y1 - y0, 0), clean, corners);
    };
    frontInside(-w / 2 + t, o0, 0, h);
    frontInside(o1, w / 2 - t, 0, h);
    frontInside(o0, o1, oh, h);
    b.setColor(engine::Color(0.92f, 0.9f, 0.86f, 1));
    b.panel(Vec3(w / 2 - t, h - e, t), Vec3(-(w - 2 * t), 0, 0), Vec3(0, 0, d - 2 * t), clean);
    b.setColor(engine::Color(1, 1, 1, 1));
    const art::UvRect tiles = art::cellUv(s.floor);
    // Tiles are 2 by 2 and the last is cut, its texture too: at width 5 the rows start at -2.3,
    // -0.3 and 1.7, the last 0.6 wide using 0.3 of the cell. Starting z at 0 carries the floor
    // through the doorway.
    for (float x = -w / 2 + t; x < w / 2 - t - 0.01f; x += 2)
        for (float z = 0; z < d - t - 0.01f; z += 2) {
            const float x1 = std::min(x + 2, w / 2 - t), z1 = std::min(z + 2, d - t);
            b.panel(Vec3(x, 0.02f, z), Vec3(x1 - x, 0, 0), Vec3(0, 0, z1 - z),
                    tiles.sub(0, 0, (x1 - x) / 2, (z1 - z) / 2));
        }
    out.floor = {Vec3(-w / 2 + t, 0, t), Vec3(w / 2 - t, 0.02f, d - t)};

    // Outside: barred windows beside the opening, a roof slab with a parapet and a water tank.
    if (s.windows)
        for (float x : {-w / 2 + 1.4f, w / 2 - 1.4f})
            if (x + 0.6f < o0 - 0.2f || x - 0.6f > o1 + 0.2f) {
                b.setColor(engine::Color(1, 1, 1, 1));
                b.panel(Vec3(x - 0.6f, 1.0f, -0.01f), Vec3(1.2f, 0, 0), Vec3(0, 1.3f, 0),
                        art::cellUv(art::Cell::WindowBars));
            }
    b.setColor(engine::Color(0.86f, 0.84f, 0.8f, 1));
    b.tiledBox(Vec3(-w / 2 - 0.1f, h, -0.1f), Vec3(w / 2 + 0.1f, h + 0.22f, d + 0.05f),
               art::cellUv(art::Cell::RoofSlab), 3, art::kAllFaces & ~art::kFaceNegY);
    out.walls.push_back({Vec3(-w / 2, h, 0), Vec3(w / 2, h + 0.22f, d)});
    b.setColor(s.outside);
    const float py = h + 0.22f, ph = 0.75f, pt = 0.15f;
    b.tiledBox(Vec3(-w / 2 - 0.1f, py, -0.1f), Vec3(w / 2 + 0.1f, py + ph, -0.1f + pt), plaster, 3);
    b.tiledBox(Vec3(-w / 2 - 0.1f, py, d - pt), Vec3(w / 2 + 0.1f, py + ph, d + 0.05f), plaster, 3);
    b.tiledBox(Vec3(-w / 2 - 0.1f, py, 0), Vec3(-w / 2 + 0.05f, py + ph, d), plaster, 3);
    b.tiledBox(Vec3(w / 2 - 0.05f, py, 0), Vec3(w / 2 + 0.1f, py + ph, d), plaster, 3);
    b.setColor(engine::Color::hex(0x2f3a4a));
    b.cylinder(Vec3(w / 2 - 1.4f, py, d - 1.4f), 0.65f, 0.65f, 1.1f, 10, art::cellUv(art::Cell::Paint));
    // A tin awning over the opening.
    b.setColor(engine::Color::hex(s.seed % 2 ? 0x3f7a6a : 0x9a4a3a));
    {
        const float aw = o1 - o0 + 0.6f;
        const Vec3 p0((o0 + o1) / 2 - aw / 2, oh + 0.35f, 0);
        b.quad(p0 + Vec3(0, -0.25f, -0.9f), p0, p0 + Vec3(aw, 0, 0), p0 + Vec3(aw, -0.25f, -0.9f),
               art::cellUv(art::Cell::TinSheet));
        // The same sheet with its corners reversed, so it also shows from below.
        b.quad(p0 + Vec3(aw, -0.25f, -0.9f), p0 + Vec3(aw, 0, 0), p0, p0 + Vec3(0, -0.25f, -0.9f),
               art::cellUv(art::Cell::TinSheet));
    }
    out.model.near = b.buildShared();
    out.model.anchors.push_back(
        {"door", Vec3(s.openingOffset, 0, -0.8f), Vec3(0, 0, 1), engine::Vec2(o1 - o0, oh)});
    out.model.anchors.push_back({"sign", Vec3(s.openingOffset, oh + 0.85f, -0.12f), Vec3(0, 0, -1),
                                 engine::Vec2(std::min(w - 0.6f, 4.5f), 0.95f)});
    return out;
}

}  // namespace content
