#include "content/scenes/city/bindings/settings_in_step.hpp"

#include <algorithm>

#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/game_data.hpp"

namespace content::city {

void SettingsInStep::LoadData(GameData&) {}

void SettingsInStep::SaveData(GameData& data) {
    const GameManager* h = hub.get();
    Zt4Manager* s = services.get();
    if (!h || !s) return;
    s->currentQualityIndex = std::clamp(h->Graphics, 1, 5) - 1;
    // A look speed of 0 is one the panel never applied: the service hub keeps its own.
    if (const float rate = h->Sensitivity * zoneRatePerLookSpeed; rate > 0) s->sensitivity = rate;
    data.Graphics = s->currentQualityIndex;
    data.Sensitivity = s->sensitivity;
}

}  // namespace content::city
