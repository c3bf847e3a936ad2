/*
 * Turns the use of a goods object into a pick-up request; without a service hub it only logs.
 */
#include "game/city/carrying/product_holder.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "game/core/hubs/zt4_manager.hpp"

void ProductHolder::Interact() {
    engine::logInfo("Interect with Product");
    if (auto* hub = Zt4Manager::Vantor.get()) hub->PickupObjectGateway(products, gameObject());
}
