#pragma once
/// The town's light: the sun and sky at noon, dusk and night, and what the clock switches on
/// after dark (street lamps, lit windows and boards, the home's lamp stays with its switch).
///
/// The game's clock drives the sun and the exposure itself; `nightObjects` and `nightMaterials`
/// are what its night listeners switch: each object is activated at night and deactivated by day,
/// each renderer's submesh takes its `night` material at night and its `day` one by day.
#include <vector>

#include "content/templates/town_kit.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
class Light;
class PostProcessVolume;
}  // namespace engine

namespace content::city {

enum class TimeOfDay { Noon, Dusk, Night };

class CityLighting {
public:
    /// Lamp lights and glows, inactive by day.
    std::vector<engine::Ref<engine::GameObject>> nightObjects;
    std::vector<NightSwap> nightMaterials;
    engine::Ref<engine::Light> sun;
    engine::Ref<engine::PostProcessVolume> volume;

    /// Switches the lamps and the lit materials, as the night listeners do.
    void setNight(bool night);
    bool night() const { return night_; }
    /// Sets sky, sun, fog, ambient fill and post-processing for a time of day, and the night
    /// switch to match: for pictures, and for the scene's first frame before the clock runs.
    void apply(TimeOfDay time);
    /// The look at an hour of the day (fractions allowed) for a clock whose sun rises and sets
    /// at those hours: night, then dawn's orange, the day, dusk's orange and night again, blended,
    /// with the sun on a path from east to south to west and the moon high at night. Leaves the
    /// night switch and the fog and bloom switches (the settings' choices) as they are.
    void applyAt(float hour, float sunriseHour = 6, float sunsetHour = 18);

    /// The fog colour the clock blends towards by day and by night.
    static engine::Color dayFog();
    static engine::Color nightFog();

private:
    bool night_ = true;
};

}  // namespace content::city
