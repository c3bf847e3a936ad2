// The scrapyard's heaps and fences, and the furniture of the shop and the home.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/town/atlas.hpp"
#include "content/art/town/mesh_builder.hpp"
#include "content/art/town/props.hpp"
#include "engine/math/random.hpp"

namespace content::art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Builds scrapyard and interior props, each in its own MeshBuilder, and returns them with the
// anchor points that people and goods use. Props that vary draw from a generator made here from
// the caller's seed and a salt of their own, so one seed gives repeatable but unrelated results
// across props. The draws are taken in sequence: adding, removing or moving one changes what
// follows it for existing seeds. Colour and surface stay set on the builder until changed, so they
// must be set before the shapes they apply to.
engine::Random seeded(std::uint32_t seed, std::uint32_t salt) {
    return engine::Random(seed * 2166136261u + salt);
}

// Lathes a ring section into a tyre centred on `at`, lying flat when `tilt` is 0. Angles are in
// degrees. The tilt is applied first and the yaw after it, so yaw chooses the direction in which
// the tyre leans.
void tyre(MeshBuilder& b, Vec3 at, float yaw, float tilt) {
    std::vector<Vec2> ring;
    // Seven points for six sides: the last repeats the first and closes the section. The radius
    // runs from about 0.19 to 0.37 m and the height from -0.1 to 0.1.
    for (int i = 0; i <= 6; ++i) {
        const float a = -engine::kPi / 2 + engine::kPi * 2 * i / 6;
        ring.push_back({0.28f + 0.1f * std::cos(a), 0.1f * std::sin(a)});
    }
    const auto g = b.place(engine::trs(
        at, engine::angleAxis(yaw, engine::kUp) * engine::angleAxis(tilt, engine::kRight), Vec3(1)));
    b.setColor(Color::hex(0x2a2a2a));
    b.lathe(Vec3(0), ring, 8, cellUv(Cell::Grain));
}

}  // namespace

