#pragma once
/// Icon-font glyphs by name. The icon face addresses its glyphs by private-use code points; the
/// names here are the ones the game's screens use.
#include <optional>
#include <string_view>

namespace engine::ui {

/// The code point of a named icon ("home", "phone", "attach_money"...), or nothing.
std::optional<char32_t> iconCodepoint(std::string_view name);

/// The icon's code point as a UTF-8 string, ready to put in a label (empty when unknown).
std::string_view iconText(std::string_view name);

}  // namespace engine::ui
