#pragma once
#include "engine/render/texture.hpp"

namespace engine {
class Scene;
}

namespace yards {

/// The engine's showcase: a lit courtyard at dusk with every interface control over it.
void buildGallery(engine::Scene& scene);

/// The courtyard's paving: grey stones in a square grid, a metre to a tile at 4 tiles a texture.
engine::TexturePtr pavingStones();

}  // namespace yards
