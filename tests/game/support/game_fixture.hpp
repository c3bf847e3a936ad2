#pragma once
// A runtime on a fresh data folder, with the log collected, for the game's tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/runtime.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

struct GameFixture : ::testing::Test {
    TempFolder folder;
    LogCapture log;
    engine::Runtime rt{engine::RuntimeConfig{7, folder.path()}};

    /// Builds a fresh scene the way a scene builder does, then runs its first frame.
    engine::Scene& build(const std::function<void(engine::Scene&)>& builder, bool firstFrame = true) {
        engine::Scene& s = rt.newEmptyScene("city");
        rt.buildInto(s, builder);
        if (firstFrame) rt.frame(0.02f);
        return s;
    }
    /// Runs frames of dt until `seconds` of game time have passed (real time while paused).
    void run(float seconds, float dt = 0.05f) {
        const bool paused = rt.timeScale() == 0;
        const double start = paused ? rt.time().unscaledTime : rt.time().time;
        const double until = start + seconds - 1e-6;
        while ((paused ? rt.time().unscaledTime : rt.time().time) < until) rt.frame(dt);
    }
    /// Log lines of every level, in the order they came, that contain text.
    int count(const std::string& text) const {
        int n = 0;
        for (auto* list : {&log.infos, &log.warnings, &log.errors})
            for (auto& l : *list) n += l.find(text) != std::string::npos;
        return n;
    }
};
