/*
 * Drains hunger and health each frame, shows both, and opens the hub's dead panel while health is
 * at or below zero. Both fall rates are divisors, seconds per point, so a larger number drains
 * more slowly. The remaining methods change or cap the same two values between frames, or write
 * the temperature label.
 */
#include "game/core/stats/player_vitals.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/save/game_data.hpp"

void PlayerVitals::LoadData(GameData& d) {
    _health = d.health;
    _hunger = d.hunger;
}

void PlayerVitals::SaveData(GameData& d) {
    d.hunger = _hunger;
    d.health = _health;
}

void PlayerVitals::onFrame() {
    const float dt = engine::time().deltaTime;
    // The flags are taken before hunger is lowered below, so hunger that reaches zero in this
    // frame costs health from the next one.
    const bool hungry = _hunger <= 0;
    const bool thirsty = thirstSlider <= 0;
    const bool badTemp = currentTemp <= freezingTemp || currentTemp >= heatTemp;
    // A rate of 0 would divide by zero and leave a health that is not a number, which then
    // reaches the save file: it means no drain.
    if (healthFallRate != 0) {
        // With a rate of 4, one cause takes a point of health every 4 seconds, and hunger together
        // with thirst takes one every 2 seconds. Bad temperature adds nothing on top of either.
        const float perPoint = static_cast<float>(healthFallRate);
        if (hungry && thirsty) {
            _health -= 2 * dt / perPoint;
            if (auto* bar = healthBarImage.get()) bar->fillAmount -= 2 * dt / perPoint / 100;
        } else if (hungry || thirsty || badTemp) {
            _health -= dt / perPoint;
        }
    }
    if (_health <= 0)
        if (auto* hub = GameManager::Vantor.get())
            if (auto* panel = hub->DeadUI.get()) panel->setActive(true);
    // Hunger can dip just under zero for a frame and is put back to 0 on the next; the test for
    // hungry uses <= 0, so it holds in both. A rate of 0 stops the drain.
    if (_hunger >= 0) {
        if (hungertFallRate != 0) _hunger -= dt / static_cast<float>(hungertFallRate);
    } else {
        _hunger = 0;
    }
    if (auto* s = hungerBarS.get()) s->setValue(_hunger);
    if (auto* s = healthBarS.get()) s->setValue(_health);
    if (auto* l = health_text.get()) l->text = fmt::format("{}/100", static_cast<int>(_health));
    if (auto* l = hunger_text.get()) l->text = fmt::format("{}/100", static_cast<int>(_hunger));
}

void PlayerVitals::resetVitals() {
    _health = 100;
    _hunger = 100;
}

// Caps the upper side only; values below 100 are left alone.
void PlayerVitals::CheckVitals() {
    if (_health > 100) _health = 100;
    if (_hunger > 100) _hunger = 100;
}

// A sum above 100 is cut: 95 plus 10 gives 100. A negative amount lowers health with no lower
// bound here.
void PlayerVitals::AddHealth(int health) { _health = std::min(_health + static_cast<float>(health), 100.0f); }

void PlayerVitals::AddHunger(int hunger) { _hunger = std::min(_hunger + static_cast<float>(hunger), 100.0f); }

void PlayerVitals::CharacterDeath() {
    if (auto* hub = GameManager::Vantor.get())
        if (auto* panel = hub->DeadUI.get()) panel->setActive(true);
}

void PlayerVitals::UpdateTemp() {
    // At least two digits before the point and one after, halves rounded away from zero.
    const double rounded = std::round(std::fabs(currentTemp) * 10.0) / 10.0;
    const std::string digits = fmt::format("{:04.1f}", rounded);
    // The sign is added apart because the width of four would count it: -3.3 formatted directly
    // would lose its leading zero. So -3.25 becomes "-03.3", while -0.04 rounds to zero and shows
    // "00.0" without a minus.
    if (auto* l = tempNumber.get()) l->text = (currentTemp < 0 && rounded > 0 ? "-" : "") + digits;
}
