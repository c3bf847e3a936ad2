/*
 * Opens an SDL window with an OpenGL ES 3 context and ties its life to the GPU module's. `open`
 * builds the object in stages inside a unique_ptr, so a failure at a later stage lets the
 * destructor undo what was already made. Sizes are asked of SDL on each call rather than stored.
 * Drawing goes to the back buffer, which `readPixels` can copy until `swap` shows it.
 */
#include "engine/platform/window.hpp"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/render/gpu.hpp"
#include "engine/scene/log.hpp"

namespace engine {

// Filled from the bottom up: video subsystem, window, context. The destructor takes a null or
// false member as a stage that was not reached.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool ownsVideo = false;
};

namespace {
// Logs the failure and, when the caller passed a place for it, stores the same text there.
std::string fail(std::string* error, std::string text) {
    logError("{}", text);
    if (error) *error = text;
    return text;
}
}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* error) {
    // Nothing has been made yet at this point, so there is nothing to release on failure.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(error,
             fmt::format("No display to draw on ({}); set SDL_VIDEODRIVER=offscreen to run without one.",
                         SDL_GetError()));
        return nullptr;
    }
    // The constructor is private, which make_unique cannot reach.
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    // Set only after the subsystem has started, so the destructor's SDL_QuitSubSystem is matched
    // by a start.
    w->impl_->ownsVideo = true;

    // SDL applies these attributes when the window and context are created; set later they would
    // have no effect on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // With high-DPI allowed the drawable can have more pixels than the window has screen units,
    // hence the separate `drawableSize` and `size`.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->impl_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(config.width, 1), std::max(config.height, 1), flags);
    if (!w->impl_->window) {
        fail(error, fmt::format("Could not open a window: {}", SDL_GetError()));
        return nullptr;
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        fail(error, fmt::format("No OpenGL ES 3 context could be made ({}); Mesa's libgles and the DRI "
                                "drivers (libgl1-mesa-dri) are needed.",
                                SDL_GetError()));
        return nullptr;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // A driver may give another version than was asked for, so its own string decides. "OpenGL ES
    // 3.2 Mesa" yields 3 and 2 and passes; a string with other wording does not parse and is
    // refused.
    if (!version || std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) != 2 || major < 3) {
        fail(error, fmt::format("The driver gives {} but the game needs OpenGL ES 3.0.",
                                version ? version : "no OpenGL ES version"));
        return nullptr;
    }
    // A refusal does not stop the window from opening; `vsync()` then reports false.
    w->setVsync(config.vsync);
    gpu::contextChanged(true);
    return w;
}

// Undone in reverse: the GPU module is dealt with while the context still exists, then the
// context, its window and the video subsystem go.
Window::~Window() {
    if (!impl_) return;
    if (impl_->context) {
        gpu::collect();
        gpu::contextChanged(false);
        SDL_GL_DeleteContext(impl_->context);
    }
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

IVec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    // A minimised window counts as 0x0 whatever size SDL gives, so `readPixels` returns an empty
    // picture for it.
    if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) return {0, 0};
    return {std::max(w, 0), std::max(h, 0)};
}

IVec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

void Window::resize(int width, int height) {
    SDL_SetWindowSize(impl_->window, std::max(width, 0), std::max(height, 0));
    handleResize();
}

void Window::handleResize() {
    // Nothing is cached: the renderer reads drawableSize every frame and sizes its targets.
}

bool Window::setVsync(bool on) {
    // SDL returns 0 on success. `vsync_` becomes true only when switching on was accepted.
    bool ok = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    // Adaptive sync is refused by many drivers; plain vsync is the fallback.
    vsync_ = ok ? on : false;
    return ok;
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

void Window::swap() {
    SDL_GL_SwapWindow(impl_->window);
    gpu::collect();
}

// Needs this window's context to be current. It leaves framebuffer 0 bound and the pack alignment
// at 1, so later GL code must not count on its earlier settings.
Image Window::readPixels() const {
    const IVec2 s = drawableSize();
    if (s.x <= 0 || s.y <= 0) return Image();
    Image img(s.x, s.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> raw(img.pixels.size());
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const std::size_t row = static_cast<std::size_t>(s.x) * 4;
    // GL delivers the bottom row first, so rows are copied in reverse. For a 2x3 picture a row is
    // 8 bytes, and y = 0 takes raw bytes 16 to 23.
    for (int y = 0; y < s.y; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(s.y - 1 - y) * row], row, &img.pixels[y * row]);
    return img;
}

std::uint32_t Window::sdlWindowId() const { return SDL_GetWindowID(impl_->window); }
void* Window::nativeHandle() const { return impl_->window; }

std::string Window::glDescription() const {
    // glGetString gives null when no context is current; "?" then takes its place.
    auto str = [](GLenum e) {
        const char* s = reinterpret_cast<const char*>(glGetString(e));
        return std::string(s ? s : "?");
    };
    return str(GL_VERSION) + " / " + str(GL_RENDERER);
}

}  // namespace engine
