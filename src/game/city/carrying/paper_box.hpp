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

    /// Starts placing building object 0, then destroys this object; its placed-object record
    /// stays, so the box comes back at the next load.
    void Interact() override;
    /// Does nothing.
    void NonplayerInteract() {}
};
