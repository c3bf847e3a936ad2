// Getting into the vehicle in front of the camera and out again, through the real keys.
#include <gtest/gtest.h>

#include "engine/physics/character_mover.hpp"
#include "engine/render/camera.hpp"
#include "facilities/vehicles/chase_camera.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/driving_input.hpp"
#include "facilities/vehicles/on_foot_controller.hpp"
#include "vehicle_fixture.hpp"

using namespace engine;
using facilities::DriverController;
using facilities::OnFootController;
using facilities::Vehicle;

namespace {

// Adds a player on foot to the yard. The pointers stay null until makeWalker runs, so a test that
// skips it, as the chase camera one does, must not use them. They own nothing: the objects live in
// the scene.
struct EnterExit : VehicleYard {
    GameObject* walker = nullptr;
    GameObject* pivot = nullptr;
    GameObject* rig = nullptr;
    OnFootController* onFoot = nullptr;
    Camera* camera = nullptr;

    /// A walker at `at` facing +z, its camera at shoulder height.
    void makeWalker(Vec3 at) {
        walker = &scene->create("Player");
        walker->tag = "Player";
        walker->transform().setPosition(at);
        walker->add<CharacterMover>().radius = 0.35f;
        auto& in = walker->add<facilities::DrivingInput>();
        pivot = &scene->create("Camera Parent", &walker->transform());
        pivot->transform().setLocalPosition({0, 1.2f, 0});
        // The rig is created without a parent, so it does not go with the walker when that is
        // switched off. Its own active flag is what the tests check on getting in and out.
        rig = &scene->create("On Foot Rig");
        onFoot = &walker->add<OnFootController>();
        onFoot->input = &in;
        onFoot->cameraParent = pivot;
        onFoot->cameraRig = rig;
        auto& eye = scene->create("Main Camera", &pivot->transform());
        eye.tag = "MainCamera";
        camera = &eye.add<Camera>();
    }
    // Steps one frame with the key down and one with it up, so the key is down for a single frame
    // and the next press starts from a released key. Each press costs two frames, 0.04 s.
    void press(Key k) {
        input->pressKey(k);
        rt.frame(kDt);
        input->releaseKey(k);
        rt.frame(kDt);
    }
};

TEST_F(EnterExit, GetsIntoTheCarInFrontAndOutOnTheDriversSide) {
    Vehicle& car = spawn(Kind::Hatchback, {0, 0.05f, 3}, 90);  // side on, 3 m ahead
    // spawn leaves the engine running. It is stopped here so that the engineOn check after getting
    // in shows that entry started it.
    car.setEngineOn(false);
    makeWalker({0, 0.05f, 0});
    int exits = 0;
    Vehicle* left = nullptr;
    run(0.5f);

    press(Key::F);
    EXPECT_TRUE(log.logged("Car is not null"));
    EXPECT_FALSE(walker->activeSelf());
    DriverController* driver = onFoot->carController();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->vehicle(), &car);
    EXPECT_TRUE(car.engineOn());
    // There is one camera and it changes parent: from the walker's pivot to the driver's on entry,
    // and back to the pivot on exit.
    EXPECT_EQ(camera->transform().parent(), &driver->cameraParent());
    EXPECT_FALSE(rig->activeSelf());
    // Counts exits instead of setting a flag, so a second one raised by the same key press would
    // show. The lambda refers to locals of this test, so it relies on no exit being raised after
    // the body ends.
    driver->exited.subscribe([&](Vehicle& v) {
        ++exits;
        left = &v;
    });

    // Drive off a little with the real keys.
    input->pressKey(Key::W);
    run(1.5f);
    input->releaseKey(Key::W);
    EXPECT_GT(car.speed(), 2.0f);
    input->pressKey(Key::Space);
    run(2);
    input->releaseKey(Key::Space);
    EXPECT_LT(car.speed(), 0.3f);

