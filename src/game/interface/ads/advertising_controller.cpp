/*
 * Requests, keeps and shows advertisements in five formats and turns the facility's callbacks into
 * log lines and controller events. A full-screen format goes through the same path: a request
 * starts an asynchronous load, loaded() sorts the answer, the advertisement is stored in its
 * member, and listen() subscribes to its events. The show methods use only what is stored, so a
 * request must have been answered before they can do anything. The banner differs: its view is
 * stored and subscribed to before loading starts.
 */
#include "game/interface/ads/advertising_controller.hpp"

#include <fmt/format.h>

#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/ads/advertising.hpp"
#include "facilities/rest/main_loop.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"

namespace ads = facilities::ads;

namespace {

/// The one keyword every request carries: the house advertisements tagged for the town.
ads::AdRequest request() { return ads::AdRequest{{"town"}}; }

/// The texts one full-screen format writes to the log.
struct FormatTexts {
    // The members are filled by position and share one type, so the tables below must keep this
    // order; two swapped texts would still compile and only show up as wrong log lines.
    const char* loadError;
    const char* failed;
    const char* loaded;
    const char* opened;
    const char* closed;
    const char* impression;
    const char* click;
    const char* failedToShow;
    const char* paid;
};

constexpr FormatTexts kInterstitial{"Interstitial ad failed to load with error: ",
                                    "Interstitial ad failed to load.",
                                    "Interstitial ad loaded.",
                                    "Interstitial ad opening.",
                                    "Interstitial ad closed.",
                                    "Interstitial ad recorded an impression.",
                                    "Interstitial ad recorded a click.",
                                    "Interstitial ad failed to show with error: ",
                                    "Interstitial ad received a paid event."};
constexpr FormatTexts kRewarded{"Rewarded ad failed to load with error: ",
                                "Rewarded ad failed to load.",
                                "Rewarded ad loaded.",
                                "Rewarded ad opening.",
                                "Rewarded ad closed.",
                                "Rewarded ad recorded an impression.",
                                "Rewarded ad recorded a click.",
                                "Rewarded ad failed to show with error: ",
                                "Rewarded ad received a paid event."};
constexpr FormatTexts kRewardedInterstitial{"Rewarded intersitial ad failed to load with error: ",
                                            "Rewarded intersitial ad failed to load.",
                                            "Rewarded interstitial ad loaded.",
                                            "Rewarded intersitial ad opening.",
                                            "Rewarded intersitial ad closed.",
                                            "Rewarded intersitial ad recorded an impression.",
                                            "Rewarded intersitial ad recorded a click.",
                                            "Rewarded intersitial ad failed to show with error: ",
                                            "Rewarded intersitial ad received a paid event."};
// The loaded text asks for a trip to the background because returning to the foreground is what
// shows this format, through the app-state handler in onStart.
constexpr FormatTexts kAppOpen{"App open ad failed to load with error: ",
                               "App open ad failed to load.",
                               "App Open ad loaded. Please background the app and return.",
                               "App open ad opened.",
                               "App open ad closed.",
                               "App open ad recorded an impression.",
                               "App open ad recorded a click.",
                               "App open ad failed to show with error: ",
                               "App open ad received a paid event."};

void logPaid(const char* text, const ads::AdValue& value) {
    // The value is logged in micros without conversion, so an amount of 1.5 currency units appears
    // as 1500000.
    engine::logInfo(
        fmt::format("{0} (currency: {1}, value: {2}", text, value.currencyCode, value.valueMicros));
}

/// Subscribes the six events of a full-screen advertisement, each handed to the main loop.
template <class Ad>
void listen(AdvertisingController& c, Ad& ad, const FormatTexts& t) {
    // Subscriptions belong to one advertisement object, so this has to run again for each newly
    // loaded one. The handlers copy just the text pointer they need; the texts are string literals
    // and outlive any callback.
    engine::Ref<AdvertisingController> self(&c);
    // Opening and closing are logged first and then raised on the controller. All formats share
    // these two events, so a listener cannot tell from the event which format opened or closed.
    ad.opened.subscribe(facilities::onMainLoop(&c, [self, text = t.opened] {
        engine::logInfo(text);
        self->OnAdOpeningEvent.invoke();
    }));
    ad.closed.subscribe(facilities::onMainLoop(&c, [self, text = t.closed] {
        engine::logInfo(text);
        self->OnAdClosedEvent.invoke();
    }));
    // From here on the events are only logged. In particular, a failure to show raises no
    // controller event, so code waiting for OnAdClosedEvent is not told of it here.
    ad.impression.subscribe(facilities::onMainLoop(&c, [text = t.impression] { engine::logInfo(text); }));
    ad.clicked.subscribe(facilities::onMainLoop(&c, [text = t.click] { engine::logInfo(text); }));
    ad.failedToShow.subscribe(facilities::onMainLoop(
        &c, [text = t.failedToShow](ads::AdError e) { engine::logInfo(std::string(text) + e.message); }));
    ad.paid.subscribe(facilities::onMainLoop(&c, [text = t.paid](ads::AdValue v) { logPaid(text, v); }));
}

/// Sorts a load's answer: an error, no advertisement, or one to keep. True when kept.
template <class Ad>
bool loaded(const std::shared_ptr<Ad>& ad, const std::optional<ads::AdError>& error, const FormatTexts& t) {
    // The error is tested first because its message says more than the plain failure text: a
    // message "timeout" on an interstitial gives "Interstitial ad failed to load with error:
    // timeout". On false the callers return without touching their stored pointer.
    if (error) {
        engine::logInfo(std::string(t.loadError) + error->message);
        return false;
    }
    // No error and no advertisement is still a failure; without this test the callers would store
    // null and dereference it in listen().
    if (!ad) {
        engine::logInfo(t.failed);
        return false;
    }
    engine::logInfo(t.loaded);
    return true;
}

/// A reward's amount as the log has always shown it: 1, 2.5.
std::string amountText(double amount) { return fmt::format("{}", amount); }

}  // namespace

