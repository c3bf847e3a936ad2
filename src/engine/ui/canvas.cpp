#include "engine/ui/canvas.hpp"

#include <cmath>

namespace engine::ui {

float Canvas::scaleFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // Blending in log space: matching halfway between a wide and a tall screen gives the
    // geometric mean, so neither axis is favoured.
    const float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * clamp01(match));
}

}  // namespace engine::ui
