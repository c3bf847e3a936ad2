#pragma once
/// The host: opens the window, makes the runtime with every engine system, feeds it the
/// platform's events and runs the loop. The game and the tools each make one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/image.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

class Window;
class Renderer;
class Input;
class AudioSystem;
namespace ui {
class UiSystem;
}

struct HostOptions {
    std::string title = "Khanpura";
    int width = 1280;
    int height = 720;
    /// Without a window there is no drawing at all: the simulation runs on its own.
    bool window = true;
    /// Try a sound device (silent when there is none); off gives a silent mixer.
    bool sound = true;
    /// Seed of the game's chance; 0 takes one from the clock.
    std::uint64_t seed = 0;
    /// The persistent data folder; empty gives the platform's per-user folder.
    std::filesystem::path dataFolder;
};

class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// False when start-up failed (no display, no GLES 3); `error()` says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    Runtime& runtime() { return *runtime_; }
    Window* window() { return window_.get(); }
    Renderer* renderer() { return renderer_; }
    Input& input() { return *input_; }
    AudioSystem& audio() { return *audio_; }
    ui::UiSystem& ui() { return *ui_; }

    /// Handles the platform's pending events, then runs one frame of dt real seconds.
    /// False once the application should end.
    bool step(float dt);
    /// Runs in real time, honouring the frame-rate cap, until the game quits. Returns the
    /// process's exit code.
    int run();
    /// Draws the current state at a size into a picture (the window is not touched).
    Image capture(IVec2 size);
    /// The application lost or regained focus (a phone sent it to the background and back).
    void setFocus(bool focused);
    /// Ends the game: with quit handlers for a normal quit, without them for a crash.
    void shutdown(bool runQuitHandlers);

private:
    void pumpEvents();
    void syncScreen();
    HostOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Runtime> runtime_;
    Renderer* renderer_ = nullptr;
    Input* input_ = nullptr;
    AudioSystem* audio_ = nullptr;
    ui::UiSystem* ui_ = nullptr;
    bool ok_ = false;
    bool ended_ = false;
    std::string error_;
};

}  // namespace engine
