/*
 * Runs house advertisements in two halves that share one Core under its mutex. Load and initialise
 * calls queue work on the facility's thread, where an advertisement is chosen and the caller's
 * completion runs. The main loop calls beginFrame, which moves waiting advertisements onto the
 * private Stage, counts impressions and rewards, and copies the result into the screen the view
 * draws. Taps change the Stage and queue their events instead of raising them, so listeners run
 * without the core's mutex held. Where an advertisement's or banner's own mutex is also needed, it
 * is taken inside the core's, and that order must stay.
 */
#include "facilities/ads/advertising.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/scene/log.hpp"
#include "engine/storage/files.hpp"
#include "engine/storage/records.hpp"
#include "facilities/ads/consent_scene.hpp"
#include "facilities/ads/detail/ad_thread.hpp"
#include "facilities/ads/detail/ad_view.hpp"
#include "facilities/ads/detail/artwork.hpp"
#include "facilities/ads/detail/core.hpp"

namespace facilities::ads {

// The switch has no default, so a compiler can warn when a new format is left out; the return
// after it covers a value outside the enumeration. Both the adapter list in initialize and the
// inspector use these names.
const char* formatName(Format f) {
    switch (f) {
        case Format::Banner:
            return "Banner";
        case Format::Interstitial:
            return "Interstitial";
        case Format::Rewarded:
            return "Rewarded";
        case Format::RewardedInterstitial:
            return "Rewarded interstitial";
        case Format::AppOpen:
            return "App open";
    }
    return "Banner";
}

const char* appStateName(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

namespace {

// The saved form of the consent choice: one text field that starts as "unknown", so a record never
// filled in reads as no choice made.
struct ConsentRecord {
    std::string status = "unknown";
    void fields(engine::Fields& f) { f.field("status", status); }
};

// These words are what setConsent writes to the file and what the constructor compares against
// when it reads it back. Changing one here alone would turn choices already saved into Unknown.
const char* consentName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Personalised:
            return "personalised";
        case ConsentStatus::NonPersonalised:
            return "non-personalised";
        case ConsentStatus::Unknown:
            return "unknown";
    }
    return "unknown";
}

/// A stable identifier for this machine, so the same computer is the same test device.
std::string machineDeviceId() {
    // A file that cannot be opened adds no text, so only the fixed suffix is hashed and the result
    // still has the usual form.
    std::ifstream in("/etc/machine-id");
    std::stringstream text;
    text << in.rdbuf();
    std::uint64_t h = 1469598103934665603ull;
    // Bytes are taken as unsigned char so that one above 127 is not sign-extended before it is
    // mixed into the 64-bit hash. Unsigned overflow in the multiplication wraps, which the hash
    // relies on.
    for (unsigned char c : text.str() + "khanpura-ads") h = (h ^ c) * 1099511628211ull;
    // Zero-padded to 16 upper-case hexadecimal digits, so the identifier keeps one length however
    // small the hash is.
    return fmt::format("{:016X}", h);
}

bool hasRewardFormat(Format f) { return f == Format::Rewarded || f == Format::RewardedInterstitial; }

}  // namespace

// --- core -----------------------------------------------------------------------------------

