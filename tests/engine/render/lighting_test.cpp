// Light, shadow, fog and sky, checked on the pixels of small scenes.
#include <cstdlib>

#include "render_fixture.hpp"

using namespace engine;

namespace {

struct Lighting : test::RenderScene {
    void save(const Image& img, const char* name) {
        if (const char* dir = std::getenv("KHANPURA_SHOTS"))
            img.savePng(std::string(dir) + "/" + name + ".png");
    }
};

}  // namespace

TEST_F(Lighting, BoxIsBrighterOnTheSideTheSunFaces) {
    addCamera({0, 0, -5}, {0, 0, 0});
    camera->clear = ClearMode::Color;
    renderSettings().fog = false;
    addMesh(art::box({2, 2, 2}), makeMaterial(Color(0.6f, 0.6f, 0.6f)), {0, 0, 0});
    addSun({0, 0, 1});  // from behind the camera: lights the face it sees
    const float lit = test::luminance(shot().at(80, 60));
    sun->gameObject().transform().setForward({0, 0, -1});  // from behind the box
    const float shaded = test::luminance(shot().at(80, 60));
    EXPECT_GT(lit, shaded + 0.2f);
    EXPECT_GT(shaded, 0.05f) << "the sky fill keeps the shade side from going black";
}

TEST_F(Lighting, ShadowDarkensTheGroundUnderACaster) {
    addCamera({0, 8, -0.01f}, {0, 0, 0});
    camera->clear = ClearMode::Color;
    renderSettings().fog = false;
    addMesh(art::plane({20, 20}), makeMaterial(Color::hex(0x808080)), {0, 0, 0});
    addMesh(art::box({1, 0.2f, 1}), makeMaterial(Color(0.7f, 0.2f, 0.2f)), {0, 1.5f, 0});
    addSun(Vec3(1, -1, 0));  // the shadow falls 1.5 m to the +x side
    const Vec3 shaded{1.5f, 0, 0}, open{-2.5f, 0, 0};
    Image img = shot(160, 120);
    save(img, "shadow");
    EXPECT_LT(test::luminance(pixelAt(img, shaded)), test::luminance(pixelAt(img, open)) * 0.75f);
    EXPECT_EQ(renderer->stats().shadowMapSize, qualityLevel(3).shadowMapSize);

    setQualityLevel(1);  // no shadows at this level
    Image flat = shot(160, 120);
    EXPECT_NEAR(test::luminance(pixelAt(flat, shaded)), test::luminance(pixelAt(flat, open)), 0.03f);
    EXPECT_EQ(renderer->stats().shadowMapSize, 0);
}

TEST_F(Lighting, TheShadowPassTakesTheFarModelNearerThanTheViewDoes) {
    addCamera({0, 6, -10}, {0, 0, 0});
    camera->clear = ClearMode::Color;
    renderSettings().fog = false;
    addMesh(art::plane({40, 40}), makeMaterial(Color::hex(0x808080)), {0, 0, 0}).castShadows = false;
    addSun(Vec3(1, -1, 0.5f));
    // A detailed near model and a plain box for far, switching at 20 m; the camera is 12 m off.
    auto& house = scene->create("House");
    house.transform().setPosition({0, 1, 0});
    auto& nearModel = scene->create("Near", &house.transform());
    nearModel.add<MeshRenderer>(std::make_shared<Mesh>(art::sphere(1, 24, 16)), makeMaterial(Color(1, 0, 0)));
    auto& farModel = scene->create("Far", &house.transform());
    farModel.add<MeshRenderer>(std::make_shared<Mesh>(art::box({2, 2, 2})), makeMaterial(Color(0, 0, 1)));
    auto& lod = house.add<LodGroup>();
    lod.addLevel(20, {&nearModel});
    lod.addLevel(200, {&farModel});
    const auto nearTriangles =
        static_cast<std::int64_t>(nearModel.get<MeshRenderer>()->mesh->triangleCount());

    setQualityLevel(2);  // the shadow pass switches at half the distance
    shot(160, 120);
    EXPECT_EQ(renderer->stats().shadowTriangles, 12) << "the box's";
    EXPECT_EQ(renderer->stats().triangles, nearTriangles + 2) << "the view still shows the near model";

    setQualityLevel(5);  // the full distance: near on screen and in the shadow
    shot(160, 120);
    EXPECT_EQ(renderer->stats().shadowTriangles, nearTriangles);
}

TEST_F(Lighting, WhatNeverMovesCastsFromTheCachedShadowWhatMovesIsDrawnEachFrame) {
    addCamera({0, 8, -0.01f}, {0, 0, 0});
    camera->clear = ClearMode::Color;
    renderSettings().fog = false;
    setQualityLevel(2);
    addMesh(art::plane({20, 20}), makeMaterial(Color::hex(0x808080)), {0, 0, 0}).castShadows = false;
    MeshRenderer& wall = addMesh(art::box({1, 0.2f, 1}), makeMaterial(Color(0.7f, 0.2f, 0.2f)), {0, 1.5f, 0});
    wall.gameObject().isStatic = true;
    MeshRenderer& cart = addMesh(art::box({1, 0.2f, 1}), makeMaterial(Color(0.2f, 0.2f, 0.7f)), {0, 1.5f, 3});
    addSun(Vec3(1, -1, 0));  // each shadow falls 1.5 m to the +x side
    auto shaded = [&](const Image& img, Vec3 at) {
        return test::luminance(pixelAt(img, at)) < test::luminance(pixelAt(img, {-2.5f, 0, -2})) * 0.75f;
    };

    shot(160, 120);
    const int redraws = renderer->stats().shadowCacheRedraws;
    // Nothing moved: the town's shadow comes from the cache, only the cart's is drawn again.
    Image img = shot(160, 120);
    const RenderStats& s = renderer->stats();
    EXPECT_TRUE(s.shadowCached);
    EXPECT_EQ(s.shadowCacheRedraws, redraws);
    EXPECT_EQ(s.shadowTriangles, 12) << "the cart's alone";
    EXPECT_TRUE(shaded(img, {1.5f, 0, 0}));
    EXPECT_TRUE(shaded(img, {1.5f, 0, 3}));

    // The cart moves: its shadow goes with it and leaves no trace behind.
    cart.gameObject().transform().setPosition({-3, 1.5f, 3});
    img = shot(160, 120);
    EXPECT_TRUE(shaded(img, {-1.5f, 0, 3}));
    EXPECT_FALSE(shaded(img, {1.5f, 0, 3}));

    // A fixed thing that is moved after all is not left casting from where it stood.
    wall.gameObject().transform().setPosition({-3, 1.5f, -3});
    img = shot(160, 120);
    EXPECT_GT(renderer->stats().shadowCacheRedraws, redraws);
    EXPECT_TRUE(shaded(img, {-1.5f, 0, -3}));
    EXPECT_FALSE(shaded(img, {1.5f, 0, 0}));
}
