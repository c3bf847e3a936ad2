#pragma once
/// What the interface draws, as plain geometry: one list per canvas of vertices in canvas units,
/// indices and texture changes. Building it needs no GPU, so tests can look at what would be drawn.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/ui/affine.hpp"
#include "engine/ui/text/glyph_atlas.hpp"
#include "engine/ui/text/text_layout.hpp"

namespace engine::ui {

class Canvas;

struct UiVertex {
    Vec2 position{0};  ///< canvas units
    Vec2 uv{0};        ///< texture coordinates, v = 0 at the picture's top row
    Vec4 color{1};     ///< sRGB, straight alpha
    /// The point relative to the centre of the shape it belongs to, in the shape's own units.
    Vec2 local{0};
    /// Half the shape's size, its corner radius and its ring width (0: filled). A half size of 0
    /// means no shape: the quad is drawn as it is.
    Vec4 shape{0};
    /// Softness of the shape's edge in its own units (0: one pixel of anti-aliasing).
    float feather = 0;
    /// Canvas-unit rectangle outside which nothing is drawn: min x, min y, max x, max y.
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
};

struct DrawCommand {
    /// Null: plain colour.
    TexturePtr texture;
    std::uint32_t firstIndex = 0, indexCount = 0;
    std::uint32_t firstVertex = 0, vertexCount = 0;
};

struct CanvasDrawList {
    const Canvas* canvas = nullptr;
    bool world = false;
    /// Screen canvases: canvas units to screen pixels. World canvases: canvas units to world.
    Affine2 toScreen;
    Mat4 toWorld{1};
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;
};

/// A rounded rectangle's look: corner radius, edge softness and, for an outline, ring width.
struct ShapeStyle {
    float radius = 0;
    float feather = 0;
    float ring = 0;
};

/// Paints one element at a time into a canvas's list. The interface sets the element's frame,
/// clip and alpha before asking each graphic to paint itself in its own units.
class Painter {
public:
    Painter(CanvasDrawList& list, GlyphAtlas& atlas) : list_(&list), atlas_(&atlas) {}

    /// From the element's frame to the canvas.
    Affine2 transform;
    /// Canvas-unit clip: min x, min y, max x, max y.
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    /// Multiplies every colour's alpha (the canvas groups above).
    float alpha = 1;
    /// Screen pixels per element unit: glyphs are rasterised at this density.
    float pixelScale = 1;
    /// From the element's frame to screen pixels, for snapping text to whole pixels; unset on
    /// world canvases and for turned elements.
    bool snapToPixels = false;
    Affine2 toPixels;

    /// A rectangle, rounded and softened as asked.
    void rect(const Rect& r, const Color& c, const ShapeStyle& s = {});
    /// A picture's part (uv from its top-left) stretched over a rectangle, optionally rounded.
    void image(const Rect& r, const TexturePtr& texture, Vec2 uvMin, Vec2 uvMax, const Color& c,
               const ShapeStyle& s = {});
    /// A convex polygon cut out of the shape `frame` (which gives its texture mapping and rounding).
    void polygon(std::span<const Vec2> points, const Rect& frame, const TexturePtr& texture, Vec2 uvMin,
                 Vec2 uvMax, const Color& c, const ShapeStyle& s = {});
    /// Laid-out text whose box has its top-left corner at `topLeft`, colours multiplied by tint.
    void text(const TextLayout& layout, Vec2 topLeft, const Color& tint);

    GlyphAtlas& atlas() { return *atlas_; }
    /// Converts each glyph quad's atlas pixels to texture coordinates once the atlas has stopped
    /// growing; the interface calls it when a canvas is finished.
    void finish();

private:
    void emit(std::span<const Vec2> points, const Rect& frame, const TexturePtr& texture, Vec2 uvMin,
              Vec2 uvMax, const Color& c, const ShapeStyle& s, bool shaped);
    DrawCommand& command(const TexturePtr& texture);
    CanvasDrawList* list_;
    GlyphAtlas* atlas_;
};

/// A linear colour as the sRGB the interface blends in, alpha untouched.
Vec4 toSrgb(const Color& c);

}  // namespace engine::ui
