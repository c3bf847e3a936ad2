#pragma once
// Runs a playtest script against the real game loop on a fixed frame of 1/30 s: as fast as it
// can, but never faster than real time while another thread is working for the game.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/host.hpp"
#include "playtest/lib/script.hpp"

namespace playtest {

class Steering;

struct Options {
    std::string scene = "launcher";
    std::filesystem::path data;  // empty: a fresh temporary folder
    std::uint64_t seed = 1;
    engine::IVec2 size{1280, 720};
    std::filesystem::path out = ".";
};

/// Registers every scene the script may load (the game's and the yards).
using SceneRegistrar = std::function<void(engine::Runtime&)>;

class Player {
public:
    Player(Options options, SceneRegistrar registrar);
    ~Player();

    /// Runs every command in order. 0: every line held; 1: a line failed (its line, the reason,
    /// the screen and a picture have been written).
    int run(const std::vector<Command>& script);

    /// The live host (after start-up).
    engine::Host& host() { return *host_; }

private:
    struct Failure {
        std::string reason;
    };
    void launch();
    void end(bool runQuitHandlers);
    /// Advances the game by whole frames.
    void advance(float seconds);
    void frame();
    /// In a run by touch alone, steers with the on-screen stick and look pad.
    void byTouch(Steering& steer);
    void execute(const Command& c);
    void markActing();
    void checkErrors();
    engine::GameObject* object(const std::string& name) const;
    engine::GameObject* player() const;
    std::string screenText() const;
    bool labelShown(const std::string& text) const;
    /// Where to touch a control (by object name or its text); throws when it cannot be tapped.
    engine::Vec2 control(const std::string& name) const;
    /// One finger down at a point, moved by delta over the time, and lifted.
    void touch(engine::Vec2 at, engine::Vec2 delta, float seconds);
    void dismiss();
    void monkey(float seconds);
    /// Throws when the player stands outside the world: not a number, fallen through the floor,
    /// or (in the city) past its edges.
    void checkInWorld() const;
    std::string tree(engine::GameObject* root) const;
    std::string stats() const;
    void savePicture(const std::string& file);
    void pressFor(const std::string& key, float seconds);
    /// Waits until the check holds or the time runs out; throws Failure with the reason.
    void waitFor(const std::function<bool()>& holds, float within, const std::string& what);

    Options options_;
    SceneRegistrar registrar_;
    std::unique_ptr<engine::Host> host_;
    bool ownsData_ = false;
    int logSink_ = 0;
    std::vector<std::string> log_;
    std::vector<std::string> errors_;
    std::vector<std::string> allowed_;
    std::vector<std::string> sounds_;
    std::size_t logMark_ = 0;
    std::size_t soundMark_ = 0;
    std::size_t errorsSeen_ = 0;
    int soundSub_ = 0;
    int shots_ = 0;
    /// Fingers only: keys are refused and the steering uses the on-screen stick and look pad.
    bool touchOnly_ = false;
    /// Frames run since the start.
    long frames_ = 0;
    /// When the last frame began, in real time.
    std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace playtest
