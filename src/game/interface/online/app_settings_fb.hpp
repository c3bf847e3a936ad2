#pragma once
/// The remote settings document: the update prompt's text, the news, the store page, the current
/// version, whether the update may be skipped, and four advertising identifiers that are kept
/// but never applied. A member the document lacks leaves its field empty or false.
#include <string>

#include "engine/storage/records.hpp"

struct AppSettingsFB {
    std::string Description;
    std::string News;
    std::string Url;
    std::string Version;
    bool cancelable = false;
    std::string BannerAdID;
    std::string RewardAdID;
    std::string InterstitialAdID;
    std::string TestDeviceID;

    void fields(engine::Fields& f) {
        f.field("Description", Description);
        f.field("News", News);
        f.field("Url", Url);
        f.field("Version", Version);
        f.field("cancelable", cancelable);
        f.field("BannerAdID", BannerAdID);
        f.field("RewardAdID", RewardAdID);
        f.field("InterstitialAdID", InterstitialAdID);
        f.field("TestDeviceID", TestDeviceID);
    }
};
