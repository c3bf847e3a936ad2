/*
 * Turns marked-up text into code points that each carry an index into a list of styles. The parser
 * walks the text once: a '<' that opens a recognised tag changes a stack of open tags, emits an
 * icon or copies a noparse block, and anything else is emitted as written. The style of each code
 * point is worked out from the whole stack, outermost tag first, so inner tags win or combine.
 * Colour and number parsing report failure by returning nothing, which is what makes a malformed
 * tag appear literally.
 */
#include "engine/ui/text/rich_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/ui/palette.hpp"
#include "engine/ui/text/icons.hpp"
#include "engine/ui/text/utf8.hpp"

namespace engine::ui {

namespace {

// A tag longer than this is never one: stops a stray '<' from scanning a whole chapter.
constexpr std::size_t kMaxTagLength = 64;

struct NamedColor {
    std::string_view name;
    std::uint32_t hex;
};
constexpr std::array kColorNames = {
    NamedColor{"white", 0xffffff},
    NamedColor{"black", 0x000000},
    NamedColor{"grey", 0x8a8f99},
    NamedColor{"gray", 0x8a8f99},
    NamedColor{"red", 0xe53935},
    NamedColor{"green", 0x43a047},
    NamedColor{"blue", 0x1e88e5},
    NamedColor{"yellow", 0xfdd835},
    NamedColor{"orange", 0xfb8c00},
    NamedColor{"marigold", palette::kMarigold},
    NamedColor{"gain", palette::kGain},
    NamedColor{"refusal", palette::kRefusal},
    NamedColor{"muted", palette::kTextMuted},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Eight digits at most, so the value cannot overflow 32 bits. There is no prefix handling: callers
// strip '#' or "U+" first.
std::optional<std::uint32_t> parseHex(std::string_view s) {
    if (s.empty() || s.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : s) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

// Folds ASCII letters only and ignores the locale; other bytes pass through unchanged.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// What one tag asks for.
struct Tag {
    enum Kind { Bold, Italic, Color, Size, Icon, NoParse } kind;
    bool closing = false;
    // Qualified because the enumerator `Color` hides the type's name inside this struct.
    engine::Color color;
    // Zero means no absolute size was given, in which case `sizeFactor` applies; `parseNumber`
    // refuses zero, so the two cases cannot be confused.
    float size = 0;
    float sizeFactor = 1;
    char32_t icon = 0;
};

std::optional<float> parseNumber(std::string_view s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be consumed, so "12px" fails. Writing the test as !(v > 0) turns away
    // NaN along with zero and negatives.
    if (ec != std::errc() || p != s.data() + s.size() || !(v > 0) || v > 1000) return std::nullopt;
    return v;
}

// Reads the inside of a tag (between '<' and '>'); nothing when it is not one we honour.
std::optional<Tag> readTag(std::string_view body) {
    Tag t{Tag::Bold};
    if (!body.empty() && body[0] == '/') {
        t.closing = true;
        body.remove_prefix(1);
    }
    std::string_view name = body, value;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // A closing tag may not carry a value, and an '=' must be followed by one: `</color=red>`,
        // `<b=>` and `<size="">` are all refused.
        if (t.closing || value.empty()) return std::nullopt;
    }
    const std::string n = lower(name);
    const bool hasValue = !value.empty();
    if (n == "b" && !hasValue) {
        t.kind = Tag::Bold;
    } else if (n == "i" && !hasValue) {
        t.kind = Tag::Italic;
    } else if (n == "noparse" && !hasValue) {
        t.kind = Tag::NoParse;
    } else if (n == "color") {
        t.kind = Tag::Color;
        if (!t.closing) {
            auto c = parseColor(value);
            if (!c) return std::nullopt;
            t.color = *c;
        }
    } else if (n == "size") {
        t.kind = Tag::Size;
        if (!t.closing) {
            if (!hasValue) return std::nullopt;
            if (value.back() == '%') {
                auto v = parseNumber(value.substr(0, value.size() - 1));
                if (!v) return std::nullopt;
                // "150%" becomes a factor of 1.5.
                t.sizeFactor = *v / 100.0f;
            } else {
                auto v = parseNumber(value);
                if (!v) return std::nullopt;
                t.size = *v;
            }
        }
    } else if (n == "icon" && !t.closing && hasValue) {
        t.kind = Tag::Icon;
        // Names are tried before hex because some are made of hex digits: `add` must give its
        // table entry, not 0xADD, which the range test below would refuse.
        if (auto c = iconCodepoint(value)) {
            t.icon = *c;
        } else {
            std::string_view v = value;
            if (v.size() > 2 && (v[0] == 'U' || v[0] == 'u') && v[1] == '+') v.remove_prefix(2);
            auto h = parseHex(v);
            if (!h || *h < 0xE000 || *h > 0x10FFFF) return std::nullopt;
            t.icon = static_cast<char32_t>(*h);
        }
    } else {
        return std::nullopt;
    }
    return t;
}

class Parser {
public:
    RichText out;

    void parse(std::u32string_view s) {
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == U'<') {
                const std::size_t close = s.find(U'>', i + 1);
                if (close != std::u32string_view::npos && close - i <= kMaxTagLength) {
                    std::string body;
                    bool ascii = true;
                    for (std::size_t k = i + 1; k < close; ++k) {
                        // An inner '<' disqualifies the outer one, so in "<b<i>" the "<b" is shown
                        // and `<i>` still works. Masking to seven bits loses nothing that matters,
                        // since `body` is used only when every character was ASCII.
                        if (s[k] >= 0x80 || s[k] == U'<') ascii = false;
                        body.push_back(static_cast<char>(s[k] & 0x7F));
                    }
                    if (ascii) {
                        // On success `apply` has moved `i` past the tag. On failure `i` is
                        // unchanged, so only the '<' is emitted and scanning resumes just after
                        // it.
                        if (auto tag = readTag(body); tag && apply(*tag, s, close + 1, i)) continue;
                    }
                }
            }
            emit(s[i]);
            ++i;
        }
    }

private:
    // Applies a tag found at [start, next); false to show it literally. May move `start` past a
    // whole <noparse> block.
    bool apply(const Tag& tag, std::u32string_view s, std::size_t next, std::size_t& start) {
        if (tag.kind == Tag::NoParse) {
            if (tag.closing) return false;
            // The end tag is matched exactly, in lower case, and nothing inside the block is read
            // as a tag. Without an end tag the block runs to the end of the text.
            const std::u32string_view endTag = U"</noparse>";
            std::size_t end = s.find(endTag, next);
            const std::size_t stop = end == std::u32string_view::npos ? s.size() : end;
            for (std::size_t k = next; k < stop; ++k) emit(s[k]);
            start = end == std::u32string_view::npos ? s.size() : end + endTag.size();
            return true;
        }
        if (tag.kind == Tag::Icon) {
            // An icon keeps the surrounding colour and size but drops bold and italic.
            SpanStyle st = current();
            st.icon = true;
            st.bold = st.italic = false;
            emitStyled(tag.icon, st);
            start = next;
            return true;
        }
        if (tag.closing) {
            // Closes the most recent open tag of its kind; with none open it is shown as written.
            auto it = std::find_if(stack_.rbegin(), stack_.rend(),
                                   [&](const Open& o) { return o.kind == tag.kind; });
            if (it == stack_.rend()) return false;
            // A reverse iterator's base is one past its element, so stepping once more first gives
            // the element itself. Tags may overlap: `</b>` after `<b><i>` removes the bold and
            // leaves the italic open.
            stack_.erase(std::next(it).base());
        } else {
            stack_.push_back({tag.kind, tag});
        }
        start = next;
        return true;
    }

