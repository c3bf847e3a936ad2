#pragma once
/// The city scene (build index 1, "city"): the town, the game core with its hubs, clocks, stores
/// and vitals in their fixed start order, the player at the town's start, the HUD and the panels,
/// the clips and the ambience, and the bindings that make them one game.
namespace engine {
class Scene;
}

namespace content {

/// The city scene's build index and name.
inline constexpr int kCitySceneIndex = 1;
inline constexpr const char* kCitySceneName = "city";

/// Builds the whole city into an empty scene.
void buildCityScene(engine::Scene& scene);

}  // namespace content