Model propJunkPile(std::uint32_t seed) {
    auto rng = seeded(seed, 31);
    MeshBuilder b("junk pile");
    const float r = rng.floatRange(2.0f, 3.2f), h = rng.floatRange(1.2f, 2.0f);
    // A lumpy mound, longer one way than the other, with two lesser heaps slumped against it so
    // the outline is broken rather than a dome.
    for (int k = 0; k < 3; ++k) {
        const float s = k == 0 ? 1.0f : rng.floatRange(0.45f, 0.65f);
        // Drawn for the main heap too, although that one stays at the origin; skipping the draw
        // would shift the later numbers. Unlike the angles further down, this one is already in
        // radians.
        const float a = rng.floatRange(0, 360) * engine::kDeg2Rad;
        const Vec3 at = k == 0 ? Vec3(0) : Vec3(std::sin(a), 0, std::cos(a)) * (r * 0.7f);
        const float tone = rng.floatRange(0.75f, 1.05f);
        // Green and blue are scaled down from the red tone, never up, so the heaps lean towards
        // rust.
        b.setColor(Color(tone, tone * rng.floatRange(0.9f, 1.0f), tone * rng.floatRange(0.85f, 1.0f), 1));
        const auto g = b.place(at, rng.floatRange(0, 360),
                               Vec3(s, s * rng.floatRange(0.8f, 1.2f), s * rng.floatRange(0.7f, 1.0f)));
        // Radius and height pairs from the ground up to a point on the axis, which closes the top.
        // The placement's scale shrinks the lesser heaps, so the same r and h serve for all three.
        const Vec2 mound[] = {{r, 0},
                              {r * rng.floatRange(0.75f, 0.9f), h * 0.35f},
                              {r * rng.floatRange(0.45f, 0.6f), h * 0.75f},
                              {r * 0.2f, h},
                              {0, h * 1.05f}};
        // The heaps use 0.5, 0.75 and 1.0 of the cell's width, so their patterns differ. A fourth
        // heap would reach 1.25 and run past the cell.
        b.lathe(Vec3(0), mound, 7, cellUv(Cell::Junk).sub(0, 0, 0.5f + 0.25f * k, 1));
    }
    b.setColor(Color(1, 1, 1, 1));
    // Sheets, pipes, tyres and a drum sticking out of it.
    for (int i = 0; i < 5; ++i) {
        const float a = rng.floatRange(0, 360), d = rng.floatRange(0.3f, 0.8f) * r;
        // Sheets sit lower the further out they are, following the slope: with h = 1.6 and r =
        // 2.5, one at d = 1 is at 0.8 * 0.6 + 0.2 = 0.68 m. The same angle places and yaws the
        // sheet, so its long side runs across the slope.
        const Vec3 at(std::sin(a * engine::kDeg2Rad) * d, h * 0.5f * (1 - d / r) + 0.2f,
                      std::cos(a * engine::kDeg2Rad) * d);
        const auto g = b.place(
            engine::trs(at, engine::euler(rng.floatRange(-40, 40), a, rng.floatRange(-30, 30)), Vec3(1)));
        b.setColor(Color(rng.floatRange(0.8f, 1), rng.floatRange(0.8f, 1), rng.floatRange(0.8f, 1), 1));
        b.box(Vec3(-0.7f, -0.02f, -0.5f), Vec3(0.7f, 0.02f, 0.5f),
              cellUv(rng.chance(0.5f) ? Cell::TinSheet : Cell::RustMetal));
    }
    for (int i = 0; i < 3; ++i) {
        // Pipes start inside the heap at 0.6 of its height and run out up to 1.5 m in x and z, so
        // one end stays buried.
        const Vec3 a(rng.floatRange(-r, r) * 0.5f, h * 0.6f, rng.floatRange(-r, r) * 0.4f);
        const Vec3 pipe[] = {a, a + Vec3(rng.floatRange(-1.5f, 1.5f), rng.floatRange(-0.6f, 0.2f),
                                         rng.floatRange(-1.5f, 1.5f))};
        b.setColor(Color::hex(0x8a7a6a));
        b.tube(pipe, 0.05f, 0.05f, 5, cellUv(Cell::RustMetal));
    }
    for (int i = 0; i < 3; ++i) {
        const float a = rng.floatRange(0, 360);
        // Tyres lie near the foot of the main heap, at 0.9 of its radius. With the placing angle
        // reused as yaw, the tilt leans them towards or away from the middle.
        tyre(b,
             Vec3(std::sin(a * engine::kDeg2Rad) * r * 0.9f, 0.1f + i * 0.05f,
                  std::cos(a * engine::kDeg2Rad) * r * 0.9f),
             a, rng.floatRange(-20, 20));
    }
    b.bakeContactShade(0, 0, 0.6f, 0.55f);
    return b.finish();
}