    SpanStyle current() const {
        SpanStyle st;
        for (const Open& o : stack_) {
            switch (o.kind) {
                case Tag::Bold:
                    st.bold = true;
                    break;
                case Tag::Italic:
                    st.italic = true;
                    break;
                case Tag::Color:
                    st.color = o.tag.color;
                    break;
                case Tag::Size:
                    // An absolute size replaces whatever came before, while a percentage scales
                    // it. `<size=20><size=50%>` gives size 10; `<size=50%><size=50%>` gives factor
                    // 0.25; `<size=50%><size=20>` gives plain 20.
                    if (o.tag.size > 0) {
                        st.size = o.tag.size;
                        st.sizeFactor = 1;
                    } else if (st.size > 0) {
                        st.size *= o.tag.sizeFactor;
                    } else {
                        st.sizeFactor *= o.tag.sizeFactor;
                    }
                    break;
                default:
                    break;
            }
        }
        return st;
    }

    void emit(char32_t c) { emitStyled(c, current()); }

    // Every emitted code point goes through here, which keeps `text` and `styleOf` the same
    // length. Equal styles share one entry, and the cap on the list keeps each index within 16
    // bits.
    void emitStyled(char32_t c, const SpanStyle& st) {
        std::size_t idx = 0;
        auto it = std::find(out.styles.begin(), out.styles.end(), st);
        if (it == out.styles.end()) {
            // A label with thousands of distinct styles is not a label; fold the rest into the last.
            if (out.styles.size() < 0xFFFF) out.styles.push_back(st);
            idx = out.styles.size() - 1;
        } else {
            idx = static_cast<std::size_t>(it - out.styles.begin());
        }
        out.text.push_back(c);
        out.styleOf.push_back(static_cast<std::uint16_t>(idx));
    }

