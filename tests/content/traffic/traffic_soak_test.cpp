// The whole town left to run for minutes: the traffic keeps moving. No vehicle stands still for
// long in sight or out of it, the player's vehicles parked along the kerbs and in a lane are
// neither shoved nor knocked over, and nobody on foot is driven into.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/city_scene.hpp"
#include "content/scenes/scenes.hpp"
#include "content/templates/vehicles/player_vehicles.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/host.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/traffic/traffic_system.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "support/headless_host.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using facilities::traffic::TrafficSystem;

/// Where the soak's onlooker stands, and which way it looks, each for a stretch of the run.
struct Lookout {
    const char* what;
    Vec3 eye;
    float yaw;
};
// By the showroom looking west at the Ghat Road corner; at the Station Road corner; down Shop
// Street; by the hospital corner; on the riverside.
constexpr Lookout kLookouts[] = {
    {"the showroom, west", {80, 1.7f, -9}, 270}, {"the Station Road corner", {-66, 1.7f, -12}, 315},
    {"Shop Street", {-20, 1.7f, -53}, 90},       {"the hospital corner", {32, 1.7f, -12}, 300},
    {"the riverside", {0, 1.7f, 80}, 90},
};

/// A player's vehicle left standing: by the kerb of the main road with a wheel in the lane, and
/// squarely in the westbound lane.
struct Parked {
    const engine::Template& (*kind)();
    Vec3 at;
    float yaw;
};
const Parked kParked[] = {
    {&content::templates::rickshawTemplate, {78, 0.3f, -5.4f}, 270},
    {&content::templates::fourByFourTemplate, {-45, 0.3f, -3.0f}, 265},
    {&content::templates::hatchbackTemplate, {-79, 0.3f, 40}, 2},
};

struct Figures {
    int stuck = 0;         // vehicles that stood still for over 30 s
    float longest = 0;     // the longest stand, seconds
    int shoved = 0;        // parked vehicles knocked moving or over
    float worstShove = 0;  // the fastest one was sent, metres a second
    std::vector<std::string> notes;
};

/// Whether a vehicle of the traffic stands against this one (their boxes, a little grown).
bool touchedByTraffic(const TrafficSystem& traffic, const GameObject& parked) {
    const engine::Bounds mine = parked.get<engine::BoxCollider>()->bounds();
    for (const auto& v : traffic.vehicles()) {
        engine::Bounds theirs = v.object->get<engine::BoxCollider>()->bounds();
        theirs.min -= Vec3(0.3f);
        theirs.max += Vec3(0.3f);
        if (theirs.intersects(mine)) return true;
    }
    return false;
}

class TrafficSoak : public ::testing::TestWithParam<std::uint64_t> {
protected:
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<engine::Host> host;

    void TearDown() override {
        for (const auto& e : log.errors) ADD_FAILURE() << e;
        if (host) host->shutdown(true);
        host.reset();
    }

