/*
 * Runs text through the real fonts and checks each stage on the way to pixels: shaping into
 * glyphs, breaking into lines, fitting to a box, packing glyphs into an atlas and painting them
 * into an image. Widths and heights are mostly measured first and then used to choose the box, so
 * the expected values do not depend on exact font metrics. A box side of 0 means no limit in that
 * direction. Tops are measured downwards from the top of the box.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/text/glyph_atlas.hpp"
#include "engine/ui/text/icons.hpp"
#include "engine/ui/text/text_image.hpp"
#include "engine/ui/text/text_layout.hpp"
#include "engine/ui/text/utf8.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

TextStyle style(float size = 20) {
    TextStyle s;
    s.size = size;
    return s;
}

// Collects the fonts that the glyphs were taken from, which shows how the text was split among
// them.
std::set<Face> facesUsed(const TextLayout& l) {
    std::set<Face> out;
    for (auto& g : l.glyphs) out.insert(g.face);
    return out;
}

}  // namespace

TEST(TextShaping, BengaliFormsConjunctsAndReordersVowelSigns) {
    // ক্ষ (ka + virama + ssa) is one conjunct glyph; কি puts the i-sign before the consonant.
    const std::string conjunct = "\u0995\u09CD\u09B7";
    const TextLayout a = layoutText(conjunct, style(), {0, 0});
    ASSERT_FALSE(a.glyphs.empty());
    // Three characters must give fewer than three glyphs, which only happens if the font's joining
    // rules were applied.
    EXPECT_LT(a.glyphs.size(), 3u);
    EXPECT_EQ(facesUsed(a), std::set<Face>{Face::Bengali});
    // Glyph 0 is the font's mark for a missing character.
    for (auto& g : a.glyphs) EXPECT_NE(g.glyph, 0u) << "no tofu";

    const TextLayout ki = layoutText("\u0995\u09BF", style(), {0, 0});
    ASSERT_EQ(ki.glyphs.size(), 2u);
    EXPECT_LT(ki.glyphs[0].pen.x, ki.glyphs[1].pen.x);
    // The first glyph drawn is the vowel sign, though it comes second in the text: one cluster.
    EXPECT_EQ(ki.glyphs[0].cluster, ki.glyphs[1].cluster);

    const std::string stop = "\u09B8\u09CD\u099F\u09AA \u0996\u09BE\u09A8\u09AA\u09C1\u09B0";  // স্টপ খানপুর
    const TextLayout w = layoutText(stop, style(), {0, 0});
    EXPECT_EQ(w.lines.size(), 1u);
    // The text has eleven code points, and the joined letters at its start make the glyph count
    // smaller.
    EXPECT_LT(w.glyphs.size(), decodeUtf8(stop).size());
}

TEST(TextShaping, MixedScriptsFallBackPerRun) {
    const TextLayout l = layoutText("Tea \u099A\u09BE <icon=local_cafe> 10", style(), {0, 0});
    const std::set<Face> faces = facesUsed(l);
    EXPECT_TRUE(faces.count(Face::Sans));
    EXPECT_TRUE(faces.count(Face::Bengali));
    EXPECT_TRUE(faces.count(Face::Icons));
    // A wrong choice of font for any run would show up here as a missing glyph.
    for (auto& g : l.glyphs) EXPECT_NE(g.glyph, 0u);
    // Bold and italic pick the real faces; Bengali italic is slanted by the rasteriser.
    const TextLayout b = layoutText("<b>Go</b> <i>now</i> <i>\u0995</i>", style(), {0, 0});
    EXPECT_TRUE(facesUsed(b).count(Face::SansBold));
    EXPECT_TRUE(facesUsed(b).count(Face::SansItalic));
    // The last glyph is the Bengali letter. It is marked as slanted instead of coming from an
    // italic face.
    EXPECT_TRUE(b.glyphs.back().slanted);
}

TEST(TextShaping, EveryNamedIconHasAGlyph) {
    const TextEngine& e = TextEngine::get();
    for (const char* name :
         {"home", "phone", "settings", "attach_money", "wallet", "local_cafe", "directions_car",
          "shopping_cart", "star", "lock", "radio", "bed", "local_police", "map"}) {
        auto c = iconCodepoint(name);
        // Must stop the test on failure, because the next line reads the value.
        ASSERT_TRUE(c) << name;
        EXPECT_TRUE(e.hasGlyph(Face::Icons, *c)) << name;
    }
}

TEST(TextLayoutWrap, BreaksAtSpacesAndCutsOverlongWords) {
    const TextStyle s = style(20);
    const TextLayout one = layoutText("Deliver the passenger", s, {0, 0});
    ASSERT_EQ(one.lines.size(), 1u);
    // The natural width of the whole text is the yardstick for the narrower boxes below.
    const float full = one.size.x;

    const TextLayout wrapped = layoutText("Deliver the passenger", s, {full * 0.6f, 0});
    ASSERT_EQ(wrapped.lines.size(), 2u);
    // Lines are character ranges into the laid-out text, with endChar one past the last character.
    // The range starts at the word itself, so the space at the break is not carried over.
    EXPECT_EQ(encodeUtf8(wrapped.text.substr(wrapped.lines[1].firstChar,
                                             wrapped.lines[1].endChar - wrapped.lines[1].firstChar)),
              "passenger");
    for (auto& line : wrapped.lines) EXPECT_LE(line.width, full * 0.6f);
    EXPECT_GT(wrapped.lines[1].top, wrapped.lines[0].top);

    // A single word wider than the box is cut between letters rather than overflowing.
    const TextLayout cut = layoutText("Supercalifragilistic", s, {60, 0});
    EXPECT_GT(cut.lines.size(), 2u);
    // The half unit allows for rounding where the word is cut.
    for (auto& line : cut.lines) EXPECT_LE(line.width, 60.5f);

    // Without wrapping it stays on one line and is marked as overflowing.
    TextStyle nowrap = s;
    nowrap.wrap = false;
    const TextLayout over = layoutText("Deliver the passenger", nowrap, {full * 0.6f, 0});
    EXPECT_EQ(over.lines.size(), 1u);
    EXPECT_TRUE(over.overflowed);

    // Hard breaks and empty lines each take a line.
    EXPECT_EQ(layoutText("a\n\nb\n", s, {0, 0}).lines.size(), 4u);

    // Bengali wraps at its spaces too.
    const std::string bn = "\u0986\u09AE\u09BE\u09B0 \u09A6\u09CB\u0995\u09BE\u09A8 \u0996\u09CB\u09B2\u09BE";
    // Laid out once without a limit to learn its width, then again at 70% of it, which forces
    // exactly one break.
    const TextLayout bw = layoutText(bn, s, {layoutText(bn, s, {0, 0}).size.x * 0.7f, 0});
    EXPECT_EQ(bw.lines.size(), 2u);
}

TEST(TextLayoutAlign, HorizontalAndVerticalAlignmentAndLineSpacing) {
    TextStyle s = style(20);
    const Vec2 box{300, 200};
    const float w = layoutText("Wallet", s, {0, 0}).size.x;
    struct Case {
        HAlign h;
        VAlign v;
        float left;
        // Share of the spare height that ends up above the line: 0 at the top, 0.5 in the middle,
        // 1 at the bottom.
        float topFactor;
    };
    const float h1 = layoutText("Wallet", s, {0, 0}).size.y;
    for (const Case& c :
         {Case{HAlign::Left, VAlign::Top, 0, 0}, Case{HAlign::Center, VAlign::Middle, (300 - w) / 2, 0.5f},
          Case{HAlign::Right, VAlign::Bottom, 300 - w, 1}}) {
        s.hAlign = c.h;
        s.vAlign = c.v;
        const TextLayout l = layoutText("Wallet", s, box);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_NEAR(l.lines[0].left, c.left, 0.01f);
        // The spare height is what the box has beyond the text, 200 - h1.
        EXPECT_NEAR(l.lines[0].top, (200 - h1) * c.topFactor, 0.01f);
    }
    // The loop left its last alignment in the style, so it is set up afresh.
    s = style(20);
    // The first line starts at 0, so the top of the second one is the distance between lines, and
    // that is what the spacing factor multiplies.
    const float single = layoutText("a\nb", s, {0, 0}).lines[1].top;
    s.lineSpacing = 1.5f;
    EXPECT_NEAR(layoutText("a\nb", s, {0, 0}).lines[1].top, single * 1.5f, 0.01f);
}

TEST(TextLayoutFit, BestFitShrinksToTheLargestSizeThatFits) {
    TextStyle s = style(40);
    s.bestFit = true;
    s.minSize = 8;
    const Vec2 box{200, 60};
    const TextLayout l = layoutText("Buy the rickshaw and earn fares", s, box);
    EXPECT_LT(l.fontSize, 40);
    EXPECT_GE(l.fontSize, 8);
    EXPECT_FALSE(l.overflowed);
    EXPECT_LE(l.size.y, 60.01f);
    // One size larger would not have fitted.
    TextStyle bigger = s;
    // Fitting is switched off so that the size is taken as given.
    bigger.bestFit = false;
    bigger.size = l.fontSize + 1;
    const TextLayout b = layoutText("Buy the rickshaw and earn fares", bigger, box);
    // Being too tall or too wide is enough to prove that the chosen size was the largest one.
    EXPECT_TRUE(b.size.y > 60 || b.size.x > 200);
    // Text that fits keeps its size; text that cannot fit stops at the minimum and says so.
    EXPECT_EQ(layoutText("Go", s, box).fontSize, 40);
    s.minSize = 30;
    const TextLayout tight = layoutText("Buy the rickshaw and earn fares at every stop", s, box);
    EXPECT_EQ(tight.fontSize, 30);
    EXPECT_TRUE(tight.overflowed);
}

TEST(TextLayoutFit, TruncateDropsLinesBelowTheBox) {
    TextStyle s = style(20);
    s.truncate = true;
    const TextLayout l = layoutText("one\ntwo\nthree\nfour", s, {200, 60});
    // Three lines do not fit into 60 units, as a line at size 20 is taller than 20. The dropped
    // ones still count as overflow.
    EXPECT_EQ(l.lines.size(), 2u);
    EXPECT_TRUE(l.overflowed);
}

TEST(TextLayoutCaret, CaretsFollowTheCharacters) {
    const TextLayout l = layoutText("ab cd\nef", style(20), {0, 0});
    // Eight characters, the line break among them, have nine caret places: one before each and one
    // at the end.
    ASSERT_EQ(l.carets.size(), 9u);
    for (int i = 1; i <= 5; ++i) EXPECT_GT(l.caret(i).x, l.caret(i - 1).x);
    // The break is character 5, so place 6 is the first one on the second line.
    EXPECT_EQ(l.caret(6).line, 1);
    EXPECT_EQ(l.caret(6).x, 0);
    // A point just right of a caret picks that caret, as it is nearer than the next one.
    EXPECT_EQ(l.charIndexAt({l.caret(3).x + 1, 5}), 3);
    // Far to the right of a line the answer stays at that line's end.
    EXPECT_EQ(l.charIndexAt({1000, l.lines[1].top + 2}), 8);
    // Even empty text needs a place to show the caret.
    EXPECT_EQ(layoutText("", style(), {0, 0}).carets.size(), 1u);
}

TEST(TextRobustness, BrokenInputNeverCrashes) {
    for (const std::string& s :
         {std::string("\xff\xfe<b"), std::string("<color=#zzzzzz>\xe0\xa6"), std::string(1, '\0'),
          std::string("\t\r\x01"), std::string(3000, 'x'), std::string("<size=999>big")}) {
        const TextLayout l = layoutText(s, style(), {100, 100});
        // Whatever the input, there is at least one line, so callers may read the first without
        // checking.
        EXPECT_GE(l.lines.size(), 1u);
    }
    // The replacement character has a glyph, so broken text shows as visible marks.
    const TextLayout r = layoutText(
        "a\xff"
        "b",
        style(), {0, 0});
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_NE(r.glyphs[1].glyph, 0u);
}

TEST(Fonts, MissingFileNamesTheDebianPackage) {
    EXPECT_EQ(loadSystemFonts(), "");
    FontConfig c = FontConfig::system();
    // Only one face gets a bad path, so the error has to be about that face.
    c.files[static_cast<int>(Face::Bengali)].path = "/nonexistent/NotoSansBengali-Regular.ttf";
    try {
        TextEngine e(c);
        FAIL() << "expected FontMissing";
    } catch (const FontMissing& e) {
        // The message should tell the reader what to install as well as which font is missing.
        EXPECT_NE(std::string(e.what()).find("fonts-noto-core"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("bengali"), std::string::npos) << e.what();
    }
    c = FontConfig::system();
    c.files[static_cast<int>(Face::Icons)].path = "/nonexistent/icons.ttf";
    EXPECT_THROW(
        {
            try {
                TextEngine e(c);
            } catch (const FontMissing& e) {
                EXPECT_NE(std::string(e.what()).find("fonts-material-design-icons-iconfont"),
                          std::string::npos);
                // Passed on after the message has been checked, so that EXPECT_THROW sees the
                // exception too.
                throw;
            }
        },
        FontMissing);
}

TEST(GlyphAtlasTest, GrowsAndKeepsEarlierGlyphs) {
    // Starts 128 wide and 64 high, and may grow to a height of 256.
    GlyphAtlas atlas(TextEngine::get(), 128, 64, 256);
    const GlyphKey first{Face::Sans, false, 24, 36};
    const AtlasGlyph a = atlas.glyph(first);
    ASSERT_GT(a.width, 0);
    for (std::uint32_t g = 40; g < 140; ++g) atlas.glyph({Face::Sans, false, 24, g});
    EXPECT_GT(atlas.height(), 64);
    const AtlasGlyph again = atlas.glyph(first);
    // Growing must not move glyphs that are already placed, since positions handed out earlier are
    // still in use.
    EXPECT_EQ(again.x, a.x);
    EXPECT_EQ(again.y, a.y);
    // The texture takes on the grown size when the atlas is flushed.
    atlas.flush();
    EXPECT_EQ(atlas.texture()->height(), atlas.height());
    // Past the largest size the atlas starts afresh rather than failing.
    const auto gen = atlas.generation();
    for (std::uint32_t g = 40; g < 400; ++g) atlas.glyph({Face::Sans, false, 48, g});
    // A new generation means that earlier positions no longer hold, so anyone who kept some must
    // ask for them again.
    EXPECT_GT(atlas.generation(), gen);
    EXPECT_LE(atlas.height(), 256);
}

TEST(TextImage, PaintsBengaliAndEnglishSignboardText) {
    TextStyle s = style(48);
    s.color = Color(1, 1, 1, 1);
    Image img = renderText("\u0996\u09BE\u09A8\u09AA\u09C1\u09B0 Khanpura", s);
    ASSERT_GT(img.width, 200);
    int inked = 0;
    // Starts at 3 and steps by 4 to look at the alpha bytes only. Above 128 a pixel counts as
    // mostly covered.
    for (std::size_t i = 3; i < img.pixels.size(); i += 4) inked += img.pixels[i] > 128;
    EXPECT_GT(inked, 500);
    // Painting over an opaque board keeps it opaque and changes the pixels under the glyphs.
    Image board(400, 100, Color(0.6f, 0.2f, 0.1f, 1));
    s.color = Color(1, 0.9f, 0.3f, 1);
    paintText(board, {10, 10}, {380, 80}, "TEA \u099A\u09BE", s);
    int changed = 0;
    for (std::size_t i = 0; i < board.pixels.size(); i += 4) {
        EXPECT_EQ(board.pixels[i + 3], 255);
        // Looks at green: the board has 0.2, about 51, and the text 0.9, about 230. A value over
        // 100 therefore means that a glyph was painted there.
        changed += board.pixels[i + 1] > 100;
    }
    EXPECT_GT(changed, 300);
    // The pictures are written only when the variable names a folder, so that a person can look at
    // them. The checks above do not depend on it.
    if (const char* dir = std::getenv("KHANPURA_UI_PICTURES")) {
        img.savePng(std::string(dir) + "/text_render.png");
        board.savePng(std::string(dir) + "/text_board.png");
    }
}
