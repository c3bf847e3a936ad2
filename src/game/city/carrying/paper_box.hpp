#pragma once
/// A box or loose item of the hand-held item system: what it holds and how many.
#include <string>

#include "engine/scene/component.hpp"
#include "game/player/interaction/zt4_i_interactable.hpp"

class PaperBox : public engine::Component, public ZT4_IInteractable {
public:
    /// The loose item's name, or the name of the goods in the box.
    std::string ItemName;
    /// How many the box holds.
    int quantity = 1;
    /// "Item" for a loose item, "Paperbox" for a box.
    std::string type = "Item";

    /// Starts placing building object 0 in the box's stead. The box hides until the placing ends:
    /// placed, the box and its record go; cancelled, the box comes back.
    void Interact() override;
    /// Does nothing.
    void NonplayerInteract() {}
};
