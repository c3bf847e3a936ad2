#pragma once
/// The five formats. Each is loaded through `Advertising`, lives in a shared pointer, and
/// raises its events on the facility's thread; hand them to the main loop (see
/// facilities/rest/main_loop.hpp) before touching the scene.
///
/// A full-screen advertisement is shown once: it opens, records an impression and a paid
/// event on its first frame on screen, and closes when the player taps its close button. A
/// second show fails with `ErrorCode::AlreadyShown`. Any member may be called from any thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "facilities/ads/ad_types.hpp"
#include "facilities/ads/house_ads.hpp"
#include "facilities/ads/signal.hpp"

namespace facilities::ads {

namespace detail {
struct Core;
}
class Advertising;

/// Interstitial, rewarded, rewarded interstitial and app-open advertisements share this.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::weak_ptr<detail::Core> core, Format format, std::string unitId, HouseAd creative,
                 bool test);
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    Format format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    /// What it advertises.
    const HouseAd& creative() const { return creative_; }
    /// Marked as a test advertisement (the device is a test device).
    bool isTest() const { return test_; }
    /// Loaded, not yet shown, not destroyed.
    bool canShowAd() const;
    /// Takes it off the screen if it is showing (without a closed event) and makes it unusable.
    void destroy();
    bool destroyed() const;

    Signal<> opened;
    Signal<> closed;
    Signal<AdError> failedToShow;
    Signal<> impression;
    Signal<> clicked;
    Signal<AdValue> paid;

protected:
    /// Queues it for the screen; a failure is raised as `failedToShow`.
    void showWith(std::function<void(Reward)> onReward);

private:
    friend struct detail::Core;
    friend class Advertising;
    enum class State { Ready, Showing, Shown, Destroyed };
    std::weak_ptr<detail::Core> core_;
    Format format_;
    std::string unitId_;
    HouseAd creative_;
    bool test_;
    mutable std::mutex mutex_;
    State state_ = State::Ready;
    std::function<void(Reward)> onReward_;
};

class InterstitialAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void show() { showWith(nullptr); }
};

/// Pays a reward once its countdown has run to the end; closing it sooner pays nothing.
class RewardedAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    /// onReward is raised on the facility's thread when the reward is earned.
    void show(std::function<void(Reward)> onReward) { showWith(std::move(onReward)); }
};

class RewardedInterstitialAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void show(std::function<void(Reward)> onReward) { showWith(std::move(onReward)); }
};

/// Shown when the player comes back to the game.
class AppOpenAd final : public FullScreenAd {
public:
    AppOpenAd(std::weak_ptr<detail::Core> core, std::string unitId, HouseAd creative, bool test,
              ScreenOrientation orientation)
        : FullScreenAd(std::move(core), Format::AppOpen, std::move(unitId), std::move(creative), test),
          orientation_(orientation) {}
    void show() { showWith(nullptr); }
    ScreenOrientation orientation() const { return orientation_; }

private:
    ScreenOrientation orientation_;
};

/// A strip at an edge of the screen. Tapping it opens its product full screen (`clicked`,
/// then `opened`); closing that raises `closed`.
class BannerView final : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::weak_ptr<detail::Core> core, std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Loads a product into it; `loaded` or `failedToLoad` follow, and a loaded banner shows
    /// unless hidden. Loading again replaces the product.
    void load(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isLoaded() const;
    bool isVisible() const;
    bool destroyed() const;
    /// The product it shows, once loaded.
    std::optional<HouseAd> creative() const;
    bool isTest() const;

    Signal<> loaded;
    Signal<AdError> failedToLoad;
    Signal<> opened;
    Signal<> closed;
    Signal<> impression;
    Signal<> clicked;
    Signal<AdValue> paid;

private:
    friend struct detail::Core;
    friend class Advertising;
    std::weak_ptr<detail::Core> core_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    mutable std::mutex mutex_;
    std::optional<HouseAd> creative_;
    bool test_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
    bool impressed_ = false;
};

}  // namespace facilities::ads
