#pragma once
/// The older clock: turns a sun through a day of a fixed number of seconds and checks the sky
/// every few seconds.
#include "engine/render/environment.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Light;
}

class TimeController : public engine::Component {
public:
    engine::Ref<engine::Light> sun;
    /// Real seconds per game day.
    float secondsInFullDay = 120;
    engine::SkyPtr SkyDay;
    engine::SkyPtr SkyNight;
    /// Seconds between sky checks.
    int TimeofChecking = 0;
    /// Fraction of the day: 0 midnight, 0.5 noon.
    float currentTimeOfDay = 0;
    float timeMultiplier = 1;
    /// The sun's intensity at start.
    float sunInitialIntensity = 0;

private:
    void onStart() override;
    void onFrame() override;
    engine::Sequence skyCheck();
};
