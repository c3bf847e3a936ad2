#pragma once
/// The game's scenes, by build index: 0 the launcher, 1 the city, and the advertising
/// facility's consent scene by its name.
namespace engine {
class Runtime;
}

namespace content {

/// Registers every scene of the game with the runtime, installing first the online services
/// those scenes rely on when they are not there yet.
void registerScenes(engine::Runtime& runtime);

}  // namespace content
