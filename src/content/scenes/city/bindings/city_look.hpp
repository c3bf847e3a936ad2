#pragma once
/// The town's light follows the main clock: the sky, sun, haze and fill blend through night,
/// dawn, day and dusk by the clock's hour, and the lamps, lit windows and boards come on and go
/// off with the clock's night and day events.
#include "content/scenes/city/city_lighting.hpp"
#include "engine/scene/component.hpp"

class TimeControllerV2;
namespace engine {
class AudioSource;
}

namespace content::city {

class CityLook : public engine::Component {
public:
    CityLighting lighting;
    engine::Ref<TimeControllerV2> clock;

private:
    void onStart() override;
    void onAfterFrame() override;
};

/// The street's sound: a day loop and a night loop on two sources, cross-faded as the clock's
/// day and night events come.
class StreetAmbience : public engine::Component {
public:
    engine::Ref<engine::AudioSource> day, night;
    /// Volume of the loop in force, and seconds to cross from one to the other.
    float volume = 0.45f;
    float fadeSeconds = 6;

private:
    void onStart() override;
    void onFrame() override;
    bool night_ = false;
};

}  // namespace content::city
