#pragma once
// yard-people: a market square of townspeople round the player, walking between stalls and
// crates, a line of twelve to look at close up, two officers on patrol, and a scrapyard corner
// with its fighters; yard-people-night is the same at night, with the ghost.
namespace engine {
class Scene;
}

namespace yards {

void buildPeopleYard(engine::Scene& scene);
void buildPeopleYardAtNight(engine::Scene& scene);

}  // namespace yards
