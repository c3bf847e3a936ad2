#pragma once
/// The tick clock: a calendar that moves 0.06 minutes at every tick, tells its listeners, and once
/// set up raises the day, night and garbage-man events by the hour every 7 s.
#include <vector>

#include "engine/render/environment.hpp"
#include "engine/scene/component.hpp"
#include "game/core/time/game_time_stamp.hpp"

class TimeManager : public engine::Component {
public:
    /// The scene's tick clock: the first one alive.
    static inline engine::Ref<TimeManager> Instance;

    GameTimeStamp timestamp;
    /// Ticks per second of game time.
    float timeScale = 1;
    /// The sun turned at every tick while `SunMove` is set.
    engine::Ref<engine::GameObject> sunTransform;
    bool SunMove = false;
    /// Told of every tick, in registration order (components only).
    std::vector<engine::Ref<ITimeTracker>> listeners;
    /// Copies of the time stamp after each tick.
    int hour = 10;
    float minute = 0;
    int year = 0;
    int day = 0;
    engine::SkyPtr skyboxDay;
    engine::SkyPtr skyboxNight;

    /// Sets the date (Spring of that year), starts the tick loop and the hourly check.
    void SetupTime(int day, int hours, int minutes, int year);
    /// One step of the clock; listeners are told, the sun turns, the copies follow.
    void Tick();
    /// Appends a listener (twice registered, twice told).
    void RegisterTracker(ITimeTracker& listener);
    /// Removes its first registration.
    void UnregisterTracker(ITimeTracker& listener);
    /// A checkpoint of the save manager.
    void save_load();

private:
    void onCreate() override;
    void onFocus(bool) override { save_load(); }
    void onQuit() override { save_load(); }
    engine::Sequence tickLoop();
    engine::Sequence dayNightLoop();
    /// Raises the events of the time stamp's hour.
    void DayNight();
};
