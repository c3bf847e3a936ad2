/*
 * Resolves ids to templates by a linear scan in list order, warning when nothing matches.
 */
#include "game/core/world/prefab_save_data.hpp"

#include "engine/scene/log.hpp"

const engine::Template* PrefabSaveDATA::RequestPrefab(std::string_view id) const {
    for (const auto& item : prefabItems)
        if (item.Prefab_ID == id) return item.Prefab_GameObject;
    engine::logWarning("{}Is null", id);
    return nullptr;
}