// Splits each stretch of the path into equal bays, with a post at the start of each bay and one
// more closing the stretch. Points are in world coordinates without a placement, so posts stay
// square to the axes whatever way the fence runs. Heights under 1 m are raised to 1 m, and fewer
// than two points give an empty fence.
Model buildFence(const std::vector<Vec2>& path, float height, bool tin, std::uint32_t seed) {
    auto rng = seeded(seed, 32);
    MeshBuilder b("fence");
    const float h = std::max(1.0f, height);
    const UvRect metal = cellUv(Cell::RustMetal);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 a(path[i].x, 0, path[i].y), c(path[i + 1].x, 0, path[i + 1].y);
        const float len = glm::length(c - a);
        // Must come before the division by len, which a repeated point would make zero.
        if (len < 0.05f) continue;
        const Vec3 fwd = (c - a) / len;
        // Rounding up keeps a bay at 2.5 m or less: 6 m gives 3 bays of 2 m, with posts at 0, 2
        // and 4 and the closing one at 6.
        const int n = std::max(1, static_cast<int>(std::ceil(len / 2.5f)));
        const float step = len / static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
            const Vec3 p0 = a + fwd * (step * static_cast<float>(k)), p1 = p0 + fwd * step;
            b.setSurface(Surface::Opaque);
            b.setColor(Color::hex(0x5a5a56));
            b.box(p0 + Vec3(-0.04f, 0, -0.04f), p0 + Vec3(0.04f, h + 0.1f, 0.04f), metal, kNoBottom, 0.7f);
            if (tin) {
                // Sheets nailed on, each a little askew and of a different age.
                b.setColor(Color(rng.floatRange(0.75f, 1), rng.floatRange(0.75f, 1),
                                 rng.floatRange(0.7f, 0.95f), 1));
                const float lean = rng.floatRange(-0.04f, 0.04f);
                // Only the top edge is moved, square to the fence and by at most 4 cm, so the
                // sheet's foot stays in line with the posts.
                const Vec3 up(0, h, 0), tiltOff = glm::cross(engine::kUp, fwd) * lean;
                b.quad(p1, p1 + up + tiltOff, p0 + up + tiltOff, p0, cellUv(Cell::TinSheet),
                       Vec4(0.7f, 1, 1, 0.7f));
                // The same sheet with its corners in reverse order, to be seen from the other
                // side. The corner shades darken the foot, and this side a little more than the
                // front.
                b.quad(p0, p0 + up + tiltOff, p1 + up + tiltOff, p1, cellUv(Cell::TinSheet),
                       Vec4(0.6f, 0.9f, 0.9f, 0.6f));
            } else {
                b.setSurface(Surface::Cutout);
                b.setColor(Color(1, 1, 1, 1));
                // The part of the cell used grows with the bay, so the links keep their size: a
                // bay 2 m long and 2 m high takes 0.8 of the cell each way.
                b.quad(p1, p1 + Vec3(0, h, 0), p0 + Vec3(0, h, 0), p0,
                       cellUv(Cell::ChainFence).sub(0, 0, step / 2.5f, h / 2.5f));
                // The rail is solid metal, so the cutout surface must be left before it is drawn.
                b.setSurface(Surface::Opaque);
                b.setColor(Color::hex(0x6a6a66));
                const Vec3 rail[] = {p0 + Vec3(0, h, 0), p1 + Vec3(0, h, 0)};
                b.tube(rail, 0.025f, 0.025f, 4, metal);
            }
        }
        b.setSurface(Surface::Opaque);
        b.setColor(Color::hex(0x5a5a56));
        b.box(c + Vec3(-0.04f, 0, -0.04f), c + Vec3(0.04f, h + 0.1f, 0.04f), metal, kNoBottom, 0.7f);
    }
    return b.finish();
}

// --- shop ----------------------------------------------------------------------------------------

Model propShelf(std::uint32_t seed, bool stocked) {
    auto rng = seeded(seed, 41);
    MeshBuilder b("shelf");
    const float w = 2.0f, d = 0.45f, h = 2.0f;
    const UvRect grain = cellUv(Cell::Grain), goods = cellUv(Cell::ShelfGoods);
    b.setColor(Color::hex(0x7a8a8e));
    for (float x : {-w / 2, w / 2 - 0.04f})
        for (float z : {0.0f, d - 0.04f})
            b.box(Vec3(x, 0, z), Vec3(x + 0.04f, h, z + 0.04f), grain, kNoBottom);
    b.setColor(Color::hex(0xb8b4a8));
    // Just the face towards the shelves is built, as the unit is meant to be seen from the front.
    b.box(Vec3(-w / 2, 0.1f, d - 0.02f), Vec3(w / 2, h, d), grain, kFaceNegZ);
    std::vector<Anchor> anchors;
    for (int s = 0; s < 4; ++s) {
        // Shelf tops come at 0.12, 0.62, 1.12 and 1.62 m.
        const float y = 0.12f + s * 0.5f;
        b.setColor(Color::hex(0x9aa4a6));
        b.box(Vec3(-w / 2, y - 0.03f, 0), Vec3(w / 2, y, d), grain);
        // Added before the stock check, so an empty unit still offers four places for goods.
        anchors.push_back({"goods", Vec3(0, y, d * 0.45f), Vec3(0, 0, -1), Vec2(w - 0.1f, d)});
        // The top shelf stays bare even in a stocked unit.
        if (!stocked || s == 3) continue;
        // Wares as one block per shelf, its front painted with rows of packets.
        b.setColor(Color(rng.floatRange(0.9f, 1.05f), 1, 1, 1));
        const float gh = 0.36f;
        // A block 0.36 m high leaves 11 cm of air below the next board. Shelves 0 to 2 take the
        // cell's quarters from v = 0.75 downwards, so each shows different wares.
        b.box(Vec3(-w / 2 + 0.05f, y, 0.04f), Vec3(w / 2 - 0.05f, y + gh, d - 0.04f),
              goods.sub(0, 0.75f - s * 0.25f, 1, 1 - s * 0.25f), kFaceNegZ | kFacePosY);
    }
    b.bakeContactShade(0, 0, 0.3f, 0.6f);
    return b.finish(anchors);
}

