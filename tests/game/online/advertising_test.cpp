// The advertising controller over the house advertising facility: loads and shows, the revive
// that only a watched advertisement grants, the free vehicle's answer, the app-open expiry, and
// callbacks that lapse with the controller.
#include "facilities/ads/advertising.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/ads/consent_scene.hpp"
#include "game/core/hubs/game_assets.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/interface/ads/advertising_controller.hpp"
#include "game/interface/panels/destroyer.hpp"
#include "game/online/online_fixture.hpp"

using namespace online;
namespace ads = facilities::ads;

namespace {

/// The toast the scene hub shows: a label under a Destroyer.
const engine::Template& toastTemplate() {
    // The label is tied to the `Destroyer`, which is how `toast()` below finds the text.
    static engine::Template t("Toast", [](engine::GameObject& root) {
        root.add<Destroyer>().noti = engine::Ref<engine::ui::Label>(&root.add<engine::ui::Label>());
    });
    return t;
}

// Puts an advertising controller, the two hubs it works with, a player and a hospital into one
// scene over the simulated facility. Tests ask the controller to load or show, play the user by
// tapping the facility's screen, and read the outcome mostly from the log. The callbacks arrive in
// later frames, so a test has to pump the world between a request and its check.
struct Ads : OnlineFixture {
    // Installed by the member initialiser, before the constructor body creates the controller that
    // uses it. `quick()` is static, so it can be called this early.
    ads::Advertising& facility = ads::Advertising::install(*world.runtime, quick());
    AdvertisingController* controller = nullptr;
    Zt4Manager* hub = nullptr;
    GameManager* game = nullptr;
    engine::GameObject* toasts = nullptr;
    engine::GameObject* player = nullptr;

    // Loading and start-up take no time, so tests wait for frames only. The reward needs 1 s of
    // watching: closing after 0.3 s earns nothing, 1.3 s is enough.
    static ads::AdvertisingOptions quick() {
        ads::AdvertisingOptions o;
        o.loadSeconds = 0;
        o.initialiseSeconds = 0;
        o.rewardSeconds = 1;
        o.deviceId = "DEVICE";
        return o;
    }
    Ads() {
        auto& s = scene();
        player = &s.create("Player");
        auto& hospital = s.create("Hospital");
        // Where a revived player is put; the revive test compares the player's position with this
        // point.
        hospital.transform().setPosition({5, 0, 5});
        hub = &s.create("Services").add<Zt4Manager>();
        hub->playerTransform = player->ref();
        hub->hosptitalLocation = hospital.ref();
        toasts = &s.create("Toasts");
        auto& assets = s.create("Assets").add<GameAssets>();
        assets.notification_Prefab = &toastTemplate();
        game = &s.create("Game").add<GameManager>();
        game->gameAssets = engine::Ref<GameAssets>(&assets);
        game->notificationPanel = toasts->ref();
        game->GiftClaimed = true;
        auto& o = s.create("Advertising");
        controller = &o.add<AdvertisingController>();
        controller->rewardAds = "unit-rewarded";
        controller->InterstitialAds = "unit-interstitial";
        controller->bannerAds = "unit-banner";
        // One frame lets the new components start before a test calls them.
        world.runtime->frame(1.0f / 30);
    }
    // The two hub pointers are static and outlive the scene, so they are cleared here; otherwise
    // the next test could reach objects that are gone.
    ~Ads() override {
        Zt4Manager::Vantor = nullptr;
        GameManager::Vantor = nullptr;
    }
    // Returns the text of the first toast, or an empty string when none has been shown.
    std::string toast() const {
        for (auto* t : toasts->transform().children())
            if (auto* d = t->gameObject().get<Destroyer>()) return d->noti->text;
        return {};
    }

