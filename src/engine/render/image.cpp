/*
 * Converts between float colours and the RGBA byte array of a picture in memory, and writes that
 * array out as a PNG.
 */
#include "engine/render/image.hpp"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {
// Rounds to the nearest step: 0.5 becomes 127.5, which goes up to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }
}  // namespace

Image::Image(int w, int h, Color fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    // A negative side was clamped to 0 above, so it gives an empty buffer.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const std::uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        std::copy(px, px + 4, pixels.begin() + static_cast<long>(i));
}

Color Image::at(int x, int y) const {
    // Reads outside the picture give transparent black, and `set` ignores writes there.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color(0, 0, 0, 0);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Image::set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

bool Image::savePng(const std::string& path) const {
    // `pixels` and the sides can be changed separately, and the writer would read past the end of
    // a short buffer.
    if (empty() || pixels.size() < static_cast<std::size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace engine
