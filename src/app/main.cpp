// Khanpura: opens the window, starts the online services, and runs the game from its launcher.
#include "content/scenes/scenes.hpp"
#include "content/shipped/shipped_content.hpp"
#include "engine/platform/host.hpp"
#include "engine/scene/runtime.hpp"

int main() {
    engine::Host host;
    // The host has already said in one line what is missing.
    if (!host.ok()) return 1;
    content::installOnline(host.runtime());
    content::registerScenes(host.runtime());
    host.runtime().loadSceneNow(0);
    return host.run();
}