namespace detail {

// Takes no lock itself: callers hold the mutex, because the destructor clears the thread pointer
// under it. Once that has happened the call is dropped without a word, and its completion never
// runs.
void Core::post(std::function<void()> fn, double delaySeconds) const {
    if (thread) thread->post(std::move(fn), delaySeconds);
}

// Reads the configuration without locking, so the mutex must already be held, as it is in choose,
// isTestDevice and inspectorLines. The word "SIMULATOR" matches only when the options say this is
// one; otherwise an entry must equal the device identifier exactly.
bool Core::testDeviceLocked() const {
    for (auto& id : configuration.testDeviceIds)
        if (id == deviceId || (options.simulator && id == "SIMULATOR")) return true;
    return false;
}

// Picks the advertisement for one load, or fills in error and returns nothing. It locks the mutex
// itself, so the queued load calls it with no lock held. Each outcome adds one to either the
// failed or the loaded count of the format.
std::optional<HouseAd> Core::choose(Format format, const std::string& unitId, const AdRequest& request,
                                    AdError& error, bool& test) {
    std::lock_guard lock(mutex);
    auto& s = stats[static_cast<std::size_t>(format)];
    // Recorded before the checks, so the inspector shows the unit last asked for even when that
    // load failed.
    s.unit = unitId;
    test = testDeviceLocked();
    if (unitId.empty()) {
        ++s.failed;
        error = {ErrorCode::InvalidRequest, "Invalid request: the ad unit identifier is empty."};
        return std::nullopt;
    }
    std::uniform_real_distribution<double> chance(0, 1);
    // The draw lies from 0 up to but not including 1, so a fill rate of 0.25 fails draws of 0.25
    // and above, about three in four, and a rate of 0 fails them all. At 1 or more no draw is
    // made, which leaves the seeded sequence to the choice of product alone.
    if (options.fillRate < 1 && chance(rng) >= options.fillRate) {
        ++s.failed;
        error = {ErrorCode::NoFill, "No fill: there is no ad to show right now."};
        return std::nullopt;
    }
    const auto all = houseAds();
    // Products tagged with a requested keyword come first; among them, never the same one
    // twice running, so a player sees the town's variety.
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (auto& k : request.keywords)
            if (std::find(all[i].tags.begin(), all[i].tags.end(), k) != all[i].tags.end()) {
                pool.push_back(i);
                // Stops at the first matching keyword, so a product that matches several is in the
                // pool once and is no likelier to be picked.
                break;
            }
    // No keywords, or none that match, means any product may be chosen; keywords narrow the choice
    // but never cause a no-fill.
    if (pool.empty())
        for (std::size_t i = 0; i < all.size(); ++i) pool.push_back(i);
    // Indices in the pool are unique, so this removes at most one and leaves something to pick.
    // With matches {2, 5} and 2 shown last, 5 is certain; with {2} alone, 2 repeats.
    if (pool.size() > 1) std::erase(pool, lastCreative);
    const std::size_t pick = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
    lastCreative = pick;
    ++s.loaded;
    return all[pick];
}

}  // namespace detail

// --- what is on the screen ------------------------------------------------------------------

struct Advertising::Stage {
    // The full-screen advertisement now up. Sharing ownership keeps it alive while shown even if
    // the game lets go of its own pointer.
    std::shared_ptr<FullScreenAd> ad;
    // The banner whose card was opened by a tap. It is drawn only when no full-screen
    // advertisement is up.
    std::shared_ptr<BannerView> bannerCard;
    // Counts calls of advance since the current advertisement was put up, including the one that
    // put it up.
    int framesUp = 0;
    float rewardLeft = 0;
    bool rewardEarned = false;
    bool inspector = false;
    // Held from openInspector until tapClose, which moves it into the queued call.
    std::function<void(std::optional<AdError>)> inspectorClosed;
    // The visible banners as of the last advance, in the order they were created; tapBanner
    // indexes this list.
    std::vector<std::shared_ptr<BannerView>> banners;
};

// Options are stored before the device identifier because the identifier is read from the stored
// copy, the argument having been moved from. The core gets its own copy of both, so work on the
// facility's thread need not reach back into this object.
Advertising::Advertising(engine::Runtime& runtime, AdvertisingOptions options)
    : runtime_(runtime),
      options_(std::move(options)),
      deviceId_(options_.deviceId.empty() ? machineDeviceId() : options_.deviceId),
      thread_(std::make_unique<detail::AdThread>()),
      core_(std::make_shared<detail::Core>()),
      stage_(std::make_unique<Stage>()),
      view_(std::make_unique<detail::AdView>()) {
    core_->options = options_;
    core_->deviceId = deviceId_;
    core_->rng.seed(options_.seed);
    core_->thread = thread_.get();
    // Starting from the real focus state keeps the first frame from reporting a change that did
    // not happen.
    focused_ = runtime_.focused();
    if (!runtime_.dataFolder().empty())
        if (auto text = engine::storage::readFile(engine::storage::inDataFolder(options_.consentFile))) {
            ConsentRecord r;
            try {
                engine::fromJson(*text, r);
            } catch (const engine::RecordError&) {
                // Parsing may have stopped part way, so the field is put back. A damaged file,
                // like a missing one or an unfamiliar word, leaves consent Unknown and the player
                // can be asked again.
                r.status = "unknown";
            }
            consent_ = r.status == "personalised"       ? ConsentStatus::Personalised
                       : r.status == "non-personalised" ? ConsentStatus::NonPersonalised
                                                        : ConsentStatus::Unknown;
        }
}