Model propCounter(std::uint32_t seed) {
    auto rng = seeded(seed, 42);
    MeshBuilder b("counter");
    const float w = rng.floatRange(1.6f, 2.0f), d = 0.6f, h = 0.95f;
    const UvRect wood = cellUv(Cell::WoodPlanks);
    b.setColor(Color::hex(0xa67c4e));
    // The front and top are left out because the panels and the slab below cover them; a front
    // face here would share the plane z = 0 with the panels and flicker.
    b.tiledBox(Vec3(-w / 2, 0, 0), Vec3(w / 2, h, d), wood, 1.0f, kNoBottom & ~kFaceNegZ & ~kFacePosY, 0.7f);
    // A glass showcase front with sweets and packets behind it.
    b.setColor(Color(0.85f, 0.9f, 0.92f, 1));
    // The front is three flush strips: skirting up to 0.15, the showcase from there to 0.9, and a
    // rail from 0.9 to 0.95. Changing h or one strip's height means adjusting its neighbours.
    b.panel(Vec3(-w / 2, 0.15f, 0), Vec3(w, 0, 0), Vec3(0, h - 0.2f, 0),
            cellUv(Cell::ShelfGoods).sub(0, 0.5f, 1, 1));
    b.setColor(Color::hex(0x7a5a38));
    b.panel(Vec3(-w / 2, 0, 0), Vec3(w, 0, 0), Vec3(0, 0.15f, 0), wood.sub(0, 0, 1, 0.15f),
            Vec4(0.6f, 1, 1, 0.6f));
    b.panel(Vec3(-w / 2, h - 0.05f, 0), Vec3(w, 0, 0), Vec3(0, 0.05f, 0), wood.sub(0, 0, 1, 0.05f));
    b.setColor(Color::hex(0xc8a070));
    b.box(Vec3(-w / 2 - 0.03f, h, -0.03f), Vec3(w / 2 + 0.03f, h + 0.04f, d + 0.03f),
          wood.sub(0, 0, 1, 0.3f));
    b.bakeContactShade(0, 0, 0.3f, 0.6f);
    // Customer and seller anchors face each other across the counter, and the goods anchor lies on
    // the slab's top at h + 0.04.
    return b.finish({{"use", Vec3(0, 0, -0.6f), Vec3(0, 0, 1), Vec2(0)},
                     {"vendor", Vec3(0, 0, d + 0.5f), Vec3(0, 0, -1), Vec2(0)},
                     {"goods", Vec3(w * 0.25f, h + 0.04f, d / 2), Vec3(0, 1, 0), Vec2(w / 2, d)}});
}

