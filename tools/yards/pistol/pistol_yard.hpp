#pragma once
// yard-pistol: the pistol prototype and its walker on a small range: targets that fall, drums
// that burn, the aim camera while a mouse button is held, and the counts and status line.
namespace engine {
class Scene;
}

namespace yards {

void buildPistolYard(engine::Scene& scene);

}  // namespace yards
