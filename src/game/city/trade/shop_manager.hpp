#pragma once
/// The trigger zone at the player's shop: its interface and its task line, which the scene hub
/// shows and writes; walking out of it closes the laptop's set-up panel.
#include "engine/scene/component.hpp"

namespace engine {
class Collider;
namespace ui {
class Label;
}
}  // namespace engine

class ShopManager : public engine::Component {
public:
    /// The shop interface.
    engine::Ref<engine::GameObject> Ui;
    /// The shop's task line.
    engine::Ref<engine::ui::Label> task;

private:
    void onTriggerExit(engine::Collider& other) override;
};
