#pragma once
/// The game's one gateway to the advertising facility: one controller stands in each scene. It
/// loads and shows the five formats, writes nearly every event to the log, and changes the game
/// in two places only: the revive advertisement's reward revives the player, and the free
/// vehicle is granted as soon as its advertisement shows.
///
/// The facility calls back on its own thread; every callback is handed to the main loop, tied
/// to this controller, before it reads or writes anything here.
#include <chrono>
#include <memory>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace facilities::ads {
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
class AppOpenAd;
class BannerView;
}  // namespace facilities::ads

class AdvertisingController : public engine::Component {
public:
    // --- settings ----------------------------------------------------------------------------
    /// Unit identifiers of the banner, the rewarded advertisements (normal and revive) and the
    /// interstitial.
    std::string bannerAds;
    std::string rewardAds;
    std::string InterstitialAds;
    /// One test device given to the facility, after "SIMULATOR".
    std::string TestDeviceID;
    /// Requests a banner once the facility has initialised.
    bool BannerAD = false;
    /// Requests a rewarded advertisement at start, so the first revive or free vehicle of the
    /// scene finds one loaded.
    bool preloadRewarded = false;

    /// Raised by the banner's loaded and failed events, and by every format's opened and closed.
    engine::Event<> OnAdLoadedEvent;
    engine::Event<> OnAdFailedToLoadEvent;
    engine::Event<> OnAdOpeningEvent;
    engine::Event<> OnAdClosedEvent;

    /// How long a loaded app-open advertisement may be shown.
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

    // --- state (main thread) -----------------------------------------------------------------
    /// The last loaded advertisement of each kind; showing one does not clear it.
    std::shared_ptr<facilities::ads::AppOpenAd> appOpenAd;
    std::shared_ptr<facilities::ads::BannerView> bannerView;
    std::shared_ptr<facilities::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<facilities::ads::RewardedAd> rewardedAd;
    std::shared_ptr<facilities::ads::RewardedInterstitialAd> rewardedInterstitialAd;
    /// When the loaded app-open advertisement expires (its load plus APPOPEN_TIMEOUT).
    std::chrono::system_clock::time_point appOpenExpireTime{};

    // --- operations --------------------------------------------------------------------------
    /// Replaces the banner with a new one at the top of the screen, and loads it.
    void RequestBannerAd();
    void DestroyBannerAd();
    /// Destroys the interstitial held, and loads another.
    void RequestAndLoadInterstitialAd();
    /// Shows the held interstitial when the facility says it can; else logs that none is ready.
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    /// Loads a rewarded advertisement; the one held stays until the new one arrives.
    void RequestAndLoadRewardedAd();
    /// Shows the held rewarded advertisement; its reward is only logged.
    void ShowRewardedAd();
    /// As RequestAndLoadRewardedAd, for the revive.
    void RequestReviveRewardedAd();
    /// Shows the held rewarded advertisement; earning its reward revives the player through the
    /// service hub. Closing it early grants nothing.
    void ShowReviveAD();
    /// Shows the held rewarded advertisement and says true at once, before it is watched; with
    /// none held, a toast says so and the answer is false.
    bool ShowFreeBikeAD();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    /// Destroys the app-open advertisement held, and loads another in portrait.
    void RequestAndLoadAppOpenAd();
    void DestroyAppOpenAd();
    void ShowAppOpenAd();
    /// A loaded app-open advertisement that can show and has not expired.
    bool IsAppOpenAdAvailable() const;
    void OpenAdInspector();
    /// Loads the facility's consent scene by its name.
    void LoadConsentScene();

    /// The fixed units of the two formats that have no setting.
    static constexpr const char* kRewardedInterstitialUnit = "house-rewarded-interstitial";
    static constexpr const char* kAppOpenUnit = "house-app-open";

private:
    void onStart() override;
    void onDestroy() override;
    void showRewarded(bool revive);
    int appStateSubscription_ = 0;
};
