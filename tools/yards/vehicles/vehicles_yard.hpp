#pragma once
// yard-vehicles: the four vehicles of the town on a kerbed circuit, with a walker to drive them.
namespace engine {
class Scene;
}

namespace yards {

void buildVehiclesYard(engine::Scene& scene);

}  // namespace yards
