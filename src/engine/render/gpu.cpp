#include "engine/render/gpu.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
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

/// The picture as 5-6-5 texels, bottom row first. A 4 x 4 ordered dither spreads each channel's
/// rounding, so smooth paint comes out grained like the rest of the art instead of banded.
std::vector<std::uint16_t> rgb565Flipped(const Image& img) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<std::uint16_t> out(static_cast<std::size_t>(img.width) * img.height);
    auto quantise = [](int v, int bits, int dither) {
        const int levels = (1 << bits) - 1;
        // v in 0..255 to 0..levels, nudged by the dither's share of one step.
        const int q = (v * levels * 16 + 255 * dither + 255 * 8) / (255 * 16);
        return std::clamp(q, 0, levels);
    };
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* src = &img.pixels[static_cast<std::size_t>(y) * img.width * 4];
        std::uint16_t* dst = &out[static_cast<std::size_t>(img.height - 1 - y) * img.width];
        for (int x = 0; x < img.width; ++x) {
            const int d = kBayer[y & 3][x & 3] - 8;
            const int r = quantise(src[x * 4], 5, d), g = quantise(src[x * 4 + 1], 6, d),
                      b = quantise(src[x * 4 + 2], 5, d);
            dst[x] = static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
        }
    }
    return out;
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
    if (t.format == TextureFormat::Rgb565) {
        const std::vector<std::uint16_t> packed = rgb565Flipped(img);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, img.width, img.height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                     packed.data());
    } else {
        std::vector<std::uint8_t> flipped(img.pixels.size());
        const std::size_t row = static_cast<std::size_t>(img.width) * 4;
        for (int y = 0; y < img.height; ++y)
            std::copy_n(&img.pixels[static_cast<std::size_t>(y) * row], row,
                        &flipped[static_cast<std::size_t>(img.height - 1 - y) * row]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
    }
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
