#pragma once
// A tiny software rasteriser for looking at generated models without a GPU: flat sun and sky
// light over vertex colours times the atlas, written as a sheet of views.
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh.hpp"

namespace preview {

struct Item {
    const engine::Mesh* mesh;
    engine::Mat4 transform{1};
    const engine::Image* texture = nullptr;
    bool additive = false;  // drawn last, added (flashes)
};

/// Renders the items from `yawDeg` round the up axis and `pitchDeg` down, framed on their bounds.
engine::Image render(const std::vector<Item>& items, float yawDeg, float pitchDeg, int size);
/// Side by side.
engine::Image sheet(const std::vector<engine::Image>& views);
bool savePng(const engine::Image& img, const std::string& path);

}  // namespace preview
