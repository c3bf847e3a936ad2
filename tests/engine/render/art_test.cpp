// The art kit: shapes face outwards and keep their attributes in step; the painter paints.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/static_batch.hpp"

using namespace engine;

namespace {

/// Every triangle's winding (clockwise seen from the front) agrees with its vertices' normals,
/// and every attribute has one entry per position.
void expectWellFormed(const Mesh& m, const std::string& what) {
    SCOPED_TRACE(what);
    // A failed ASSERT returns from this helper only; the calling test goes on to its next shape.
    ASSERT_FALSE(m.positions.empty());
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    EXPECT_EQ(m.colors.size(), m.positions.size());
    // The loop below reads three indices at a time, so a stray remainder would run past the end.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    int against = 0, faces = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        // A triangle without area has no direction to compare.
        if (glm::length(n) < 1e-7f) continue;  // the poles of a sphere
        ++faces;
        // The sum isn't normalised, because just the sign of the dot product matters.
        const Vec3 vn = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        if (glm::dot(n, vn) <= 0) ++against;
    }
    // Without this a mesh whose triangles were all skipped as degenerate would pass.
    EXPECT_GT(faces, 0);
    EXPECT_EQ(against, 0);
}

/// Normals point away from the centre (for convex shapes about the origin).
void expectOutwards(const Mesh& m, const std::string& what) {
    SCOPED_TRACE(what);
    int inward = 0;
    // On a convex shape around the origin, a vertex's position and its outward normal never point
    // against each other. The slack allows for rounding where the two are at right angles.
    for (std::size_t i = 0; i < m.positions.size(); ++i)
        if (glm::dot(m.positions[i], m.normals[i]) < -1e-4f) ++inward;
    EXPECT_EQ(inward, 0);
}

}  // namespace

TEST(ArtShapes, EveryShapeFacesOutwardsWithMatchingWinding) {
    const std::vector<std::pair<std::string, Mesh>> convex = {
        {"box", art::box({1, 2, 3})},
        {"rounded box", art::roundedBox({2, 1, 1.5f}, 0.3f, 3)},
        {"cylinder", art::cylinder(0.5f, 2, 12)},
        {"cone", art::cone(0.5f, 1, 12)},
        {"sphere", art::sphere(1, 12, 8)},
        {"capsule", art::capsule(0.3f, 1.8f, 12)},
        {"lathe", art::lathe({{0.3f, -0.5f}, {0.5f, 0}, {0.2f, 0.5f}}, 10)},
        {"extrusion", art::extrude({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 1)},
    };
    for (const auto& [name, mesh] : convex) {
        expectWellFormed(mesh, name);
        expectOutwards(mesh, name);
    }
    // Flat shapes through the origin get no outward check, since position and normal are at right
    // angles there; their facing is compared directly below.
    expectWellFormed(art::plane({4, 4}, 3, 2), "plane");
    expectWellFormed(art::quad({1, 1}), "quad");
    EXPECT_EQ(art::quad({1, 1}).normals[0], Vec3(0, 0, -1));
    EXPECT_EQ(art::plane({1, 1}).normals[0], kUp);
    // Rounding must cut into the given size and not add to it.
    const Bounds b = art::roundedBox({2, 1, 1.5f}, 0.3f).bounds();
    EXPECT_NEAR(b.size().x, 2, 1e-4f);
    EXPECT_NEAR(b.size().y, 1, 1e-4f);
}

TEST(ArtShapes, ExtrusionTriangulatesConcaveOutlinesOfEitherWinding) {
    // An L: area 3 of the 2 x 2 square.
    std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (bool reversed : {false, true}) {
        // The first pass uses the list as written, counter-clockwise; the second turns it round.
        if (reversed) std::reverse(l.begin(), l.end());
        const Mesh m = art::extrude(l, 0.5f);
        expectWellFormed(m, reversed ? "clockwise L" : "counter-clockwise L");
        float front = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                       c = m.positions[m.indices[i + 2]];
            const Vec3 n = glm::cross(b - a, c - a);
            // Picks the cap that looks towards -z: the sides have n.z = 0 and the back cap a
            // positive one. The cross product is twice the triangle's area, hence the half.
            // Filling the notch straight across from (2, 1) to (1, 2) would give 3.5 and not 3.
            if (n.z < -1e-6f) front += glm::length(n) * 0.5f;
        }
        EXPECT_NEAR(front, 3, 1e-4f);
    }
}

