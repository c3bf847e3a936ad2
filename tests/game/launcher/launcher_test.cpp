// The start menu: its version, music button, help page with its tabs, news pop-up over the
// shared dimming background, the advertisement 7 s in, the splash, and Play.
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "facilities/ads/advertising.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/interface/launcher/faq_page.hpp"
#include "game/interface/launcher/init_screen.hpp"
#include "game/online/online_fixture.hpp"

using namespace online;

namespace {

// The menu is built by each test and not in a set-up step, so that a test can first put in place
// the scene objects or services that the launcher needs when it starts.
struct Start : OnlineFixture {
    std::unique_ptr<Menu> menu;
    void open(const std::string& version = "1.1") {
        menu = std::make_unique<Menu>(scene(), version);
        // One frame lets the components start; before it, the version label and frame rate need
        // not be set.
        world.runtime->frame(1.0f / 30);
    }
    float alpha() const { return menu->dimming->get<engine::ui::CanvasGroup>()->alpha; }
};

TEST_F(Start, ShowsTheVersionAndHoldsThirtyFramesASecond) {
    // A different rate beforehand, so the 30 read below must have been set by the menu.
    world.runtime->setTargetFrameRate(120);
    open("2.4b");
    EXPECT_EQ(menu->version->text, "Version: 2.4b");
    EXPECT_EQ(world.runtime->targetFrameRate(), 30);
    // The old launcher has to go before open() replaces the Menu that holds the pointer to it, and
    // so that two launchers do not share the scene.
    scene().destroy(menu->launcher->gameObject());
    open("");
    EXPECT_EQ(menu->version->text, "Version: ");
}

TEST_F(Start, TheMusicButtonStopsAndStartsTheMusicAndShowsWhich) {
    auto& s = scene();
    auto& musicObj = s.create("Music");
    auto& music = musicObj.add<engine::AudioSource>();
    // 80000 silent samples at 8000 a second last 10 s, far longer than the test, so the music
    // cannot stop by running out.
    music.setClip(engine::AudioClip::fromSamples("theme", 1, 8000, std::vector<float>(80000, 0.0f)));
    music.play();
    auto& buttonObj = s.create("Music Button");
    buttonObj.add<engine::ui::ImageView>();
    auto& button = buttonObj.add<engine::ui::Button>();
    // Not built through open(), because that runs a frame at once, and the launcher's music,
    // button and sprites have to be wired before its first frame.
    menu = std::make_unique<Menu>(s, "1.1");
    auto on = std::make_shared<engine::ui::Sprite>(), off = std::make_shared<engine::ui::Sprite>();
    menu->launcher->m_on = on;
    menu->launcher->m_off = off;
    menu->launcher->m_BGM = engine::Ref<engine::AudioSource>(&music);
    menu->launcher->yourButton = engine::Ref<engine::ui::Button>(&button);
    run(0.1f);
    button.click();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(buttonObj.get<engine::ui::ImageView>()->sprite, off);
    button.click();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(buttonObj.get<engine::ui::ImageView>()->sprite, on);
}

// The requests come at 0 s and 0.5 s. At 1.1 s the first has opened the news, and by 1.7 s the
// second has opened it again. Neither cancels the other, hence two log lines and two sounds.
TEST_F(Start, TheNewsOpensASecondLaterEachTimeItIsAskedFor) {
    open();
    menu->launcher->OnNews();
    run(0.5f);
    menu->launcher->OnNews();  // again, within the second
    EXPECT_TRUE(menu->dimming->activeSelf());
    EXPECT_TRUE(menu->loading->activeSelf());
    EXPECT_FALSE(menu->news->activeSelf());
    run(0.6f);
    EXPECT_TRUE(menu->news->activeSelf());
    run(0.6f);
    EXPECT_FALSE(menu->loading->activeSelf());
    EXPECT_EQ(menu->news->transform().localScale(), engine::Vec3(1, 1, 0));
    EXPECT_EQ(logged("news. <3"), 2);
    EXPECT_EQ(played("pop"), 2);

    menu->launcher->OnCancelNews();
    // The news is gone within 0.3 s, but the background needs 0.5 s, so it is still there now and
    // gone by 0.7 s.
    run(0.3f);
    EXPECT_FALSE(menu->news->activeSelf());
    EXPECT_TRUE(menu->dimming->activeSelf()) << "the background takes half a second";
    run(0.4f);
    EXPECT_FALSE(menu->dimming->activeSelf());
}

TEST_F(Start, ClosingTheHelpPageAlsoPutsTheNewsAway) {
    open();
    menu->launcher->OnNews();
    // Past the one-second delay, so the news is really open when the help page comes up over it.
    run(1.5f);
    menu->launcher->onFaq();
    EXPECT_EQ(played("click"), 1);
    run(0.3f);
    EXPECT_EQ(menu->help->transform().localScale(), engine::Vec3(1, 1, 0));
    menu->launcher->closeFaq();
    run(1);
    EXPECT_FALSE(menu->help->activeSelf());
    EXPECT_FALSE(menu->news->activeSelf());
    EXPECT_FALSE(menu->dimming->activeSelf());
}

// Closing the help page starts a half-second fade that ends by hiding the background. The news is
// asked for 0.4 s into it, so a fade left running would take the background away from the new
// panel.
TEST_F(Start, APanelOpenedWhileTheBackgroundFadesKeepsItsBackground) {
    open();
    menu->launcher->onFaq();
    run(0.3f);
    menu->launcher->closeFaq();
    run(0.4f);  // the help page is gone, the background half faded
    menu->launcher->OnNews();
    run(1.5f);
    EXPECT_TRUE(menu->news->activeSelf());
    EXPECT_TRUE(menu->dimming->activeSelf());
    // The fade had already lowered the alpha, so being active is not enough: it must be back at
    // full.
    EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST_F(Start, PlayLoadsTheCity) {
    open();
    // Play loads scene 1, which has to be registered before the call. The scene changes with a
    // later frame, hence the run before the check.
    world.runtime->registerScene(1, "city", [](engine::Scene& s) { s.create("Street"); });
    menu->launcher->Play();
    run(0.1f);
    EXPECT_EQ(world.runtime->scene().name(), "city");
}

// The checks fall at 0.1 s for the request, 6.6 s for not shown yet and 7.2 s for shown, on either
// side of the seven seconds.
TEST_F(Start, AnInterstitialIsRequestedAtStartAndShownSevenSecondsLater) {
    auto options = facilities::ads::AdvertisingOptions{};
    // With no loading time the advertisement is ready at once, so the only delay measured is the
    // launcher's own.
    options.loadSeconds = 0;
    auto& facility = facilities::ads::Advertising::install(*world.runtime, options);
    auto& adsObj = scene().create("Advertising");
    auto& controller = adsObj.add<AdvertisingController>();
    controller.InterstitialAds = "unit-interstitial";
    menu = std::make_unique<Menu>(scene(), "1.1");
    menu->launcher->advertisingController = engine::Ref<AdvertisingController>(&controller);
    run(0.1f);
    EXPECT_EQ(logged("Requesting Interstitial ad."), 1);
    run(6.5f);
    EXPECT_TRUE(controller.interstitialAd);
    EXPECT_EQ(logged("Showing ad"), 0);
    EXPECT_FALSE(facility.screen().card);
    run(0.6f);
    EXPECT_EQ(logged("Showing ad"), 1);
    // The card may come up later than the log line, so this waits for it, and stops the test
    // before an empty card is read.
    ASSERT_TRUE(world.pump([&] { return facility.screen().card.has_value(); }));
    EXPECT_EQ(facility.screen().card->format, facilities::ads::Format::Interstitial);
}

// --- the help page's tabs ------------------------------------------------------------------------

TEST_F(Start, EachTabShowsItsPageAndTheAboutTabKeepsItsOwnRed) {
    open();
    auto& s = scene();
    // Each tab carries an image, because a tab's selection is shown by that image's colour.
    auto tab = [&](const char* name) {
        auto& o = s.create(name);
        o.add<engine::ui::ImageView>();
        return &o.add<engine::ui::Button>();
    };
    auto& faqObj = s.create("Help Page");
    auto& faq = faqObj.add<FaqPage>();
    faq.aboutBTN = engine::Ref<engine::ui::Button>(tab("About"));
    faq.devBTN = engine::Ref<engine::ui::Button>(tab("Dev"));
    faq.otherBTN = engine::Ref<engine::ui::Button>(tab("Other"));
    faq.about_P = s.create("About Page").ref();
    faq.dev_P = s.create("Dev Page").ref();
    faq.other_P = s.create("Other Page").ref();
    faq.launcher = engine::Ref<Launcher>(menu->launcher);
    // Green, so that the common selected colour cannot be mistaken for the About tab's own; the
    // last lines check that they differ.
    faq.sel = engine::Color(0, 1, 0, 1);
    run(0.1f);
    auto colour = [](const engine::Ref<engine::ui::Button>& b) {
        return b->gameObject().get<engine::ui::ImageView>()->color;
    };
    struct Case {
        engine::ui::Button* press;
        bool about, dev, other;
    };
    // About comes last, so its page and colour have to return after being deselected, and are not
    // merely left over from the start.
    for (const Case& c :
         {Case{faq.devBTN.get(), false, true, false}, Case{faq.otherBTN.get(), false, false, true},
          Case{faq.aboutBTN.get(), true, false, false}}) {
        c.press->click();
        EXPECT_EQ(faq.about_P->activeSelf(), c.about);
        EXPECT_EQ(faq.dev_P->activeSelf(), c.dev);
        EXPECT_EQ(faq.other_P->activeSelf(), c.other);
        EXPECT_EQ(colour(faq.aboutBTN), c.about ? FaqPage::kAboutColour : faq.desel);
        EXPECT_EQ(colour(faq.devBTN), c.dev ? faq.sel : faq.desel);
        EXPECT_EQ(colour(faq.otherBTN), c.other ? faq.sel : faq.desel);
    }
    EXPECT_NE(FaqPage::kAboutColour, faq.sel);
    EXPECT_EQ(played("click"), 3);
}

// --- the splash ----------------------------------------------------------------------------------

TEST_F(Start, TheSplashFillsItsBarThenStartsTheOnlineServicesAndGoes) {
    auto& s = scene();
    // Starts inactive, since its being switched on is the signal the loop below waits for.
    auto& online = hidden(s, "Online Services");
    auto& bar = s.create("Bar").add<engine::ui::Slider>();
    // The slider holds its value at 100, while the splash's own timer can run past it.
    bar.maxValue = 100;
    auto& splashObj = s.create("Splash");
    auto& splash = splashObj.add<initScreen>();
    splash._Slider = engine::Ref<engine::ui::Slider>(&bar);
    splash._Onlindehandeler = online.ref();
    // The splash destroys itself, so this reference is tested before `splash` is read; the plain
    // reference cannot tell that its object is gone.
    engine::Ref<engine::GameObject> splashRef = splashObj.ref();
    float seconds = 0, highest = 0;
    // The 10 s limit makes a splash that never finishes fail the checks below and not hang the
    // run.
    while (!online.activeSelf() && seconds < 10) {
        world.runtime->frame(0.1f);
        seconds += 0.1f;
        if (splashRef) highest = std::max(highest, splash._Timer);  // gone once it has started them
    }
    // From 15 to 100 at 1.5 a frame takes 57 frames and ends at 100.5. The services start one
    // frame later, at 58 frames or 5.8 s.
    EXPECT_NEAR(seconds, 5.8f, 0.15f) << "15 to 100 at 15 a second, then one frame more";
    EXPECT_GT(highest, 100) << "its last step may pass the end";
    EXPECT_EQ(bar.value(), 100);
    world.runtime->frame(0.1f);
    EXPECT_FALSE(splashRef) << "the splash removes itself";
}

}  // namespace