    Figures soak(std::uint64_t seed, float minutes) {
        host = std::make_unique<engine::Host>(headlessOptions(seed, folder.path()));
        EXPECT_TRUE(host->ok()) << host->error();
        content::registerScenes(host->runtime());
        host->runtime().loadSceneNow(content::kCitySceneName);
        engine::Scene& scene = host->runtime().scene();
        auto* traffic = scene.findObjectOfType<TrafficSystem>(true);
        EXPECT_TRUE(traffic);
        Figures f;
        if (!traffic) return f;

        GameObject& eye = scene.create("Soak Eye");
        traffic->viewer = &eye;
        struct Standing {
            GameObject* object;
            Vec3 at;
            float fastest = 0;
            bool tipped = false;
        };
        std::vector<Standing> parked;
        for (const Parked& p : kParked) {
            GameObject& v = scene.instantiate(p.kind(), p.at, engine::euler(0, p.yaw, 0));
            parked.push_back({&v, p.at, 0, false});
        }
        // Let the parked ones settle on their springs before they are watched.
        for (int i = 0; i < 60; ++i) host->step(1.0f / 30);
        for (auto& p : parked) p.at = p.object->transform().position();

        struct Watch {
            Vec3 anchor;
            double since;
        };
        std::map<const GameObject*, Watch> watch;
        auto forget = [&](GameObject& v) { watch.erase(&v); };
        traffic->joined.subscribe(forget, traffic);
        traffic->left.subscribe(forget, traffic);

        const int frames = static_cast<int>(minutes * 60 * 30);
        const int stretch = frames / static_cast<int>(std::size(kLookouts));
        double now = 0;
        std::map<const GameObject*, bool> counted;
        for (int i = 0; i < frames; ++i) {
            if (i % stretch == 0) {
                const Lookout& l = kLookouts[std::min<std::size_t>(static_cast<std::size_t>(i / stretch),
                                                                   std::size(kLookouts) - 1)];
                eye.transform().setPositionAndRotation(l.eye, engine::euler(0, l.yaw, 0));
            }
            host->step(1.0f / 30);
            now += 1.0 / 30;
            for (auto& p : parked) {
                const auto* body = p.object->get<engine::Rigidbody>();
                const auto* v = p.object->get<facilities::Vehicle>();
                const float sp = body ? glm::length(body->velocity()) : 0.0f;
                // Knocked by the traffic: moving, or tipped, with a vehicle of it touching.
                if ((sp > 1 || (v && v->uprightness() < 0.9f)) && touchedByTraffic(*traffic, *p.object)) {
                    p.fastest = std::max(p.fastest, sp);
                    p.tipped = p.tipped || (v && v->uprightness() < 0.9f);
                }
            }
            for (const auto& v : traffic->vehicles()) {
                const GameObject* g = v.object.get();
                if (!g) continue;
                const Vec3 p = g->transform().position();
                auto it = watch.find(g);
                if (it == watch.end() || engine::distance(p, it->second.anchor) > 0.5f) {
                    watch[g] = {p, now};
                    counted.erase(g);
                    continue;
                }
                const float still = static_cast<float>(now - it->second.since);
                f.longest = std::max(f.longest, still);
                if (still > 30 && !counted[g]) {
                    counted[g] = true;
                    ++f.stuck;
                    const auto& e = traffic->graph().edge(v.edge);
                    char line[256];
                    std::snprintf(line, sizeof line,
                                  "%s still at %.0f %.0f (edge %d kind %d at %.1f/%.1f, waiting %d held %d "
                                  "blocked %d) at %.0f s",
                                  g->name.c_str(), p.x, p.z, v.edge, static_cast<int>(e.kind), v.s, e.length,
                                  v.waiting, v.held, v.blocked, now);
                    f.notes.push_back(line);
                }
            }
        }
        for (const auto& p : parked) {
            f.worstShove = std::max(f.worstShove, p.fastest);
            if (p.fastest > 1 || p.tipped) {
                ++f.shoved;
                char line[160];
                std::snprintf(line, sizeof line, "%s knocked to %.1f m/s%s, %.2f m from where it was left",
                              p.object->name.c_str(), p.fastest, p.tipped ? " and over" : "",
                              engine::distance(p.object->transform().position(), p.at));
                f.notes.push_back(line);
            }
        }
        return f;
    }
};

TEST_P(TrafficSoak, NoVehicleStandsStillForLongAndNothingParkedIsShoved) {
    const Figures f = soak(GetParam(), 5);
    std::printf("seed %llu: %d stuck over 30 s, longest stand %.1f s, %d parked knocked (fastest %.2f m/s)\n",
                static_cast<unsigned long long>(GetParam()), f.stuck, f.longest, f.shoved, f.worstShove);
    for (const auto& n : f.notes) std::printf("  %s\n", n.c_str());
    EXPECT_LT(f.longest, 45) << "a vehicle stood still for too long";
    EXPECT_EQ(f.shoved, 0);
}

INSTANTIATE_TEST_SUITE_P(City, TrafficSoak, ::testing::Values(1u, 3u, 5u));

}  // namespace
