#include "game/interface/ads/advertising_controller.hpp"

#include "engine/scene/log.hpp"

void AdvertisingController::RequestAndLoadInterstitialAd() { engine::logInfo("Requesting Interstitial ad."); }

void AdvertisingController::ShowInterstitialAd() {
    if (!interstitialLoaded) engine::logInfo("Interstitial ad is not ready yet.");
}

void AdvertisingController::RequestAndLoadRewardedAd() { engine::logInfo("Requesting Rewarded ad."); }

void AdvertisingController::ShowRewardedAd() {
    if (!rewardedLoaded) engine::logInfo("Rewarded ad is not ready yet.");
}

void AdvertisingController::RequestReviveRewardedAd() { RequestAndLoadRewardedAd(); }

void AdvertisingController::ShowReviveAD() {
    if (!rewardedLoaded) engine::logInfo("Rewarded ad is not ready yet.");
}
