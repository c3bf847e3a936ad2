#pragma once
/// What the drawing modules share of the GPU: the live context, lazily sent textures, and GL
/// names given back from any thread. The 3D renderer and the interface both draw through these.
#include <cstdint>

#include "engine/render/texture.hpp"

namespace engine::gpu {

/// The texture's GL name, sending its pixels first when they changed since the last send (or
/// when it was never sent). Needs a live context; returns 0 without one or for an empty image.
/// Pixels go up as they are (sRGB bytes); shaders decode them.
std::uint32_t texture(Texture& t);

/// Hands a GL texture name back; it is deleted on the main thread at the next `collect`.
void releaseTexture(std::uint32_t name);
/// Deletes the names handed back. The context owner calls it once a frame.
void collect();

// --- used by the context owner and by Texture itself -----------------------------------------
void track(Texture& t);
void untrack(Texture& t);
/// A context came up (or went down): every texture forgets its GL name, so it is sent again.
void contextChanged(bool live);

}  // namespace engine::gpu
