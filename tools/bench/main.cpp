// build/bench: what the city costs. Loads the city at 1280x720, then walks the player along a
// fixed route through the busiest streets (the lane past home and the tea stall, the market
// square, the main road past the showroom, the shop street), once drawing at the default
// quality, once at the lowest, and once without drawing, with the town's crowd and traffic about,
// and prints `name value` lines:
//
//   city_load_ms          from the load request to the end of the first frame, drawn
//   frame_ms_medium_p95   a drawn frame at the default quality (shadows on), finished
//   frame_ms_low_p95      a drawn frame at the lowest quality, finished
//   sim_ms_p99            a frame without drawing
//   sim_ms_p99_500        the same with the crowd ten times as thick (500 pedestrians)
//   checkpoint_ms         a save and its load (the slowest of several)
//   peak_rss_mb           the whole process at its largest, with the town's own crowd
//   city_load_ms_2000     the city loaded again with 2,000 objects in the placed-object store
//                         (goods and furniture laid out across the market square and the lanes)
//
// Options: --frames N (frames per pass, default 600), --data DIR, --profile (what each part of a
// drawn frame costs, or with --sim-only the worst simulated frames part by part, on standard
// error), --sim-only (only the passes without drawing, and the checkpoint), --draw-only (only
// the two drawn passes, with what the drawing thread spent on each part of a frame and the
// processor time of the whole process and of that thread).
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/city_scene.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/platform/host.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "game/city/npc/sp_npc_manager.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/save/data_persistance.hpp"
#include "game/core/world/prefab_data_manager.hpp"
#include "game/core/world/prefab_save_data.hpp"
#include "game/player/walker/cine_virtual_camera.hpp"
#include "yards/yards.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;
using engine::Vec3;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i =
        static_cast<std::size_t>(std::min<double>(v.size() - 1, p * static_cast<double>(v.size())));
    return v[i];
}

long statusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = field;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size())) / 1024;
    return 0;
}
long rssMb() { return statusMb("VmRSS:"); }

long peakRssMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

/// The route, by the places the town names: where the streets are busiest.
std::vector<Vec3> route(engine::Scene& scene) {
    const char* stops[] = {"Home",     "Uncle",    "Stop Market", "Wholesale Market", "Food Cart",
                           "Showroom", "Hospital", "Shop",        "Hardware Shop"};
    std::vector<Vec3> points;
    for (const char* n : stops)
        if (GameObject* o = scene.find(n)) points.push_back(o->transform().position());
    return points;
}

/// Walks a point along the route at running pace, turning the view to the way ahead.
class RouteWalker {
public:
    explicit RouteWalker(std::vector<Vec3> points) : points_(std::move(points)) {}
    void reset() { at_ = 0; }
    void step(engine::Scene& scene, float dt) {
        if (points_.size() < 2) return;
        GameObject* player = scene.findWithTag("Player");
        if (!player) return;
        at_ += kSpeed * dt;
        float left = at_;
        for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
            const Vec3 a = points_[i], b = points_[i + 1];
            const float len = glm::length(b - a);
            if (left <= len || i + 2 == points_.size()) {
                const float t = len > 0 ? std::min(1.0f, left / len) : 1.0f;
                player->transform().setPosition(a + (b - a) * t);
                const float yaw = engine::yawOf(b - a);
                player->transform().setRotation(engine::euler(0, yaw, 0));
                if (auto* look = player->get<CineVirtualCamera>()) look->_xInput = yaw;
                return;
            }
            left -= len;
        }
    }

private:
    static constexpr float kSpeed = 5.5f;
    std::vector<Vec3> points_;
    float at_ = 0;
};

