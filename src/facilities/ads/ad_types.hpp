#pragma once
/// The advertising facility's plain types: formats, errors, values, rewards, requests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace facilities::ads {

enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
/// "Banner", "Interstitial", "Rewarded", "Rewarded interstitial", "App open".
const char* formatName(Format f);

enum class ErrorCode {
    Internal = 0,
    InvalidRequest = 1,
    NoFill = 3,
    AlreadyShown = 100,
    NotReady = 101,
    AnotherShowing = 102,
    Destroyed = 103,
    InspectorUnavailable = 104,
};

struct AdError {
    ErrorCode code = ErrorCode::Internal;
    std::string message;
};

/// What a shown advertisement earned, as a paid event reports it.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    Precision precision = Precision::Unknown;
    /// Millionths of a unit of the currency.
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

struct Reward {
    std::string type = "Reward";
    double amount = 1;
};

/// What a load asks for. House advertisements honour the keywords by preferring products
/// whose tags contain one.
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class ChildDirected { Unspecified, Yes, No };

struct RequestConfiguration {
    ChildDirected childDirected = ChildDirected::Unspecified;
    /// Devices that get advertisements marked as tests. "SIMULATOR" matches any machine that
    /// has no display (the tests and the scripted player).
    std::vector<std::string> testDeviceIds;
};

struct InitializationStatus {
    /// Each format's name and whether it is ready.
    std::vector<std::pair<std::string, bool>> adapters;
};

enum class AppState { Foreground, Background };
const char* appStateName(AppState s);

/// A banner's size in interface units.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize standardBanner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, Landscape };

}  // namespace facilities::ads
