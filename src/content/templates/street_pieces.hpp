#pragma once
/// Small pieces the town places in many spots: the post a stop's board hangs on, a shelter.
#include <cstdint>

#include "content/art/town/model.hpp"

namespace content {

/// A painted steel post `height` tall with a cross-bar at the top; anchor "sign" where a board
/// of `boardWidth` hangs from the bar, facing -z.
art::Model signPost(float height, float boardWidth, std::uint32_t seed);

/// A tin-roofed waiting shelter 3 m wide over a bench: what a rickshaw stand has. Anchor "sign"
/// on the fascia, facing -z; "seat" on the bench.
art::Model stopShelter(std::uint32_t seed);

}  // namespace content
