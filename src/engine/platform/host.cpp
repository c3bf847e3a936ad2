/*
 * Starts the engine, drives it frame by frame and takes it down. The constructor opens a window if
 * one is wanted, creates the runtime, gives it its systems and keeps raw pointers to those the
 * host talks to later. `step` polls SDL, passes events on, refreshes the screen size and runs one
 * frame; `run` repeats that against the clock. Shutdown happens once, guarded by `ended_`.
 */
#include "engine/platform/host.hpp"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <thread>

#include "engine/anim/animation_system.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

namespace {
/// Hands the wheel and the keys that edit text to the interface, after input has latched its
/// events.
class TextKeys final : public System {
public:
    // The runtime owns both systems as well as this one, so plain pointers are enough.
    TextKeys(Input& in, ui::UiSystem& ui) : in_(&in), ui_(&ui) {}
    void beginFrame() override {
        if (in_->mouseScroll() != Vec2(0)) ui_->scroll(in_->mousePosition(), in_->mouseScroll());
        const bool typing = ui_->wantsTextInput();
        // Text input is switched only when the wish changes, not on each frame.
        if (typing != in_->textInputActive()) in_->setTextInputActive(typing);
        // Without a field to type into, the editing keys are left to the game; the wheel above is
        // passed on either way.
        if (!typing) return;
        static constexpr std::pair<Key, ui::EditKey> keys[] = {
            {Key::Backspace, ui::EditKey::Backspace}, {Key::Delete, ui::EditKey::Delete},
            {Key::Left, ui::EditKey::Left},           {Key::Right, ui::EditKey::Right},
            {Key::Home, ui::EditKey::Home},           {Key::End, ui::EditKey::End},
            {Key::Enter, ui::EditKey::Enter},         {Key::KeypadEnter, ui::EditKey::Enter},
            {Key::Escape, ui::EditKey::Escape},
        };
        for (auto [k, e] : keys)
            if (in_->keyDown(k)) ui_->editKey(e);
    }

private:
    Input* in_;
    ui::UiSystem* ui_;
};

// SDL_GetPrefPath gives null on failure, and the temporary folder then stands in. The string
// belongs to the caller, so it is copied into a path before SDL_free, which accepts null.
std::filesystem::path defaultDataFolder() {
    char* p = SDL_GetPrefPath("Khanpura", "Khanpura");
    std::filesystem::path out =
        p ? std::filesystem::path(p) : std::filesystem::temp_directory_path() / "khanpura";
    SDL_free(p);
    return out;
}
}  // namespace

// On a failed window this returns early with `runtime_` and the system pointers still null, so
// `ok()` must be checked before the accessors that dereference them.
Host::Host(HostOptions options) : options_(std::move(options)) {
#ifdef __GLIBC__
    // Pictures, meshes and the driver's copies of them come and go in blocks of megabytes. Left
    // to itself, malloc raises its mapping threshold once the first such block is freed and then
    // carves later ones out of the heap, whose holes stay resident after a load: keep big
    // blocks mapped of their own, so that freeing one gives it back at once.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // SDL reads many hints only as a subsystem starts, so they are set before SDL_InitSubSystem.
    Input::configureSdlHints();
    // Events and game controllers work without a window too (the scripted player, the bench).
    SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    if (options_.dataFolder.empty()) options_.dataFolder = defaultDataFolder();
    std::uint64_t seed = options_.seed;
    // `options_.seed` keeps its 0; only the runtime receives the number taken from the clock.
    if (seed == 0)
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());

    // The window comes before the runtime because the renderer, added further down, is built on
    // it.
    if (options_.window) {
        WindowConfig wc;
        wc.title = options_.title;
        wc.width = options_.width;
        wc.height = options_.height;
        window_ = Window::open(wc, &error_);
        if (!window_) return;
    }
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{seed, options_.dataFolder});
    // `addSystem` returns a reference to a system the runtime now owns; the pointers kept here end
    // with `runtime_`.
    input_ = &runtime_->addSystem(std::make_unique<Input>());
    // Navigation moves its walkers before physics steps, so their colliders reach triggers in
    // the same step.
    runtime_->addSystem(std::make_unique<Navigation>());
    runtime_->addSystem(std::make_unique<Physics>());
    runtime_->addSystem(std::make_unique<AnimationSystem>());
    AudioOptions ao;
    ao.output = options_.sound ? AudioOutput::Device : AudioOutput::Silent;
    audio_ = &runtime_->addSystem(std::make_unique<AudioSystem>(ao));
    ui_ = &runtime_->addSystem(std::make_unique<ui::UiSystem>());
    runtime_->addSystem(std::make_unique<TextKeys>(*input_, *ui_));
    input_->pointer.subscribe([this](const PointerEvent& e) {
        switch (e.phase) {
            case PointerPhase::Down:
                ui_->pointerDown(e.pointerId, e.position);
                break;
            case PointerPhase::Move:
                ui_->pointerMove(e.pointerId, e.position);
                break;
            case PointerPhase::Up:
                ui_->pointerUp(e.pointerId, e.position);
                break;
            case PointerPhase::Cancel:
                ui_->pointerCancel(e.pointerId);
                break;
        }
    });
    input_->textEntered.subscribe([this](std::string_view t) { ui_->textInput(t); });
    // With no window `renderer_` stays null, which is what `capture` tests for.
    if (window_) {
        renderer_ = &runtime_->addSystem(std::make_unique<Renderer>(*window_));
        renderer_->addOverlay(
            [this](const OverlayContext& ctx) {
                // One view-projection per camera, in the order the renderer lists them.
                std::vector<Mat4> vps;
                for (const auto& c : ctx.cameras) vps.push_back(c.viewProjection);
                ui_->draw(ctx.drawableSize, vps);
            },
            100);
    }
    // Gives input, interface and camera a size before the first frame is run.
    syncScreen();
    ok_ = true;
}

