// The phone's browser and radio.
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/label.hpp"
#include "game/interface/phone/browser.hpp"
#include "game/interface/phone/radio_station.hpp"
#include "game/support/city.hpp"

namespace {

// --- browser -------------------------------------------------------------------------------------

TEST(BrowserAddresses, MatchExactlyTheSecureSchemeAndAHostOrTheBareHost) {
    // Each address is paired with the page index it should give: 0 for the home page, 1 and 2 for
    // the others, -1 for no match. The match is on the whole string, so a trailing slash, a
    // leading space, a capital letter or a doubled scheme gives -1. Two hosts may share a page:
    // kattube.example and cattube.example both give 1.
    const std::pair<const char*, int> cases[] = {
        {"https://khanpedia.example", 0},
        {"khanpedia.example", 0},
        {"kattube.example", 1},
        {"https://kattube.example", 1},
        {"cattube.example", 1},
        {"https://dishflux.example", 2},
        {"dishflix.example", 2},
        {"http://kattube.example", -1},
        {"https://kattube.example/", -1},
        {" kattube.example", -1},
        {"KatTube.example", -1},
        {"https://", -1},
        {"", -1},
        {"https://https://kattube.example", -1},
        {"wikipedia.org", -1},
    };
    for (auto [address, page] : cases) EXPECT_EQ(Browser::pageFor(address), page) << address;
}

// Reads the host lists from Browser itself, so a host added to either list later is checked
// without touching this test. The .example ending is reserved for documentation and never belongs
// to a real site.
TEST(BrowserAddresses, AreAllInventedOnes) {
    std::vector<std::string_view> hosts = {Browser::kHome};
    for (auto h : Browser::kPage1) hosts.push_back(h);
    for (auto h : Browser::kPage2) hosts.push_back(h);
    for (auto h : hosts) EXPECT_TRUE(h.ends_with(".example")) << h;
}

// A browser with its address bar, loading page and three pages. The loading page and the pages
// start inactive, so whatever is found active later was switched on by the browser.
struct Web : GameFixture {
    Browser* browser = nullptr;
    engine::ui::InputField* bar = nullptr;
    engine::GameObject* loading = nullptr;
    std::array<engine::GameObject*, 3> pages{};

    void SetUp() override {
        build([this](engine::Scene& s) {
            auto& o = s.create("Browser");
            browser = &o.add<Browser>();
            bar = &s.create("Address").add<engine::ui::InputField>();
            browser->url_text = engine::Ref<engine::ui::InputField>(bar);
            loading = &s.create("Loading");
            loading->setActive(false);
            browser->_loadingP = loading->ref();
            for (std::size_t i = 0; i < 3; ++i) {
                pages[i] = &s.create("Page " + std::to_string(i));
                pages[i]->setActive(false);
                browser->websitepages[i] = pages[i]->ref();
            }
        });
    }
    // Gives the lowest active index, or -1 when none is active. If pages 0 and 1 were both on it
    // would answer 0, so an answer of 1 also means that page 0 is off.
    int showing() const {
        for (int i = 0; i < 3; ++i)
            if (pages[static_cast<std::size_t>(i)]->activeSelf()) return i;
        return -1;
    }
};

TEST_F(Web, TheHomePageLoadsAtStartWithinFiveSeconds) {
    // No time has been run yet, so the home address is in the bar before the page itself loads.
    EXPECT_EQ(bar->text(), "https://khanpedia.example");
    run(5.1f);
    EXPECT_EQ(showing(), 0);
    EXPECT_FALSE(loading->activeSelf());
}

TEST_F(Web, APageLoadsAfterItsWaitAndTheBarShowsItsOwnName) {
    run(5.1f);
    bar->setText("kattube.example");
    browser->onEnter();
    // Checked with no frame run in between: onEnter itself has to bring up the loading page.
    EXPECT_TRUE(loading->activeSelf());
    run(5.1f);
    EXPECT_EQ(showing(), 1);
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_EQ(bar->text(), "https://cattube.example");
}

TEST_F(Web, AnUnknownAddressStaysOnTheLoadingPage) {
    run(5.1f);
    bar->setText("http://dishflux.example");
    browser->onEnter();
    // Eight seconds is well past the five a known page takes, so a loading page still up here is
    // not just a load in progress.
    run(8);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(showing(), 0) << "the page before is left as it was";
    EXPECT_EQ(bar->text(), "http://dishflux.example");
    // Page 0 was active all along, so the loading page going away is what tells that this home
    // load finished.
    browser->onHome();
    run(5.1f);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(showing(), 0);
}

// --- radio ---------------------------------------------------------------------------------------

struct Radio : CityFixture {
    RadioStation* radio = nullptr;
    engine::AudioSource* source = nullptr;
    engine::GameObject* phone = nullptr;
    engine::ui::Label *name = nullptr, *button = nullptr;
    engine::ui::ImageView* logo = nullptr;

