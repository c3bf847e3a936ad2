#pragma once
// yard-traffic: the real town with its traffic, and a walker to watch it from; N switches
// between noon and night.
namespace engine {
class Scene;
}

namespace yards {

void buildTrafficYard(engine::Scene& scene);

}  // namespace yards
