// Driving and the jobs as the city places them: the showroom and its catalogue, the stops and
// their passengers, the garbage round, ownership as the hub sees it, a delivered fare completing
// the third main mission, and the hidden body riding along with a vehicle got into by facing it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/city/bindings/driving_bindings.hpp"
#include "content/scenes/city_scene.hpp"
#include "content/scenes/scenes.hpp"
#include "content/templates/vehicles/player_vehicles.hpp"
#include "engine/platform/host.hpp"
#include "engine/scene/game_object.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/city/jobs/collector_job.hpp"
#include "game/city/jobs/ricksha_m.hpp"
#include "game/city/jobs/rickshaw_point.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/player/vehicles/showroom.hpp"
#include "game/player/vehicles/vehicles_manager.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "game/player/walker/ui_virtual_joystick.hpp"
#include "whole_city.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

struct CityDriving : WholeCity {
    CityDriving() { seed = 5; }
    void SetUp() override {
        WholeCity::SetUp();
        run(0.05f);
    }
    void TearDown() override {
        for (const auto& e : log.errors) ADD_FAILURE() << e;
        WholeCity::TearDown();
    }
};

TEST_F(CityDriving, TheTownHasItsShowroomStopsWithPassengersAndTheGarbageRound) {
    auto* shop = find<ScriptableObjChanger>();
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->vehicles.size(), 4u);
    EXPECT_EQ(shop->vehicles[2].VehiclePrefab, &content::templates::rickshawTemplate()) << "entry 2";
    EXPECT_TRUE(Zt4Manager::Vantor->VehiclesManager);
    EXPECT_TRUE(scene().find("Showroom Desk"));

    run(10);
    int waiting = 0;
    const auto stops = scene().findObjectsOfType<RickshawPoint>(true);
    for (RickshawPoint* p : stops) {
        EXPECT_TRUE(p->TargetLocPos) << p->ThisLocation << " leads nowhere";
        if (p->HavePassenger) ++waiting;
    }
    EXPECT_GE(stops.size(), 8u);
    EXPECT_GE(waiting, 6) << "six or more stops have a passenger waiting after the first seconds";

    auto* job = find<CollectorJob>();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->quest->goal.requiredAmount,
              static_cast<int>(scene().findObjectsOfType<GarbageBag>(true).size()))
        << "the last bag in the lanes completes the round";
}

TEST_F(CityDriving, TheHubsOwnedVehiclesAreTheShowroomsAndItsSpawnerParksThem) {
    auto* shop = find<ScriptableObjChanger>();
    GameManager& hub = *GameManager::Vantor;
    ASSERT_FALSE(hub.CheckVehicleOwn("TukTuk"));
    shop->vehicles[2].isOwned = true;
    shop->vehicles[0].isOwned = true;
    run(0.1f);
    EXPECT_TRUE(hub.CheckVehicleOwn("TukTuk")) << "the rickshaw";
    EXPECT_TRUE(hub.bike01);
    EXPECT_FALSE(hub.car01) << "the 4x4 is not owned";
}

TEST_F(CityDriving, ADeliveredFareCompletesTheThirdMainMission) {
    // The mission chain as the shop's scene sets it up: here mission 3 alone.
    auto& missions = scene().create("Missions").add<VantorMissionManager>();
    MissionData fare;
    fare.MissionID = 3;
    fare.MissionName = "Your first fare";
    missions.missionDatas = {fare};
    missions.missionsDataSaves = {{3, false}};
    Zt4Manager::Vantor->missionManager = &missions;
    run(3);
    ASSERT_TRUE(missions.currentMission());

    // A rickshaw's ride, accepted and delivered.
    GameObject& rickshaw = scene().instantiate(content::templates::rickshawTemplate(), Vec3(0, 0.3f, 0));
    auto* ride = rickshaw.get<Ricksha_M>();
    auto& walker = *player().get<ThirdPersonController>();
    ride->quest->isActive = true;
    walker.quest = ride->quest;
    run(0.1f);
    ride->quest->goal.Passenger();
    ride->quest->Complete();
    run(0.1f);
    EXPECT_TRUE(missions.missionDatas[0].IsComplete);
    EXPECT_EQ(scene().findObjectOfType<content::city::QuestProgress>()->fares, 1);
}

TEST_F(CityDriving, TheHiddenBodyRidesAlongWithAVehicleGotIntoByFacingIt) {
    GameObject& car = scene().instantiate(content::templates::hatchbackTemplate(), Vec3(20, 0.3f, 3));
    auto& driver = facilities::DriverController::findOrCreate(scene());
    GameObject& body = player();
    // As the facing way in does: the walker is put away where it stood, and the driver takes over.
    body.setActive(false);
    driver.enter(*car.get<facilities::Vehicle>());
    car.transform().setPosition(Vec3(40, 0.3f, 3));
    run(0.1f);
    EXPECT_LT(engine::distance(body.transform().position(), car.transform().position()), 0.5f)
        << "the crowd, the police and the minimap follow the body";
    driver.exit();
}

TEST_F(CityDriving, HoursAtTheWheelMakeHungryAndAFaintThereFallsInTheStreet) {
    run(3);
    GameObject& car = scene().instantiate(content::templates::hatchbackTemplate(), Vec3(20, 0.3f, 3));
    auto& driver = facilities::DriverController::findOrCreate(scene());
    GameObject& body = player();
    auto* stats = body.get<PlayerDatas>();
    // As the facing way in does: the walker put away, and shown again when the driver gets out.
    body.setActive(false);
    driver.exited.subscribe([&body](facilities::Vehicle&) { body.setActive(true); });
    driver.enter(*car.get<facilities::Vehicle>());
    const float hunger = stats->hunger;
    run(12);
    EXPECT_NEAR(stats->hunger, hunger - 12 * stats->hungerFallRate, 0.2f)
        << "the body rides, the stomach empties";
    // Starving at the wheel.
    stats->hunger = 0;
    stats->health = 1;
    run(2);
    EXPECT_FALSE(driver.vehicle()) << "out of the vehicle first";
    EXPECT_TRUE(body.activeSelf());
    EXPECT_TRUE(stats->isDead);
    EXPECT_TRUE(GameManager::Vantor->DeadUI->activeInHierarchy()) << "the one death panel";
}

TEST_F(CityDriving, TheLeftThumbsStickDrivesAndSteers) {
    GameObject& car = scene().instantiate(content::templates::hatchbackTemplate(), Vec3(20, 0.3f, 3));
    auto& vehicle = *car.get<facilities::Vehicle>();
    facilities::DriverController::findOrCreate(scene()).enter(vehicle);
    auto* stick = scene().find("Joystick")->get<UIVirtualJoystick>();
    ASSERT_TRUE(stick);
    stick->joystickOutputEvent.invoke(engine::Vec2(-0.5f, 1));
    run(0.1f);
    EXPECT_GT(vehicle.controls.throttle, 0.8f);
    EXPECT_LT(vehicle.controls.steer, 0) << "pushed left, it steers left";
    stick->joystickOutputEvent.invoke(engine::Vec2(0));
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle.controls.throttle, 0) << "let go, it coasts";
}

}  // namespace
