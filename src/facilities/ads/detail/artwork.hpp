#pragma once
/// Inside the advertising facility: the picture on each house advertisement, painted by code.
#include <memory>

#include "engine/render/image.hpp"
#include "facilities/ads/house_ads.hpp"

namespace facilities::ads::detail {

/// Pixels a side of the pictures the cards show.
inline constexpr int kArtworkSize = 600;

/// The advertisement's picture, painted once and kept. Safe from any thread; the facility's
/// thread paints it while loading, so showing it costs the main loop nothing.
std::shared_ptr<const engine::Image> artworkFor(const HouseAd& ad);

/// The advertisement's picture, square, `size` pixels a side: its product on its colours.
engine::Image paintArtwork(const HouseAd& ad, int size);

}  // namespace facilities::ads::detail
