// The phone: its app screens and Back, the app store's pretend installs and the flags they
// leave with the service hub, and the level app.
#include "engine/ui/label.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/stats/levelbased.hpp"
#include "game/interface/phone/vantor_os.hpp"
#include "game/support/city.hpp"

namespace {

// A phone panel with its seven screens, error page, three store entries and level app. Index i
// means the same app in downloadButtons, apps, install and progress, so the four must be filled in
// the same order.
struct Phone : CityFixture {
    VantorOs* os = nullptr;
    engine::GameObject* panel = nullptr;
    engine::ui::Label* level = nullptr;
    engine::ui::Slider* bar = nullptr;
    std::array<engine::ui::Button*, 3> install{};
    std::array<engine::ui::Slider*, 3> progress{};

    // before runs at the end of the set-up, when the city's parts and the phone are wired, so a
    // test can put saved state in the hub ahead of the phone's start.
    void make(const std::function<void(City&)>& before = {}) {
        configure = [this, before](City& c) {
            auto& s = c.player->scene();
            panel = &s.create("Phone");
            c.ui->MobilePanel = panel->ref();
            os = &panel->add<VantorOs>();
            os->uiManager = engine::Ref<Ui_Manager>(c.ui);
            for (std::size_t i = 0; i < 7; ++i) {
                auto& screen = s.create("Screen " + std::to_string(i), &panel->transform());
                screen.setActive(false);
                os->screens[i] = screen.ref();
            }
            // Left active, unlike the screens, so the later check that it is hidden has something
            // to prove.
            auto& error = s.create("Error Page", &panel->transform());
            os->ErrorPage = error.ref();
            for (std::size_t i = 0; i < 3; ++i) {
                // The store's entries by position: icon, words, the button (its label first), the bar.
                auto& entry = s.create("Entry " + std::to_string(i), &panel->transform());
                s.create("Icon", &entry.transform());
                s.create("Words", &entry.transform());
                auto& button = s.create("Install", &entry.transform());
                // label() makes its object apart from the button, so it is moved under it here. It
                // must be the button's first child, because installLabel reads child 0.
                label(s, "Label").gameObject().transform().setParent(&button.transform());
                install[i] = &button.add<engine::ui::Button>();
                auto& barObj = s.create("Progress", &entry.transform());
                progress[i] = &barObj.add<engine::ui::Slider>();
                // The install bar runs to 100, while the level bar keeps its own maximum and shows
                // a fraction such as 0.4.
                progress[i]->maxValue = 100;
                barObj.setActive(false);
                os->downloadButtons[i] = entry.ref();
                // The app icons are left active here; the install test then finds them hidden, so
                // the phone switches off those not installed.
                os->apps[i] = s.create("App " + std::to_string(i), &panel->transform()).ref();
            }
            level = &label(s, "Level Text");
            os->levelTMP = engine::Ref<engine::ui::Label>(level);
            bar = &s.create("Level Bar").add<engine::ui::Slider>();
            os->levelSlider = engine::Ref<engine::ui::Slider>(bar);
            c.hub->levelbased = engine::Ref<Levelbased>(&c.hub->gameObject().add<Levelbased>());
            if (before) before(c);
        };
        city();
    }
    // Goes from the button to its first child and reads the label there, the same place where
    // make() put it.
    std::string installLabel(int i) const {
        return install[static_cast<std::size_t>(i)]
            ->gameObject()
            .transform()
            .child(0)
            .gameObject()
            .get<engine::ui::Label>()
            ->text;
    }
};

TEST_F(Phone, AppScreensOpenOverHomeAndBackReturnsThenPutsThePhoneAway) {
    make();
    os->OnOpenCallUI();
    EXPECT_TRUE(os->screens[5]->activeSelf());
    EXPECT_FALSE(os->home);
    // A second app opened over the first. One Back must close both, since screens 1 to 6 are all
    // checked afterwards.
    os->OnAppStoreOpenUI();
    os->OnBackClick();
    for (std::size_t i = 1; i < 7; ++i) EXPECT_FALSE(os->screens[i]->activeSelf()) << i;
    EXPECT_FALSE(os->ErrorPage->activeSelf());
    EXPECT_TRUE(os->home);
    // The phone was never toggled on in this test, so this is its starting state; ToggleMobile
    // then turns it on for the second Back.
    EXPECT_FALSE(c.ui->mobileisOn);
    c.ui->ToggleMobile();
    EXPECT_TRUE(c.ui->mobileisOn);
    os->OnBackClick();
    EXPECT_FALSE(c.ui->mobileisOn) << "Back at home puts the phone away";
}

TEST_F(Phone, AnInstallRunsItsBarForSixAndAHalfSecondsThenStaysInstalled) {
    make();
    for (auto& app : os->apps) EXPECT_FALSE(app->activeSelf());
    os->DownloadApps(1);
    EXPECT_FALSE(install[1]->gameObject().activeSelf());
    EXPECT_TRUE(progress[1]->gameObject().activeSelf());
    // The bar's values at the start of each step, then the end.
    const std::pair<float, float> steps[] = {{0.25f, 0}, {0.5f, 6}, {0.5f, 13}, {0.5f, 45},
                                             {2, 76},    {1, 96},   {1, 100}};
    // The waits add up to checks at 0.25, 0.75, 1.25, 1.75, 3.75, 4.75 and 5.75 s. Each falls
    // between two changes of the bar, so small timing differences do not matter.
    for (auto [wait, value] : steps) {
        run(wait);
        EXPECT_EQ(progress[1]->value(), value);
        EXPECT_FALSE(os->apps[1]->activeSelf()) << "the icon waits for the end";
    }
    // This reaches 6.55 s, just past the end at 6.5 s. The bar has stood at 100 since before the
    // last check, so a full bar does not yet mean installed.
    run(0.8f);
    EXPECT_TRUE(os->apps[1]->activeSelf());
    EXPECT_TRUE(install[1]->gameObject().activeSelf());
    EXPECT_FALSE(progress[1]->gameObject().activeSelf());
    EXPECT_EQ(installLabel(1), "Installed");
    EXPECT_FALSE(install[1]->interactable);
    EXPECT_EQ(installLabel(0), "") << "the others are left as they are";
    EXPECT_TRUE(install[0]->interactable);
    // Entry 1 is the browser; entries 0 and 2 set the radio and dcash flags, which must stay false
    // here.
    EXPECT_TRUE(c.services->p_browser) << "the hub keeps the flag for the next save";
    EXPECT_FALSE(c.services->p_radioInstalled);
    EXPECT_FALSE(c.services->p_dcash);
}

TEST_F(Phone, TwoInstallsRunSideBySideWithThePhonePutAway) {
    make();
    os->DownloadApps(0);
    run(2);
    os->DownloadApps(2);
    panel->setActive(false);
    // The first install is now at 6.7 s and done, the second at 4.7 s and still running. Two more
    // seconds bring the second to 6.7 s as well.
    run(4.7f);
    EXPECT_TRUE(os->apps[0]->activeSelf());
    EXPECT_FALSE(os->apps[2]->activeSelf());
    run(2);
    EXPECT_TRUE(os->apps[2]->activeSelf());
    EXPECT_TRUE(c.services->p_radioInstalled && c.services->p_dcash);
}

TEST_F(Phone, TheFlagsComeBackFromTheHubAtStart) {
    // Setting the flag in before stands for a loaded save: it is in the hub ahead of the phone's
    // start, and no install is run.
    make([](City& c) { c.services->p_dcash = true; });
    panel->setActive(true);
    run(0.1f);
    EXPECT_TRUE(os->p_dcash);
    EXPECT_TRUE(os->apps[2]->activeSelf());
    EXPECT_FALSE(os->apps[0]->activeSelf());
    EXPECT_EQ(installLabel(2), "Installed");
    EXPECT_FALSE(install[2]->interactable);
}

TEST_F(Phone, PractiseRaisesTheLevelAndTheAppShowsIt) {
    make();
    os->OnOpenLevelUI();
    EXPECT_EQ(level->text, "Level0");
    // Each call adds 40 experience and the first fills the bar to 40 / 100 = 0.4. The third makes
    // 120 in all, which passes 100 and gives level 1.
    os->AddxP();
    EXPECT_EQ(c.hub->experience, 40);
    EXPECT_FLOAT_EQ(bar->value(), 0.4f);
    os->AddxP();
    os->AddxP();
    EXPECT_EQ(c.hub->level, 1);
    EXPECT_EQ(level->text, "Level1");
    // Compared with the hub's own figure and not a fixed number, so the test holds whatever the
    // second level needs.
    EXPECT_FLOAT_EQ(bar->value(), c.hub->vantor_Level->GetExperiencenormalized());
}

}  // namespace
