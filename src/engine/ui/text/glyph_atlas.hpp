#pragma once
/// A growing texture of rasterised glyphs. Glyphs are added on first use at the pixel size they
/// are drawn at, so text is crisp at any scale. The atlas doubles in height when full; past its
/// largest size it starts afresh (glyphs are looked up by key every frame, so nothing breaks).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/text/fonts.hpp"

namespace engine::ui {

/// Where one glyph lies in the atlas, and how its bitmap sits against the pen.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  ///< pixels, y from the top row of the atlas
    int left = 0, top = 0;                    ///< bearing, as in GlyphBitmap
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const noexcept {
        std::uint64_t h = k.glyph;
        h = h * 1000003u ^ k.pixelSize;
        h = h * 1000003u ^ (static_cast<std::uint64_t>(k.face) << 1 | (k.slanted ? 1u : 0u));
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(const TextEngine& engine = TextEngine::get(), int width = 1024, int height = 512,
                        int maxHeight = 4096);
    ~GlyphAtlas();

    /// The glyph's place, rasterising it on first use. Blank glyphs (spaces) have zero size.
    const AtlasGlyph& glyph(const GlyphKey& key);
    /// The atlas texture: white, with coverage in alpha. Call `flush` before drawing with it.
    const TexturePtr& texture() const { return texture_; }
    /// Sends glyphs added since the last flush into the texture.
    void flush();
    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    /// Bumped whenever the atlas starts afresh and every earlier place is void.
    std::uint32_t generation() const { return generation_; }

private:
    bool pack(int w, int h, int& x, int& y);
    void grow();
    void reset();

    const TextEngine* engine_;
    Image pixels_;
    TexturePtr texture_;
    int maxHeight_;
    bool dirty_ = false;
    std::uint32_t generation_ = 0;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
    struct Packer;
    std::vector<std::unique_ptr<Packer>> packers_;
};

}  // namespace engine::ui
