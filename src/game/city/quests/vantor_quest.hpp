#pragma once
/// The one quest record every quest uses: what it is, what it pays and how far its goal is.
/// Declared here for the hubs and the jobs; completing a quest is the quests' own work.
#include <cstdint>
#include <string>

enum class GoalType : std::int32_t { GarbageClean = 0, Gathering = 1, Talk = 2, Passenger = 3 };

struct QuestGoal {
    GoalType Goaltype = GoalType::GarbageClean;
    int requiredAmount = 0;
    int currentAmount = 0;
    bool IsReached() const { return currentAmount >= requiredAmount; }
    void GarbageClean() { count(GoalType::GarbageClean); }
    void Gather() { count(GoalType::Gathering); }
    void Talk() { count(GoalType::Talk); }
    void Passenger() { count(GoalType::Passenger); }

private:
    void count(GoalType t) {
        if (Goaltype == t) ++currentAmount;
    }
};

class Vantor_Quest {
public:
    bool isActive = false;
    std::string title;
    std::string description;
    int reward_Money = 0;
    QuestGoal goal;
};
