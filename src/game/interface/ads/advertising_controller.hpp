#pragma once
/// The game's one gateway to the advertising facility. Declared here with the requests and shows
/// the hubs make; with no advertising facility behind it nothing ever loads, so every show says
/// it is not ready. The facility's loading, events and rewards are the controller's own work.
#include <string>

#include "engine/scene/component.hpp"

class AdvertisingController : public engine::Component {
public:
    std::string bannerAds;
    std::string rewardAds;
    std::string InterstitialAds;
    std::string TestDeviceID;
    bool BannerAD = false;

    /// Whether an interstitial / a rewarded advertisement has loaded.
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;

    void RequestAndLoadInterstitialAd();
    /// Shows the interstitial only when one has already loaded.
    void ShowInterstitialAd();
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void RequestReviveRewardedAd();
    void ShowReviveAD();
};
