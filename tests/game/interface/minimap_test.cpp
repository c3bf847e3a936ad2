// The minimap's three parts: the camera follower, the icon clamp and the marker on a map image.
#include "game/interface/minimap/minimap.hpp"
#include "engine/scene/scene.hpp"
#include "game/interface/minimap/minimap_camera_follow.hpp"
#include "game/interface/minimap/minimap_clamp.hpp"
#include "game/support/game_fixture.hpp"

namespace {

using engine::Vec3;

// A bare scene without the city; each test creates just the objects its component needs.
struct MinimapWorld : GameFixture {
    // Member initialisers run after the base class is built, so `rt` is ready here.
    engine::Scene* scene = &rt.newEmptyScene("map");
    void TearDown() override {
        // Turns each logged error into a non-fatal failure, so a component that merely logs a
        // problem still fails its test.
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    /// Runs exactly one physics step (0.02 s).
    void step() { rt.frame(0.02f); }
};

struct FollowCase {
    const char* name;
    float speed;
    // Fraction of the gap closed in one step: speed times 0.02, capped at 1.
    float expectedShare;
};

class MinimapFollow : public MinimapWorld, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(MinimapFollow, ClosesItsShareOfTheGapEachStep) {
    engine::GameObject& player = scene->create("Player");
    player.transform().setPosition({10, 4, -20});
    auto& follow = scene->create("Minimap Camera").add<MinimapCameraFollow>();
    follow.Target = &player;
    follow.speed = GetParam().speed;
    step();
    // The camera starts at the origin, so the gap equals the target's position. At speed 2 the
    // share is 2 * 0.02 = 0.04, which puts the camera at (0.4, 0.16, -0.8).
    const Vec3 expected = Vec3(10, 4, -20) * GetParam().expectedShare;
    const Vec3 got = follow.transform().position();
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

// Speed 50 gives exactly 50 * 0.02 = 1 and lands on the target; 500 would give 10 and must be
// capped, or the camera would overshoot.
INSTANTIATE_TEST_SUITE_P(Minimap, MinimapFollow,
                         ::testing::Values(FollowCase{"still", 0, 0}, FollowCase{"default", 2, 0.04f},
                                           FollowCase{"one_step", 50, 1}, FollowCase{"past_one", 500, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClampCase {
    const char* name;
    Vec3 icon;
    bool moved;
};

class MinimapIconClamp : public MinimapWorld, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(MinimapIconClamp, PullsAFarIconOntoTheSphereAroundTheCamera) {
    engine::GameObject& cam = scene->create("Minimap Camera");
    cam.transform().setPosition({0, 10.5f, 0});
    // The clamp measures from half a unit below the camera: 10.5 - 0.5 = 10.
    const Vec3 centre{0, 10, 0};
    engine::GameObject& owner = scene->create("Stall");
    engine::GameObject& icon = scene->create("Icon", &owner.transform());
    // The owner is placed before the icon, because moving a parent afterwards would carry its
    // child along.
    owner.transform().setPosition({GetParam().icon.x, 0, GetParam().icon.z});
    icon.transform().setPosition(GetParam().icon);
    auto& clamp = icon.add<MinimapClamp>();
    clamp.MinimapCam = &cam;
    clamp.MinimapSize = 30;
    step();
    const Vec3 p = icon.transform().position();
    // For "far" the offset (90, 0, -120) is 150 long, so it shrinks by 30 / 150 to (18, 0, -24)
    // and the icon lands on (18, 10, -24).
    const Vec3 want =
        GetParam().moved ? centre + engine::normalizeSafe(GetParam().icon - centre) * 30.0f : GetParam().icon;
    EXPECT_NEAR(p.x, want.x, 1e-3f);
    EXPECT_NEAR(p.y, want.y, 1e-3f);
    EXPECT_NEAR(p.z, want.z, 1e-3f);
    EXPECT_LE(engine::distance(p, centre), 30.0f + 1e-3f);
}

// "on_the_edge" lies exactly 30 away (18 and 24 are the legs) and stays put. "far_and_low" has the
// offset (40, -10, 40), about 57.4 long; the pull works in all three axes, so its height rises
// from 0 to about 4.78.
INSTANTIATE_TEST_SUITE_P(Minimap, MinimapIconClamp,
                         ::testing::Values(ClampCase{"inside", {5, 10, 8}, false},
                                           ClampCase{"on_the_edge", {18, 10, 24}, false},
                                           ClampCase{"far", {90, 10, -120}, true},
                                           ClampCase{"far_and_low", {40, 0, 40}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinimapWorld, AnIconRidesAboveItsObjectAndLevelWithTheCameraIsNeverAtZero) {
    engine::GameObject& player = scene->create("Player");
    engine::GameObject& icon = scene->create("Player Icon", &player.transform());
    // This sideways offset must be gone after the step: the icon is expected at (7, 0, 3), not
    // (7.3, 0, 3.2).
    icon.transform().setLocalPosition({0.3f, 0, 0.2f});
    auto& clamp = icon.add<MinimapClamp>();
    clamp.MinimapSize = 30;
    // The camera stands exactly at the player: the clamp centre is half a unit below it.
    engine::GameObject& cam = scene->create("Minimap Camera");
    clamp.MinimapCam = &cam;
    player.transform().setPosition({7, 0, 3});
    cam.transform().setPosition({7, 0, 3});
    step();
    const Vec3 p = icon.transform().position();
    // Camera and object share a point, yet the icon is still 0.5 from the lowered centre, so the
    // direction between them never has zero length.
    EXPECT_TRUE(engine::isFinite(p));
    EXPECT_NEAR(p.x, 7, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_NEAR(p.z, 3, 1e-4f);
    // Now smaller than that 0.5, so the icon is pulled down to 0.25 from the centre (7, -0.5, 3).
    clamp.MinimapSize = 0.25f;
    step();
    EXPECT_NEAR(engine::distance(icon.transform().position(), {7, -0.5f, 3}), 0.25f, 1e-4f);
}

TEST_F(MinimapWorld, TheMarkerMapsTheWorldOntoTheImage) {
    engine::GameObject& origin = scene->create("Map Origin");
    engine::GameObject& end = scene->create("Map End");
    engine::GameObject& image = scene->create("Map Image");
    engine::GameObject& imageEnd = scene->create("Map Image End", &image.transform());
    engine::GameObject& marker = scene->create("Marker", &image.transform());
    // The two world corners span 200 units in x and in z, and the image spans 400 by 300.
    origin.transform().setPosition({-100, 0, -50});
    end.transform().setPosition({100, 0, 150});
    imageEnd.transform().setLocalPosition({400, 300, 0});
    engine::GameObject& player = scene->create("Player");
    auto& map = player.add<Minimap>();
    map.playerInMap = &marker;
    map.map2dEnd = &imageEnd;
    map.map3dParent = &origin;
    map.map3dEnd = &end;

    struct Case {
        Vec3 at;
        Vec3 mapped;
    };
    // The point (0, 0, 50) is half way along both axes and maps to (200, 150). The last point lies
    // off the map: 250 / 200 * 400 = 500 and -50 / 200 * 300 = -75, so results are not clamped to
    // the image. Height is ignored, as the 7 shows.
    for (const Case& c : {Case{{100, 0, 150}, {400, 300, 0}}, Case{{-100, 7, -50}, {0, 0, 0}},
                          Case{{0, 0, 50}, {200, 150, 0}}, Case{{150, 0, -100}, {500, -75, 0}}}) {
        player.transform().setPosition(c.at);
        step();
        EXPECT_NEAR(map.mapped.x, c.mapped.x, 1e-3f);
        EXPECT_NEAR(map.mapped.y, c.mapped.y, 1e-3f);
        EXPECT_EQ(map.mapped.z, 0);
        // The image's vertical axis is fed by the world's z fraction, which is stored in both
        // fields.
        EXPECT_EQ(map.normalized.y, map.normalized.z);
        EXPECT_NEAR(marker.transform().localPosition().x, c.mapped.x, 1e-3f);
    }
    // A turned and scaled origin: positions are taken in its frame. Turned a quarter right and
    // doubled, 20 units east of it is 10 of its units along its own forward.
    origin.transform().setRotation(engine::euler(0, 90, 0));
    origin.transform().setLocalScale(Vec3(2));
    player.transform().setPosition({-100 + 20, 0, -50});
    step();
    EXPECT_NEAR(map.normalized.x, 0.0f, 1e-4f);
    // The divisor stays at the 200 units between the corners in the world; it does not shrink with
    // the origin's doubled scale.
    EXPECT_NEAR(map.normalized.z, 10.0f / 200.0f, 1e-4f);
}

}  // namespace
