/*
 * Draws meshes on the CPU, a pixel at a time, into RGBA pictures that can be joined side by side
 * and saved as PNG. render places a camera from the items' bounds, projects the vertices, then
 * fills triangles against a depth buffer. Light is summed in linear values: sample decodes texels
 * on the way in and toSrgb encodes the finished pixels on the way out. Opaque items are drawn
 * first and write depth; additive ones follow and just read it. No state is kept between calls,
 * and Item's pointers are borrowed, so meshes and textures must outlive the call.
 */
#include "preview.hpp"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace preview {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float toSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

Vec4 sample(const engine::Image* img, Vec2 uv) {
    // With no picture the answer is opaque white, so the vertex colour shows unchanged and the
    // alpha test in render passes.
    if (!img || img->empty()) return Vec4(1);
    // Nearest texel, clamped at the edges instead of wrapped. At uv.x = 1 a 256 wide picture gives
    // 256, which the clamp brings back to column 255.
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(img->width)), 0, img->width - 1);
    // v = 0 is the picture's bottom row.
    const int y =
        std::clamp(static_cast<int>((1 - uv.y) * static_cast<float>(img->height)), 0, img->height - 1);
    const std::uint8_t* p = &img->pixels[(static_cast<std::size_t>(y) * img->width + x) * 4];
    // Alpha is coverage, not light, so it is scaled but not decoded.
    return {toLinear(p[0] / 255.0f), toLinear(p[1] / 255.0f), toLinear(p[2] / 255.0f), p[3] / 255.0f};
}

}  // namespace

