// Getting in and out: the car's door volume and its exit sides, and the motorbike.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/vehicles/bike_enter_exit.hpp"
#include "game/player/vehicles/car_enter_exit.hpp"
#include "game/vehicles/drive_world.hpp"

using namespace engine;

namespace {

// A car at the origin with a door, a driver figure and two exit points, and a player starting 20 m
// away. The door belongs to the car; side sits on the player and holds the car that is in range.
// Tests walk the player into the door volume, get in, then place walls or ground to steer the
// exit.
struct DoorTest : DriveWorld {
    GameObject* car = nullptr;
    CarEnterExit* door = nullptr;
    CarEnterEXITv2* side = nullptr;
    GameObject* driver = nullptr;
    GameObject* volume = nullptr;

    void SetUp() override {
        town([&](Scene& s) {
            car = &s.create("Car");
            car->transform().setPosition({0, 0, 0});
            door = &car->add<CarEnterExit>();
            door->Player = player->ref();
            driver = &s.create("Driver", &car->transform());
            door->fakePlayer = driver->ref();
            // Exit points 1.5 m out on each side, each looking outwards.
            for (float x : {1.5f, -1.5f}) {
                GameObject& p = s.create(x > 0 ? "Right Exit" : "Left Exit", &car->transform());
                p.transform().setLocalPosition({x, 1, 0});
                p.transform().setLocalRotation(euler(0, x > 0 ? 90 : -90, 0));
                (x > 0 ? door->rightRaycastPos : door->LeftRaycastPos) = p.ref();
            }
            // The look outwards covers 1 m, from x = 1.5 to 2.5 on the right, so a wall at 2.2 is
            // within it.
            door->hitRange = 1;
            volume = &s.create("Door Volume", &car->transform());
            volume->tag = "PLAYABLECAR";
            auto& box = volume->add<BoxCollider>();
            box.isTrigger = true;
            // The box reaches 3 m to each side and 2.5 m to front and back, so x = 2.5 is inside
            // it and z = -20 is well outside.
            box.size = {6, 2, 5};
            side = &player->add<CarEnterEXITv2>();
            player->transform().setPosition({0, 0, -20});
            // A kinematic body is not pushed by contacts, so the player stays where a test puts it
            // even when it overlaps a wall.
            player->add<Rigidbody>().isKinematic = true;
            player->add<BoxCollider>().size = {0.6f, 1.8f, 0.6f};
        });
    }
    // Moving the transform alone is not enough: the run gives physics the steps it needs to report
    // entering or leaving the volume.
    void walkTo(Vec3 p) {
        player->transform().setPosition(p);
        run(0.1f);
    }
    // Getting in depends on the car remembered by the volume, so the walk comes first. The ASSERT
    // macros need a function returning void, and a failure leaves only this helper.
    void getIn() {
        walkTo({2.5f, 0, 0});
        ASSERT_EQ(side->carEnterExit.get(), door);
        side->CarEnter();
        ASSERT_TRUE(door->entered);
    }
};

TEST_F(DoorTest, WithNoCarInRangeTheButtonsDoNothing) {
    side->CarEnter();
    side->CarExit();
    EXPECT_FALSE(door->entered);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->transform().parent(), nullptr);
}

TEST_F(DoorTest, GettingInHidesTheBodyInTheCarBehindTheDriver) {
    getIn();
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(player->transform().parent(), &car->transform());
    EXPECT_TRUE(driver->activeSelf());
}

