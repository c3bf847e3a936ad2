#pragma once
/// A picture in memory: RGBA, 8 bits a channel, rows from the top.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    Image() = default;
    Image(int w, int h, Color fill = Color(0, 0, 0, 0));
    bool empty() const { return width <= 0 || height <= 0; }
    /// Colour at (x, y), x from the left, y from the top; sRGB bytes as 0..1.
    Color at(int x, int y) const;
    void set(int x, int y, Color c);
    /// Writes a PNG; false on failure.
    bool savePng(const std::string& path) const;
    /// Reads a PNG from memory. An empty image, with a reason, when the bytes are not a PNG or
    /// a side is longer than maxSide pixels (checked before anything is decoded).
    static Image fromPng(std::string_view bytes, std::string* error = nullptr, int maxSide = 8192);
};

}  // namespace engine
