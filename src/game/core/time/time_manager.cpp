/*
 * Runs a calendar clock on two endless coroutines that SetupTime starts: one ticks the time stamp,
 * the other checks its hour every 7 s. The check raises its events each time, not only on a
 * change, so a subscriber hears itsNight repeatedly through one night. Listeners and the plain
 * copies of the time are served from Tick, which other code can also call directly for an extra
 * step.
 */
#include "game/core/time/time_manager.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/save/data_persistance.hpp"

void TimeManager::onCreate() {
    if (!Instance) Instance = engine::Ref<TimeManager>(this);
}

void TimeManager::SetupTime(int day_, int hours, int minutes, int year_) {
    timestamp = GameTimeStamp(year_, GameTimeStamp::Season::Spring, day_, hours, minutes);
    start(tickLoop());
    // Called once here so that the sky and the events fit the start hour without the first 7 s
    // wait.
    DayNight();
    start(dayNightLoop());
}

engine::Sequence TimeManager::tickLoop() {
    for (;;) {
        // Taken anew each time, so a changed speed applies from the next wait; at 0 the wait never ends.
        const float wait = 1.0f / timeScale;
        co_await engine::seconds(wait);
        Tick();
    }
}

engine::Sequence TimeManager::dayNightLoop() {
    for (;;) {
        co_await engine::seconds(7);
        DayNight();
    }
}

void TimeManager::Tick() {
    timestamp.UpdateClock();
    // A copy of the list: a listener may register or leave while being told.
    const auto told = listeners;
    // Each listener gets the clock's own stamp, so a change made by one reaches the listeners
    // after it, the sun and the copies below.
    for (const auto& l : told)
        if (auto* listener = l.get()) listener->ClockUpdate(timestamp);
    // A quarter degree per minute makes 360 a day: 06:00 gives 360 * 0.25 - 90 = 0, and noon gives
    // 90.
    if (SunMove)
        if (auto* sun = sunTransform.get())
            sun->transform().setEulerAngles({(timestamp.hour * 60 + timestamp.minute) * 0.25f - 90, 0, 0});
    hour = timestamp.hour;
    minute = timestamp.minute;
    year = timestamp.year;
    day = timestamp.day;
}

void TimeManager::RegisterTracker(ITimeTracker& listener) { listeners.emplace_back(&listener); }

void TimeManager::UnregisterTracker(ITimeTracker& listener) {
    auto it = std::find_if(listeners.begin(), listeners.end(),
                           [&](const engine::Ref<ITimeTracker>& r) { return r.get() == &listener; });
    if (it != listeners.end()) listeners.erase(it);
}

void TimeManager::save_load() {
    if (auto* saves = DataPersistance::instance.get()) saves->Checkpoint();
}

void TimeManager::DayNight() {
    VantorEvent* hub = VantorEvent::vantor.get();
    auto raise = [](engine::Event<>* e) {
        if (e && !e->empty()) e->invoke();
    };
    const int h = timestamp.hour;
    auto sky = [](const engine::SkyPtr& s) {
        if (s) engine::renderSettings().sky = s;
    };
    if (h >= 18 || (h >= 0 && h <= 6)) sky(skyboxNight);
    if (h >= 7 && h <= 17) sky(skyboxDay);
    // Tested from the latest hour down, so each branch needs only its lower bound: 11 fails 24, 18
    // and 16 and stops at 10.
    if (h >= 24) {
        raise(hub ? &hub->itsNight : nullptr);
        engine::logInfo("NIGHT");
    } else if (h >= 18) {
        raise(hub ? &hub->itsNight : nullptr);
    } else if (h >= 16) {
        raise(hub ? &hub->itsDay : nullptr);
        raise(hub ? &hub->GarbageManNotActive : nullptr);
    } else if (h >= 10) {
        raise(hub ? &hub->GarbageManActive : nullptr);
        raise(hub ? &hub->itsDay : nullptr);
    } else if (h >= 7) {
        raise(hub ? &hub->itsDay : nullptr);
    } else if (h >= 0) {
        raise(hub ? &hub->itsNight : nullptr);
    }
}
