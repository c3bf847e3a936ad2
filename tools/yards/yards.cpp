#include "yards/yards.hpp"

#include "engine/scene/runtime.hpp"
#include "yards/gallery.hpp"
#include "yards/shop/shop_yard.hpp"
#include "yards/vehicles/vehicles_yard.hpp"
#include "yards/walk/walk_yard.hpp"

namespace yards {

void registerAll(engine::Runtime& runtime) {
    // Yards take build indices from 100 up, clear of the game's own scenes.
    runtime.registerScene(100, "yard-gallery", buildGallery);
    runtime.registerScene(110, "yard-vehicles", buildVehiclesYard);
    runtime.registerScene(120, "yard-walk", buildWalkYard);
    runtime.registerScene(140, "yard-shop", buildShopYard);
}

}  // namespace yards