/// Fills the placed-object store with `count` records of the registry's templates, in rows on
/// the ground round the route's places, and writes its file: what a player who has furnished and
/// stocked for hours leaves behind.
bool placeObjects(engine::Scene& scene, int count) {
    PrefabDataManager* store = PrefabDataManager::Instance.get();
    PrefabSaveDATA* registry = PrefabSaveDATA::Instance.get();
    if (!store || !registry || registry->prefabItems.empty()) return false;
    std::vector<std::string> ids;
    for (const PrefabItem& p : registry->prefabItems)
        if (p.Prefab_GameObject && !p.Prefab_ID.empty()) ids.push_back(p.Prefab_ID);
    const std::vector<Vec3> around = route(scene);
    if (ids.empty() || around.empty()) return false;
    store->itemDB.items.clear();
    for (int i = 0; i < count; ++i) {
        PrefabDataManager::Item item;
        item.PrefabID = ids[static_cast<std::size_t>(i) % ids.size()];
        item.ItemID = fmt::format("{}{}", item.PrefabID, i);
        // Twenty-five to a place, on a grid a metre and a half apart beside it.
        const Vec3 at = around[static_cast<std::size_t>(i / 25) % around.size()];
        const int k = i % 25;
        item.position = {at.x + 2.0f + 1.5f * static_cast<float>(k % 5), at.y + 0.05f,
                         at.z + 2.0f + 1.5f * static_cast<float>(k / 5)};
        item.rotation = {0, static_cast<float>((i * 37) % 360), 0};
        store->itemDB.items.push_back(std::move(item));
    }
    return store->writeFile();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    bool profile = false;
    bool simOnly = false;
    bool drawOnly = false;
    std::string sceneName = content::kCitySceneName;
    std::filesystem::path data;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc)
            frames = std::max(30, std::atoi(argv[++i]));
        else if (a == "--scene" && i + 1 < argc)
            sceneName = argv[++i];
        else if (a == "--profile")
            profile = true;
        else if (a == "--sim-only")
            simOnly = true;
        else if (a == "--draw-only")
            drawOnly = true;
        else if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else {
            std::fprintf(stderr, "usage: bench [--frames N] [--data DIR]\n");
            return 2;
        }
    }
    bool ownData = false;
    if (data.empty()) {
        data = std::filesystem::temp_directory_path() / fmt::format("khanpura-bench-{}", ::getpid());
        ownData = true;
    }
    std::filesystem::create_directories(data);

    engine::HostOptions options;
    options.width = 1280;
    options.height = 720;
    options.sound = false;
    options.seed = 11;
    options.dataFolder = data;
    engine::Host host(options);
    if (!host.ok() || !host.renderer()) {
        std::fprintf(stderr, "bench needs a window: %s\n", host.error().c_str());
        return 1;
    }
    engine::Runtime& rt = host.runtime();
    engine::Renderer& renderer = *host.renderer();
    yards::registerAll(rt);
    constexpr float kFrame = 1.0f / 30.0f;
    // Room in the crowd's steering for the thick crowd of the last pass.
    engine::navigation().setMaxAgents(700);

    // The load: the request, the build, the first starts and the first drawn frame.
    const long rssBefore = rssMb();
    const auto loadStart = Clock::now();
    rt.loadSceneNow(sceneName);
    const double buildMs = msSince(loadStart);
    const long rssBuilt = rssMb();
    host.step(kFrame);
    renderer.finish();
    const double loadMs = msSince(loadStart);
    std::fprintf(stderr, "build %.0f ms, first frame %.0f ms; memory %ld MB before, %ld built, %ld drawn\n",
                 buildMs, loadMs - buildMs, rssBefore, rssBuilt, rssMb());

    engine::Scene& scene = rt.scene();
    // Past the loading card, the gift taken.
    rt.setDrawing(false);
    for (int i = 0; i < 100; ++i) host.step(kFrame);
    if (auto* hub = GameManager::Vantor.get()) hub->ClaimGift();
    for (int i = 0; i < 15; ++i) host.step(kFrame);

    RouteWalker walker(route(scene));
    // What each frame of the last pass spent in each part, for the worst-frame list, and the
    // processor time of the main thread in it: a frame slow by the clock but not by the
    // processor was waiting for a turn on a busy machine.
    std::vector<engine::FrameCost> costs;
    std::vector<double> cpuMs;
    std::vector<engine::RenderStats> drawn;
    auto threadCpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    auto pass = [&](int quality, bool draw) {
        engine::setQualityLevel(quality);
        rt.setDrawing(draw);
        walker.reset();
        std::vector<double> ms;
        ms.reserve(static_cast<std::size_t>(frames));
        costs.clear();
        cpuMs.clear();
        drawn.clear();
        for (int i = 0; i < frames; ++i) {
            const auto t0 = Clock::now();
            const double c0 = threadCpuMs();
            walker.step(scene, kFrame);
            host.step(kFrame);
            if (draw) renderer.finish();
            ms.push_back(msSince(t0));
            cpuMs.push_back(threadCpuMs() - c0);
            costs.push_back(rt.lastFrameCost());
            if (draw) drawn.push_back(renderer.stats());
        }
        return ms;
    };
    // The mean of each part of a frame, then the worst frames part by part.
    auto listWorst = [&](const char* what, const std::vector<double>& ms) {
        if (!profile || ms.empty()) return;
        std::string line;
        for (int p = 0; p < engine::FrameCost::Count; ++p) {
            double sum = 0;
            for (const auto& c : costs) sum += c.ms[p];
            line += fmt::format(" {} {:.3f}", engine::FrameCost::name(p),
                                sum / static_cast<double>(costs.size()));
        }
        std::fprintf(stderr, "profile %s mean:%s; processor p99 %.2f ms\n", what, line.c_str(),
                     percentile(cpuMs, 0.99));
        std::vector<std::size_t> order(ms.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ms[a] > ms[b]; });
        for (std::size_t k = 0; k < std::min<std::size_t>(12, order.size()); ++k) {
            const engine::FrameCost& c = costs[order[k]];
            line.clear();
            for (int p = 0; p < engine::FrameCost::Count; ++p)
                if (c.ms[p] >= 0.05) line += fmt::format(" {} {:.2f}", engine::FrameCost::name(p), c.ms[p]);
            std::fprintf(stderr, "profile %s frame %zu: %.2f ms (%.2f of processor), %d steps:%s\n", what,
                         order[k], ms[order[k]], cpuMs[order[k]], c.physicsSteps, line.c_str());
        }
    };

    if (profile && !simOnly) {
        // What the scene holds: meshes and pictures, each counted once.
        std::set<const engine::Mesh*> meshes;
        std::set<const engine::Texture*> textures;
        std::size_t vertices = 0, indices = 0, texels = 0;
        for (auto* d : scene.findObjectsOfType<engine::Drawable>(true)) {
            const engine::Mesh* m = nullptr;
            if (auto* r = dynamic_cast<engine::MeshRenderer*>(d)) m = r->mesh.get();
            if (auto* r = dynamic_cast<engine::SkinnedMeshRenderer*>(d)) m = r->mesh.get();
            if (m && meshes.insert(m).second) {
                vertices += m->positions.size();
                indices += m->indices.size();
            }
            for (auto& mat : d->materials)
                if (mat)
                    for (const engine::Texture* t : {mat->texture.get(), mat->emissionMap.get()})
                        if (t && textures.insert(t).second)
                            texels += static_cast<std::size_t>(t->width()) * t->height();
        }
        std::fprintf(stderr, "profile %zu meshes: %zu vertices, %zu indices; %zu pictures, %.1f M texels\n",
                     meshes.size(), vertices, indices, textures.size(), texels / 1e6);
        // What each part of a drawn frame costs: the same short pass with one thing left out.
        // Processor time over every thread, per frame: what the frame asks of the machine,
        // whatever else runs beside it.
        auto p95 = [&](const char* what) {
            const int keep = frames;
            frames = 90;
            const std::clock_t c0 = std::clock();
            const double m0 = threadCpuMs();
            const double v = percentile(pass(2, true), 0.95);
            const double cpu = 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC / frames;
            const double main = (threadCpuMs() - m0) / frames;
            frames = keep;
            std::fprintf(
                stderr,
                "profile %-28s %6.1f ms p95, %6.1f ms of processor a frame, %5.1f on the main thread\n", what,
                v, cpu, main);
        };
        p95("everything");
        std::vector<GameObject*> canvases;
        for (const char* n : {"HUD Canvas", "Panel Canvas"})
            if (GameObject* c = scene.find(n)) canvases.push_back(c);
        for (GameObject* c : canvases) c->setActive(false);
        p95("no interface");
        for (GameObject* c : canvases) c->setActive(true);
        GameObject* eye = scene.find("Minimap Eye");
        if (eye) eye->setActive(false);
        p95("no minimap camera");
        if (eye) eye->setActive(true);
        GameObject* volume = scene.find("Global Volume");
        if (volume) volume->setActive(false);
        p95("no post-processing");
        if (volume) volume->setActive(true);
        if (GameObject* cam = scene.find("Main Camera")) {
            auto* c = cam->get<engine::Camera>();
            const float keep = c->farClip;
            c->farClip = 50;
            p95("far clip 50 m");
            c->farClip = keep;
        }
        {
            engine::Component* lookBinding = nullptr;
            if (GameObject* b = scene.find("City Bindings"))
                for (auto& c : b->components())
                    if (std::string(typeid(*c).name()).find("CityLook") != std::string::npos)
                        lookBinding = c.get();
            if (lookBinding) lookBinding->setEnabled(false);
            auto sky = engine::renderSettings().sky;
            auto plain = std::make_shared<engine::Sky>(*sky);
            plain->cloudCover = 0;
            plain->stars = 0;
            engine::renderSettings().sky = plain;
            p95("no clouds");
            engine::renderSettings().fog = false;
            p95("no clouds, no fog");
            engine::renderSettings().fog = true;
            engine::renderSettings().sky = sky;
            if (lookBinding) lookBinding->setEnabled(true);
        }
        if (GameObject* player = scene.findWithTag("Player"))
            if (auto* look = player->get<CineVirtualCamera>()) {
                look->_MinX = -89;
                look->_yInput = -89;
                const float keep = look->_Sensitivity;
                look->_Sensitivity = 0;
                p95("looking at the sky");
                look->_yInput = 0;
                look->_MinX = -60;
                look->_Sensitivity = keep;
            }
        {
            // The town's life, left out a part at a time.
            std::vector<GameObject*> life;
            for (GameObject* o : scene.roots())
                if (o->name == "Pedestrian" || o->name == "Police Officer" ||
                    o->name.rfind("Walker", 0) == 0 || o->name == "Fighter" || o->name == "Ghost")
                    life.push_back(o);
            for (GameObject* o : life) o->setActive(false);
            p95("no people");
            for (GameObject* o : life) o->setActive(true);
            GameObject* traffic = scene.find("Traffic");
            if (traffic) traffic->setActive(false);
            p95("no traffic");
            if (traffic) traffic->setActive(true);
            std::fprintf(stderr, "profile people %zu\n", life.size());
        }
        host.window()->resize(160, 90);
        host.step(kFrame);
        p95("at 160x90");
        host.window()->resize(1280, 720);
        host.step(kFrame);
        for (int q = 0; q <= 3; ++q) {
            engine::setQualityLevel(q);
            const int keep = frames;
            frames = 90;
            rt.setDrawing(true);
            walker.reset();
            std::vector<double> ms;
            const std::clock_t c0 = std::clock();
            for (int i = 0; i < frames; ++i) {
                const auto t0 = Clock::now();
                walker.step(scene, kFrame);
                host.step(kFrame);
                renderer.finish();
                ms.push_back(msSince(t0));
            }
            const double cpu = 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC / frames;
            frames = keep;
            std::fprintf(stderr, "profile quality %d %20s %6.1f ms p95, %6.1f ms of processor a frame\n", q,
                         "", percentile(ms, 0.95), cpu);
        }
    }

    // Ten times the crowd: the same route with five hundred pedestrians about. They spawn round
    // the player, one a frame, before the pass begins.
    auto thickCrowd = [&] {
        double result = 0;
        SpNpcManager* crowd = scene.findObjectOfType<SpNpcManager>();
        if (!crowd) return result;
        const int keep = crowd->maxNPCs;
        const float keepInterval = crowd->spawnInterval;
        const float keepFar = crowd->despawnDistance;
        crowd->maxNPCs = 500;
        crowd->spawnInterval = 0.01f;
        crowd->despawnDistance = 120;
        rt.setDrawing(false);
        walker.reset();
        walker.step(scene, 0);
        for (int i = 0; i < 700 && static_cast<int>(crowd->npcs.size()) < 500; ++i) host.step(kFrame);
        const std::size_t spawned = crowd->npcs.size();
        const auto ms = pass(2, false);
        listWorst("thick crowd", ms);
        result = percentile(ms, 0.99);
        std::fprintf(stderr, "thick crowd: %zu pedestrians spawned, %zu at the end\n", spawned,
                     crowd->npcs.size());
        crowd->maxNPCs = keep;
        crowd->spawnInterval = keepInterval;
        crowd->despawnDistance = keepFar;
        return result;
    };

    // A save and its load, the slowest of several.
    auto checkpoint = [&] {
        double worst = 0;
        for (int i = 0; i < 8; ++i) {
            const auto t0 = Clock::now();
            if (auto* saves = DataPersistance::instance.get()) saves->Checkpoint();
            worst = std::max(worst, msSince(t0));
        }
        return worst;
    };

    if (drawOnly) {
        // The drawn passes alone, each part of the drawing thread's frame by its mean and p95.
        auto drawnPass = [&](const char* name, int quality) {
            const std::clock_t c0 = std::clock();
            const auto ms = pass(quality, true);
            const double cpu = 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC / frames;
            std::printf("%s_p95 %.1f\n", name, percentile(ms, 0.95));
            std::printf("%s_p50 %.1f\n", name, percentile(ms, 0.5));
            std::printf("%s_cpu_ms %.1f\n", name, cpu);
            std::printf("%s_main_cpu_ms_p95 %.1f\n", name, percentile(cpuMs, 0.95));
            const std::pair<const char*, double engine::RenderStats::*> parts[] = {
                {"gather", &engine::RenderStats::gatherMs},
                {"shadow", &engine::RenderStats::shadowMs},
                {"targets", &engine::RenderStats::targetsMs},
                {"screen", &engine::RenderStats::screenMs},
                {"overlay", &engine::RenderStats::overlayMs}};
            for (auto [part, field] : parts) {
                std::vector<double> v;
                for (const auto& s : drawn) v.push_back(s.*field);
                std::printf("%s_%s_ms %.2f p95 %.2f\n", name, part,
                            std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()),
                            percentile(v, 0.95));
            }
            double calls = 0, tris = 0, shadowTris = 0;
            for (const auto& s : drawn) {
                calls += s.drawCalls + s.shadowDrawCalls;
                tris += static_cast<double>(s.triangles);
                shadowTris += static_cast<double>(s.shadowTriangles);
            }
            const double n = static_cast<double>(drawn.size());
            std::printf("%s_shadow_cache_redraws %d\n", name,
                        drawn.back().shadowCacheRedraws - drawn.front().shadowCacheRedraws);
            std::printf("%s_draws %.0f\n%s_triangles %.0f\n%s_shadow_triangles %.0f\n", name, calls / n, name,
                        tris / n, name, shadowTris / n);
        };
        drawnPass("medium", 2);
        drawnPass("low", 0);
        std::fflush(stdout);
        host.shutdown(true);
        if (ownData) {
            std::error_code ec;
            std::filesystem::remove_all(data, ec);
        }
        return 0;
    }
    if (simOnly) {
        const auto sim = pass(2, false);
        listWorst("sim", sim);
        std::printf("sim_ms_p99 %.2f\n", percentile(sim, 0.99));
        std::printf("sim_ms_p50 %.2f\n", percentile(sim, 0.5));
        std::printf("sim_ms_p99_500 %.2f\n", thickCrowd());
        std::printf("checkpoint_ms %.1f\n", checkpoint());
        host.shutdown(true);
        return 0;
    }
    const auto medium = pass(2, true);
    const auto& stats = renderer.stats();
    std::fprintf(stderr, "last medium frame: %d calls, %lld triangles (%lld in shadow), %d culled of %d\n",
                 stats.drawCalls, static_cast<long long>(stats.triangles),
                 static_cast<long long>(stats.shadowTriangles), stats.culled, stats.drawables);
    const auto low = pass(0, true);

    // The crowd fills the streets round the route as it is walked.
    const auto sim = pass(2, false);
    listWorst("sim", sim);

    const long peakRss = peakRssMb();

    const double sim500 = thickCrowd();

    const double checkpointMs = checkpoint();

    std::printf("city_load_ms %.0f\n", loadMs);
    std::printf("frame_ms_medium_p95 %.1f\n", percentile(medium, 0.95));
    std::printf("frame_ms_low_p95 %.1f\n", percentile(low, 0.95));
    std::printf("sim_ms_p99 %.2f\n", percentile(sim, 0.99));
    std::printf("checkpoint_ms %.1f\n", checkpointMs);
    std::printf("sim_ms_p99_500 %.2f\n", sim500);
    std::printf("peak_rss_mb %ld\n", peakRss);
    std::fflush(stdout);

    // The load again, first as it is (caches warm, so the two compare), then with a store of
    // 2,000 placed objects to re-create.
    auto load = [&] {
        const auto t0 = Clock::now();
        rt.loadSceneNow(sceneName);
        rt.setDrawing(true);
        host.step(kFrame);
        renderer.finish();
        return msSince(t0);
    };
    const double again = load();
    const bool placed = placeObjects(rt.scene(), 2000);
    const double with2000 = load();
    // Count what the store re-created, by the names its records give their objects.
    std::size_t made = 0;
    if (auto* store = PrefabDataManager::Instance.get())
        for (const auto& item : store->itemDB.items)
            if (rt.scene().find(item.ItemID)) ++made;
    std::fprintf(stderr, "load again %.0f ms; with %zu placed objects%s %.0f ms\n", again, made,
                 placed ? "" : " (could not write them)", with2000);
    std::printf("city_load_ms_2000 %.0f\n", with2000);
    std::fflush(stdout);
    host.shutdown(true);
    if (ownData) {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    return 0;
}