// --- start ---------------------------------------------------------------------------------------

void AdvertisingController::onStart() {
    auto& facility = ads::Advertising::get();
    facility.setIosAppPauseOnBackground(true);
    ads::RequestConfiguration configuration;
    configuration.childDirected = ads::ChildDirected::Unspecified;
    // Set before initialize and before any request made here, so the test devices and the
    // child-directed setting are in place when the first advertisement is asked for.
    configuration.testDeviceIds = {"SIMULATOR", TestDeviceID};
    facility.setRequestConfiguration(configuration);

    engine::Ref<AdvertisingController> self(this);
    // The banner waits for this callback instead of being requested directly below. BannerAD is
    // read when the callback runs, not when onStart does.
    facility.initialize(facilities::onMainLoop(this, [self](const ads::InitializationStatus&) {
        engine::logInfo("Initialization complete.");
        if (self->BannerAD) self->RequestBannerAd();
    }));
    // The facility is shared and not owned by this controller, so the subscription's id is kept
    // for onDestroy to remove it.
    appStateSubscription_ =
        facility.appStateChanged.subscribe(facilities::onMainLoop(this, [self](ads::AppState s) {
            engine::logInfo(std::string("App State is ") + ads::appStateName(s));
            // Coming to the foreground shows an app-open advertisement only if
            // RequestAndLoadAppOpenAd has stored one that is still valid. None is requested here,
            // neither before nor after showing.
            if (s == ads::AppState::Foreground && self->IsAppOpenAdAvailable()) self->appOpenAd->show();
        }));
    if (preloadRewarded) RequestAndLoadRewardedAd();
}

void AdvertisingController::onDestroy() {
    // At shutdown the runtime may already be gone, and with it the facility. The facility is
    // therefore looked up and tested here, where onStart simply takes it with get().
    if (!engine::Runtime::exists()) return;
    if (auto* facility = engine::runtime().findSystem<ads::Advertising>())
        facility->appStateChanged.unsubscribe(appStateSubscription_);
}

// --- banner ----------------------------------------------------------------------------------

