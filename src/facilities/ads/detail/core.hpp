#pragma once
/// Inside the advertising facility: the state that its thread, its advertisements and its
/// main-loop side share, behind one lock. Advertisements hold it weakly, so one kept past the
/// facility's end turns inert instead of dangling.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "facilities/ads/ad_formats.hpp"
#include "facilities/ads/advertising.hpp"

namespace facilities::ads::detail {

class AdThread;

struct Core {
    AdvertisingOptions options;
    std::string deviceId;

    mutable std::mutex mutex;
    /// Null once the facility has stopped.
    AdThread* thread = nullptr;
    bool initialised = false;
    bool initialising = false;
    bool iosPauseOnBackground = false;
    RequestConfiguration configuration;
    std::mt19937_64 rng;
    std::size_t lastCreative = SIZE_MAX;
    /// Queued by `show`, put up by the next frame.
    std::vector<std::shared_ptr<FullScreenAd>> toShow;
    /// Something covers the screen (a card, or a banner's product).
    bool covering = false;
    std::vector<std::weak_ptr<BannerView>> banners;
    struct Stats {
        std::string unit;
        int loaded = 0;
        int failed = 0;
        int shown = 0;
    };
    std::array<Stats, 5> stats;

    /// Runs fn on the facility's thread after delaySeconds (dropped once it has stopped).
    void post(std::function<void()> fn, double delaySeconds = 0) const;
    /// Call with the lock held.
    bool testDeviceLocked() const;
    /// Chooses a product for a load, or says why none: call on the facility's thread.
    std::optional<HouseAd> choose(Format format, const std::string& unitId, const AdRequest& request,
                                  AdError& error, bool& test);
};

}  // namespace facilities::ads::detail
