#pragma once
/// The advertising facility: house advertisements for invented local businesses, in five
/// formats, with the events a mobile advertising service raises.
///
/// Loads and events happen on the facility's own thread; the game hands them to its main loop
/// (`facilities::onMainLoop`). What is on the screen, and the taps on it, belong to the main
/// loop: each frame the facility puts queued advertisements up, records impressions, runs the
/// reward countdown and notices the application going to the background and back.
///
///     auto& ads = facilities::ads::Advertising::get();
///     ads.loadRewarded(unit, {}, facilities::onMainLoop(this, [this](auto ad, auto error) {...}));
///
/// It needs no network: every advertisement ships with the game.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/runtime.hpp"
#include "facilities/ads/ad_formats.hpp"
#include "facilities/ads/ad_types.hpp"
#include "facilities/ads/signal.hpp"

namespace facilities::ads {

namespace detail {
class AdThread;
class AdView;
}  // namespace detail

struct AdvertisingOptions {
    /// Real seconds a load takes, and the initialisation.
    double loadSeconds = 0.2;
    double initialiseSeconds = 0.05;
    /// Real seconds a rewarded advertisement must stay up before it pays.
    float rewardSeconds = 5;
    /// The share of loads that find an advertisement (the rest fail with "no fill").
    double fillRate = 1;
    /// Seeds the choice of products (the game's own chance is left alone).
    std::uint64_t seed = 7;
    Reward reward;
    /// What each impression is reported to have earned (house advertisements earn nothing).
    AdValue valuePerImpression;
    /// This device's identifier, matched against the test devices; empty: one made from the
    /// machine.
    std::string deviceId;
    /// Counts as a simulator, so the test device "SIMULATOR" matches it.
    bool simulator = false;
    /// The consent choice, in the data folder.
    std::string consentFile = "ad_consent.json";
};

/// A full-screen card on the screen now.
struct AdCard {
    Format format = Format::Interstitial;
    HouseAd creative;
    bool test = false;
    /// Rewarded formats: whether this one pays, how long until it does, and whether it has.
    bool rewarded = false;
    float rewardSecondsLeft = 0;
    bool rewardEarned = false;
};

struct BannerOnScreen {
    HouseAd creative;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool test = false;
};

/// Everything the facility shows, for its display and for scripts.
struct AdScreen {
    std::optional<AdCard> card;
    std::vector<BannerOnScreen> banners;
    bool inspector = false;
};

enum class ConsentStatus { Unknown, Personalised, NonPersonalised };

class Advertising final : public engine::System {
public:
    Advertising(engine::Runtime& runtime, AdvertisingOptions options = {});
    /// Stops the facility's thread; events still queued are dropped.
    ~Advertising() override;

    static Advertising& install(engine::Runtime& runtime, AdvertisingOptions options = {});
    /// The installed facility; throws when there is none.
    static Advertising& get();

    // --- set-up -------------------------------------------------------------------------------
    /// Kept for the inspector; the desktop never pauses in the background on its own.
    void setIosAppPauseOnBackground(bool on);
    void setRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration requestConfiguration() const;
    /// Starts the facility; done is raised on its thread. Loads before this still work.
    void initialize(std::function<void(const InitializationStatus&)> done);
    bool initialised() const;
    const std::string& deviceId() const { return deviceId_; }
    bool isTestDevice() const;

    // --- loads: completions raised on the facility's thread --------------------------------
    template <class Ad>
    using Loaded = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;
    void loadInterstitial(std::string unitId, const AdRequest& request, Loaded<InterstitialAd> done);
    void loadRewarded(std::string unitId, const AdRequest& request, Loaded<RewardedAd> done);
    void loadRewardedInterstitial(std::string unitId, const AdRequest& request,
                                  Loaded<RewardedInterstitialAd> done);
    void loadAppOpen(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                     Loaded<AppOpenAd> done);
    /// A banner to load; it shows at its position once loaded.
    std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position);

    // --- the rest of the service ----------------------------------------------------------------
    /// Raised on the facility's thread when the application goes to the background and back.
    Signal<AppState> appStateChanged;
    /// Opens the inspector over the game; closed is raised on the facility's thread when the
    /// player closes it, with an error when it could not open.
    void openInspector(std::function<void(std::optional<AdError>)> closed);
    /// What the inspector lists: the set-up, this device, consent and each format's loads.
    std::vector<std::string> inspectorLines() const;

    /// The scene that asks for consent, by the name to load it with.
    static constexpr std::string_view consentSceneName() { return "Advertising Consent"; }
    /// Registers that scene with the runtime at a build index of the game's choosing.
    void registerConsentScene(int buildIndex);
    ConsentStatus consent() const { return consent_; }
    /// Records the player's choice in the data folder.
    void setConsent(ConsentStatus status);
    /// The scene that was left for the consent scene (where it returns).
    const std::string& sceneBeforeConsent() const { return sceneBeforeConsent_; }

    // --- the screen (main thread) ---------------------------------------------------------------
    const AdScreen& screen() const { return screen_; }
    /// The close button of the card or of the inspector.
    void tapClose();
    /// The card's action button, or a banner (index into `screen().banners`).
    void tapAction();
    void tapBanner(std::size_t index);

    const AdvertisingOptions& options() const { return options_; }

    void beginFrame() override;
    void sceneUnloading(engine::Scene& outgoing) override;

private:
    struct Stage;
    /// One frame of the screen's life: shows, impressions, the countdown, the app state.
    void advance();
    void refreshScreen();

    engine::Runtime& runtime_;
    AdvertisingOptions options_;
    std::string deviceId_;
    std::unique_ptr<detail::AdThread> thread_;
    std::shared_ptr<detail::Core> core_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<detail::AdView> view_;
    AdScreen screen_;
    bool focused_ = true;
    ConsentStatus consent_ = ConsentStatus::Unknown;
    std::string sceneBeforeConsent_;
};

}  // namespace facilities::ads
