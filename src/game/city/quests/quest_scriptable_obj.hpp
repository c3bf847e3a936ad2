#pragma once
/// A story quest as the designer writes it, and its place in the giver's list.
#include <string>

#include "game/city/quests/vantor_quest.hpp"

struct QuestScriptableObj {
    std::string title;
    std::string description;
    int reward_Money = 0;
    int requiredAmount = 0;
    GoalType Goaltype = GoalType::GarbageClean;
};

/// One entry of the giver's list. Only the settings tick `Completed`.
struct Quests {
    const QuestScriptableObj* QuestSO = nullptr;
    bool Completed = false;
};
