#pragma once
/// What the player chose and earned stays across visits: the settings panel's choices, whether
/// the gift was claimed, and the hub's cash, level and experience (which the scene hub keeps only
/// for one visit), kept in the save file's fields for them. The graphics step and the look speed travel in
/// the service hub's own saved values, so the two hubs agree on them.
#include "engine/scene/component.hpp"
#include "game/core/save/i_data_persistance.hpp"

class GameManager;
class Zt4Manager;
class PlayerDatas;

namespace content::city {

class RememberedChoices : public engine::Component, public iDataPersistance {
public:
    engine::Ref<GameManager> hub;
    engine::Ref<Zt4Manager> services;
    /// The player's stats, whose saved money, level and experience carry the hub's.
    engine::Ref<PlayerDatas> stats;
    /// The touch zone's turning rate that goes with the touch camera's default look speed: the
    /// service hub keeps the look speed in those units.
    float zoneRatePerLookSpeed = 26.0f / 0.17f;

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;
};

}  // namespace content::city
