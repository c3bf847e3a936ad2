/*
 * Drives the advertising facility through whole user journeys inside a loopback world: load an ad,
 * show it, tap it, close it, and compare what was raised with what the screen holds. Events come
 * in on a thread of the facility's own, so handlers write to a locked journal, or to locals under
 * a mutex, while the test thread pumps frames until the expected entry appears. Handlers have to
 * be subscribed before an ad is shown, and the screen is read after the matching event has been
 * waited for. The last test leaves the facility aside and exercises its callback thread directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/scene/background_work.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/files.hpp"
#include "facilities/ads/advertising.hpp"
#include "facilities/ads/consent_scene.hpp"
#include "facilities/ads/detail/ad_thread.hpp"
#include "facilities/rest/main_loop.hpp"
#include "loopback.hpp"

using namespace facilities;
using namespace facilities::ads;

namespace {

/// What the facility raised, in order, and whether any of it came on the main thread.
struct Journal {
    // The flag is set here and reset nowhere, not even by clear(), so one check at the end of a
    // test covers every event logged since the journal was made.
    void add(std::string what) {
        std::lock_guard lock(mutex);
        if (std::this_thread::get_id() == mainThread) onMain = true;
        lines.push_back(std::move(what));
    }
    // Hands back a copy made under the lock, so the caller can search or compare it while the
    // callback thread goes on appending.
    std::vector<std::string> get() const {
        std::lock_guard lock(mutex);
        return lines;
    }
    // Takes no lock itself, because get() does and a std::mutex cannot be locked twice by one
    // thread. It matches whole lines: "reward" does not find "reward Reward".
    bool has(const std::string& what) const {
        auto l = get();
        return std::find(l.begin(), l.end(), what) != l.end();
    }
    void clear() {
        std::lock_guard lock(mutex);
        lines.clear();
    }
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    // Taken when the journal is constructed, which happens on the thread that then runs the test
    // body and pumps the world.
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMain = false;
};

// The handlers keep a reference to the journal, so it has to outlive the events. A template lets
// the same subscriptions serve the base type and the concrete formats alike.
template <class Ad>
void listen(Ad& ad, Journal& j) {
    ad.opened.subscribe([&j] { j.add("opened"); });
    ad.closed.subscribe([&j] { j.add("closed"); });
    ad.impression.subscribe([&j] { j.add("impression"); });
    ad.clicked.subscribe([&j] { j.add("clicked"); });
    ad.paid.subscribe([&j](AdValue v) { j.add("paid " + v.currencyCode); });
    ad.failedToShow.subscribe([&j](AdError e) { j.add("failed to show: " + e.message); });
}

// The world comes first because members are initialised in order and installing the facility
// dereferences the world's runtime. The facility is held by reference; the fixture does not own
// it.
struct Ads : ::testing::Test {
    loopback::World world;
    Journal journal;
    Advertising& ads = Advertising::install(*world.runtime, quick());

    // Loading and initialising take no simulated time, which keeps the waits short. The reward
    // countdown stays at half a second so that a test can still close an ad before it runs out.
    static AdvertisingOptions quick() {
        AdvertisingOptions o;
        o.loadSeconds = 0;
        o.initialiseSeconds = 0;
        o.rewardSeconds = 0.5f;
        o.deviceId = "DEVICE-1";
        return o;
    }
    /// Loads a full-screen format and waits for it.
    template <class Ad, class Load>
    std::shared_ptr<Ad> load(Load loadFn) {
        // The completion may run on another thread, so this mutex guards the three results below.
        // The wait is on done rather than on got, because a failed load finishes too but brings no
        // ad.
        std::mutex m;
        std::shared_ptr<Ad> got;
        std::optional<AdError> error;
        bool done = false;
        loadFn([&](std::shared_ptr<Ad> ad, std::optional<AdError> e) {
            std::lock_guard lock(m);
            got = ad;
            error = e;
            done = true;
        });
        EXPECT_TRUE(world.pump([&] {
            std::lock_guard lock(m);
            return done;
        }));
        // The streamed message is evaluated when the expectation fails, which is exactly when
        // error holds a value to dereference.
        EXPECT_FALSE(error) << error->message;
        return got;
    }
    // A line already in the journal satisfies this at once, so a test that repeats a journey has
    // to clear the journal between rounds.
    bool waitFor(const std::string& what) {
        return world.pump([&] { return journal.has(what); }, 3);
    }
};

}  // namespace

TEST_F(Ads, EachFullScreenFormatOpensRecordsAndClosesOffTheMainThread) {
    bool initialised = false;
    std::mutex m;
    ads.initialize([&](const InitializationStatus& s) {
        std::lock_guard lock(m);
        // An answer with any other number of adapters leaves the flag false, so the wait below
        // fails instead of passing on a wrong count.
        initialised = s.adapters.size() == 5;
    });
    ASSERT_TRUE(world.pump([&] {
        std::lock_guard lock(m);
        return initialised;
    }));

    const Format formats[] = {Format::Interstitial, Format::Rewarded, Format::RewardedInterstitial,
                              Format::AppOpen};
    for (Format f : formats) {
        SCOPED_TRACE(formatName(f));
        // Without this, the waits below would be met by lines left from the previous format.
        journal.clear();
        // The formats differ in how they load and in what show() takes, so the switch reduces them
        // to a base pointer and a closure. The closure holds its own reference to the ad and is
        // called a second time at the end of the round.
        std::shared_ptr<FullScreenAd> ad;
        std::function<void()> show;
        switch (f) {
            case Format::Interstitial: {
                auto a = load<InterstitialAd>([&](auto cb) { ads.loadInterstitial("unit-i", {}, cb); });
                ad = a;
                show = [a] { a->show(); };
                break;
            }
            case Format::Rewarded: {
                auto a = load<RewardedAd>([&](auto cb) { ads.loadRewarded("unit-r", {}, cb); });
                ad = a;
                show = [a, this] { a->show([this](Reward r) { journal.add("reward " + r.type); }); };
                break;
            }
            case Format::RewardedInterstitial: {
                auto a = load<RewardedInterstitialAd>(
                    [&](auto cb) { ads.loadRewardedInterstitial("unit-ri", {}, cb); });
                ad = a;
                show = [a, this] { a->show([this](Reward r) { journal.add("reward " + r.type); }); };
                break;
            }
            // App-open ads land here; their load also takes a screen orientation.
            default: {
                auto a = load<AppOpenAd>(
                    [&](auto cb) { ads.loadAppOpen("unit-ao", ScreenOrientation::Portrait, {}, cb); });
                ad = a;
                show = [a] { a->show(); };
                break;
            }
        }
        ASSERT_TRUE(ad);
        EXPECT_TRUE(ad->canShowAd());
        EXPECT_FALSE(ad->creative().brand.empty());
        // Subscribed before showing, or the opened event could be missed.
        listen(*ad, journal);
        show();
        ASSERT_TRUE(waitFor("impression"));
        ASSERT_TRUE(ads.screen().card);
        EXPECT_EQ(ads.screen().card->format, f);
        EXPECT_EQ(ads.screen().card->creative.id, ad->creative().id);
        const bool rewarded = f == Format::Rewarded || f == Format::RewardedInterstitial;
        EXPECT_EQ(ads.screen().card->rewarded, rewarded);
        if (rewarded) {
            // The handler logs the word "reward" and then the reward's type, which is itself
            // "Reward". The card is examined before the close tap, since closing removes it.
            ASSERT_TRUE(waitFor("reward Reward"));
            EXPECT_TRUE(ads.screen().card->rewardEarned);
        }
        ads.tapAction();
        ASSERT_TRUE(waitFor("clicked"));
        ads.tapClose();
        ASSERT_TRUE(waitFor("closed"));
        EXPECT_FALSE(ads.screen().card);
        // A plain ad gives five lines: opened, impression, paid USD, clicked, closed. A rewarded
        // one gives six, with the reward between the payment and the click because the test waits
        // for it before tapping.
        std::vector<std::string> expected = {"opened", "impression", "paid USD"};
        if (rewarded) expected.push_back("reward Reward");
        expected.insert(expected.end(), {"clicked", "closed"});
        EXPECT_EQ(journal.get(), expected);

        // Shown once only.
        EXPECT_FALSE(ad->canShowAd());
        // The same closure on the same ad: the refusal comes through the failed-to-show event, and
        // no card goes up.
        show();
        ASSERT_TRUE(waitFor("failed to show: The ad has already been shown."));
        EXPECT_FALSE(ads.screen().card);
    }
    EXPECT_FALSE(journal.onMain);
}

TEST_F(Ads, ClosingARewardedAdBeforeItsCountdownEndsPaysNothing) {
    auto ad = load<RewardedAd>([&](auto cb) { ads.loadRewarded("unit-r", {}, cb); });
    listen(*ad, journal);
    ad->show([this](Reward) { journal.add("reward"); });
    ASSERT_TRUE(waitFor("impression"));
    // The countdown starts at 0.5, so more than 0.3 left shows that the close below really comes
    // before its end.
    EXPECT_GT(ads.screen().card->rewardSecondsLeft, 0.3f);
    ads.tapClose();
    ASSERT_TRUE(waitFor("closed"));
    world.settle(60);  // well past the countdown
    EXPECT_FALSE(journal.has("reward"));
}

TEST_F(Ads, AQueuedLoadIsBackgroundWorkUntilItsAnswerHasBeenGiven) {
    // Lets work begun by the installation run down first, so that the baseline holds steady for
    // the comparisons below.
    world.settle(2);
    const int before = engine::BackgroundWork::underWay();
    // Atomic because the completion writes them off the test thread. The -1 would remain if the
    // completion did not run, and would fail the last check.
    std::atomic<int> countedWhileAnswering{-1};
    std::atomic<bool> answered{false};
    ads.loadRewarded("unit-r", {}, [&](std::shared_ptr<RewardedAd>, std::optional<AdError>) {
        countedWhileAnswering = engine::BackgroundWork::underWay();
        answered = true;
    });
    // Checked before any frame is pumped: the load has to count from the moment it is queued.
    EXPECT_GT(engine::BackgroundWork::underWay(), before);
    // Once the count is back at the baseline the answer must already have been given. A count that
    // dropped before the callback ran would fail one of the two checks that follow.
    ASSERT_TRUE(world.pump([&] { return engine::BackgroundWork::underWay() == before; }));
    EXPECT_TRUE(answered);
    EXPECT_GT(countedWhileAnswering.load(), before);
}

TEST_F(Ads, OneCardAtATimeAndLoadsThatFindNothing) {
    auto first = load<InterstitialAd>([&](auto cb) { ads.loadInterstitial("unit-i", {}, cb); });
    auto second = load<InterstitialAd>([&](auto cb) { ads.loadInterstitial("unit-i", {}, cb); });
    EXPECT_NE(first->creative().id, second->creative().id);  // never the same product twice running
    listen(*second, journal);
    // The first ad takes the screen, so the second is refused. Unlike a completed showing, a
    // refusal does not use the ad up.
    first->show();
    second->show();
    ASSERT_TRUE(waitFor("failed to show: Another ad is showing."));
    EXPECT_TRUE(second->canShowAd());  // still there for later

    // An empty unit, and a facility that finds nothing to show.
    std::optional<AdError> error;
    std::mutex m;
    // The bad request is reported through the completion like any other outcome, with no ad and an
    // error.
    ads.loadInterstitial("", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
        std::lock_guard lock(m);
        EXPECT_FALSE(ad);
        error = e;
    });
    ASSERT_TRUE(world.pump([&] {
        std::lock_guard lock(m);
        return error.has_value();
    }));
    EXPECT_EQ(error->code, ErrorCode::InvalidRequest);

    // A second facility on the same runtime, built directly rather than installed, so the
    // fixture's own keeps its normal fill rate.
    auto opts = quick();
    opts.fillRate = 0;
    Advertising dry(*world.runtime, opts);
    // Otherwise the next wait would pass at once on the InvalidRequest error from above.
    error.reset();
    dry.loadRewarded("unit-r", {}, [&](std::shared_ptr<RewardedAd>, std::optional<AdError> e) {
        std::lock_guard lock(m);
        error = e;
    });
    ASSERT_TRUE(world.pump([&] {
        std::lock_guard lock(m);
        return error.has_value();
    }));
    EXPECT_EQ(error->code, ErrorCode::NoFill);

    // A destroyed advertisement leaves the screen at once, without a closed event.
    first->destroy();
    world.settle(2);
    EXPECT_FALSE(ads.screen().card);
}

TEST_F(Ads, BannerShowsOpensItsProductAndGoes) {
    auto banner = ads.createBanner("unit-b", AdSize::standardBanner(), AdPosition::Top);
    // Subscribed by hand rather than through listen(), because a banner also raises loaded and its
    // payment is logged here without the currency.
    Journal& j = journal;
    banner->loaded.subscribe([&j] { j.add("loaded"); });
    banner->opened.subscribe([&j] { j.add("opened"); });
    banner->closed.subscribe([&j] { j.add("closed"); });
    banner->impression.subscribe([&j] { j.add("impression"); });
    banner->clicked.subscribe([&j] { j.add("clicked"); });
    banner->paid.subscribe([&j](AdValue) { j.add("paid"); });
    banner->load({});
    ASSERT_TRUE(waitFor("impression"));
    ASSERT_EQ(ads.screen().banners.size(), 1u);
    EXPECT_EQ(ads.screen().banners[0].position, AdPosition::Top);
    EXPECT_EQ(ads.screen().banners[0].size.height, 50);

    // The index refers to the banners on screen. A tap raises clicked and then opened, and puts up
    // a card in the Banner format; for a full-screen ad, opened comes first and clicked later.
    ads.tapBanner(0);
    ASSERT_TRUE(waitFor("opened"));
    ASSERT_TRUE(ads.screen().card);
    EXPECT_EQ(ads.screen().card->format, Format::Banner);
    ads.tapClose();
    ASSERT_TRUE(waitFor("closed"));
    EXPECT_EQ(journal.get(),
              (std::vector<std::string>{"loaded", "impression", "paid", "clicked", "opened", "closed"}));

    // Hiding takes the banner off the screen but keeps its content, so show() brings it back
    // without another load. Destroying it is final in this sequence.
    banner->hide();
    world.settle(1);
    EXPECT_TRUE(ads.screen().banners.empty());
    banner->show();
    world.settle(1);
    EXPECT_EQ(ads.screen().banners.size(), 1u);
    banner->destroy();
    world.settle(1);
    EXPECT_TRUE(ads.screen().banners.empty());
}

TEST_F(Ads, AppStateInspectorAndTestDevices) {
    std::vector<AppState> states;
    std::mutex m;
    ads.appStateChanged.subscribe([&](AppState s) {
        std::lock_guard lock(m);
        states.push_back(s);
    });
    world.runtime->setFocus(false);
    // Frames run between the two changes so that the loss of focus is noticed before focus
    // returns.
    world.settle(2);
    world.runtime->setFocus(true);
    ASSERT_TRUE(world.pump([&] {
        std::lock_guard lock(m);
        return states.size() == 2;
    }));
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));

    // One of the listed ids is the device id from quick(), which makes this a test device. It is
    // set before loading, and the ad loaded next reports itself as a test ad.
    ads.setRequestConfiguration({ChildDirected::Unspecified, {"SIMULATOR", "DEVICE-1"}});
    EXPECT_TRUE(ads.isTestDevice());
    auto ad = load<InterstitialAd>([&](auto cb) { ads.loadInterstitial("unit-i", {}, cb); });
    EXPECT_TRUE(ad->isTest());

    // The outer optional tells whether the completion has run, the inner one whether it brought an
    // error. An inspector that closed normally therefore leaves a filled outer and an empty inner
    // value.
    std::optional<std::optional<AdError>> closed;
    ads.openInspector([&](std::optional<AdError> e) {
        std::lock_guard lock(m);
        closed = e;
    });
    EXPECT_TRUE(ads.screen().inspector);
    // The counts reflect this test so far: one interstitial loaded and not yet shown.
    const auto lines = ads.inspectorLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "This device: DEVICE-1 (test device)"), lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Interstitial: unit 'unit-i', 1 loaded, 0 failed, 0 shown"),
        lines.end());
    ads.tapClose();
    ASSERT_TRUE(world.pump([&] {
        std::lock_guard lock(m);
        return closed.has_value();
    }));
    EXPECT_FALSE(*closed);
    EXPECT_FALSE(ads.screen().inspector);

    // With a card up the inspector cannot open, and says so.
    ad->show();
    world.settle(2);
    // Empties the outer level, so the wait below sees the new answer and not the earlier one.
    closed.reset();
    ads.openInspector([&](std::optional<AdError> e) {
        std::lock_guard lock(m);
        closed = e;
    });
    ASSERT_TRUE(world.pump([&] {
        std::lock_guard lock(m);
        return closed.has_value();
    }));
    ASSERT_TRUE(*closed);
    EXPECT_EQ((*closed)->code, ErrorCode::InspectorUnavailable);
}

TEST_F(Ads, HandedToTheMainLoopAndDroppedWithTheirOwner) {
    auto& scene = world.runtime->scene();
    auto& holder = scene.create("AdvertisingController");
    auto& owner = holder.add<engine::Component>();
    std::vector<std::string> heard;
    bool offMain = false;
    // Wraps a completion so that it is delivered during the main loop and tied to the owner
    // component. The variadic parameters swallow the ad and the error, and the thread id is
    // captured here, on the test thread. Since heard is written during pumping, it needs no lock.
    auto onMain = [&](const char* what) {
        return onMainLoop(&owner, [&heard, &offMain, what, main = std::this_thread::get_id()](auto&&...) {
            if (std::this_thread::get_id() != main) offMain = true;
            heard.push_back(what);
        });
    };
    ads.loadRewarded("unit-r", {}, onMain("loaded"));
    ASSERT_TRUE(world.pump([&] { return !heard.empty(); }));
    EXPECT_FALSE(offMain);

    // The scene goes while a load is out: its completion is dropped.
    ads.loadRewarded("unit-r", {}, onMain("late"));
    // Destroyed before any frame is pumped, so the answer to the second load finds its owner gone
    // and "late" is not recorded.
    scene.destroy(holder);
    world.settle(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded"}));
}

TEST_F(Ads, TheConsentSceneKeepsTheChoiceAndReturns) {
    world.runtime->registerScene(0, "Launcher", [](engine::Scene& s) { s.create("Menu"); });
    ads.registerConsentScene(7);
    // Makes the launcher current at once, so there is a scene to return to. The consent scene is
    // then requested normally and arrives with the next settled frame.
    world.runtime->loadSceneNow("Launcher");
    world.runtime->loadScene(Advertising::consentSceneName());
    world.settle(1);
    ASSERT_EQ(world.runtime->scene().name(), Advertising::consentSceneName());
    EXPECT_EQ(ads.sceneBeforeConsent(), "Launcher");
    auto* form = world.runtime->scene().findObjectOfType<ConsentForm>();
    ASSERT_NE(form, nullptr);
    // One call both records the choice and starts the return to the scene that was left.
    form->choose(ConsentStatus::NonPersonalised);
    world.settle(1);
    EXPECT_EQ(world.runtime->scene().name(), "Launcher");
    EXPECT_EQ(ads.consent(), ConsentStatus::NonPersonalised);

    // The choice outlives the facility.
    Advertising again(*world.runtime, quick());
    EXPECT_EQ(again.consent(), ConsentStatus::NonPersonalised);
}

// The callback thread waits for the earliest call while others are queued beside it; a queue
// that grows meanwhile must not pull the moment it waits for from under it (the sanitizer
// build sees that), and every call still runs, in the order of its moment.
TEST(AdThread, CallsQueuedWhileItWaitsAllRunInTheirOrder) {
    std::vector<int> ran;
    std::mutex m;
    {
        // The inner block ends the thread's lifetime before the results are read without the lock.
        facilities::ads::detail::AdThread thread;
        thread.post(
            [&] {
                std::lock_guard l(m);
                ran.push_back(-1);
            },
            0.15);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // it waits for that one
        // The first call is due 0.15 after its posting; these are posted at least 0.02 later with
        // a delay of 0.2, so they come due from about 0.22 onwards and -1 must run first.
        for (int i = 0; i < 600; ++i)
            thread.post(
                [&, i] {
                    std::lock_guard l(m);
                    ran.push_back(i);
                },
                0.2);
        // Gives up after 200 sleeps of 10 ms, about two seconds, so a stuck queue fails the test
        // instead of hanging it.
        for (int i = 0; i < 200 && thread.pending() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(thread.pending(), 0u);
    }
    ASSERT_EQ(ran.size(), 601u);
    EXPECT_EQ(ran.front(), -1);
    // The entry at index 0 is the early call, so value i sits at i + 1: 0 at index 1, 599 at index
    // 600.
    for (int i = 0; i < 600; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i) + 1], i);
}
