#include "game/city/building/building_manager.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/carrying/player_pickup.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/world/prefab_save_data.hpp"

void BuildingManager::Select(const std::string& key, bool isInventoryItem) {
    if (isInventoryItem) {
        cachedItemKey = key;
        invenitoryItem = true;
    }
    turnOnUI();
    const engine::Template* t =
        PrefabSaveDATA::Instance ? PrefabSaveDATA::Instance->RequestPrefab(key) : nullptr;
    if (!t) return;
    pendingOBJ =
        engine::Ref<engine::GameObject>(gameObject().scene().instantiate(*t, pos, transform().rotation()));
}

void BuildingManager::SelectOBJ(int Index) {
    turnOnUI();
    const engine::Template* t = nullptr;
    auto* registry = PrefabSaveDATA::Instance.get();
    if (Index == 6 || Index == 5 || Index == 4) {
        const char* key = Index == 6 ? "Bed" : Index == 5 ? "Woodencrate" : "Vending Machine";
        t = registry ? registry->RequestPrefab(key) : nullptr;
    } else if (Index >= 0 && static_cast<std::size_t>(Index) < buildingOBJ.size()) {
        t = buildingOBJ[static_cast<std::size_t>(Index)];
    } else {
        engine::logWarning("no building object {}", Index);
    }
    sel = Index;
    if (!t) return;
    engine::GameObject& obj = gameObject().scene().instantiate(*t, pos, transform().rotation());
    auto& tr = obj.transform();
    if (Index == 6) {
        if (tr.childCount() > 1) tr.child(1).gameObject().setActive(false);
        if (tr.childCount() > 2) tr.child(2).gameObject().setActive(false);
    } else if (Index == 5 && tr.childCount() > 5) {
        tr.child(5).gameObject().setActive(false);
    }
    pendingOBJ = engine::Ref<engine::GameObject>(obj);
}

void BuildingManager::closeBuilding() {
    if (auto* pending = pendingOBJ.get()) gameObject().scene().destroy(*pending);
    pendingOBJ.reset();
    turnOffUI();
    invenitoryItem = false;
    cachedItemKey.clear();
    if (auto* hub = Zt4Manager::Vantor.get())
        if (auto* pickup = hub->playerPickup.get()) pickup->HaventPlace();
}

void BuildingManager::turnOnUI() {
    if (auto* o = placementBTN.get()) o->setActive(true);
    if (auto* o = BuildCanva.get()) o->setActive(true);
    if (auto* o = buttons.get()) o->setActive(false);
}

void BuildingManager::turnOffUI() {
    if (auto* o = placementBTN.get()) o->setActive(false);
    if (auto* o = BuildCanva.get()) o->setActive(false);
    if (auto* o = buttons.get()) o->setActive(true);
}
