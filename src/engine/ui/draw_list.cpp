/*
 * Turns rectangles, pictures, polygons and laid-out text into shared vertex and index lists and a
 * row of draw commands. Every shape goes through emit, which bakes in the painter's transform,
 * alpha and clip as they are at that call, so changing them later affects only later shapes. Text
 * is emitted with coordinates in atlas pixels, so finish has to run once, after the last text, to
 * divide them by the atlas size.
 */
#include "engine/ui/draw_list.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Linear light to the sRGB curve: a straight piece near black, a power curve above. 0.5 gives
// about 0.735. Clamping first keeps negative input out of pow.
float srgb(float c) {
    c = clamp01(c);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

Vec4 toSrgb(const Color& c) { return {srgb(c.r), srgb(c.g), srgb(c.b), clamp01(c.a)}; }

DrawCommand& Painter::command(const TexturePtr& texture) {
    auto& cmds = list_->commands;
    // Only the last command is compared, since joining an earlier one would change the drawing
    // order: textures A, A, B, A give three commands.
    if (cmds.empty() || cmds.back().texture != texture) {
        DrawCommand c;
        c.texture = texture;
        c.firstIndex = static_cast<std::uint32_t>(list_->indices.size());
        c.firstVertex = static_cast<std::uint32_t>(list_->vertices.size());
        cmds.push_back(c);
    }
    return cmds.back();
}

void Painter::emit(std::span<const Vec2> points, const Rect& frame, const TexturePtr& texture, Vec2 uvMin,
                   Vec2 uvMax, const Color& c, const ShapeStyle& s, bool shaped) {
    // Tested before a command is opened, so a shape that shows nothing neither leaves an empty
    // command nor splits a run.
    if (points.size() < 3 || c.a * alpha <= 0.0f) return;
    DrawCommand& cmd = command(texture);
    const auto base = static_cast<std::uint32_t>(list_->vertices.size());
    Vec4 color = toSrgb(c);
    color.w *= clamp01(alpha);
    const Vec2 centre = frame.center(), half{frame.w * 0.5f, frame.h * 0.5f};
    const float radius = std::clamp(s.radius, 0.0f, std::min(half.x, half.y));
    for (const Vec2& p : points) {
        UiVertex v;
        v.position = transform.apply(p);
        // Texture v runs down the picture while the frame's y runs up.
        const float fx = frame.w != 0 ? (p.x - frame.x) / frame.w : 0;
        const float fy = frame.h != 0 ? (p.y - frame.y) / frame.h : 0;
        v.uv = {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMax.y + (uvMin.y - uvMax.y) * fy};
        v.color = color;
        // Taken before the transform, so it stays in element units however the element is turned
        // or scaled.
        v.local = p - centre;
        v.shape = shaped ? Vec4(std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), radius, s.ring) : Vec4(0);
        v.feather = s.feather;
        v.clip = clip;
        list_->vertices.push_back(v);
    }
    // A fan from the first point: four points give triangles 0-1-2 and 0-2-3. The outline should
    // be convex. Indices count from the start of the whole vertex list, hence `base`.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        list_->indices.push_back(base);
        list_->indices.push_back(base + i);
        list_->indices.push_back(base + i + 1);
    }
    cmd.indexCount = static_cast<std::uint32_t>(list_->indices.size()) - cmd.firstIndex;
    cmd.vertexCount = static_cast<std::uint32_t>(list_->vertices.size()) - cmd.firstVertex;
}

void Painter::rect(const Rect& r, const Color& c, const ShapeStyle& s) {
    image(r, nullptr, Vec2(0), Vec2(1), c, s);
}

