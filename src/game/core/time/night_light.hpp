#pragma once
/// Listeners of the day and night events: a lamp object switched on at night, and a mesh whose
/// material follows the time of day.
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

class NightLight : public engine::Component {
public:
    engine::Ref<engine::GameObject> NighLightOBJ;
    void _lightOn();
    void _lightOFF();

private:
    void onStart() override;
};

/// On an object with a mesh renderer.
class NightMaterial : public engine::Component {
public:
    engine::MaterialPtr day;
    engine::MaterialPtr night;
    void _lightOn();
    void _lightOFF();

private:
    void onStart() override;
};
