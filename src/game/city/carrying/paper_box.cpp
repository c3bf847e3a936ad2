#include "game/city/carrying/paper_box.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/core/world/prefab_data_manager.hpp"

void PaperBox::Interact() {
    if (auto* store = PrefabDataManager::Instance.get())
        if (auto* building = store->buildingManager.get()) building->SelectOBJ(0);
    gameObject().scene().destroy(gameObject());
}
