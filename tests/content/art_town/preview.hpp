#pragma once
// A small software rasteriser for looking at town pieces without a window: textured, vertex
// coloured, sun and sky lit, fogged. Pictures are only written when ART_PREVIEW names a folder.
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh.hpp"

namespace town_preview {

struct Textures {
    const engine::Image* atlas = nullptr;
    const engine::Image* signs = nullptr;
    const engine::Image* emission = nullptr;
};

class Picture {
public:
    Picture(int width, int height);
    void lookAt(engine::Vec3 eye, engine::Vec3 target, float fovDegrees = 50);
    /// Night: dark blue sky and fill, lit windows through the emission mask.
    void setNight(bool night) { night_ = night; }
    void draw(const engine::Mesh& mesh, const Textures& tex, const engine::Mat4& model = engine::Mat4(1),
              const engine::Image* override = nullptr);
    bool save(const std::string& path) const;
    engine::Image image() const;

private:
    int w_, h_;
    engine::Mat4 view_{1}, proj_{1};
    engine::Vec3 eye_{0};
    bool night_ = false;
    std::vector<engine::Vec3> color_;
    std::vector<float> depth_;
};

/// Writes a picture as PNG.
bool savePng(const engine::Image& img, const std::string& path);
/// The folder named by ART_PREVIEW, or empty when pictures are not wanted.
std::string folder();

}  // namespace town_preview
