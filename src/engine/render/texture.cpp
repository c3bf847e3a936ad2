/*
 * Ties a picture's pixels and version count to its registration with the GPU side.
 */
#include "engine/render/texture.hpp"

#include "engine/render/gpu.hpp"

namespace engine {

Texture::Texture(Image image, TextureFilter filter, TextureWrap wrap)
    : image_(std::move(image)), filter_(filter), wrap_(wrap) {
    gpu::track(*this);
}

Texture::~Texture() {
    gpu::untrack(*this);
    if (glName != 0) gpu::releaseTexture(glName);
}

void Texture::releasePixels() {
    image_.pixels.clear();
    // Clearing alone keeps the capacity; this asks for the memory back.
    image_.pixels.shrink_to_fit();
}

void Texture::update(Image image) {
    image_ = std::move(image);
    ++version_;
}

}  // namespace engine
