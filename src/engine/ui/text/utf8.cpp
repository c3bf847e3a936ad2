/*
 * Converts between UTF-8 bytes and code points, checking validity in both directions. decodeUtf8
 * and utf8Length both step through the input with decodeOne, so the length agrees with the number
 * of code points decoded. A malformed sequence costs one byte and yields one replacement
 * character, after which decoding resumes at the very next byte.
 */
#include "engine/ui/text/utf8.hpp"

namespace engine::ui {

namespace {

// Length of the sequence a lead byte starts, and the bits it carries; 0 for a byte that cannot lead.
int sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    // Bytes 0xC0 and 0xC1 could only begin overlong two-byte forms. Refusing them here is why
    // decodeOne tests only the longer forms.
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// Decodes one sequence at i; advances i by the bytes consumed (at least one).
char32_t decodeOne(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    const int n = sequenceLength(b0);
    if (n == 1) {
        ++i;
        return b0;
    }
    // The length is checked before any continuation byte is read, so a sequence cut off at the end
    // of the text stays within bounds.
    if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
        ++i;
        return kReplacementChar;
    }
    // The mask keeps the lead byte's payload. For E2 82 AC it leaves 2, and the loop builds 0x82
    // and then 0x20AC.
    char32_t c = b0 & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacementChar;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are all refused.
    const bool overlong = (n == 3 && c < 0x800) || (n == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return kReplacementChar;
    }
    i += static_cast<std::size_t>(n);
    return c;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point uses at least one byte, so this reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(decodeOne(text, i));
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so the replacement takes the three-byte branch.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // 0xE9 becomes C3 A9: the top bits go into the lead byte and the low six into the
        // continuation byte.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

int utf8Length(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) decodeOne(text, i);
    return n;
}

}  // namespace engine::ui
