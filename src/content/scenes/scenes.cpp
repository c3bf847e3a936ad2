#include "content/scenes/scenes.hpp"

#include "content/scenes/city_scene.hpp"
#include "engine/scene/runtime.hpp"

namespace content {

void registerScenes(engine::Runtime& runtime) {
    runtime.registerScene(kCitySceneIndex, kCitySceneName, buildCityScene);
}

}  // namespace content
