#pragma once
/// The tick clock's date: a year of four 30-day seasons, hours and fractional minutes.
#include <string_view>

struct GameTimeStamp {
    enum class Season { Spring = 0, Summer = 1, Fall = 2, Winter = 3 };
    enum class DayOfTheWeek {
        Saturday = 0,
        Sunday = 1,
        Monday = 2,
        Tuesday = 3,
        Wednesday = 4,
        Thursday = 5,
        Friday = 6
    };

    int year = 0;
    Season season = Season::Spring;
    /// Day of the season, 1 to 30.
    int day = 1;
    /// 0 to 23.
    int hour = 0;
    /// 0 up to 60, in steps of 0.06.
    float minute = 0;

    GameTimeStamp() = default;
    GameTimeStamp(int year_, Season season_, int day_, int hour_, int minute_)
        : year(year_), season(season_), day(day_), hour(hour_), minute(static_cast<float>(minute_)) {}

    /// One tick: 0.06 minutes on, carrying into hours, days and seasons (the year stays).
    void UpdateClock();
    DayOfTheWeek GetDayOfTheWeek() const;
    static int YearsToDays(int years) { return years * 120; }
    static int SeasonToDays(Season s) { return static_cast<int>(s) * 30; }
    static int HoursToMinute(int hour) { return hour * 60; }
    static int DaysToHours(int days) { return days * 24; }
};

/// The weekday's name, "Saturday" to "Friday".
std::string_view dayName(GameTimeStamp::DayOfTheWeek d);

/// Told of every tick of the tick clock.
class ITimeTracker {
public:
    virtual ~ITimeTracker() = default;
    /// Receives the clock's own record, not a copy.
    virtual void ClockUpdate(GameTimeStamp& timestamp) = 0;
};
