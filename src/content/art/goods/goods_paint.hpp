#pragma once
/// The painted atlas of goods and furniture: cardboard, labels, wrappers, wood and fabric.
#include <memory>

#include "content/art/vehicles/paint_kit.hpp"

namespace content::art::thingkit {

struct GoodsPaint {
    std::shared_ptr<const engine::Image> image;
    UvRect plain, cardboard, boxPrint, tape;
    UvRect canLabel, canTop, limeLabel, waterLabel, ketchupLabel;
    UvRect chips, biscuit, tea, soap, rice;
    UvRect screen, keyboard, pizzaTop;
    UvRect wood, mattress, blanket, vendingFront;
};

/// Built once, then shared.
const GoodsPaint& goodsPaint();

}  // namespace content::art::thingkit
