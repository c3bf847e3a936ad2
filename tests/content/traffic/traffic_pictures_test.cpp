// The town's traffic through the game's renderer, for a person to look at: set
// KHANPURA_TRAFFIC_SHOTS to a folder. KHANPURA_TRAFFIC_VIEWS (comma-separated names) narrows
// the views; each is taken at noon and at night, after the traffic has driven a while.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "content/scenes/city/city_world.hpp"
#include "content/templates/traffic/city_traffic.hpp"
#include "engine/render/render_fixture.hpp"
#include "facilities/traffic/traffic_system.hpp"
#include "facilities/traffic/vehicle_lights.hpp"

namespace {

using content::city::TimeOfDay;
using engine::Vec3;

struct View {
    const char* name;
    Vec3 eye, target;
};

const View kViews[] = {
    // Waiting at the crossroads of the main road and Station Road, from the corner.
    {"crossroads", {-94, 1.9f, 8.5f}, {-78, 0.8f, 1}},
    // Down the main road from the kerb, the traffic coming the other way.
    {"main_road", {-20, 1.9f, -7.2f}, {20, 1.0f, 0}},
    // Station Road north of the crossroads, queueing south.
    {"station_road", {-81.5f, 1.9f, 30}, {-74, 0.8f, 10}},
    // Hospital Road meeting the main road.
    {"hospital_road", {30.5f, 1.9f, -24}, {25, 0.8f, -2}},
    // The whole crossroads from above.
    {"above", {-55, 35, -35}, {-75, 0, 0}},
};

std::vector<std::string> listOf(const char* env) {
    std::vector<std::string> out;
    std::stringstream ss(std::getenv(env) ? std::getenv(env) : "");
    for (std::string s; std::getline(ss, s, ',');)
        if (!s.empty()) out.push_back(s);
    return out;
}

struct TrafficPictures : test::RenderScene {};

TEST_F(TrafficPictures, TheTrafficByDayAndByNight) {
    const char* dir = std::getenv("KHANPURA_TRAFFIC_SHOTS");
    if (!dir) GTEST_SKIP() << "set KHANPURA_TRAFFIC_SHOTS to a folder to get pictures";
    content::city::CityPlan plan;
    content::city::CityLighting lighting;
    content::city::buildCityWorld(*scene, plan, lighting);
    addCamera({0, 2, 0}, {0, 2, 10});
    camera->farClip = 900;
    auto& traffic = content::addTraffic(*scene, plan);
    traffic.settings.engineVoices = 0;
    const auto wanted = listOf("KHANPURA_TRAFFIC_VIEWS");
    const int w = 1280, h = 720;
    engine::Camera::setScreenSize({w, h});
    for (const View& v : kViews) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), v.name) == wanted.end()) continue;
        camera->gameObject().transform().setPosition(v.eye);
        camera->gameObject().transform().lookAt(v.target);
        for (auto [tname, time] :
             {std::pair{"noon", TimeOfDay::Noon}, std::pair{"night", TimeOfDay::Night}}) {
            lighting.apply(time);
            facilities::traffic::setVehicleLights(time == TimeOfDay::Night);
            // Let the traffic drive into view (it only ever appears out of sight).
            rt.setDrawing(false);
            for (int i = 0; i < 50 * 25; ++i) rt.frame(0.02f);
            rt.setDrawing(true);
            const engine::Image img = shot(w, h);
            std::printf("%s %s: %d vehicles, %lld triangles\n", v.name, tname, traffic.vehicleCount(),
                        static_cast<long long>(renderer->stats().triangles));
            EXPECT_TRUE(img.savePng(std::string(dir) + "/traffic_" + v.name + "_" + tname + ".png"));
        }
    }
    // Every kind close up, standing in a row on the main road: noon, then night.
    if (wanted.empty() || std::find(wanted.begin(), wanted.end(), "kinds") != wanted.end()) {
        traffic.settings.autoSpawn = false;
        traffic.clear();
        for (int k = 0; k < static_cast<int>(traffic.types().size()); ++k)
            traffic.spawn(k, {-50.0f + 12.0f * static_cast<float>(k), 0, 3}, 0);
        for (int k = 0; k < static_cast<int>(traffic.types().size()); ++k)
            traffic.spawn(k, {-2.0f - 12.0f * static_cast<float>(k), 0, -3}, 0);
        // From the middle of the road ahead of the eastbound row: its fronts, the other's backs.
        camera->gameObject().transform().setPosition({8, 2.4f, 0.8f});
        camera->gameObject().transform().lookAt({-25, 1.0f, 1.2f});
        for (auto [tname, time] :
             {std::pair{"noon", TimeOfDay::Noon}, std::pair{"night", TimeOfDay::Night}}) {
            lighting.apply(time);
            facilities::traffic::setVehicleLights(time == TimeOfDay::Night);
            const engine::Image img = shot(w, h);
            EXPECT_TRUE(img.savePng(std::string(dir) + "/traffic_kinds_" + tname + ".png"));
        }
        // Beside the westbound row, from the pavement: the drivers at their wheels.
        camera->gameObject().transform().setPosition({-20, 1.7f, -7.5f});
        camera->gameObject().transform().lookAt({-27, 1.1f, -3});
        lighting.apply(TimeOfDay::Noon);
        facilities::traffic::setVehicleLights(false);
        EXPECT_TRUE(shot(w, h).savePng(std::string(dir) + "/traffic_kinds_beside.png"));
        camera->gameObject().transform().setPosition({1.5f, 1.6f, -6.5f});
        camera->gameObject().transform().lookAt({-2, 0.9f, -3});
        EXPECT_TRUE(shot(w, h).savePng(std::string(dir) + "/traffic_kinds_three_wheeler.png"));
    }
    facilities::traffic::setVehicleLights(false);
}

}  // namespace
