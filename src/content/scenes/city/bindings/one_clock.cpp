#include "content/scenes/city/bindings/one_clock.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/time/time_controller_v2.hpp"
#include "game/core/time/time_manager.hpp"

namespace content::city {

namespace {
constexpr std::int64_t kHourMs = 3600000;
constexpr std::int64_t kDayMs = 24 * kHourMs;

void raise(engine::Event<>& e) {
    if (!e.empty()) e.invoke();
}
}  // namespace

void OneClock::onStart() {
    if (auto* hub = VantorEvent::vantor.get()) {
        engine::Ref<OneClock> self(this);
        hub->itsDay.subscribe(
            [self] {
                if (auto* s = self.get()) s->heard(false);
            },
            this);
        hub->itsNight.subscribe(
            [self] {
                if (auto* s = self.get()) s->heard(true);
            },
            this);
    }
    follow();
}

void OneClock::heard(bool night) {
    const int now = night ? 1 : 0;
    if (now == night_) return;
    const bool first = night_ < 0;
    night_ = now;
    // The first period is the one the game opens in; only changes are news.
    if (first || !announce) return;
    if (auto* hub = GameManager::Vantor.get())
        hub->Notification(night ? "Night falls over Khanpura. The lamps are lit." : "Morning in Khanpura.",
                          4);
}

void OneClock::jumpTo(int hour, float minute) {
    TimeControllerV2* c = clock.get();
    if (!c) return;
    const std::int64_t midnight = c->currentTime - c->timeOfDay();
    const std::int64_t t = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(hour) * kHourMs + std::llround(static_cast<double>(minute) * 60000.0), 0,
        kDayMs - 1);
    c->currentTime = midnight + t;
    writtenHour_ = -1;
    // The lighting follows at this frame's end (see settle).
}

void OneClock::settle() {
    TimeControllerV2* c = clock.get();
    // Not before the clock has shown its opening period: until then the loading card is up.
    if (!c || night_ < 0) return;
    const std::int64_t t = c->timeOfDay();
    const bool day = c->sunriseTime <= t && t < c->sunsetTime;
    if (day == c->isdaynow) return;
    // The clock's own checks fire on crossing sunrise or sunset while it runs. A time that got
    // past one without a check seeing it (a jump, or fast time while the clock was still
    // settling after its opening) would leave the town lit at night or dark by day until the
    // next crossing: switch it here, with the clock's own switch, so it is told once.
    if (day) {
        c->isMorning = true;
        c->MorningFunction();
    } else {
        c->isNight = true;
        c->NightFunction();
    }
}

void OneClock::onAfterFrame() {
    TimeManager* t = ticks.get();
    if (t && writtenHour_ >= 0 && t->timestamp.hour != writtenHour_) {
        // Someone set the tick clock's hour (the hub's sleep wakes the player at seven): the
        // main clock goes there too.
        jumpTo(t->timestamp.hour, t->timestamp.minute);
    }
    follow();
    settle();
}

void OneClock::pace() {
    TimeControllerV2* c = clock.get();
    if (!c) return;
    const TimeManager* t = ticks.get();
    // The console switches the tick clock's speed; the main clock keeps the city's pace.
    const float speed = t ? std::max(0.0f, t->timeScale) : 1.0f;
    c->timeMultiplier = gameSecondsPerSecond * speed;
}

void OneClock::follow() {
    TimeControllerV2* c = clock.get();
    if (!c) return;
    TimeManager* t = ticks.get();
    pace();

    const std::int64_t tod = c->timeOfDay();
    const int hour = static_cast<int>(tod / kHourMs);
    const float minute = static_cast<float>(tod % kHourMs) / 60000.0f;
    if (t) {
        const int lastHour = writtenHour_;
        // Past midnight the calendar turns a page.
        if (lastHour >= 0 && hour < lastHour && lastHour - hour > 12) {
            GameTimeStamp& s = t->timestamp;
            if (++s.day > 30) {
                s.day = 1;
                s.season = static_cast<GameTimeStamp::Season>((static_cast<int>(s.season) + 1) % 4);
            }
        }
        t->timestamp.hour = hour;
        t->timestamp.minute = minute;
        t->hour = hour;
        t->minute = minute;
        t->day = t->timestamp.day;
        t->year = t->timestamp.year;
        if (std::floor(minute) != std::floor(writtenMinute_) || hour != writtenHour_) {
            const auto told = t->listeners;
            for (const auto& l : told)
                if (auto* listener = l.get()) listener->ClockUpdate(t->timestamp);
        }
        writtenHour_ = hour;
        writtenMinute_ = minute;
    }

    const int duty = hour >= shiftStart && hour < shiftEnd ? 1 : 0;
    if (duty != onDuty_) {
        onDuty_ = duty;
        if (auto* hub = VantorEvent::vantor.get())
            raise(duty ? hub->GarbageManActive : hub->GarbageManNotActive);
    }
}

}  // namespace content::city
