/*
 * Turns PNG bytes held in memory into an RGBA picture, reading the size from the header before it
 * decodes and copies the pixels.
 */
#include <climits>

#include "engine/render/image.hpp"

// Only PNG is read: every picture the game loads is one, and a narrower decoder takes less
// untrusted input.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {

Image Image::fromPng(std::string_view bytes, std::string* error, int maxSide) {
    // `error` is written only on failure, so after a success it still holds whatever the caller
    // had in it.
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return Image();
    };
    // stb takes the length as an int, so a longer view can't be passed on.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("no picture data");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return fail("not a PNG picture");
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return fail("picture too large");
    // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
    // count.
    stbi_uc* px = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!px) return fail(stbi_failure_reason() ? stbi_failure_reason() : "unreadable PNG picture");
    Image out;
    out.width = w;
    out.height = h;
    out.pixels.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(px);
    return out;
}

}  // namespace engine