// Shuts down in two steps. Under the lock the core loses its thread, so later posts do nothing,
// and waiting advertisements are released. The lock is dropped before the thread is joined, since
// a queued call may be waiting for that same mutex and the join would then never end.
Advertising::~Advertising() {
    {
        std::lock_guard lock(core_->mutex);
        core_->thread = nullptr;
        core_->toShow.clear();
    }
    // Joining here, before the core and the runtime go, is what makes a raw core pointer in a
    // queued call safe.
    thread_.reset();
}

// Installing twice is harmless: the second call returns the facility already there and ignores the
// options it was given.
Advertising& Advertising::install(engine::Runtime& runtime, AdvertisingOptions options) {
    if (auto* a = runtime.findSystem<Advertising>()) return *a;
    return runtime.addSystem(std::make_unique<Advertising>(runtime, std::move(options)));
}

Advertising& Advertising::get() {
    auto* a = engine::Runtime::get().findSystem<Advertising>();
    if (!a) throw std::logic_error("the advertising facility is not installed");
    return *a;
}

void Advertising::setIosAppPauseOnBackground(bool on) {
    std::lock_guard lock(core_->mutex);
    core_->iosPauseOnBackground = on;
}

void Advertising::setRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(core_->mutex);
    core_->configuration = std::move(configuration);
}

RequestConfiguration Advertising::requestConfiguration() const {
    std::lock_guard lock(core_->mutex);
    return core_->configuration;
}

bool Advertising::initialised() const {
    std::lock_guard lock(core_->mutex);
    return core_->initialised;
}

bool Advertising::isTestDevice() const {
    std::lock_guard lock(core_->mutex);
    return core_->testDeviceLocked();
}

// Completes after the configured delay on the facility's thread. The flag is set before done runs,
// and the lock is released in between, so done sees initialised() as true and may call back into
// the facility.
void Advertising::initialize(std::function<void(const InitializationStatus&)> done) {
    std::lock_guard lock(core_->mutex);
    core_->initialising = true;
    core_->post(
        [core = core_.get(), done = std::move(done)] {
            {
                std::lock_guard lock(core->mutex);
                core->initialised = true;
            }
            InitializationStatus status;
            for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded,
                             Format::RewardedInterstitial, Format::AppOpen})
                status.adapters.emplace_back(formatName(f), true);
            if (done) done(status);
        },
        options_.initialiseSeconds);
}

namespace {
// The shared path of the four full-screen loads. Nothing is chosen at the call; after the delay
// the queued lambda chooses and then calls done with either an advertisement or an error, never
// both. Make builds the concrete type. The advertisement gets a weak pointer to the core, so one
// the game still holds does not keep the core alive, while the raw pointer serves only the queued
// call itself.
template <class Ad, class Make>
void loadFullScreen(const std::shared_ptr<detail::Core>& core, Format format, std::string unitId,
                    const AdRequest& request, Advertising::Loaded<Ad> done, Make make) {
    std::lock_guard lock(core->mutex);
    core->post(
        [weak = std::weak_ptr<detail::Core>(core), raw = core.get(), format, unitId = std::move(unitId),
         request, done = std::move(done), make] {
            AdError error;
            bool test = false;
            auto chosen = raw->choose(format, unitId, request, error, test);
            if (chosen) detail::artworkFor(*chosen);
            // Checked after the choice, so a load without a completion still counts in the
            // inspector's figures.
            if (!done) return;
            if (!chosen)
                done(nullptr, error);
            else
                done(make(weak, unitId, std::move(*chosen), test), std::nullopt);
        },
        core->options.loadSeconds);
}
}  // namespace

void Advertising::loadInterstitial(std::string unitId, const AdRequest& request,
                                   Loaded<InterstitialAd> done) {
    loadFullScreen<InterstitialAd>(core_, Format::Interstitial, std::move(unitId), request, std::move(done),
                                   [](auto core, const std::string& unit, HouseAd ad, bool test) {
                                       return std::make_shared<InterstitialAd>(core, Format::Interstitial,
                                                                               unit, std::move(ad), test);
                                   });
}