void Painter::image(const Rect& r, const TexturePtr& texture, Vec2 uvMin, Vec2 uvMax, const Color& c,
                    const ShapeStyle& s) {
    if (r.w <= 0 || r.h <= 0) return;
    const bool shaped = s.radius > 0 || s.feather > 0 || s.ring > 0;
    // A soft edge spreads outside the shape: the quad grows to hold it.
    const float grow = s.feather;
    const Rect q{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
    const Vec2 pts[4] = {{q.x, q.y}, {q.x, q.y + q.h}, {q.x + q.w, q.y + q.h}, {q.x + q.w, q.y}};
    if (grow > 0) {
        // Keep the texture mapped to the shape itself, not to the grown quad.
        const Vec2 du = (uvMax - uvMin) / Vec2(r.w, r.h) * grow;
        // With width 100, feather 10 and u from 0 to 1, du is 0.1: the 120-wide quad runs from
        // -0.1 to 1.1, and u is 0 again 10 units in, at the real edge.
        emit(pts, q, texture, uvMin - du, uvMax + du, c, s, shaped);
        // emit measures the shape from the frame it is given: fix it back to the real rectangle.
        auto& vs = list_->vertices;
        const Vec2 half{r.w * 0.5f, r.h * 0.5f};
        for (std::size_t i = vs.size() - 4; i < vs.size(); ++i) {
            vs[i].shape.x = half.x;
            vs[i].shape.y = half.y;
            vs[i].shape.z = std::clamp(s.radius, 0.0f, std::min(half.x, half.y));
        }
        return;
    }
    emit(pts, r, texture, uvMin, uvMax, c, s, shaped);
}

void Painter::polygon(std::span<const Vec2> points, const Rect& frame, const TexturePtr& texture, Vec2 uvMin,
                      Vec2 uvMax, const Color& c, const ShapeStyle& s) {
    emit(points, frame, texture, uvMin, uvMax, c, s, s.radius > 0 || s.ring > 0);
}

void Painter::text(const TextLayout& layout, Vec2 topLeft, const Color& tint) {
    const float rs = std::max(pixelScale, 1e-3f);
    const TexturePtr& tex = atlas_->texture();
    for (const PlacedGlyph& g : layout.glyphs) {
        // Glyphs are rasterised by real pixel size: size 16 at a pixelScale of 2 asks for 32.
        const long px = std::lround(g.size * rs);
        if (px < 1) continue;
        const GlyphKey key{g.face, g.slanted, static_cast<std::uint16_t>(std::min(px, 512L)), g.glyph};
        const AtlasGlyph& ag = atlas_->glyph(key);
        if (ag.width == 0 || ag.height == 0) continue;
        Vec2 origin{topLeft.x + g.pen.x, topLeft.y - g.pen.y};
        // Rounding is done in screen pixels and mapped back, as whole units need not be whole
        // pixels. A squashed map has no way back, so it is not snapped.
        if (snapToPixels && toPixels.invertible()) {
            const Vec2 onScreen = toPixels.apply(origin);
            origin = toPixels.unapply({std::round(onScreen.x), std::round(onScreen.y)});
        }
        // One texel to one pixel: the glyph was rasterised at the size it is shown.
        const Rect q{origin.x + static_cast<float>(ag.left) / rs,
                     origin.y + static_cast<float>(ag.top - ag.height) / rs,
                     static_cast<float>(ag.width) / rs, static_cast<float>(ag.height) / rs};
        const Vec2 pts[4] = {{q.x, q.y}, {q.x, q.y + q.h}, {q.x + q.w, q.y + q.h}, {q.x + q.w, q.y}};
        const Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a};
        // Atlas pixels for now; `finish` turns them into coordinates at the atlas's final size.
        emit(pts, q, tex, Vec2(ag.x, ag.y), Vec2(ag.x + ag.width, ag.y + ag.height), c, {}, false);
    }
}

void Painter::finish() {
    const Vec2 size(static_cast<float>(atlas_->width()), static_cast<float>(atlas_->height()));
    for (DrawCommand& c : list_->commands) {
        // Anything drawn with the atlas texture is divided, so it must be given in atlas pixels.
        // Pixel 128 becomes 0.25 in a 512-wide atlas.
        if (c.texture != atlas_->texture()) continue;
        for (std::uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i)
            list_->vertices[i].uv /= size;
    }
}

}  // namespace engine::ui
