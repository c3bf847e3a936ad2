// Both content downloads of the launcher against a real server: the byte-progress download that
// unlocks the menu, and the chain by key that sorts what arrives into its slots; bad servers fall
// back on the cache and then on what ships, and write nothing outside the data folder.
#include "game/interface/online/addressable_manager.hpp"
#include "game/interface/online/bundle_manager.hpp"
#include "game/online/online_fixture.hpp"

using namespace online;
namespace content = facilities::content;

namespace {

// Drives the two content components through whole scenes and judges them by the outcome: active
// objects, label texts, placed children, log lines and files. Each test points the loader at an
// address before it calls its fixture's start, which builds the objects and wires the component;
// frames are then run until a condition holds or time is up. The loops that wait also record the
// texts shown, so later checks can look at passing states. The fixtures keep raw pointers into the
// launcher's scene, so checks after a scene change go through the runtime.
struct Download : OnlineFixture {
    std::unique_ptr<Menu> menu;
    AddressableManager* manager = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* pos = nullptr;
    engine::ui::Label* progress = nullptr;
    engine::ui::Label* percent = nullptr;
    engine::ui::Slider* bar = nullptr;
    std::vector<std::string> progressSeen;

    Download() {
        // The catalogue states the size and SHA-256 of these very bytes, so the entries under
        // /good agree with their files until a test replaces one.
        serve("/good/catalogue.json", catalogue(content.entries(content.servedPicture)));
        serve("/good/background.png", content.servedPicture);
        serve("/good/volume.json", content.preset);
        serve("/good/world.json", content.world);
    }