    // Pumps frames until the text is in the log, and returns false if it does not come in time.
    // The whole log counts, so a message seen earlier satisfies it at once; waiting for a second
    // occurrence means comparing the count, as the revive test does.
    bool until(const std::string& text) {
        return world.pump([&] { return logged(text) > 0; }, 5);
    }
    /// Frames of the given real seconds, so the facility's countdown runs.
    void watch(float seconds) { run(seconds); }
};

TEST_F(Ads, StartsTheFacilityWithTheSimulatorAsATestDevice) {
    ASSERT_TRUE(until("Initialization complete."));
    const auto c = facility.requestConfiguration();
    EXPECT_EQ(c.testDeviceIds, (std::vector<std::string>{"SIMULATOR", ""}));
    EXPECT_EQ(c.childDirected, ads::ChildDirected::Unspecified);
    EXPECT_TRUE(world.log.errors.empty());
}

TEST_F(Ads, AShowBeforeAnyLoadSaysItIsNotReady) {
    controller->ShowInterstitialAd();
    controller->ShowRewardedAd();
    controller->ShowReviveAD();
    controller->ShowRewardedInterstitialAd();
    std::vector<std::string> said;
    for (auto& l : world.log.infos)
        if (l.find("not ready") != std::string::npos) said.push_back(l);
    // Four shows, four lines in call order. The revive shares the rewarded advertisement and so
    // its message, which is why that one appears twice.
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Interstitial ad is not ready yet.", "Rewarded ad is not ready yet.",
                        "Rewarded ad is not ready yet.", "Rewarded Interstitial ad is not ready yet."}));
    EXPECT_FALSE(facility.screen().card);
}

TEST_F(Ads, TheReviveComesOnlyWhenTheAdvertisementIsWatchedToTheEnd) {
    controller->RequestReviveRewardedAd();
    ASSERT_TRUE(until("Rewarded ad loaded."));
    controller->ShowReviveAD();
    ASSERT_TRUE(world.pump([&] { return facility.screen().card.has_value(); }));
    watch(0.3f);
    facility.tapClose();
    ASSERT_TRUE(until("Rewarded ad closed."));
    // Longer than the 3.5 s that suffice for the granted revive below, so a revive that was merely
    // delayed would have shown up by now.
    run(4);
    EXPECT_EQ(logged("Moved"), 0) << "closed early: no revive";
    EXPECT_EQ(logged("granted a reward"), 0);

    // The one shown before cannot show again; the next load can.
    controller->ShowReviveAD();
    ASSERT_TRUE(until("Rewarded ad failed to show with error: "));
    controller->RequestReviveRewardedAd();
    // Counts to 2 because the first load's line is still in the log.
    ASSERT_TRUE(world.pump([&] { return logged("Rewarded ad loaded.") == 2; }));
    controller->ShowReviveAD();
    ASSERT_TRUE(world.pump([&] { return facility.screen().card.has_value(); }));
    watch(1.3f);
    ASSERT_TRUE(until("Rewarded ad granted a reward: 1"));
    facility.tapClose();
    // The move follows the reward after a delay, so the position is checked only once this time
    // has run.
    run(3.5f);
    EXPECT_EQ(logged("Moved"), 1);
    EXPECT_EQ(player->transform().position(), engine::Vec3(5, 0, 5));
}

TEST_F(Ads, TheFreeVehicleSaysNoWithAToastUntilAnAdvertisementHasLoaded) {
    // The answer says whether an advertisement is held to show, not whether it was watched, so a
    // caller must not take true as proof of a reward.
    EXPECT_FALSE(controller->ShowFreeBikeAD());
    EXPECT_EQ(logged("Rewarded ad is not ready yet."), 1);
    EXPECT_EQ(toast(), "Failed to load, Check your internet connection or try later.");
    controller->preloadRewarded = true;  // as the city does
    controller->RequestAndLoadRewardedAd();
    ASSERT_TRUE(until("Rewarded ad loaded."));
    EXPECT_TRUE(controller->ShowFreeBikeAD()) << "at once, before it is watched";
    ASSERT_TRUE(world.pump([&] { return facility.screen().card.has_value(); }));
    facility.tapClose();
    run(0.2f);
    // Closing does not drop the advertisement, so the answer is still yes; the refusal comes
    // afterwards, as the logged failure.
    EXPECT_TRUE(controller->ShowFreeBikeAD()) << "the one shown before is still held";
    ASSERT_TRUE(until("Rewarded ad failed to show with error: "));
}

TEST_F(Ads, TheCityPreloadsARewardedAdvertisementAtStart) {
    auto& o = scene().create("City Advertising");
    auto& city = o.add<AdvertisingController>();
    city.rewardAds = "unit-rewarded";
    // Set before the new controller's first frame, so its start-up sees it. The fixture's own
    // controller leaves the flag alone and holds nothing, which shows that each controller keeps
    // its own advertisement.
    city.preloadRewarded = true;
    ASSERT_TRUE(until("Rewarded ad loaded."));
    EXPECT_TRUE(city.rewardedAd);
    EXPECT_FALSE(controller->rewardedAd);
}

