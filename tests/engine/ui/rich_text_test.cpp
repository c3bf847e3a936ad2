/*
 * Checks how marked-up text is split into the characters to show and a style for each of them, and
 * how UTF-8 is decoded and encoded underneath. Styles are looked up by position in the shown text,
 * where tags take no room. Bad input is never refused: markup that cannot be understood stays
 * visible as typed, and bytes that are not UTF-8 turn into replacement characters.
 */
#include <gtest/gtest.h>

#include "engine/ui/text/icons.hpp"
#include "engine/ui/text/rich_text.hpp"
#include "engine/ui/text/utf8.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// Turns the shown characters back into UTF-8, so they can be compared with ordinary string
// literals.
std::string plain(const RichText& r) { return encodeUtf8(r.text); }

}  // namespace

TEST(RichText, TagsStyleTheirSpans) {
    const RichText r =
        parseRichText("a<b>b<i>c</i></b><color=#ff0000>d</color><size=40>e</size><size=50%>f</size>");
    EXPECT_EQ(plain(r), "abcdef");
    EXPECT_FALSE(r.styleAt(0).bold);
    EXPECT_TRUE(r.styleAt(1).bold);
    EXPECT_TRUE(r.styleAt(2).bold && r.styleAt(2).italic);
    ASSERT_TRUE(r.styleAt(3).color);
    EXPECT_EQ(*r.styleAt(3).color, Color::hex(0xff0000));
    EXPECT_FALSE(r.styleAt(3).bold);
    // A plain number sets the size itself, while a percentage only sets a factor, 50% giving 0.5.
    EXPECT_EQ(r.styleAt(4).size, 40);
    EXPECT_FLOAT_EQ(r.styleAt(5).sizeFactor, 0.5f);
}

TEST(RichText, NestedSameTagsCloseInnermostFirst) {
    const RichText r = parseRichText("<color=red>a<color=gain>b</color>c</color>d");
    EXPECT_EQ(plain(r), "abcd");
    EXPECT_EQ(*r.styleAt(0).color, *parseColor("red"));
    EXPECT_EQ(*r.styleAt(1).color, *parseColor("gain"));
    // The closing tag names no colour, so it can only end the innermost one. The outer red then
    // applies again to "c".
    EXPECT_EQ(*r.styleAt(2).color, *parseColor("red"));
    EXPECT_FALSE(r.styleAt(3).color);
}

TEST(RichText, MalformedMarkupShowsLiterally) {
    struct Case {
        const char* in;
        const char* shown;
    };
    // Pairs markup with the text that must appear. An accepted tag vanishes, a rejected one stays
    // letter for letter, and inside noparse even valid tags are plain text.
    const Case cases[] = {
        {"<b>bold", "bold"},                                     // never closed: runs to the end
        {"a</b>b", "a</b>b"},                                    // closed with nothing open
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},  // bad colour: its close has nothing open
        {"<color=nosuch>x", "<color=nosuch>x"},
        {"<size=-3>x", "<size=-3>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"<wave>x</wave>", "<wave>x</wave>"},
        {"a < b and c > d", "a < b and c > d"},
        {"5 <", "5 <"},
        {"<", "<"},
        {"<>", "<>"},
        {"</>", "</>"},
        {"<b=1>x", "<b=1>x"},
        {"<icon=nosuch>", "<icon=nosuch>"},
        {"<icon=41>", "<icon=41>"},  // not an icon code point
        {"<noparse><b>x</b></noparse>y", "<b>x</b>y"},
        {"<noparse>open", "open"},
    };
    for (const Case& c : cases) {
        const RichText r = parseRichText(c.in);
        EXPECT_EQ(plain(r), c.shown) << c.in;
        // Every shown character needs its style entry, also when tags were rejected, or looking up
        // a style by position would go wrong.
        EXPECT_EQ(r.styleOf.size(), r.text.size()) << c.in;
    }
}

TEST(RichText, IconTagsByNameOrCode) {
    const RichText r = parseRichText("<icon=home> Home <icon=e0cd><icon=U+E8B8>");
    // Three icons of one character each plus the six characters of " Home ", which puts the last
    // two icons at 7 and 8.
    ASSERT_EQ(r.text.size(), 9u);
    EXPECT_EQ(r.text[0], *iconCodepoint("home"));
    EXPECT_TRUE(r.styleAt(0).icon);
    EXPECT_FALSE(r.styleAt(1).icon);
    // Codes are hexadecimal, in either case, with or without the U+ prefix.
    EXPECT_EQ(r.text[7], 0xe0cdu);
    EXPECT_EQ(r.text[8], 0xe8b8u);
    EXPECT_FALSE(iconCodepoint("no_such_icon"));
    EXPECT_EQ(decodeUtf8(iconText("phone")), std::u32string(1, 0xe0cd));
}

TEST(RichText, MarkupOffAndEscapingKeepTextAsTyped) {
    EXPECT_EQ(plain(parseRichText("<b>x</b>", false)), "<b>x</b>");
    // Holds the very tag that ends a noparse span, the one thing that could break out of the
    // escaping.
    const std::string typed = "Rahim's <b>shop</noparse>";
    // A zero-width space after the "<" keeps that tag from being recognised. It stays in the shown
    // text but takes no visible room.
    EXPECT_EQ(plain(parseRichText(escapeRichText(typed))), "Rahim's <b>shop<\u200B/noparse>");
    EXPECT_EQ(stripRichText("<b>Wallet</b> <color=gain>+50</color>"), "Wallet +50");
}

TEST(Utf8, MalformedBytesBecomeReplacementChars) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Each byte that cannot be used gives one replacement character, so a broken sequence of three
    // bytes yields three. The literal with \xff is split because a following "b" would be read as
    // part of the hex escape.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xe0\xa6\x95", U"\u0995"},  // Bengali ka
        {"a\xff"
         "b",
         U"a\uFFFDb"},                                      // byte that never leads
        {"\xe0\xa6", U"\uFFFD\uFFFD"},                      // cut short
        {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong slash
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past the last plane
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.in), c.out);
        // The length must agree with decoding for broken input too, counting the replacement
        // characters.
        EXPECT_EQ(utf8Length(c.in), static_cast<int>(c.out.size()));
    }
    EXPECT_EQ(encodeUtf8(U"\u0995x\U0001F600"), "\xe0\xa6\x95x\xf0\x9f\x98\x80");
    // Half of a surrogate pair is no character by itself, so it is written as the bytes of U+FFFD.
    EXPECT_EQ(encodeUtf8(std::u32string(1, 0xD800)), "\xef\xbf\xbd");
}
