/*
 * Paints shop boards into equal slots of one atlas picture, builds the mesh that shows a slot, and
 * makes up what a board says. A board takes the next slot either by being painted at once or by
 * being reserved. Both ways end in the same slot painter, which lays ground, border, emblems,
 * lettering and grime in that order, drawing its choices from the board's own seed. Reserved
 * boards get their UVs straight away but stay white until the batch is painted, so that step has
 * to come before the picture is used.
 */
#include "content/art/town/signboard.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "content/art/town/atlas.hpp"
#include "content/art/town/paint.hpp"
#include "engine/math/random.hpp"

namespace content::art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Slots are at least 64 by 16 pixels. With the defaults, 2048 / 512 gives 4 columns and 2048 / 128
// gives 16 rows, so 64 boards fit. The picture starts as opaque white.
SignAtlas::SignAtlas(int width, int height, int slotWidth)
    : slotW_(std::max(64, slotWidth)), slotH_(std::max(16, slotWidth / 4)) {
    image_.width = width;
    image_.height = height;
    image_.pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
    columns_ = std::max(1, width / slotW_);
    rows_ = std::max(1, height / slotH_);
}

namespace {

struct Scheme {
    std::uint32_t ground, ink, accent;
};
// Sign-painters' favourites: strong grounds, a contrasting ink and an accent for the border.
constexpr std::array<Scheme, 8> kSchemes = {{
    {0xc0392b, 0xfff4d6, 0xf4c542},
    {0x1f5fa8, 0xffffff, 0xf4c542},
    {0x1e7a46, 0xfff7e0, 0xe8543a},
    {0xf4c542, 0x9b1b1b, 0x1f5fa8},
    {0xfaf6ea, 0xb3202a, 0x1f5fa8},
    {0x2c2c54, 0xffd86b, 0xe86f5a},
    {0xe86f2c, 0xffffff, 0x2a4d8f},
    {0x6b2a8a, 0xfff0c0, 0x3fb07a},
}};

// Counts UTF-8 code points by skipping continuation bytes, which have the form 10xxxxxx. Bengali
// letters take three bytes, so counting bytes would make a line look three times too long.
int codePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

// Letter-like strokes for when no type is at hand: a Bengali line hangs from its headline bar,
// an English line stands on its baseline.
void strokes(Canvas& c, const PixelBox& box, std::string_view text, Color ink, bool bengali,
             std::uint32_t seed) {
    // At least 1, because the count divides the box width below; at most 40, so that a long line
    // still gets strokes of some width.
    const int n = std::clamp(codePoints(text), 1, 40);
    const float h = box.height * 0.78f;
    // Letters share the width but are never wider than three quarters of their height. For 10
    // English letters in a 344 by 58 box, h is 45.2 and the advance is min(34.4, 33.9) = 33.9, so
    // 9 fit in nine tenths of the width and 9 are drawn. Bengali vowel signs are code points of
    // their own, so there 10 code points give 6 letters.
    const float advance = std::min(box.width / static_cast<float>(n) * (bengali ? 1.6f : 1.0f), h * 0.75f);
    const int letters = std::max(1, static_cast<int>(box.width * 0.9f / advance));
    const int shown = std::min(letters, bengali ? std::max(1, n * 2 / 3) : n);
    const float total = advance * shown;
    const float x0 = box.x + (box.width - total) / 2, top = box.y + (box.height - h) / 2;
    const float stroke = std::max(1.5f, h * 0.14f);
    if (bengali)
        c.rect(static_cast<int>(x0), static_cast<int>(top), static_cast<int>(x0 + total),
               static_cast<int>(top + stroke), ink);
    for (int i = 0; i < shown; ++i) {
        const float lx = x0 + advance * i + advance * 0.12f, lw = advance * 0.76f;
        const float r = hash01(i, 3, seed);
        if (bengali) {
            c.line({lx + lw * 0.2f, top}, {lx + lw * 0.2f, top + h * (0.6f + 0.3f * r)}, stroke, ink);
            c.ellipse(lx + lw * 0.55f, top + h * 0.55f, lw * 0.32f, h * 0.24f, ink);
            c.ellipse(lx + lw * 0.55f, top + h * 0.55f, lw * 0.32f - stroke, h * 0.24f - stroke,
                      hash01(i, 5, seed) > 0.5f ? Color(0, 0, 0, 0) : ink);
            if (r > 0.7f) c.line({lx + lw * 0.9f, top}, {lx + lw * 0.9f, top + h}, stroke, ink);
        } else {
            // One random number shapes the letter: there is always a left stem, and r decides the
            // rest. At r = 0.2 it gets a top bar and a middle bar, like an F; at r = 0.8 a full
            // right stem and a bottom bar, like a U.
            c.line({lx, top + h}, {lx, top}, stroke, ink);
            if (r < 0.4f) c.line({lx, top}, {lx + lw, top}, stroke, ink);
            if (r > 0.3f)
                c.line({lx + lw, top + h}, {lx + lw, top + h * (r > 0.7f ? 0.0f : 0.5f)}, stroke, ink);
            c.line({lx, top + h * (r > 0.5f ? 1.0f : 0.5f)}, {lx + lw, top + h * (r > 0.5f ? 1.0f : 0.5f)},
                   stroke, ink);
        }
    }
}

// Both ways of lettering take the box in pixels of the whole atlas, so `c` must be a canvas over
// the whole image. An empty painter, or one that returns false, leads to strokes; an empty line or
// box draws nothing.
void lettering(engine::Image& img, Canvas& c, const PixelBox& box, std::string_view text, Color ink,
               bool bengali, std::uint32_t seed, const TextPainter& painter) {
    if (text.empty() || box.width <= 0 || box.height <= 0) return;
    if (painter && painter(img, box, text, ink)) return;
    strokes(c, box, text, ink, bengali, seed);
}

}  // namespace

