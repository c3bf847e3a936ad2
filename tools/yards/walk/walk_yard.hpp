#pragma once
// yard-walk: the player on a paved yard with stairs, kerbs, a ramp, a wall, a street lamp with
// its switch, a hand pump to use and a display copy that must not be taken, with the HUD and
// the minimap.
namespace engine {
class Scene;
}

namespace yards {

void buildWalkYard(engine::Scene& scene);

}  // namespace yards
