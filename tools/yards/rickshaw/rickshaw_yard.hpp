#pragma once
// yard-rickshaw: a short road with rickshaw stops (most with a passenger waiting), the showroom
// to buy the rickshaw from, and the garbage man with bags in the lanes behind. The night drive
// is the same road after dark.
namespace engine {
class Scene;
}

namespace yards {

void buildRickshawYard(engine::Scene& scene);
void buildNightDriveYard(engine::Scene& scene);

}  // namespace yards
