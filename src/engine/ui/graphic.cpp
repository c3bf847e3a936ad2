/*
 * Turns pictures and plain cards into painter calls in the element's own units, where y runs up
 * while texture v runs down. ImageView::paint settles the rectangle and corner radius first, then
 * draws in layers from back to front: shadow, body, outline. The body is a nine-slice, a partial
 * fill or a single quad, and some of these paths return before the outline. drawColor feeds the
 * control's state into the body's colour, and its alpha also scales the shadow and outline, so the
 * layers fade together.
 */
#include "engine/ui/graphic.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

Color Graphic::drawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
}

// Half of a 256 by 128 texture each way, uv 0.25 to 0.75, gives 128 by 64. The result is zero
// without a texture, which callers test before dividing.
Vec2 Sprite::pixelSize() const {
    if (!texture) return Vec2(0);
    return (uvMax - uvMin) *
           Vec2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
}

std::shared_ptr<Sprite> Sprite::whole(TexturePtr texture, Vec4 border, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

namespace {

// The polygon of a clockwise sweep from straight up, about a rectangle's centre, over `amount`
// of a turn: the centre, the top middle, each corner passed, and the point where it stops.
std::vector<Vec2> radialFill(const Rect& r, float amount) {
    const Vec2 c = r.center(), half{r.w * 0.5f, r.h * 0.5f};
    const float total = clamp01(amount) * 360.0f;
    const auto onEdge = [&](float deg) {
        const float a = deg * kDeg2Rad;
        const Vec2 d{std::sin(a), std::cos(a)};
        // Stretches the unit direction until it meets the nearer pair of sides, so the point lands
        // on the rectangle's edge and not on a circle.
        const float k = 1.0f / std::max(std::fabs(d.x) / half.x, std::fabs(d.y) / half.y);
        return c + d * k;
    };
    const float diagonal = std::atan2(half.x, half.y) * kRad2Deg;  // the top-right corner's angle
    std::vector<Vec2> pts{c, onEdge(0)};
    // A 200 by 100 rectangle has its first corner at about 63.4 degrees, so a quarter turn gives
    // the centre, top middle, that corner and the right middle. The strict comparison keeps a stop
    // exactly on a corner from adding that point twice.
    for (float corner : {diagonal, 180 - diagonal, 180 + diagonal, 360 - diagonal})
        if (corner < total) pts.push_back(onEdge(corner));
    pts.push_back(onEdge(total));
    return pts;
}

}  // namespace

void ImageView::paint(Painter& p, const RectTransform& rt) {
    Rect r = rt.localRect();
    const Color c = drawColor();
    const TexturePtr tex = sprite ? sprite->texture : nullptr;
    const Vec2 uv0 = sprite ? sprite->uvMin : Vec2(0), uv1 = sprite ? sprite->uvMax : Vec2(1);

    if (preserveAspect && sprite && type == ImageType::Simple) {
        const Vec2 px = sprite->pixelSize();
        if (px.x > 0 && px.y > 0) {
            // The smaller ratio makes the whole picture fit: 100 by 50 in a 200 by 200 rectangle
            // scales by 2 to 200 by 100, moved up 50 to centre it. Shadow and outline use this
            // reduced rectangle too.
            const float k = std::min(r.w / px.x, r.h / px.y);
            const Vec2 sz = px * k;
            r = {r.x + (r.w - sz.x) * 0.5f, r.y + (r.h - sz.y) * 0.5f, sz.x, sz.y};
        }
    }
    const float radius = std::min(cornerRadius, std::min(r.w, r.h) * 0.5f);
    if (shadowColor.a > 0) {
        const Color sc{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
        p.rect({r.x + shadowOffset.x, r.y + shadowOffset.y, r.w, r.h}, sc,
               {radius + shadowSoftness * 0.25f, shadowSoftness, 0});
    }

    if (type == ImageType::Sliced && sprite && sprite->texture) {
        // Nine pieces: corners keep their size, edges stretch one way, the middle both.
        const Vec2 tsize(static_cast<float>(sprite->texture->width()),
                         static_cast<float>(sprite->texture->height()));
        const float ppu = std::max(sprite->pixelsPerUnit, 1e-3f);
        Vec4 b = sprite->border / ppu;  // left, bottom, right, top in units
        // Borders wider than the rectangle shrink in proportion. Two of 20 in a width of 30 are
        // scaled by 0.75 to 15 each, leaving an empty middle column that the loop skips.
        const float sx = (b.x + b.z) > r.w ? r.w / (b.x + b.z) : 1,
                    sy = (b.y + b.w) > r.h ? r.h / (b.y + b.w) : 1;
        b *= Vec4(sx, sy, sx, sy);
        // Taken from the unscaled border, so a shrunken corner still shows its whole part of the
        // texture.
        const Vec4 bu = sprite->border / Vec4(tsize.x, tsize.y, tsize.x, tsize.y);  // in texture coordinates
        const float xs[4] = {r.x, r.x + b.x, r.x + r.w - b.z, r.x + r.w};
        const float ys[4] = {r.y, r.y + b.y, r.y + r.h - b.w, r.y + r.h};
        const float us[4] = {uv0.x, uv0.x + bu.x, uv1.x - bu.z, uv1.x};
        const float vs[4] = {uv1.y, uv1.y - bu.y, uv0.y + bu.w, uv0.y};  // v runs down
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                if (cell.w <= 0 || cell.h <= 0) continue;
                // ys climbs while vs falls, so the cell's top edge, index j + 1, supplies the
                // smaller v.
                p.image(cell, sprite->texture, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, c);
            }
        return;
    }

    ShapeStyle shape{radius, 0, 0};
    if (type == ImageType::Filled) {
        const float amount = clamp01(fillAmount);
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial) {
            // At a full turn the sweep would end on the point where it began, so the whole picture
            // is drawn instead.
            if (amount >= 1) {
                p.image(r, tex, uv0, uv1, c, shape);
            } else {
                const std::vector<Vec2> pts = radialFill(r, amount);
                p.polygon(pts, r, tex, uv0, uv1, c, shape);
            }
        } else {
            // A bar: the filled part is its own rounded shape, so the end stays round; a picture
            // is cut, with its texture cut to match.
            Rect part = r;
            // At amount 0.25, a bar 200 wide becomes 50 wide and shows u 0 to 0.25 of a full
            // texture; reversed, it starts at 150 and shows u 0.75 to 1.
            Vec2 u0 = uv0, u1 = uv1;
            if (fillMethod == FillMethod::Horizontal) {
                part.w = r.w * amount;
                if (fillReversed) part.x = r.x + r.w - part.w;
                const float du = (uv1.x - uv0.x) * amount;
                if (fillReversed)
                    u0.x = uv1.x - du;
                else
                    u1.x = uv0.x + du;
            } else {
                part.h = r.h * amount;
                if (fillReversed) part.y = r.y + r.h - part.h;
                const float dv = (uv1.y - uv0.y) * amount;
                if (fillReversed)
                    u1.y = uv0.y + dv;
                else
                    u0.y = uv1.y - dv;
            }
            // Clamped again because the filled part can be thinner than the original corners: a
            // bar 4 wide gets radius 2.
            shape.radius = std::min(radius, std::min(part.w, part.h) * 0.5f);
            p.image(part, tex, u0, u1, c, shape);
        }
    } else {
        p.image(r, tex, uv0, uv1, c, shape);
    }
    // Drawn around the full rectangle, so a partly filled bar keeps a complete frame.
    if (outlineWidth > 0 && outlineColor.a > 0)
        p.rect(r, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a},
               {std::max(radius, 0.001f), 0, outlineWidth});
}

Vec2 ImageView::preferredSize(float) {
    if (!sprite || !sprite->texture) return {-1, -1};
    return sprite->pixelSize() / std::max(sprite->pixelsPerUnit, 1e-3f);
}

}  // namespace engine::ui
