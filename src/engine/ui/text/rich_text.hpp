#pragma once
/// Rich text: the markup labels understand, turned into plain code points with a style each.
///
/// Tags: <b> </b>, <i> </i>, <color=#rrggbb> <color=#rrggbbaa> <color=name> </color>,
/// <size=N> <size=N%> </size>, <icon=name> or <icon=e88a> (one icon glyph, no closing tag), and
/// <noparse> ... </noparse> (everything inside shown as written). Colour names: white, black,
/// grey, red, green, blue, yellow, orange, marigold, gain, refusal, muted.
///
/// Anything else that looks like a tag (an unknown name, a bad value, a closing tag with nothing
/// open, a '<' never closed) is shown literally, so a typo is visible rather than swallowed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"

namespace engine::ui {

/// How one stretch of text differs from the label's own style.
struct SpanStyle {
    bool bold = false;
    bool italic = false;
    bool icon = false;
    std::optional<Color> color;
    /// An absolute size in interface units; 0 keeps the label's size.
    float size = 0;
    /// A factor on the label's size (from <size=N%>), applied when size is 0.
    float sizeFactor = 1;
    friend bool operator==(const SpanStyle&, const SpanStyle&) = default;
};

struct RichText {
    std::u32string text;
    /// One index into styles per code point of text.
    std::vector<std::uint16_t> styleOf;
    /// styles[0] is always the default style.
    std::vector<SpanStyle> styles{SpanStyle{}};

    const SpanStyle& styleAt(std::size_t i) const { return styles[styleOf[i]]; }
};

/// Parses markup. With markup off the text is taken as it is, every code point in the default style.
RichText parseRichText(std::u32string_view text, bool markup = true);
RichText parseRichText(std::string_view utf8, bool markup = true);

/// A colour by rich-text name or #rrggbb / #rrggbbaa, or nothing.
std::optional<Color> parseColor(std::string_view s);

/// The text with every tag the parser would honour removed (what a player sees).
std::string stripRichText(std::string_view utf8);

/// Puts text inside <noparse> so that whatever a player typed shows as typed.
std::string escapeRichText(std::string_view utf8);

}  // namespace engine::ui