// The seed is unnamed because nothing varies: tills are identical.
Model propTill(std::uint32_t) {
    MeshBuilder b("till");
    const UvRect grain = cellUv(Cell::Grain);
    b.setColor(Color::hex(0x3a3e42));
    b.box(Vec3(-0.2f, 0, -0.18f), Vec3(0.2f, 0.1f, 0.18f), grain);
    b.setColor(Color::hex(0xd8d4c8));
    // Keys on a sloping face, a drawer below, and the little display on a stalk.
    b.quad(Vec3(-0.17f, 0.1f, -0.16f), Vec3(-0.17f, 0.16f, 0.02f), Vec3(0.17f, 0.16f, 0.02f),
           Vec3(0.17f, 0.1f, -0.16f), cellUv(Cell::Produce).sub(0, 0, 0.2f, 0.2f));
    b.setColor(Color::hex(0x2a2e32));
    b.box(Vec3(-0.03f, 0.1f, 0.08f), Vec3(0.03f, 0.28f, 0.12f), grain);
    b.setColor(Color::hex(0x7ac0a0));
    b.box(Vec3(-0.12f, 0.26f, 0.06f), Vec3(0.12f, 0.34f, 0.1f), cellUv(Cell::LampGlow));
    b.setColor(Color::hex(0x55595e));
    // The drawer front sits 1 mm ahead of the body's face at -0.18 so that the two don't share a
    // plane.
    b.panel(Vec3(-0.18f, 0.01f, -0.181f), Vec3(0.36f, 0, 0), Vec3(0, 0.06f, 0), grain, Vec4(0.7f));
    return b.finish({{"use", Vec3(0, 0, -0.5f), Vec3(0, 0, 1), Vec2(0)}});
}

// Sizes are held to at least 0.5 m, which leaves room for the 0.35 m box at the top. At a height
// of 2.5 the closed curtain covers y 0 to 2.15 and the box the rest. The anchor carries the
// limited size, not the one asked for.
Model propShutter(float width, float height, bool open) {
    MeshBuilder b("shutter");
    const float w = std::max(0.5f, width), h = std::max(0.5f, height);
    b.setColor(Color::hex(0x9ab0c0));
    // Open, only the box with the rolled-up curtain shows.
    if (!open)
        b.panel(Vec3(-w / 2, 0, -0.02f), Vec3(w, 0, 0), Vec3(0, h - 0.35f, 0), cellUv(Cell::ShutterClosed),
                Vec4(0.75f, 1, 1, 0.75f));
    b.box(Vec3(-w / 2, h - 0.35f, -0.35f), Vec3(w / 2, h, 0), cellUv(Cell::ShutterRoll));
    return b.finish({{"use", Vec3(0, 0, -0.7f), Vec3(0, 0, 1), Vec2(w, h)}});
}

Model propNoticeBoard(std::uint32_t seed) {
    auto rng = seeded(seed, 43);
    MeshBuilder b("notice board");
    b.setColor(Color::hex(0x6b4a30));
    // The values are left edges: with 5 cm posts, -0.5 and 0.45 come out even about the middle.
    for (float x : {-0.5f, 0.45f})
        b.box(Vec3(x, 0, -0.03f), Vec3(x + 0.05f, 1.7f, 0.03f), cellUv(Cell::WoodPlanks), kNoBottom, 0.7f);
    b.setColor(Color::hex(0x3a5a3a));
    b.box(Vec3(-0.6f, 0.9f, -0.04f), Vec3(0.6f, 1.7f, 0.0f), cellUv(Cell::Grain));
    b.setColor(Color(1, 1, 1, 1));
    // Slides the window along the posters so that boards differ; at most 0.3 + 0.66 = 0.96, it
    // stays within the cell.
    const float s0 = rng.floatRange(0, 0.3f);
    b.panel(Vec3(-0.55f, 0.95f, -0.045f), Vec3(1.1f, 0, 0), Vec3(0, 0.7f, 0),
            cellUv(Cell::Posters).sub(s0, 0.34f, s0 + 0.66f, 1));
    return b.finish({{"use", Vec3(0, 0, -0.8f), Vec3(0, 0, 1), Vec2(0)}});
}

// --- home ----------------------------------------------------------------------------------------

