#include "content/screens/launcher/launcher_art.hpp"

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/render/art/painter.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/text/icons.hpp"
#include "engine/ui/text/text_image.hpp"

namespace content::launcher_art {

using engine::Color;
using engine::Vec2;
using engine::art::Painter;

namespace {

engine::ui::SpritePtr sprite(const Painter& p, float pixelsPerUnit = 1) {
    auto texture = std::make_shared<engine::Texture>(p.image(), engine::TextureFilter::Linear,
                                                     engine::TextureWrap::Clamp);
    return engine::ui::Sprite::whole(std::move(texture), engine::Vec4(0), pixelsPerUnit);
}

/// A small deterministic sequence, so the town looks the same every time.
struct Dice {
    std::uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
};

/// A band of colour that grows from nothing at y0 to `c` at y1, blended over what is there.
void glow(Painter& p, float y0, float y1, Color c) {
    for (float y = y0; y < y1; y += 1)
        p.rect({0, y, float(p.width()), 1}, c.withAlpha(c.a * (y - y0) / (y1 - y0)));
}

/// A row of houses with lit windows standing on `ground`.
void houses(Painter& p, float ground, float scale, Color wall, Color window, float lit, std::uint32_t seed) {
    Dice d{seed};
    float x = -10;
    while (x < static_cast<float>(p.width())) {
        const float w = (50 + d.next() * 70) * scale, h = (70 + d.next() * 170) * scale;
        const float shade = 0.85f + d.next() * 0.3f;
        const Color tone(wall.r * shade, wall.g * shade, wall.b * shade, wall.a);
        p.rect({x, ground - h, w - 3 * scale, h}, tone);
        if (d.next() > 0.5f) p.rect({x + w * 0.25f, ground - h - 14 * scale, 18 * scale, 14 * scale}, tone);
        for (float wy = ground - h + 14 * scale; wy < ground - 20 * scale; wy += 26 * scale)
            for (float wx = x + 8 * scale; wx < x + w - 16 * scale; wx += 20 * scale)
                if (d.next() < lit) p.rect({wx, wy, 8 * scale, 11 * scale}, window);
        x += w;
    }
}

engine::ui::SpritePtr roundButton(Color disc, Color ring, const char* icon, Color ink) {
    Painter p(128, 128, Color(0, 0, 0, 0));
    p.circle({64, 64}, 62, ring);
    p.circle({64, 64}, 58, disc);
    engine::ui::TextStyle style;
    style.size = 64;
    style.wrap = false;
    style.richText = false;
    style.color = ink;
    const engine::Image glyph = engine::ui::renderText(engine::ui::iconText(icon), style);
    if (!glyph.empty())
        p.draw(glyph,
               {64 - glyph.width * 0.5f, 64 - glyph.height * 0.5f, float(glyph.width), float(glyph.height)},
               ink);
    return sprite(p, 128.0f / 72.0f);
}

}  // namespace

engine::ui::SpritePtr splashBackdrop() {
    Painter p(1280, 720);
    p.verticalGradient(Color::hex(0x0b1026), Color::hex(0x3b2a5c));
    glow(p, 240, 480, Color::hex(0xc0607a, 0.55f));
    Dice d{7};
    for (int i = 0; i < 220; ++i) {
        const float x = d.next() * 1280, y = d.next() * 330, r = d.next() < 0.1f ? 1.8f : 1.0f;
        p.circle({x, y}, r, Color(1, 1, 1, 0.35f + d.next() * 0.5f));
    }
    p.circle({1120, 140}, 42, Color::hex(0xfff3d6));
    // The far bank: haze, then the town with the mosque's dome and minaret.
    houses(p, 470, 0.8f, Color::hex(0x2a1f45), Color::hex(0xffd08a, 0.6f), 0.25f, 3);
    p.circle({420, 420}, 58, Color::hex(0x241a3c));
    p.rect({362, 420, 116, 50}, Color::hex(0x241a3c));
    p.rect({505, 300, 18, 170}, Color::hex(0x241a3c));
    p.circle({514, 298}, 14, Color::hex(0x241a3c));
    houses(p, 480, 1.0f, Color::hex(0x1a1330), Color::hex(0xffc46b, 0.85f), 0.35f, 11);
    // The river, the lamps in it, and the steps of the ghat on the left.
    p.rect({0, 480, 1280, 240}, Color::hex(0x140f2a));
    for (int i = 0; i < 90; ++i) {
        const float x = d.next() * 1280, y = 490 + d.next() * 220, w = 10 + d.next() * 40;
        p.rect({x, y, w, 2}, Color::hex(0xffc46b, 0.25f + d.next() * 0.35f));
    }
    for (int i = 0; i < 7; ++i)
        p.rect({0, 520 + i * 26.0f, 330 - i * 40.0f, 24}, Color::hex(0x2b2238, 0.95f));
    return sprite(p);
}

engine::ui::SpritePtr musicOn() {
    return roundButton(Color::hex(0xf5a623), Color::hex(0xffd27a), "volume_up", Color::hex(0x1d1405));
}

engine::ui::SpritePtr musicOff() {
    return roundButton(Color::hex(0x15181f, 0.9f), Color::hex(0x3a4150), "volume_off", Color::hex(0xffffff));
}

}  // namespace content::launcher_art
