/*
 * Checks the main clock by running it in the full city at a chosen speed, or by stopping it and
 * setting the time by hand. Events are logged with the hour at which they came, and the tests
 * compare that log with the sun, sky, fog, lamps and saved hour. Subscriptions are made inside
 * `configure`, because the first frame already raises an event. After the time is set by hand, a
 * frame has to run before the scene reflects it.
 */
#include "engine/render/drawable.hpp"
#include "engine/storage/records.hpp"
#include "facilities/traffic/vehicle_lights.hpp"
#include "game/core/time/night_light.hpp"
#include "game/support/city.hpp"

namespace {

// Clock times are in milliseconds: 60 x 60 x 1000 = 3600000.
constexpr std::int64_t kHour = 3600000;

struct MainClock : CityFixture {
    // Every day and night event with the time of day it came at, in hours.
    std::vector<std::pair<std::string, double>> events;
    // Call this from `configure`; after `city()` returns, the opening event has already gone by.
    void listen(City& c) {
        c.events->itsDay.subscribe([this] { events.push_back({"day", hourNow()}); });
        c.events->itsNight.subscribe([this] { events.push_back({"night", hourNow()}); });
    }
    // The cast comes before the division so that the fraction survives: 18:30 gives 18.5 and not
    // 18.
    double hourNow() const { return static_cast<double>(c.clock->timeOfDay()) / kHour; }
    // Writes the clock's time directly and keeps today's date. For example, 17.999 hours becomes
    // 64796400 ms after local midnight.
    void setTimeOfDay(double hours) {
        c.clock->currentTime = localMidnightToday() + static_cast<std::int64_t>(hours * kHour);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (auto& e : events) n.push_back(e.first);
        return n;
    }
    // Must run before `city()`, so that the file is in the data folder when the game starts.
    void savedHour(int hour) {
        GameData d;
        d.startHour = hour;
        folder.write("savegame.json", engine::toJson(d));
    }
};

}  // namespace

TEST_F(MainClock, ADayFromNoonToMorningRaisesEachEventOnceAtItsBoundary) {
    configure = [&](City& c) {
        // At 1200 the 8.8 seconds below cover 176 game minutes, which from noon ends shortly
        // before 15:00, well clear of sunset.
        c.clock->timeMultiplier = 1200;  // twenty game minutes a second
        listen(c);
    };
    city();
    run(8.8f, 0.02f);
    ASSERT_EQ(names(), std::vector<std::string>{"day"}) << "the opening check only";
    EXPECT_FALSE(facilities::traffic::vehicleLightsOn());
    run(12, 0.02f);  // to about 18:50
    // An assertion that stops the test, since the next line reads `events[1]`.
    ASSERT_EQ(names(), (std::vector<std::string>{"day", "night"}));
    // A frame of 0.02 s moves the clock by 24 game seconds, about 0.0067 hours, so the tolerance
    // allows roughly three frames.
    EXPECT_NEAR(events[1].second, 18.0, 0.02);
    EXPECT_FLOAT_EQ(c.sun->intensity, 0);
    EXPECT_EQ(engine::renderSettings().sky, c.clock->skyboxNight);
    EXPECT_TRUE(facilities::traffic::vehicleLightsOn());
    run(36, 0.02f);  // through midnight to about 06:50
    ASSERT_EQ(names(), (std::vector<std::string>{"day", "night", "day"}));
    EXPECT_NEAR(events[2].second, 6.0, 0.02);
    EXPECT_FLOAT_EQ(c.sun->intensity, 1.5f);
    EXPECT_EQ(engine::renderSettings().sky, c.clock->skyboxDay);
    EXPECT_FALSE(facilities::traffic::vehicleLightsOn());
}

TEST_F(MainClock, TheSunClimbsByDayJumpsAtSunsetAndTurnsOnByNight) {
    configure = [](City& c) { c.clock->timeMultiplier = 0; };
    city();
    struct Case {
        double hour;
        float angle;
    } cases[] = {{12, 80}, {17.999, 159.99f}, {18, 180}, {0, 270}, {6, 360}, {6.001, 0.01333f}};
    for (auto [hour, angle] : cases) {
        setTimeOfDay(hour);
        rt.frame(0.02f);
        EXPECT_NEAR(c.clock->sunAngle(), angle, 0.01) << hour;
    }
    setTimeOfDay(12);
    rt.frame(0.02f);
    const engine::Vec3 forward = c.sun->transform().forward();
    // The light points 80 degrees below the horizon, so its dot product with straight down is sin
    // 80, about 0.985.
    EXPECT_NEAR(glm::dot(forward, engine::Vec3(0, -1, 0)), std::sin(80 * engine::kDeg2Rad), 1e-4);
}

TEST_F(MainClock, TheLightFollowsTheSunsHeight) {
    configure = [](City& c) {
        c.clock->timeMultiplier = 0;
        c.clock->maxSunLightIntensity = 1.5f;
        // A straight line from height -1 to 1, which makes the blend weight (h + 1) / 2. With
        // black and white fog, the green channel equals that weight.
        c.clock->lightChangeCurve.keys = {{-1, 0}, {1, 1}};
        c.clock->nightFogColor = {0, 0, 0, 0};
        c.clock->dayFogColor = {1, 1, 1, 1};
    };
    city();
    setTimeOfDay(12);
    rt.frame(0.02f);
    // Here h is about 0.985 and w about 0.992, so the expected exposure is about 1.492.
    const float h = std::sin(80 * engine::kDeg2Rad);
    const float w = (h + 1) / 2;
    EXPECT_NEAR(c.volume->colorAdjustments.postExposure, 0.5f + w, 1e-4);
    EXPECT_NEAR(engine::renderSettings().fogColor.g, w, 1e-4);
    // Without a volume the blend stands still; the clock runs on.
    c.clock->volume.reset();
    // At midnight the sun's height is -1 and the weight would be 0, so a fog value still at w
    // shows that no blending took place.
    setTimeOfDay(0);
    rt.frame(0.02f);
    EXPECT_NEAR(engine::renderSettings().fogColor.g, w, 1e-4);
}