UvRect SignAtlas::paint(const SignText& text, std::uint32_t seed, SignStyle style,
                        const TextPainter& painter) {
    // Checked before the counter moves, so a full atlas throws without changing anything.
    if (used_ >= capacity()) throw std::length_error("sign atlas is full");
    const Board b{text, seed, style, used_++};
    paintSlot(b, painter);
    return slotUv(b.slot);
}

UvRect SignAtlas::reserve(const SignText& text, std::uint32_t seed, SignStyle style) {
    if (used_ >= capacity()) throw std::length_error("sign atlas is full");
    // The board keeps its own copy of the text, so the caller's may go before the batch is
    // painted. The counter is shared with `paint`, so the two can be mixed without two boards
    // getting one slot.
    reserved_.push_back({text, seed, style, used_++});
    return slotUv(reserved_.back().slot);
}

void SignAtlas::paintReserved(const TextPainter& painter) {
    std::mutex lettering;
    // The shaped type comes from one font cache: its calls take turns.
    TextPainter oneAtATime;
    // Without a painter the wrapper stays empty too, which is what sends `lettering` to its
    // strokes.
    if (painter)
        oneAtATime = [&](engine::Image& target, const PixelBox& box, std::string_view utf8, Color ink) {
            std::lock_guard<std::mutex> lock(lettering);
            return painter(target, box, utf8, ink);
        };
    // Boards have separate slots and their own random generators, so the order in which threads
    // finish does not alter the picture. The work must be done before this call returns: it refers
    // to the local mutex and to `reserved_`, which is emptied next.
    paintInParallel(static_cast<int>(reserved_.size()),
                    [&](int i) { paintSlot(reserved_[static_cast<std::size_t>(i)], oneAtATime); });
    reserved_.clear();
}

