#pragma once
/// The game's window and its GLES 3 context. With SDL_VIDEODRIVER=offscreen it is an offscreen
/// surface, so tests and the scripted player draw with no display.
///
/// One window at a time: textures and meshes are sent to its context, and forget their GPU
/// copies when it closes.
///
/// Event pumping belongs to the input module; it finds this window through `sdlWindowId` and
/// `nativeHandle`, and calls `handleResize` when the size changes (drawableSize is read afresh
/// anyway).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/math.hpp"
#include "engine/render/image.hpp"

namespace engine {

struct WindowConfig {
    std::string title = "Khanpura";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    /// Not shown on screen (a real display still provides the context).
    bool hidden = false;
};

class Window {
public:
    /// Opens a window with a current GLES 3 context. On failure (no display, no GLES 3) logs
    /// one line saying what is missing, fills `error` and returns null; the host exits non-zero.
    static std::unique_ptr<Window> open(const WindowConfig& config = {}, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in pixels that drawing covers (may differ from the window size on dense screens);
    /// either side may be 0 while minimised.
    IVec2 drawableSize() const;
    /// Size in screen units.
    IVec2 size() const;
    /// Asks for a new size (clamped to at least 0x0).
    void resize(int width, int height);
    /// The input module calls this on a size change event; it re-reads the drawable size.
    void handleResize();
    /// Switches waiting for the display's refresh on or off; false if the driver refused.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }
    void setTitle(const std::string& title);

    /// Shows what has been drawn since the last swap.
    void swap();
    /// The pixels of the default framebuffer as last drawn (before swap), rows from the top.
    /// Empty for a zero-sized drawable.
    Image readPixels() const;

    /// SDL's id for this window, which its events carry.
    std::uint32_t sdlWindowId() const;
    /// The SDL_Window behind this object, for the input module (cast on its side).
    void* nativeHandle() const;
    /// "OpenGL ES 3.x Mesa ..." and the renderer string, for the log and the benchmark.
    std::string glDescription() const;

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool vsync_ = false;
};

}  // namespace engine
