// The launcher's settings check against a real server: news or an update prompt, optional or
// forced, the store link, the manual check, and every bad answer a network or an operator gives.
#include "engine/scene/runtime.hpp"
#include "facilities/rest/open_link.hpp"
#include "game/interface/ads/vantor_data.hpp"
#include "game/interface/online/new_update_ui.hpp"
#include "game/online/online_fixture.hpp"

using namespace online;

namespace {

// Follows the check from a served document to what the menu shows: start builds the menu and wires
// the component, answer waits for the reply and lets game time pass, and promptShown and newsShown
// read the result. Activating the component sends the request, unless a test leaves it inactive
// and calls the manual check itself. Links go to a replacement opener that writes them to a list,
// so no browser starts. Tests that loop over links or addresses call start once for each and
// destroy the component before the next.
struct SettingsCheck : OnlineFixture {
    std::unique_ptr<Menu> menu;
    NewUpdateUI* check = nullptr;
    engine::GameObject* prompt = nullptr;
    engine::GameObject* promptPanel = nullptr;
    engine::GameObject* cancel = nullptr;
    engine::ui::Label* description = nullptr;
    engine::ui::Label* newsText = nullptr;
    std::vector<std::string> opened;

    SettingsCheck() {
        facilities::rest::setLinkOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    // The opener set in the constructor captures this fixture, so it has to be taken out before
    // the fixture is gone.
    ~SettingsCheck() override { facilities::rest::setLinkOpener(nullptr); }

    /// The launcher and its settings check, reading the document at this address.
    void start(const std::string& address, const std::string& gameVersion = "1.1", bool begin = true) {
        auto& s = scene();
        menu = std::make_unique<Menu>(s, gameVersion);
        prompt = &hidden(s, "Update");
        promptPanel = &s.create("Update Panel", &prompt->transform());
        cancel = &s.create("Later Button", &promptPanel->transform());
        description = &s.create("Description").add<engine::ui::Label>();
        newsText = &s.create("News Text").add<engine::ui::Label>();
        auto& o = hidden(s, "Online Services");
        check = &o.add<NewUpdateUI>();
        check->database_url = address;
        check->launcher = engine::Ref<Launcher>(menu->launcher);
        check->UpdateUI = prompt->ref();
        check->UpPanel = promptPanel->ref();
        check->BlackBG = menu->dimming->ref();
        check->NewsUI = menu->news->ref();
        check->CancelBTN = cancel->ref();
        check->DescriptionTMP = engine::Ref<engine::ui::Label>(description);
        check->NewsTMP = engine::Ref<engine::ui::Label>(newsText);
        check->loadingUI = menu->loading->ref();
        check->fadeBackground = engine::Ref<FadeBackground>(menu->fade);
        if (!begin) return;
        o.setActive(true);
        world.runtime->frame(1.0f / 30);  // its start
    }
    /// Waits for the document's answer, then runs the game on by some seconds.
    void answer(float thenSeconds = 1.5f) {
        // The request must already be under way, or the count is zero at once and nothing is
        // waited for; the frame run by start sees to that. A failed assertion here ends this
        // helper, not the calling test.
        ASSERT_TRUE(world.pump([&] { return facilities::rest::RestClient::get().inFlight() == 0; }, 10));
        run(thenSeconds);
    }
    // Active is not enough: after a cancel the prompt stays active with its panel at scale 0. The
    // limit of 0.99 asks for a panel that has practically finished growing.
    bool promptShown() const {
        return prompt->activeSelf() && promptPanel->transform().localScale().x > 0.99f;
    }
    bool newsShown() const {
        return menu->news->activeSelf() && menu->news->transform().localScale().x > 0.99f;
    }
};

struct Decision {
    const char* name;
    const char* document;
    const char* gameVersion;
    bool prompt;
    bool cancelShown;
};

struct Decisions : SettingsCheck, ::testing::WithParamInterface<Decision> {};

TEST_P(Decisions, NewsWhenTheVersionsMatchElseThePrompt) {
    const Decision& d = GetParam();
    // The check adds "/.json" to the address it is given, so the document for "/doc" is served
    // under "/doc/.json".
    serve("/doc/.json", d.document);
    start(server->url("/doc"), d.gameVersion);
    EXPECT_TRUE(menu->loading->activeSelf()) << "while the request runs";
    answer();
    EXPECT_FALSE(menu->loading->activeSelf());
    EXPECT_EQ(promptShown(), d.prompt);
    EXPECT_EQ(newsShown(), !d.prompt);
    EXPECT_EQ(logged("news. <3"), d.prompt ? 0 : 1);
    EXPECT_EQ(played("pop"), 1) << "the prompt and the news each come with the pop-up clip";
    // This is the button's own flag, readable even while the prompt is hidden, so the row with
    // matching versions can expect true though no prompt opens.
    EXPECT_EQ(cancel->activeSelf(), d.cancelShown);
    EXPECT_EQ(newsText->text, "The ghats are lit");
    EXPECT_TRUE(menu->dimming->activeSelf());
    EXPECT_TRUE(world.log.errors.empty());
}

// A field left out still decides: without "Version" the text differs from "1.1" and the prompt
// opens, and without "cancelable" the later button is hidden, as the last two rows expect.
INSTANTIATE_TEST_SUITE_P(
    Documents, Decisions,
    ::testing::Values(
        Decision{"SameVersion", R"({"Version": "1.1", "News": "The ghats are lit", "cancelable": true})",
                 "1.1", false, true},
        Decision{
            "OptionalUpdate",
            R"({"Version": "1.2", "News": "The ghats are lit", "Description": "New", "cancelable": true})",
            "1.1", true, true},
        Decision{"ForcedUpdate", R"({"Version": "1.2", "News": "The ghats are lit", "cancelable": false})",
                 "1.1", true, false},
        // Versions are compared as text: 1.10 is not 1.1.
        Decision{"TextNotNumber", R"({"Version": "1.10", "News": "The ghats are lit"})", "1.1", true, false},
        Decision{"NoVersionAtAll", R"({"News": "The ghats are lit", "Extra": [1, 2]})", "1.1", true, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettingsCheck, ThePromptWaitsASecondAndItsButtonsOpenTheStoreOrCloseIt) {
    serve("/doc/.json",
          R"({"Version": "2.0", "Description": "Fresh streets", "Url": "https://store.example/khanpura",
              "cancelable": true})");
    start(server->url("/doc"));
    answer(0.5f);
    EXPECT_FALSE(prompt->activeSelf()) << "the prompt opens 1 s after the answer";
    // Brings the time since the answer to 1.5 s: one second of waiting and half a second for the
    // panel to grow.
    run(1);
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(description->text, "Fresh streets");
    check->UpdateCLICK();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/khanpura"}));
    check->CancelCLICK();
    run(1);
    EXPECT_TRUE(prompt->activeSelf()) << "the prompt stays, shrunk to nothing";
    EXPECT_EQ(promptPanel->transform().localScale(), engine::Vec3(0));
    EXPECT_FALSE(menu->dimming->activeSelf());
}

// UpdateCLICK is called for each link, and the test's opener would record whatever it is handed,
// so an empty list means that the links were turned down before that point.
TEST_F(SettingsCheck, AStoreLinkThatIsNoWebLinkIsNeverOpened) {
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "", "https://a b.example/"}) {
        serve("/doc/.json", fmt::format(R"({{"Version": "2.0", "Url": "{}"}})", url));
        start(server->url("/doc"));
        answer();
        check->UpdateCLICK();
        scene().destroy(check->gameObject());
        run(0.1f);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_GE(world.log.warnings.size(), 5u);
}

TEST_F(SettingsCheck, EveryBadAnswerIsLoggedAndLeavesTheMenuAsItWas) {
    loopback::ClosedPort closed;
    std::vector<std::string> addresses = {closed.url("/settings"), "ftp://127.0.0.1/settings"};
    for (const auto& kind : badKinds()) addresses.push_back(server->url("/bad-" + kind));
    for (const auto& a : addresses) {
        SCOPED_TRACE(a);
        // Taken afresh for each address, or a warning from an earlier round would hide a silent
        // failure in this one.
        const std::size_t warnings = world.log.warnings.size();
        start(a);
        // Two seconds outlast the one-second wait of the prompt, so one opened by mistake would be
        // seen below.
        answer(2);
        EXPECT_GT(world.log.warnings.size(), warnings) << "the failure is logged";
        EXPECT_FALSE(menu->loading->activeSelf()) << "and the loading indicator goes";
        EXPECT_FALSE(prompt->activeSelf());
        EXPECT_FALSE(menu->news->activeSelf());
        scene().destroy(check->gameObject());
        run(0.1f);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(world.log.errors.empty());
    EXPECT_TRUE(world.strayFiles().empty());
}

TEST_F(SettingsCheck, AnAnswerAfterTheLauncherHasGoneIsDropped) {
    serve("/doc/.json", R"({"Version": "1.1", "News": "Too late"})");
    start(server->url("/bad-stall"));
    world.runtime->registerScene(1, "city", [](engine::Scene& s) { s.create("Street"); });
    world.runtime->loadScene(1);
    run(0.1f);
    // Released after the scene change, so that the reply comes back to a runtime whose launcher is
    // gone; the wait and the 1.5 s that follow give a delayed reaction time to appear.
    server->released = true;
    ASSERT_TRUE(world.pump([&] { return facilities::rest::RestClient::get().inFlight() == 0; }, 10));
    run(1.5f);
    EXPECT_EQ(logged("news. <3"), 0);
    EXPECT_EQ(world.runtime->scene().name(), "city");
    EXPECT_TRUE(world.log.errors.empty());
}

TEST_F(SettingsCheck, TheShippedDocumentAnswersWithNoServerAtAll) {
    // This resolves to the shipped "settings/.json", whose version "1.1" equals the default game
    // version, so the news opens.
    start(std::string(facilities::shippedScheme) + "settings");
    answer();
    EXPECT_TRUE(newsShown());
    EXPECT_EQ(newsText->text, "Shipped news");
}

TEST_F(SettingsCheck, TheManualCheckKeepsTheAdvertisingIdentifiersAndOpensAtOnce) {
    auto& holderObj = scene().create("Advertising Identifiers");
    holderObj.add<VantorData>();
    serve("/doc/.json", R"({"Version": "2.0", "BannerAdID": "b", "RewardAdID": "r", "InterstitialAdID": "i",
                            "TestDeviceID": "t", "cancelable": true})");
    start(server->url("/doc"), "1.1", false);
    check->CheckUpdatemanually();
    // Shorter than the automatic check's one-second wait, so a prompt at full size by now shows
    // that the manual path skips it.
    answer(0.3f);
    EXPECT_TRUE(promptShown()) << "no wait and no clip";
    EXPECT_EQ(played("pop"), 0);
    EXPECT_EQ(logged("Please Update Your Game"), 1);
    EXPECT_EQ(logged("True"), 1);
    ASSERT_TRUE(VantorData::online);
    EXPECT_EQ(VantorData::online->BannerAdID, "b");
    EXPECT_EQ(VantorData::online->RewardAdID, "r");
    EXPECT_EQ(VantorData::online->InterstitialAdID, "i");
    EXPECT_EQ(VantorData::online->TestDeviceID, "t");

    // Matching versions are the case in which the automatic check would bring up the news.
    serve("/doc/.json", R"({"Version": "1.1"})");
    check->CheckUpdatemanually();
    answer();
    EXPECT_FALSE(menu->loading->activeSelf());
    EXPECT_EQ(logged("news. <3"), 0) << "the manual check never asks for the news";
}

}  // namespace
