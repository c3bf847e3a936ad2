// The vehicles' yard: the player walks as the town's person and is seen at the controls of each
// vehicle, sitting in it with the hands on the grips. Set KHANPURA_SHOTS to a folder for
// pictures of each vehicle driven, from the front, the side, behind and three-quarters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "content/art/person/person.hpp"
#include "content/art/vehicles/vehicle_model.hpp"
#include "engine/anim/animator.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/host.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "support/log_capture.hpp"
#include "yards/yards.hpp"

namespace {

using content::art::VehicleKind;
using engine::Vec3;

// The name does three jobs: it finds the vehicle's object in the yard scene, labels the trace and
// names the picture file. The kind picks the model whose grips and seat the figure is measured
// against.
struct Seat {
    const char* name;
    VehicleKind kind;
};
const Seat kVehicles[] = {{"Rickshaw", VehicleKind::Rickshaw},
                          {"Motorbike", VehicleKind::Motorbike},
                          {"Hatchback", VehicleKind::Hatchback},
                          {"4x4", VehicleKind::FourByFour}};

// Nothing is loaded in SetUp, because each test chooses for itself whether it needs a window. The
// scene pointer is borrowed from the host's runtime, so it means something only after load. The
// log is declared before the host and so outlives it.
struct VehiclesYard : ::testing::Test {
    LogCapture log;
    std::unique_ptr<engine::Host> host;
    engine::Scene* scene = nullptr;

    void load(bool window) {
        engine::HostOptions o;
        o.window = window;
        o.sound = false;
        // A fixed seed keeps the runs alike.
        o.seed = 3;
        host = std::make_unique<engine::Host>(o);
        ASSERT_TRUE(host->ok()) << host->error();
        yards::registerAll(host->runtime());
        host->runtime().loadSceneNow("yard-vehicles");
        scene = &host->runtime().scene();
        seconds(0.2f);
    }
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }
    // Steps the host at a fixed 30 frames a second of game time and drops any part of a frame: 1.5
    // gives 45 steps, 0.2 gives 6.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 30); ++i) host->step(1.0f / 30);
    }
    facilities::Vehicle& vehicle(const char* name) {
        engine::GameObject* o = scene->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get<facilities::Vehicle>();
    }
};

TEST_F(VehiclesYard, TheWalkerIsThePersonAndWalksWithItsGait) {
    load(false);
    engine::GameObject* player = scene->findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(content::personLook(*player), nullptr);
    auto* animator = player->get<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_LT(animator->getFloat("Speed"), 0.1f);
    // The key stays down until it is released by hand, so the player walks for all 45 steps that
    // follow.
    engine::Input::current()->pressKey(engine::Key::W);
    seconds(1.5f);
    engine::Input::current()->releaseKey(engine::Key::W);
    // Read before another step runs, so this is still the walking value although the key is
    // already up.
    EXPECT_GT(animator->getFloat("Speed"), 3.0f) << "the gait follows the walk";
    EXPECT_TRUE(animator->getBool("Grounded"));
    seconds(1.5f);
    EXPECT_LT(animator->getFloat("Speed"), 0.3f) << "and settles when it stops";
}