// Pixel rows run down while v runs up, hence the 1 minus. In the default atlas slot 5 is column 1,
// row 1: u 0.25 to 0.5 and v 0.875 to 0.9375. One texel is then taken off each side so that
// filtering does not pull in the neighbouring boards.
UvRect SignAtlas::slotUv(int slot) const {
    const int sx = (slot % columns_) * slotW_, sy = (slot / columns_) * slotH_;
    const float u0 = static_cast<float>(sx) / image_.width,
                u1 = static_cast<float>(sx + slotW_) / image_.width;
    const float v1 = 1 - static_cast<float>(sy) / image_.height,
                v0 = 1 - static_cast<float>(sy + slotH_) / image_.height;
    const float du = 1.0f / image_.width, dv = 1.0f / image_.height;
    return {{u0 + du, v0 + dv}, {u1 - du, v1 - dv}};
}

void SignAtlas::paintSlot(const Board& b, const TextPainter& painter) {
    const SignText& text = b.text;
    const std::uint32_t seed = b.seed;
    SignStyle style = b.style;
    const int slot = b.slot;
    const int sx = (slot % columns_) * slotW_, sy = (slot / columns_) * slotH_;
    engine::Random rng(seed * 2654435761u + 11u);
    // The numbers 1 to 3 are Painted, Tin and Banner, so this relies on the order of the enum. The
    // draw happens only for `FromSeed`, so naming a style can also change which scheme the same
    // seed picks.
    if (style == SignStyle::FromSeed) style = static_cast<SignStyle>(rng.intRange(1, 3));
    const Scheme sc =
        kSchemes[static_cast<std::size_t>(rng.intRange(0, static_cast<int>(kSchemes.size()) - 1))];
    const Color ground = paintHex(sc.ground), ink = paintHex(sc.ink), accent = paintHex(sc.accent);
    Canvas board(image_, sx, sy, slotW_, slotH_);
    const int W = slotW_, H = slotH_;
    // The layout below is measured for a board 128 pixels high; k scales it to the real slot
    // height.
    const float k = static_cast<float>(H) / 128.0f;

    // The ground: a flat painted board, white tin with a coloured band, or a printed banner.
    board.shade([&](int x, int y, Color) {
        Color col = ground;
        // On a 128 pixel board, rows 0 to 20 and 108 to 127 keep the ground colour and the rest is
        // white tin.
        if (style == SignStyle::Tin) col = y < H * 0.16f || y > H * 0.84f ? ground : paintHex(0xf7f3e8);
        if (style == SignStyle::Banner) col = mix(ground, shadeBy(ground, 0.55f), static_cast<float>(y) / H);
        const float n = fractalNoise(x / (18 * k), y / (18 * k), 64, 3, seed);
        // Sun-faded towards the top, with the grain of the paint.
        col = mix(col, paintHex(0xfff8e8), 0.08f * (1 - static_cast<float>(y) / H));
        return shadeBy(col, 0.93f + 0.1f * n);
    });
    // Tin boards are lettered in their band's colour, unless that band is too pale to read on
    // the white tin: then in the scheme's ink.
    const auto light = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    // An ink must be at least 0.35 darker than the tin to be used. The near-white ground 0xfaf6ea
    // fails that, so its scheme letters in the red 0xb3202a; if both fail, a much darkened ground
    // is used.
    const float tin = light(paintHex(0xf7f3e8));
    const Color tinInk =
        tin - light(ground) >= 0.35f ? ground : (tin - light(ink) >= 0.35f ? ink : shadeBy(ground, 0.3f));
    const Color inkUsed = style == SignStyle::Tin ? tinInk : ink;
    board.frame(0, 0, W, H, std::max(2, static_cast<int>(5 * k)), accent);
    board.frame(static_cast<int>(8 * k), static_cast<int>(8 * k), W - static_cast<int>(8 * k),
                H - static_cast<int>(8 * k), std::max(1, static_cast<int>(1.5f * k)), shadeBy(accent, 0.9f));
    // Emblems at both ends: a ring with a dot, as painters add for luck or trade.
    const float er = 30 * k;
    // Three discs painted over one another: accent, a hole in the background colour, then the dot.
    // They reach from 12k to 72k, clear of the text, which starts at 84k.
    for (float ex : {42 * k, W - 42 * k}) {
        board.ellipse(ex, H / 2.0f, er, er, accent);
        board.ellipse(ex, H / 2.0f, er * 0.72f, er * 0.72f,
                      style == SignStyle::Tin ? paintHex(0xf7f3e8) : ground);
        board.ellipse(ex, H / 2.0f, er * 0.35f, er * 0.35f, inkUsed);
    }
    const int textX = static_cast<int>(84 * k), textW = W - 2 * textX;
    const bool both = !text.bengali.empty() && !text.english.empty();
    const PixelBox bn{sx + textX, sy + static_cast<int>(14 * k), textW,
                      static_cast<int>((both ? 58 : 80) * k)};
    const PixelBox en{sx + textX, sy + static_cast<int>((both ? 72 : 24) * k), textW,
                      static_cast<int>((both ? 30 : 64) * k)};
    const PixelBox sm{sx + textX + textW / 5, sy + static_cast<int>(104 * k), textW * 3 / 5,
                      static_cast<int>(14 * k)};
    Canvas whole(image_);
    lettering(image_, whole, bn, text.bengali, inkUsed, true, seed + 1, painter);
    // English on its own moves up into the taller first box, 80 high instead of 30.
    lettering(image_, whole, text.bengali.empty() ? bn : en, text.english, inkUsed, false, seed + 2, painter);
    lettering(image_, whole, sm, text.small, shadeBy(inkUsed, 0.9f), false, seed + 3, painter);
    // Grime from the street below and a few rust runs on tin.
    board.shade([&](int x, int y, Color cur) {
        // Runs after the lettering so that the dirt covers the letters too. It begins at 60% of
        // the height and grows to at most a fifth of the noise value at the bottom edge.
        const float dirt = fractalNoise(x / (30 * k), y / (30 * k), 64, 3, seed + 9);
        float t = std::max(0.0f, (static_cast<float>(y) / H - 0.6f)) * 0.5f * dirt;
        // The noise is read with y fixed at 0, so a whole column passes or fails together, which
        // makes vertical streaks that strengthen downwards.
        if (style == SignStyle::Tin && fractalNoise(x / (4 * k), 0, 256, 2, seed + 10) > 0.7f)
            t += 0.25f * static_cast<float>(y) / H;
        return mix(cur, paintHex(0x5a4a3a), t);
    });
}