void Advertising::loadRewarded(std::string unitId, const AdRequest& request, Loaded<RewardedAd> done) {
    loadFullScreen<RewardedAd>(core_, Format::Rewarded, std::move(unitId), request, std::move(done),
                               [](auto core, const std::string& unit, HouseAd ad, bool test) {
                                   return std::make_shared<RewardedAd>(core, Format::Rewarded, unit,
                                                                       std::move(ad), test);
                               });
}

void Advertising::loadRewardedInterstitial(std::string unitId, const AdRequest& request,
                                           Loaded<RewardedInterstitialAd> done) {
    loadFullScreen<RewardedInterstitialAd>(
        core_, Format::RewardedInterstitial, std::move(unitId), request, std::move(done),
        [](auto core, const std::string& unit, HouseAd ad, bool test) {
            return std::make_shared<RewardedInterstitialAd>(core, Format::RewardedInterstitial, unit,
                                                            std::move(ad), test);
        });
}

// Differs from the other loads in carrying the orientation, which the lambda captures and hands to
// the new advertisement.
void Advertising::loadAppOpen(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                              Loaded<AppOpenAd> done) {
    loadFullScreen<AppOpenAd>(core_, Format::AppOpen, std::move(unitId), request, std::move(done),
                              [orientation](auto core, const std::string& unit, HouseAd ad, bool test) {
                                  return std::make_shared<AppOpenAd>(core, unit, std::move(ad), test,
                                                                     orientation);
                              });
}

// The core's list holds weak pointers, so the caller must keep the returned one: when the last
// owner lets go, the banner drops off the screen at a following frame. Expired entries are cleared
// here as well as in advance.
std::shared_ptr<BannerView> Advertising::createBanner(std::string unitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<BannerView>(core_, std::move(unitId), size, position);
    std::lock_guard lock(core_->mutex);
    std::erase_if(core_->banners, [](auto& w) { return w.expired(); });
    core_->banners.push_back(banner);
    return banner;
}

void Advertising::openInspector(std::function<void(std::optional<AdError>)> closed) {
    std::lock_guard lock(core_->mutex);
    // Only one thing may cover the game at a time. The refusal is queued, not called here, so that
    // closed runs on the facility's thread in both cases and not under the lock held by this
    // method.
    if (core_->covering) {
        core_->post([closed = std::move(closed)] {
            if (closed) closed(AdError{ErrorCode::InspectorUnavailable, "Something else is on the screen."});
        });
        return;
    }
    stage_->inspector = true;
    core_->covering = true;
    stage_->inspectorClosed = std::move(closed);
    refreshScreen();
}

std::vector<std::string> Advertising::inspectorLines() const {
    std::lock_guard lock(core_->mutex);
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Initialised: {}", core_->initialised ? "yes" : "no"));
    // Uses testDeviceLocked and not isTestDevice because the mutex is already held here.
    lines.push_back(
        fmt::format("This device: {}{}", deviceId_, core_->testDeviceLocked() ? " (test device)" : ""));
    std::string ids;
    for (auto& id : core_->configuration.testDeviceIds)
        if (!id.empty()) ids += (ids.empty() ? "" : ", ") + id;
    lines.push_back(fmt::format("Test devices: {}", ids.empty() ? "none" : ids));
    const char* child = core_->configuration.childDirected == ChildDirected::Yes  ? "yes"
                        : core_->configuration.childDirected == ChildDirected::No ? "no"
                                                                                  : "unspecified";
    lines.push_back(fmt::format("Child-directed: {}", child));
    lines.push_back(fmt::format("Consent: {}", consentName(consent_)));
    lines.push_back(fmt::format("Pause in the background: {}", core_->iosPauseOnBackground ? "on" : "off"));
    for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::RewardedInterstitial,
                     Format::AppOpen}) {
        auto& s = core_->stats[static_cast<std::size_t>(f)];
        lines.push_back(fmt::format("{}: unit '{}', {} loaded, {} failed, {} shown", formatName(f),
                                    s.unit.empty() ? "-" : s.unit, s.loaded, s.failed, s.shown));
    }
    return lines;
}

void Advertising::registerConsentScene(int buildIndex) {
    runtime_.registerScene(buildIndex, std::string(consentSceneName()), buildConsentScene);
}

