/*
 * Shows or hides three lists of objects by comparing the hub's level with 3, 7 and 10; without a
 * hub the level counts as 0, which shows all three.
 */
#include "game/core/stats/levelbased.hpp"

#include "engine/scene/game_object.hpp"
#include "game/core/hubs/game_manager.hpp"

namespace {
// Empty references are skipped. With below = 3, level 2 shows the items and level 3 hides them.
void gate(const std::vector<engine::Ref<engine::GameObject>>& items, int below, int level) {
    for (const auto& item : items)
        if (auto* o = item.get()) o->setActive(level < below);
}
}  // namespace

void Levelbased::Refreshlavebase() {
    const int level = GameManager::Vantor ? GameManager::Vantor->level : 0;
    gate(level3Item, 3, level);
    gate(level10Item, 10, level);
    gate(level7Item, 7, level);
}
