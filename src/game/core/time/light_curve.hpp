#pragma once
/// A curve from float to float through keys, straight between them and flat beyond the ends.
#include <utility>
#include <vector>

struct LightCurve {
    /// (input, output) pairs in increasing input.
    std::vector<std::pair<float, float>> keys;
    float evaluate(float x) const;
};
