#include "content/scenes/scenes.hpp"

#include "content/scenes/launcher/launcher_scene.hpp"
#include "content/shipped/shipped_content.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/ads/advertising.hpp"

namespace content {

void registerScenes(engine::Runtime& runtime) {
    // The online services register the consent scene themselves.
    if (!runtime.findSystem<facilities::ads::Advertising>()) installOnline(runtime);
    runtime.registerScene(0, "launcher", buildLauncherScene);
    // The city joins here at build index 1; until then Play says so and keeps the menu.
    setCityReady(false);
}

}  // namespace content
