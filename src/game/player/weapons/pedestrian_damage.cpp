#include "game/player/weapons/pedestrian_damage.hpp"

#include "engine/scene/game_object.hpp"

#if __has_include("game/city/npc/npc.hpp")
#include "game/city/npc/npc.hpp"
#define KHANPURA_HAS_PEDESTRIANS 1
#endif

namespace Dorvane {

bool DamagePedestrian(engine::GameObject& object, float damage) {
#ifdef KHANPURA_HAS_PEDESTRIANS
    if (auto* npc = object.get<NPC>()) {
        npc->OnDamageTaken(damage);
        return true;
    }
#else
    (void)object;
    (void)damage;
#endif
    return false;
}

}  // namespace Dorvane
