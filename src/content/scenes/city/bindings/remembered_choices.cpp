#include "content/scenes/city/bindings/remembered_choices.hpp"

#include <algorithm>

#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/game_data.hpp"
#include "game/core/stats/player_datas.hpp"

namespace content::city {

void RememberedChoices::LoadData(GameData& data) {
    GameManager* h = hub.get();
    if (!h) return;
    // A record written before any choice was made holds the hubs' defaults: keep the scene's.
    if (data.Sensitivity > 0) h->Sensitivity = data.Sensitivity / zoneRatePerLookSpeed;
    h->Graphics = std::clamp(data.Graphics + 1, 1, 5);
    h->Res = std::clamp(data.Res, 1, 2);
    h->Bloom = std::clamp(data.enableBloom, 0, 1);
    h->Fog = std::clamp(data.enableFog, 0, 1);
    h->GiftClaimed = h->GiftClaimed || data.GiftClaimed;
    // The cash, the level and the experience: the hub's, kept in the player's stats' fields for
    // them (nothing else in the town spends or earns the stats' own copy).
    h->money = std::max(0, data.Money);
    h->level = std::max(0, data.level);
    h->experience = std::max(0, data.experience);
    h->RefreshUI();
}

void RememberedChoices::SaveData(GameData& data) {
    GameManager* h = hub.get();
    if (!h) return;
    const int index = std::clamp(h->Graphics, 1, 5) - 1;
    const float rate = h->Sensitivity * zoneRatePerLookSpeed;
    // The service hub writes its own copy as well, before or after this one: both say the same.
    if (Zt4Manager* s = services.get()) {
        s->currentQualityIndex = index;
        if (rate > 0) s->sensitivity = rate;
    }
    data.Graphics = index;
    if (rate > 0) data.Sensitivity = rate;
    data.Res = h->Res;
    data.enableBloom = h->Bloom;
    data.enableFog = h->Fog;
    data.GiftClaimed = h->GiftClaimed;
    data.Money = h->money;
    // The hub's own fields, which the level counter writes back after each award: the counter
    // itself is set up from them only after the start's first checkpoints.
    data.level = h->level;
    data.experience = h->experience;
    // The stats write the same fields, before or after this: they say the same.
    if (PlayerDatas* p = stats.get()) {
        p->Money = data.Money;
        p->level = data.level;
        p->experience = data.experience;
    }
}

}  // namespace content::city