// The choice takes effect in memory first, so a failed write costs only its memory across runs and
// is logged, not thrown. Without a data folder nothing is written.
void Advertising::setConsent(ConsentStatus status) {
    consent_ = status;
    if (runtime_.dataFolder().empty()) return;
    ConsentRecord r{consentName(status)};
    std::string error;
    if (!engine::storage::writeFileAtomic(engine::storage::inDataFolder(options_.consentFile),
                                          engine::toJson(r), &error))
        engine::logWarning("advertising: could not keep the consent choice: {}", error);
}

void Advertising::sceneUnloading(engine::Scene& outgoing) {
    // The consent scene itself is ignored, so leaving it does not overwrite the place to go back
    // to. Going from "Town" to consent and back leaves "Town" recorded.
    if (outgoing.name() != consentSceneName()) sceneBeforeConsent_ = outgoing.name();
}

// --- taps -----------------------------------------------------------------------------------

void Advertising::tapClose() {
    std::lock_guard lock(core_->mutex);
    Stage& s = *stage_;
    // One tap closes one layer: the inspector first, then the full-screen advertisement, then a
    // banner's card.
    if (s.inspector) {
        s.inspector = false;
        core_->post([closed = std::move(s.inspectorClosed)] {
            if (closed) closed(std::nullopt);
        });
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        s.inspectorClosed = nullptr;
        core_->covering = false;
    } else if (s.ad) {
        {
            std::lock_guard adLock(s.ad->mutex_);
            // Only a showing advertisement becomes Shown; any other state it has reached meanwhile
            // is kept.
            if (s.ad->state_ == FullScreenAd::State::Showing) s.ad->state_ = FullScreenAd::State::Shown;
            // Closing before the countdown ends forfeits the reward. A payment that advance has
            // already queued holds its own copy of the callback and still goes through.
            s.ad->onReward_ = nullptr;
        }
        // The lambda takes its own shared pointer before the stage lets go, so the advertisement
        // lives until its closed event has been raised.
        core_->post([ad = s.ad] { ad->closed.raise(); });
        s.ad.reset();
        core_->covering = false;
    } else if (s.bannerCard) {
        core_->post([b = s.bannerCard] { b->closed.raise(); });
        s.bannerCard.reset();
        core_->covering = false;
    }
    refreshScreen();
}

void Advertising::tapAction() {
    std::lock_guard lock(core_->mutex);
    // Only a full-screen advertisement reacts; the tap leaves it up, and nothing happens for a
    // banner's card.
    if (stage_->ad) core_->post([ad = stage_->ad] { ad->clicked.raise(); });
}

void Advertising::tapBanner(std::size_t index) {
    std::lock_guard lock(core_->mutex);
    Stage& s = *stage_;
    // The list is rebuilt every frame, so an index from an earlier one may be past the end.
    // Banners under a card or the inspector do not take taps.
    if (index >= s.banners.size() || core_->covering || s.inspector) return;
    auto b = s.banners[index];
    core_->post([b] {
        b->clicked.raise();
        b->opened.raise();
    });
    s.bannerCard = b;
    core_->covering = true;
    refreshScreen();
}

// --- each frame -----------------------------------------------------------------------------

void Advertising::beginFrame() {
    advance();
    // Outside the lock: building the view may run component calls that tap back in.
    view_->sync(runtime_, *this);
}