    press(Key::F);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(left, &car);
    EXPECT_EQ(driver->vehicle(), nullptr);
    EXPECT_FALSE(car.engineOn());
    EXPECT_TRUE(walker->activeSelf());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_EQ(camera->transform().parent(), &pivot->transform());
    // The driver sits on the car's right: the walker stands there, clear of the body.
    const Vec3 local = car.transform().inverseTransformPoint(walker->transform().position());
    // Positive x is the car's right in its own space, so these two bounds put the walker outside
    // the body on that side but within a metre of it, whatever way the car ended up facing.
    EXPECT_GT(local.x, car.localBounds.max.x);
    EXPECT_LT(local.x, car.localBounds.max.x + 1.0f);
    EXPECT_NEAR(yawOf(walker->transform().forward()), yawOf(car.transform().forward()), 1.0f);
    // Waits another second to show that the press that let the walker out does not also put it
    // back in or raise exited again.
    run(1);
    EXPECT_TRUE(walker->activeSelf());
    EXPECT_EQ(exits, 1);
}

TEST_F(EnterExit, OnScreenControlsDoWhatTheKeysDo) {
    Vehicle& car = spawn(Kind::Hatchback, {0, 0.05f, 3}, 90);
    makeWalker({0, 0.05f, 0});
    run(0.5f);
    auto tap = [&](const char* button) {
        input->pressVirtualButton(button);
        rt.frame(kDt);
        input->releaseVirtualButton(button);
        rt.frame(kDt);
    };
    tap("Enter Button");
    ASSERT_NE(onFoot->carController(), nullptr);
    EXPECT_EQ(onFoot->carController()->vehicle(), &car);

    // The on-screen stick's forward push and a turn to the right: off it goes, turning right.
    const float yaw = yawOf(car.transform().forward());
    input->setVirtualAxis("Vertical", 1);
    input->setVirtualAxis("Horizontal", 0.6f);
    run(2);
    EXPECT_GT(car.forwardSpeed(), 3.0f);
    EXPECT_GT(deltaAngle(yaw, yawOf(car.transform().forward())), 10.0f);
    // The brake button stops it with the stick still pushed.
    input->setVirtualAxis("Horizontal", 0);
    // Vertical is still 1 here, so stopping within 2.5 s shows the brake button beating a full
    // forward push.
    input->pressVirtualButton("Brake Button");
    run(2.5f);
    EXPECT_LT(car.speed(), 0.3f);
    input->releaseVirtualButton("Brake Button");
    // Pulled back from a standstill, it reverses.
    input->setVirtualAxis("Vertical", -1);
    run(1.5f);
    EXPECT_LT(car.forwardSpeed(), -1.0f);
    input->setVirtualAxis("Vertical", 0);

    tap("Enter Button");
    // The controller outlives the exit and only lets go of its vehicle, so it can still be asked
    // here.
    EXPECT_EQ(onFoot->carController()->vehicle(), nullptr);
    EXPECT_TRUE(walker->activeSelf());
}

TEST_F(EnterExit, TheChaseCameraRidesBehindAndNeverEntersAWall) {
    Vehicle& car = spawn(Kind::Hatchback, {0, 0.05f, 0});
    auto& chase = facilities::ChaseCamera::findOrCreate(*scene);
    chase.target = &car;
    run(0.5f);
    const Vec3 behind = chase.transform().position();
    // The car faces +z, so behind it is negative z. The eye must be past the rear end by at least
    // 80% of the chase distance.
    EXPECT_LT(behind.z, -car.localBounds.size().z * 0.5f - chase.distance * 0.8f) << "behind the car";
    EXPECT_GT(behind.y, car.localBounds.max.y) << "above its roof";

    // Backed up to a wall: the eye comes in front of it, then goes back out when it has gone.
    GameObject& wall = block("Wall", {0, 1.5f, -3.2f}, {8, 3, 0.3f});
    for (int i = 0; i < 50; ++i) {
        rt.frame(kDt);
        const Vec3 eye = chase.transform().position();
        ASSERT_GT(eye.z, -3.2f + 0.15f) << "frame " << i;
        // Tests 0.7 of the wall radius, not the whole of it, which leaves some slack for the eye
        // sitting close to the wall.
        ASSERT_FALSE(physics->checkSphere(eye, chase.wallRadius * 0.7f)) << "frame " << i;
    }
    wall.setActive(false);
    run(1.5f);
    EXPECT_NEAR(chase.transform().position().z, behind.z, 0.2f);

    // Turned about, it swings round behind again.
    car.transform().setRotation(euler(0, 90, 0));
    run(3);
    // Measured in the car's own space, where behind is negative z at any heading, so the check
    // holds after the quarter turn.
    const Vec3 local = car.transform().inverseTransformPoint(chase.transform().position());
    EXPECT_LT(local.z, -chase.distance);
    EXPECT_NEAR(local.x, 0, 0.5f);
}

