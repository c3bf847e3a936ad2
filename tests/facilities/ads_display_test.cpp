// The advertisements as a player sees and taps them, drawn offscreen. Set KHANPURA_AD_PICTURES to
// a folder to keep a picture of each format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "engine/platform/host.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_system.hpp"
#include "facilities/ads/advertising.hpp"
#include "facilities/ads/consent_scene.hpp"
#include "support/log_capture.hpp"

using namespace facilities::ads;
using engine::Vec2;

namespace {

/// A street at dusk behind the interface, so the dimming shows.
void buildStreet(engine::Scene& s) {
    engine::Image img(64, 36);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // t is 0 in the first row and 35/36 in the last, so the sky colour fades steadily down
            // the picture.
            const float t = static_cast<float>(y) / img.height;
            engine::Color c{0.95f - 0.4f * t, 0.6f - 0.25f * t, 0.45f, 1};
            // The 64 columns fall into eight blocks of 8, and the threshold cycles through 0.45,
            // 0.55 and 0.65 to give an uneven skyline. At x = 20 the block is 2 and the threshold
            // 0.65, so the building starts at row 24 (24/36 = 0.67).
            if (t > 0.45f + 0.1f * ((x / 8) % 3))
                c = engine::Color::hex((x / 8) % 2 ? 0xc9a04a : 0x7fb7a0) * 0.8f;
            img.set(x, y, c);
        }
    auto& canvas = engine::ui::theme::canvas(s, "Street Canvas");
    auto& back = engine::ui::makeElement(canvas, "Street");
    engine::ui::rectOf(back).stretch();
    back.add<engine::ui::ImageView>().sprite = engine::ui::Sprite::whole(std::make_shared<engine::Texture>(
        std::move(img), engine::TextureFilter::Linear, engine::TextureWrap::Clamp));
    auto& hud =
        engine::ui::theme::button(canvas, "Menu Button", "Menu", engine::ui::theme::ButtonKind::Secondary);
    engine::ui::rectOf(hud.gameObject()).place({1, 0}, {200, 64}, {-20, 20});
}

// Owns a host that moves only when a test steps it through run() or frames(). The ads and ui
// pointers are borrowed: they stay null until SetUp gets past the host check and must not be used
// once TearDown has reset the host.
struct AdsOnScreen : ::testing::Test {
    // Read in SetUp rather than in a constructor, so a derived fixture's override decides the size
    // the host is created with.
    virtual engine::IVec2 screenSize() const { return {1280, 720}; }
    LogCapture log;
    std::unique_ptr<engine::Host> host;
    Advertising* ads = nullptr;
    engine::ui::UiSystem* ui = nullptr;

    void SetUp() override {
        engine::HostOptions o;
        o.sound = false;
        o.seed = 3;
        o.width = screenSize().x;
        o.height = screenSize().y;
        // The process id keeps test processes running side by side out of one another's data;
        // TearDown builds the same path to delete it.
        o.dataFolder =
            std::filesystem::temp_directory_path() / ("khanpura-ads-" + std::to_string(::getpid()));
        host = std::make_unique<engine::Host>(o);
        // The skip returns from SetUp at once, leaving ads and ui null. The test body does not run
        // then, but TearDown still does.
        if (!host->ok()) GTEST_SKIP() << host->error();
        auto& rt = host->runtime();
        rt.registerScene(0, "Street", buildStreet);
        AdvertisingOptions a;
        a.loadSeconds = 0;
        a.initialiseSeconds = 0;
        a.rewardSeconds = 1;
        a.deviceId = "DEVICE-1";
        ads = &Advertising::install(rt, a);
        ads->registerConsentScene(5);
        rt.loadSceneNow(0);
        ui = rt.findSystem<engine::ui::UiSystem>();
    }
    void TearDown() override {
        // The host goes first, so nothing of it is still using the folder when that is deleted,
        // and errors logged during shutdown are in the log before it is read below.
        host.reset();
        std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    ("khanpura-ads-" + std::to_string(::getpid())));
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }

    // Steps the host until done() holds, testing before each step, so a condition already met
    // costs no frame. The default 600 steps of 1/30 s allow 20 simulated seconds; the 1 ms sleep
    // gives other threads real time to deliver their results. The last check catches a condition
    // met by the final step.
    template <class Done>
    bool run(Done done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            host->step(1.0f / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host->step(1.0f / 30);
    }
    /// Taps a control the way a finger would, through the interface's own hit test.
    bool tap(const char* name) {
        // A missing, covered or disabled control yields false and no pointer event is sent. No
        // frame is stepped here, so callers step the host before looking for the effects.
        auto c = ui->findControl(name);
        if (!c || !c->reachable || !c->interactable) return false;
        ui->pointerDown(0, c->tapPoint);
        ui->pointerUp(0, c->tapPoint);
        return true;
    }
    // The capture is made and checked on every run; the environment variable decides only whether
    // it is also written to disk.
    void picture(const std::string& name) {
        const engine::Image shot = host->capture(screenSize());
        EXPECT_FALSE(shot.empty());
        if (const char* dir = std::getenv("KHANPURA_AD_PICTURES"))
            shot.savePng(std::string(dir) + "/" + name + ".png");
    }
    // Ad cannot be deduced from the argument, so callers name it, as in load<RewardedAd>. The
    // error passed to the callback is ignored: if no ad arrives, the wait uses up its 600 frames
    // and the result is null.
    template <class Ad, class Load>
    std::shared_ptr<Ad> load(Load loadFn) {
        std::mutex m;
        std::shared_ptr<Ad> got;
        loadFn([&](std::shared_ptr<Ad> ad, std::optional<AdError>) {
            // The callback may run on another thread, and a shared_ptr must not be read while it
            // is being assigned, so the polling condition below takes the same lock.
            std::lock_guard lock(m);
            got = ad;
        });
        run([&] {
            std::lock_guard lock(m);
            return got != nullptr;
        });
        return got;
    }
};

}  // namespace

