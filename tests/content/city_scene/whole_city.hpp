#pragma once
// The whole city scene, built as the game builds it, on a fresh data folder and with no window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/scenes/city_scene.hpp"
#include "content/scenes/scenes.hpp"
#include "engine/platform/host.hpp"
#include "engine/scene/game_object.hpp"
#include "support/headless_host.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

struct WholeCity : ::testing::Test {
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<engine::Host> host;
    /// The screen the game runs on (with no window, the host keeps this size).
    engine::IVec2 screen{1280, 720};
    std::uint64_t seed = 3;

    void SetUp() override {
        engine::HostOptions o = headlessOptions(seed, folder.path());
        o.width = screen.x;
        o.height = screen.y;
        host = std::make_unique<engine::Host>(o);
        ASSERT_TRUE(host->ok()) << host->error();
        // As the game does: the online services, then the launcher and the city.
        content::registerScenes(rt());
        rt().loadSceneNow(content::kCitySceneName);
        run(0.05f);
    }
    void TearDown() override {
        if (host) host->shutdown(true);
        host.reset();
    }
    engine::Runtime& rt() { return host->runtime(); }
    engine::Scene& scene() { return rt().scene(); }
    /// Frames of 1/30 s for `seconds` (of real time: the menu may have paused the game).
    void run(float seconds) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 30)));
        for (int i = 0; i < frames; ++i) host->step(1.0f / 30);
    }
    template <class T>
    T* find() {
        return scene().findObjectOfType<T>(true);
    }
    engine::GameObject& player() { return *scene().findWithTag("Player"); }
    std::string saveFile() {
        std::ifstream in(folder / "savegame.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