    void start(bool withPanel = true) {
        auto& s = scene();
        menu = std::make_unique<Menu>(s, "1.1");
        panel = &hidden(s, "Download Panel");
        pos = &s.create("Background");
        progress = &s.create("Progress").add<engine::ui::Label>();
        percent = &s.create("Percent").add<engine::ui::Label>();
        bar = &s.create("Bar").add<engine::ui::Slider>();
        auto& o = s.create("Content Download");
        manager = &o.add<AddressableManager>();
        if (withPanel) manager->dowloadUI = panel->ref();
        manager->_slider = engine::Ref<engine::ui::Slider>(bar);
        manager->progressTMP = engine::Ref<engine::ui::Label>(progress);
        manager->percenticeTMP = engine::Ref<engine::ui::Label>(percent);
        // These are the ids of the catalogue entries, not their keys: "bg" belongs to the entry
        // whose key is "BackgroundImage".
        manager->backgroundPhoto = {"bg"};
        manager->volumeRef = {"volume"};
        manager->Pos = pos->ref();
        manager->launcher = engine::Ref<Launcher>(menu->launcher);
    }
    /// Runs until the menu shows (or time runs out), noting each progress text on the way.
    bool untilMenu(double seconds = 10) {
        return world.pump(
            [&] {
                // Consecutive repeats are dropped, so a text that stays up for thirty frames is
                // one element, and a text that returns later is a second one.
                if (progressSeen.empty() || progressSeen.back() != progress->text)
                    progressSeen.push_back(progress->text);
                return menu->buttons->activeSelf() && pos->transform().childCount() > 0;
            },
            seconds);
    }
    // Gives null when nothing has been placed or when the first child carries no ContentInstance,
    // so wait for the menu or assert before dereferencing the result.
    std::shared_ptr<const content::ContentObject> background() const {
        auto* placed = pos->transform().childCount()
                           ? pos->transform().child(0).gameObject().get<content::ContentInstance>()
                           : nullptr;
        return placed ? placed->content : nullptr;
    }
};

TEST_F(Download, TheBackgroundThenTheVolumeArriveAndUnlockTheMenu) {
    loader("/good");
    start();
    ASSERT_TRUE(untilMenu());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(logged("Starting download..."), 2);
    EXPECT_EQ(logged("Ad is loading."), 1);
    ASSERT_TRUE(background());
    EXPECT_EQ(background()->bytes, content.servedPicture) << "the server's picture, not the shipped one";
    EXPECT_EQ(pos->transform().child(0).gameObject().name, "BackgroundImage");
    ASSERT_TRUE(manager->ppeVolumeOBJ);
    EXPECT_EQ(manager->ppeVolumeOBJ->name, "Global Volume");
    EXPECT_EQ(std::count(progressSeen.begin(), progressSeen.end(), "Downloading -bgwallasset [0/0]"), 1)
        << "the bytes are shown while the picture comes";
    EXPECT_EQ(progressSeen.back(), "Loading....");
    EXPECT_TRUE(world.log.errors.empty());
    EXPECT_TRUE(std::filesystem::exists(world.root / "data" / "content" / "background.png"))
        << "kept in the cache";
}

TEST_F(Download, WithoutItsPanelNothingIsDownloadedAndTheMenuStaysHidden) {
    loader("/good");
    start(false);
    run(2);
    EXPECT_FALSE(menu->buttons->activeSelf());
    EXPECT_EQ(logged("Starting download..."), 0);
    EXPECT_EQ(pos->transform().childCount(), 0);
}

TEST_F(Download, TheCacheAnswersAtOnceTheNextTime) {
    loader("/good");
    start();
    ASSERT_TRUE(untilMenu());
    scene().destroy(manager->gameObject());
    run(0.1f);
    // The server has gone quiet; the cached copy is still good.
    serve("/good/background.png", "");
    // The catalogue still states the size and hash of the original picture. The empty body cannot
    // match them, while the file kept from the first round does.
    content::ContentLoader::get().refresh();
    // A new menu and a new parent for the picture make both conditions of untilMenu false again,
    // so the first round's objects cannot satisfy them.
    start();
    ASSERT_TRUE(untilMenu());
    run(0.1f);
    EXPECT_EQ(background()->source, content::ContentSource::Cache);
    EXPECT_FLOAT_EQ(manager->downloadProgress, 1);
}

TEST_F(Download, ThePercentageIsTheFractionInItsShortestForm) {
    loader("");
    start();
    // Set by hand and shown by a direct call, with no frame run since start in which a download
    // could move it. 0.375 is exact in binary, and times 100 it gives 37.5 with no rounding tail.
    manager->downloadProgress = 0.375f;
    manager->refreshSlider();
    EXPECT_EQ(percent->text, "37.5%");
    EXPECT_FLOAT_EQ(bar->value(), 0.375f);
}

struct BadServer : Download, ::testing::WithParamInterface<std::string> {};

TEST_P(BadServer, FallsBackOnWhatShipsAndWritesNothingElsewhere) {
    // Beside the bad answers: a catalogue whose file climbs out of the cache, and one whose
    // file is not what it claims to be.
    serve("/climbs/catalogue.json",
          catalogue({entry("BackgroundImage", "bg", "picture", "../../escape.png", content.servedPicture)}));
    // The size and hash in that entry are right for the picture, which leaves the climbing path as
    // its one flaw.
    serve("/climbs/escape.png", content.servedPicture);
    serve("/tampered/catalogue.json", catalogue(content.entries(content.servedPicture)));
    serve("/tampered/background.png", content.shippedPicture);
    loopback::ClosedPort closed;
    if (GetParam() == "/refused")
        loaderAt(closed.url("/refused"));
    else
        loader(GetParam());
    start();
    ASSERT_TRUE(untilMenu(15)) << "the menu still opens";
    // The source is checked and not the bytes, because under /tampered the server sends the
    // shipped picture itself and the bytes would look right either way.
    EXPECT_EQ(background()->source, content::ContentSource::Shipped);
    EXPECT_FALSE(world.log.warnings.empty()) << "the failure is logged";
    EXPECT_TRUE(world.log.errors.empty());
    EXPECT_TRUE(world.strayFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(world.root / "data" / "content" / "background.png"))
        << "nothing bad is cached";
}

// The /bad- prefixes already spoil the request for the catalogue, while /climbs and /tampered give
// a readable one. The kinds are written out here, so one added to badKinds must be added to this
// list too.
INSTANTIATE_TEST_SUITE_P(Servers, BadServer,
                         ::testing::Values("/refused", "/climbs", "/tampered", "/bad-missing", "/bad-broken",
                                           "/bad-stall", "/bad-to-file", "/bad-cut-short", "/bad-endless",
                                           "/bad-not-json", "/bad-not-object"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique: "/bad-cut-short" becomes
                             // "badcutshort".
                             std::string n = info.param.substr(1);
                             std::erase(n, '-');
                             return n;
                         });

TEST_F(Download, WhatArrivesAfterTheLauncherHasGoneIsDropped) {
    loader("/bad-stall");
    start();
    run(0.2f);
    world.runtime->registerScene(1, "city", [](engine::Scene& s) { s.create("Street"); });
    world.runtime->loadScene(1);
    run(0.1f);
    // Released only after the scene change, so that the answer finds the launcher gone.
    server->released = true;
    ASSERT_TRUE(world.pump([&] { return content::ContentLoader::get().inFlight() == 0; }, 10));
    // A count of zero only shows that the transfers ended; these extra frames let a late
    // continuation run and betray itself.
    run(1.5f);
    EXPECT_EQ(world.runtime->scene().name(), "city");
    EXPECT_EQ(world.runtime->scene().find("BackgroundImage"), nullptr);
    EXPECT_TRUE(world.log.errors.empty());
}

// --- the chain by key ----------------------------------------------------------------------------

struct Chain : OnlineFixture {
    BundleManager* chain = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* wall = nullptr;
    engine::ui::Label* text = nullptr;
    std::vector<std::string> texts;

