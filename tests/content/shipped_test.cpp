/*
 * Checks the content that ships with the game from two sides. One test reads the shipped files
 * directly and compares them with their catalogue; the other asks for settings and content through
 * the REST client and the content loader, as a running game does. Those requests finish while
 * frames run, so that test steps a runtime until all have answered or a time limit passes. Both
 * use the same three keys.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "content/shipped/shipped_content.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/content/catalogue.hpp"
#include "facilities/content/content_loader.hpp"
#include "facilities/rest/rest_client.hpp"
#include "support/log_capture.hpp"

namespace loader = facilities::content;
using facilities::shippedFile;

namespace {
struct Settings {
    std::string News, Version;
    bool cancelable = false;
    // The quoted names are the JSON keys and must match the settings document exactly.
    void fields(engine::Fields& f) {
        f.field("News", News);
        f.field("Version", Version);
        f.field("cancelable", cancelable);
    }
};
}  // namespace

TEST(Shipped, EveryCatalogueEntryShipsAndChecksOut) {
    // Has to come first, because shippedFile looks in the set installed here.
    facilities::setShippedFiles(content::shippedFiles());
    auto catalogueText = shippedFile("content/catalogue.json");
    ASSERT_TRUE(catalogueText);
    std::string why;
    auto catalogue = loader::readCatalogue(*catalogueText, 32 << 20, &why);
    ASSERT_TRUE(catalogue) << why;
    for (const char* key : {"BackgroundImage", "Global Volume", "ALL"})
        ASSERT_TRUE(catalogue->byKey(key)) << key;
    for (auto& e : catalogue->entries) {
        auto bytes = shippedFile("content/" + e.file);
        ASSERT_TRUE(bytes) << e.file;
        EXPECT_EQ(static_cast<std::int64_t>(bytes->size()), e.size) << e.file;
        // A file edited without changing its length passes the size check and is caught here.
        EXPECT_EQ(loader::sha256Hex(*bytes), e.sha256) << e.file << ": run make_shipped again";
    }
}

// A fresh machine with no network and no operator address gets its settings and every piece of
// content from what ships, and writes nothing.
TEST(Shipped, AnOfflineMachineGetsSettingsAndContent) {
    LogCapture log;
    // The process id keeps test processes running side by side out of each other's folder.
    const auto data =
        std::filesystem::temp_directory_path() / ("khanpura-shipped-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run may exist.
    std::filesystem::remove_all(data);
    {
        engine::Runtime runtime({1, data});
        runtime.newEmptyScene("Launcher");
        content::installOnline(runtime);

        std::optional<Settings> settings;
        facilities::rest::RestClient::get()
            .getJson<Settings>(content::settingsAddress() + "/.json", nullptr)
            .then([&](Settings& s) { settings = s; });
        std::vector<loader::LoadHandle> loads;
        for (const char* key : {"BackgroundImage", "Global Volume", "ALL"})
            loads.push_back(loader::ContentLoader::get().load(key));
        // A limit in real time: a request that never answers ends in a failed check below, not a
        // hang.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto done = [&] {
            for (auto& l : loads)
                if (!l.isDone()) return false;
            return settings.has_value();
        };
        while (!done() && std::chrono::steady_clock::now() < until) {
            runtime.frame(1.0f / 30);
            // Gives work on other threads time to finish between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->Version, content::gameVersion());  // so an offline player is never told to update
        EXPECT_FALSE(settings->News.empty());
        for (auto& l : loads) {
            ASSERT_TRUE(l.succeeded()) << l.error();
            EXPECT_EQ(l.result()->source, loader::ContentSource::Shipped);
        }
        // Handles keep the order of the keys, so the first is BackgroundImage. Its width shows
        // that the picture was really decoded.
        EXPECT_EQ(loads[0].result()->picture.width, 1280);
        EXPECT_TRUE(log.errors.empty());
    }
    // The runtime was destroyed at the end of the block above, so anything it wrote while shutting
    // down would be seen too.
    EXPECT_FALSE(std::filesystem::exists(data / "content"));
    std::filesystem::remove_all(data);
}
