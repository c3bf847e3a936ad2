#pragma once
namespace engine {
class Scene;
}

namespace yards {

/// The engine's showcase: a lit courtyard at dusk with every interface control over it.
void buildGallery(engine::Scene& scene);

}  // namespace yards
