// Pictures of the town kit for a person to look at. Skipped unless ART_PREVIEW names a folder.
#include <gtest/gtest.h>

#include "content/art/town/atlas.hpp"
#include "content/art/town/building.hpp"
#include "preview.hpp"

using namespace content::art;
using engine::Vec3;

namespace {

// Painted on the first call and then shared by the tests in this program, so a run in which they
// are all skipped never pays for it.
const TownAtlas& atlas() {
    static const TownAtlas a = paintTownAtlas(1, 2048);
    return a;
}

}  // namespace

TEST(TownPreview, Atlas) {
    const std::string dir = town_preview::folder();
    // The check comes before any building or painting, which keeps an ordinary test run quick.
    if (dir.empty()) GTEST_SKIP() << "set ART_PREVIEW to a folder to get pictures";
    town_preview::savePng(atlas().albedo, dir + "/atlas.png");
    town_preview::savePng(atlas().emission, dir + "/atlas_emission.png");
}

TEST(TownPreview, StreetRow) {
    const std::string dir = town_preview::folder();
    if (dir.empty()) GTEST_SKIP() << "set ART_PREVIEW to a folder to get pictures";
    for (bool night : {false, true}) {
        town_preview::Picture pic(1280, 720);
        // Has to come before lookAt, which darkens the sky only if night is already set.
        pic.setNight(night);
        pic.lookAt(Vec3(4, 1.7f, -14), Vec3(16, 6, 2), 60);
        std::vector<float> offsets;
        // The row fills a 48 unit front, and offsets receives the centre of each house along it.
        const auto row = streetRow(5, 48, offsets);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Model m = buildBuilding(row[i]);
            // No signs picture is passed, so sign surfaces show their vertex colour alone.
            pic.draw(*m.near, {&atlas().albedo, nullptr, &atlas().emission},
                     engine::trs(Vec3(offsets[i], 0, 0), engine::identity(), Vec3(1)));
        }
        pic.save(dir + (night ? "/street_night.png" : "/street.png"));
    }
}

#include "content/art/town/props.hpp"
#include "content/art/town/signboard.hpp"
#include "content/art/town/streets.hpp"

