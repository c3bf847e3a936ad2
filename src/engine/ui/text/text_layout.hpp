#pragma once
/// Laying text out in a box: shaping, fallback across faces per run, wrapping, alignment, line
/// spacing and best fit. The result is resolution-free (interface units); drawing rasterises its
/// glyphs at whatever pixel size the screen needs.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/ui/text/fonts.hpp"
#include "engine/ui/text/rich_text.hpp"

namespace engine::ui {

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
    /// Em size in interface units.
    float size = 24;
    Color color{1, 1, 1, 1};
    bool bold = false;
    bool italic = false;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    /// Breaks lines at the box's width (at spaces; inside a word only when it alone is too wide).
    bool wrap = true;
    /// A factor on each face's natural line height.
    float lineSpacing = 1;
    bool richText = true;
    /// Shrinks the text, never below minSize, until it fits the box.
    bool bestFit = false;
    float minSize = 10;
    /// Drops the lines that fall below the box instead of letting them overflow.
    bool truncate = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// One glyph in place. `pen` is its origin on the baseline, from the box's top-left, y down.
struct PlacedGlyph {
    Face face = Face::Sans;
    bool slanted = false;
    std::uint32_t glyph = 0;
    float size = 0;
    Vec2 pen{0};
    Color color;
    /// The code point (index into the laid-out text) that starts its cluster.
    std::uint32_t cluster = 0;
};

struct TextLine {
    float top = 0, baseline = 0, height = 0;
    float left = 0, width = 0;
    std::uint32_t firstGlyph = 0, glyphCount = 0;
    std::uint32_t firstChar = 0, endChar = 0;
};

struct TextLayout {
    /// The code points laid out (rich-text tags removed).
    std::u32string text;
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    /// The box the text was laid out in (its unbounded sides replaced by the text's extent).
    Vec2 box{0};
    /// The extent of the text itself: widest line by the height of all lines.
    Vec2 size{0};
    /// The label's size after best fit (the style's size otherwise).
    float fontSize = 0;
    /// The text does not fit the box, even after best fit, or lines were truncated.
    bool overflowed = false;

    /// Where a caret before code point i stands: x, and the line's top and height (box space).
    struct Caret {
        float x = 0, top = 0, height = 0;
        int line = 0;
    };
    Caret caret(int charIndex) const;
    /// The code point index nearest a point in box space (a caret position, 0..text.size()).
    int charIndexAt(Vec2 p) const;

    std::vector<Caret> carets;  // text.size() + 1 entries
};

/// Lays rich text out in a box of `box` units; a side of 0 or less is unbounded.
TextLayout layoutText(const RichText& text, const TextStyle& style, Vec2 box,
                      const TextEngine& engine = TextEngine::get());
TextLayout layoutText(std::string_view utf8, const TextStyle& style, Vec2 box,
                      const TextEngine& engine = TextEngine::get());

}  // namespace engine::ui
