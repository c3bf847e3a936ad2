/*
 * Advances the calendar by one tick and derives the weekday from a day count in which a year has
 * 120 days.
 */
#include "game/core/time/game_time_stamp.hpp"

void GameTimeStamp::UpdateClock() {
    minute += 0.06f;
    // The carries run from small to large, so one tick at the end of day 30 can turn hour, day and
    // season together.
    if (minute >= 60) {
        hour += 1;
        minute = 0;
    }
    if (hour > 23) {
        day += 1;
        hour = 0;
    }
    if (day > 30) {
        season =
            season == Season::Winter ? Season::Spring : static_cast<Season>(static_cast<int>(season) + 1);
        day = 1;
    }
}

GameTimeStamp::DayOfTheWeek GameTimeStamp::GetDayOfTheWeek() const {
    // Spring, day 1 of year 0 counts 1, a Sunday; in year 1 it counts 121, and 121 % 7 = 2 is a
    // Monday.
    const long long days =
        static_cast<long long>(SeasonToDays(season)) + static_cast<long long>(year) * 120 + day;
    // A negative year still names a weekday.
    return static_cast<DayOfTheWeek>(((days % 7) + 7) % 7);
}

std::string_view dayName(GameTimeStamp::DayOfTheWeek d) {
    static constexpr std::string_view names[] = {"Saturday",  "Sunday",   "Monday", "Tuesday",
                                                 "Wednesday", "Thursday", "Friday"};
    const int i = static_cast<int>(d);
    return i >= 0 && i < 7 ? names[i] : std::string_view("Saturday");
}