TEST(ArtShapes, SweepRunsAroundItsPath) {
    const std::vector<Vec2> round = {{0.1f, 0}, {0, 0.1f}, {-0.1f, 0}, {0, -0.1f}};
    const auto path = art::sagPath({0, 5, 0}, {10, 5, 0}, 1, 10);
    // Ten segments have eleven points, so path[5] is the exact middle.
    ASSERT_EQ(path.size(), 11u);
    EXPECT_NEAR(path[5].y, 4, 1e-4f) << "the middle hangs by the sag";
    const Mesh m = art::sweep(round, path);
    expectWellFormed(m, "cable");
    // Each ring's normals point away from the path point it was made around.
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i];
        // Clamped because vertices of a tilted end ring can lie a little outside x = 0 to 10.
        const float t = std::clamp(p.x / 10, 0.0f, 1.0f);
        // The same parabola as the path: at t = 0.5 it gives 5 - 4 * 0.25 = 4.
        const Vec3 axis{p.x, 5 - 4 * t * (1 - t), 0};
        // The axis point is taken at the vertex's own x and not at its ring's centre, so on the
        // slopes the two differ slightly. The small negative limit allows for that.
        EXPECT_GT(glm::dot(p - axis, m.normals[i]), -0.02f);
    }
}

TEST(ArtShapes, MergingMovesPartsAndKeepsMirroredOnesFacingOut) {
    const Mesh cube = art::box({1, 1, 1});
    // The second part is scaled by -1 in x, which reverses its triangles. Merge has to swap their
    // winding back, or expectWellFormed finds them facing against their normals.
    const Mesh merged = art::merge({{&cube, art::at({5, 0, 0})},
                                    {&cube, art::at({0, 0, 0}, {}, {-1, 1, 1})},
                                    {&cube, Mat4(1), Color(1, 0, 0, 1)}});
    EXPECT_EQ(merged.vertexCount(), cube.vertexCount() * 3);
    EXPECT_NEAR(merged.bounds().max.x, 5.5f, 1e-5f);
    expectWellFormed(merged, "merged");
    // Parts are appended in list order, so the last colour belongs to the red cube.
    EXPECT_EQ(merged.colors.back(), Color(1, 0, 0, 1));
    EXPECT_TRUE(merged.submeshes.empty());
    const Mesh parts = art::mergeAsSubmeshes({{&cube}, {&cube, art::at({2, 0, 0})}});
    ASSERT_EQ(parts.submeshes.size(), 2u);
    // The second range starts where the first cube's indices end.
    EXPECT_EQ(parts.submeshes[1].first, cube.indices.size());
    const Mesh second = extractRange(parts, parts.submeshes[1]);
    // The extracted mesh carries just the vertices its range uses, not those of both cubes.
    EXPECT_EQ(second.vertexCount(), cube.vertexCount());
    EXPECT_NEAR(second.bounds().center().x, 2, 1e-5f);
}

