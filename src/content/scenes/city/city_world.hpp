#pragma once
/// The city scene's static world: streets, houses, the places of the town, its edges, its light
/// and its map. The city scene's builder calls this first, then adds the game's people and rules.
#include "content/scenes/city/city_lighting.hpp"
#include "content/scenes/city/city_plan.hpp"
#include "content/templates/town_kit.hpp"

namespace engine {
class Scene;
}

namespace content::city {

struct CityWorldOptions {
    /// Letters the signboards with the interface's shaped type (Bengali and English); without it
    /// boards carry letter-like strokes, which is quicker for tests that never look.
    bool shapedSigns = true;
    /// Side of the town atlas in pixels.
    int atlasSize = 2048;
    /// Side of the minimap picture in pixels.
    int mapSize = 1024;
};

/// Builds the town into `scene` and fills in `plan` and `lighting`. The same options give the
/// same town, object for object. Returns the counts for the budget.
TownStats buildCityWorld(engine::Scene& scene, CityPlan& plan, CityLighting& lighting,
                         const CityWorldOptions& options = {});

}  // namespace content::city
