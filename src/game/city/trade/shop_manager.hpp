#pragma once
/// The trigger zone at the player's shop: its interface and its task line, which the scene hub
/// shows and writes.
#include "engine/scene/component.hpp"

namespace engine::ui {
class Label;
}

class ShopManager : public engine::Component {
public:
    /// The shop interface.
    engine::Ref<engine::GameObject> Ui;
    /// The shop's task line.
    engine::Ref<engine::ui::Label> task;
};