TEST_F(MainClock, AGameResumedAfterSunsetStaysNight) {
    savedHour(20);
    configure = [&](City& c) {
        c.clock->timeMultiplier = 1;
        listen(c);
    };
    city();
    // Twelve game seconds at this speed, so the clock crosses no boundary and still shows 20:00.
    run(12);
    EXPECT_EQ(names(), std::vector<std::string>{"night"}) << "no day at 20:00";
    EXPECT_FLOAT_EQ(c.sun->intensity, 0);
    EXPECT_EQ(c.timeLabel->text, "20:00");
}

TEST_F(MainClock, SettingTheNightBeforeSunriseKeepsTheNight) {
    configure = [&](City& c) {
        c.clock->timeMultiplier = 1;
        listen(c);
    };
    city();
    run(10);
    setTimeOfDay(3);
    rt.frame(0.02f);
    // Drops the earlier events so that the list holds only what follows `SetTimeNight`.
    events.clear();
    c.clock->SetTimeNight();
    run(10);
    EXPECT_EQ(names(), std::vector<std::string>{"night"});
    EXPECT_FLOAT_EQ(c.sun->intensity, 0);
    EXPECT_FALSE(c.clock->isdaynow);
}

TEST_F(MainClock, WakingUpMeetsTheMorningNowOrAtTheNextSunriseCheck) {
    configure = [&](City& c) {
        c.clock->timeMultiplier = 1;
        listen(c);
    };
    city();
    run(10);
    // At 22:00, after the sunset switched to night.
    setTimeOfDay(22);
    run(0.2f);
    // Calling `back()` on an empty vector is undefined, so the test stops here if nothing came.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "night");
    events.clear();
    c.clock->SetMorning();
    EXPECT_EQ(names(), std::vector<std::string>{"day"}) << "at once";
    EXPECT_NEAR(hourNow(), 6, 1e-3);

    // At 02:00 the morning flag is clear, so the day comes with the next after-frame check.
    run(0.2f);
    // Passing through 19:00 for a few frames lets the clock switch to night before it is put at
    // 02:00.
    setTimeOfDay(19);
    run(0.2f);
    setTimeOfDay(2);
    run(0.2f);
    events.clear();
    c.clock->SetMorning();
    EXPECT_TRUE(events.empty());
    rt.frame(0.02f);
    EXPECT_EQ(names(), std::vector<std::string>{"day"});
}

TEST_F(MainClock, OnlyTheHourIsSavedAndMidnightResumesAtNoon) {
    for (auto [hour, minutes, resumes] :
         {std::tuple{15, 40, 15}, std::tuple{0, 30, 12}, std::tuple{23, 59, 23}}) {
        configure = [](City& c) { c.clock->timeMultiplier = 0; };
        city();
        setTimeOfDay(hour + minutes / 60.0);
        c.saves->SaveGame();
        // The rebuild uses the same data folder, so it starts from the file just saved. The
        // stopped clock keeps the hour from drifting before it is read.
        city();
        EXPECT_EQ(c.clock->hour(), resumes) << hour << ":" << minutes;
    }
}

TEST_F(MainClock, AStoppedClockStillLightsTheCity) {
    configure = [](City& c) { c.clock->timeMultiplier = 0; };
    city();
    const auto before = c.clock->currentTime;
    // A marker value; a different one afterwards proves that the clock wrote the exposure although
    // its time stood still.
    c.volume->colorAdjustments.postExposure = -7;
    run(30);
    EXPECT_EQ(c.clock->currentTime, before);
    EXPECT_NE(c.volume->colorAdjustments.postExposure, -7);
    // The same with the game paused.
    c.clock->timeMultiplier = 600;
    rt.setTimeScale(0);
    for (int i = 0; i < 30; ++i) rt.frame(0.05f);
    EXPECT_EQ(c.clock->currentTime, before);
    rt.setTimeScale(1);
}

TEST_F(MainClock, LampsAndWindowsFollowTheEvents) {
    engine::GameObject* lamp = nullptr;
    engine::MeshRenderer* window = nullptr;
    auto day = engine::makeMaterial(engine::Color(0.5f, 0.5f, 0.5f));
    auto night = engine::makeMaterial(engine::Color(1, 0.8f, 0.3f));
    configure = [&](City& c) {
        // During `configure` the runtime's current scene is the one being built, so these objects
        // go through the same first frame as the city.
        lamp = &rt.scene().create("Lamp Light");
        auto& post = rt.scene().create("Lamp Post").add<NightLight>();
        post.NighLightOBJ = engine::Ref<engine::GameObject>(lamp);
        auto& w = rt.scene().create("Window");
        window = &w.add<engine::MeshRenderer>();
        auto& m = w.add<NightMaterial>();
        m.day = day;
        m.night = night;
        c.clock->timeMultiplier = 0;
    };
    city();
    // Raised by hand with the clock stopped, so the lamp and window are tested on the events
    // alone.
    c.events->isNight();
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_EQ(window->materials.front(), night);
    c.events->isDay();
    // A repeated day event must leave the lamp off and the day material in place.
    c.events->isDay();
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(window->materials.front(), day);
}
