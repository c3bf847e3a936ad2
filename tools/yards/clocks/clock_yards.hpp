#pragma once
// The clocks that stand beside the city's main one, each running on its own in the walker
// courtyard:
//  - yard-old-clock: the older clock turns the sun through a day of 40 seconds and swaps the
//    sky between day and night; a weather vane, a shop fan and a kite show the small movers.
//  - yard-tick-clock: the tick clock set up on a summer evening, its time on a card, "]" held
//    or the speed-up button ticking it faster; at its hourly check the lamp comes on at night and
//    the shop window lights; a button raises and lowers the rickshaw-mode events for the
//    rickshaw stand's board.
namespace engine {
class Scene;
}

namespace yards {

void buildOldClockYard(engine::Scene& scene);
void buildTickClockYard(engine::Scene& scene);

}  // namespace yards
