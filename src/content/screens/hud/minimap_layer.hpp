#pragma once
/// The physics and drawing layer that only the minimap camera sees: the painted map and the icons
/// over it. Every other camera leaves it out.
#include "engine/physics/layers.hpp"

namespace content {

inline constexpr int kMinimapLayer = 31;
inline constexpr engine::LayerMask kMinimapMask = engine::layerBit(kMinimapLayer);

}  // namespace content
