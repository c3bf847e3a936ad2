#pragma once
/// The game's own scenes, registered with the runtime by build index and name.
namespace engine {
class Runtime;
}

namespace content {

/// Registers every scene of the game: the city (build index 1, "city").
void registerScenes(engine::Runtime& runtime);

}  // namespace content