Model propBed(std::uint32_t seed) {
    auto rng = seeded(seed, 51);
    MeshBuilder b("bed");
    const float w = 1.4f, l = 2.0f, frame = 0.35f;
    const UvRect wood = cellUv(Cell::WoodPlanks);
    b.setColor(Color::hex(0x8a5a32));
    for (float x : {-w / 2, w / 2 - 0.07f})
        for (float z : {0.0f, l - 0.07f})
            b.box(Vec3(x, 0, z), Vec3(x + 0.07f, frame, z + 0.07f), wood, kNoBottom, 0.7f);
    b.box(Vec3(-w / 2, frame - 0.1f, 0), Vec3(w / 2, frame, l), wood);
    b.box(Vec3(-w / 2, 0, l - 0.06f), Vec3(w / 2, 1.05f, l), wood);  // headboard
    b.setColor(Color(1, 1, 1, 1));
    // Stops at l - 0.06, where the headboard begins, and its top comes to 0.51 m.
    b.box(Vec3(-w / 2 + 0.03f, frame, 0.03f), Vec3(w / 2 - 0.03f, frame + 0.16f, l - 0.06f),
          cellUv(Cell::Mattress));
    b.setColor(rng.chance(0.5f) ? Color::hex(0xf2eee6) : Color::hex(0xe6c8d8));
    // The pillow's underside is at 0.47, 4 cm into the mattress, so it looks pressed in rather
    // than floating.
    b.ball(Vec3(0, frame + 0.2f, l - 0.32f), Vec3(0.45f, 0.08f, 0.2f), 3, 8, cellUv(Cell::Grain));
    b.bakeContactShade(0, 0, 0.25f, 0.6f);
    return b.finish({{"use", Vec3(w / 2 + 0.5f, 0, l / 2), Vec3(-1, 0, 0), Vec2(0)}});
}

Model propWardrobe(std::uint32_t seed) {
    auto rng = seeded(seed, 52);
    MeshBuilder b("wardrobe");
    const float w = 1.0f, h = 1.9f, d = 0.55f;
    const UvRect grain = cellUv(Cell::Grain);
    const Color paint = rng.chance(0.5f) ? Color::hex(0x6f8f7f) : Color::hex(0x8a9aa8);
    b.setColor(paint);
    b.box(Vec3(-w / 2, 0.08f, 0), Vec3(w / 2, h, d), grain, kAllFaces, 0.8f);
    b.setColor(Color::hex(0x3a3a3a));
    // The dark foot is set back 3 cm on each side and fills the gap under the body, which starts
    // at 0.08.
    b.box(Vec3(-w / 2 + 0.03f, 0, 0.03f), Vec3(w / 2 - 0.03f, 0.08f, d - 0.03f), grain, kNoBottom);
    // Two doors standing proud, a mirror on the left one, chrome handles.
    for (int i = 0; i < 2; ++i) {
        // The doors span -0.47 to -0.03 and 0.03 to 0.47, leaving a 6 cm strip of the body between
        // them.
        const float x0 = -w / 2 + 0.03f + i * (w / 2), x1 = x0 + w / 2 - 0.06f;
        b.setColor(paint * 1.06f);
        b.box(Vec3(x0, 0.12f, -0.015f), Vec3(x1, h - 0.04f, 0), grain, kFaceNegZ | kFacePosX | kFaceNegX);
        b.setColor(Color::hex(0xc8c8c4));
        // The handles go on the edges that meet in the middle, so the side they are measured from
        // changes with the door.
        b.box(Vec3(i == 0 ? x1 - 0.05f : x0 + 0.02f, 1.0f, -0.04f),
              Vec3(i == 0 ? x1 - 0.02f : x0 + 0.05f, 1.18f, -0.015f), grain);
    }
    b.setColor(Color::hex(0xb8ccd8));
    // The mirror lies 2 mm ahead of the door's face and ends at x = -0.1, just short of the handle
    // at -0.08.
    b.panel(Vec3(-w / 2 + 0.1f, 0.6f, -0.017f), Vec3(w / 2 - 0.2f, 0, 0), Vec3(0, 1.1f, 0),
            cellUv(Cell::Paint));
    return b.finish({{"use", Vec3(0, 0, -0.8f), Vec3(0, 0, 1), Vec2(0)}});
}

