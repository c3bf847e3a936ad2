// The city's bindings on a small city of the game core: one time of day for both clocks, one
// health and hunger for both vitals, panels without dead ends, and the two hubs agreeing on the
// settings within a visit.
#include <gtest/gtest.h>

#include "content/scenes/city/bindings/one_clock.hpp"
#include "content/scenes/city/bindings/panel_guard.hpp"
#include "content/scenes/city/bindings/settings_in_step.hpp"
#include "content/scenes/city/bindings/vitals_link.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/selectable.hpp"
#include "game/core/save/game_data.hpp"
#include "game/interface/panels/panel_motion.hpp"
#include "game/support/city.hpp"

namespace {

using content::city::OneClock;
using content::city::PanelGuard;
using content::city::SettingsInStep;
using content::city::VitalsLink;

constexpr std::int64_t kHourMs = 3600000;

struct Bindings : CityFixture {
    OneClock* oneClock = nullptr;
    VitalsLink* link = nullptr;
    PanelGuard* guard = nullptr;
    SettingsInStep* inStep = nullptr;
    std::vector<std::string> heard;

    /// The city with the bindings the city scene adds, before its first frame.
    City& bound(const std::function<void(City&)>& more = {}) {
        configure = [this, more](City& c) {
            auto& b = c.hub->gameObject().scene().create("City Bindings");
            oneClock = &b.add<OneClock>();
            oneClock->clock = engine::Ref<TimeControllerV2>(c.clock);
            oneClock->ticks = engine::Ref<TimeManager>(c.ticks);
            link = &b.add<VitalsLink>();
            link->stats = engine::Ref<PlayerDatas>(c.stats);
            link->vitals = engine::Ref<PlayerVitals>(c.vitals);
            guard = &b.add<PanelGuard>();
            guard->background = engine::Ref<engine::GameObject>(c.background);
            for (auto* p : {c.giftPanel, c.menuPanel, c.ui->SettingUI.get(), c.deadPanel})
                guard->panels.emplace_back(p);
            // As in the city: the panel manager's settings panel is the one the settings scale.
            c.settings->SettingUI_Panel = c.ui->SettingUI;
            inStep = &b.add<SettingsInStep>();
            inStep->hub = engine::Ref<GameManager>(c.hub);
            inStep->services = engine::Ref<Zt4Manager>(c.services);
            for (const char* e : {"day", "night", "on duty", "off duty"}) {
                const std::string name = e;
                engine::Event<>& ev = name == "day"       ? c.events->itsDay
                                      : name == "night"   ? c.events->itsNight
                                      : name == "on duty" ? c.events->GarbageManActive
                                                          : c.events->GarbageManNotActive;
                ev.subscribe([this, name] { heard.push_back(name); });
            }
            if (more) more(c);
        };
        return city();
    }
    int heardCount(const std::string& what) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), what));
    }
    double clockHours() const { return static_cast<double>(c.clock->timeOfDay()) / kHourMs; }
    int toastsContaining(const std::string& text) {
        int n = 0;
        for (auto& t : toastTexts()) n += t.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(Bindings, TheTickClockKeepsTheMainClocksHourAndItsSpeedSetsTheDaysPace) {
    bound();
    run(3);
    // The city's day: a game hour a real minute.
    const double start = clockHours();
    run(30);
    EXPECT_NEAR(clockHours() - start, 0.5, 0.02);
    EXPECT_EQ(c.ticks->timestamp.hour, static_cast<int>(clockHours()));
    EXPECT_EQ(c.ticks->hour, c.ticks->timestamp.hour);
    EXPECT_NEAR(c.ticks->timestamp.minute, std::fmod(clockHours(), 1.0) * 60, 0.6);

    // The console's fast time is the tick clock's speed: the whole city's day runs a hundred
    // times faster, and back.
    c.ticks->timeScale = 100;
    const double before = clockHours();
    run(1);
    EXPECT_NEAR(std::fmod(clockHours() - before + 24, 24), 100.0 / 60, 0.1);
    c.ticks->timeScale = 1;
    run(0.05f);  // the frame the switch is taken up in
    const double after = clockHours();
    run(6);
    EXPECT_NEAR(clockHours() - after, 0.1, 0.01);
}

TEST_F(Bindings, WakingAtSevenMovesTheMainClockAndTheMorningComesOnce) {
    bound();
    run(10);  // past the clock's opening and its settling
    oneClock->jumpTo(21, 0);
    run(1);
    ASSERT_EQ(heardCount("night"), 1) << "the jump into the night switches the town once";
    heard.clear();

    // The hub's sleep writes the hour into the tick clock.
    c.ticks->timestamp.hour = 7;
    run(1);
    EXPECT_NEAR(clockHours(), 7.0, 0.05);
    EXPECT_EQ(heardCount("day"), 1);
    EXPECT_EQ(heardCount("night"), 0);
    EXPECT_GT(c.sun->intensity, 0);
    run(20);
    EXPECT_EQ(heardCount("day"), 1) << "a morning is told once, not at every check";
}

TEST_F(Bindings, ATimePastSunsetThatNoCheckSawStillBringsTheNight) {
    // Straight from noon to three in the morning: no sunset is crossed on the way.
    bound();
    run(10);
    heard.clear();
    oneClock->jumpTo(3, 0);
    run(0.1f);
    EXPECT_EQ(heardCount("night"), 1);
    EXPECT_EQ(c.sun->intensity, 0);
    EXPECT_FALSE(c.clock->isdaynow);
    run(5);
    EXPECT_EQ(heardCount("night"), 1) << "told once";
}

TEST_F(Bindings, FastTimeFromTheOpeningStillTurnsNightAndDay) {
    // The console's fast time taken at once: the clock runs past sunset while it is still
    // settling after its opening, when its own checks do not look.
    bound([](City& c) { c.ticks->timeScale = 100; });
    run(5);  // about 20:20
    ASSERT_GT(clockHours(), 19) << "past sunset before the checks begin";
    EXPECT_EQ(heardCount("night"), 1);
    EXPECT_FALSE(c.clock->isdaynow);
    run(6);  // on past sunrise
    ASSERT_GT(clockHours(), 6.1);
    ASSERT_LT(clockHours(), 12);
    EXPECT_EQ(heardCount("day"), 2) << "the opening's day, then the morning";
    EXPECT_TRUE(c.clock->isdaynow);
}

TEST_F(Bindings, TheGarbageMansShiftAndTheNightsAreAnnouncedOncePerChange) {
    bound([](City& c) { c.clock->timeMultiplier = 0; });
    run(10);
    heard.clear();
    oneClock->jumpTo(9, 58);
    run(0.1f);
    heard.clear();
    oneClock->gameSecondsPerSecond = 1200;  // twenty game minutes a second
    run(1);
    EXPECT_EQ(heardCount("on duty"), 1);
    run(20);  // to about 16:40
    EXPECT_EQ(heardCount("on duty"), 1);
    EXPECT_EQ(heardCount("off duty"), 1);
    run(6);  // past sunset at 18:00
    EXPECT_EQ(heardCount("night"), 1);
    EXPECT_EQ(toastsContaining("Night falls"), 1);
    run(3);
    EXPECT_EQ(toastsContaining("Night falls"), 0) << "the notice goes after its seconds";
    EXPECT_EQ(heardCount("night"), 1);
}

TEST_F(Bindings, BlowsAndFoodReachOneHealthAndOneHungerThatACheckpointKeeps) {
    bound([](City& c) {
        c.stats->UseVitals = true;
        c.stats->hungerFallRate = 0;
    });
    run(1);
    // A pedestrian's blow lands on the older vitals, food on the newer.
    c.vitals->_health -= 30;
    run(0.1f);
    c.stats->AddHunger(-40);
    run(0.1f);
    EXPECT_FLOAT_EQ(c.stats->health, 70);
    EXPECT_FLOAT_EQ(c.vitals->_health, 70);
    EXPECT_FLOAT_EQ(c.stats->hunger, 60);
    EXPECT_FLOAT_EQ(c.vitals->_hunger, 60);
    // Both write the same two fields; whichever writes last, the file holds the one value.
    c.saves->Checkpoint();
    EXPECT_FLOAT_EQ(c.stats->health, 70);
    EXPECT_FLOAT_EQ(c.vitals->_health, 70);
    EXPECT_FLOAT_EQ(c.stats->hunger, 60);
}

TEST_F(Bindings, EitherRevivalBringsBackTheOnePlayerWithOneDeathPanel) {
    bound([](City& c) {
        c.stats->UseVitals = true;
        c.stats->hungerFallRate = 0;
        c.ui->DeadUI = engine::Ref<engine::GameObject>(c.deadPanel);
        c.hub->DeadUI = engine::Ref<engine::GameObject>(c.deadPanel);
    });
    run(1);
    c.vitals->_health = 0;  // a beating
    run(0.5f);
    ASSERT_TRUE(c.stats->isDead) << "the newer vitals see the death, with its fall and panel";
    EXPECT_TRUE(c.deadPanel->activeSelf());
    // The older generation's revive (the hub's) lifts the newer one out of its death too.
    c.hub->Revive();
    run(0.5f);
    EXPECT_FALSE(c.stats->isDead);
    EXPECT_FLOAT_EQ(c.stats->health, 100);
    EXPECT_FLOAT_EQ(c.vitals->_health, 100);
    EXPECT_FALSE(c.deadPanel->activeSelf());

    c.stats->health = 0;  // starved
    run(0.5f);
    ASSERT_TRUE(c.stats->isDead);
    c.stats->RecoverPlayer();  // the service hub's revive
    run(0.5f);
    EXPECT_FLOAT_EQ(c.vitals->_health, 100);
    EXPECT_FLOAT_EQ(c.vitals->_hunger, 70);
    EXPECT_FALSE(c.deadPanel->activeSelf());
}

TEST_F(Bindings, TheDimmingStandsExactlyWhileAPanelIsOpenHoweverItWasOpened) {
    bound();
    run(3);
    // The hub shows the gift by switching it on: it grows from nothing, the dimming comes.
    ASSERT_TRUE(c.giftPanel->activeSelf());
    run(0.5f);
    EXPECT_NEAR(c.giftPanel->transform().localScale().x, 1, 1e-3);
    EXPECT_TRUE(c.background->activeSelf());
    c.hub->ClaimGift();
    run(1);
    EXPECT_FALSE(c.background->activeSelf()) << "the gift's switch-off takes the dimming with it";

    // Settings: opened by the panel manager, closed by its own Apply, which only scales.
    c.ui->OnOpenSettingsUI();
    run(0.5f);
    EXPECT_TRUE(c.background->activeSelf());
    c.settings->Apply();
    run(1);
    EXPECT_FALSE(c.background->activeSelf());
    // And closed by the panel manager, which leaves the background to itself.
    c.ui->OnOpenSettingsUI();
    run(0.5f);
    c.ui->OnCloseSettingUI();
    run(1);
    EXPECT_FALSE(c.background->activeSelf());
}

TEST_F(Bindings, TheBackKeyClosesThePanelOnTopOrPausesTheGame) {
    bound([](City& c) { c.hub->GiftClaimed = true; });
    engine::Input& input = rt.addSystem(std::make_unique<engine::Input>());
    run(3);
    auto press = [&] {
        input.pressKey(engine::Key::Escape);
        rt.frame(0.02f);
        input.releaseKey(engine::Key::Escape);
        rt.frame(0.02f);
    };
    press();
    EXPECT_TRUE(c.menuPanel->activeSelf());
    EXPECT_EQ(rt.timeScale(), 0) << "nothing open: the menu, and the game pauses";
    auto& resume = engine::ui::makeElement(*c.menuPanel, "Resume Button").add<engine::ui::Button>();
    resume.onClick.subscribe([this] { c.hub->menuToggle(true); });
    run(0.5f);
    press();
    EXPECT_FALSE(c.menuPanel->activeSelf()) << "the menu is closed through its own button";
    EXPECT_EQ(rt.timeScale(), 1);

    // A panel pressed away while it still grows into view is the one closed.
    engine::GameObject& settings = *c.ui->SettingUI;
    auto& close = engine::ui::makeElement(settings, "Settings Close Button").add<engine::ui::Button>();
    close.onClick.subscribe([this] { c.ui->OnCloseSettingUI(); });
    c.ui->OnOpenSettingsUI();
    rt.frame(0.02f);
    ASSERT_LT(settings.transform().localScale().x, 0.5f);
    press();
    run(1);
    EXPECT_FALSE(settings.activeSelf());
    EXPECT_FALSE(c.menuPanel->activeSelf()) << "not the menu over it";
    EXPECT_EQ(rt.timeScale(), 1);
}

TEST_F(Bindings, TheHubsAgreeOnTheSettingsWithinAVisitAndTheNextVisitStartsFromTheScenes) {
    auto sceneChoices = [](City& c) {
        c.hub->Graphics = 2;
        c.hub->Sensitivity = 0.17f;
    };
    bound(sceneChoices);
    run(3);
    c.hub->ClaimGift();
    c.hub->Graphics = 4;
    c.hub->Sensitivity = 0.3f;
    c.hub->Fog = 1;
    c.hub->Bloom = 1;
    c.hub->Res = 2;
    c.hub->save_load();
    // The service hub holds what the panel applied, in its own units, and saves it as its own.
    EXPECT_EQ(c.services->currentQualityIndex, 3);
    EXPECT_NEAR(c.services->sensitivity, 0.3f * 26 / 0.17f, 0.01);
    ASSERT_TRUE(c.saves->gameData);
    const GameData& read = *c.saves->gameData;  // as read back from the file
    EXPECT_EQ(read.Graphics, 3);
    EXPECT_NEAR(read.Sensitivity, c.services->sensitivity, 1e-3);
    // The scene hub's own choices and its gift flag stay out of the file.
    const GameData defaults;
    EXPECT_EQ(read.GiftClaimed, defaults.GiftClaimed);
    EXPECT_EQ(read.Res, defaults.Res);
    EXPECT_EQ(read.enableBloom, defaults.enableBloom);
    EXPECT_EQ(read.enableFog, defaults.enableFog);
    EXPECT_EQ(c.hub->Graphics, 4) << "the checkpoint leaves the visit's choices as they are";
    EXPECT_TRUE(c.hub->GiftClaimed);

    bound(sceneChoices);
    run(3);
    EXPECT_EQ(c.hub->Graphics, 2);
    EXPECT_NEAR(c.hub->Sensitivity, 0.17f, 1e-4);
    EXPECT_EQ(c.hub->Fog, 0);
    EXPECT_FALSE(c.hub->GiftClaimed);
    EXPECT_TRUE(c.giftPanel->activeSelf()) << "the gift is offered at every visit";
    // Once the start has applied the scene's choices, the service hub follows them.
    EXPECT_EQ(c.services->currentQualityIndex, 1);
    EXPECT_NEAR(c.services->sensitivity, 26, 0.01);
}

}  // namespace
