/*
 * Binds the record's values to their names in the save file and replaces values a game cannot use.
 * One listing in fields() serves both writing and reading, so the two directions cannot drift
 * apart. FileDataHandler::Load calls repair() once the record is filled.
 */
#include "game/core/save/game_data.hpp"

#include <fmt/format.h>

#include <cmath>

void GameData::fields(engine::Fields& f) {
    // The quoted names are what the file holds, odd spellings included. Changing one cuts the link
    // to that value in existing saves, even if the member keeps its name.
    f.field("Money", Money);
    f.field("level", level);
    f.field("experience", experience);
    f.field("ShopName", ShopName);
    f.field("GiftClaimed", GiftClaimed);
    f.field("hasCrowbar", hasCrowbar);
    f.field("health", health);
    f.field("hunger", hunger);
    f.field("startHour", startHour);
    f.field("Volume", Volume);
    f.field("Sensitivity", Sensitivity);
    f.field("Graphics", Graphics);
    f.field("Res", Res);
    f.field("ProfpsMode", ProfpsMode);
    f.field("enableLight", enableLight);
    f.field("enablePPE", enablePPE);
    f.field("motionBlur", motionBlur);
    f.field("shadowmode", shadowmode);
    f.field("enableBloom", enableBloom);
    f.field("enableFog", enableFog);
    f.field("tablet", tablet);
    f.field("shop01", shop01);
    f.field("game", game);
    f.field("cash", cash);
    f.field("totalReject", totalReject);
    f.field("totalCustomer", totalCustomer);
    f.field("agentID", agentID);
    f.field("agentRemaingTime", agentRemaingTime);
    f.field("p_radioInstalled", p_radioInstalled);
    f.field("p_browser", p_browser);
    f.field("p_dcash", p_dcash);
    f.field("missionCompleted", missionCompleted);
    f.field("missionsDataSave", missionsDataSave, "MissionsDataSave");
    f.field("vehicleDataSaves", vehicleDataSaves, "VehicleDataSave");
    f.field("vehicles", vehicles, "VehilcesBP");
}

std::vector<std::string> GameData::repair() {
    std::vector<std::string> fixes;
    // Fallbacks come from a freshly built record, so they follow the initial values in the struct:
    // a health that is not finite becomes 100.
    const GameData defaults;
    auto finite = [&](const char* name, float& v, float fallback) {
        if (!std::isfinite(v)) {
            fixes.push_back(fmt::format("{} was not a number; now {}", name, fallback));
            v = fallback;
        }
    };
    finite("health", health, defaults.health);
    finite("hunger", hunger, defaults.hunger);
    finite("Volume", Volume, defaults.Volume);
    finite("Sensitivity", Sensitivity, defaults.Sensitivity);
    finite("agentRemaingTime", agentRemaingTime, defaults.agentRemaingTime);
    // Hours 0 and 23 are kept; 24 becomes the default, 12.
    if (startHour < 0 || startHour > 23) {
        fixes.push_back(
            fmt::format("startHour {} is not an hour of the day; now {}", startHour, defaults.startHour));
        startHour = defaults.startHour;
    }
    if (agentID < -1) {
        fixes.push_back(fmt::format("agentID {} is below -1; now -1", agentID));
        agentID = -1;
    }
    // This has to follow the finite check: a NaN compares false with 0 and would slip through
    // here. Negative infinity has already become 0 above, so it is reported once.
    if (agentRemaingTime < 0) {
        fixes.push_back(fmt::format("agentRemaingTime {} is negative; now 0", agentRemaingTime));
        agentRemaingTime = 0;
    }
    // The showroom matches its entries by position; nobody reads this list, and it is always
    // written empty.
    vehicles.clear();
    // Emptying the vehicle list adds no line, so an empty result means only that no single value
    // was replaced.
    return fixes;
}
