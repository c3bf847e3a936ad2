/*
 * A holder registers itself in the static only while that reference is unset.
 */
#include "game/interface/ads/vantor_data.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

void VantorData::onCreate() {
    if (!online) online = engine::Ref<VantorData>(this);
    gameObject().scene().surviveLoad(gameObject());
}
