// build/look SCENE: opens a real window on any scene, the game's or a yard, and runs it in real
// time with the game's loop, so a developer can look at it and play with it.
#include <cstdio>
#include <string>

#include "engine/platform/host.hpp"
#include "yards/yards.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: look SCENE\n");
        return 2;
    }
    engine::HostOptions options;
    options.title = std::string("Khanpura: ") + argv[1];
    engine::Host host(options);
    if (!host.ok()) {
        std::fprintf(stderr, "%s\n", host.error().c_str());
        return 1;
    }
    yards::registerAll(host.runtime());
    host.runtime().loadSceneNow(argv[1]);
    if (!host.runtime().hasScene()) return 1;
    return host.run();
}