void AdvertisingController::RequestBannerAd() {
    engine::logInfo("Requesting Banner ad.");
    // The old view is destroyed before its pointer is overwritten, since the controller has no
    // other handle to it afterwards.
    if (bannerView) bannerView->destroy();
    bannerView =
        ads::Advertising::get().createBanner(bannerAds, ads::AdSize::standardBanner(), ads::AdPosition::Top);
    engine::Ref<AdvertisingController> self(this);
    // All handlers are attached before load() at the end, so even a very quick answer finds them
    // in place.
    auto& b = *bannerView;
    b.loaded.subscribe(facilities::onMainLoop(this, [self] {
        engine::logInfo("Banner ad loaded.");
        self->OnAdLoadedEvent.invoke();
    }));
    // A failed load keeps the view stored, unlike the full-screen formats, which store an
    // advertisement only once it has loaded.
    b.failedToLoad.subscribe(facilities::onMainLoop(this, [self](ads::AdError e) {
        engine::logInfo("Banner ad failed to load with error: " + e.message);
        self->OnAdFailedToLoadEvent.invoke();
    }));
    b.opened.subscribe(facilities::onMainLoop(this, [self] {
        engine::logInfo("Banner ad opening.");
        self->OnAdOpeningEvent.invoke();
    }));
    b.closed.subscribe(facilities::onMainLoop(this, [self] {
        engine::logInfo("Banner ad closed.");
        self->OnAdClosedEvent.invoke();
    }));
    b.paid.subscribe(
        facilities::onMainLoop(this, [](ads::AdValue v) { logPaid("Banner ad received a paid event.", v); }));
    b.load(request());
}

void AdvertisingController::DestroyBannerAd() {
    // The pointer stays set after this, so a non-null bannerView does not mean that a banner is on
    // screen.
    if (bannerView) bannerView->destroy();
}

// --- interstitial ----------------------------------------------------------------------------

void AdvertisingController::RequestAndLoadInterstitialAd() {
    engine::logInfo("Requesting Interstitial ad.");
    // The old interstitial goes at once, not when the new one arrives, so between request and
    // answer there is none to show.
    if (interstitialAd) interstitialAd->destroy();
    engine::Ref<AdvertisingController> self(this);
    ads::Advertising::get().loadInterstitial(
        InterstitialAds, request(),
        facilities::onMainLoop(
            this, [self](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error) {
                if (!loaded(ad, error, kInterstitial)) return;
                self->interstitialAd = ad;
                listen(*self, *ad, kInterstitial);
            }));
}

void AdvertisingController::ShowInterstitialAd() {
    // The pointer alone is not enough: DestroyInterstitialAd leaves it set, so the facility is
    // also asked whether the advertisement can show.
    if (interstitialAd && interstitialAd->canShowAd())
        interstitialAd->show();
    else
        engine::logInfo("Interstitial ad is not ready yet.");
}

void AdvertisingController::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
}

// --- rewarded --------------------------------------------------------------------------------

void AdvertisingController::RequestAndLoadRewardedAd() {
    engine::logInfo("Requesting Rewarded ad.");
    engine::Ref<AdvertisingController> self(this);
    ads::Advertising::get().loadRewarded(
        rewardAds, request(),
        facilities::onMainLoop(
            this, [self](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error) {
                // A failed load returns here and leaves the earlier rewarded advertisement in
                // place, so it can still be offered.
                if (!loaded(ad, error, kRewarded)) return;
                self->rewardedAd = ad;
                listen(*self, *ad, kRewarded);
            }));
}

// Revive and ordinary rewards share one unit and one stored advertisement. What the reward does is
// decided when it is shown, not when it is requested.
void AdvertisingController::RequestReviveRewardedAd() { RequestAndLoadRewardedAd(); }

void AdvertisingController::showRewarded(bool revive) {
    // Callers must have checked that rewardedAd is set. The revive flag is copied into the
    // callback, so each showing keeps its own purpose even though the advertisement is shared.
    rewardedAd->show(facilities::onMainLoop(this, [revive](ads::Reward reward) {
        engine::logInfo("Rewarded ad granted a reward: " + amountText(reward.amount));
        // The amount has no influence on the revive. The hub is looked up when the reward arrives,
        // not when the showing starts, and without one the reward is only logged.
        if (revive)
            if (auto* hub = Zt4Manager::Vantor.get()) hub->Revive();
    }));
}