    struct Open {
        Tag::Kind kind;
        Tag tag;
    };
    std::vector<Open> stack_;
};

}  // namespace

std::optional<Color> parseColor(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s[0] == '#') {
        const std::string_view h = s.substr(1);
        if (h.size() != 6 && h.size() != 8) return std::nullopt;
        auto v = parseHex(h);
        if (!v) return std::nullopt;
        if (h.size() == 6) return Color::hex(*v);
        // With eight digits the last two are alpha: #ff000080 splits into ff0000 and 0x80 / 255,
        // about 0.5.
        return Color::hex(*v >> 8, static_cast<float>(*v & 0xFF) / 255.0f);
    }
    const std::string n = lower(s);
    for (const NamedColor& c : kColorNames)
        if (c.name == n) return Color::hex(c.hex);
    return std::nullopt;
}

RichText parseRichText(std::u32string_view text, bool markup) {
    if (!markup) {
        RichText r;
        r.text.assign(text.begin(), text.end());
        // Index 0 is the default style that every RichText starts with.
        r.styleOf.assign(text.size(), 0);
        return r;
    }
    Parser p;
    p.parse(text);
    // The move is spelled out because a member of a local is not moved implicitly on return.
    return std::move(p.out);
}

RichText parseRichText(std::string_view utf8, bool markup) { return parseRichText(decodeUtf8(utf8), markup); }

// Icons survive as their private-use code points, and noparse contents keep their angle brackets.
std::string stripRichText(std::string_view utf8) { return encodeUtf8(parseRichText(utf8).text); }

std::string escapeRichText(std::string_view utf8) {
    // A typed "</noparse>" would end the block early; a zero-width space inside it keeps it text.
    std::string body(utf8);
    // The insertion falls between '<' and '/', so the parser's exact search no longer matches
    // there. The search resumes beyond that '<' and so cannot find the same place twice.
    for (std::size_t at = body.find("</noparse>"); at != std::string::npos;
         at = body.find("</noparse>", at + 2))
        body.insert(at + 1, "\u200B");
    return "<noparse>" + body + "</noparse>";
}

}  // namespace engine::ui
