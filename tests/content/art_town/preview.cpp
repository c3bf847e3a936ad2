/*
 * Draws meshes on the CPU into a buffer of linear colours and turns the result into an 8-bit sRGB
 * picture. A picture starts as a sky gradient with very large depths; lookAt sets the camera, each
 * draw call adds one mesh, and image or save converts what has built up. The draw calls share the
 * colour and depth buffers, so nearer surfaces win whatever order the meshes come in. Night has to
 * be set before lookAt, because that is where the sky is darkened.
 */
#include "preview.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <glm/gtc/matrix_transform.hpp>

namespace town_preview {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Texels are decoded to linear before filtering and lighting, and encoded again on output. A
// stored 0.5 becomes about 0.214.
float toLinear(float s) { return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f); }
float toSrgb(float l) {
    // Lighting can push a channel above 1; the clamp keeps the later conversion to a byte in
    // range.
    l = std::clamp(l, 0.0f, 1.0f);
    return l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
}

// Bilinear lookup. Texel centres lie at half positions: with a width of 4, uv.x = 0.5 gives fx =
// 1.5, an equal mix of columns 1 and 2. Coordinates outside 0 to 1 repeat the edge texel, they do
// not tile.
Vec4 sample(const engine::Image& img, Vec2 uv) {
    // v = 0 is the bottom row of the picture as painted.
    const float fx = uv.x * img.width - 0.5f, fy = (1 - uv.y) * img.height - 0.5f;
    // Floor, not a plain cast, because fx can be -0.5 at the left edge and a cast would round that
    // towards zero.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    Vec4 acc(0);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int x = std::clamp(x0 + i, 0, img.width - 1), y = std::clamp(y0 + j, 0, img.height - 1);
            const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
            const float wgt = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            acc +=
                Vec4(toLinear(p[0] / 255.f), toLinear(p[1] / 255.f), toLinear(p[2] / 255.f), p[3] / 255.f) *
                wgt;
        }
    return acc;
}

}  // namespace

std::string folder() {
    const char* f = std::getenv("ART_PREVIEW");
    return f ? f : "";
}

// The depth buffer takes its size from color_, which works because color_ is declared before
// depth_ in the class.
Picture::Picture(int width, int height)
    : w_(width), h_(height), color_(static_cast<std::size_t>(width) * height), depth_(color_.size(), 1e30f) {
    for (int y = 0; y < h_; ++y) {
        const float t = static_cast<float>(y) / h_;
        for (int x = 0; x < w_; ++x)
            color_[static_cast<std::size_t>(y) * w_ + x] =
                glm::mix(Vec3(0.25f, 0.45f, 0.75f), Vec3(0.75f, 0.78f, 0.8f), t);
    }
}

// At night this also multiplies the whole colour buffer, so call it before any draw, and once per
// picture.
void Picture::lookAt(Vec3 eye, Vec3 target, float fov) {
    eye_ = eye;
    view_ = glm::lookAtLH(eye, target, Vec3(0, 1, 0));
    proj_ = glm::perspectiveLH_NO(glm::radians(fov), static_cast<float>(w_) / h_, 0.1f, 800.0f);
    if (night_)
        for (auto& c : color_) c = c * Vec3(0.05f, 0.07f, 0.15f);
}

