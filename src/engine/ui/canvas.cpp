#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Canvas::scaleFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // Blending in log space: matching halfway between a wide and a tall screen gives the
    // geometric mean, so neither axis is favoured.
    const float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * clamp01(match));
}

namespace {
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::all() { return registry(); }
void Canvas::onCreate() { registry().push_back(this); }
void Canvas::onDestroy() { std::erase(registry(), this); }
// However it goes, a canvas leaves the registry.
Canvas::~Canvas() { std::erase(registry(), this); }

}  // namespace engine::ui
