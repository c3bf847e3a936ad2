#include "yards/yards.hpp"

#include "engine/scene/runtime.hpp"
#include "yards/gallery.hpp"
#include "yards/people/people_yard.hpp"
#include "yards/pistol/pistol_yard.hpp"
#include "yards/scrapyard/scrapyard_yard.hpp"
#include "yards/vehicles/vehicles_yard.hpp"
#include "yards/walk/walk_yard.hpp"

namespace yards {

void registerAll(engine::Runtime& runtime) {
    // Yards take build indices from 100 up, clear of the game's own scenes.
    runtime.registerScene(100, "yard-gallery", buildGallery);
    runtime.registerScene(110, "yard-vehicles", buildVehiclesYard);
    runtime.registerScene(130, "yard-people", buildPeopleYard);
    runtime.registerScene(131, "yard-people-night", buildPeopleYardAtNight);
    runtime.registerScene(120, "yard-walk", buildWalkYard);
    runtime.registerScene(140, "yard-scrapyard", buildScrapyardYard);
    runtime.registerScene(141, "yard-pistol", buildPistolYard);
}

}  // namespace yards
