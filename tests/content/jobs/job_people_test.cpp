// A waiting passenger's bubble is laid over the finished picture: it shows only while the camera
// sees it, never through a wall, and not from far off.
#include <gtest/gtest.h>

#include "content/templates/jobs/job_people.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "support/log_capture.hpp"

namespace {

using namespace engine;

TEST(JobPeople, ABubbleShowsOnlyWhileTheCameraSeesIt) {
    LogCapture log;
    Runtime rt;
    rt.addSystem(std::make_unique<Physics>());
    Scene& scene = rt.newEmptyScene("bubbles");
    GameObject& eye = scene.create("Main Camera");
    eye.tag = "MainCamera";
    eye.add<Camera>();
    eye.transform().setPosition({0, 2, 0});
    GameObject& passenger =
        scene.instantiate(content::templates::waitingPassengerTemplate(), Vec3(0, 0, 10), identity());
    Transform* bubble = passenger.transform().findDeep("Bubble");
    ASSERT_TRUE(bubble);
    auto* canvas = bubble->gameObject().get<ui::Canvas>();
    ASSERT_TRUE(canvas);
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60);
    };
    settle();
    EXPECT_TRUE(canvas->enabled()) << "in plain view";

    // A wall of the town between them hides it; someone passing in front does not.
    GameObject& wall = scene.create("Wall");
    wall.transform().setPosition({0, 2, 5});
    wall.add<BoxCollider>().size = {4, 4, 0.3f};
    settle();
    EXPECT_TRUE(canvas->enabled()) << "a moving thing in between";
    wall.isStatic = true;
    settle();
    EXPECT_FALSE(canvas->enabled()) << "behind a wall";

    scene.destroy(wall);
    passenger.transform().setPosition({0, 0, 90});
    settle();
    EXPECT_FALSE(canvas->enabled()) << "too far to read";
    passenger.transform().setPosition({0, 0, 10});
    settle();
    EXPECT_TRUE(canvas->enabled()) << "back in view";
    for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
}

}  // namespace