Model buildSignboard(const UvRect& face, Vec2 size, std::uint32_t seed, bool brackets) {
    engine::Random rng(seed * 40503u + 7u);
    MeshBuilder b("signboard");
    const float w = std::max(size.x, 0.2f), h = std::max(size.y, 0.1f), t = 0.05f;
    const float f = std::min(0.06f, h * 0.1f);
    const Vec3 lo(-w / 2, -h / 2, 0), hi(w / 2, h / 2, t);
    // The board's face on the sign surface, its edges and back as painted wood or tin.
    b.setSurface(Surface::Sign);
    // The face sits 5 mm in front of the box, whose own front is left out below, so the two never
    // fight for depth.
    b.panel(Vec3(-w / 2, -h / 2, -0.005f), Vec3(w, 0, 0), Vec3(0, h, 0), face);
    b.setSurface(Surface::Opaque);
    b.setColor(Color::hex(rng.chance(0.5f) ? 0x5a4632 : 0x7a7a74));
    const UvRect plain = cellUv(Cell::Grain);
    b.box(lo, hi, plain, kAllFaces & ~kFaceNegZ);
    // A thin frame standing proud of the face.
    b.box(Vec3(-w / 2 - f, h / 2, -0.03f), Vec3(w / 2 + f, h / 2 + f, t), plain);
    b.box(Vec3(-w / 2 - f, -h / 2 - f, -0.03f), Vec3(w / 2 + f, -h / 2, t), plain, kAllFaces, 0.8f);
    // The side strips stop at the board's top and bottom, where the other two strips run past the
    // corners, so no corner is built twice.
    b.box(Vec3(-w / 2 - f, -h / 2, -0.03f), Vec3(-w / 2, h / 2, t), plain);
    b.box(Vec3(w / 2, -h / 2, -0.03f), Vec3(w / 2 + f, h / 2, t), plain);
    Model m;
    if (brackets) {
        b.setColor(Color::hex(0x3a3a38));
        for (float x : {-w * 0.35f, w * 0.35f}) {
            b.box(Vec3(x - 0.02f, h / 2 - 0.04f, t), Vec3(x + 0.02f, h / 2, 0.45f), cellUv(Cell::RustMetal));
            const Vec3 diag[] = {Vec3(x, -h / 2 + 0.05f, t), Vec3(x, h / 2 - 0.04f, 0.45f)};
            b.tube(diag, 0.012f, 0.012f, 4, cellUv(Cell::RustMetal));
        }
    }
    // The size is the clamped board without its frame, so it may be larger than what was asked
    // for.
    m.anchors.push_back({"sign", Vec3(0, 0, -0.005f), Vec3(0, 0, -1), Vec2(w, h)});
    m.near = b.buildShared();
    return m;
}

