#pragma once
// yard-phone: the player's phone in a small courtyard, with the hubs and services it reaches
// (the two hubs, the save manager, the clocks, the sound player, the panels and the advertising
// controller), so it can be played and looked at whole. yard-revive: the same courtyard with a
// player who is starving, so health runs out a few seconds in and the revive can be played.
namespace engine {
class Scene;
}

namespace yards {

void buildPhoneYard(engine::Scene& scene);
void buildReviveYard(engine::Scene& scene);

}  // namespace yards
