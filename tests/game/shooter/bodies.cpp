/*
 * Adds or finds a rigid body so that callers need no physics header.
 */
#include "game/shooter/bodies.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

void addBody(engine::GameObject& o) { o.add<engine::Rigidbody>(); }
bool hasBody(const engine::GameObject& o) { return o.get<engine::Rigidbody>() != nullptr; }
