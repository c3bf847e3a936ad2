#pragma once
/// The splash: fills its progress bar, then switches on the online services and removes itself.
#include "engine/scene/component.hpp"

namespace engine::ui {
class Slider;
}

class initScreen : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> _Slider;
    /// Progress so far, and progress per second.
    float _Timer = 15;
    float Speed = 15;
    /// Switched on once the bar is full: the object holding the online services.
    engine::Ref<engine::GameObject> _Onlindehandeler;
    bool Running = true;

private:
    /// While below 100 the bar grows by Speed a second (its last step may pass 100); on the
    /// frame after, the online services start and the splash destroys its own object.
    void onFrame() override;
};