// Holds the core's mutex throughout, which is why every event here is posted and none raised
// directly. The steps run in order: focus, the next advertisement, its impression and reward, then
// the banners.
void Advertising::advance() {
    // Unscaled time, so the reward countdown does not follow the game's own time scale.
    const float dt = runtime_.time().unscaledDeltaTime;
    const bool focused = runtime_.focused();
    std::lock_guard lock(core_->mutex);
    Stage& s = *stage_;
    if (focused != focused_) {
        focused_ = focused;
        const AppState state = focused ? AppState::Foreground : AppState::Background;
        // Capturing this is sound because the destructor joins the thread before any member, this
        // signal included, is destroyed.
        core_->post([this, state] { appStateChanged.raise(state); });
    }

    // Takes the oldest waiting advertisement once the stage is free; the others wait their turn.
    // The counters restart here so nothing carries over from the one before.
    if (!s.ad && !core_->toShow.empty()) {
        s.ad = core_->toShow.front();
        core_->toShow.erase(core_->toShow.begin());
        s.framesUp = 0;
        s.rewardLeft = options_.rewardSeconds;
        s.rewardEarned = false;
        core_->post([ad = s.ad] { ad->opened.raise(); });
    }
    if (s.ad && s.ad->destroyed()) {
        s.ad.reset();
        // The game stays covered if another advertisement is waiting or a banner's card lies
        // underneath.
        core_->covering = !core_->toShow.empty() || s.bannerCard;
    }
    if (s.ad) {
        ++s.framesUp;
        // One frame has been drawn with it up: that is the impression.
        if (s.framesUp == 2) {
            ++core_->stats[static_cast<std::size_t>(s.ad->format())].shown;
            core_->post([ad = s.ad, value = options_.valuePerImpression] {
                ad->impression.raise();
                ad->paid.raise(value);
            });
        }
        // The countdown begins with the impression. With 5 seconds to wait and steps of 0.5, it
        // falls to 4.5 on frame 2 and reaches 0 on frame 11. It stops at zero, and rewardEarned
        // keeps it from paying again on later frames.
        if (s.framesUp >= 2 && hasRewardFormat(s.ad->format()) && !s.rewardEarned) {
            s.rewardLeft = std::max(0.0f, s.rewardLeft - dt);
            if (s.rewardLeft <= 0) {
                s.rewardEarned = true;
                std::function<void(Reward)> pay;
                {
                    std::lock_guard adLock(s.ad->mutex_);
                    // Copied under the advertisement's own mutex and posted afterwards. With no
                    // callback set the reward still counts as earned on the screen, but nobody is
                    // called.
                    pay = s.ad->onReward_;
                }
                if (pay) core_->post([pay, reward = options_.reward] { pay(reward); });
            }
        }
    }

    s.banners.clear();
    std::erase_if(core_->banners, [](auto& w) { return w.expired(); });
    for (auto& w : core_->banners) {
        auto b = w.lock();
        // The pointer can expire between the clean-up above and this line if another thread drops
        // the last owner, so it is tested again.
        if (!b || !b->isVisible()) continue;
        s.banners.push_back(b);
        bool first = false;
        {
            std::lock_guard bLock(b->mutex_);
            first = !b->impressed_;
            // Read and set under one lock: the first visible frame counts the impression and the
            // frames after it find the flag set.
            b->impressed_ = true;
        }
        if (first) {
            ++core_->stats[static_cast<std::size_t>(Format::Banner)].shown;
            core_->post([b, value = options_.valuePerImpression] {
                b->impression.raise();
                b->paid.raise(value);
            });
        }
    }
    // Needed because a banner can be destroyed while its card is open; without this the game would
    // stay covered by a card that is gone.
    if (s.bannerCard && s.bannerCard->destroyed()) {
        s.bannerCard.reset();
        core_->covering = s.ad != nullptr;
    }
    refreshScreen();
}

// Rebuilds the public screen from the Stage and must be called with the core's mutex held, as its
// callers here do. Taps call it too, so the change is visible at once and not only at the next
// frame.
void Advertising::refreshScreen() {
    Stage& s = *stage_;
    screen_.inspector = s.inspector;
    screen_.card.reset();
    if (s.ad) {
        AdCard c;
        c.format = s.ad->format();
        c.creative = s.ad->creative();
        c.test = s.ad->isTest();
        c.rewarded = hasRewardFormat(c.format);
        // rewardLeft is set for every format when an advertisement goes up, so formats that do not
        // pay report 0 here instead of a meaningless countdown.
        c.rewardSecondsLeft = c.rewarded ? s.rewardLeft : 0;
        c.rewardEarned = s.rewardEarned;
        screen_.card = c;
    } else if (s.bannerCard) {
        // A banner without a creative gives no card, so the optional stays empty.
        if (auto creative = s.bannerCard->creative()) {
            AdCard c;
            c.format = Format::Banner;
            c.creative = *creative;
            c.test = s.bannerCard->isTest();
            screen_.card = c;
        }
    }
    screen_.banners.clear();
    for (auto& b : s.banners)
        if (auto creative = b->creative())
            screen_.banners.push_back({*creative, b->size(), b->position(), b->isTest()});
}

}  // namespace facilities::ads
