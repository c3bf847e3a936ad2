/*
 * Supplies a painter that sets one line of sign text with the UI text renderer and blends it into
 * the middle of a box in the target image. It returns false before touching the target if the box
 * is 4 pixels or less either way or the text renders to nothing.
 */
#include "content/scenes/city/sign_lettering.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/text/text_image.hpp"

namespace content::city {

namespace {

// Undoes the sRGB curve for one channel in 0 to 1, with the straight segment near black.
float linearOf(float srgb) {
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

engine::Image setLine(std::string_view utf8, float size, engine::Color ink) {
    engine::ui::TextStyle style;
    style.size = size;
    style.bold = true;
    style.richText = false;
    style.wrap = false;
    style.color = engine::Color(linearOf(ink.r), linearOf(ink.g), linearOf(ink.b), 1);
    return engine::ui::renderText(utf8, style, 0, 1);
}

}  // namespace

art::TextPainter shapedSignPainter() {
    return [](engine::Image& target, const art::PixelBox& box, std::string_view utf8, engine::Color ink) {
        if (box.width <= 4 || box.height <= 4) return false;
        // Set at the box's height, then again smaller if the line is too long for it.
        float size = box.height * 0.8f;
        engine::Image line = setLine(utf8, size, ink);
        if (line.empty()) return false;
        const float fit = std::min(static_cast<float>(box.width) / line.width,
                                   static_cast<float>(box.height) / line.height);
        if (fit < 1) {
            // A box 200 by 40 starts at size 32. If the line comes out 400 by 40, fit is 0.5 and
            // the size becomes 32 * 0.5 * 0.97 = 15.52, the 0.97 leaving a little slack.
            size *= fit * 0.97f;
            line = setLine(utf8, size, ink);
            if (line.empty()) return false;
        }
        const int x0 = box.x + (box.width - line.width) / 2, y0 = box.y + (box.height - line.height) / 2;
        for (int y = 0; y < line.height; ++y) {
            const int ty = y0 + y;
            // Rows and columns outside the target are skipped, so a box overhanging the image
            // cannot write past its pixels.
            if (ty < 0 || ty >= target.height) continue;
            for (int x = 0; x < line.width; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= target.width) continue;
                const std::uint8_t* s = &line.pixels[(static_cast<std::size_t>(y) * line.width + x) * 4];
                std::uint8_t* d = &target.pixels[(static_cast<std::size_t>(ty) * target.width + tx) * 4];
                const int a = s[3];
                if (a == 0) continue;
                // Mixes colour by the glyph's coverage and leaves the target's own alpha as it
                // was.
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a)) / 255);
            }
        }
        return true;
    };
}

}  // namespace content::city