void AdvertisingController::ShowRewardedAd() {
    if (!rewardedAd) {
        engine::logInfo("Rewarded ad is not ready yet.");
        return;
    }
    showRewarded(false);
}

void AdvertisingController::ShowReviveAD() {
    if (!rewardedAd) {
        engine::logInfo("Rewarded ad is not ready yet.");
        return;
    }
    showRewarded(true);
}

bool AdvertisingController::ShowFreeBikeAD() {
    if (!rewardedAd) {
        // The player is told only if a hub exists; the log line and the false result come either
        // way.
        if (auto* hub = GameManager::Vantor.get())
            hub->Notification("Failed to load, Check your internet connection or try later.", 2);
        engine::logInfo("Rewarded ad is not ready yet.");
        return false;
    }
    // The reward callback does nothing for the vehicle, so the caller has to act on the returned
    // true. It means that showing was started, not that the advertisement was watched to its end.
    showRewarded(false);
    return true;
}

// --- rewarded interstitial -------------------------------------------------------------------

void AdvertisingController::RequestAndLoadRewardedInterstitialAd() {
    engine::logInfo("Requesting Rewarded Interstitial ad.");
    engine::Ref<AdvertisingController> self(this);
    ads::Advertising::get().loadRewardedInterstitial(
        kRewardedInterstitialUnit, request(),
        facilities::onMainLoop(
            this, [self](std::shared_ptr<ads::RewardedInterstitialAd> ad, std::optional<ads::AdError> error) {
                if (!loaded(ad, error, kRewardedInterstitial)) return;
                self->rewardedInterstitialAd = ad;
                listen(*self, *ad, kRewardedInterstitial);
            }));
}

void AdvertisingController::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        engine::logInfo("Rewarded Interstitial ad is not ready yet.");
        return;
    }
    rewardedInterstitialAd->show(facilities::onMainLoop(this, [](ads::Reward reward) {
        engine::logInfo("Rewarded interstitial granded a reward: " + amountText(reward.amount));
    }));
}

// --- app open --------------------------------------------------------------------------------

void AdvertisingController::RequestAndLoadAppOpenAd() {
    engine::logInfo("Requesting App Open ad.");
    // Also empties the pointer, so IsAppOpenAdAvailable is false until the new load succeeds, and
    // stays false if it fails.
    DestroyAppOpenAd();
    engine::Ref<AdvertisingController> self(this);
    ads::Advertising::get().loadAppOpen(
        kAppOpenUnit, ads::ScreenOrientation::Portrait, request(),
        facilities::onMainLoop(
            this, [self](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
                if (!loaded(ad, error, kAppOpen)) return;
                self->appOpenAd = ad;
                // The time runs from the moment the answer is handled, not from the request:
                // handled at 10:00, the advertisement is available until just before 14:00.
                self->appOpenExpireTime = std::chrono::system_clock::now() + APPOPEN_TIMEOUT;
                listen(*self, *ad, kAppOpen);
            }));
}

void AdvertisingController::DestroyAppOpenAd() {
    if (appOpenAd) appOpenAd->destroy();
    appOpenAd.reset();
}

void AdvertisingController::ShowAppOpenAd() {
    // Does nothing, without a log line, when none is available.
    if (IsAppOpenAdAvailable()) appOpenAd->show();
}

bool AdvertisingController::IsAppOpenAdAvailable() const {
    // The null test must come first, as it guards the canShowAd call. The expiry time means
    // something only while an advertisement is stored, because both are set together.
    return appOpenAd && appOpenAd->canShowAd() && std::chrono::system_clock::now() < appOpenExpireTime;
}

// --- inspector and consent -------------------------------------------------------------------

void AdvertisingController::OpenAdInspector() {
    engine::logInfo("Opening Ad inspector.");
    ads::Advertising::get().openInspector(facilities::onMainLoop(this, [](std::optional<ads::AdError> error) {
        // An empty error means that the inspector opened.
        if (error)
            engine::logInfo("Ad inspector failed to open with error: " + error->message);
        else
            engine::logInfo("Ad inspector opened successfully.");
    }));
}

void AdvertisingController::LoadConsentScene() {
    gameObject().scene().runtime().loadScene(ads::Advertising::consentSceneName());
}
