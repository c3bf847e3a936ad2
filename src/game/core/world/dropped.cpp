/*
 * Hands a body over to the physics simulation; an object without one is left unchanged.
 */
#include "game/core/world/dropped.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

void fallFreely(engine::GameObject& obj) {
    if (auto* body = obj.get<engine::Rigidbody>()) {
        body->useGravity = true;
        body->isKinematic = false;
    }
}
