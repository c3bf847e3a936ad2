/*
 * Counts taps and shows the console's two objects once enough have come: with unlockThreshold at
 * 6, the seventh tap sets debugmode. Each tap starts its own check(), which zeroes the shared
 * valueclick after its wait.
 */
#include "game/core/hubs/mission_manager.hpp"

#include "engine/scene/game_object.hpp"
#include "game/core/hubs/game_manager.hpp"

void MissionManager::onStart() {
    showConsole(debugmode);
    if (auto* o = Obj_gameManager.get()) gameManager = engine::Ref<GameManager>(o->get<GameManager>());
    mission01running = false;
}

void MissionManager::showConsole(bool on) {
    if (auto* o = DebugInputUI.get()) o->setActive(on);
    if (auto* o = DebugButton.get()) o->setActive(on);
}

void MissionManager::debugmodeenable() {
    valueclick += 1;
    start(check());
}

engine::Sequence MissionManager::check() {
    if (valueclick > unlockThreshold) {
        debugmode = true;
        showConsole(true);
    }
    co_await engine::seconds(unlockWindow);
    valueclick = 0;
}