// The exit point supplies x and the body supplies the height: the point is at y = 1, but the
// player keeps 0.4 because there is no ground below to stand on.
TEST_F(DoorTest, TheRightSideWinsWhenBothAreFreeAndTheHeightIsKept) {
    getIn();
    player->transform().setPosition({0, 0.4f, 0});
    side->CarExit();
    EXPECT_FALSE(door->entered);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_FALSE(driver->activeSelf());
    EXPECT_NEAR(player->transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(player->transform().position().y, 0.4f, 1e-4f);
}

// A car up on a kerb or lifted leaves the body too high, one sunk in a hollow below the road:
// either way the feet go on the ground under the exit point.
TEST_F(DoorTest, GettingOutPutsTheFeetOnTheGroundUnderTheExitPoint) {
    struct Case {
        const char* what;
        float bodyHeight, groundTop;
    };
    for (const Case c :
         {Case{"raised car, ground below", 0.4f, -1.2f}, Case{"body under the road", -0.6f, 0.5f}}) {
        SCOPED_TRACE(c.what);
        // The box is 1 high and centred 0.5 below groundTop, so its upper face lies exactly there.
        // It spans x from 0.9 to 2.1, under the right exit point, and in both cases stays below
        // that point's height of 1.
        GameObject& ground = wall(rt.scene(), {1.5f, c.groundTop - 0.5f, 0}, {1.2f, 1, 1.2f});
        getIn();
        player->transform().setPosition({0, c.bodyHeight, 0});
        side->CarExit();
        ASSERT_FALSE(door->entered);
        EXPECT_NEAR(player->transform().position().x, 1.5f, 1e-4f);
        EXPECT_NEAR(player->transform().position().y, c.groundTop, 1e-3f);
        // The ground goes and the player leaves the volume, so the next case enters afresh without
        // the old box.
        rt.scene().destroy(ground);
        walkTo({0, 0, -20});
    }
}

TEST_F(DoorTest, ABlockedRightSideSendsThePlayerOutOnTheLeft) {
    // This wall spans x from 2.05 to 2.35, in front of the right exit point, so the outward look
    // hits it.
    wall(rt.scene(), {2.2f, 1, 0}, {0.3f, 3, 3});
    getIn();
    side->CarExit();
    EXPECT_TRUE(log.logged("Left position Done"));
    EXPECT_NEAR(player->transform().position().x, -1.5f, 1e-4f);
    EXPECT_TRUE(player->activeSelf());
}

TEST_F(DoorTest, AWallBetweenTheCarAndAnExitPointBlocksThatSide) {
    // The car stands against a wall: the right point is past it, with nothing in front of it.
    wall(rt.scene(), {1.0f, 1, 0}, {0.2f, 3, 3});
    getIn();
    side->CarExit();
    EXPECT_TRUE(log.logged("Left position Done"));
    EXPECT_NEAR(player->transform().position().x, -1.5f, 1e-4f);

    // Walls past both points: the player stays in.
    wall(rt.scene(), {-1.0f, 1, 0}, {0.2f, 3, 3});
    // At x = 0.5 the player's box spans 0.2 to 0.8, which fits between the two walls.
    player->transform().setPosition({0.5f, 0, 0});
    run(0.1f);
    ASSERT_EQ(side->carEnterExit.get(), door);
    side->CarEnter();
    side->CarExit();
    EXPECT_TRUE(toasted("Make Sure You Have Some Space For Get Out"));
    EXPECT_TRUE(door->entered);
}

TEST_F(DoorTest, BothSidesBlockedKeepsThePlayerInWithAToast) {
    wall(rt.scene(), {2.2f, 1, 0}, {0.3f, 3, 3});
    wall(rt.scene(), {-2.2f, 1, 0}, {0.3f, 3, 3});
    getIn();
    side->CarExit();
    EXPECT_TRUE(toasted("Make Sure You Have Some Space For Get Out"));
    EXPECT_TRUE(door->entered);
    EXPECT_FALSE(player->activeSelf());
}

// After intitializeExit the exit still moves the body to x = 1.5, but the steps that free it do
// not happen: it stays hidden, parented to the car and marked as entered.
TEST_F(DoorTest, WithoutCanDriveTheBodyMovesButStaysInside) {
    getIn();
    door->intitializeExit();
    side->CarExit();
    EXPECT_TRUE(door->entered);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(player->transform().parent(), &car->transform());
    EXPECT_NEAR(player->transform().position().x, 1.5f, 1e-4f);
}

// Two things must be dropped on leaving: the door's own flag and the player's reference to the
// car.
TEST_F(DoorTest, LeavingAVolumeLetsGoOfTheCarRemembered) {
    walkTo({2.5f, 0, 0});
    EXPECT_TRUE(door->CanDrive);
    walkTo({0, 0, -20});
    EXPECT_FALSE(door->CanDrive);
    EXPECT_FALSE(side->carEnterExit);
}

TEST_F(DoorTest, TheMotorbikeSeatsItsRiderAndLetsThemOff) {
    auto& bike = car->add<BikeEnterExit>();
    GameObject& rider = rt.scene().create("Rider", &car->transform());
    GameObject& onFootCam = rt.scene().create("On Foot Camera");
    bike.fakePlayer = rider.ref();
    bike.Player = player->ref();
    bike.playerCineCamera = onFootCam.ref();
    // The rider figure is created active; this run gives the bike the frames in which it hides it.
    run(0.1f);
    EXPECT_FALSE(rider.activeSelf());
    // playerEnter comes before Enter, and getOff then undoes the swap of player, rider and camera
    // in one call.
    bike.playerEnter();
    bike.Enter();
    EXPECT_TRUE(rider.activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(onFootCam.activeSelf());
    EXPECT_TRUE(bike.entered);
    bike.getOff();
    EXPECT_FALSE(bike.entered);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(rider.activeSelf());
    EXPECT_TRUE(onFootCam.activeSelf());
}

}  // namespace
