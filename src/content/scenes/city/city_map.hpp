#pragma once
/// The minimap's picture of the town, painted from the plan: earth, roads with their pavements,
/// the squares, the river, the houses' footprints and the places' marks.
#include "content/scenes/city/city_plan.hpp"

namespace content::city {

/// Paints the town `size` pixels square, north up, covering the walkable area and a margin.
CityMap paintCityMap(const CityPlan& plan, int size);

}  // namespace content::city
