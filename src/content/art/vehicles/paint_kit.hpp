#pragma once
/// Brushes for the small painted atlases of vehicles, goods and weapons: flat fills, soft
/// grain, rings, petals, stripes and blocky lettering, all drawn in sRGB bytes.
#include <string_view>

#include "content/art/vehicles/shape_kit.hpp"
#include "engine/render/image.hpp"

namespace content::art::thingkit {

/// An integer rectangle of pixels, x from the left and y from the top.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// Draws into an image; colours are given as 0xRRGGBB (sRGB) or as engine colours (linear).
class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fill = 0xffffff);

    engine::Image& image() { return image_; }
    /// The texture coordinates of a rectangle, pulled in by half a pixel so filtering stays inside.
    UvRect uv(PixelRect r) const;

    void fill(PixelRect r, std::uint32_t rgb, float alpha = 1);
    /// Vertical blend from `top` to `bottom`.
    void gradient(PixelRect r, std::uint32_t top, std::uint32_t bottom);
    /// Multiplies the pixels by a faint hashed grain (0.06: barely there).
    void grain(PixelRect r, float amount, std::uint32_t seed);
    void disc(PixelRect clip, float cx, float cy, float radius, std::uint32_t rgb, float alpha = 1);
    void ring(PixelRect clip, float cx, float cy, float radius, float thickness, std::uint32_t rgb);
    void ellipse(PixelRect clip, float cx, float cy, float rx, float ry, float angleDeg, std::uint32_t rgb,
                 float alpha = 1);
    void line(PixelRect clip, float x0, float y0, float x1, float y1, float width, std::uint32_t rgb,
              float alpha = 1);
    /// A flower of `petals` ellipses round a centre disc.
    void flower(PixelRect clip, float cx, float cy, float radius, int petals, std::uint32_t petal,
                std::uint32_t heart);
    /// Diagonal or straight bands across a rectangle.
    void stripes(PixelRect r, int period, int width, std::uint32_t rgb, bool diagonal);
    /// Capital letters, digits, space and a few marks in a 5x7 pixel face scaled by `scale`.
    void text(PixelRect clip, int x, int y, std::string_view s, int scale, std::uint32_t rgb);
    /// Width in pixels of `s` at `scale`.
    static int textWidth(std::string_view s, int scale);
    /// Text centred in a rectangle.
    void textCentered(PixelRect r, std::string_view s, int scale, std::uint32_t rgb);

private:
    void blend(int x, int y, std::uint32_t rgb, float alpha);
    engine::Image image_;
};

/// A linear engine colour from 0xRRGGBB.
inline engine::Color rgb(std::uint32_t hex) { return engine::Color::hex(hex); }

}  // namespace content::art::thingkit
