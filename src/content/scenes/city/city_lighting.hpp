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

    /// The fog colour the clock blends towards by day and by night.
    static engine::Color dayFog();
    static engine::Color nightFog();

private:
    bool night_ = true;
};

}  // namespace content::city
