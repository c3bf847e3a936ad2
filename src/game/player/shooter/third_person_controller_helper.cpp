/*
 * Runs a step on the spot, and reads an item's picture and name through its interfaces, giving an
 * empty answer when the object or the interface is absent.
 */
#include "game/player/shooter/third_person_controller_helper.hpp"

#include "engine/scene/game_object.hpp"
#include "game/player/shooter/i_state.hpp"
#include "game/player/weapons/dv_weapon_types.hpp"

namespace Dorvane::ThirdPersonController {

// The step has finished when this returns, so callers may pass the address of a local object, as
// the controller's physics step does.
void ThirdPersonControllerHelper::Schedule(IState* state) {
    if (state) state->Execute();
}

engine::ui::SpritePtr ThirdPersonControllerHelper::GetItemImage(const engine::GameObject* object) {
    const IItemImage* image = object ? object->get<IItemImage>() : nullptr;
    return image ? image->GetItemImage() : nullptr;
}

std::string ThirdPersonControllerHelper::GetItemName(const engine::GameObject* object) {
    const IItemName* name = object ? object->get<IItemName>() : nullptr;
    return name ? name->GetItemName() : std::string();
}

}  // namespace Dorvane::ThirdPersonController
