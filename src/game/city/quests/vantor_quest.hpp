#pragma once
/// The one quest record every quest uses: what it is, what it pays and how far its goal is.
/// Each holder (the story giver, the rickshaw, the garbage job) owns its record; accepting a job
/// makes the player's current quest refer to the job's own record, never a copy.
#include <cstdint>
#include <string>

enum class GoalType : std::int32_t { GarbageClean = 0, Gathering = 1, Talk = 2, Passenger = 3 };

struct QuestGoal {
    GoalType Goaltype = GoalType::GarbageClean;
    /// The count that completes the goal.
    int requiredAmount = 0;
    /// The count so far; it may pass `requiredAmount`.
    int currentAmount = 0;
    /// The count has reached the required amount (0 is reached at once).
    bool IsReached() const { return currentAmount >= requiredAmount; }
    /// Each counts one step, and only when the goal is of its type.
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
    /// Running; readers ignore an inactive current quest.
    bool isActive = false;
    std::string title;
    std::string description;
    int reward_Money = 0;
    QuestGoal goal;

    /// Ends the quest and pays: the reward into the scene hub's money, two toasts, the garbage
    /// interface hidden, the completion sound, the money text, the next story offer in 3 s and
    /// 15 experience. It tests neither `isActive` nor the goal: its caller does.
    void Complete();
};
