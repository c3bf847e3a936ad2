#pragma once
/// The launcher scene, the game's first: the splash, the settings check (news or an update),
/// the content download, a house advertisement, the help page, the menu music, and Play.
namespace engine {
class Scene;
}

namespace content {

/// Builds the launcher into a scene.
void buildLauncherScene(engine::Scene& scene);

/// Whether Play has a city to go to; without one it says so in the log and stays.
void setCityReady(bool ready);

}  // namespace content
