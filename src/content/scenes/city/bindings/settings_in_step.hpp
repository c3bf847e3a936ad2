#pragma once
/// The two hubs agree on the graphics step and the look speed within a visit: whatever the
/// settings panel last applied into the scene hub is what the service hub holds, and so what the
/// service hub writes into its own saved values at every save. Nothing else of the settings
/// panel or the gift reaches the file: the scene hub keeps those for the visit only.
#include "engine/scene/component.hpp"
#include "game/core/save/i_data_persistance.hpp"

class GameManager;
class Zt4Manager;

namespace content::city {

class SettingsInStep : public engine::Component, public iDataPersistance {
public:
    engine::Ref<GameManager> hub;
    engine::Ref<Zt4Manager> services;
    /// The touch zone's turning rate that goes with the touch camera's default look speed: the
    /// service hub keeps the look speed in those units.
    float zoneRatePerLookSpeed = 26.0f / 0.17f;

    /// Nothing: the scene hub starts every visit from the scene's own choices.
    void LoadData(GameData& data) override;
    /// Hands the scene hub's graphics step and look speed to the service hub, and writes them
    /// as its values (whichever of the two is saved last, the file says the same).
    void SaveData(GameData& data) override;
};

}  // namespace content::city
