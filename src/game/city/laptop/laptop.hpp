#pragma once
/// The ordering laptop. Declared here with its power-on, which the scene hub calls; the
/// marketplace screens and ordering are the laptop's own work.
#include "engine/scene/component.hpp"

class Laptop : public engine::Component {
public:
    /// The laptop has booted.
    bool powerOn = false;
    engine::Ref<engine::GameObject> _Screen_Booting;
    engine::Ref<engine::GameObject> _Screen_off;
    engine::Ref<engine::GameObject> _Screen_home;

    /// Boots: the boot screen for 3 s, then the home screen.
    void PowerOn() { start(boot()); }

private:
    engine::Sequence boot();
};
