// The ready player: made from its template on flat ground, walked by its input record; its
// animator gets the walker's parameters and its clips the footsteps and the landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/templates/player/player_animation.hpp"
#include "content/templates/player/player_camera.hpp"
#include "content/templates/player/player_template.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/runtime.hpp"
#include "game/player/input/trailkit_inputs.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::Vec3;

struct ReadyPlayer : ::testing::Test {
    LogCapture log;
    engine::Runtime rt;
    engine::Scene* scene = nullptr;
    engine::GameObject* player = nullptr;
    // Names of the clips in the order they were played, filled by the subscription in SetUp. It is
    // not cleared during a test, so count gives the total since the start.
    std::vector<std::string> played;

    void SetUp() override {
        rt.addSystem(std::make_unique<engine::Input>());
        rt.addSystem(std::make_unique<engine::Physics>());
        rt.addSystem(std::make_unique<engine::AnimationSystem>());
        auto& audio = rt.addSystem(
            std::make_unique<engine::AudioSystem>(engine::AudioOptions{engine::AudioOutput::Silent}));
        audio.played.subscribe([this](const engine::AudioClip& c) { played.push_back(c.name()); });
        scene = &rt.newEmptyScene("yard");
        rt.buildInto(*scene, [&](engine::Scene& s) {
            auto& g = s.create("Ground");
            g.transform().setPosition({0, -0.5f, 0});
            g.add<engine::BoxCollider>().size = {200, 1, 200};
            player = &s.instantiate(content::playerTemplate());
            content::buildPlayerCamera(s, *player);
        });
    }
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    // Whole frames at 30 a second, with no minimum: 0.1 runs 3 frames, and anything shorter than a
    // frame runs none.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 30); ++i) rt.frame(1.0f / 30);
    }
    TrailkitInputs& input() { return *player->get<TrailkitInputs>(); }
    int count(const std::string& name) const {
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }
};

TEST_F(ReadyPlayer, IsBuiltWithEverythingTheCityReliesOn) {
    EXPECT_EQ(player->name, "Player");
    EXPECT_EQ(player->tag, "Player");
    auto* walker = player->get<ThirdPersonController>();
    ASSERT_NE(walker, nullptr);
    auto* anim = player->get<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(walker->animator.get(), anim);
    for (const char* p : {"Speed", "Grounded", "Jump", "FreeFall", "MotionSpeed"})
        EXPECT_TRUE(anim->hasParameter(p)) << p;
    // The constant must match the layer's real place in the animator. The next line pins it to 3,
    // so reordering the layers shows up here.
    EXPECT_EQ(anim->layerIndex("Aim"), content::kPlayerAimLayer);
    EXPECT_EQ(content::kPlayerAimLayer, 3);
    // The aim layer starts with no influence on the pose.
    EXPECT_EQ(anim->layerWeight(3), 0.0f);
    EXPECT_NE(player->child(content::kPlayerCameraRoot), nullptr);
    // A child is reached by a path with slashes: the pivot must sit directly under the camera
    // root.
    EXPECT_NE(player->child(std::string(content::kPlayerCameraRoot) + "/" + content::kPlayerCameraPivot),
              nullptr);
    EXPECT_NE(walker->quest, nullptr);
    EXPECT_EQ(scene->findWithTag("MainCamera"), scene->find("Main Camera"));
}

TEST_F(ReadyPlayer, WalkingIsHeardStepByStepAndALandingThuds) {
    seconds(1);
    // A second of standing still must be silent, or the step count below would start too high.
    EXPECT_EQ(count("footstep"), 0);
    // The record keeps its value between frames, so the player walks until the test sets it back.
    input().move = {0, 1};
    seconds(3);
    // Two steps a second at a walk, each heard once (the run under the walk weighs less).
    EXPECT_GE(count("footstep"), 5);
    // Three seconds at two steps a second is 6; one either way allows for where in the stride the
    // walk begins and ends.
    EXPECT_LE(count("footstep"), 7);
    auto* anim = player->get<engine::Animator>();
    EXPECT_NEAR(anim->getFloat("Speed"), 2.0f, 0.05f);
    input().move = {0, 0};
    seconds(1);
    // Compared exactly: the speed has to arrive at zero within the second, not just come close.
    EXPECT_EQ(anim->getFloat("Speed"), 0.0f);
    // Counted from the very start, so settling onto the ground at the beginning must not have
    // sounded like a landing either.
    EXPECT_EQ(count("landing"), 0);
    input().jump = true;
    seconds(0.1f);
    // Lowered after three frames, so the request no longer stands when the player comes down.
    input().jump = false;
    EXPECT_TRUE(anim->getBool("Jump"));
    // 45 frames, which must cover the rest of the jump and the landing.
    seconds(1.5f);
    EXPECT_TRUE(anim->getBool("Grounded"));
    EXPECT_EQ(count("landing"), 1);
}

}  // namespace
