// Long play: the city left running for a long stretch of game time, and many trips between the
// launcher and the city. What the game holds (objects, sequences, tweens, memory) must level off;
// only the few objects made to outlive the launcher's load may add up, one set a trip.
//
// KHANPURA_LONG_PLAY_MINUTES sets the game minutes in the city (default 12; 120 for two hours
// by hand) and KHANPURA_LONG_PLAY_TRIPS the trips (default 6).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "content/scenes/scenes.hpp"
#include "content/shipped/shipped_content.hpp"
#include "engine/platform/host.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// The address sanitizer holds freed memory back for a while, so the process's size says little
// there; its leak checker speaks for memory instead.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kMeasureMemory = false;
#else
constexpr bool kMeasureMemory = true;
#endif

long rssMegabytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

int setting(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::max(1, std::atoi(v)) : fallback;
}

struct Sample {
    std::size_t objects = 0, sequences = 0, tweens = 0;
    long rssMb = 0;
};

struct LongPlay : ::testing::Test {
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<engine::Host> host;

    void SetUp() override {
        engine::HostOptions o;
        o.sound = false;
        o.seed = 41;
        o.dataFolder = folder.path();
        host = std::make_unique<engine::Host>(o);
        ASSERT_TRUE(host->ok()) << host->error();
        host->runtime().setDrawing(false);
        content::installOnline(host->runtime());
        content::registerScenes(host->runtime());
    }
    void TearDown() override {
        if (host) host->shutdown(true);
        host.reset();
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    }
    engine::Runtime& rt() { return host->runtime(); }
    void play(float seconds) {
        for (int i = static_cast<int>(seconds / kFrame); i > 0; --i) host->step(kFrame);
    }
    Sample sample() {
        return {rt().scene().objectCount(), rt().sequenceCount(), rt().tweenCount(), rssMegabytes()};
    }
    /// The top-level objects of now that were there before, by identity and name: those that
    /// outlived the last load.
    std::size_t alsoIn(const std::vector<std::pair<engine::GameObject*, std::string>>& before) {
        std::size_t n = 0;
        for (engine::GameObject* o : rt().scene().roots())
            n += std::find(before.begin(), before.end(), std::make_pair(o, o->name)) != before.end();
        return n;
    }
    std::vector<std::pair<engine::GameObject*, std::string>> roots() {
        std::vector<std::pair<engine::GameObject*, std::string>> out;
        for (engine::GameObject* o : rt().scene().roots()) out.emplace_back(o, o->name);
        return out;
    }
};

template <class F>
std::size_t most(const std::vector<Sample>& v, std::size_t from, std::size_t to, F field) {
    std::size_t m = 0;
    for (std::size_t i = from; i < to; ++i) m = std::max<std::size_t>(m, field(v[i]));
    return m;
}

}  // namespace

TEST_F(LongPlay, ACityLeftRunningLevelsOff) {
    const int minutes = setting("KHANPURA_LONG_PLAY_MINUTES", 12);
    rt().loadSceneNow("city");
    play(60);  // the start-up, the gift, the first pedestrians and cars
    std::vector<Sample> samples;
    for (int m = 0; m < minutes; ++m) {
        play(60);
        samples.push_back(sample());
        std::printf("minute %d: objects %zu, sequences %zu, tweens %zu, rss %ld MB\n", m + 1,
                    samples.back().objects, samples.back().sequences, samples.back().tweens,
                    samples.back().rssMb);
    }
    const std::size_t half = samples.size() / 2;
    auto objects = [](const Sample& s) { return s.objects; };
    auto sequences = [](const Sample& s) { return s.sequences; };
    auto tweens = [](const Sample& s) { return s.tweens; };
    auto rss = [](const Sample& s) { return static_cast<std::size_t>(s.rssMb); };
    const auto& last = samples.back();
    std::printf("long play: %d min, objects %zu, sequences %zu, tweens %zu, rss %ld MB\n", minutes,
                last.objects, last.sequences, last.tweens, last.rssMb);
    // The crowd and the traffic come and go, so a count moves within a band; the band of the
    // second half may not rise above that of the first by more than a little.
    EXPECT_LE(most(samples, half, samples.size(), objects), most(samples, 0, half, objects) * 21 / 20 + 5);
    EXPECT_LE(most(samples, half, samples.size(), sequences),
              most(samples, 0, half, sequences) * 21 / 20 + 5);
    EXPECT_LE(most(samples, half, samples.size(), tweens), most(samples, 0, half, tweens) + 10);
    if (kMeasureMemory) {
        EXPECT_LE(most(samples, half, samples.size(), rss), most(samples, 0, half, rss) + 24);
    }
}

TEST_F(LongPlay, TripsBetweenTheLauncherAndTheCityLevelOff) {
    const int trips = setting("KHANPURA_LONG_PLAY_TRIPS", 6);
    std::vector<Sample> inCity, inLauncher;
    std::vector<std::size_t> kept;
    for (int t = 0; t < trips; ++t) {
        rt().loadScene("launcher");
        play(4);
        inLauncher.push_back(sample());
        const auto before = roots();
        rt().loadScene("city");
        play(6);
        kept.push_back(alsoIn(before));
        inCity.push_back(sample());
    }
    for (int t = 0; t < trips; ++t)
        std::printf("trip %d: launcher %zu objects (%zu kept), city %zu objects, %zu sequences, %ld MB\n", t,
                    inLauncher[t].objects, kept[t], inCity[t].objects, inCity[t].sequences, inCity[t].rssMb);
    // From the second trip on, each trip may add no more than the objects the launcher keeps.
    for (int t = 2; t < trips; ++t) {
        SCOPED_TRACE("trip " + std::to_string(t));
        const std::size_t allowance = kept[t] > kept[1] ? kept[t] - kept[1] : 0;
        EXPECT_LE(inLauncher[t].objects, inLauncher[1].objects + allowance + 2);
        EXPECT_LE(inCity[t].sequences, inCity[1].sequences * 21 / 20 + 5);
        if (kMeasureMemory) {
            EXPECT_LE(inCity[t].rssMb, inCity[1].rssMb + 24 * (t - 1));
        }
    }
    if (kMeasureMemory) {
        EXPECT_LE(inCity.back().rssMb, inCity[1].rssMb + 64) << "memory levels off over the trips";
    }
}
