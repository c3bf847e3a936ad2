/*
 * Makes sure the online services are installed, registers the launcher and the city under their
 * build indices, and then lets Play through.
 */
#include "content/scenes/scenes.hpp"

#include "content/scenes/city_scene.hpp"
#include "content/scenes/launcher/launcher_scene.hpp"
#include "content/shipped/shipped_content.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/ads/advertising.hpp"

namespace content {

// The lookup keeps services that are already installed from being installed a second time.
void registerScenes(engine::Runtime& runtime) {
    // The online services register the consent scene themselves.
    if (!runtime.findSystem<facilities::ads::Advertising>()) installOnline(runtime);
    runtime.registerScene(0, "launcher", buildLauncherScene);
    runtime.registerScene(kCitySceneIndex, kCitySceneName, buildCityScene);
    setCityReady(true);
}

}  // namespace content
