#pragma once
/// UTF-8 in and out. Text that arrives from files, players and the network may be broken: every
/// malformed byte becomes U+FFFD, so nothing downstream has to check.
#include <string>
#include <string_view>

namespace engine::ui {

inline constexpr char32_t kReplacementChar = 0xFFFD;

/// Decodes UTF-8; each invalid, truncated, overlong or surrogate sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
/// Encodes code points as UTF-8; values that are not scalar values become U+FFFD.
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t c);
/// Code points in a UTF-8 text, counting each malformed byte as one.
int utf8Length(std::string_view text);

}  // namespace engine::ui
