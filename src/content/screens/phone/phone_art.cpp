/*
 * Paints the phone's pictures in code, with no image files: the wallpaper, two radio logos, the
 * video thumbnails and a view of the town. Each public function makes a Painter, lays shapes down
 * from back to front, and ends in sprite(), which turns the pixels into a texture. The helpers
 * draw into the caller's Painter and keep no state, so the order of calls is the order of the
 * layers. Nothing is cached here: a second call paints a second texture. Positions are in pixels,
 * with y growing downwards.
 */
#include "content/screens/phone/phone_art.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/art/painter.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/text/text_image.hpp"

namespace content::phone_art {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::art::Painter;

namespace {

// At the default of 2 pixels per unit, a logo 256 pixels wide measures 128 units. Clamping keeps
// the linear filter from mixing in the opposite edge at the borders.
engine::ui::SpritePtr sprite(const Painter& p, float pixelsPerUnit = 2) {
    auto texture = std::make_shared<engine::Texture>(p.image(), engine::TextureFilter::Linear,
                                                     engine::TextureWrap::Clamp);
    return engine::ui::Sprite::whole(std::move(texture), engine::Vec4(0), pixelsPerUnit);
}

/// A band of colour that grows from nothing at y0 to `c` at y1, blended over what is there.
void glow(Painter& p, float y0, float y1, Color c) {
    // The alpha climbs row by row: in the wallpaper, from 420 to 760 with 0.55, row 590 is halfway
    // and gets 0.275. When y1 is not greater than y0 the loop does not run, so the division never
    // meets a zero height.
    for (float y = y0; y < y1; y += 1)
        p.rect({0, y, float(p.width()), 1}, c.withAlpha(c.a * (y - y0) / (y1 - y0)));
}

/// A filled triangle, row by row.
void triangle(Painter& p, Vec2 a, Vec2 b, Vec2 c, Color colour) {
    const float top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
    for (float y = std::floor(top); y <= bottom; y += 1) {
        float lo = 1e9f, hi = -1e9f;
        const Vec2 edges[3][2] = {{a, b}, {b, c}, {c, a}};
        for (const auto& e : edges) {
            const Vec2 p0 = e[0], p1 = e[1];
            // Rows are sampled at their middle, y + 0.5. Edges that miss that height are left out,
            // and so are level edges, which would divide by zero below; the other two sides then
            // give the row's ends.
            if ((y + 0.5f < std::min(p0.y, p1.y)) || (y + 0.5f > std::max(p0.y, p1.y)) || p0.y == p1.y)
                continue;
            // For the play mark (284,143), (284,161), (299,152), row 147 is sampled at 147.5. The
            // upright side gives 284 and the upper slope 291.5, so the row is 7.5 wide.
            const float x = p0.x + (y + 0.5f - p0.y) / (p1.y - p0.y) * (p1.x - p0.x);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        if (hi > lo) p.rect({lo, y, hi - lo, 1}, colour);
    }
}

/// Text painted into the picture, centred on a point.
void text(Painter& p, std::string_view words, Vec2 centre, float size, Color colour, bool bold = true) {
    engine::ui::TextStyle style;
    style.size = size;
    style.bold = bold;
    style.wrap = false;
    style.color = colour;
    const engine::Image img = engine::ui::renderText(words, style);
    if (img.empty()) return;
    p.draw(img,
           {centre.x - img.width * 0.5f, centre.y - img.height * 0.5f, float(img.width), float(img.height)},
           colour);
}

/// A row of town roofs against the sky, from the left edge to the right, standing on `ground`.
void skyline(Painter& p, float ground, float scale, Color colour, int seed) {
    float x = 0;
    // The seed fixes the whole row of roofs, so a picture comes out the same at each call. The
    // unsigned type matters: the products here and in next() wrap round, which is defined for it
    // but not for signed numbers.
    std::uint32_t r = static_cast<std::uint32_t>(seed) * 2654435761u;
    auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return static_cast<float>(r >> 8) / 16777216.0f;
    };
    while (x < static_cast<float>(p.width())) {
        // Widths run from 28 to 74 and heights from 40 to 150, times scale. Scale must be above
        // zero, or x would not advance and the loop would not end. Three numbers are drawn per
        // roof, so an extra next() call changes the roofs that follow.
        const float w = (28 + next() * 46) * scale, h = (40 + next() * 110) * scale;
        p.rect({x, ground - h, w - 2 * scale, h}, colour);
        // A water tank or a stair head on some roofs.
        if (next() > 0.55f) p.rect({x + w * 0.3f, ground - h - 10 * scale, 12 * scale, 10 * scale}, colour);
        x += w;
    }
}

/// A cat sitting, seen from behind or the side: body, head and two ears.
void cat(Painter& p, Vec2 at, float size, Color fur) {
    // The point given is the centre of the body, not the feet: the cat reaches 0.55 of size below
    // it and 1.28 above it, at the ear tips. In the rickshaw picture, at 78 with size 22, the body
    // ends at 90.1, about 4 below the bench's top at 86.
    p.circle({at.x, at.y}, size * 0.55f, fur);
    p.circle({at.x, at.y - size * 0.75f}, size * 0.36f, fur);
    triangle(p, {at.x - size * 0.34f, at.y - size * 0.9f}, {at.x - size * 0.1f, at.y - size * 1.0f},
             {at.x - size * 0.3f, at.y - size * 1.28f}, fur);
    triangle(p, {at.x + size * 0.34f, at.y - size * 0.9f}, {at.x + size * 0.1f, at.y - size * 1.0f},
             {at.x + size * 0.3f, at.y - size * 1.28f}, fur);
    p.line({at.x + size * 0.45f, at.y + size * 0.35f}, {at.x + size * 0.95f, at.y - size * 0.2f},
           size * 0.14f, fur);
}

/// A plate seen from above with food heaped on it.
void plate(Painter& p, Vec2 at, float r, Color food, Color garnish) {
    p.circle(at, r, Color::hex(0xf4efe6));
    p.circle(at, r * 0.82f, Color::hex(0xdcd4c6));
    p.circle(at, r * 0.7f, food);
    for (int i = 0; i < 9; ++i) {
        // The angle steps by 2.4 radians while the distance cycles through five values from 0 to
        // 0.45 r, which scatters the bits without a random source. The farthest ends at 0.53 r,
        // inside the food's 0.7 r.
        const float a = static_cast<float>(i) * 2.4f,
                    d = r * 0.45f * std::sqrt(static_cast<float>(i % 5) / 4.0f);
        p.circle({at.x + std::cos(a) * d, at.y + std::sin(a) * d}, r * 0.08f, garnish);
    }
}

/// A little wooden boat with its boatman, sitting on the water line `y`.
void boat(Painter& p, float cx, float y, float w, Color c) {
    p.line({cx - w * 0.5f, y - w * 0.12f}, {cx + w * 0.5f, y - w * 0.12f}, w * 0.1f, c);
    triangle(p, {cx - w * 0.55f, y - w * 0.18f}, {cx + w * 0.55f, y - w * 0.18f}, {cx, y}, c);
    p.circle({cx - w * 0.05f, y - w * 0.22f}, w * 0.17f, c);
    p.line({cx + w * 0.22f, y - w * 0.2f}, {cx + w * 0.22f, y - w * 0.52f}, w * 0.035f, c);
    p.circle({cx + w * 0.22f, y - w * 0.56f}, w * 0.05f, c);
    p.line({cx + w * 0.32f, y - w * 0.6f}, {cx + w * 0.05f, y + w * 0.2f}, w * 0.02f, c);
}

}  // namespace

engine::ui::SpritePtr wallpaper() {
    Painter p(480, 900);
    p.verticalGradient(Color::hex(0x1b1740), Color::hex(0xf08a5d));
    glow(p, 420, 760, Color::hex(0xffb36b, 0.55f));
    // A few early stars and the moon.
    for (int i = 0; i < 40; ++i) {
        // Multiples wrapped by fmod scatter the stars the same way each time: star 4 gives 550, so
        // its x is 70, and its y is 285.2. The y stays under 300, which keeps the stars above the
        // roofs.
        const float x = std::fmod(static_cast<float>(i) * 137.5f, 480),
                    y = std::fmod(static_cast<float>(i) * 71.3f, 300);
        p.circle({x, y}, i % 7 == 0 ? 1.8f : 1.1f, Color(1, 1, 1, 0.55f));
    }
    p.circle({410, 290}, 26, Color::hex(0xfff3d6));
    skyline(p, 730, 1.2f, Color::hex(0x3b2448), 3);
    skyline(p, 760, 1.5f, Color::hex(0x24152f), 9);
    // The river with the town's lights in it.
    p.rect({0, 760, 480, 140}, Color::hex(0x1c1530));
    for (int i = 0; i < 26; ++i) {
        const float x = std::fmod(static_cast<float>(i) * 53.0f, 470),
                    y = 772 + std::fmod(static_cast<float>(i) * 29.0f, 120);
        p.rect({x, y, 16 + static_cast<float>(i % 4) * 8, 2}, Color::hex(0xffb36b, 0.5f));
    }
    boat(p, 150, 832, 80, Color::hex(0x120c1a));
    return sprite(p, 1.5f);
}

engine::ui::SpritePtr vantxLogo() {
    Painter p(256, 256, Color(0, 0, 0, 0));
    p.circle({128, 128}, 124, Color::hex(0x2a0f4a));
    p.circle({128, 128}, 112, Color::hex(0x7b2ff7));
    p.circle({128, 128}, 100, Color::hex(0xc13cf0));
    p.circle({128, 128}, 96, Color::hex(0x3a1068));
    // Sound waves either side of the letters.
    for (int i = 0; i < 3; ++i) {
        const float w = 6, x = 40 + i * 12.0f, h = 26 + i * 18.0f;
        p.line({x, 128 - h * 0.5f}, {x, 128 + h * 0.5f}, w, Color::hex(0x3fd0c9));
        p.line({256 - x, 128 - h * 0.5f}, {256 - x, 128 + h * 0.5f}, w, Color::hex(0x3fd0c9));
    }
    text(p, "VX", {128, 118}, 84, Color::hex(0xffffff));
    text(p, "92.4 FM", {128, 182}, 26, Color::hex(0xffd166));
    return sprite(p);
}

engine::ui::SpritePtr deshLogo() {
    Painter p(256, 256, Color(0, 0, 0, 0));
    p.circle({128, 128}, 124, Color::hex(0x0c3b2e));
    p.circle({128, 128}, 112, Color::hex(0x1f8a5b));
    p.circle({128, 128}, 104, Color::hex(0xf6e7c1));
    // Sunset, river and a boat inside the roundel.
    p.circle({128, 120}, 40, Color::hex(0xf2a93b));
    // The river fills the roundel's lower part row by row, so it keeps to the circle.
    for (int y = 140; y < 186; ++y) {
        // This is half the width of the radius 104 disc at the row: 103.3 at y 140 and 87 at y
        // 185. dy stays between 12 and 57, so the root never gets a negative number.
        const float dy = static_cast<float>(y) - 128, half = std::sqrt(104.0f * 104.0f - dy * dy);
        p.rect({128 - half, static_cast<float>(y), 2 * half, 1}, Color::hex(0x2c7a9c));
    }
    for (int i = 0; i < 4; ++i) p.rect({66 + i * 32.0f, 156 + (i % 2) * 12.0f, 22, 3}, Color::hex(0xbfe3f0));
    boat(p, 128, 148, 92, Color::hex(0x1d2b24));
    text(p, "DESH FM", {128, 208}, 28, Color::hex(0x0c3b2e));
    text(p, "88.8", {128, 56}, 26, Color::hex(0x0c3b2e));
    return sprite(p);
}

engine::ui::SpritePtr thumbnail(Thumb what) {
    Painter p(320, 180);
    // Each case ends in a break, so all of them reach the play mark below, which must be painted
    // last to lie on top. A Thumb value with no case here would show the mark alone.
    switch (what) {
        case Thumb::CatOnRickshaw: {
            p.verticalGradient(Color::hex(0x8fd3ff), Color::hex(0xfde2b3));
            p.rect({0, 150, 320, 30}, Color::hex(0xc9a36b));
            // A rickshaw side on: cream body with a green stripe, the hood on its posts over the
            // red bench, spoked wheels, and a ginger cat asleep on the bench.
            const Color green = Color::hex(0x2f9e44), dark = Color::hex(0x23262b);
            p.line({72, 104}, {52, 70}, 5, dark);
            p.line({44, 70}, {60, 70}, 5, dark);
            p.roundedRect({64, 100, 190, 40}, 12, Color::hex(0xf1e3c6));
            p.rect({64, 118, 190, 6}, green);
            p.line({134, 50}, {134, 102}, 4, dark);
            p.line({244, 50}, {244, 102}, 4, dark);
            p.roundedRect({124, 34, 130, 22}, 10, green);
            p.rect({124, 50, 130, 4}, Color::hex(0xf2c14e));
            p.roundedRect({140, 86, 100, 16}, 5, Color::hex(0xb83b2e));
            // Discs laid one on another make the rings: the grey one of radius 15, covered by the
            // dark one of 12, leaves a rim 3 wide. Drawn in another order, the larger discs would
            // hide the smaller.
            for (float x : {92.0f, 222.0f}) {
                p.circle({x, 146}, 21, dark);
                p.circle({x, 146}, 15, Color::hex(0x8a8f98));
                p.circle({x, 146}, 12, dark);
                p.line({x - 12, 146}, {x + 12, 146}, 2, Color::hex(0x8a8f98));
                p.line({x, 134}, {x, 158}, 2, Color::hex(0x8a8f98));
                p.circle({x, 146}, 4, Color::hex(0xc0c4cc));
            }
            cat(p, {190, 78}, 22, Color::hex(0xe8933a));
            break;
        }
        case Thumb::KittenAndTea: {
            p.verticalGradient(Color::hex(0xffe3c2), Color::hex(0xd9a066));
            p.roundedRect({170, 90, 70, 60}, 10, Color::hex(0xffffff));
            p.rect({180, 96, 50, 14}, Color::hex(0x9c5a2b));
            p.line({240, 110}, {256, 126}, 8, Color::hex(0xffffff));
            cat(p, {100, 130}, 30, Color::hex(0x6b6b6b));
            break;
        }
        case Thumb::RoofCats: {
            p.verticalGradient(Color::hex(0x3a2a6a), Color::hex(0xf08a5d));
            skyline(p, 180, 0.8f, Color::hex(0x2a1a38), 5);
            // The cats are placed by hand, while the roofs come from seed 5 and scale 0.8.
            // Changing either moves the roofs and not the cats.
            cat(p, {90, 118}, 16, Color::hex(0x111111));
            cat(p, {200, 104}, 14, Color::hex(0x111111));
            cat(p, {250, 124}, 12, Color::hex(0x111111));
            break;
        }
        case Thumb::SleepyCat: {
            p.verticalGradient(Color::hex(0xc3f0ca), Color::hex(0x7cc59a));
            p.roundedRect({60, 110, 200, 50}, 24, Color::hex(0xf4d35e));
            p.circle({160, 110}, 46, Color::hex(0xffffff));
            p.circle({130, 90}, 22, Color::hex(0xffffff));
            text(p, "z z z", {220, 50}, 30, Color::hex(0x2d6a4f));
            break;
        }
        case Thumb::Fuchka: {
            p.fill(Color::hex(0x7a3e1d));
            p.noise(20, 0.15f, 3, 4);
            for (int i = 0; i < 6; ++i)
                p.circle({70 + (i % 3) * 90.0f, 60 + (i / 3) * 70.0f}, 30, Color::hex(0xe9b96e));
            // The same grid as the shells, with i % 3 as the column and i / 3 as the row, so x is
            // 70, 160 or 250. The fillings sit 6 higher, and a loop of their own puts them over
            // the finished shells.
            for (int i = 0; i < 6; ++i)
                p.circle({70 + (i % 3) * 90.0f, 54 + (i / 3) * 70.0f}, 12, Color::hex(0x5c3b1e));
            break;
        }
        case Thumb::Biryani: {
            p.fill(Color::hex(0x2b4d3a));
            plate(p, {160, 90}, 78, Color::hex(0xf1c453), Color::hex(0x8a3b12));
            break;
        }
        case Thumb::Mishti: {
            p.fill(Color::hex(0xf7cad0));
            for (int i = 0; i < 5; ++i) p.circle({60 + i * 50.0f, 100}, 22, Color::hex(0xfff8e7));
            for (int i = 0; i < 4; ++i) p.circle({85 + i * 50.0f, 60}, 20, Color::hex(0xd98e04));
            break;
        }
        case Thumb::Jhalmuri: {
            p.fill(Color::hex(0xffd6a5));
            triangle(p, {110, 40}, {210, 40}, {160, 160}, Color::hex(0xd4c5a1));
            for (int i = 0; i < 30; ++i)
                p.circle({125 + std::fmod(i * 37.0f, 70), 40 + std::fmod(i * 13.0f, 30)}, 5,
                         i % 3 ? Color::hex(0xf9f1dc) : Color::hex(0x2a9d8f));
            break;
        }
    }
    // The play mark every video thumbnail carries.
    p.circle({290, 152}, 16, Color(0, 0, 0, 0.55f));
    triangle(p, {284, 143}, {284, 161}, {299, 152}, Color(1, 1, 1, 0.95f));
    return sprite(p);
}

engine::ui::SpritePtr townPicture() {
    Painter p(320, 200);
    p.verticalGradient(Color::hex(0x6c5b9e), Color::hex(0xf4a261));
    p.circle({230, 110}, 26, Color::hex(0xfff1d0));
    // The dome and minaret over the roofs.
    p.circle({90, 120}, 30, Color::hex(0x3d2a55));
    p.rect({130, 50, 10, 90}, Color::hex(0x3d2a55));
    p.circle({135, 50}, 8, Color::hex(0x3d2a55));
    skyline(p, 150, 0.7f, Color::hex(0x4a3366), 11);
    p.rect({0, 150, 320, 50}, Color::hex(0x2a3d66));
    // Five bars, 6 high and each 18 shorter than the last, run 110, 92, 74, 56 and 38 wide from
    // the left edge, and so make steps going down into the water. They follow the water because
    // they lie on it.
    for (int i = 0; i < 5; ++i) p.rect({0, 150 + i * 6.0f, 110 - i * 18.0f, 6}, Color::hex(0x8c7a6b));
    boat(p, 220, 176, 54, Color::hex(0x1a1a2e));
    return sprite(p);
}

}  // namespace content::phone_art
