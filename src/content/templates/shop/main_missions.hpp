#pragma once
/// The first half hour: the five main missions in order, with the beacon that shows where each
/// one's deed is done, and the binding that completes at its start a mission whose deed was done
/// before it came up (a rickshaw or a shop bought early can never be bought again).
#include <functional>

#include "engine/math/math.hpp"
#include "engine/scene/scene.hpp"

class VantorMissionManager;

namespace content {

/// Where each mission's deed is done.
struct MissionPlaces {
    engine::Vec3 uncle{0}, showroom{0}, stop{0}, shop{0}, home{0};
};

/// Money each mission pays: the rickshaw's price and a margin, then a little, then the shop's
/// price with a margin from the first fares, then money for stock. The fifth gives the bed.
inline constexpr int kMissionPay[] = {450, 150, 1100, 500};

/// Fills the mission table and its save list, and makes a beacon (hidden) at each place.
void fillMainMissions(VantorMissionManager& missions, engine::Scene& scene, const MissionPlaces& places);

/// As each mission starts, `doneBefore(id)` says whether its deed is already done; such a mission
/// completes at once.
void completeDoneMissions(VantorMissionManager& missions, std::function<bool(int)> doneBefore);

}  // namespace content