// One host serves all the formats in turn. Their cards share the name "Ad Close Button", so each
// must be closed before the next is shown, or the next wait would find the old button.
TEST_F(AdsOnScreen, EachFormatIsDrawnAndClosedByItsButton) {
    auto interstitial =
        load<InterstitialAd>([&](auto cb) { ads->loadInterstitial("unit-i", {{"tea"}}, cb); });
    ASSERT_TRUE(interstitial);
    std::atomic<bool> closed{false};
    interstitial->closed.subscribe([&] { closed = true; });
    interstitial->show();
    ASSERT_TRUE(run([&] { return ui->findControl("Ad Close Button").has_value(); }));
    frames(2);
    // The card covers the game: the menu button underneath cannot be reached.
    auto menu = ui->findControl("Menu Button");
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->reachable);
    picture("interstitial");
    ASSERT_TRUE(tap("Ad Close Button"));
    ASSERT_TRUE(run([&] { return closed.load(); }));
    frames(1);
    EXPECT_FALSE(ui->findControl("Ad Close Button"));
    EXPECT_TRUE(ui->findControl("Menu Button")->reachable);

    // Rewarded: the countdown runs, then the reward is earned and the close button stays.
    ads->setRequestConfiguration({ChildDirected::Unspecified, {"SIMULATOR", "DEVICE-1"}});
    auto rewarded = load<RewardedAd>([&](auto cb) { ads->loadRewarded("unit-r", {{"phone"}}, cb); });
    std::atomic<bool> paid{false};
    rewarded->show([&](Reward) { paid = true; });
    ASSERT_TRUE(run([&] { return ui->findControl("Ad Close Button").has_value(); }));
    // Three frames are a tenth of a simulated second, well under the rewardSeconds of 1 set in
    // SetUp.
    frames(3);
    picture("rewarded_counting");
    ASSERT_TRUE(run([&] { return paid.load(); }));
    frames(2);
    picture("rewarded_earned");
    ASSERT_TRUE(tap("Ad Close Button"));
    frames(2);

    auto ri = load<RewardedInterstitialAd>(
        [&](auto cb) { ads->loadRewardedInterstitial("unit-ri", {{"paint"}}, cb); });
    // The reward is not waited for here: the card must accept its close button after a few frames.
    ri->show([](Reward) {});
    ASSERT_TRUE(run([&] { return ui->findControl("Ad Close Button").has_value(); }));
    frames(3);
    picture("rewarded_interstitial");
    ASSERT_TRUE(tap("Ad Close Button"));
    frames(2);

    auto open = load<AppOpenAd>(
        [&](auto cb) { ads->loadAppOpen("unit-ao", ScreenOrientation::Landscape, {{"travel"}}, cb); });
    std::atomic<bool> clicked{false};
    open->clicked.subscribe([&] { clicked = true; });
    open->show();
    ASSERT_TRUE(run([&] { return ui->findControl("Ad Action Button").has_value(); }));
    frames(2);
    picture("app_open");
    // The action leaves the card up, which is why the close button can still be tapped afterwards.
    ASSERT_TRUE(tap("Ad Action Button"));
    ASSERT_TRUE(run([&] { return clicked.load(); }));
    ASSERT_TRUE(tap("Ad Close Button"));
    frames(2);

    // The banner sits at the top; tapping it opens its product full screen.
    auto banner = ads->createBanner("unit-b", AdSize::standardBanner(), AdPosition::Top);
    std::atomic<bool> bannerOpened{false};
    banner->opened.subscribe([&] { bannerOpened = true; });
    banner->load({{"sweets"}});
    ASSERT_TRUE(run([&] { return ui->findControl("Ad Banner").has_value(); }));
    frames(2);
    // Screen y grows upwards and rect.y is the lower edge, so a value over 600 puts the strip
    // within the top 120 pixels.
    const auto strip = ui->findControl("Ad Banner");
    EXPECT_GT(strip->rect.y, 600);  // at the top of a 720-pixel screen
    picture("banner");
    ASSERT_TRUE(tap("Ad Banner"));
    ASSERT_TRUE(run([&] { return bannerOpened.load(); }));
    frames(2);
    picture("banner_opened");
    ASSERT_TRUE(tap("Ad Close Button"));
    frames(2);

    ads->openInspector([](std::optional<AdError>) {});
    frames(2);
    picture("inspector");
    ASSERT_TRUE(tap("Ad Inspector Close Button"));
    frames(2);
    EXPECT_FALSE(ads->screen().inspector);
}