// Submesh order carries meaning: range 0 is opaque, range 1 is cut-out and range 2 takes the signs
// picture. A mesh without submeshes is drawn as one opaque range. An override image replaces the
// texture of every range.
void Picture::draw(const engine::Mesh& m, const Textures& tex, const engine::Mat4& model,
                   const engine::Image* override) {
    const engine::Mat4 mvp = proj_ * view_ * model;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const engine::Mat3 nm = glm::transpose(glm::inverse(engine::Mat3(model)));
    const Vec3 sun = glm::normalize(Vec3(-0.5f, 0.8f, -0.35f));
    std::vector<Vec4> clip(m.positions.size());
    std::vector<Vec3> world(m.positions.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        clip[i] = mvp * Vec4(m.positions[i], 1);
        world[i] = Vec3(model * Vec4(m.positions[i], 1));
    }
    const auto ranges = m.submeshes.empty()
                            ? std::vector<engine::Mesh::Range>{{0, (std::uint32_t)m.indices.size()}}
                            : m.submeshes;
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const bool cutout = r == 1, sign = r == 2;
        const engine::Image* img = override ? override : sign ? tex.signs : tex.atlas;
        for (std::uint32_t k = ranges[r].first; k + 2 < ranges[r].first + ranges[r].count; k += 3) {
            const std::uint32_t id[3] = {m.indices[k], m.indices[k + 1], m.indices[k + 2]};
            Vec3 s[3];
            bool behind = false;
            for (int j = 0; j < 3; ++j) {
                const Vec4 c = clip[id[j]];
                // There is no clipping: a triangle with one corner nearer than 0.1 is dropped
                // whole.
                if (c.w < 0.1f) behind = true;
                s[j] = Vec3((c.x / c.w * 0.5f + 0.5f) * w_, (0.5f - c.y / c.w * 0.5f) * h_, c.w);
            }
            if (behind) continue;
            // Twice the signed area on screen. Cut-out triangles are kept with either sign, so
            // leaves and grilles show from both sides.
            const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
            // Clockwise from the front in a y-down picture is a positive area here.
            if (!cutout && area <= 0) continue;
            if (std::abs(area) < 1e-6f) continue;
            // The box is cut to the picture; a triangle wholly outside gives an empty range and
            // the loops do not run.
            const int x0 = std::max(0, (int)std::floor(std::min({s[0].x, s[1].x, s[2].x})));
            const int x1 = std::min(w_ - 1, (int)std::ceil(std::max({s[0].x, s[1].x, s[2].x})));
            const int y0 = std::max(0, (int)std::floor(std::min({s[0].y, s[1].y, s[2].y})));
            const int y1 = std::min(h_ - 1, (int)std::ceil(std::max({s[0].y, s[1].y, s[2].y})));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    float b[3];
                    // Dividing by the signed area makes all three weights positive inside the
                    // triangle for either winding.
                    b[0] = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                    b[1] = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                    b[2] = 1 - b[0] - b[1];
                    if (b[0] < 0 || b[1] < 0 || b[2] < 0) continue;
                    // 1/depth is linear on screen, depth is not. Halfway between corners at depths
                    // 2 and 6, iw = 0.25 + 0.083, so depth is 3 and the attribute weights become
                    // 0.75 and 0.25.
                    float iw = 0;
                    for (int j = 0; j < 3; ++j) iw += b[j] / s[j].z;
                    const float depth = 1 / iw;
                    const std::size_t pi = static_cast<std::size_t>(y) * w_ + x;
                    if (depth >= depth_[pi]) continue;
                    Vec2 uv(0);
                    Vec3 n(0), col(0), wp(0);
                    for (int j = 0; j < 3; ++j) {
                        const float wj = b[j] / s[j].z * depth;
                        if (!m.uvs.empty()) uv += m.uvs[id[j]] * wj;
                        n += m.normals[id[j]] * wj;
                        wp += world[id[j]] * wj;
                        const engine::Color c = m.colors.empty() ? engine::Color() : m.colors[id[j]];
                        col += Vec3(c.r, c.g, c.b) * wj;
                    }
                    Vec4 t = img ? sample(*img, uv) : Vec4(1);
                    // Tested before the depth is stored, so a hole does not hide what lies behind
                    // it.
                    if (cutout && t.w < 0.5f) continue;
                    n = glm::normalize(nm * n);
                    // The back of a cut-out is lit as if it faced the viewer.
                    if (area < 0) n = -n;
                    const float lambert = std::max(0.0f, glm::dot(n, sun));
                    const Vec3 sky =
                        glm::mix(Vec3(0.42f, 0.36f, 0.3f), Vec3(0.5f, 0.6f, 0.75f), n.y * 0.5f + 0.5f);
                    Vec3 light = night_ ? sky * 0.12f + Vec3(0.02f, 0.03f, 0.08f)
                                        : sky * 0.55f + Vec3(1.0f, 0.9f, 0.75f) * lambert * 1.1f;
                    Vec3 out = Vec3(t) * col * light;
                    // Sign coordinates refer to the signs picture, so looking them up in the
                    // emission mask would give unrelated texels.
                    if (night_ && tex.emission && !sign) {
                        const Vec4 e = sample(*tex.emission, uv);
                        out += Vec3(1.0f, 0.75f, 0.4f) * toSrgb(e.x) * 1.4f * Vec3(t);
                    }
                    const float dist = glm::length(wp - eye_);
                    // Fog starts at 40 units and is complete at 320; at 180 the mix is one half.
                    const float fog = std::clamp((dist - 40) / 280, 0.0f, 1.0f);
                    out = glm::mix(out, night_ ? Vec3(0.03f, 0.04f, 0.08f) : Vec3(0.7f, 0.74f, 0.76f), fog);
                    depth_[pi] = depth;
                    color_[pi] = out;
                }
        }
    }
}

engine::Image Picture::image() const {
    engine::Image img;
    img.width = w_;
    img.height = h_;
    img.pixels.resize(static_cast<std::size_t>(w_) * h_ * 4);
    for (std::size_t i = 0; i < color_.size(); ++i) {
        img.pixels[i * 4 + 0] = static_cast<std::uint8_t>(toSrgb(color_[i].x) * 255);
        img.pixels[i * 4 + 1] = static_cast<std::uint8_t>(toSrgb(color_[i].y) * 255);
        img.pixels[i * 4 + 2] = static_cast<std::uint8_t>(toSrgb(color_[i].z) * 255);
        img.pixels[i * 4 + 3] = 255;
    }
    return img;
}

bool savePng(const engine::Image& img, const std::string& path) {
    return stbi_write_png(path.c_str(), img.width, img.height, 4, img.pixels.data(), img.width * 4) != 0;
}

bool Picture::save(const std::string& path) const {
    const engine::Image img = image();
    return stbi_write_png(path.c_str(), w_, h_, 4, img.pixels.data(), w_ * 4) != 0;
}

}  // namespace town_preview
