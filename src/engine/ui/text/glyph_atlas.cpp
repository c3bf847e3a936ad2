/*
 * Gives each glyph key a place in one shared image, rasterising on the first request and answering
 * later ones from a map. Placement tries the packing regions in turn, then doubles the image's
 * height, and at the height limit empties everything and starts again. Pixels change only in the
 * CPU image, which is marked dirty, so `flush` must run after the last `glyph` call and before
 * drawing.
 */
#include "engine/ui/text/glyph_atlas.hpp"

#include <algorithm>
#include <cstring>

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace engine::ui {

namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding a neighbour in
}

// One packing region: the atlas as first made, then each band added by growing.
struct GlyphAtlas::Packer {
    int top, width, height;
    // The context keeps pointers into itself and into `nodes`, so a Packer must stay at one
    // address while in use; `packers_` therefore holds it by unique_ptr.
    stbrp_context context;
    std::vector<stbrp_node> nodes;
    Packer(int top_, int width_, int height_) : top(top_), width(width_), height(height_) {
        nodes.resize(static_cast<std::size_t>(width));
        stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    }
};

// The ground is white with zero alpha and glyphs write alpha alone, so linear filtering at a
// glyph's edge fades it without darkening the colour.
GlyphAtlas::GlyphAtlas(const TextEngine& engine, int width, int height, int maxHeight)
    : engine_(&engine), pixels_(width, height, Color(1, 1, 1, 0)), maxHeight_(std::max(height, maxHeight)) {
    texture_ = std::make_shared<Texture>(pixels_, TextureFilter::Linear, TextureWrap::Clamp);
    packers_.push_back(std::make_unique<Packer>(0, width, height));
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::pack(int w, int h, int& x, int& y) {
    for (auto& p : packers_) {
        stbrp_rect r{};
        r.w = w;
        r.h = h;
        stbrp_pack_rects(&p->context, &r, 1);
        if (r.was_packed) {
            x = r.x;
            // Regions pack from their own zero: row 10 of the band that starts at 512 is row 522
            // of the atlas.
            y = r.y + p->top;
            return true;
        }
    }
    return false;
}

void GlyphAtlas::grow() {
    // Twice the height: the old pixels stay where they are and a new band is packed below them.
    const int oldH = pixels_.height, newH = oldH * 2;
    Image bigger(pixels_.width, newH, Color(1, 1, 1, 0));
    std::memcpy(bigger.pixels.data(), pixels_.pixels.data(), pixels_.pixels.size());
    pixels_ = std::move(bigger);
    packers_.push_back(std::make_unique<Packer>(oldH, pixels_.width, newH - oldH));
    dirty_ = true;
}

void GlyphAtlas::reset() {
    glyphs_.clear();
    packers_.clear();
    pixels_ = Image(pixels_.width, pixels_.height, Color(1, 1, 1, 0));
    packers_.push_back(std::make_unique<Packer>(0, pixels_.width, pixels_.height));
    // Clearing the map ends every reference `glyph` has returned; the new number lets a caller
    // notice.
    ++generation_;
    dirty_ = true;
}

const AtlasGlyph& GlyphAtlas::glyph(const GlyphKey& key) {
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const GlyphBitmap bm = engine_->rasterize(key);
    AtlasGlyph g;
    g.left = bm.left;
    g.top = bm.top;
    if (bm.width > 0 && bm.height > 0) {
        const int w = std::min(bm.width + kPadding, pixels_.width), h = bm.height + kPadding;
        if (h > maxHeight_) return glyphs_[key] = g;  // could never fit: drawn as nothing
        int x = 0, y = 0;
        bool fresh = false;
        // With the default sizes the height goes 512, 1024, 2048, 4096; another doubling would
        // pass the limit, so the atlas is emptied instead. `fresh` allows one reset per call, or a
        // glyph too tall for the empty atlas would loop forever.
        while (!pack(w, h, x, y)) {
            if (pixels_.height * 2 <= maxHeight_) {
                grow();
            } else if (!fresh) {
                reset();
                fresh = true;
            } else {
                return glyphs_[key] = g;
            }
        }
        g.x = x;
        g.y = y;
        g.width = std::min(bm.width, pixels_.width - kPadding);
        g.height = bm.height;
        for (int row = 0; row < g.height; ++row) {
            std::uint8_t* dst =
                pixels_.pixels.data() + (static_cast<std::size_t>(y + row) * pixels_.width + x) * 4;
            const std::uint8_t* src = bm.coverage.data() + static_cast<std::size_t>(row) * bm.width;
            for (int col = 0; col < g.width; ++col) dst[col * 4 + 3] = src[col];
        }
        dirty_ = true;
    }
    return glyphs_[key] = g;
}

void GlyphAtlas::flush() {
    if (!dirty_) return;
    texture_->update(pixels_);
    dirty_ = false;
}

}  // namespace engine::ui
