// The phone's vehicle screen in town: its call buttons show the owned vehicles and call them
// through the spawner, however late the spawner is placed.
#include <gtest/gtest.h>

#include "content/scenes/city/bindings/phone_link.hpp"
#include "content/screens/phone/phone_screen.hpp"
#include "content/screens/phone/vehicle_calls.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/player/vehicles/showroom.hpp"
#include "game/player/vehicles/vehicles_manager.hpp"
#include "game/vehicles/drive_world.hpp"

using namespace engine;

namespace {

const Template kRide("Called Ride", [](GameObject&) {});

struct PhoneInTown : DriveWorld {
    content::screens::PhoneParts phone;
    content::city::PhoneVehicleLink* link = nullptr;
    ScriptableObjChanger* showroom = nullptr;
    VehiclesManager* spawner = nullptr;

    /// The town with the phone and its link, and a showroom whose entry 1 is owned; the
    /// spawner is in the service hub from the start, or only once `place()` is called.
    void SetUp() override {
        town([&](Scene& s) {
            GameObject& canvas = s.create("Canvas");
            canvas.add<ui::RectTransform>();
            canvas.add<ui::Canvas>();
            phone = content::screens::buildPhone(canvas, {});
            GameObject& keeper = s.create("Showroom Keeper");
            showroom = &keeper.add<ScriptableObjChanger>();
            for (int i = 0; i < 4; ++i) {
                VehilcesBP v;
                v.ID = i + 1;
                v.VehiclePrefab = &kRide;
                v.isOwned = i == 1;
                showroom->vehicles.push_back(v);
            }
            spawner = &keeper.add<VehiclesManager>();
            spawner->scriptableObjChanger = showroom;
            GameObject& spot = s.create("Vehicle Spot");
            spot.transform().setPosition({4, 0, 2});
            spawner->vehicleSpawnLocation = spot.ref();
            auto& bindings = s.create("City Bindings");
            link = &bindings.add<content::city::PhoneVehicleLink>();
            link->services = services;
            link->calls = phone.vehicleCalls;
            for (std::size_t i = 0; i < 4; ++i) link->buttons[i] = phone.vehicleButtons[i]->ref();
        });
    }
    void place() { services->VehiclesManager = spawner; }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (GameObject* b : phone.vehicleButtons) out.push_back(b->activeSelf());
        return out;
    }
};

TEST_F(PhoneInTown, ButtonsWaitHiddenForTheSpawnerThenShowTheOwnedAndCallThem) {
    run(0.5f);
    EXPECT_EQ(shown(), std::vector<bool>(4, false));
    phone.vehicleCalls->Call(1);  // nothing to call through yet
    EXPECT_EQ(rt.scene().find("Called Ride"), nullptr);
    EXPECT_FALSE(link->linked());

    place();
    run(0.1f);
    EXPECT_TRUE(link->linked());
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    phone.vehicleCalls->Call(1);
    run(0.1f);
    GameObject* ride = rt.scene().find("Called Ride");
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->transform().position(), Vec3(4, 0, 2));

    // Buying another shows its button too.
    showroom->vehicles[3].isOwned = true;
    showroom->CheckVehiclesOwner();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(PhoneInTown, AShowroomThatWasGivenItsOwnButtonsKeepsThem) {
    std::vector<GameObject*> own;
    for (int i = 0; i < 4; ++i) {
        own.push_back(&rt.scene().create("Showroom's Own Button"));
        showroom->vehicleSpawnButtons.push_back(own.back()->ref());
    }
    place();
    run(0.1f);
    EXPECT_FALSE(own[0]->activeSelf());
    EXPECT_TRUE(own[1]->activeSelf());
    EXPECT_EQ(shown(), std::vector<bool>(4, false));
    // The phone's buttons still call through the spawner.
    phone.vehicleCalls->Call(1);
    run(0.1f);
    EXPECT_NE(rt.scene().find("Called Ride"), nullptr);
}

}  // namespace