TEST_F(VehiclesYard, ThePlayerSitsInEachVehicleWithTheHandsOnTheGrips) {
    load(false);
    for (const Seat& s : kVehicles) {
        SCOPED_TRACE(s.name);
        facilities::Vehicle& v = vehicle(s.name);
        engine::GameObject* figure = v.driverFigure.get();
        ASSERT_NE(figure, nullptr);
        // The figure's mesh is there even while it is hidden, so the fit can be measured without
        // anyone driving.
        EXPECT_FALSE(figure->activeSelf()) << "seen only while someone drives";
        const auto* r = figure->get<engine::MeshRenderer>();
        ASSERT_TRUE(r && r->mesh);
        const engine::Mesh& mesh = *r->mesh;
        EXPECT_EQ(mesh.positions.size(), mesh.normals.size());

        // In the vehicle's own space: where each vertex of the seated player is.
        const engine::Mat4 toVehicle = v.transform().worldToLocal() * figure->transform().localToWorld();
        // The model gives the grips and the driver's seat in the vehicle's space, which is why the
        // vertices are brought there before they are compared.
        const content::art::VehicleModel m = content::art::vehicleModel(s.kind);
        float nearest[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        engine::Bounds body;
        for (const Vec3& p : mesh.positions) {
            const Vec3 at = Vec3(toVehicle * engine::Vec4(p, 1));
            body.encapsulate(at);
            // Every vertex of the figure counts, not just those of the hands: the test asks only
            // that some part of the body comes within 6 cm of each grip.
            for (int i = 0; i < 2; ++i) nearest[i] = std::min(nearest[i], engine::distance(at, m.grips[i]));
        }
        EXPECT_LT(nearest[0], 0.06f) << "left hand on its grip";
        EXPECT_LT(nearest[1], 0.06f) << "right hand on its grip";
        EXPECT_GT(body.min.y, 0.04f) << "feet above the road";
        EXPECT_GT(body.max.y, m.driver.position.y + 0.5f) << "sitting up";
        // Inside the vehicle's box, but for a rider's knees and shoulders above a bike.
        const engine::Bounds box = v.localBounds;
        const bool astride = s.kind == VehicleKind::Motorbike;
        // A closed vehicle leaves 2 cm for the sides and roof. A rider may reach 30 cm past the
        // sides and a metre above the box, since nothing encloses him.
        const float wider = astride ? 0.3f : 0.02f, higher = astride ? 1.0f : 0.02f;
        EXPECT_GT(body.min.x, box.min.x - wider);
        EXPECT_LT(body.max.x, box.max.x + wider);
        EXPECT_LT(body.max.y, box.max.y + higher) << "the head under the roof";
        EXPECT_GT(body.min.z, box.min.z);
        EXPECT_LT(body.max.z, box.max.z + (astride ? 0.3f : 0.0f)) << "hands short of the bike's headlamp";
    }
}

TEST_F(VehiclesYard, PicturesOfEachVehicleDriven) {
    const char* dir = std::getenv("KHANPURA_SHOTS");
    if (!dir) GTEST_SKIP() << "set KHANPURA_SHOTS to a folder to take the pictures";
    load(true);
    auto& cam = scene->create("Shot Camera");
    auto& eye = cam.add<engine::VirtualCamera>();
    // Set high so that this camera wins over the yard's own.
    eye.priority = 100;
    // With no follow mode the camera stays where each view puts it, and only its aim is worked
    // out, towards the vehicle.
    eye.body = engine::FollowMode::None;
    eye.aim = engine::AimMode::LookAt;
    eye.fieldOfView = 40;
    seconds(1);  // the brain blends over to the shot camera
    const struct {
        const char* name;
        float yaw, distance;
    } views[] = {{"front", 0, 5}, {"side", 90, 5.5f}, {"behind", 180, 5}, {"three_quarter", 35, 5}};
    for (const Seat& s : kVehicles) {
        facilities::Vehicle& v = vehicle(s.name);
        // Marking the vehicle occupied is enough to show the figure, without walking the player
        // over; the short run lets that take effect.
        v.occupied = true;
        seconds(0.2f);
        eye.lookAt = v.gameObject().ref();
        eye.lookAtOffset = {0, 0.9f, 0};
        for (const auto& view : views) {
            // The yaw is taken from the vehicle's own heading: 0 puts the camera ahead of it, 90
            // out along its right side and 180 behind, however it is parked.
            const Vec3 out = v.transform().rotation() * (engine::euler(0, view.yaw, 0) * Vec3(0, 0, 1));
            cam.transform().setPosition(v.transform().position() + out * view.distance + Vec3(0, 1.6f, 0));
            seconds(0.3f);
            const engine::Image img = host->capture({960, 640});
            EXPECT_TRUE(img.savePng(std::string(dir) + "/yard_" + s.name + "_" + view.name + ".png"));
        }
        // Emptied again before the next one, so only one vehicle at a time is being driven.
        v.occupied = false;
    }
}

}  // namespace
