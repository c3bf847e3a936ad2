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
#include "yards/yard_kit.hpp"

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
    onFootCamera(s, player, in, {0.6f, 0.45f, -3.6f}, 700);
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
