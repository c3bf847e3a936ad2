#pragma once
/// Physics layers: each object sits on one of 32 layers; queries take a mask of them and the
/// layer matrix decides which pairs meet.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = ~LayerMask(0);
inline constexpr LayerMask kNoLayers = 0;

/// The mask holding one layer; 0 for a layer outside 0..31.
constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask(1) << layer : 0;
}

/// Names a layer, so content can say "Weapon" rather than 9. Layer 0 is "Default".
void setLayerName(int layer, std::string_view name);
/// The layer's name, or "" when it has none.
const std::string& layerName(int layer);
/// The layer with this name, or -1.
int layerFromName(std::string_view name);

}  // namespace engine
