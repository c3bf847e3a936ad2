#include "content/screens/launcher/launcher_art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/render/art/painter.hpp"
#include "engine/render/image.hpp"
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
    // The same riverside as the menu, by night: a still sky over the title, the town low on the
    // far bank, and the moon's path on the water under the progress bar.
    Painter p(1280, 720);
    p.verticalGradient(Color::hex(0x0b1026), Color::hex(0x2e2350));
    for (float y = 300; y < 540; y += 1) {
        const float t = (y - 300) / 240;
        p.rect({0, y, 1280, 1}, Color::hex(0xc0607a, 0.5f * t * t * (3 - 2 * t)));
    }
    Dice d{7};
    for (int i = 0; i < 240; ++i) {
        const float x = d.next() * 1280, y = d.next() * 380, r = d.next() < 0.1f ? 1.8f : 1.0f;
        p.circle({x, y}, r, Color(1, 1, 1, (0.3f + d.next() * 0.5f) * (1 - y / 480)));
    }
    const Vec2 moon{1060, 150};
    // A soft halo that fades to nothing at its rim.
    engine::Image halo(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float r = std::hypot(x - 63.5f, y - 63.5f) / 64, fade = std::max(0.0f, 1 - r);
            halo.set(x, y, Color::hex(0xfff3d6, 0.3f * fade * fade));
        }
    p.draw(halo, {moon.x - 120, moon.y - 120, 240, 240});
    p.circle(moon, 40, Color::hex(0xfff3d6));
    // The far bank: a hazy row, the mosque's dome and minaret left of the title, then the near row.
    houses(p, 520, 0.55f, Color::hex(0x2a1f45), Color::hex(0xffd08a, 0.5f), 0.2f, 3);
    const Color mosque = Color::hex(0x221838);
    p.circle({250, 470}, 44, mosque);
    p.rect({206, 470, 88, 56}, mosque);
    p.rect({318, 372, 14, 154}, mosque);
    p.circle({325, 370}, 11, mosque);
    houses(p, 540, 0.7f, Color::hex(0x1a1330), Color::hex(0xffc46b, 0.85f), 0.3f, 11);
    // The river: darker with depth, the moon's broken path and a few lamps' streaks.
    for (float y = 540; y < 720; y += 1)
        p.rect({0, y, 1280, 1}, engine::lerp(Color::hex(0x1a1433), Color::hex(0x0c0a1c), (y - 540) / 180));
    p.rect({0, 538, 1280, 4}, Color::hex(0x0e0b20));
    for (int i = 0; i < 45; ++i) {
        const float y = 548 + d.next() * 170, spread = 20 + (y - 540) * 0.5f;
        const float w = 14 + d.next() * 36, x = moon.x + (d.next() * 2 - 1) * spread - w / 2;
        p.rect({x, y, w, 2}, Color::hex(0xfff3d6, 0.15f + d.next() * 0.25f));
    }
    for (int i = 0; i < 30; ++i) {
        const float x = d.next() * 1280, y = 548 + d.next() * 60, w = 8 + d.next() * 18;
        p.rect({x, y, w, 2}, Color::hex(0xffc46b, 0.15f + d.next() * 0.2f));
    }
    // The ghat's steps on the left, each edge catching a little light.
    for (int i = 0; i < 6; ++i) {
        const engine::Rect step{0, 560 + i * 26.0f, 300 - i * 44.0f, 26};
        p.rect(step, Color::hex(0x221a33));
        p.rect({step.x, step.y, step.w, 2}, Color::hex(0x5a4a6e, 0.8f));
    }
    return sprite(p);
}

engine::ui::SpritePtr musicOn() {
    return roundButton(Color::hex(0xf5a623), Color::hex(0xffd27a), "volume_up", Color::hex(0x1d1405));
}

engine::ui::SpritePtr musicOff() {
    return roundButton(Color::hex(0x15181f, 0.9f), Color::hex(0x3a4150), "volume_off", Color::hex(0xffffff));
}

}  // namespace content::launcher_art
