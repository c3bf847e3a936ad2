#pragma once
/// The level counter the scene hub plays with: 100 experience per level, one level per award,
/// a toast at each new level.
class Vantor_Level {
public:
    int level = 0;
    int experience = 0;
    int experienceToNextLevel = 100;

    void SetupLevel(int _level, int exp);
    /// Adds the amount; at most one level per call, and what is left at or above the step waits
    /// for the next award.
    void AddExperience(int amount);
    int GetLevelNumber() const { return level; }
    int GetExpNumber() const { return experience; }
    float GetExperiencenormalized() const;
    /// Copies level and experience into the scene hub.
    void SaveLevel() const;
};
