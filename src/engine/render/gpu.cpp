#include "engine/render/gpu.hpp"

#include <GLES3/gl3.h>

#include <mutex>
#include <unordered_set>
#include <vector>

namespace engine::gpu {

namespace {
struct State {
    std::mutex mutex;
    std::unordered_set<Texture*> textures;
    std::vector<std::uint32_t> released;
    bool live = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

std::uint32_t texture(Texture& t) {
    if (!state().live) return 0;
    // Drawn-into textures (camera targets) have no pixels in memory but a name that is current.
    if (t.glName != 0 && t.uploadedVersion == t.version()) return t.glName;
    if (t.image().empty()) return 0;
    const Image& img = t.image();
    if (img.pixels.size() < static_cast<std::size_t>(img.width) * img.height * 4) return 0;
    GLuint name = t.glName;
    if (name == 0) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Images are stored with the top row first; GL counts rows from the bottom, so a texture
    // coordinate v = 0 reads the bottom row of the picture as painted.
    std::vector<std::uint8_t> flipped(img.pixels.size());
    const std::size_t row = static_cast<std::size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&img.pixels[static_cast<std::size_t>(y) * row], row,
                    &flipped[static_cast<std::size_t>(img.height - 1 - y) * row]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    const GLint wrap = t.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    switch (t.filter()) {
        case TextureFilter::Nearest:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            break;
        case TextureFilter::Linear:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            break;
        case TextureFilter::Mipmapped:
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            break;
    }
    t.glName = name;
    t.uploadedVersion = t.version();
    if (t.gpuOnly) t.releasePixels();
    return name;
}

void releaseTexture(std::uint32_t name) {
    if (name == 0) return;
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.live) s.released.push_back(name);
}

void collect() {
    State& s = state();
    std::vector<std::uint32_t> names;
    {
        std::lock_guard lock(s.mutex);
        names.swap(s.released);
    }
    if (s.live && !names.empty()) glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
}

void track(Texture& t) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.textures.insert(&t);
}

void untrack(Texture& t) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.textures.erase(&t);
}

void contextChanged(bool live) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Names from another context mean nothing in this one.
    for (Texture* t : s.textures) {
        t->glName = 0;
        t->uploadedVersion = 0;
    }
    s.released.clear();
    s.live = live;
}

}  // namespace engine::gpu
