/*
 * Checks the town art kit by measuring what its builders return: atlas pixels, mesh bounds,
 * triangle counts, texture coordinates and named anchors. Most tests build a piece from a seed,
 * assert that the model is valid, and only then look inside it, since the later lines dereference
 * its meshes. Building the same design twice and comparing the meshes is how repeatability is
 * shown. Triangle budgets are set per piece, and the last test adds up a whole street. Nothing is
 * drawn here and the tests share no state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "content/art/town/atlas.hpp"
#include "content/art/town/building.hpp"
#include "content/art/town/props.hpp"
#include "content/art/town/signboard.hpp"
#include "content/art/town/streets.hpp"
#include "mesh_checks.hpp"

using namespace content::art;
using engine::Vec2;
using engine::Vec3;

namespace {

// A model without a near mesh counts as zero triangles, so a builder may return nothing for an
// empty design and still be measured.
std::size_t tris(const Model& m) { return m.near ? m.near->triangleCount() : 0; }

// Takes in every vertex position, including any that no triangle uses, so a stray vertex fails the
// bounds checks too.
engine::Bounds boundsOf(const engine::Mesh& m) {
    engine::Bounds b;
    for (const auto& p : m.positions) b.encapsulate(p);
    return b;
}

}  // namespace

// --- atlas -----------------------------------------------------------------------------------------

TEST(TownAtlas, IsRepeatableAndKeepsCutoutAndGlowToTheirCells) {
    // The emission mask is a quarter of the albedo size on each side: 128 pixels for an atlas of
    // 512.
    constexpr int kSize = 512, kGlow = kSize / 4;
    // Two atlases share a seed and must match byte for byte; the third differs only in seed and
    // must not.
    const TownAtlas a = paintTownAtlas(3, kSize), b = paintTownAtlas(3, kSize), c = paintTownAtlas(4, kSize);
    EXPECT_EQ(a.albedo.pixels, b.albedo.pixels);
    EXPECT_NE(a.albedo.pixels, c.albedo.pixels);
    // Fatal on purpose: the loops below use kGlow as the row stride, and with another width they
    // would read the wrong pixels.
    ASSERT_EQ(a.emission.width, kGlow);
    const int cell = kSize / kAtlasGrid, ecell = kGlow / kAtlasGrid;
    for (int i = 0; i < kAtlasGrid * kAtlasGrid; ++i) {
        const Cell id = static_cast<Cell>(i);
        // Cells are numbered along the rows: i % kAtlasGrid is the column and i / kAtlasGrid the
        // row, counted from the start of the pixel data.
        const int cx = (i % kAtlasGrid) * cell, cy = (i / kAtlasGrid) * cell;
        // Counts pixels whose alpha, the fourth byte, is below 128. A cut-out cell needs at least
        // one and an opaque cell may have none, so a single stray transparent pixel fails the
        // test.
        int clear = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                if (a.albedo.pixels[((cy + y) * kSize + cx + x) * 4 + 3] < 128) ++clear;
        if (isCutoutCell(id))
            EXPECT_GT(clear, 0) << "cut-out cell " << i << " has no holes";
        else
            EXPECT_EQ(clear, 0) << "opaque cell " << i << " has holes";
        // A mask pixel counts as lit when its first channel is above 100 of 255, so faint values
        // do not make a dark cell glow.
        int lit = 0;
        const int ex = (i % kAtlasGrid) * ecell, ey = (i / kAtlasGrid) * ecell;
        for (int y = 0; y < ecell; ++y)
            for (int x = 0; x < ecell; ++x)
                if (a.emission.pixels[((ey + y) * kGlow + ex + x) * 4] > 100) ++lit;
        // Works in both directions: a cell declared to glow must have lit pixels, and one that is
        // not must have none.
        EXPECT_EQ(lit > 0, glowsAtNight(id)) << "cell " << i;
    }
}

TEST(TownAtlas, CellsAreDisjointRectanglesInsideThePicture) {
    for (int i = 0; i < kAtlasGrid * kAtlasGrid; ++i) {
        const UvRect r = cellUv(static_cast<Cell>(i));
        EXPECT_GE(r.min.x, 0);
        EXPECT_GE(r.min.y, 0);
        EXPECT_LE(r.max.x, 1);
        EXPECT_LE(r.max.y, 1);
        // Starting at i + 1 compares each pair once and never a cell with itself.
        for (int j = i + 1; j < kAtlasGrid * kAtlasGrid; ++j) {
            const UvRect s = cellUv(static_cast<Cell>(j));
            // Two rectangles are apart if one ends before the other begins on either axis. The <=
            // lets neighbours share an edge.
            const bool apart =
                r.max.x <= s.min.x || s.max.x <= r.min.x || r.max.y <= s.min.y || s.max.y <= r.min.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    // The top-left cell of the picture is the top of texture space (v = 1).
    EXPECT_GT(cellUv(Cell::Plaster).min.y, 0.8f);
    // A size of 300 must be refused with an exception, not rounded to something that works.
    EXPECT_THROW(paintTownAtlas(1, 300), std::invalid_argument);
}

// --- buildings -------------------------------------------------------------------------------------

struct HouseCase {
    // Lengths are in world units. The exposed flag sets both side walls at once, so houses with a
    // single open side are not covered by these cases.
    float width, depth;
    int storeys;
    Frontage frontage;
    bool open, exposed;
};

// The fixture has no state; it only carries the parameter. Its cases run under the name
// Town/Buildings, apart from the plain Buildings tests further down.
class Buildings : public ::testing::TestWithParam<HouseCase> {};

TEST_P(Buildings, AreValidWithinBudgetAndInsideTheirLot) {
    const HouseCase c = GetParam();
    // Three seeds for each case, since the seed changes details that could break a budget or a
    // bound.
    for (std::uint32_t seed : {1u, 2u, 77u}) {
        BuildingDesign s;
        s.seed = seed;
        s.width = c.width;
        s.depth = c.depth;
        s.storeys = c.storeys;
        s.frontage = c.frontage;
        s.shuttersOpen = c.open;
        s.leftExposed = s.rightExposed = c.exposed;
        const Model m = buildBuilding(s);
        // Both models are asserted first because the checks below dereference them.
        ASSERT_TRUE(validModel(m));
        ASSERT_TRUE(m.far);
        EXPECT_LE(tris(m), 3000u) << "seed " << seed;
        EXPECT_LE(m.far->triangleCount(), 120u);
        // Only awnings, balconies, sills and ledges stand out in front; nothing pokes behind or aside.
        const engine::Bounds b = boundsOf(*m.near);
        // The house is centred on x = 0 with its front near z = 0 and its depth running towards
        // positive z. Up to 1.7 may stand out over the street, but only 0.2 behind and 0.25 at
        // each side, where neighbours would be hit.
        EXPECT_GE(b.min.z, -1.7f);
        EXPECT_LE(b.max.z, c.depth + 0.2f);
        EXPECT_GE(b.min.x, -c.width / 2 - 0.25f);
        EXPECT_LE(b.max.x, c.width / 2 + 0.25f);
        EXPECT_GE(b.min.y, -0.01f);
        // Allows 4.0 for the ground floor, 3.3 for each further storey and 3.8 for what stands on
        // the roof. Two storeys may reach 11.1, six may reach 24.3.
        EXPECT_LE(b.max.y, 4.0f + 3.3f * static_cast<float>(c.storeys - 1) + 3.8f);
        EXPECT_TRUE(m.anchor("roof"));
        // A shop needs as many sign anchors as shutter anchors, because every opening gets a
        // board. Other frontages need a door instead.
        if (c.frontage == Frontage::Shop) {
            EXPECT_FALSE(m.anchorsNamed("sign").empty());
            EXPECT_EQ(m.anchorsNamed("sign").size(), m.anchorsNamed("shutter").size());
        } else {
            EXPECT_TRUE(m.anchor("door"));
        }
        // The same design must give the same near and far meshes, so a town can be rebuilt from
        // its seeds.
        const Model again = buildBuilding(s);
        EXPECT_TRUE(sameMesh(*m.near, *again.near));
        EXPECT_TRUE(sameMesh(*m.far, *again.far));
    }
}

// The widths run from 3 to 20, the same limits the street row test holds its houses to, so the
// extremes a row can ask for are built here.
INSTANTIATE_TEST_SUITE_P(Town, Buildings,
                         ::testing::Values(HouseCase{3, 4, 2, Frontage::Shop, true, false},
                                           HouseCase{8, 10, 3, Frontage::Shop, false, false},
                                           HouseCase{12, 12, 6, Frontage::Shop, true, true},
                                           HouseCase{20, 20, 6, Frontage::Home, false, true},
                                           HouseCase{6, 9, 4, Frontage::Home, false, false},
                                           HouseCase{9, 14, 2, Frontage::Wall, false, true}));

TEST(Buildings, SeedsGiveDifferentHouses) {
    // The designs differ in seed alone, so a seed that the builder ignored would fail.
    BuildingDesign a, b;
    b.seed = 2;
    EXPECT_FALSE(sameMesh(*buildBuilding(a).near, *buildBuilding(b).near));
}

TEST(Buildings, ShopWindowsGlowOnlyWhereTheAtlasSaysSo) {
    // Night lighting comes from the mask: some windows of a tall house must sit in glowing cells
    // and some in dark ones, or the town at night is either black or lit like a stadium.
    BuildingDesign s;
    s.storeys = 6;
    s.width = 12;
    const Model m = buildBuilding(s);
    int glow = 0, dark = 0;
    // Edges count as inside, because the corners of a window quad may lie exactly on the border of
    // its cell.
    const auto inCell = [](engine::Vec2 uv, Cell c) {
        const UvRect r = cellUv(c);
        return uv.x >= r.min.x && uv.x <= r.max.x && uv.y >= r.min.y && uv.y <= r.max.y;
    };
    // This counts vertices, not windows, so the totals only mean something when compared with
    // zero.
    for (const auto& uv : m.near->uvs) {
        if (inCell(uv, Cell::WindowGrille) || inCell(uv, Cell::WindowShutters) ||
            inCell(uv, Cell::WindowArched) || inCell(uv, Cell::WindowBars))
            ++glow;
        if (inCell(uv, Cell::WindowGrilleDark) || inCell(uv, Cell::WindowShuttersDark) ||
            inCell(uv, Cell::WindowArchedDark) || inCell(uv, Cell::WindowBarsDark))
            ++dark;
    }
    EXPECT_GT(glow, 0);
    EXPECT_GT(dark, 0);
}

TEST(Buildings, ShopOpeningsShowTheirOwnStockUnlessThePlanFixesIt) {
    // Every opening maps one stock's part of the shop cell, the parts do not overlap, and the
    // "stock" anchors say which, so the board over it can name the trade shown.
    const auto stockOf = [](engine::Vec2 uv) {
        // Returns the first part that contains the point, or -1 if none does.
        for (int k = 0; k < kShopStockCount; ++k) {
            const UvRect r = shopStockUv(static_cast<ShopStock>(k));
            if (uv.x >= r.min.x && uv.x <= r.max.x && uv.y >= r.min.y && uv.y <= r.max.y) return k;
        }
        return -1;
    };
    for (int k = 0; k < kShopStockCount; ++k) {
        const UvRect r = shopStockUv(static_cast<ShopStock>(k)), cell = cellUv(Cell::ShopInterior);
        // The centre of each part must lead back to that part, which fails if an earlier part
        // covers it.
        EXPECT_EQ(stockOf((r.min + r.max) * 0.5f), k);
        EXPECT_GE(r.min.x, cell.min.x);
        EXPECT_LE(r.max.y, cell.max.y);
    }
    BuildingDesign s;
    // A wide front leaves room for several openings, which the comparison between neighbours below
    // needs.
    s.width = 18;
    s.frontage = Frontage::Shop;
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        s.seed = seed;
        const Model m = buildBuilding(s);
        const auto stocks = m.anchorsNamed("stock");
        ASSERT_EQ(stocks.size(), m.anchorsNamed("sign").size());
        for (std::size_t i = 0; i < stocks.size(); ++i) {
            // A stock anchor carries the number of its stock in size.x; it is not a length.
            seen.insert(static_cast<int>(stocks[i]->size.x));
            if (i > 0) {
                // Neighbouring openings must not sell the same thing. The first has no neighbour
                // before it and is skipped.
                EXPECT_NE(stocks[i]->size.x, stocks[i - 1]->size.x) << "seed " << seed;
            }
        }
    }
    // Across the six seeds at least five kinds must turn up, so a builder that only swapped
    // between two would fail.
    EXPECT_GE(seen.size(), 5u);
    // Fixing the stock overrides the choice by seed for every opening. The exact float comparison
    // below is sound because small whole numbers convert without loss.
    s.stock = static_cast<int>(ShopStock::Medicine);
    // The model is kept: its anchors are pointers into it.
    const Model medicine = buildBuilding(s);
    for (const Anchor* a : medicine.anchorsNamed("stock"))
        EXPECT_EQ(a->size.x, static_cast<float>(ShopStock::Medicine));
}

TEST(Buildings, PublicBuildingsHangNoBillsAndNoWashing) {
    BuildingDesign s;
    s.width = 17;
    s.storeys = 5;
    s.frontage = Frontage::Wall;
    // One vertex inside the cell is enough to say that the model uses it.
    const auto uses = [](const Model& m, Cell c) {
        const UvRect r = cellUv(c);
        for (const auto& uv : m.near->uvs)
            if (uv.x >= r.min.x && uv.x <= r.max.x && uv.y >= r.min.y && uv.y <= r.max.y) return true;
        return false;
    };
    // Gathered over all the seeds: a single plain house need not have posters or washing, but one
    // of the eight must have each.
    bool posters = false, washing = false;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        s.seed = seed;
        s.civic = false;
        const Model plain = buildBuilding(s);
        posters = posters || uses(plain, Cell::Posters);
        washing = washing || uses(plain, Cell::Washing);
        // The seed stays the same, so the pair of houses differs only in being public.
        s.civic = true;
        const Model civic = buildBuilding(s);
        EXPECT_FALSE(uses(civic, Cell::Posters)) << "seed " << seed;
        EXPECT_FALSE(uses(civic, Cell::Washing)) << "seed " << seed;
    }
    // The same houses, not public, do carry both: the check would catch them.
    EXPECT_TRUE(posters);
    EXPECT_TRUE(washing);
}

TEST(StreetRow, FillsTheFrontWithNeighboursThatDiffer) {
    for (std::uint32_t seed : {1u, 9u, 123u}) {
        // The shortest front, 3.5, has room for one house only, since two would need at least 6.
        // That house is then both first and last in the row and must be exposed on both sides.
        for (float length : {3.5f, 24.0f, 100.0f}) {
            std::vector<float> offsets;
            const auto row = streetRow(seed, length, offsets);
            ASSERT_FALSE(row.empty());
            ASSERT_EQ(row.size(), offsets.size());
            float sum = 0;
            for (std::size_t i = 0; i < row.size(); ++i) {
                // Offsets are centres, not left edges: widths of 6 and 8 give offsets of 3 and 10.
                EXPECT_NEAR(offsets[i], sum + row[i].width / 2, 1e-3f);
                sum += row[i].width;
                EXPECT_GE(row[i].width, 3.0f);
                EXPECT_LE(row[i].width, 20.0f);
                if (i > 0) {
                    // Neighbours must differ in both height and colour; differing in one of them
                    // is not enough.
                    EXPECT_NE(row[i].storeys, row[i - 1].storeys);
                    EXPECT_NE(row[i].colorIndex, row[i - 1].colorIndex);
                }
            }
            // The widths must add up to the requested length, leaving neither a gap nor an
            // overhang at the end.
            EXPECT_NEAR(sum, length, 1e-3f) << "seed " << seed << " length " << length;
            EXPECT_TRUE(row.front().leftExposed);
            EXPECT_TRUE(row.back().rightExposed);
        }
    }
}

// --- signs -----------------------------------------------------------------------------------------

TEST(Signs, PlugInPainterGetsBothScriptsAndStrokesStandInWithoutIt) {
    const SignText text = shopSignText("tea", 0);
    std::vector<std::string> asked;
    // Records each string it is asked to draw and checks that the box lies within the picture.
    // Returning true reports the text as drawn.
    const TextPainter painter = [&](engine::Image& img, const PixelBox& box, std::string_view s,
                                    engine::Color) {
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, img.width);
        EXPECT_LE(box.y + box.height, img.height);
        asked.emplace_back(s);
        return true;
    };
    SignAtlas withType(1024, 256, 512), without(1024, 256, 512);
    const UvRect r1 = withType.paint(text, 5, SignStyle::Painted, painter);
    without.paint(text, 5, SignStyle::Painted);
    // Each of the three texts must be asked for exactly once and in this order.
    EXPECT_EQ(asked, (std::vector<std::string>{text.bengali, text.english, text.small}));
    // Same board, same seed: only the lettering differs.
    EXPECT_NE(withType.image().pixels, without.image().pixels);
    EXPECT_GE(r1.min.x, 0);
    EXPECT_LE(r1.max.y, 1);
    // Two faces of 512 fit across 1024 pixels, so one column is 0.5 wide; more than 0.4 means the
    // face uses nearly all of it.
    EXPECT_GT(r1.max.x - r1.min.x, 0.4f);
}

TEST(Signs, AtlasFillsUpThenRefuses) {
    SignAtlas atlas(512, 256, 256);
    // Two columns of 256 across and four rows down, eight boards in all.
    ASSERT_EQ(atlas.capacity(), 2 * 4);
    std::set<std::pair<float, float>> corners;
    for (int i = 0; i < atlas.capacity(); ++i) {
        const UvRect r = atlas.paint(shopSignText("general", i), i);
        // The set drops repeats, so a size of eight below proves that no two boards were given the
        // same place.
        corners.insert({r.min.x, r.min.y});
    }
    EXPECT_EQ(corners.size(), 8u);
    // The ninth board must throw, not overwrite an earlier one, so callers have to compare used()
    // with capacity() first.
    EXPECT_THROW(atlas.paint({}, 1), std::length_error);
}

TEST(Signs, NamesAreInBengaliAndEnglishForEveryTrade) {
    // The question mark stands for a trade the kit does not know, which must still get names in
    // both scripts.
    for (const char* trade :
         {"tea", "grocer", "tailor", "pharmacy", "hardware", "sweets", "mobile", "cloth", "?"}) {
        const SignText t = shopSignText(trade, 3);
        EXPECT_FALSE(t.english.empty()) << trade;
        // Bengali letters are three bytes in UTF-8, starting E0 A6 or E0 A7.
        ASSERT_GE(t.bengali.size(), 3u) << trade;
        // The cast is needed because plain char may be signed, in which case the byte 0xe0 would
        // be negative and never compare equal.
        EXPECT_EQ(static_cast<unsigned char>(t.bengali[0]), 0xe0);
        EXPECT_TRUE(static_cast<unsigned char>(t.bengali[1]) == 0xa6 ||
                    static_cast<unsigned char>(t.bengali[1]) == 0xa7);
    }
}

TEST(Signs, BoardMeshShowsItsFaceOnTheSignSurface) {
    // An arbitrary small rectangle, so that coordinates taken from elsewhere in the texture would
    // show up.
    const UvRect face{{0.1f, 0.2f}, {0.3f, 0.25f}};
    for (bool brackets : {false, true}) {
        const Model m = buildSignboard(face, Vec2(3, 0.7f), 4, brackets);
        ASSERT_TRUE(validModel(m));
        const auto& sign = m.near->submeshes[static_cast<int>(Surface::Sign)];
        // Six indices are two triangles, one quad: the face appears exactly once.
        EXPECT_EQ(sign.count, 6u);
        // Goes through the indices, not the whole vertex list, since the other surfaces of the
        // board have coordinates of their own.
        for (std::uint32_t i = sign.first; i < sign.first + sign.count; ++i) {
            const Vec2 uv = m.near->uvs[m.near->indices[i]];
            EXPECT_TRUE(uv.x >= face.min.x - 1e-6f && uv.x <= face.max.x + 1e-6f);
        }
        EXPECT_TRUE(m.anchor("sign"));
        EXPECT_LE(tris(m), 120u);
    }
}

// --- streets ---------------------------------------------------------------------------------------

TEST(Streets, RoadHasCrossingsLampsAndStaysCheap) {
    RoadDesign s;
    s.start = {0, 0};
    s.end = {0, 100};
    s.crossings = {30, 70};
    const Model road = buildRoad(s);
    ASSERT_TRUE(validModel(road));
    EXPECT_LE(tris(road), 2500u);
    EXPECT_EQ(road.anchorsNamed("crossing").size(), 2u);
    EXPECT_GE(road.anchorsNamed("lamp").size(), 8u);
    // The carriageway sits at street level, the pavements a kerb higher, nothing below.
    const engine::Bounds b = boundsOf(*road.near);
    EXPECT_NEAR(b.min.y, 0, 1e-4f);
    EXPECT_NEAR(b.max.y, kKerbHeight, 1e-4f);
    // Each side adds a strip of 0.25 and one pavement to the carriageway. The road runs along z,
    // so its full width is measured on x.
    EXPECT_NEAR(b.max.x - b.min.x, s.width + 2 * (0.25f + s.pavement), 1e-3f);
    // A road at an angle is the same road turned.
    RoadDesign turned = s;
    // 70.7107 is 100 divided by the square root of 2, so the turned road is still 100 long and
    // must come out with the same number of triangles.
    turned.end = {70.7107f, 70.7107f};
    EXPECT_EQ(tris(buildRoad(turned)), tris(road));
    RoadDesign empty = s;
    // A road of no length has no direction either; it must give an empty model without failing.
    empty.end = empty.start;
    EXPECT_EQ(tris(buildRoad(empty)), 0u);
}

TEST(Streets, GroundPiecesAreValid) {
    const Model square = buildMarketSquare({0, 0}, {30, 24}, 2);
    ASSERT_TRUE(validModel(square));
    const Anchor* tree = square.anchor("tree");
    ASSERT_TRUE(tree);
    for (const Anchor* stall : square.anchorsNamed("stall")) {
        // Distance in plan, with height left out, since the tree and the stalls may stand at
        // different levels.
        EXPECT_GT(
            glm::length(Vec2(stall->position.x - tree->position.x, stall->position.z - tree->position.z)),
            3.0f);
        EXPECT_TRUE(stall->position.x > 0 && stall->position.x < 30 && stall->position.z > 0 &&
                    stall->position.z < 24);
    }
    EXPECT_GE(square.anchorsNamed("stall").size(), 6u);
    EXPECT_TRUE(validModel(buildGround({0, 0}, {10, 7}, Cell::Dirt, 3, 0.15f, true)));
    // The path has a bend, so the joint between two stretches is covered as well.
    EXPECT_TRUE(validModel(buildLane({{0, 0}, {0, 20}, {8, 30}}, 3, 4)));
    EXPECT_TRUE(validModel(buildEdgeWall({{0, 0}, {50, 0}, {50, 40}}, 3, 1)));
    const Model sky = buildSkyline({0, 0}, 220, -60, 60, 3);
    ASSERT_TRUE(validModel(sky));
    EXPECT_LE(tris(sky), 4000u);
}

TEST(Streets, RiverHasGhatsWaterAndMoorings) {
    RiverDesign s;
    // Three ghats, one of them at a negative position, must give two boat moorings each.
    s.ghats = {-60, 10, 80};
    const RiverModel r = buildRiver(s);
    ASSERT_TRUE(validModel(r.bank));
    ASSERT_TRUE(r.water);
    ASSERT_TRUE(validTownMesh(*r.water));
    EXPECT_EQ(r.bank.anchorsNamed("ghat").size(), 3u);
    EXPECT_EQ(r.bank.anchorsNamed("boat").size(), 6u);
    for (const Anchor* boat : r.bank.anchorsNamed("boat"))
        EXPECT_NEAR(boat->position.y, -s.waterDepth, 1e-4f);
    // The water lies below the street, between the bank and the far shore.
    const engine::Bounds w = boundsOf(*r.water);
    // The water surface lies at -waterDepth, the same level the moorings were just held to, so
    // boats sit on it.
    EXPECT_NEAR(w.max.y, -s.waterDepth, 1e-4f);
    EXPECT_GE(w.min.z, 0);
    EXPECT_LE(w.max.z, s.width + 1);
    EXPECT_LE(tris(r.bank) + r.water->triangleCount(), 8000u);
}

// --- props -----------------------------------------------------------------------------------------

struct PropCase {
    // The name becomes part of the test name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    // Any callable from a seed to a model fits, so props that need further arguments are wrapped
    // in a lambda.
    std::function<Model(std::uint32_t)> make;
    // The most triangles the near mesh may have.
    std::size_t budget;
};

class Props : public ::testing::TestWithParam<PropCase> {};

TEST_P(Props, AreValidRepeatableAndWithinBudget) {
    const PropCase& c = GetParam();
    for (std::uint32_t seed : {1u, 5u, 99u}) {
        const Model m = c.make(seed);
        ASSERT_TRUE(validModel(m)) << c.name << " seed " << seed;
        EXPECT_LE(tris(m), c.budget) << c.name << " seed " << seed;
        // Builds the prop a second time from the same seed; the temporary model lives until the
        // comparison is done.
        EXPECT_TRUE(sameMesh(*m.near, *c.make(seed).near)) << c.name;
        // Props stand on the ground (boats float on it, heaps settle into it).
        EXPECT_GE(boundsOf(*m.near).min.y, -1.0f) << c.name;
    }
}

// Builders that take only a seed are listed directly. Those wrapped in a lambda either fix their
// other arguments or take no seed at all, and then each round builds the same piece. A new prop
// needs a line here to be covered.
INSTANTIATE_TEST_SUITE_P(
    Town, Props,
    ::testing::Values(
        PropCase{"pole", propElectricPole, 400}, PropCase{"lamp", propStreetLamp, 200},
        PropCase{"bench", propBench, 150}, PropCase{"bag", propRubbishBag, 120},
        PropCase{"barrel", propBarrel, 250}, PropCase{"roadblock", propRoadblock, 200},
        PropCase{"tea", propTeaStall, 900}, PropCase{"cart", propFruitCart, 500},
        PropCase{"stall_produce", [](std::uint32_t s) { return propMarketStall(s, Goods::Produce); }, 700},
        PropCase{"stall_sacks", [](std::uint32_t s) { return propMarketStall(s, Goods::Sacks); }, 700},
        PropCase{"stall_crates", [](std::uint32_t s) { return propMarketStall(s, Goods::Crates); }, 700},
        PropCase{"stall_cloth", [](std::uint32_t s) { return propMarketStall(s, Goods::Cloth); }, 700},
        PropCase{"stall_hardware", [](std::uint32_t s) { return propMarketStall(s, Goods::Hardware); }, 700},
        PropCase{"boat", propBoat, 400}, PropCase{"palm", propPalm, 400}, PropCase{"banana", propBanana, 400},
        PropCase{"banyan", propBanyan, 1400}, PropCase{"junk", propJunkPile, 700},
        PropCase{"shelf", [](std::uint32_t s) { return propShelf(s); }, 300},
        PropCase{"counter", propCounter, 150}, PropCase{"till", propTill, 80},
        PropCase{"notice", propNoticeBoard, 80}, PropCase{"bed", propBed, 250},
        PropCase{"wardrobe", propWardrobe, 150},
        PropCase{"switch", [](std::uint32_t) { return propLightSwitch(); }, 40},
        PropCase{"door", [](std::uint32_t s) { return propDoor(0.9f, 2.1f, s); }, 40},
        PropCase{"frame", [](std::uint32_t) { return propDoorFrame(0.9f, 2.1f); }, 40},
        PropCase{"shutter_shut", [](std::uint32_t) { return propShutter(2.4f, 2.6f, false); }, 40},
        PropCase{"shutter_open", [](std::uint32_t) { return propShutter(2.4f, 2.6f, true); }, 40},
        PropCase{"cables",
                 [](std::uint32_t s) {
                     // Two wires over a span of 30. Start and end points are paired by position in
                     // the lists, so both lists have the same length.
                     return buildCables({{0, 9, 0}, {0, 9, 0.5f}}, {{30, 9, 0}, {30, 9, 0.5f}}, 1.2f, s);
                 },
                 200},
        PropCase{"bunting",
                 [](std::uint32_t s) {
                     return buildBunting({0, 5, 0}, {12, 5, 0}, 0.6f, s);
                 },
                 120},
        PropCase{"fence_chain",
                 [](std::uint32_t s) {
                     // The corner at (10, 0) makes the fence turn, so more than a straight run is
                     // tested.
                     return buildFence({{0, 0}, {10, 0}, {10, 8}}, 2.2f, false, s);
                 },
                 400},
        PropCase{"fence_tin",
                 [](std::uint32_t s) {
                     return buildFence({{0, 0}, {10, 0}}, 2.2f, true, s);
                 },
                 400},
        PropCase{"compound_wall",
                 [](std::uint32_t s) {
                     return buildCompoundWall({{0, 0}, {12, 0}, {12, 9}}, 1.5f, engine::Color(1, 1, 1, 1), s);
                 },
                 400},
        PropCase{"tyres", propTyreStack, 300},
        PropCase{"flagpole", [](std::uint32_t) { return propFlagpole(7); }, 120},
        PropCase{"goal", [](std::uint32_t) { return propGoalposts(); }, 40},
        PropCase{"porch",
                 [](std::uint32_t s) { return propPorch(5, 3, 3.2f, engine::Color(1, 1, 1, 1), s % 2); },
                 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Props, AnchorsSitWhereTheGameNeedsThem) {
    const Model lamp = propStreetLamp(2);
    ASSERT_TRUE(lamp.anchor("light"));
    // The lamp arm reaches towards negative z, which is why the scenes turn a lamp by 180 when it
    // stands on the opposite side.
    EXPECT_GT(lamp.anchor("light")->position.y, 5.0f);
    EXPECT_LT(lamp.anchor("light")->position.z, -1.0f);  // out over the road
    // One anchor per wire; cables are strung between the matching anchors of two poles.
    EXPECT_EQ(propElectricPole(3).anchorsNamed("cable").size(), 3u);
    const Model tea = propTeaStall(1);
    EXPECT_TRUE(tea.anchor("vendor") && tea.anchor("use"));
    EXPECT_EQ(tea.anchorsNamed("seat").size(), 4u);
    const Model frame = propDoorFrame(1, 2.1f);
    // The hinge must be exactly at the origin, so that turning a door placed at the same point
    // swings it about its edge.
    EXPECT_EQ(frame.anchor("hinge")->position, Vec3(0));
    // Trees and buildings carry far models; their switch distance is sensible.
    for (const Model& tree : {propPalm(1), propBanyan(1)}) {
        ASSERT_TRUE(tree.far);
        // The far model must have less than a quarter of the near triangles: a tree of 400 may
        // keep at most 99.
        EXPECT_LT(tree.far->triangleCount() * 4, tree.near->triangleCount());
        EXPECT_GT(tree.farDistance, 30.0f);
    }
}

TEST(Budget, AHundredMetreStreetBuiltUpOnBothSidesFitsTheFrame) {
    // Near the camera the whole town should stay near 100k triangles with culling; one street
    // with its houses, poles, lamps, wires and trees is what a camera sees at most up close.
    std::size_t total = 0;
    // The two sides use seeds 31 and 62, so the total does not rest on a single row of houses.
    for (std::uint32_t side : {1u, 2u}) {
        std::vector<float> offsets;
        for (const BuildingDesign& s : streetRow(side * 31, 100, offsets)) total += tris(buildBuilding(s));
    }
    RoadDesign road;
    road.end = {0, 100};
    road.crossings = {50};
    total += tris(buildRoad(road));
    // Six sets of street furniture, with three wires over each span of 18.
    for (std::uint32_t i = 0; i < 6; ++i)
        total += tris(propElectricPole(i)) + tris(propStreetLamp(i)) + tris(propPalm(i)) +
                 tris(buildCables({{0, 9, 0}, {0, 9, 0.4f}, {0, 9, 0.8f}},
                                  {{18, 9, 0}, {18, 9, 0.4f}, {18, 9, 0.8f}}, 1, i));
    // One rubbish bag is built and counted four times, which is close enough for a budget.
    total += tris(propTeaStall(1)) + tris(propFruitCart(1)) + 4 * tris(propRubbishBag(1));
    // The total is printed on failure, to show how far over the limit the street has gone.
    EXPECT_LT(total, 50000u) << total;
}
