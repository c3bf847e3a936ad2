/*
 * Opens a hidden SDL window for its GL context, then sets up a framebuffer of the requested size
 * as the drawing target. A test creates the object, checks ok(), clears, draws and reads the
 * picture back. The framebuffer is bound once, in the constructor, so drawing and reading rely on
 * it still being bound. The context lives as long as the object.
 */
#pragma once
// An offscreen GLES 3 context with a framebuffer to draw into and read back, for drawing tests.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/gpu.hpp"
#include "engine/render/image.hpp"

class OffscreenGl {
public:
    // Failures do not throw: the reason goes into error_ and the rest of the setup is skipped.
    // Check ok() before any drawing, because without a context the GL calls have nothing to act
    // on.
    OffscreenGl(int width, int height) : width_(width), height_(height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        // The window's own size does not matter, as all drawing goes to the framebuffer below.
        window_ = SDL_CreateWindow("ui", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error_ = SDL_GetError();
            return;
        }
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            error_ = "framebuffer incomplete";
        // A new context starts with a viewport the size of its window, here 64 by 64, so it has to
        // be set to the framebuffer's size.
        glViewport(0, 0, width, height);
        engine::gpu::contextChanged(true);
    }
    ~OffscreenGl() {
        // The GL objects are deleted while their context still exists, and the context goes before
        // its window.
        if (context_) {
            engine::gpu::contextChanged(false);
            glDeleteFramebuffers(1, &fbo_);
            glDeleteRenderbuffers(1, &color_);
            glDeleteRenderbuffers(1, &depth_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void clear(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    /// The framebuffer as a picture, rows from the top.
    engine::Image read() const {
        engine::Image img(width_, height_);
        std::vector<std::uint8_t> rows(img.pixels.size());
        // Rows are packed without padding, which the stride below counts on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        const std::size_t stride = static_cast<std::size_t>(width_) * 4;
        // GL delivers the bottom row first, so the rows are copied in reverse. With a height of
        // 100, picture row 0 comes from row 99 of the buffer.
        for (int y = 0; y < height_; ++y)
            std::copy_n(rows.begin() + static_cast<long>((height_ - 1 - y) * stride), stride,
                        img.pixels.begin() + static_cast<long>(y * stride));
        return img;
    }

private:
    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    std::string error_;
};