TEST_F(Ads, EveryEventOfAShownInterstitialIsLoggedAndRaised) {
    int opened = 0, closed = 0;
    // Counts the raised events beside the logged lines, since either could fail without the other.
    controller->OnAdOpeningEvent.subscribe([&] { ++opened; });
    controller->OnAdClosedEvent.subscribe([&] { ++closed; });
    controller->RequestAndLoadInterstitialAd();
    ASSERT_TRUE(until("Interstitial ad loaded."));
    controller->ShowInterstitialAd();
    ASSERT_TRUE(until("Interstitial ad recorded an impression."));
    facility.tapAction();
    ASSERT_TRUE(until("Interstitial ad recorded a click."));
    facility.tapClose();
    ASSERT_TRUE(until("Interstitial ad closed."));
    EXPECT_EQ(logged("Interstitial ad opening."), 1);
    // Matches only the start of the line, so the test does not depend on how the rest of it is
    // written.
    EXPECT_EQ(logged("Interstitial ad received a paid event. (currency: USD, value: 0"), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);

    // A new request destroys the one held first.
    auto first = controller->interstitialAd;
    controller->RequestAndLoadInterstitialAd();
    EXPECT_TRUE(first->destroyed());
}

TEST_F(Ads, ALoadThatFindsNothingIsLoggedAndKeepsNothing) {
    // Without a unit id the load fails, and the controller must not be left holding an
    // advertisement that cannot be shown.
    controller->InterstitialAds.clear();
    controller->RequestAndLoadInterstitialAd();
    ASSERT_TRUE(until("Interstitial ad failed to load with error: "));
    EXPECT_FALSE(controller->interstitialAd);
}

TEST_F(Ads, AnAppOpenAdvertisementShowsOnReturnOnlyWithinFourHours) {
    controller->RequestAndLoadAppOpenAd();
    ASSERT_TRUE(until("App Open ad loaded. Please background the app and return."));
    EXPECT_TRUE(controller->IsAppOpenAdAvailable());
    // Moves the expiry one second into the past instead of waiting. The advertisement is still
    // loaded, so only its age can make it unavailable.
    controller->appOpenExpireTime = std::chrono::system_clock::now() - std::chrono::seconds(1);
    EXPECT_FALSE(controller->IsAppOpenAdAvailable());
    // Losing and regaining focus stands for leaving the app and returning; the return is what
    // triggers the show.
    world.runtime->setFocus(false);
    run(0.2f);
    world.runtime->setFocus(true);
    ASSERT_TRUE(until("App State is Foreground"));
    run(0.2f);
    EXPECT_FALSE(facility.screen().card) << "expired: not shown";

    // Renews the expiry of the same advertisement with no new load, so the expiry alone decides
    // between this return and the last.
    controller->appOpenExpireTime = std::chrono::system_clock::now() + AdvertisingController::APPOPEN_TIMEOUT;
    world.runtime->setFocus(false);
    run(0.2f);
    world.runtime->setFocus(true);
    ASSERT_TRUE(world.pump([&] { return facility.screen().card.has_value(); }));
    EXPECT_EQ(facility.screen().card->format, ads::Format::AppOpen);
}

TEST_F(Ads, CallbacksLapseWithTheController) {
    controller->RequestAndLoadRewardedAd();
    // Destroyed with the load still under way. The facility may finish it during the next half
    // second, but the controller's callback must neither log nor fail.
    scene().destroy(controller->gameObject());
    run(0.5f);
    EXPECT_EQ(logged("Rewarded ad loaded."), 0);
    EXPECT_TRUE(world.log.errors.empty());
}

TEST_F(Ads, TheInspectorAndTheConsentSceneOpenFromTheController) {
    controller->OpenAdInspector();
    ASSERT_TRUE(world.pump([&] { return facility.screen().inspector; }));
    // The inspector's line is awaited after it is closed, so the tap has to come first.
    facility.tapClose();
    ASSERT_TRUE(until("Ad inspector opened successfully."));

    // Registered before it is asked for, so the controller's request has a scene to load.
    facility.registerConsentScene(2);
    controller->LoadConsentScene();
    run(0.1f);
    EXPECT_EQ(world.runtime->scene().name(), ads::Advertising::consentSceneName());
}

}  // namespace
