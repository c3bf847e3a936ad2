/*
 * Checks the game's time code by stepping it tick by tick and frame by frame. The fixture builds a
 * small scene in which a clock ticks a time stamp, a display writes that stamp to three labels,
 * and an event hub reports day, night and duty changes into one shared list. Plain stamp tests
 * need no scene, while the others call city() first, because the component pointers are null until
 * then. The last test builds a separate older clock that dims a light.
 */
#include "engine/input/input.hpp"
#include "engine/render/light.hpp"
#include "engine/ui/label.hpp"
#include "game/core/events/vantor_event.hpp"
#include "game/core/time/time_controller.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/core/time/time_ui.hpp"
#include "game/support/game_fixture.hpp"

namespace {

using Season = GameTimeStamp::Season;

struct TickClock : GameFixture {
    TimeManager* clock = nullptr;
    VantorEvent* events = nullptr;
    TimeUI* display = nullptr;
    engine::ui::Label *time = nullptr, *date = nullptr, *day = nullptr;
    std::vector<std::string> raised;

    // Subscribing comes after the build, so anything raised while the scene is being built is not
    // recorded. Each call makes a new scene and points the members at it, but raised carries over
    // and has to be cleared by the caller.
    void city(const GameTimeStamp& start = {}) {
        build([&](engine::Scene& s) {
            events = &s.create("Events").add<VantorEvent>();
            clock = &s.create("Ticks").add<TimeManager>();
            clock->timestamp = start;
            display = &s.create("Clock Display").add<TimeUI>();
            time = &s.create("Time").add<engine::ui::Label>();
            date = &s.create("Date").add<engine::ui::Label>();
            day = &s.create("Day").add<engine::ui::Label>();
            display->timeText = engine::Ref<engine::ui::Label>(time);
            display->dateText = engine::Ref<engine::ui::Label>(date);
            display->dayText = engine::Ref<engine::ui::Label>(day);
        });
        auto note = [this](const char* name) { return [this, name] { raised.push_back(name); }; };
        events->itsDay.subscribe(note("day"));
        events->itsNight.subscribe(note("night"));
        events->GarbageManActive.subscribe(note("on duty"));
        events->GarbageManNotActive.subscribe(note("off duty"));
    }
    // The minute is written to the field after construction so that a fraction such as 59.94
    // arrives whole.
    GameTimeStamp at(int hour, float minute, int dayOfSeason = 1, Season season = Season::Spring,
                     int year = 0) {
        GameTimeStamp t(year, season, dayOfSeason, hour, 0);
        t.minute = minute;
        return t;
    }
};

}  // namespace

// A tick adds 0.06 minutes, so 59.94 reaches 60 and carries through hour, day and season at once.
// Winter 30 becomes Spring 1, yet the year stays 4.
TEST_F(TickClock, ATickCarriesIntoTheNextSeasonButNotTheNextYear) {
    GameTimeStamp t = at(23, 59.94f, 30, Season::Winter, 4);
    t.UpdateClock();
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.season, Season::Spring);
    EXPECT_EQ(t.year, 4);
    GameTimeStamp hourly = at(7, 0);
    for (int i = 0; i < 1000; ++i) hourly.UpdateClock();
    EXPECT_EQ(hourly.hour, 8) << "a game hour is a thousand ticks";
}

// Summer 1 is 30 days after Spring 1, and 30 mod 7 is 2, hence Sunday to Tuesday. Year -1 must
// step back from Sunday to Saturday, so a negative count has to wrap into the week.
TEST_F(TickClock, WeekdaysCountFromTheYearsStart) {
    struct {
        int year, day;
        Season season;
        const char* name;
    } cases[] = {{0, 1, Season::Spring, "Sunday"},
                 {0, 7, Season::Spring, "Saturday"},
                 {0, 1, Season::Summer, "Tuesday"},
                 {1, 1, Season::Spring, "Monday"},
                 {-1, 1, Season::Spring, "Saturday"}};
    for (auto& c : cases) {
        GameTimeStamp t(c.year, c.season, c.day, 0, 0);
        EXPECT_EQ(dayName(t.GetDayOfTheWeek()), c.name) << c.year << " " << c.day;
    }
}

TEST_F(TickClock, TheDisplayShowsATwelveHourClock) {
    city();
    struct {
        int hour;
        float minute;
        const char *time, *date;
    } cases[] = {{11, 30, "11:30", "AM   (Sunday)"},  {12, 30, "12:30", "PM   (Sunday)"},
                 {0, 5, "12:05", "AM   (Sunday)"},    {13, 5, "1:05", "PM   (Sunday)"},
                 {9, 59.7f, "9:59", "AM   (Sunday)"}, {23, 59.94f, "11:59", "PM   (Sunday)"}};
    for (auto& c : cases) {
        GameTimeStamp t = at(c.hour, c.minute);
        display->ClockUpdate(t);
        EXPECT_EQ(time->text, c.time) << "the minute never reads 60";
        EXPECT_EQ(date->text, c.date);
        EXPECT_EQ(day->text, "1");
    }
}

