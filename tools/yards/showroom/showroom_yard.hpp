#pragma once
// yard-showroom: the showroom with its four vehicles, a carport for deliveries so narrow that
// nobody gets out of a car in it, and a lap of open ground to drive what was bought.
namespace engine {
class Scene;
}

namespace yards {

void buildShowroomYard(engine::Scene& scene);

}  // namespace yards
