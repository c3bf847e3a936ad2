/*
 * Adds its money to the hub and removes itself when an object tagged Player enters the trigger
 * after the arming delay.
 */
#include "game/core/stats/cash_drop.hpp"

#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/hubs/game_manager.hpp"

engine::Sequence CashDrop::arm() {
    co_await engine::seconds(0.3f);
    canpick = true;
}

void CashDrop::onTriggerEnter(engine::Collider& other) {
    if (!canpick || !other.gameObject().compareTag("Player")) return;
    auto* hub = GameManager::Vantor.get();
    // Without a hub nothing is paid, and the drop stays armed for a later entry.
    if (!hub) return;
    hub->money += money;
    // The label would otherwise show the old amount until something else refreshed it.
    hub->RefreshUI();
    hub->Notification(fmt::format("+{}", money), 1);
    // Disarmed before the destroy request, so another entry arriving before the object is gone
    // cannot pay twice.
    canpick = false;
    gameObject().scene().destroy(gameObject());
}