Model propLightSwitch() {
    MeshBuilder b("light switch");
    const UvRect grain = cellUv(Cell::Grain);
    b.setColor(Color::hex(0xf2f0ea));
    // The origin is the middle of the plate's back, and the face against the wall is left out.
    b.box(Vec3(-0.12f, -0.06f, -0.015f), Vec3(0.12f, 0.06f, 0), grain, kAllFaces & ~kFacePosZ);
    b.setColor(Color::hex(0x3a3a3a));
    for (float x : {-0.05f, 0.05f})
        b.box(Vec3(x - 0.02f, -0.03f, -0.025f), Vec3(x + 0.02f, 0.03f, -0.015f), grain);
    // The anchor is 1.3 m below the origin, so it meets the floor when the switch is mounted at
    // that height.
    return b.finish({{"use", Vec3(0, -1.3f, -0.6f), Vec3(0, 0, 1), Vec2(0)}});
}

Model propDoor(float width, float height, std::uint32_t seed) {
    auto rng = seeded(seed, 53);
    MeshBuilder b("door");
    // The lower limits match those in propDoorFrame; change them together, or a very small door
    // would no longer fit its frame.
    const float w = std::max(0.5f, width), h = std::max(1.0f, height), t = 0.04f;
    b.setColor(rng.chance(0.5f) ? Color(1, 1, 1, 1) : Color::hex(0xc8d8c8));
    const UvRect leaf = cellUv(Cell::DoorWood).sub(0.04f, 0, 0.5f, 0.97f);
    b.panel(Vec3(0, 0, -t / 2), Vec3(w, 0, 0), Vec3(0, h, 0), leaf);
    b.panel(Vec3(w, 0, t / 2), Vec3(-w, 0, 0), Vec3(0, h, 0), leaf, Vec4(0.85f));
    // Adds just the thin edges, since the two panels are the faces; the bottom edge is left out.
    b.box(Vec3(0, 0, -t / 2), Vec3(w, h, t / 2), leaf.sub(0, 0, 0.05f, 1), kFacePosX | kFaceNegX | kFacePosY);
    b.setColor(Color::hex(0xc9a54a));
    // The handle is near the free edge, away from the hinge at x = 0, and on the -z face alone.
    b.box(Vec3(w - 0.12f, 1.0f, -t / 2 - 0.04f), Vec3(w - 0.06f, 1.04f, -t / 2), cellUv(Cell::Grain));
    return b.finish({{"use", Vec3(w / 2, 0, -0.8f), Vec3(0, 0, 1), Vec2(w, h)}});
}

Model propDoorFrame(float width, float height) {
    MeshBuilder b("door frame");
    const float w = std::max(0.5f, width), h = std::max(1.0f, height), f = 0.08f;
    const UvRect wood = cellUv(Cell::WoodPlanks);
    b.setColor(Color::hex(0x6b4a30));
    // The jambs stand outside the opening, so its full width stays clear: for w = 0.9 they cover
    // -0.08 to 0 and 0.9 to 0.98. They run up to h + f and fill the corners beside the lintel.
    b.box(Vec3(-f, 0, -0.06f), Vec3(0, h + f, 0.06f), wood.sub(0, 0, 0.1f, 1));
    b.box(Vec3(w, 0, -0.06f), Vec3(w + f, h + f, 0.06f), wood.sub(0, 0, 0.1f, 1));
    b.box(Vec3(0, h, -0.06f), Vec3(w, h + f, 0.06f), wood.sub(0, 0, 1, 0.1f));
    // The hinge is at the origin because the leaf from propDoor also starts at its hinge foot and
    // runs along +x, filling the opening when shut.
    return b.finish({{"hinge", Vec3(0, 0, 0), Vec3(0, 0, -1), Vec2(w, h)}});
}

}  // namespace content::art
