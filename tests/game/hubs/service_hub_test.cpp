/*
 * Calls the service hub's methods on a city built by the fixture and checks what they leave
 * behind: the wallet and its label, pop-ups and clips, the graphics level, the walker and touch
 * zone, the vitals, the clock and the save file. Tests that need extra objects assign `configure`
 * before calling `city()`, since the lambda is handed the city being set up. Effects that take
 * time are then reached with `run` or `rt.frame`.
 */
#include "engine/render/quality.hpp"
#include "engine/storage/records.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "game/player/walker/ui_virtual_touch_zone.hpp"
#include "game/support/city.hpp"

namespace {
struct ServiceHub : CityFixture {};
}  // namespace

TEST_F(ServiceHub, TheWalletMovesWithAPopUpAndTheCashClipAndNeverGoesBelowZero) {
    auto& c = city();
    // Adding nothing still announces itself, so this call counts towards the three cash clips
    // checked below.
    c.services->AddMoney(0);
    ASSERT_EQ(c.popups.size(), 1u);
    EXPECT_EQ(c.popups[0].styleId, "MoneyNotification");
    EXPECT_EQ(c.popups[0].variation, 0);
    EXPECT_EQ(c.popups[0].title, "+$");
    EXPECT_EQ(c.popups[0].text, "0");
    c.services->AddMoney(250);
    EXPECT_EQ(c.walletLabel->text, "250") << "the HUD follows the wallet";
    EXPECT_EQ(c.services->GetPlayerMoney(), 250);
    // The wallet holds 250, so a cut of 400 empties it and the pop-up reports 250, not 400.
    c.services->CutMoney(400);
    EXPECT_EQ(c.purse->amount("Money"), 0);
    EXPECT_EQ(c.popups.back().title, "-$");
    EXPECT_EQ(c.popups.back().text, "250") << "what actually left the wallet";
    EXPECT_EQ(played("cash"), 3);
    // The purse is empty here, so 9999 is the expected total whether the call adds or sets.
    c.services->Add9999();
    EXPECT_EQ(c.services->GetPlayerMoney(), 9999);
}

TEST_F(ServiceHub, AWalletLabelWithoutAWholeNumberAffordsNothing) {
    auto& c = city();
    // The money is parsed from the label's text. Outer spaces and a minus sign are accepted; a
    // trailing symbol, empty text, non-ASCII digits or a number beyond 32 bits gives 0.
    for (auto [text, value] : {std::pair{" 42 ", 42}, std::pair{"42$", 0}, std::pair{"", 0},
                               std::pair{"১২", 0}, std::pair{"99999999999", 0}, std::pair{"-5", -5}}) {
        c.walletLabel->text = text;
        EXPECT_EQ(c.services->GetPlayerMoney(), value) << text;
    }
}

TEST_F(ServiceHub, NoticesPlayTheirClip) {
    auto& c = city();
    c.services->RightSideNotification("Sorry!", "Nothing to pick up", true);
    c.services->RightSideNotification("Open", "The shop is open", false);
    EXPECT_EQ(played("error"), 1);
    EXPECT_EQ(played("notice"), 1);
    ASSERT_EQ(c.popups.size(), 2u);
    EXPECT_EQ(c.popups[0].title, "Sorry!");
    EXPECT_EQ(c.popups[1].text, "The shop is open");
}

TEST_F(ServiceHub, GraphicsLevelsWrapRoundAndAStrangeSavedLevelFallsBackToMedium) {
    engine::ui::Label* text = nullptr;
    configure = [&](City& c) {
        text = &label(rt.scene(), "Graphics Text");
        c.services->graphicsText = engine::Ref<engine::ui::Label>(text);
        // Switched off so that the settings do not apply a level of their own over the hub's.
        c.settings->setEnabled(false);
    };
    auto& c = city();
    // Levels run from 0 to 2: left from 0 wraps to 2, and right from 2 wraps to 0.
    c.services->currentQualityIndex = 0;
    c.services->CycleGraphicsLeft();
    EXPECT_EQ(text->text, "High");
    EXPECT_EQ(engine::currentQualityLevel(), 2);
    c.services->CycleGraphicsRight();
    EXPECT_EQ(text->text, "Low");
    EXPECT_EQ(engine::currentQualityLevel(), 0);

    GameData d;
    // Outside 0 to 2, so the next city logs it and takes index 1.
    d.Graphics = 9;
    folder.write("savegame.json", engine::toJson(d));
    city();
    EXPECT_EQ(c.services->currentQualityIndex, 1);
    EXPECT_EQ(text->text, "Medium");
    EXPECT_TRUE(log.logged("graphics level 9 is not one of the 3 levels"));
}

TEST_F(ServiceHub, SensitivityAndBoostsReachTheWalkerAndTheTouchZone) {
    UIVirtualTouchZone* zone = nullptr;
    ThirdPersonController* walker = nullptr;
    configure = [&](City& c) {
        zone = &rt.scene().create("Look Pad").add<UIVirtualTouchZone>();
        walker = &c.player->add<ThirdPersonController>();
        c.services->cineVirtualCamera = engine::Ref<UIVirtualTouchZone>(zone);
        c.services->controller = engine::Ref<ThirdPersonController>(walker);
        c.services->locked30FPS = true;
    };
    auto& c = city();
    EXPECT_EQ(zone->magnitudeMultiplier, 26);
    EXPECT_EQ(rt.targetFrameRate(), 30);
    c.services->SensitivityChange(12.5f);
    EXPECT_EQ(zone->magnitudeMultiplier, 12.5f);
    c.services->PlayerBoost();
    EXPECT_EQ(walker->SprintSpeed, 25);
    c.services->ClearBoost();
    EXPECT_EQ(walker->SprintSpeed, 5);
}

TEST_F(ServiceHub, SleepSetsOnlyTheNewerHealthAndWakesAtSunrise) {
    // With the clock frozen, hour 6 can come from the sleep alone, not from time passing.
    configure = [](City& c) { c.clock->timeMultiplier = 0; };
    auto& c = city();
    // Takes the city past the clock's opening, which the startup test sees settled after about 9.3
    // s.
    run(10);
    c.stats->health = 40;
    c.vitals->_health = 40;
    c.services->OnSleep();
    rt.frame(0.02f);
    EXPECT_TRUE(c.sleepOverlay->activeSelf());
    run(2.3f);
    EXPECT_EQ(c.stats->health, 100);
    EXPECT_EQ(c.vitals->_health, 40);
    EXPECT_EQ(c.clock->hour(), 6);
    run(0.6f);
    EXPECT_FALSE(c.sleepOverlay->activeSelf()) << "faded out";
}

TEST_F(ServiceHub, TheMainMenuLeavesWithoutSaving) {
    auto& c = city();
    int launches = 0;
    rt.registerScene(0, "launcher", [&](engine::Scene&) { ++launches; });
    const auto before = folder.read("savegame.json");
    // An unsaved change: had the menu saved, the file would differ from `before`.
    c.services->p_radioInstalled = true;
    c.services->MainMenu();
    rt.frame(0.02f);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(folder.read("savegame.json"), before);
}

TEST_F(ServiceHub, TheAppFlagsGoIntoTheFileAtQuit) {
    auto& c = city();
    c.services->p_dcash = true;
    rt.shutdown();
    GameData d;
    engine::fromJson(folder.read("savegame.json").value(), d);
    EXPECT_TRUE(d.p_dcash);
}
