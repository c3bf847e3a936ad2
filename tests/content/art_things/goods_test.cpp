/*
 * Checks the goods models: every listed kind for geometry, triangle budget and name, six kinds for
 * their real height, and the lookup from keys to kinds. The parameterised suite repeats one test
 * for each kind, while the plain tests pin chosen values.
 */
#include <gtest/gtest.h>

#include "content/art/goods/goods_model.hpp"
#include "mesh_checks.hpp"

namespace {

using content::art::GoodsKind;

class Goods : public ::testing::TestWithParam<GoodsKind> {};

TEST_P(Goods, StandsOnTheFloorWellFormedAndCheap) {
    const auto m = content::art::goodsModel(GetParam());
    artcheck::expectWellFormed(*m.mesh);
    const engine::Bounds b = artcheck::boundsOf(*m.mesh);
    EXPECT_NEAR(b.min.y, 0, 1e-4f) << m.name;
    // Centred over the origin, so a placed record's position is the middle of its footprint.
    EXPECT_NEAR(b.center().x, 0, 0.02f + 0.05f * b.size().x) << m.name;
    // The allowance grows with the model: 0.02 plus a twentieth of its size, so a model 2 deep may
    // sit 0.12 off centre.
    EXPECT_NEAR(b.center().z, 0, 0.02f + 0.05f * b.size().z) << m.name;
    EXPECT_TRUE(b.contains(m.hold.position)) << m.name;
    // Shelves hold dozens of these at once.
    const bool furniture = GetParam() == GoodsKind::Bed || GetParam() == GoodsKind::WoodenCrate ||
                           GetParam() == GoodsKind::VendingMachine;
    EXPECT_LE(m.triangleCount(), furniture ? 600u : 420u) << m.name;
    // The model's own name has to lead back to its kind, so renaming a model means the lookup must
    // know the new name too.
    EXPECT_EQ(content::art::goodsKindForKey(m.name), GetParam());
    ASSERT_NE(m.paint, nullptr);
}

// A kind added to allGoodsKinds is tested without any change here.
INSTANTIATE_TEST_SUITE_P(AllKinds, Goods, ::testing::ValuesIn(content::art::allGoodsKinds()));

TEST(GoodsSizes, ThingsAreTheSizeTheyAreInLife) {
    struct Case {
        GoodsKind kind;
        float minHeight, maxHeight;
    };
    const Case cases[] = {{GoodsKind::SodaCan, 0.11f, 0.13f},     {GoodsKind::BoxClosed, 0.3f, 0.45f},
                          {GoodsKind::Bed, 0.9f, 1.3f},           {GoodsKind::VendingMachine, 1.7f, 2.1f},
                          {GoodsKind::WoodenCrate, 0.55f, 0.65f}, {GoodsKind::Laptop, 0.18f, 0.28f}};
    for (const Case& c : cases) {
        const auto m = content::art::goodsModel(c.kind);
        EXPECT_GE(m.size.y, c.minHeight) << m.name;
        EXPECT_LE(m.size.y, c.maxHeight) << m.name;
    }
    // A can is round: as wide as it is deep.
    const auto can = content::art::goodsModel(GoodsKind::SodaCan);
    // Compares the stated size, not the mesh bounds, and lets width and depth differ by 0.002 at
    // most.
    EXPECT_NEAR(can.size.x, can.size.z, 0.002f);
}

TEST(GoodsKeys, RecordAndTemplateKeysFindTheirModels) {
    using content::art::goodsKindForKey;
    EXPECT_EQ(goodsKindForKey("Paper_Box"), GoodsKind::BoxClosed);
    EXPECT_EQ(goodsKindForKey("Sodacan"), GoodsKind::SodaCan);
    // Several keys may lead to one model, so a kind does not tell which key was used.
    EXPECT_EQ(goodsKindForKey("Soda"), GoodsKind::SodaCan);
    EXPECT_EQ(goodsKindForKey("Tablet"), GoodsKind::Laptop);
    EXPECT_EQ(goodsKindForKey("Vending Machine"), GoodsKind::VendingMachine);
    EXPECT_EQ(goodsKindForKey("vendingmachine"), GoodsKind::VendingMachine);
    EXPECT_EQ(goodsKindForKey("Woodencrate"), GoodsKind::WoodenCrate);
    EXPECT_EQ(goodsKindForKey("Trashbag"), GoodsKind::TrashBag);
    EXPECT_EQ(goodsKindForKey("Bed"), GoodsKind::Bed);
    EXPECT_EQ(goodsKindForKey("Paper_Box3"), std::nullopt);  // a record id, not a key
    EXPECT_EQ(goodsKindForKey(""), std::nullopt);
    EXPECT_EQ(goodsKindForKey("Spaceship"), std::nullopt);
}

TEST(GoodsKeys, BuildingTwiceGivesTheSameMesh) {
    const auto a = content::art::goodsModel(GoodsKind::Bed), b = content::art::goodsModel(GoodsKind::Bed);
    EXPECT_TRUE(artcheck::sameMesh(*a.mesh, *b.mesh));
    // Compares pointers: both builds must share one paint object, whereas the meshes may be
    // separate objects with the same content.
    EXPECT_EQ(a.paint, b.paint);
}

}  // namespace
