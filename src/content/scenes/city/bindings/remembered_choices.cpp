#include "content/scenes/city/bindings/remembered_choices.hpp"

#include <algorithm>

#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/save/game_data.hpp"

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
}

}  // namespace content::city
