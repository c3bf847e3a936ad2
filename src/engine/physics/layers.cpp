/*
 * Keeps one shared table of layer names that the setter writes and both lookups read; layer
 * numbers outside the table are ignored or answered with an empty string.
 */
#include "engine/physics/layers.hpp"

#include <array>

namespace engine {

namespace {
std::array<std::string, kLayerCount>& names() {
    static std::array<std::string, kLayerCount> table = [] {
        std::array<std::string, kLayerCount> t;
        t[0] = "Default";
        return t;
    }();
    return table;
}
}  // namespace

void setLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) return;
    names()[static_cast<std::size_t>(layer)] = std::string(name);
}

const std::string& layerName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return names()[static_cast<std::size_t>(layer)];
}

int layerFromName(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would find the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names()[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

}  // namespace engine
