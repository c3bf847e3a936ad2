#pragma once
// yard-city-shop: the city itself, for a player whose rickshaw is already bought: the first
// mission is the uncle's as ever, the second completes as it starts, and a passenger waiting at
// the nearest stop to the showroom stands in for the first fare, and the clock runs at a fifth
// of its pace. What follows (the shop, the
// market, the laptop, the bed) is the city's own, untouched.
namespace engine {
class Scene;
}

namespace yards {

void buildCityShopYard(engine::Scene& s);

}  // namespace yards