    /// A clip of silence this many seconds long.
    static engine::AudioClip song(const std::string& n, float seconds) {
        // At 8000 samples a second a 40 s song is 320000 zeros. The length matters because the
        // tests compare play positions with it.
        return engine::AudioClip::fromSamples(
            n, 1, 8000, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.0f));
    }
    void SetUp() override {
        CityFixture::SetUp();
        // configure has to be assigned before city() is called below, and the pointers it fills
        // are not usable until then.
        configure = [this](City& c) {
            auto& s = c.player->scene();
            phone = &s.create("Phone");
            radio = &phone->add<RadioStation>();
            radio->VantX = {song("vantx a", 40), song("vantx b", 40)};
            // One clip only, so after a switch to DeshFM the clip's name and its 30 s length are
            // known despite the random pick.
            radio->DeshFM = {song("desh a", 30)};
            source = &s.create("Radio Speaker").add<engine::AudioSource>();
            radio->audioSource = engine::Ref<engine::AudioSource>(source);
            name = &label(s, "Station");
            button = &label(s, "Play Text");
            radio->t_ChannelName = engine::Ref<engine::ui::Label>(name);
            radio->t_playPause = engine::Ref<engine::ui::Label>(button);
            logo = &s.create("Logo").add<engine::ui::ImageView>();
            radio->currentLogo = engine::Ref<engine::ui::ImageView>(logo);
            // Two separate sprites, both blank: the logo checks compare the pointers, so they must
            // not be the same object.
            radio->VantXLogo = std::make_shared<engine::ui::Sprite>();
            radio->DeshFMLogo = std::make_shared<engine::ui::Sprite>();
        };
        city();
    }
};

TEST_F(Radio, SilentUntilStartedThenARandomPlaceOfAStationsClip) {
    EXPECT_FALSE(source->isPlaying());
    radio->C_Play();
    EXPECT_TRUE(source->isPlaying());
    // Either VantX clip may be picked, so just the shared start of their names is checked.
    EXPECT_TRUE(source->clip().name().starts_with("vantx"));
    EXPECT_GE(radio->p_vantxCurrent, 0);
    EXPECT_LE(radio->p_vantxCurrent, 1) << "the default index is never played";
    // VantX jumps 7 to 599 s in, round and round its 40 s clip.
    EXPECT_GE(source->time(), 0);
    // A jump to 599 s lands at 39 s, since 14 whole rounds take 560 s, and one to 40 s lands at 0.
    // That is why the lower bound is 0 and not 7.
    EXPECT_LT(source->time(), 40);
}

TEST_F(Radio, SwitchingChangesTheNameAndLogoAndSwitchingBackRestoresThem) {
    // C_Play was not called first: switching channel is itself enough to start the new station's
    // clip.
    radio->SwitchChannel();
    EXPECT_EQ(name->text, "DeshFM");
    EXPECT_EQ(logo->sprite, radio->DeshFMLogo);
    EXPECT_EQ(source->clip().name(), "desh a");
    // Seven seconds is the least jump into a DeshFM clip, and the clip's 30 s length is the upper
    // bound.
    EXPECT_GE(source->time(), 7);
    EXPECT_LE(source->time(), 30);
    radio->SwitchChannel();
    EXPECT_EQ(name->text, "VantX");
    EXPECT_EQ(logo->sprite, radio->VantXLogo);
    EXPECT_EQ(radio->p_CurrentRadioChannel, RadioChannel::VantX);
}

TEST_F(Radio, PauseAndResumeGoOnTenSecondsWhateverThePauseLastedAndWrapRound) {
    // DeshFM is chosen because its single 30 s clip gives a known length for the wrap worked out
    // at the end.
    radio->SwitchChannel();
    radio->PlayPause();  // playing: pauses
    EXPECT_EQ(button->text, "Play");
    EXPECT_TRUE(radio->ispaused);
    // Read after the pause, so it is the position the resume counts from.
    const float at = source->time();
    run(30);
    radio->PlayPause();
    EXPECT_EQ(button->text, "Pause");
    EXPECT_TRUE(source->isPlaying());
    // Paused at 12 s it resumes at 22 s; paused at 25 s it would reach 35 s, which wraps to 5 s.
    // The tolerance allows for small timing differences.
    EXPECT_NEAR(source->time(), std::fmod(at + 10, 30.0f), 0.05f);
}

TEST_F(Radio, PressedAfterItsClipHasEndedTheStationStartsAgain) {
    radio->SwitchChannel();
    // The source is stopped directly and not through PlayPause, as when a clip runs out, so the
    // next press has to start the station and not pause it.
    source->stop();
    radio->PlayPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(button->text, "Pause");
    EXPECT_GE(source->time(), 7);
}

TEST_F(Radio, PicksTheNextClipEveryFifteenSecondsAndPlaysOnWithThePhoneAway) {
    // The third clip goes on the end, so indexes 0 and 1 keep their clips and 2 becomes a possible
    // pick.
    radio->VantX.push_back(song("vantx c", 40));
    source->loop = true;  // as the phone's speaker is
    radio->C_Play();
    std::set<int> picked;
    // Forty rounds of 15 s make 600 s of play. If the three clips are equally likely, the chance
    // that one is never seen at a round's end is well under one in a million.
    for (int i = 0; i < 40; ++i) {
        run(15);
        picked.insert(radio->p_vantxCurrent);
    }
    EXPECT_EQ(picked.size(), 3u) << "every clip comes up";
    // The RadioStation goes inactive along with the phone, but the speaker is a separate object
    // and keeps playing.
    phone->setActive(false);
    run(1);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
