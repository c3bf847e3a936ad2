// The town through the game's own renderer, for a person to look at: set KHANPURA_CITY_SHOTS to a
// folder. KHANPURA_CITY_VIEWS (comma-separated names) and KHANPURA_CITY_SIZES ("1280x720,...")
// narrow what is taken; KHANPURA_CITY_TIMES picks from "noon,dusk,night".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "content/scenes/city/city_world.hpp"
#include "engine/render/render_fixture.hpp"

namespace {

using content::city::TimeOfDay;
using engine::Vec3;

// One camera stand. The test puts the camera at eye and turns it towards target; name is both what
// KHANPURA_CITY_VIEWS matches and the start of the picture's file name, so two views with the same
// name would write to the same path.
struct View {
    const char* name;
    Vec3 eye, target;
};

// Where a player would look from: a little above head height, a few steps back.
const View kViews[] = {
    {"home", {-101, 2.3f, -37.6f}, {-107, 1.5f, -32}},
    {"uncle", {-108, 2.4f, -35}, {-96, 1.2f, -40}},
    {"main_road", {-56, 2.2f, -3.5f}, {20, 2, 2}},
    {"showroom", {96, 2.6f, 1}, {104, 1.5f, 18}},
    {"market", {-15, 2.4f, 30}, {-20, 2, 50}},
    {"wholesale", {-30, 2.2f, 45}, {-40, 1, 36}},
    {"shop", {-20, 2.2f, -50}, {-24, 1.6f, -38}},
    {"shop_inside", {-24, 1.9f, -41}, {-24, 1.0f, -33.5f}},
    {"hardware", {-6, 2, -44}, {-3, 2, -56}},
    {"riverside", {-10, 2.4f, 91}, {20, 0, 110}},
    {"ghat", {0, 3, 94}, {10, -1, 104}},
    {"police", {95, 2.4f, 88}, {101, 3, 78}},
    {"hospital", {22, 2.4f, -30}, {34, 3, -42}},
    {"scrapyard", {-86, 2.6f, 50}, {-115, 1, 60}},
    {"garbage", {-125, 2.4f, -36}, {-142, 1, -38}},
    {"stop_market", {-30, 2.2f, 2}, {-26, 1.2f, 9}},
    {"maidan", {-60, 2.4f, -72}, {-20, 2, -110}},
    {"roadblock", {25, 2.4f, -100}, {25, 1, -112}},
    {"above", {-40, 110, -150}, {0, 0, 10}},
};

// Cuts the variable at its commas and drops empty pieces, so "a,,b" gives two entries. The
// fallback counts only when the variable is unset: one set to nothing gives an empty list. Spaces
// are kept, so "noon, dusk" holds " dusk", which equals no name.
std::vector<std::string> listOf(const char* env, const char* fallback) {
    std::vector<std::string> out;
    std::stringstream ss(std::getenv(env) ? std::getenv(env) : fallback);
    for (std::string s; std::getline(ss, s, ',');)
        if (!s.empty()) out.push_back(s);
    return out;
}

// An empty list means no filter, which is how the empty fallback for the views takes them all.
// Otherwise the name must match an entry exactly, case included.
bool wanted(const std::vector<std::string>& list, const std::string& name) {
    if (list.empty()) return true;
    for (const auto& s : list)
        if (s == name) return true;
    return false;
}

struct CityPictures : test::RenderScene {};

TEST_F(CityPictures, PlacesAtNoonDuskAndNight) {
    const char* dir = std::getenv("KHANPURA_CITY_SHOTS");
    // Skipping before the build keeps an ordinary test run from paying for a full town and its
    // pictures.
    if (!dir) GTEST_SKIP() << "set KHANPURA_CITY_SHOTS to a folder to get pictures";
    content::city::CityPlan plan;
    content::city::CityLighting lighting;
    const auto t0 = std::chrono::steady_clock::now();
    const content::TownStats stats = content::city::buildCityWorld(*scene, plan, lighting);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "built in %.0f ms: props %lld, near %lld, far %lld, ground %lld triangles; %d blocks, %d ground "
        "pieces, %d "
        "solids, %d signs\n",
        ms, static_cast<long long>(stats.propTriangles), static_cast<long long>(stats.nearTriangles),
        static_cast<long long>(stats.farTriangles), static_cast<long long>(stats.groundTriangles),
        stats.blocks, stats.groundPieces, stats.solids, stats.signs);
    // The map is written once per run, whatever the views, sizes and times are narrowed to.
    plan.map.image->savePng(std::string(dir) + "/map.png");
    // This pose is only a start: the loop sets position and direction again for each view before
    // its shot.
    addCamera({0, 2, 0}, {0, 2, 10});
    // The longest view, "above", has its target about 198 away, well within this far plane.
    camera->farClip = 900;
    const auto views = listOf("KHANPURA_CITY_VIEWS", "");
    const auto sizes = listOf("KHANPURA_CITY_SIZES", "1280x720");
    const auto times = listOf("KHANPURA_CITY_TIMES", "noon,dusk,night");
    const std::pair<const char*, TimeOfDay> allTimes[] = {
        {"noon", TimeOfDay::Noon}, {"dusk", TimeOfDay::Dusk}, {"night", TimeOfDay::Night}};
    for (const auto& [tname, time] : allTimes) {
        if (!wanted(times, tname)) continue;
        // The light is set once per time of day, outside the view loop, so the pictures of one
        // time share it.
        lighting.apply(time);
        for (const View& v : kViews) {
            if (!wanted(views, v.name)) continue;
            camera->gameObject().transform().setPosition(v.eye);
            camera->gameObject().transform().lookAt(v.target);
            for (const std::string& size : sizes) {
                // These stay in force for whatever sscanf cannot read: "800" gives 800x720, and a
                // word gives 1280x720. The file name carries the text as it was typed.
                int w = 1280, h = 720;
                std::sscanf(size.c_str(), "%dx%d", &w, &h);
                // The screen size is static on Camera, so it must be set again for each size, to
                // the same numbers the shot takes.
                engine::Camera::setScreenSize({w, h});
                const auto s0 = std::chrono::steady_clock::now();
                const engine::Image img = shot(w, h);
                const double fms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0).count();
                const auto& rs = renderer->stats();
                std::printf("%s %s %s: %lld tris (%lld shadow), %d calls, %.0f ms\n", v.name, tname,
                            size.c_str(), static_cast<long long>(rs.triangles),
                            static_cast<long long>(rs.shadowTriangles), rs.drawCalls, fms);
                // Gives for example home_noon_1280x720.png in the folder. EXPECT and not ASSERT,
                // so one failed save does not stop the remaining pictures.
                EXPECT_TRUE(img.savePng(std::string(dir) + "/" + v.name + "_" + tname + "_" + size + ".png"));
            }
        }
    }
}

}  // namespace
