#include "yards/yards.hpp"

#include "engine/scene/runtime.hpp"
#include "yards/gallery.hpp"

namespace yards {

void registerAll(engine::Runtime& runtime) {
    // Yards take build indices from 100 up, clear of the game's own scenes.
    runtime.registerScene(100, "yard-gallery", buildGallery);
}

}  // namespace yards
