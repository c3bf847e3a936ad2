#pragma once
/// On an object placed from the player's inventory (furniture, the bed): selecting it offers to
/// take it back into the inventory, and a bed offers sleep.
#include "engine/scene/component.hpp"
#include "game/player/interaction/zt4_i_interactable.hpp"

namespace facilities::inventory {
class ItemObject;
}
class CheckObjPlacement;

class InventoryBuildingInteractor : public engine::Component, public ZT4_IInteractable {
public:
    /// Names the inventory item the object stands for; found on the same object at start.
    engine::Ref<facilities::inventory::ItemObject> ItemObject;
    /// The overlap check used while the object is being placed, or none.
    engine::Ref<CheckObjPlacement> checkObj;
    /// The object offers sleep.
    bool isBed = false;

    /// Selects this object on the carrying state; a bed also offers sleep.
    void Interact() override;

private:
    void onStart() override;
};