namespace {

// Collects meshes with their placements so that one scene can be drawn from several viewpoints.
// Signs are painted into the scene's own atlas while it is being assembled, and render reads that
// atlas, so assembly must be finished first.
struct Scene {
    std::vector<std::pair<engine::MeshPtr, engine::Mat4>> parts;
    SignAtlas signs{2048, 2048, 512};
    // Takes only the near mesh; far models do not appear in these pictures.
    void add(const Model& m, const engine::Mat4& at = engine::Mat4(1)) { parts.push_back({m.near, at}); }
    void addMesh(const engine::MeshPtr& m, const engine::Mat4& at = engine::Mat4(1)) {
        parts.push_back({m, at});
    }
    void render(const std::string& path, Vec3 eye, Vec3 target, bool night, float fov = 60) {
        // A new picture per view starts with a clean depth buffer and an undarkened sky.
        town_preview::Picture pic(1280, 720);
        pic.setNight(night);
        pic.lookAt(eye, target, fov);
        for (auto& [mesh, at] : parts)
            pic.draw(*mesh, {&atlas().albedo, &signs.image(), &atlas().emission}, at);
        pic.save(path);
    }
};

// Yaw is in degrees about the up axis: 180 turns a piece to face the other way.
engine::Mat4 at(Vec3 p, float yaw = 0) {
    return engine::trs(p, engine::angleAxis(yaw, engine::kUp), Vec3(1));
}

// Assembles a street along x with its centre line at z = -8. Both rows of houses stand 6.75 from
// that line, at z = -1.25 and z = -14.75.
void street(Scene& s) {
    RoadDesign road;
    road.start = {-10, -8};
    road.end = {110, -8};
    road.crossings = {30};
    s.add(buildRoad(road));
    const char* trades[] = {"tea", "grocer", "tailor", "pharmacy", "hardware", "sweets", "mobile", "cloth"};
    int signCount = 0;
    for (int side = 0; side < 2; ++side) {
        std::vector<float> offsets;
        const auto row = streetRow(side == 0 ? 5 : 8, 100, offsets);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Model b = buildBuilding(row[i]);
            // The second row is turned round and measured back from x = 100, so an offset of 10
            // puts a house at x = 90 and both rows cover the same stretch.
            const engine::Mat4 place =
                side == 0 ? at(Vec3(offsets[i], 0, -1.25f)) : at(Vec3(100 - offsets[i], 0, -14.75f), 180);
            s.add(b, place);
            // The anchors point into b, so b has to stay alive through this loop. Their positions
            // are local to the building, hence place * at(...).
            for (const Anchor* a : b.anchorsNamed("sign")) {
                // Painting into a full atlas throws. The break leaves only the anchor loop, so
                // later houses are still built, just without boards.
                if (s.signs.used() >= s.signs.capacity()) break;
                // The trade list wraps round: sign 9 is a grocer again, but its number gives it
                // another seed.
                const auto face = s.signs.paint(shopSignText(trades[signCount % 8], signCount), signCount);
                ++signCount;
                s.add(buildSignboard(face, a->size, signCount), place * at(a->position));
            }
        }
    }
    // Cables join each pole to the one before, so the first pole adds none and six poles give five
    // spans.
    std::vector<Vec3> prevTies;
    for (int i = 0; i < 6; ++i) {
        const Vec3 p(5 + i * 18.0f, kKerbHeight, -4.6f);
        const Model pole = propElectricPole(i);
        s.add(pole, at(p));
        std::vector<Vec3> ties;
        // Adding p is enough to reach world space because the poles are not turned. The cables are
        // then built in world space and need no placement.
        for (const Anchor* a : pole.anchorsNamed("cable")) ties.push_back(p + a->position);
        if (!prevTies.empty()) s.add(buildCables(prevTies, ties, 1.1f, i));
        prevTies = ties;
        // Poles stand at x = 5, 23, 41 and so on, lamps at 14, 32, 50, halfway between them on the
        // other side.
        s.add(propStreetLamp(i), at(Vec3(14 + i * 18.0f, kKerbHeight, -11.4f), 180));
    }
    s.add(buildBunting(Vec3(20, 6, -2), Vec3(20, 6.5f, -14), 0.8f, 1));
    s.add(buildBunting(Vec3(24, 6.2f, -2), Vec3(24, 6, -14), 0.7f, 2));
    s.add(propTeaStall(1), at(Vec3(18, kKerbHeight, -3.2f), 180));
    s.add(propFruitCart(2), at(Vec3(40, 0, -11), 10));
    s.add(propPalm(3), at(Vec3(60, kKerbHeight, -13.6f)));
    s.add(propBanana(4), at(Vec3(66, kKerbHeight, -13.8f)));
    for (int i = 0; i < 3; ++i)
        s.add(propRubbishBag(i), at(Vec3(47 + i * 0.6f, kKerbHeight, -2.0f + (i % 2) * 0.4f)));
    s.add(propBench(2), at(Vec3(12, kKerbHeight, -2.2f), 180));
    s.add(propRoadblock(1), at(Vec3(80, 0, -7), 90));
}

}  // namespace

TEST(TownPreview, Street) {
    const std::string dir = town_preview::folder();
    if (dir.empty()) GTEST_SKIP() << "set ART_PREVIEW to a folder to get pictures";
    Scene s;
    street(s);
    s.render(dir + "/street_day.png", Vec3(8, 1.7f, -10.5f), Vec3(40, 5, -6), false);
    s.render(dir + "/street_night.png", Vec3(8, 1.7f, -10.5f), Vec3(40, 5, -6), true);
    s.render(dir + "/street_high.png", Vec3(-8, 22, -30), Vec3(40, 0, -5), false);
    // Written after street has painted the boards, so the sheet shows the same faces as the views
    // above.
    town_preview::savePng(s.signs.image(), dir + "/signs.png");
}

