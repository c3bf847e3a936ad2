/*
 * Fills the runtime's table of scenes for the development tools. The game's own scenes go in
 * first, then each yard with a build index, a name and the function that builds it. Only the
 * functions are handed over, so no yard is built here. A new yard needs its header included above
 * and an entry below with an index and a name that no other scene uses.
 */
#include "yards/yards.hpp"

#include "content/scenes/scenes.hpp"
#include "engine/scene/runtime.hpp"
#include "yards/clocks/clock_yards.hpp"
#include "yards/gallery.hpp"
#include "yards/people/people_yard.hpp"
#include "yards/phone/phone_yard.hpp"
#include "yards/pistol/pistol_yard.hpp"
#include "yards/rickshaw/rickshaw_yard.hpp"
#include "yards/scrapyard/scrapyard_yard.hpp"
#include "yards/shooter/shooter_yard.hpp"
#include "yards/shop/shop_yard.hpp"
#include "yards/showroom/showroom_yard.hpp"
#include "yards/traffic/traffic_yard.hpp"
#include "yards/vehicles/vehicles_yard.hpp"
#include "yards/walk/walk_yard.hpp"
#include "yards/walkers/walker_yards.hpp"
#include "yards/widgets/widget_yards.hpp"

namespace yards {

void registerAll(engine::Runtime& runtime) {
    content::registerScenes(runtime);
    // Yards take build indices from 100 up, clear of the game's own scenes.
    runtime.registerScene(100, "yard-gallery", buildGallery);
    // Indices go up in tens from one subject to the next, and related yards take the numbers just
    // after the first: 130, 131 and 132, for example. The gaps leave room to add a yard without
    // renumbering its neighbours.
    runtime.registerScene(110, "yard-vehicles", buildVehiclesYard);
    runtime.registerScene(120, "yard-walk", buildWalkYard);
    runtime.registerScene(130, "yard-showroom", buildShowroomYard);
    runtime.registerScene(131, "yard-rickshaw", buildRickshawYard);
    runtime.registerScene(132, "yard-night-drive", buildNightDriveYard);
    runtime.registerScene(140, "yard-traffic", buildTrafficYard);
    runtime.registerScene(150, "yard-people", buildPeopleYard);
    runtime.registerScene(151, "yard-people-night", buildPeopleYardAtNight);
    runtime.registerScene(160, "yard-phone", buildPhoneYard);
    runtime.registerScene(161, "yard-revive", buildReviveYard);
    runtime.registerScene(170, "yard-shop", buildShopYard);
    runtime.registerScene(180, "yard-scrapyard", buildScrapyardYard);
    runtime.registerScene(181, "yard-pistol", buildPistolYard);
    // The six walker yards fill 190 to 195, in the order in which their header describes them.
    runtime.registerScene(190, "yard-rigid-walker", buildRigidWalkerYard);
    runtime.registerScene(191, "yard-root-motion", buildRootMotionYard);
    runtime.registerScene(192, "yard-joystick-walker", buildJoystickWalkerYard);
    runtime.registerScene(193, "yard-key-walker", buildKeyWalkerYard);
    runtime.registerScene(194, "yard-townsfolk", buildTownsfolkYard);
    runtime.registerScene(195, "yard-garage", buildGarageYard);
    runtime.registerScene(200, "yard-shooter", buildShooterYard);
    // Listed beside the other shooter yard though its index is 205, since 201 to 204 belong to the
    // clocks and the widgets below. The next free number in this run is therefore 206, not 205.
    runtime.registerScene(205, "yard-touch-shooter", buildTouchShooterYard);
    runtime.registerScene(201, "yard-old-clock", buildOldClockYard);
    runtime.registerScene(202, "yard-tick-clock", buildTickClockYard);
    runtime.registerScene(203, "yard-loader", buildLoaderYard);
    runtime.registerScene(204, "yard-widgets", buildWidgetsYard);
}

}  // namespace yards
