/*
 * Builds small world components into a scene, drives them with frames or direct calls, and reads
 * back what they changed. Each test takes pointers to its objects inside the build callback; the
 * scene owns them. Most checks depend on elapsed time and compare against values read after the
 * build. The frame counter and fog tests also touch state outside their own objects: a static
 * instance, the target frame rate and the global render settings.
 */
#include "engine/anim/animator.hpp"
#include "engine/anim/controller.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "game/core/world/door.hpp"
#include "game/core/world/world_effects.hpp"
#include "game/support/game_fixture.hpp"

namespace {
struct Effects : GameFixture {};
}  // namespace

TEST_F(Effects, TheDoorOpensThenCloses) {
    Door* door = nullptr;
    build([&](engine::Scene& s) { door = &s.create("Door").add<Door>(); });
    // One call serves both directions, and the flag decides which way the door goes next.
    door->DoorInterect();
    EXPECT_FALSE(door->doorISClosed);
    door->DoorInterect();
    EXPECT_TRUE(door->doorISClosed);
}

TEST_F(Effects, TheFirstFrameCounterStaysAndEveryOneCapsAt120) {
    build([&](engine::Scene& s) {
        s.create("Counter").add<ShManager>();
        s.create("Another Counter").add<ShManager>();
    });
    EXPECT_EQ(rt.targetFrameRate(), 120);
    EXPECT_TRUE(rt.scene().find("Counter"));
    // The later counter removes its whole object, and the static instance still points at the
    // first.
    EXPECT_FALSE(rt.scene().find("Another Counter"));
    EXPECT_EQ(ShManager::Instace->gameObject().name, "Counter");
}

TEST_F(Effects, ThingsSpinDriftAndSwitchThemselvesOff) {
    engine::GameObject *spinner = nullptr, *drifter = nullptr, *still = nullptr, *puff = nullptr;
    build([&](engine::Scene& s) {
        spinner = &s.create("Fan");
        spinner->add<AutoRotate>().rotationSpeed = 90;
        drifter = &s.create("Cloud");
        drifter->add<Movement>().movementVector = {1, 0, 2};
        still = &s.create("Stone");
        still->add<Movement>();
        puff = &s.create("Puff");
        puff->add<SetDisableParticle>().DisableTime = 1;
    });
    // Read after the build, because building may already have run a frame; the checks below use
    // the difference.
    const float turned = spinner->transform().eulerAngles().y;
    const float driven = drifter->transform().position().z;
    run(1.0f);
    EXPECT_NEAR(spinner->transform().eulerAngles().y - turned, 90, 0.01f);
    EXPECT_NEAR(drifter->transform().position().z - driven, 2, 0.001f);
    EXPECT_EQ(still->transform().position(), engine::Vec3(0));
    // A little past the one-second limit, so rounding in the summed frame times cannot leave the
    // object on.
    rt.frame(0.05f);
    EXPECT_FALSE(puff->activeSelf());
    // Shown again half a second after the first showing's wait would have ended: a new wait.
    puff->setActive(true);
    run(0.6f);
    EXPECT_TRUE(puff->activeSelf());
    // 0.6 + 0.5 = 1.1 s since it was shown again, just past a full new wait.
    run(0.5f);
    EXPECT_FALSE(puff->activeSelf());
}

TEST_F(Effects, OneCameraSeesNoFog) {
    engine::Camera *map = nullptr, *main = nullptr;
    build([&](engine::Scene& s) {
        map = &s.create("Map Camera").add<engine::Camera>();
        main = &s.create("Main Camera").add<engine::Camera>();
        s.create("Fog Switch").add<NoFog>().cameraWithoutFog = engine::Ref<engine::Camera>(map);
    });
    // Starts from off, so finding fog on afterwards proves that the handler set it. The event is
    // raised by hand and nothing is drawn.
    engine::renderSettings().fog = false;
    engine::Camera::beforeAnyDraw().invoke(*main);
    EXPECT_TRUE(engine::renderSettings().fog) << "on for every other camera";
    engine::Camera::beforeAnyDraw().invoke(*map);
    EXPECT_FALSE(engine::renderSettings().fog);
}
