#include "game/player/weapons/pedestrian_damage.hpp"

#include "engine/nav/nav_agent.hpp"  // the pedestrian header reads its agent inline
#include "engine/scene/game_object.hpp"
#include "game/city/npc/npc.hpp"

namespace Dorvane {

bool DamagePedestrian(engine::GameObject& object, float damage) {
    auto* npc = object.get<NPC>();
    if (!npc) return false;
    npc->OnDamageTaken(damage);
    return true;
}

}  // namespace Dorvane
