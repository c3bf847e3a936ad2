#pragma once
// yard-phone: the player's phone in a small courtyard, with the hubs and services it reaches
// (the two hubs, the save manager, the clocks, the sound player, the panels, the advertising
// controller and a player whose health runs down), so it can be played and looked at whole.
namespace engine {
class Scene;
}

namespace yards {

void buildPhoneYard(engine::Scene& scene);

}  // namespace yards
