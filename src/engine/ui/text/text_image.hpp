#pragma once
/// Text painted straight into a picture: signboards, posters, number plates. Sizes are pixels.
#include <string_view>

#include "engine/render/image.hpp"
#include "engine/ui/text/text_layout.hpp"

namespace engine::ui {

/// Paints rich text into `target` inside the box at `topLeft` (pixels, y down from the top row),
/// blending each glyph over what is there. A box side of 0 or less is unbounded.
void paintText(Image& target, Vec2 topLeft, Vec2 box, std::string_view text, const TextStyle& style);
/// Paints a finished layout at `topLeft`.
void paintLayout(Image& target, Vec2 topLeft, const TextLayout& layout);

/// A picture just big enough for the text and `padding` pixels round it, transparent elsewhere.
/// maxWidth > 0 wraps there.
Image renderText(std::string_view text, const TextStyle& style, float maxWidth = 0, int padding = 2);

/// Linear colour to sRGB bytes, as pictures store them.
std::uint8_t toSrgbByte(float linear);

}  // namespace engine::ui
