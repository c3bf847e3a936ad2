#pragma once
/// The save record: the 35 values of a saved game, in the order the save file holds them.
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/records.hpp"
#include "game/player/vehicles/vehilces_bp.hpp"

/// A mission's saved state.
struct MissionsDataSave {
    int MissionID = 0;
    bool isCompleted = false;
    void fields(engine::Fields& f) {
        f.field("MissionID", MissionID);
        f.field("isCompleted", isCompleted);
    }
};

/// A showroom vehicle's saved state.
struct VehicleDataSave {
    int VehicleID = 0;
    bool isOwned = false;
    void fields(engine::Fields& f) {
        f.field("VehicleID", VehicleID);
        f.field("isOwned", isOwned);
    }
};

struct GameData {
    int Money = 0;
    int level = 0;
    int experience = 0;
    std::string ShopName = "Super Market";
    bool GiftClaimed = false;
    bool hasCrowbar = false;
    float health = 100;
    float hunger = 100;
    int startHour = 12;
    float Volume = 0;
    float Sensitivity = 0;
    int Graphics = 1;
    int Res = 1;
    bool ProfpsMode = false;
    bool enableLight = true;
    bool enablePPE = true;
    bool motionBlur = false;
    int shadowmode = 1;
    int enableBloom = 0;
    int enableFog = 0;
    bool tablet = false;
    bool shop01 = false;
    int game = 1;
    int cash = 0;
    int totalReject = 0;
    int totalCustomer = 0;
    /// -1: no agent.
    int agentID = -1;
    float agentRemaingTime = 0;
    bool p_radioInstalled = false;
    bool p_browser = false;
    bool p_dcash = false;
    bool missionCompleted = false;
    /// Absent until the missions write their list.
    std::optional<std::vector<MissionsDataSave>> missionsDataSave;
    /// Absent until the showroom writes its list.
    std::optional<std::vector<VehicleDataSave>> vehicleDataSaves;
    /// Always written empty.
    std::vector<VehilcesBP> vehicles;

    void fields(engine::Fields& f);

    /// Puts back what a file may hold but no game can use: numbers that are not finite, an hour
    /// outside the day, an agent below "none", a negative agent time. Returns one line per
    /// value put back.
    std::vector<std::string> repair();
};