TEST(ArtShapes, UvHelpersTileAndFitAtlases) {
    Mesh wall = art::box({4, 2, 1});
    art::boxUvs(wall, 2);
    float maxU = 0;
    for (const Vec2& uv : wall.uvs) maxU = std::max(maxU, uv.x);
    EXPECT_NEAR(maxU, 1, 1e-4f) << "4 m of wall at 2 m a tile: from -1 to 1";
    Mesh q = art::quad({1, 1});
    // The rectangle is x, y, width, height, so u must land in 0.5 to 0.75 and v may not pass 0.5.
    art::atlasUvs(q, {0.5f, 0.25f, 0.25f, 0.25f});
    for (const Vec2& uv : q.uvs) {
        EXPECT_GE(uv.x, 0.5f - 1e-6f);
        EXPECT_LE(uv.x, 0.75f + 1e-6f);
        EXPECT_LE(uv.y, 0.5f + 1e-6f);
    }
}

TEST(ArtShapes, CornerShadingDarkensLowAndEnclosedVertices) {
    Mesh tall = art::box({1, 4, 1});
    art::shadeGround(tall, -2, 1.5f);
    float low = 1, high = 0;
    for (std::size_t i = 0; i < tall.positions.size(); ++i) {
        // Takes side vertices by their level normals and leaves out the bottom face, which looks
        // down.
        if (tall.positions[i].y < -1.9f && tall.normals[i].y == 0) low = std::min(low, tall.colors[i].r);
        // The top is 4 above the ground level given to shadeGround, far beyond the 1.5 of its
        // fade, so it must keep full brightness.
        if (tall.positions[i].y > 1.9f) high = std::max(high, tall.colors[i].r);
    }
    EXPECT_LT(low, 0.7f);
    EXPECT_FLOAT_EQ(high, 1);

    // A floor meeting a wall: the floor's vertex in the corner sees the wall; the far one sees sky.
    const Mesh floor = art::plane({2, 2}), wall = art::quad({2, 2});
    // The wall stands at z = 1.2, from y = 0 to y = 2, just past the floor's edge at z = 1. The
    // floor goes in first so that its four vertices are numbers 0 to 3, which the loop below
    // depends on.
    Mesh corner = art::merge({{&floor}, {&wall, art::at({0, 1, 1.2f})}});
    art::bakeOcclusion(corner, 24, 1.5f);
    float inCorner = 1, open = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (corner.positions[i].z > 0.9f) inCorner = std::min(inCorner, corner.colors[i].r);
        if (corner.positions[i].z < -0.9f) open = std::max(open, corner.colors[i].r);
    }
    EXPECT_LT(inCorner, open - 0.1f);
}

