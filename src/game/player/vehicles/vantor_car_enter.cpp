/*
 * Passes the enter button's tap to the on-foot controller, which is looked up at start only if
 * none is set; without one a tap does nothing.
 */
#include "game/player/vehicles/vantor_car_enter.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/vehicles/on_foot_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/core/hubs/zt4_manager.hpp"

void VantorCarEnterV2::onStart() {
    if (!simpleCharacter)
        simpleCharacter = gameObject().scene().findObjectOfType<facilities::OnFootController>(true);
}

void VantorCarEnterV2::TryToEnter() {
    if (auto* walker = simpleCharacter.get()) walker->tryEnterCar();
}
