/*
 * Paints laid-out text into an RGBA byte image on the CPU. Text given as a string passes through
 * layoutText first, and paintLayout then rasterises each placed glyph and blends it pixel by
 * pixel. renderText measures the layout before it creates its image, so one layout decides both
 * the picture's size and what is drawn in it.
 */
#include "engine/ui/text/text_image.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// The clamp keeps the result within a byte whatever comes in. Linear 0.5 takes the power branch,
// gives about 0.735 and is stored as 188.
std::uint8_t toSrgbByte(float c) {
    c = clamp01(c);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(s * 255.0f));
}

void paintLayout(Image& target, Vec2 topLeft, const TextLayout& layout) {
    const TextEngine& engine = TextEngine::get();
    for (const PlacedGlyph& g : layout.glyphs) {
        // The size in the key is a whole number from 1 to 512: a glyph laid out at 17.6 is
        // rasterised at 18, while its pen keeps the spacing of 17.6.
        const GlyphKey key{g.face, g.slanted,
                           static_cast<std::uint16_t>(std::clamp(std::lround(g.size), 1L, 512L)), g.glyph};
        const GlyphBitmap bm = engine.rasterize(key);
        if (bm.width == 0) continue;
        // The pen snaps to a whole pixel before the bitmap's bearings apply. bm.top is subtracted
        // because it counts upwards from the baseline, while image rows count downwards.
        const int ox = static_cast<int>(std::lround(topLeft.x + g.pen.x)) + bm.left;
        const int oy = static_cast<int>(std::lround(topLeft.y + g.pen.y)) - bm.top;
        const std::uint8_t cr = toSrgbByte(g.color.r), cg = toSrgbByte(g.color.g), cb = toSrgbByte(g.color.b);
        for (int y = 0; y < bm.height; ++y) {
            const int ty = oy + y;
            if (ty < 0 || ty >= target.height) continue;
            for (int x = 0; x < bm.width; ++x) {
                const int tx = ox + x;
                if (tx < 0 || tx >= target.width) continue;
                const float a =
                    bm.coverage[static_cast<std::size_t>(y * bm.width + x)] / 255.0f * clamp01(g.color.a);
                if (a <= 0) continue;
                std::uint8_t* p =
                    target.pixels.data() + (static_cast<std::size_t>(ty) * target.width + tx) * 4;
                // "Over" with straight alpha, so text on a transparent picture keeps its colour.
                const float da = p[3] / 255.0f;
                // Since a is above 0 here, oa is too, and mix can divide by it. With a and da both
                // 0.5, oa is 0.75 and the glyph's colour gets two thirds of the weight.
                const float oa = a + da * (1 - a);
                auto mix = [&](std::uint8_t src, std::uint8_t dst) {
                    return static_cast<std::uint8_t>(std::lround((src * a + dst * da * (1 - a)) / oa));
                };
                p[0] = mix(cr, p[0]);
                p[1] = mix(cg, p[1]);
                p[2] = mix(cb, p[2]);
                p[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
            }
        }
    }
}

void paintText(Image& target, Vec2 topLeft, Vec2 box, std::string_view text, const TextStyle& style) {
    paintLayout(target, topLeft, layoutText(text, style, box));
}

Image renderText(std::string_view text, const TextStyle& style, float maxWidth, int padding) {
    TextStyle s = style;
    // The height is left unbounded, so layout.box.y comes back as the text's own height. A
    // positive maxWidth comes back unchanged as box.x.
    const TextLayout layout = layoutText(text, s, {maxWidth, 0});
    const int w = static_cast<int>(std::ceil(layout.box.x)) + 2 * padding;
    const int h = static_cast<int>(std::ceil(layout.box.y)) + 2 * padding;
    // Empty text without padding measures zero wide, and the image still gets a side of one pixel.
    Image img(std::max(w, 1), std::max(h, 1), Color(style.color.r, style.color.g, style.color.b, 0));
    // The transparent pixels carry the text colour, so a filtered edge does not darken.
    const std::uint8_t fill[3] = {toSrgbByte(style.color.r), toSrgbByte(style.color.g),
                                  toSrgbByte(style.color.b)};
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = fill[0];
        img.pixels[i + 1] = fill[1];
        img.pixels[i + 2] = fill[2];
        img.pixels[i + 3] = 0;
    }
    paintLayout(img, {static_cast<float>(padding), static_cast<float>(padding)}, layout);
    return img;
}

}  // namespace engine::ui
