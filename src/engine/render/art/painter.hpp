#pragma once
/// Paints textures in code: fills, gradients, shapes, noise, blur and the wall patterns the town
/// is made of (brick, plaster, stains). Colours are linear, as everywhere in the engine; the
/// picture is kept in linear floats while painting and written out as sRGB bytes by `image`.
///
/// Coordinates are pixels, x from the left and y from the top, as in the resulting `Image`.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/image.hpp"

namespace engine::art {

/// Draws text into a picture (the interface module's glyph rasteriser registers itself here):
/// white glyphs with coverage in alpha, `pixelHeight` tall.
using TextRasterizer = std::function<Image(std::string_view utf8, int pixelHeight, bool bold)>;
void setTextRasterizer(TextRasterizer fn);

enum class TextAlign { Left, Center, Right };

class Painter {
public:
    Painter(int width, int height, Color fill = Color(1, 1, 1, 1));
    int width() const { return w_; }
    int height() const { return h_; }

    void fill(Color c);
    /// From colour a at point pa to b at point pb, constant across.
    void linearGradient(Vec2 pa, Color a, Vec2 pb, Color b);
    void verticalGradient(Color top, Color bottom) { linearGradient({0, 0}, top, {0, float(h_)}, bottom); }
    /// Rectangle x, y, w, h (pixels from the top left), blended by the colour's alpha.
    void rect(Rect r, Color c);
    void roundedRect(Rect r, float radius, Color c);
    void circle(Vec2 centre, float radius, Color c);
    /// A line with round ends.
    void line(Vec2 a, Vec2 b, float width, Color c);
    /// Only the edge of a rectangle, `width` thick.
    void frame(Rect r, float width, Color c);

    /// Perlin noise blended over the picture: multiplies brightness by 1 +/- amount, at a
    /// feature size of `scale` pixels, tiling across the edges.
    void noise(float scale, float amount, int octaves = 4, int seed = 0);
    /// Noise that mixes towards a colour where it is high (moss, dirt, faded patches).
    void noiseTint(float scale, Color tint, float coverage, int seed = 0);
    /// Box blur of this radius in pixels (three passes, close to a Gaussian).
    void blur(int radius);

    // --- wall patterns --------------------------------------------------------------------
    /// Bricks in running bond: brick size in pixels, mortar width, and a spread of colours.
    void bricks(Vec2 brickSize, float mortar, Color brick, Color mortarColor, float variation = 0.12f,
                int seed = 1);
    /// Plaster: soft blotches around the base colour and fine grain.
    void plaster(Color base, float variation = 0.08f, int seed = 2);
    /// Rain stains: dark streaks running down from the top and a grimy band at the bottom.
    void stains(Color dirt, float amount = 0.5f, int seed = 3);
    /// Planks across (shutters, boats, doors): lines every `spacing` pixels.
    void planks(float spacing, Color seam, bool vertical = false);

    /// Draws a picture at (x, y), scaled to (w, h) when given, multiplied by tint.
    void draw(const Image& src, Rect where, Color tint = Color(1, 1, 1, 1));
    /// Draws text through the registered rasteriser, fitted inside the rectangle; false (and
    /// nothing drawn) when none is registered.
    bool text(std::string_view utf8, Rect box, Color color, TextAlign align = TextAlign::Center,
              bool bold = false);

    Color at(int x, int y) const;
    /// The painted picture as sRGB bytes.
    Image image() const;

private:
    void blend(int x, int y, Color c, float coverage);
    int w_, h_;
    std::vector<Vec4> px_;
};

}  // namespace engine::art