TEST(TownPreview, RiverAndMarket) {
    const std::string dir = town_preview::folder();
    if (dir.empty()) GTEST_SKIP() << "set ART_PREVIEW to a folder to get pictures";
    Scene s;
    RiverDesign r;
    r.ghats = {0, 50};
    const RiverModel river = buildRiver(r);
    s.add(river.bank);
    s.addMesh(river.water);
    for (const Anchor* a : river.bank.anchorsNamed("boat"))
        s.add(propBoat(static_cast<std::uint32_t>(a->position.x * 10)),
              at(a->position + Vec3(0, 0.1f, 0), engine::yawOf(a->direction)));
    // One banyan, then two palms, repeating. The increment happens before the chosen call, so the
    // first anchor gets propBanyan(1) and the second propPalm(2).
    int n = 0;
    for (const Anchor* a : river.bank.anchorsNamed("shore"))
        s.add(n++ % 3 ? propPalm(n) : propBanyan(n), at(a->position));
    s.add(buildSkyline({0, 0}, 200, -50, 50, 2));
    s.add(buildMarketSquare({-20, -30}, {10, -6}, 1));
    // The middle of the square, which spans x from -20 to 10 and z from -30 to -6.
    s.add(propBanyan(7), at(Vec3(-5, kKerbHeight + 0.6f, -18)));
    const Goods goods[] = {Goods::Produce, Goods::Sacks, Goods::Crates, Goods::Cloth, Goods::Hardware};
    // One stall for each kind of goods, at x = -16, -11, -6, -1 and 4, all within the square.
    for (int i = 0; i < 5; ++i)
        s.add(propMarketStall(i, goods[i]), at(Vec3(-16 + i * 5.0f, kKerbHeight, -26)));
    s.add(buildEdgeWall({{-40, -40}, {-40, 0}}, 3, 1));
    s.add(propJunkPile(3), at(Vec3(-30, 0, -20)));
    // The flag picks the material: false is chain link, true is tin.
    s.add(buildFence({{-36, -30}, {-24, -30}, {-24, -12}}, 2.2f, false, 1));
    s.add(buildFence({{-36, -8}, {-24, -8}}, 2.2f, true, 2));
    for (int i = 0; i < 3; ++i) s.add(propBarrel(i), at(Vec3(-28 + i * 0.7f, 0, -14)));
    s.render(dir + "/river.png", Vec3(-8, 2.5f, -4), Vec3(10, -1, 30), false);
    s.render(dir + "/market.png", Vec3(-2, 1.8f, -8), Vec3(-12, 1, -26), false);
    s.render(dir + "/yard.png", Vec3(-20, 2, -6), Vec3(-32, 0.5f, -22), false);
}

TEST(TownPreview, Rooms) {
    const std::string dir = town_preview::folder();
    if (dir.empty()) GTEST_SKIP() << "set ART_PREVIEW to a folder to get pictures";
    Scene s;
    s.add(buildGround({-5, -3}, {5, 5}, Cell::FloorTiles, 2));
    s.add(propShelf(1), at(Vec3(-3, 0, 3)));
    s.add(propShelf(2), at(Vec3(-0.7f, 0, 3)));
    s.add(propCounter(1), at(Vec3(2.2f, 0, 0.5f)));
    s.add(propTill(1), at(Vec3(2.6f, 1.0f, 0.8f)));
    s.add(propShutter(2.4f, 2.6f, false), at(Vec3(-3, 0, -2.5f)));
    s.add(propNoticeBoard(1), at(Vec3(0.3f, 0, -1.8f)));
    s.add(propBed(1), at(Vec3(-4, 0, -2.5f), 0));
    s.add(propWardrobe(1), at(Vec3(4.3f, 0, 3.2f)));
    s.add(propDoorFrame(0.9f, 2.1f), at(Vec3(3.2f, 0, -2.8f)));
    // Shares the position of the frame, whose hinge is at its origin, so the yaw of -40 swings the
    // leaf ajar within the frame.
    s.add(propDoor(0.9f, 2.1f, 1), at(Vec3(3.2f, 0, -2.8f), -40));
    s.add(propLightSwitch(), at(Vec3(1.5f, 1.3f, 3.6f), 0));
    s.render(dir + "/rooms.png", Vec3(0, 2.6f, -6.5f), Vec3(0, 0.6f, 1.5f), false);
}
