// Driving and the jobs as the city places them: the showroom and its catalogue, the stops and
// their passengers, the garbage round, ownership as the hub sees it, a delivered fare completing
// the third main mission, and the hidden body riding along with a vehicle got into by facing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/art/vehicles/vehicle_model.hpp"
#include "content/scenes/city/bindings/driving_bindings.hpp"
#include "content/scenes/city_scene.hpp"
#include "content/scenes/scenes.hpp"
#include "content/templates/people/people_layers.hpp"
#include "content/templates/vehicles/player_vehicles.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/host.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/label.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/city/jobs/collector_job.hpp"
#include "game/city/jobs/ricksha_m.hpp"
#include "game/city/jobs/rickshaw_point.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/city/walkers/waypoints.hpp"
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
    /// The walker, kept: at the wheel it is put away, and a search finds only what is active.
    GameObject& player() {
        if (!player_) player_ = scene().findWithTag("Player");
        return *player_;
    }
    GameObject* player_ = nullptr;
    /// The key that gets in on foot and out at the wheel, pressed and let go.
    void tapKey(const char* key) {
        ASSERT_TRUE(host->input().pressKey(key));
        run(0.05f);
        host->input().releaseKey(key);
        run(0.3f);
    }
    bool toastShown(const std::string& text) {
        for (auto* l : scene().findObjectsOfType<engine::ui::Label>())
            if (l->gameObject().activeInHierarchy() && l->text.find(text) != std::string::npos) return true;
        return false;
    }
    /// The player walks up behind a rickshaw parked at `at`, facing `yaw`, and gets in by the key.
    facilities::Vehicle& intoRickshaw(Vec3 at, float yaw) {
        GameObject& rickshaw =
            scene().instantiate(content::templates::rickshawTemplate(), at, engine::euler(0, yaw, 0));
        run(1);
        const Vec3 behind = rickshaw.transform().position() - rickshaw.transform().forward() * 2.6f;
        player().transform().setPosition(Vec3(behind.x, at.y, behind.z));
        run(0.5f);
        tapKey("f");
        auto& driver = facilities::DriverController::findOrCreate(scene());
        EXPECT_EQ(driver.vehicle(), rickshaw.get<facilities::Vehicle>()) << "at the wheel";
        return *rickshaw.get<facilities::Vehicle>();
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

// A walker who strides into a parked bike knocks it over, into the road: where a bought, called
// or owned vehicle is left, it stands wholly outside every walkway's breadth.
TEST_F(CityDriving, BoughtCalledAndOwnedVehiclesStandClearOfTheWalkers) {
    using content::art::VehicleKind;
    constexpr float kWalker = 0.3f;
    const auto waypoints = scene().findObjectsOfType<NPCWaypoint>(true);
    ASSERT_FALSE(waypoints.empty());
    const std::pair<const char*, VehicleKind> spots[] = {{"Showroom Delivery", VehicleKind::Motorbike},
                                                         {"Vehicle Call Point", VehicleKind::Motorbike},
                                                         {"Parked Bike Spot", VehicleKind::Motorbike},
                                                         {"Parked Car Spot", VehicleKind::FourByFour},
                                                         {"Parked Rickshaw Spot", VehicleKind::Rickshaw}};
    for (const auto& [name, kind] : spots) {
        const float bikeHalf = content::art::vehicleModel(kind).colliderSize.x / 2;
        GameObject* spot = scene().find(name);
        ASSERT_TRUE(spot) << name;
        const Vec3 at = spot->transform().position();
        for (NPCWaypoint* w : waypoints) {
            const NPCWaypoint* next = w->nextWaypoint.get();
            if (!next) continue;
            // The spot's distance across the way from the segment between two waypoints.
            const Vec3 a = w->transform().position(), b = next->transform().position();
            const Vec3 ab(b.x - a.x, 0, b.z - a.z), ap(at.x - a.x, 0, at.z - a.z);
            const float t = std::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            const float d = engine::length(ap - ab * t);
            EXPECT_GT(d, w->width / 2 + kWalker + bikeHalf)
                << name << " lies on " << w->transform().parent()->gameObject().name;
        }
    }
}

// Walkers keep to the pavements, but one who strays into a parked vehicle passes it by: no
// passer-by knocks a parked bike over or shoves a rickshaw about.
TEST_F(CityDriving, AWalkerCannotShoveAParkedVehicle) {
    for (const engine::Template* kind :
         {&content::templates::motorbikeTemplate(), &content::templates::rickshawTemplate()}) {
        SCOPED_TRACE(kind->name());
        GameObject& parked = scene().instantiate(*kind, Vec3(-144, 0.45f, -38), engine::euler(0, 0, 0));
        run(2);
        const Vec3 at = parked.transform().position();
        const Vec3 up = parked.transform().up();
        // A townsman's body, walking at his pace straight through where the vehicle stands.
        GameObject& walker = scene().create("Stray Walker");
        walker.layer = content::kPeopleLayer;
        auto& body = walker.add<engine::CapsuleCollider>();
        body.radius = 0.28f;
        body.height = 1.65f;
        body.center = {0, 0.83f, 0};
        for (float x = -2.5f; x <= 2.5f; x += 0.05f) {
            walker.transform().setPosition(Vec3(at.x + x, at.y - 0.2f, at.z + 0.1f));
            run(1.0f / 30);
        }
        run(1);
        EXPECT_LT(engine::distance(parked.transform().position(), at), 0.05f);
        EXPECT_GT(glm::dot(parked.transform().up(), up), 0.995f) << "still standing as it was";
        scene().destroy(parked);
        scene().destroy(walker);
        run(0.1f);
    }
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

TEST_F(CityDriving, SqueezedBetweenTheGarbageLorryAndTheYardWallThePlayerStaysAtTheWheel) {
    // The lorry stands in the dump yard a few metres off the town's west wall; a rickshaw pulled
    // in between has a wall at either door.
    GameObject* lorry = scene().find("Garbage Lorry");
    ASSERT_TRUE(lorry);
    const Vec3 l = lorry->transform().position();
    facilities::Vehicle& rickshaw = intoRickshaw(Vec3(-148.1f, l.y + 0.3f, l.z), 0);
    auto& driver = facilities::DriverController::findOrCreate(scene());
    tapKey("f");
    EXPECT_TRUE(toastShown("Make Sure You Have Some Space For Get Out"));
    EXPECT_EQ(driver.vehicle(), &rickshaw) << "still at the wheel";
    EXPECT_FALSE(player().activeSelf());

    // Out in the open, the same key gets out.
    rickshaw.transform().setPosition(Vec3(-144, l.y + 0.3f, -38));
    run(1);
    tapKey("f");
    EXPECT_EQ(driver.vehicle(), nullptr);
    EXPECT_TRUE(player().activeSelf());
    EXPECT_LT(engine::distance(player().transform().position(), rickshaw.transform().position()), 3);
}

TEST_F(CityDriving, ARickshawAgainstTheTownWallLetsThePlayerOutOnTheTownSide) {
    // Its side against the west wall, facing south: the right exit point is past the wall.
    facilities::Vehicle& rickshaw = intoRickshaw(Vec3(-148.9f, 0.45f, -38), 180);
    tapKey("f");
    auto& driver = facilities::DriverController::findOrCreate(scene());
    ASSERT_EQ(driver.vehicle(), nullptr);
    run(1);
    EXPECT_GT(player().transform().position().x, rickshaw.transform().position().x) << "the town side";
    EXPECT_GT(player().transform().position().x, -150) << "inside the town";
}

TEST_F(CityDriving, AnArrestAtTheWheelTakesThePlayerOutAndToTheStation) {
    facilities::Vehicle& rickshaw = intoRickshaw(Vec3(-144, 0.45f, -38), 90);
    GameManager& hub = *GameManager::Vantor;
    ASSERT_FALSE(hub.policeThrowDistance.empty());
    const Vec3 station = hub.policeThrowDistance.front()->transform().position();
    hub.Busted();
    run(3);
    auto& driver = facilities::DriverController::findOrCreate(scene());
    EXPECT_EQ(driver.vehicle(), nullptr) << "out of the rickshaw";
    EXPECT_TRUE(player().activeSelf());
    EXPECT_EQ(player().transform().parent(), nullptr);
    EXPECT_LT(engine::distance(player().transform().position(), station), 2) << "taken to the station";
    EXPECT_GT(engine::distance(rickshaw.transform().position(), station), 20) << "the rickshaw stays";
    run(11);
    EXPECT_FALSE(hub.arresting());
    EXPECT_LT(engine::distance(player().transform().position(), station), 3) << "released there, on foot";
    EXPECT_EQ(driver.vehicle(), nullptr);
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
