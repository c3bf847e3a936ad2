#pragma once
/// The physics layers people stand on: the player (whom officers spot and fighters target), the
/// townspeople and officers (whom weapons strike), and the fighters.
#include "engine/physics/layers.hpp"

namespace content {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kPeopleLayer = 9;
inline constexpr int kFighterLayer = 10;

/// Names the three layers ("Player", "People", "Fighters").
void namePeopleLayers();

}  // namespace content
