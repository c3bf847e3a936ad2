#pragma once
/// How a surface looks: colour, texture, emission and how it blends. Shared between renderers;
/// editing a material changes every object drawn with it at the next frame.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {

enum class BlendMode {
    Opaque,
    /// Opaque, but pixels whose alpha is below `cutoff` are dropped (leaves, grilles, cloth).
    Cutout,
    /// Blended over what is behind, drawn after the opaque objects, far to near.
    Alpha,
    /// Added to what is behind (glows, flames, headlight cones).
    Additive,
};

/// Switches that change how a material is shaded; set several with `|`.
enum class Keyword : std::uint32_t {
    None = 0,
    /// Adds `emission` x `emissionStrength` (masked by `emissionMap` when set): lit windows, lamps.
    Emission = 1u << 0,
};
constexpr Keyword operator|(Keyword a, Keyword b) {
    return static_cast<Keyword>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

struct Material {
    std::string name;
    /// Linear colour multiplied with the texture and the vertex colours; alpha is opacity.
    Color color{1, 1, 1, 1};
    /// Null: plain colour. Pixels are sRGB bytes, decoded when sampled.
    TexturePtr texture;
    Vec2 tiling{1, 1};
    Vec2 offset{0, 0};
    /// Multiplies by the mesh's vertex colours (baked corner shading, painted parts) when it has them.
    bool vertexColors = true;

    Color emission{0, 0, 0, 1};
    float emissionStrength = 1;
    /// Where emission shows (white: full); null means everywhere.
    TexturePtr emissionMap;

    BlendMode blend = BlendMode::Opaque;
    /// Alpha below which a cutout pixel is dropped.
    float cutoff = 0.5f;
    /// Draws both faces (lit as seen) instead of culling the back.
    bool doubleSided = false;
    /// Ignores lights and shadows: colour x texture x vertex colour, plus emission and fog.
    bool unlit = false;
    /// Whether scene fog tints this surface.
    bool fog = true;
    /// Highlight strength (0: matte) and tightness, for paint, glass and metal.
    float specular = 0;
    float shininess = 32;
    /// Later within the same blend mode: decals over roads, glass over interiors.
    int queueOffset = 0;

    std::uint32_t keywords = 0;
    bool hasKeyword(Keyword k) const { return (keywords & static_cast<std::uint32_t>(k)) != 0; }
    void setKeyword(Keyword k, bool on) {
        if (on)
            keywords |= static_cast<std::uint32_t>(k);
        else
            keywords &= ~static_cast<std::uint32_t>(k);
    }
    void enableKeyword(Keyword k) { setKeyword(k, true); }
    void disableKeyword(Keyword k) { setKeyword(k, false); }
};

using MaterialPtr = std::shared_ptr<Material>;

/// A material of one colour (opaque unless the alpha is below 1, then blended).
MaterialPtr makeMaterial(Color color, std::string name = {});
/// A textured material.
MaterialPtr makeMaterial(TexturePtr texture, Color tint = Color(1, 1, 1, 1), std::string name = {});

}  // namespace engine
