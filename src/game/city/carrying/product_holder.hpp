#pragma once
/// On every world object that stands for goods (a box or an item, on the ground or on a shelf).
#include "engine/scene/component.hpp"
#include "game/city/carrying/products.hpp"
#include "game/player/interaction/zt4_i_interactable.hpp"

class CheckObjPlacement;

class ProductHolder : public engine::Component, public ZT4_IInteractable {
public:
    /// The goods it stands for.
    ProductsPtr products;
    /// The overlap check placement mode switches on while the object is placed, or none.
    engine::Ref<CheckObjPlacement> checkObjPlacement;

    /// Logs, then hands the goods and this object to the service hub's pick-up gateway.
    void Interact() override;
};