    void start(const std::function<void(BundleManager&)>& preset = {}) {
        auto& s = scene();
        panel = &hidden(s, "Downloader");
        wall = &s.create("Wall");
        text = &s.create("Loading Text").add<engine::ui::Label>();
        auto& o = s.create("Bundles");
        // Kept inactive until the references and the preset are in place, since activation sets
        // the chain going; a slot filled by the preset must be there when it picks its first load.
        o.setActive(false);
        chain = &o.add<BundleManager>();
        chain->loadingText = engine::Ref<engine::ui::Label>(text);
        chain->_slider = engine::Ref<engine::ui::Slider>(&s.create("Slider").add<engine::ui::Slider>());
        chain->_Poswall = wall->ref();
        chain->DownloaderUI = panel->ref();
        if (preset) preset(*chain);
        o.setActive(true);
    }
    bool untilFilled(double seconds = 10) {
        return world.pump(
            [&] {
                if (texts.empty() || texts.back() != text->text) texts.push_back(text->text);
                // Full slots are not enough: the panel must be hidden as well, which marks the
                // chain as finished.
                return chain->wallpaper && chain->worldFile && chain->postprocess && !panel->activeSelf();
            },
            seconds);
    }
};

TEST_F(Chain, FillsItsThreeSlotsByNameAndPlacesTheWallpaper) {
    serve("/good/catalogue.json", catalogue(content.entries(content.servedPicture)));
    serve("/good/background.png", content.servedPicture);
    serve("/good/volume.json", content.preset);
    serve("/good/world.json", content.world);
    loader("/good");
    start();
    ASSERT_TRUE(untilFilled());
    EXPECT_EQ(chain->wallpaper->source, content::ContentSource::Network);
    EXPECT_EQ(chain->worldFile->name, "ALL");
    EXPECT_EQ(chain->postprocess->name, "Global Volume");
    ASSERT_EQ(wall->transform().childCount(), 1);
    EXPECT_EQ(wall->transform().child(0).gameObject().name, "BackgroundImage");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Downloading..(bgwallpaer) 100%"), texts.end());
    EXPECT_TRUE(world.log.errors.empty());
}

TEST_F(Chain, WithTwoSlotsFilledItGoesStraightToTheVolume) {
    loader("");
    start([](BundleManager& b) {
        // An object with no name or bytes set is enough, as a slot counts as filled once it is not
        // null.
        auto placeholder = std::make_shared<content::ContentObject>();
        b.wallpaper = placeholder;
        b.worldFile = placeholder;
    });
    world.runtime->frame(1.0f / 30);
    EXPECT_NE(text->text.find("Downloading..(ppeEFX)"), std::string::npos) << text->text;
    ASSERT_TRUE(untilFilled());
    EXPECT_EQ(wall->transform().childCount(), 0);
}

TEST_F(Chain, AnObjectOfAnUnexpectedNameIsAFailureRetriedASecondLater) {
    // The key gives a picture named for nothing the chain knows.
    serve("/odd/catalogue.json", catalogue(content.entries(content.servedPicture, "Poster")));
    serve("/odd/background.png", content.servedPicture);
    loader("/odd");
    start();
    run(3.5f);
    // Tries at about 0, 1, 2 and 3 s fit into 3.5 s, hence at most four; the lower bound leaves
    // room for the time the loads take. A try in each frame would give about a hundred.
    const int refused = logged("fills no slot");
    EXPECT_GE(refused, 2);
    EXPECT_LE(refused, 4) << "once a second, not once a frame";
    EXPECT_FALSE(chain->wallpaper);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Chain, AFailedLoadRetriesTheWholeChainEverySecondUntilItWorks) {
    loader("");
    start([](BundleManager& b) { b.ppeKey = "Night Volume"; });  // in no catalogue
    run(2.5f);
    const int failures =
        logged("a load of the chain failed: no content could be loaded for the key 'Night Volume'");
    EXPECT_GE(failures, 2);
    EXPECT_LE(failures, 3);
    EXPECT_TRUE(chain->wallpaper && chain->worldFile) << "the loads that work keep their slots";
    EXPECT_TRUE(panel->activeSelf());
    // Changed on the running component, with no restart: the next try must read the key afresh for
    // the last slot to fill.
    chain->ppeKey = "Global Volume";
    ASSERT_TRUE(untilFilled());
    EXPECT_EQ(chain->wallpaper->source, content::ContentSource::Shipped);
}

}  // namespace
