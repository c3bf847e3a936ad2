#pragma once
/// Painting by code: seeded noise and a canvas over part of a picture.
///
/// Colours handed to a canvas are sRGB values 0..1, as a painter picks them, not linear light.
#include <cstdint>
#include <functional>

#include "engine/math/math.hpp"
#include "engine/render/image.hpp"

namespace content::art {

/// A repeatable hash of a lattice point: 0..1.
float hash01(int x, int y, std::uint32_t seed);
/// Smooth value noise, 0..1, repeating every `period` lattice cells in x and y.
float valueNoise(float x, float y, int period, std::uint32_t seed);
/// Several octaves of value noise, 0..1, repeating every `period` cells of the first octave.
float fractalNoise(float x, float y, int period, int octaves, std::uint32_t seed);

/// Runs fn(0) .. fn(count - 1) on several threads and returns when all are done. Each call must
/// paint only its own part of a picture; the result is then the same as painting in order.
void paintInParallel(int count, const std::function<void(int)>& fn);

/// A painter's colour from 0xRRGGBB (sRGB, not linear).
engine::Color paintHex(std::uint32_t rgb, float alpha = 1);
engine::Color mix(engine::Color a, engine::Color b, float t);
engine::Color shadeBy(engine::Color c, float k);

/// A rectangle of an image to paint in, addressed in its own pixels (x right, y down).
class Canvas {
public:
    Canvas(engine::Image& image, int x, int y, int width, int height);
    /// The whole image.
    explicit Canvas(engine::Image& image);

    int width() const { return width_; }
    int height() const { return height_; }
    engine::Color get(int x, int y) const;
    /// Sets a pixel (ignored outside the canvas).
    void set(int x, int y, engine::Color c);
    /// Lays `c` over the pixel by its alpha times `coverage`.
    void blend(int x, int y, engine::Color c, float coverage = 1);
    void fill(engine::Color c);
    /// A filled rectangle from (x0, y0) up to, not including, (x1, y1), blended by alpha.
    void rect(int x0, int y0, int x1, int y1, engine::Color c);
    /// A rectangle outline `thickness` pixels wide.
    void frame(int x0, int y0, int x1, int y1, int thickness, engine::Color c);
    /// A filled ellipse, antialiased at its edge.
    void ellipse(float cx, float cy, float rx, float ry, engine::Color c);
    /// A line of width `w`, antialiased.
    void line(engine::Vec2 a, engine::Vec2 b, float w, engine::Color c);
    /// Repaints every pixel from its position and its current colour.
    void shade(const std::function<engine::Color(int x, int y, engine::Color current)>& fn);
    /// A sub-canvas (clipped to this one).
    Canvas sub(int x, int y, int width, int height) const;

private:
    engine::Image* image_;
    int x0_, y0_, width_, height_;
};

}  // namespace content::art
