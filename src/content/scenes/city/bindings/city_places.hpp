#pragma once
/// The places of the town made usable: each named place gets its minimap icon and an information
/// zone that tells the player what is there; cash lies in the corners; the home's door swings
/// and its switch lights the room; the locked ways open with the player's level.
#include "content/scenes/city/city_plan.hpp"
#include "content/screens/hud/minimap_view.hpp"
#include "engine/scene/component.hpp"

class GameManager;
class Levelbased;

namespace content::city {

/// What a place's zone says: its title and a line of what to do there.
struct PlaceInfo {
    std::string title;
    std::string text;
};
/// The zone text of a place by its name (stops share one).
PlaceInfo placeInfo(const std::string& placeName);

/// Plays the coins when the player picks up the cash it lies beside, once the cash is armed.
class CashSparkle : public engine::Component {
private:
    void onTriggerEnter(engine::Collider& other) override;
    void onFrame() override;
    float spin_ = 0;
};

struct FurnishedPlaces {
    engine::GameObject* homeLamp = nullptr;
    engine::GameObject* homeDoor = nullptr;
    engine::GameObject* gates = nullptr;
    int cashDrops = 0;
    int zones = 0;
};

/// Adds zones, icons, cash, the home's door and light, and the level gates. `hub` receives the
/// room lights, the door, the hospital and police spots; `gates` the locked ways by level.
FurnishedPlaces furnishPlaces(engine::Scene& scene, const CityPlan& plan, const MinimapView& map,
                              GameManager& hub, Levelbased& gates);

}  // namespace content::city