TEST(ArtPainter, ShapesGradientsAndBlur) {
    art::Painter p(64, 32, Color(0, 0, 0, 1));
    p.linearGradient({0, 0}, Color(1, 0, 0, 1), {64, 0}, Color(0, 0, 1, 1));
    EXPECT_GT(p.at(0, 10).r, 0.95f);
    EXPECT_GT(p.at(63, 10).b, 0.95f);
    // Wipes the gradient, because the checks that follow count on a black ground.
    p.fill(Color(0, 0, 0, 1));
    p.roundedRect({8, 8, 24, 16}, 6, Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(p.at(20, 16).r, 1);
    EXPECT_FLOAT_EQ(p.at(8, 8).r, 0) << "the corner is cut round";
    p.circle({48, 16}, 5, Color(0, 1, 0, 0.5f));
    EXPECT_NEAR(p.at(48, 16).g, 0.5f, 1e-4f) << "half alpha blends half way";
    p.line({0, 30}, {63, 30}, 2, Color(0, 0, 1, 1));
    EXPECT_GT(p.at(32, 30).b, 0.9f);
    // This pixel lies 4 to the left of the rectangle, so it is still black before the blur.
    const float before = p.at(4, 16).r;
    p.blur(3);
    EXPECT_GT(p.at(4, 16).r, before) << "white spreads into the black beside it";
    EXPECT_LT(p.at(20, 16).r, 1);
}

TEST(ArtPainter, WritesSrgbBytesAndPatternsVary) {
    art::Painter grey(4, 4, Color(0.2140f, 0.2140f, 0.2140f, 1));  // linear for sRGB 0.5
    // The painter holds linear colour and image() converts it. The tolerance leaves room for
    // rounding to bytes, whose steps are about 0.004.
    EXPECT_NEAR(grey.image().at(1, 1).r, 0.5f, 0.01f);

    art::Painter wall(128, 64);
    wall.bricks({32, 12}, 2, Color::hex(0xa0553a), Color::hex(0xb8aa98));
    // The two points are 32 apart, one brick width, so they sit at the same spot in neighbouring
    // bricks of one row.
    EXPECT_NE(wall.at(10, 6).r, wall.at(42, 6).r) << "neighbouring bricks differ";
    EXPECT_GT(wall.at(1, 0).g, wall.at(10, 6).g) << "mortar is lighter than brick";
    art::Painter clean(64, 64, Color::hex(0xd9a45b)), dirty(64, 64, Color::hex(0xd9a45b));
    dirty.stains(Color::hex(0x3b3229), 1.0f);
    float a = 0, b = 0;
    for (int y = 0; y < 64; ++y) {
        // Sums a whole column, since a single pixel might miss the stains.
        a += clean.at(32, y).r;
        b += dirty.at(32, y).r;
    }
    EXPECT_LT(b, a);
    const Image img = wall.image();
    const auto path = std::filesystem::temp_directory_path() / "khanpura_bricks.png";
    EXPECT_TRUE(img.savePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    // An image without pixels can't be saved, and savePng reports that by its result.
    EXPECT_FALSE(Image().savePng(path.string()));
}

TEST(ArtPainter, TextGoesThroughTheRegisteredRasterizer) {
    art::Painter p(64, 16, Color(0, 0, 0, 1));
    // The rasterizer is shared by all painters, so it is cleared first in case an earlier test
    // left one.
    art::setTextRasterizer(nullptr);
    EXPECT_FALSE(p.text("Cha", {0, 0, 64, 16}, Color(1, 1, 1, 1)));
    int asked = 0;
    art::setTextRasterizer([&](std::string_view s, int px, bool) {
        ++asked;
        EXPECT_EQ(s, "Cha");
        // At most twice as wide as the text is high: with px = 16 the block is 32 wide and,
        // centred in 64, covers x from 16 to 48. So x = 32 is painted and x = 2 is not.
        return Image(px * 2, px, Color(1, 1, 1, 1));  // a solid block where the letters go
    });
    EXPECT_TRUE(p.text("Cha", {0, 0, 64, 16}, Color(1, 1, 0, 1)));
    EXPECT_EQ(asked, 1);
    EXPECT_GT(p.at(32, 8).g, 0.9f);
    EXPECT_LT(p.at(2, 8).g, 0.1f) << "centred: the edges stay clear";
    // The lambda holds a reference to asked, which ends with this test, so it must not stay
    // registered.
    art::setTextRasterizer(nullptr);
}

TEST(MeshData, NormalsBoundsAndAppendKeepArraysInStep) {
    Mesh m = art::box({2, 2, 2});
    m.normals.clear();
    m.computeNormals();
    // The box has separate vertices for each face, so averaging over the triangles at a vertex
    // never mixes two directions.
    EXPECT_EQ(m.normals[0], Vec3(0, 0, -1)) << "split corners come out flat";
    Mesh bare;
    // Has no normals, uvs or colours, so append must fill those in to keep the arrays the same
    // length.
    bare.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    bare.indices = {0, 1, 2};
    const std::uint64_t v = m.version;
    m.append(bare, glm::translate(Mat4(1), Vec3(10, 0, 0)));
    EXPECT_GT(m.version, v);
    EXPECT_EQ(m.colors.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    EXPECT_EQ(m.normals.size(), m.positions.size());
    // The triangle reaches x = 1 and is moved by 10.
    EXPECT_NEAR(m.bounds().max.x, 11, 1e-5f);
    // Twelve triangles of the box and the one appended.
    EXPECT_EQ(m.triangleCount(), 13u);
}