// The lists are compared in order: going on duty comes before "day", going off duty after it. Hour
// 24 still counts as night, while -1 raises nothing.
TEST_F(TickClock, EveryHourlyCheckRaisesItsEvents) {
    struct {
        int hour;
        std::vector<std::string> events;
    } cases[] = {{3, {"night"}},
                 {7, {"day"}},
                 {10, {"on duty", "day"}},
                 {15, {"on duty", "day"}},
                 {16, {"day", "off duty"}},
                 {18, {"night"}},
                 {24, {"night"}},
                 {-1, {}}};
    for (auto& c : cases) {
        city(at(c.hour, 0));
        // With the time scale at 0 the hour stays put, so the second round of events comes from
        // the repeated check and not from a change of hour.
        clock->timeScale = 0;
        clock->SetupTime(1, c.hour, 0, 0);
        EXPECT_EQ(raised, c.events) << c.hour;
        raised.clear();
        run(7.02f);
        EXPECT_EQ(raised, c.events) << "and again 7 s later, at hour " << c.hour;
        raised.clear();
    }
    EXPECT_TRUE(log.logged("NIGHT"));
}

TEST_F(TickClock, TicksFollowTheSpeedAndTellTheDisplay) {
    city();
    EXPECT_EQ(time->text, "") << "nothing until the first tick";
    // The arguments are day, hour, minute and year, as the checks below show.
    clock->SetupTime(2, 10, 0, 3);
    run(10, 0.01f);  // a tick a second
    // Ten seconds give about ten ticks, 0.6 minutes; the tolerance allows one tick more or less.
    EXPECT_NEAR(clock->timestamp.minute, 0.6f, 0.061f);
    EXPECT_EQ(clock->hour, 10);
    EXPECT_EQ(clock->day, 2);
    EXPECT_EQ(clock->year, 3);
    EXPECT_EQ(day->text, "2");
    clock->timeScale = 100;  // as the console's fast time asks
    const float before = clock->timestamp.minute;
    run(1, 0.001f);
    // Each wait starts when the last one was noticed, so a little under a hundred ticks.
    EXPECT_GT(clock->timestamp.minute - before, 85 * 0.06f);
    EXPECT_LE(clock->timestamp.minute - before, 100 * 0.06f + 1e-3f);
    // Faster than the frames, still one tick a frame.
    clock->timeScale = 1000;
    const float slow = clock->timestamp.minute;
    for (int i = 0; i < 10; ++i) rt.frame(0.02f);
    EXPECT_NEAR(clock->timestamp.minute - slow, 10 * 0.06f, 0.07f);
}

TEST_F(TickClock, TheSunTurnsAQuarterDegreeAMinute) {
    city(at(6, 0));
    auto& sun = rt.scene().create("Sun");
    clock->sunTransform = engine::Ref<engine::GameObject>(sun);
    clock->SunMove = true;
    // 1000 ticks of 0.06 are 60 minutes, and 60 times 0.25 is 15 degrees.
    for (int i = 0; i < 1000; ++i) clock->Tick();  // to 07:00
    EXPECT_NEAR(sun.transform().eulerAngles().x, 15, 0.01);
}

TEST_F(TickClock, HoldingTheRightBracketTicksEveryFrame) {
    auto& input = rt.addSystem(std::make_unique<engine::Input>());
    city(at(8, 0));
    // Inside a test body the plain name Test finds the gtest base class, so the global component
    // needs the leading colons.
    rt.scene().create("Debug").add<::Test>();
    input.pressKey(engine::Key::RightBracket);
    for (int i = 0; i < 5; ++i) rt.frame(0.02f);
    input.releaseKey(engine::Key::RightBracket);
    // This sixth frame runs with the key up and must add nothing to the five ticks.
    rt.frame(0.02f);
    EXPECT_NEAR(clock->timestamp.minute, 5 * 0.06f, 1e-4);
}

TEST_F(TickClock, TheOlderClockDimsTheSunAtDawnAndDusk) {
    engine::Light* light = nullptr;
    TimeController* older = nullptr;
    build([&](engine::Scene& s) {
        light = &s.create("Sun").add<engine::Light>();
        light->intensity = 2;
        older = &s.create("Old Clock").add<TimeController>();
        older->sun = engine::Ref<engine::Light>(light);
        older->TimeofChecking = 1000;
    });
    // The factor applies to the starting intensity of 2, not to the last result: after 0.24 has
    // halved it to 1, midday gives 2 again. Frames of zero length keep the time of day where it
    // was set.
    for (auto [t, intensity] : {std::pair{0.24f, 1.0f}, std::pair{0.5f, 2.0f}, std::pair{0.75f, 0.0f}}) {
        older->currentTimeOfDay = t;
        rt.frame(0.0f);
        EXPECT_NEAR(light->intensity, intensity, 1e-3) << t;
    }
    older->currentTimeOfDay = 0.9999f;
    rt.frame(1);
    EXPECT_EQ(older->currentTimeOfDay, 0) << "a new day";
}