// Quit handlers run while the systems still exist. The runtime goes before the window because its
// renderer refers to that window. SDL counts subsystem starts, so the last call balances the one
// in the constructor; after a failed start the earlier steps find null and do nothing.
Host::~Host() {
    if (runtime_ && !ended_) shutdown(true);
    runtime_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void Host::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                runtime_->quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setFocus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setFocus(true);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setFocus(true);
                // Input learns the new size before it is handed this same event; interface and
                // camera follow in `syncScreen`, after the queue is empty.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
                    window_->handleResize();
                    input_->setScreenSize(window_->drawableSize());
                }
                break;
            default:
                break;
        }
        // Input sees the events handled above too, not just the rest.
        input_->handleSdlEvent(&e);
    }
}

// Without a window the configured size stands in, so layout and screen rays still have one. A
// minimised window reports 0x0 here.
void Host::syncScreen() {
    const IVec2 size = window_ ? window_->drawableSize() : IVec2(options_.width, options_.height);
    input_->setScreenSize(size);
    ui_->setScreenSize(size);
    // Screen points and rays work without drawing too (the scripted player, the benchmark).
    Camera::setScreenSize(size);
}

void Host::setFocus(bool focused) {
    // One switch away can bring both a background event and a focus loss; the second finds the
    // state already set and stops here.
    if (runtime_->focused() == focused) return;
    audio_->setPaused(!focused);
    runtime_->setFocus(focused);
    runtime_->setPaused(!focused);
}

// A quit event does not cut the frame short: `frame` is still called, and false is returned after
// it.
bool Host::step(float dt) {
    if (ended_) return false;
    pumpEvents();
    syncScreen();
    runtime_->frame(dt);
    return !runtime_->quitRequested();
}

int Host::run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (true) {
        const auto now = clock::now();
        // Measured from frame start to frame start, so the sleep below counts as part of the next
        // dt. The first dt is close to zero.
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!step(dt)) break;
        const int fps = runtime_->targetFrameRate();
        if (fps > 0) {
            // At 60 frames per second a frame is due 16.7 ms after it began: 10 ms of work leaves
            // 6.7 ms of sleep. A late frame sleeps not at all, and its delay is not made up later.
            // A rate of 0 or less means no cap.
            const auto due =
                now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            if (due > clock::now()) std::this_thread::sleep_until(due);
        }
    }
    shutdown(true);
    return 0;
}

Image Host::capture(IVec2 size) {
    if (!renderer_) return {};
    return renderer_->capture(size);
}

void Host::shutdown(bool runQuitHandlers) {
    if (ended_ || !runtime_) return;
    // Set before the runtime is told, so a quit handler that leads back here returns at once and
    // `step` refuses further frames.
    ended_ = true;
    runtime_->shutdown(runQuitHandlers);
}

}  // namespace engine
