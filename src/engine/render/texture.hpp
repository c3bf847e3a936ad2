#pragma once
/// A picture that can be drawn: kept in memory, sent to the GPU when first drawn.
#include <cstdint>
#include <memory>

#include "engine/render/image.hpp"

namespace engine {

enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Repeat, Clamp };
/// How the GPU keeps a picture's texels.
enum class TextureFormat {
    Rgba8,   ///< four bytes a texel
    Rgb565,  ///< two bytes a texel, dithered, alpha dropped: big opaque paint such as the boards
};

class Texture {
public:
    explicit Texture(Image image, TextureFilter filter = TextureFilter::Mipmapped,
                     TextureWrap wrap = TextureWrap::Repeat);
    ~Texture();
    const Image& image() const { return image_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    /// Replaces the pixels (a glyph atlas grows, a painter repaints); re-sent before next draw.
    void update(Image image);
    /// Static pictures that only the renderer reads (the town's atlases): the pixels in memory are
    /// let go once sent, keeping width and height. Nothing may read or re-send them after.
    bool gpuOnly = false;
    /// What the pixels become on the GPU; the copy in memory stays RGBA either way.
    TextureFormat format = TextureFormat::Rgba8;
    /// Lets go of the pixels in memory (width and height stay).
    void releasePixels();
    std::uint64_t version() const { return version_; }
    /// The renderer's handle (0 until drawn with a live GL context).
    std::uint32_t glName = 0;
    std::uint64_t uploadedVersion = 0;

private:
    Image image_;
    TextureFilter filter_;
    TextureWrap wrap_;
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
