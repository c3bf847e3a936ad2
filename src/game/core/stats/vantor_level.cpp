/*
 * Keeps a level and the progress towards the next one, announces a gained level through the scene
 * hub, and copies both numbers into that hub only when SaveLevel is called.
 */
#include "game/core/stats/vantor_level.hpp"

#include <fmt/format.h>

#include <limits>

#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"

void Vantor_Level::SetupLevel(int _level, int exp) {
    level = _level;
    experience = exp;
    experienceToNextLevel = 100;
}

void Vantor_Level::AddExperience(int amount) {
    // Summed in 64 bits and then clamped, so a huge award stops at the int limit instead of
    // overflowing.
    const long long sum = static_cast<long long>(experience) + amount;
    experience = static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (experience >= experienceToNextLevel) {
        level += 1;
        // The surplus carries over: at 90 of 100, an award of 30 gives one level and leaves 20.
        experience -= experienceToNextLevel;
        if (auto* hub = GameManager::Vantor.get()) {
            hub->Notification(fmt::format("You reached level: {}", level), 4);
            if (auto* assets = hub->gameAssets.get()) hub->PlayAudioSFX(assets->questComplete_SFX);
        }
    }
}

float Vantor_Level::GetExperiencenormalized() const {
    return experienceToNextLevel != 0
               ? static_cast<float>(experience) / static_cast<float>(experienceToNextLevel)
               : 0;
}

void Vantor_Level::SaveLevel() const {
    if (auto* hub = GameManager::Vantor.get()) {
        hub->level = level;
        hub->experience = experience;
    }
}