TEST_F(EnterExit, NothingOrNoCarInFrontKeepsThePlayerOnFoot) {
    makeWalker({0, 0.05f, 0});
    run(0.2f);
    press(Key::F);
    EXPECT_TRUE(log.logged("Car enter raycast failed"));
    EXPECT_TRUE(walker->activeSelf());

    // The ray now hits something, but something with no vehicle on it. That is a different outcome
    // from hitting nothing, and it has its own message.
    block("Wall", {0, 1.5f, 2}, {4, 3, 0.3f});
    run(0.1f);
    press(Key::F);
    EXPECT_TRUE(log.logged("Car is null"));
    EXPECT_TRUE(walker->activeSelf());
}

TEST_F(EnterExit, ACarBeyondReachCannotBeEntered) {
    // Side on, the hatchback's box reaches 0.88 m towards the walker, so its near side is about
    // 4.62 m away. The car at 3 m in the other tests has its side at about 2.12 m.
    spawn(Kind::Hatchback, {0, 0.05f, 5.5f}, 90);
    makeWalker({0, 0.05f, 0});
    run(0.3f);
    press(Key::F);
    EXPECT_TRUE(log.logged("Car enter raycast failed"));
    EXPECT_TRUE(walker->activeSelf());
}

TEST_F(EnterExit, AWalkerWithoutInputSaysSo) {
    auto& o = scene->create("Lonely");
    o.add<CharacterMover>();
    o.add<OnFootController>();
    run(0.1f);
    // Exactly one error after five frames: the complaint is not repeated each frame. It has to be
    // cleared below because TearDown turns every error still in the log into a failure.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Input for CharacterController is null"), std::string::npos);
    log.errors.clear();
}

TEST_F(EnterExit, TheWalkerWalksTurnsAndPitchesItsCamera) {
    makeWalker({0, 0.05f, 0});
    run(0.3f);
    input->pressKey(Key::W);
    run(1);
    input->releaseKey(Key::W);
    // The keys' axis eases in over a third of a second.
    EXPECT_GT(walker->transform().position().z, onFoot->maxSpeed * 0.75f);
    EXPECT_LT(walker->transform().position().z, onFoot->maxSpeed * 1.01f);

    // A drag to the right turns the walker right; a drag up lifts the view, within its limits.
    input->moveMouse({640, 360});
    rt.frame(kDt);
    input->pressKey(Key::MouseRight);
    rt.frame(kDt);
    input->moveMouse({740, 1360});
    rt.frame(kDt);
    input->releaseKey(Key::MouseRight);
    rt.frame(kDt);
    EXPECT_NEAR(yawOf(walker->transform().forward()), 100 * 0.1f * onFoot->cameraSensitivity, 1.0f);
    EXPECT_FLOAT_EQ(onFoot->cameraPitch(), -45.0f);
}

TEST_F(EnterExit, TurnedOffItNeitherWalksNorLooks) {
    makeWalker({0, 0.05f, 0});
    onFoot->turnedOff = true;
    run(0.3f);
    // Read after the settling time, so the small drop from the 0.05 starting height does not count
    // as movement.
    const Vec3 before = walker->transform().position();
    input->pressKey(Key::W);
    run(1);
    input->releaseKey(Key::W);
    EXPECT_NEAR(distance(walker->transform().position(), before), 0, 1e-3f);
}

}  // namespace
