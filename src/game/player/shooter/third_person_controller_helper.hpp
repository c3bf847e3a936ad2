#pragma once
/// Runs the controller's steps, and reads what the pick-up prompt shows of an object.
#include <string>

#include "engine/ui/graphic.hpp"

namespace engine {
class GameObject;
}

namespace Dorvane::ThirdPersonController {

class IState;

struct ThirdPersonControllerHelper {
    /// Runs the step; nothing for none.
    static void Schedule(IState* state);
    /// The picture of the object's `IItemImage`, or none.
    static engine::ui::SpritePtr GetItemImage(const engine::GameObject* object);
    /// The name of the object's `IItemName`, or empty.
    static std::string GetItemName(const engine::GameObject* object);
};

}  // namespace Dorvane::ThirdPersonController