TEST_F(AdsOnScreen, TheConsentSceneAsksAndReturns) {
    // The change of scene is given frames to happen. The ui pointer stays good across it because
    // the interface system belongs to the runtime, not to a scene.
    host->runtime().loadScene(Advertising::consentSceneName());
    frames(3);
    ASSERT_TRUE(ui->findControl("Consent Accept Button"));
    picture("consent");
    ASSERT_TRUE(tap("Consent Decline Button"));
    frames(3);
    EXPECT_EQ(host->runtime().scene().name(), "Street");
    EXPECT_EQ(ads->consent(), ConsentStatus::NonPersonalised);
}

namespace {
// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from AdsOnScreen.
struct AdsOnEveryScreen : AdsOnScreen, ::testing::WithParamInterface<engine::IVec2> {
    engine::IVec2 screenSize() const override { return GetParam(); }
    /// Whether a control lies wholly on the screen and a tap reaches it.
    void expectOnScreen(const char* name) {
        SCOPED_TRACE(name);
        auto c = ui->findControl(name);
        // A failed ASSERT leaves this helper but not the calling test, so the remaining controls
        // are still checked.
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->reachable);
        const engine::IVec2 s = screenSize();
        EXPECT_GE(c->rect.x, 0);
        EXPECT_GE(c->rect.y, 0);
        // Half a pixel of slack absorbs rounding at the far edges: on a 1280-wide screen a right
        // edge of 1280.5 still passes.
        EXPECT_LE(c->rect.x + c->rect.w, s.x + 0.5f);
        EXPECT_LE(c->rect.y + c->rect.h, s.y + 0.5f);
    }
};
}  // namespace

TEST_P(AdsOnEveryScreen, CardsAndBannersFitAndCanBeTapped) {
    // Goes into the picture names, so that the runs at different sizes do not overwrite one
    // another's files.
    const std::string size = std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
    auto banner = ads->createBanner("unit-b", AdSize::standardBanner(), AdPosition::Top);
    banner->load({});
    auto ad = load<RewardedAd>([&](auto cb) { ads->loadRewarded("unit-r", {{"travel"}}, cb); });
    ad->show([](Reward) {});
    ASSERT_TRUE(run([&] { return ui->findControl("Ad Close Button").has_value(); }));
    frames(3);
    for (const char* name : {"Ad Close Button", "Ad Action Button"}) expectOnScreen(name);
    for (auto& label : ui->visibleLabels()) {
        const engine::IVec2 s = GetParam();
        EXPECT_GE(label.rect.x, -0.5f) << label.text;
        EXPECT_LE(label.rect.x + label.rect.w, s.x + 0.5f) << label.text;
    }
    picture("rewarded_" + size);
    ASSERT_TRUE(tap("Ad Close Button"));
    frames(2);
    // Left until the card is closed, since the check demands that a tap reaches the banner and an
    // open card would cover it.
    expectOnScreen("Ad Banner");
    ads->openInspector([](std::optional<AdError>) {});
    frames(2);
    expectOnScreen("Ad Inspector Close Button");
    picture("inspector_" + size);
    ASSERT_TRUE(tap("Ad Inspector Close Button"));
    host->runtime().loadScene(Advertising::consentSceneName());
    frames(3);
    expectOnScreen("Consent Accept Button");
    expectOnScreen("Consent Decline Button");
    picture("consent_" + size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AdsOnEveryScreen,
                         ::testing::Values(engine::IVec2{1280, 720}, engine::IVec2{2340, 1080},
                                           engine::IVec2{720, 1280}),
                         [](const auto& info) {
                             // Gives names such as 1280x720 in place of an index. GoogleTest
                             // accepts only letters, digits and underscores here, and the names
                             // must differ.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });
