#pragma once
// yard-shop: the road of goods from end to end on a street of its own. The shop with its
// shelves, counter, till, hire board and laptop behind a shutter; the wholesale market's stands
// across the square; the delivery point outside the shop; the food cart, the crowbar seller and
// the hardware shop along the street; a home whose floor takes the bed; the uncle and a
// passenger for the mission chain. The player starts on the square with 1500 in the wallet and
// 200 in cash, and owns a rickshaw (the showroom's part of the chain is yard-showroom's).
namespace engine {
class Scene;
}

namespace yards {

void buildShopYard(engine::Scene& s);

}  // namespace yards
