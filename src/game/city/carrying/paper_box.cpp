#include "game/city/carrying/paper_box.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/core/world/prefab_data_manager.hpp"

void PaperBox::Interact() {
    auto* store = PrefabDataManager::Instance.get();
    auto* building = store ? store->buildingManager.get() : nullptr;
    if (!building) return;
    building->SelectOBJ(0);
    // The box waits, hidden, for the outcome: placed, it goes with its record; cancelled, it is
    // back where it stood.
    if (building->pendingOBJ) {
        building->pendingSource = gameObject().ref();
        gameObject().setActive(false);
    }
}
