// yard-traffic: the town as the city scene builds it, its traffic driving, and a walker (W A S D,
// drag to look) to stand at the kerb and watch. N switches noon and night, and with it the
// street lamps, the lit windows and every vehicle's lamps. Spots to be put down at, for the
// scripted player: "Crossroads Corner", "Main Road Kerb", "Station Road Kerb", "Hospital Corner",
// "Ghat Corner".
#include "yards/traffic/traffic_yard.hpp"

#include <memory>

#include "content/scenes/city/city_world.hpp"
#include "content/templates/traffic/city_traffic.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/traffic/vehicle_lights.hpp"
#include "facilities/vehicles/driving_input.hpp"
#include "facilities/vehicles/on_foot_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"

namespace yards {

using namespace engine;

namespace {

/// Keeps the town's light and switches it with N, as the game's clock does at dusk and dawn.
class YardClock : public Component {
public:
    content::city::CityLighting lighting;
    bool night = false;

    void set(bool on) {
        night = on;
        lighting.apply(on ? content::city::TimeOfDay::Night : content::city::TimeOfDay::Noon);
        facilities::traffic::setVehicleLights(on);
        logInfo(on ? "yard: night" : "yard: noon");
    }

protected:
    void onStart() override { set(night); }
    void onFrame() override {
        if (const Input* in = Input::current(); in && in->keyDown(Key::N)) set(!night);
    }
};

/// A plain figure: body, head and a cap, enough to see which way it faces.
MeshPtr standingFigure() {
    Mesh body = art::capsule(0.3f, 1.45f);
    art::paint(body, Color::hex(0x3c6e9a));
    Mesh head = art::sphere(0.17f, 12, 8);
    art::paint(head, Color::hex(0xc08a62));
    Mesh cap = art::box({0.2f, 0.06f, 0.16f});
    art::paint(cap, Color::hex(0xe0b040));
    return std::make_shared<Mesh>(art::merge({{&body, art::at({0, 0.72f, 0})},
                                              {&head, art::at({0, 1.58f, 0})},
                                              {&cap, art::at({0, 1.72f, 0.1f})}}));
}

void buildWalker(Scene& s, const content::city::Spawn& start) {
    GameObject& player = s.create("Player");
    player.tag = "Player";
    player.transform().setPositionAndRotation(start.position + Vec3(0, 0.05f, 0), euler(0, start.yaw, 0));
    auto& mover = player.add<CharacterMover>();
    mover.radius = 0.32f;
    mover.height = 1.75f;
    mover.center = {0, 0.875f, 0};
    GameObject& look = s.create("Figure", &player.transform());
    look.add<MeshRenderer>(standingFigure(), makeMaterial(Color(1, 1, 1, 1)));

    auto& in = player.add<facilities::DrivingInput>();
    GameObject& parent = s.create("Camera Parent", &player.transform());
    parent.transform().setLocalPosition({0, 1.55f, 0});
    GameObject& rig = s.create("On Foot Rig");
    auto& v = rig.add<VirtualCamera>();
    v.follow = &parent;
    v.body = FollowMode::Shoulder;
    v.aim = AimMode::SameAsFollow;
    v.shoulderOffset = {0.6f, 0.45f, -3.6f};
    v.fieldOfView = 55;
    GameObject& eye = s.create("Main Camera", &parent.transform());
    eye.tag = "MainCamera";
    auto& cam = eye.add<Camera>();
    cam.farClip = 700;
    eye.add<CameraBrain>().defaultBlend = {CameraBlend::Style::EaseInOut, 0.6f};
    eye.add<AudioListener>();
    auto& walker = player.add<facilities::OnFootController>();
    walker.input = &in;
    walker.cameraParent = &parent;
    walker.cameraRig = &rig;
    walker.playerCamera = &cam;
    walker.maxSpeed = 4;
    walker.cameraSensitivity = 2.5f;
}

void marks(Scene& s) {
    const struct {
        const char* name;
        Vec3 at;
    } spots[] = {
        {"Crossroads Corner", {-84, 0.15f, 8.5f}},  {"Main Road Kerb", {-20, 0.15f, -7.2f}},
        {"Station Road Kerb", {-81.5f, 0.15f, 30}}, {"Hospital Corner", {30.5f, 0.15f, -24}},
        {"Ghat Corner", {46, 0.15f, -8}},           {"Crossroads", {-75, 0, 0}},
    };
    for (const auto& m : spots) s.create(m.name).transform().setPosition(m.at);
}

}  // namespace

void buildTrafficYard(Scene& scene) {
    GameObject& clockObject = scene.create("Yard Clock");
    auto& clock = clockObject.add<YardClock>();
    content::city::CityPlan plan;
    content::city::buildCityWorld(scene, plan, clock.lighting);
    buildWalker(scene, plan.playerStart);
    content::addTraffic(scene, plan);
    marks(scene);
}

}  // namespace yards
