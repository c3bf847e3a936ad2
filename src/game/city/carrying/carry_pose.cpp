// The carrying pose lives apart from the rest of the carrying state: the animator's header and
// the physics headers cannot share a file.
#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "game/city/carrying/player_pickup.hpp"

void PlayerPickup::setCarryPose(bool carrying) {
    // Both arms round what is carried.
    if (auto* a = gameObject().get<engine::Animator>()) a->setBool("PickingBox", carrying);
}
