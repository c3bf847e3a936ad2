/*
 * Holds the end values outside the keys and interpolates between neighbours inside; an empty curve
 * or a non-finite input gives 0.
 */
#include "game/core/time/light_curve.hpp"

#include <cmath>

float LightCurve::evaluate(float x) const {
    if (keys.empty() || !std::isfinite(x)) return 0;
    if (x <= keys.front().first) return keys.front().second;
    if (x >= keys.back().first) return keys.back().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [x1, y1] = keys[i];
        if (x > x1) continue;
        const auto& [x0, y0] = keys[i - 1];
        // With keys (-0.1, 0) and (0.25, 1), x = 0.075 lies halfway and gives 0.5.
        return x1 > x0 ? y0 + (y1 - y0) * (x - x0) / (x1 - x0) : y1;
    }
    return keys.back().second;
}
