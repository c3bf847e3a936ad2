#pragma once
/// Content shown only below a level: three lists of objects, gated at levels 3, 7 and 10.
#include <vector>

#include "engine/scene/component.hpp"

class Levelbased : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> level3Item;
    std::vector<engine::Ref<engine::GameObject>> level10Item;
    std::vector<engine::Ref<engine::GameObject>> level7Item;

    /// Runs the gates for the scene hub's level: each list is shown while the level is below its
    /// number, and hidden from then on.
    void Refreshlavebase();
};
