#include "yards/yards.hpp"

#include "content/scenes/scenes.hpp"
#include "engine/scene/runtime.hpp"
#include "yards/gallery.hpp"
#include "yards/phone/phone_yard.hpp"
#include "yards/vehicles/vehicles_yard.hpp"

namespace yards {

void registerAll(engine::Runtime& runtime) {
    content::registerScenes(runtime);
    // Yards take build indices from 100 up, clear of the game's own scenes.
    runtime.registerScene(100, "yard-gallery", buildGallery);
    runtime.registerScene(110, "yard-vehicles", buildVehiclesYard);
    runtime.registerScene(120, "yard-phone", buildPhoneYard);
    runtime.registerScene(121, "yard-revive", buildReviveYard);
}

}  // namespace yards