SignText shopSignText(std::string_view trade, std::uint32_t seed) {
    struct Entry {
        const char* trade;
        SignText text;
    };
    static const std::array<Entry, 18> kNames = {{
        {"tea", {"আড্ডা চা ঘর", "Adda Tea Stall", "Open 6 am"}},
        {"tea", {"মামার চা", "Mamar Cha", "Tea - Singara - Biscuit"}},
        {"grocer", {"মুদি ভাণ্ডার", "Mudi Bhandar", "Rice - Dal - Oil"}},
        {"grocer", {"সাথী স্টোর", "Sathi Store", "Mob 01711-204586"}},
        {"tailor", {"রূপসী টেইলার্স", "Rupashi Tailors", "Ladies & Gents"}},
        {"pharmacy", {"জীবন ফার্মেসী", "Jibon Pharmacy", "Open 24 hours"}},
        {"pharmacy", {"সেবা মেডিকেল হল", "Seba Medical Hall", "Mob 01819-337120"}},
        {"hardware", {"খানপুর হার্ডওয়্যার", "Khanpura Hardware", "Paint - Pipe - Tools"}},
        {"sweets", {"মিষ্টিমুখ", "Mishtimukh Sweets", "Doi - Rosogolla"}},
        {"sweets", {"নবরস মিষ্টান্ন", "Nobo Ros Sweets", "Since 1982"}},
        {"mobile", {"মোবাইল পয়েন্ট", "Mobile Point", "Recharge - Repair"}},
        {"mobile", {"ডিজিটাল জোন", "Digital Zone", "Flexiload here"}},
        {"cloth", {"বস্ত্র বিতান", "Bostro Bitan", "Sari - Lungi - Panjabi"}},
        {"cloth", {"নকশী ফ্যাশন", "Nokshi Fashion", "Mob 01552-918340"}},
        {"general", {"নূর এন্টারপ্রাইজ", "Noor Enterprise", "All goods here"}},
        {"general", {"ভাই ভাই স্টোর", "Bhai Bhai Store", "Mob 01911-475202"}},
        {"general", {"মা জননী ভান্ডার", "Ma Jononi Bhandar", "Wholesale & Retail"}},
        {"general", {"নিউ খানপুর স্টোর", "New Khanpura Store", "Since 1995"}},
    }};
    std::vector<const Entry*> matches;
    for (const Entry& e : kNames)
        if (trade == e.trade) matches.push_back(&e);
    // The fallback needs at least one "general" entry in the table, or the modulo below would
    // divide by zero.
    if (matches.empty())
        for (const Entry& e : kNames)
            if (std::string_view(e.trade) == "general") matches.push_back(&e);
    // The same trade and seed give the same shop: "tea" has two entries, so seed 7 takes index 1,
    // Mamar Cha. A trade with one entry ignores the seed.
    return matches[seed % matches.size()]->text;
}

}  // namespace content::art