engine::Image render(const std::vector<Item>& items, float yawDeg, float pitchDeg, int size) {
    engine::Bounds b;
    for (const Item& it : items)
        for (const Vec3& p : it.mesh->positions) b.encapsulate(Vec3(it.transform * Vec4(p, 1)));
    const Vec3 centre = b.center();
    const float radius = std::max(glm::length(b.size()) * 0.5f, 1e-3f);
    const engine::Quat q = engine::euler(pitchDeg, yawDeg, 0);
    const Vec3 fwd = q * engine::kForward, up = q * engine::kUp, right = q * engine::kRight;
    // Dividing by the sine fits the bounding sphere, not just its middle slice, inside the 30
    // degree view, with 2% to spare. For radius 1 the eye stands about 3.94 away, so the nearest
    // vertex is still about 2.94 in front; that is why the projection can divide by z with no near
    // clipping.
    const float fov = 30 * engine::kDeg2Rad, dist = radius / std::sin(fov * 0.5f) * 1.02f;
    const Vec3 eye = centre - fwd * dist;
    const float focal = static_cast<float>(size) * 0.5f / std::tan(fov * 0.5f);
    const Vec3 sun = glm::normalize(Vec3(-0.4f, 0.8f, -0.45f));

    std::vector<Vec3> colour(static_cast<std::size_t>(size) * size);
    // Starts farther than the models reach, so the first surface over a pixel wins the depth test.
    std::vector<float> depth(colour.size(), 1e30f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            colour[static_cast<std::size_t>(y) * size + x] =
                glm::mix(Vec3(0.55f, 0.62f, 0.7f), Vec3(0.85f, 0.82f, 0.76f),
                         static_cast<float>(y) / static_cast<float>(size));

    // Two passes over the same list: flashes must come after the opaque surfaces, or those would
    // overwrite the added light.
    for (int pass = 0; pass < 2; ++pass)
        for (const Item& it : items) {
            if (it.additive != (pass == 1)) continue;
            const engine::Mesh& m = *it.mesh;
            // The inverse transpose keeps normals square to the surface under uneven scale. It
            // needs a transform that can be inverted, so no axis may be scaled to zero.
            const engine::Mat3 nm = glm::transpose(glm::inverse(engine::Mat3(it.transform)));
            std::vector<Vec3> sp(m.positions.size());
            for (std::size_t i = 0; i < m.positions.size(); ++i) {
                const Vec3 w = Vec3(it.transform * Vec4(m.positions[i], 1)) - eye;
                const float z = glm::dot(w, fwd);
                sp[i] = {static_cast<float>(size) * 0.5f + glm::dot(w, right) * focal / z,
                         static_cast<float>(size) * 0.5f - glm::dot(w, up) * focal / z, z};
            }
            for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const std::uint32_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
                const Vec3 a = sp[ia], bb = sp[ib], c = sp[ic];
                // Screen y runs down here, so a clockwise front has a positive area.
                const float area = (bb.x - a.x) * (c.y - a.y) - (bb.y - a.y) * (c.x - a.x);
                // Additive shapes are drawn from both sides. Their back faces have a negative
                // area, but the weights below are divided by that same signed area and still come
                // out positive inside.
                if (area <= 0 && !it.additive) continue;
                if (std::fabs(area) < 1e-9f) continue;
                const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, bb.x, c.x}))));
                const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, bb.x, c.x}))));
                const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, bb.y, c.y}))));
                const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.y, bb.y, c.y}))));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                        // Each weight is the share of the corner it multiplies. For a (0,0), bb
                        // (4,0), c (0,4) the area is 16, and the pixel centre (1.5, 0.5) gets 0.5,
                        // 0.375 and 0.125.
                        float w0 = ((bb.x - px) * (c.y - py) - (bb.y - py) * (c.x - px)) / area;
                        float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                        float w2 = 1 - w0 - w1;
                        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                        const float z = w0 * a.z + w1 * bb.z + w2 * c.z;
                        const std::size_t k = static_cast<std::size_t>(y) * size + x;
                        if (z >= depth[k]) continue;
                        Vec2 uv = m.uvs.empty() ? Vec2(0) : m.uvs[ia] * w0 + m.uvs[ib] * w1 + m.uvs[ic] * w2;
                        Vec4 tex = sample(it.texture, uv);
                        Vec4 vc(1);
                        if (!m.colors.empty())
                            vc = m.colors[ia].vec() * w0 + m.colors[ib].vec() * w1 + m.colors[ic].vec() * w2;
                        const Vec3 albedo = Vec3(tex) * Vec3(vc);
                        if (it.additive) {
                            // Depth is left alone here, so overlapping flashes add up whatever
                            // their order.
                            colour[k] += albedo * tex.w * vc.w;
                            continue;
                        }
                        // Cut-out test, made before depth is written, so a clear texel does not
                        // hide what lies behind it.
                        if (tex.w < 0.5f) continue;
                        const Vec3 n = engine::normalizeSafe(
                            nm * (m.normals[ia] * w0 + m.normals[ib] * w1 + m.normals[ic] * w2));
                        // Sky light runs from 0.26 on a face looking down to 0.50 on one looking
                        // up. With the sun the total can reach about 1.28, which toSrgb clamps.
                        const float sky = 0.38f + 0.12f * n.y;
                        const float lit = sky + 0.8f * std::max(glm::dot(n, sun), 0.0f);
                        colour[k] = albedo * lit;
                        depth[k] = z;
                    }
            }
        }
    engine::Image img;
    img.width = img.height = size;
    img.pixels.resize(colour.size() * 4);
    for (std::size_t i = 0; i < colour.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            img.pixels[i * 4 + c] = static_cast<std::uint8_t>(toSrgb(colour[i][c]) * 255.0f + 0.5f);
        img.pixels[i * 4 + 3] = 255;
    }
    return img;
}

engine::Image sheet(const std::vector<engine::Image>& views) {
    engine::Image out;
    for (const auto& v : views) {
        out.width += v.width;
        out.height = std::max(out.height, v.height);
    }
    // Filled with opaque white, which stays visible under views shorter than the tallest one.
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 255);
    int x0 = 0;
    for (const auto& v : views) {
        for (int y = 0; y < v.height; ++y)
            std::copy_n(&v.pixels[static_cast<std::size_t>(y) * v.width * 4], v.width * 4,
                        &out.pixels[(static_cast<std::size_t>(y) * out.width + x0) * 4]);
        x0 += v.width;
    }
    return out;
}

// Pixels must be tightly packed, four bytes each; false means the file was not written.
bool savePng(const engine::Image& img, const std::string& path) {
    return stbi_write_png(path.c_str(), img.width, img.height, 4, img.pixels.data(), img.width * 4) != 0;
}

}  // namespace preview
