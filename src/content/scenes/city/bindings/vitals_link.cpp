#include "content/scenes/city/bindings/vitals_link.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/label.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "game/core/save/game_data.hpp"
#include "game/core/stats/player_datas.hpp"
#include "game/core/stats/player_vitals.hpp"

namespace content::city {

float VitalsLink::combine(float last, float a, float b) {
    const float da = a - last, db = b - last;
    // Two changes the same way in one frame are one event seen twice (a revive that restores
    // both sides): the larger stands. Opposite changes (a blow while eating) both count.
    float v = last;
    if ((da > 0 && db > 0) || (da < 0 && db < 0))
        v += std::abs(da) > std::abs(db) ? da : db;
    else
        v += da + db;
    return std::isfinite(v) ? std::clamp(v, 0.0f, 100.0f) : last;
}

void VitalsLink::onStart() {
    if (PlayerDatas* s = stats.get()) {
        health_ = s->health;
        hunger_ = s->hunger;
    } else if (PlayerVitals* v = vitals.get()) {
        health_ = v->_health;
        hunger_ = v->_hunger;
    }
    fold();
}

void VitalsLink::onFrame() {
    PlayerDatas* s = stats.get();
    facilities::DriverController* d = driver.get();
    if (!s || !d || !d->vehicle() || s->gameObject().activeInHierarchy()) return;
    if (!s->UseVitals || s->isDead) return;
    // The stats' own drain, while their body rides hidden.
    const float dt = engine::time().deltaTime;
    s->hunger = std::clamp(s->hunger - s->hungerFallRate * dt, 0.0f, 100.0f);
    if (s->hunger < s->lowHungerThreshold)
        s->health = std::clamp(s->health - static_cast<float>(s->healthFallRate) * dt, 0.0f, 100.0f);
    if (auto* l = s->hunger_text.get()) l->text = std::to_string(static_cast<int>(s->hunger));
    if (auto* l = s->health_text.get()) l->text = std::to_string(static_cast<int>(s->health));
    // The body's own frame sees the faint, once it is out in the street.
    if (s->health <= 0) d->exit();
}

void VitalsLink::SaveData(GameData& data) {
    fold();
    if (!stats || !vitals) return;
    data.health = health_;
    data.hunger = hunger_;
}

void VitalsLink::fold() {
    PlayerDatas* s = stats.get();
    PlayerVitals* v = vitals.get();
    if (!s || !v) return;
    // The older vitals' revive brings the player back; the newer ones must leave their death
    // state with it, or they would lie still with full health.
    const bool revivedByOlder = s->isDead && v->_health > 0 && v->_health > health_;
    health_ = combine(health_, s->health, v->_health);
    hunger_ = combine(hunger_, s->hunger, v->_hunger);
    if (revivedByOlder) {
        const float h = health_, g = hunger_;
        s->RecoverPlayer();
        health_ = h;
        hunger_ = g;
    }
    s->health = v->_health = health_;
    s->hunger = v->_hunger = hunger_;
}

}  // namespace content::city
