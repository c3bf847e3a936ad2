/*
 * Runs the content loader against a loopback web server that serves good, damaged, oversized,
 * redirected and stalled files, and checks whether each result came from the network, the cache or
 * the shipped copy. One shared set of content supplies the bytes; its catalogues and files are
 * served by path, and routes of their own handle the replies that must misbehave. A test picks a
 * set by name, which becomes the path in the loader's address, then pumps the world until the load
 * handle is done before reading its result. The last two tests check the catalogue and preset
 * readers without a server.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/render/environment.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/files.hpp"
#include "facilities/content/content_loader.hpp"
#include "facilities/content/post_process_preset.hpp"
#include "facilities/rest/shipped.hpp"
#include "loopback.hpp"

using namespace facilities;
using namespace facilities::content;
namespace fs = std::filesystem;

namespace {

// Goes through a temporary file because the image is saved to a path. The process id in the name
// keeps test processes running side by side from overwriting each other's file.
std::string png(int size, engine::Color c) {
    const fs::path tmp = fs::temp_directory_path() / ("khanpura-png-" + std::to_string(::getpid()) + ".png");
    engine::Image(size, size, c).savePng(tmp.string());
    auto bytes = engine::storage::readFile(tmp);
    fs::remove(tmp);
    return *bytes;
}

// Describes the given bytes truthfully unless a size is passed: -1 stands for their real length. A
// test makes a false promise by passing a wrong size, or by serving other bytes than the ones
// described here. The key doubles as the display name.
std::string entry(const std::string& key, const std::string& id, const std::string& kind,
                  const std::string& file, const std::string& bytes, std::int64_t size = -1) {
    // Doubled braces are how fmt writes a literal brace; the single pairs are the places filled
    // in.
    return fmt::format(R"({{"key": "{}", "id": "{}", "name": "{}", "kind": "{}", "file": "{}", "size": {},
                            "sha256": "{}"}})",
                       key, id, key, kind, file, size < 0 ? static_cast<std::int64_t>(bytes.size()) : size,
                       sha256Hex(bytes));
}

std::string catalogue(std::initializer_list<std::string> entries) {
    std::string list;
    for (auto& e : entries) list += (list.empty() ? "" : ",") + e;
    return R"({"version": 1, "entries": [)" + list + "]}";
}

/// What ships (a small blue picture) and what the operator serves (a larger red one), with
/// the post-processing preset and the world document beside them.
struct Content {
    // The widths tell the two pictures apart in the tests: 8 means the shipped copy was used, 16
    // the served one.
    std::string shippedPicture = png(8, {0, 0, 1, 1});
    std::string servedPicture = png(16, {1, 0, 0, 1});
    std::string preset =
        R"({"priority": 2, "colorAdjustments": {"postExposure": 0.25, "colorFilter": "#ffe0c0"},
                            "bloom": {"intensity": 0.9}})";
    std::string world = R"({"greeting": "Welcome to Khanpura"})";
    // Large enough to be sent in several pieces: 64 KiB of padding plus 11 characters of JSON
    // around it, 65547 bytes.
    std::string slowDocument = "{\"pad\": \"" + std::string(64 * 1024, 'x') + "\"}";
    // Built from the members above, so it has to be declared after them. It has no "Slow" entry,
    // so that document has no shipped copy to fall back on.
    std::string shippedCatalogue =
        catalogue({entry("BackgroundImage", "bg", "picture", "background.png", shippedPicture),
                   entry("Global Volume", "volume", "post-processing", "volume.json", preset),
                   entry("ALL", "world", "document", "world.json", world)});
    std::vector<ShippedFile> shipped = {{"content/catalogue.json", shippedCatalogue},
                                        {"content/background.png", shippedPicture},
                                        {"content/volume.json", preset},
                                        {"content/world.json", world}};
    /// Served files by path.
    std::map<std::string, std::string> served;

    Content() {
        // The preset and the world document match the shipped ones; the picture differs. The slow
        // document is listed here but not put in the map, because a route of its own sends it.
        const std::string good =
            catalogue({entry("BackgroundImage", "bg", "picture", "background.png", servedPicture),
                       entry("Global Volume", "volume", "post-processing", "volume.json", preset),
                       entry("ALL", "world", "document", "world.json", world),
                       entry("Slow", "slow", "document", "slow.json", slowDocument)});
        served["/good/catalogue.json"] = good;
        served["/good/background.png"] = servedPicture;
        served["/good/volume.json"] = preset;
        served["/good/world.json"] = world;
        // Each of these sets promises the served picture and delivers something else.
        const std::string promise =
            catalogue({entry("BackgroundImage", "bg", "picture", "background.png", servedPicture)});
        // Several of these have no picture in the map: four get theirs from special routes, and
        // "no-file" has none at all, so its picture is answered with 404.
        for (auto set :
             {"wrong-sum", "cut-short", "no-file", "too-long", "server-error", "to-file", "endless"})
            served[fmt::format("/{}/catalogue.json", set)] = promise;
        std::string tampered = servedPicture;
        // Flipping bits in one middle byte keeps the length as promised, so the size check passes
        // and the checksum has to catch it.
        tampered[tampered.size() / 2] ^= 0x55;
        served["/wrong-sum/background.png"] = tampered;
        served["/too-long/background.png"] = servedPicture + std::string(4096, '\0');
        const std::string garbage = "MZ this is not a picture at all";
        // Here size and checksum are true for the bytes served, so the file passes both and the
        // failure is left to the picture decoder.
        served["/not-png/catalogue.json"] =
            catalogue({entry("BackgroundImage", "bg", "picture", "background.png", garbage)});
        served["/not-png/background.png"] = garbage;
        served["/climb/catalogue.json"] =
            catalogue({entry("BackgroundImage", "bg", "picture", "../../escape.png", servedPicture)});
        served["/climb/../../escape.png"] = servedPicture;
        served["/not-json/catalogue.json"] = "<html>Under construction</html>";
        // The entry claims 2 to the power 40 bytes for a small picture, so it has to be refused on
        // the catalogue's word, before any download.
        served["/huge-entry/catalogue.json"] = catalogue(
            {entry("BackgroundImage", "bg", "picture", "background.png", servedPicture, 1ll << 40)});
    }
};

// Built on first use and shared by the tests and the route handlers, some of which keep references
// into it while they send. Treat it as read-only, since a change would carry over into later
// tests.
Content& fixture() {
    static Content c;
    return c;
}

// The server tries its handlers in the order they were registered, so the particular paths come
// before the catch-all at the end.
void routes(httplib::Server& s, loopback::Server& self) {
    s.Get("/cut-short/background.png", [](const httplib::Request&, httplib::Response& r) {
        const std::string& pic = fixture().servedPicture;
        // Announces the full length, sends half and then returns false, which breaks the transfer
        // off. The client sees a reply shorter than its header promised.
        r.set_content_provider(pic.size(), "image/png",
                               [&pic](size_t offset, size_t, httplib::DataSink& sink) {
                                   if (offset > 0) return false;
                                   sink.write(pic.data(), pic.size() / 2);
                                   return false;
                               });
    });
    s.Get("/server-error/background.png", [](const httplib::Request&, httplib::Response& r) {
        r.status = 500;
        r.set_content("{\"error\": true}", "application/json");
    });
    s.Get("/to-file/background.png", [](const httplib::Request&, httplib::Response& r) {
        r.status = 302;
        r.set_header("Location", "file:///etc/passwd");
    });
    s.Get("/endless/background.png", [&self](const httplib::Request&, httplib::Response& r) {
        // Chunked, so no length is announced and the client has to stop by its own count. The
        // stream ends when the server is released or after 64 MiB, so a client that kept reading
        // would not hang the test run.
        r.set_chunked_content_provider("image/png", [&self](size_t offset, httplib::DataSink& sink) {
            static const std::string block(16 * 1024, 'x');
            if (self.released || offset > (64u << 20)) return false;
            sink.write(block.data(), block.size());
            return true;
        });
    });
    // Holds back the catalogue itself, so the loader is kept waiting at its first request.
    s.Get("/stall/catalogue.json", [&self](const httplib::Request&, httplib::Response& r) {
        self.stall();
        r.set_content("{}", "application/json");
    });
    s.Get("/good/slow.json", [&self](const httplib::Request&, httplib::Response& r) {
        const std::string& doc = fixture().slowDocument;
        r.set_content_provider(doc.size(), "application/json",
                               [&doc, &self](size_t offset, size_t, httplib::DataSink& sink) {
                                   // The last piece is cut to what remains: 65547 bytes make eight
                                   // pieces of 8192 and one of 11. The pause before each piece
                                   // gives the test frames in which the download is partly done.
                                   const size_t n = std::min<size_t>(8 * 1024, doc.size() - offset);
                                   self.stall(0.03);
                                   sink.write(doc.data() + offset, n);
                                   return true;
                               });
    });
    s.Get(R"(/.*)", [&self](const httplib::Request& q, httplib::Response& r) {
        auto it = fixture().served.find(q.path);
        if (it == fixture().served.end()) {
            r.status = 404;
            return;
        }
        // Counts pictures and the world document but not catalogues, so fetching a catalogue again
        // does not disturb a test that counts file downloads. Paths answered with 404 have already
        // returned.
        if (q.path.ends_with(".png") || q.path.ends_with("world.json")) ++self.hits;
        r.set_content(it->second, "application/octet-stream");
    });
}

struct Loader : ::testing::Test {
    loopback::World world;
    loopback::Server server{routes};

    // The shipped files are set outside the fixture and would outlast it, so TearDown empties them
    // again.
    void SetUp() override { setShippedFiles(fixture().shipped); }
    void TearDown() override { setShippedFiles({}); }

    // An empty name leaves the address unset, which is the shipped-only case. Otherwise
    // "wrong-sum", for example, becomes the path /wrong-sum on the loopback server.
    ContentOptions options(const std::string& set) {
        ContentOptions o;
        if (!set.empty()) o.address = server.url("/" + set);
        o.connectTimeoutSeconds = 2;
        // Only the stalling server is meant to run out of time.
        o.totalTimeoutSeconds = set == "stall" ? 1 : 10;
        return o;
    }
    /// A loader of its own for each address (the runtime keeps one of each kind installed).
    std::unique_ptr<ContentLoader> loader(const std::string& set) {
        return std::make_unique<ContentLoader>(*world.runtime, options(set));
    }
    // Taking the handle by value is enough: copies refer to the same load, and several tests
    // finish one copy and then read the other.
    LoadHandle finish(LoadHandle h) {
        EXPECT_TRUE(world.pump([&] { return h.isDone(); }));
        return h;
    }
    fs::path cached(const std::string& file) const { return world.root / "data" / "content" / file; }
};

}  // namespace

TEST_F(Loader, WithNoAddressTheShippedCopyLoadsAndNothingIsWritten) {
    auto l = loader("");
    auto h = finish(l->load("BackgroundImage"));
    ASSERT_TRUE(h.succeeded()) << h.error();
    EXPECT_EQ(h.result()->source, ContentSource::Shipped);
    EXPECT_EQ(h.result()->name, "BackgroundImage");
    EXPECT_EQ(h.result()->picture.width, 8);
    EXPECT_FLOAT_EQ(h.percentComplete(), 1);
    // An empty data folder shows that the shipped copy was read in place and not put into the
    // cache.
    EXPECT_TRUE(fs::is_empty(world.root / "data"));
    EXPECT_EQ(server.hits, 0);
}

TEST_F(Loader, DownloadsAreCheckedCachedAndThenServedFromTheCache) {
    {
        // The block ends this loader before the offline one is made, so what the second finds must
        // come from the files on disk.
        auto l = loader("good");
        auto h = finish(l->load("BackgroundImage"));
        ASSERT_TRUE(h.succeeded()) << h.error();
        EXPECT_EQ(h.result()->source, ContentSource::Network);
        EXPECT_EQ(h.result()->picture.width, 16);
        const auto status = h.downloadStatus();
        EXPECT_EQ(status.totalBytes, static_cast<std::int64_t>(fixture().servedPicture.size()));
        EXPECT_EQ(status.downloadedBytes, status.totalBytes);
        EXPECT_TRUE(fs::exists(cached("background.png")));
        EXPECT_TRUE(fs::exists(cached("catalogue.json")));

        // The same loader again: from the cache, with the progress full at once.
        auto again = finish(l->load("BackgroundImage"));
        EXPECT_EQ(again.result()->source, ContentSource::Cache);
        // Still one request for the picture after two loads, so the second did not go to the
        // server.
        EXPECT_EQ(server.hits, 1);
    }
    // The operator's server is down: the cached catalogue and file stand in.
    loopback::ClosedPort closed;
    // The same set name at a port nobody listens on. The cache folder belongs to the world, so
    // this loader sees what the first one stored.
    ContentOptions o = options("good");
    o.address = closed.url("/good");
    ContentLoader offline(*world.runtime, o);
    auto h = finish(offline.load("BackgroundImage"));
    ASSERT_TRUE(h.succeeded());
    EXPECT_EQ(h.result()->source, ContentSource::Cache);
    EXPECT_EQ(h.result()->picture.width, 16);
    EXPECT_TRUE(world.log.logged("using the cached catalogue"));
    // What the cache never had comes from the shipped copy.
    auto world2 = finish(offline.load("ALL"));
    // The cached catalogue lists this document, but it was not downloaded before the server went
    // away, so the shipped file is used.
    ASSERT_TRUE(world2.succeeded());
    EXPECT_EQ(world2.result()->source, ContentSource::Shipped);
}

TEST_F(Loader, BadAddressesAndBadFilesFallBackOnTheShippedCopy) {
    loopback::ClosedPort closed;
    // Pairs each set with a fragment of the warning it must cause, so a case cannot pass by
    // failing for another reason. A third value replaces the address where the fault is the
    // connection itself.
    const struct {
        std::string set;
        std::string logged;
        std::string address = {};  // in place of the set's own
    } cases[] = {
        {"wrong-sum", "checksum does not match"},
        {"server-error", "answered 500"},
        {"to-file", "refused a redirect"},
        {"endless", "longer than"},
        {"refused", "Failed to connect", closed.url("/refused")},
        {"cut-short", "GET"},
        {"no-file", "answered 404"},
        {"too-long", "longer than"},
        {"not-png", "picture is unreadable"},
        {"climb", "not a plain name"},
        {"not-json", "catalogue is unreadable"},
        {"huge-entry", "outside 1.."},
        {"stall", "timed out"},
        {"nowhere", "answered 404"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Otherwise a warning from an earlier case, such as another "longer than", could satisfy
        // this one.
        world.log.warnings.clear();
        ContentOptions o = options(c.set);
        if (!c.address.empty()) o.address = c.address;
        ContentLoader l(*world.runtime, o);
        auto h = finish(l.load("BackgroundImage"));
        ASSERT_TRUE(h.succeeded()) << h.error();
        EXPECT_EQ(h.result()->source, ContentSource::Shipped);
        EXPECT_EQ(h.result()->picture.width, 8);
        EXPECT_TRUE(world.log.logged(c.logged))
            << (world.log.warnings.empty() ? "" : world.log.warnings.front());
        // A rejected file must not reach the cache. The cases share one data folder, so a file
        // kept here would also feed the cases after it.
        EXPECT_FALSE(fs::exists(cached("background.png")));
        EXPECT_TRUE(world.log.errors.empty());
    }
    EXPECT_TRUE(world.strayFiles().empty());
    // Where the climbing name would have landed: two levels up from data/content is the world's
    // root.
    EXPECT_FALSE(fs::exists(world.root / "escape.png"));
}

TEST_F(Loader, ReportsByteProgressWhileADownloadRuns) {
    auto l = loader("good");
    auto h = l->load("Slow");
    // Stays at -1 unless some frame sees a value strictly between 0 and 1, so progress that jumps
    // straight from nothing to complete fails the check below.
    float seenBetween = -1;
    ASSERT_TRUE(world.pump([&] {
        const float p = h.percentComplete();
        if (p > 0 && p < 1) seenBetween = p;
        return h.isDone();
    }));
    ASSERT_TRUE(h.succeeded()) << h.error();
    EXPECT_GT(seenBetween, 0);
    EXPECT_EQ(h.downloadStatus().totalBytes, static_cast<std::int64_t>(fixture().slowDocument.size()));
}

TEST_F(Loader, InstantiatesByReferenceUnderAParent) {
    auto l = loader("good");
    auto& scene = world.runtime->scene();
    auto& parent = scene.create("Pos");
    // A reference names the entry's id, "volume", whereas load() takes its key. The placed object
    // carries the display name, "Global Volume".
    auto volume = finish(l->instantiate({"volume"}, parent));
    ASSERT_TRUE(volume.succeeded());
    auto placed = volume.instance();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->name, "Global Volume");
    EXPECT_EQ(placed->transform().parent(), &parent.transform());
    auto* v = placed->get<engine::PostProcessVolume>();
    ASSERT_NE(v, nullptr);
    // These are the values written in the preset document, so they show that it was parsed and
    // applied to the component.
    EXPECT_FLOAT_EQ(v->priority, 2);
    EXPECT_FLOAT_EQ(v->colorAdjustments.postExposure, 0.25f);
    EXPECT_FLOAT_EQ(v->bloom.intensity, 0.9f);

    auto picture = finish(l->instantiate({"bg"}, parent));
    // A picture is placed as an object whose component holds the texture; 16 wide means it came
    // from the served file.
    auto* inst = picture.instance()->get<ContentInstance>();
    ASSERT_NE(inst, nullptr);
    ASSERT_TRUE(inst->texture);
    EXPECT_EQ(inst->texture->width(), 16);

    // A parent that goes before the content arrives gets nothing placed under it.
    auto& doomed = scene.create("Doomed");
    // The parent goes before any frame is pumped. The load itself still succeeds, and only the
    // placing is dropped.
    auto late = l->instantiate({"world"}, doomed);
    scene.destroy(doomed);
    finish(late);
    EXPECT_TRUE(late.succeeded());
    EXPECT_FALSE(late.instance());
}

TEST_F(Loader, CompletionsGoOnlyToLiveOwnersAndUnknownKeysFailPolitely) {
    auto l = loader("good");
    auto& scene = world.runtime->scene();
    auto& holder = scene.create("BundleManager");
    auto& owner = holder.add<engine::Component>();
    int heard = 0;
    auto h = l->load("ALL");
    h.onCompleted(&owner, [&](const LoadHandle&) { ++heard; });
    // Destroyed with the load still out. The extra frames after it finishes leave room for a late
    // completion, which would raise the count.
    scene.destroy(holder);
    finish(h);
    world.settle();
    EXPECT_EQ(heard, 0);

    auto& keeper = scene.create("Keeper").add<engine::Component>();
    auto unknown = l->load("Nonsense");
    std::string why;
    // A failure reaches the completion just as a success does, and the error text names the key
    // that was asked for.
    unknown.onCompleted(&keeper, [&](const LoadHandle& done) {
        ++heard;
        why = done.error();
    });
    finish(unknown);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(unknown.status(), LoadStatus::Failed);
    EXPECT_FALSE(unknown.result());
    EXPECT_NE(why.find("Nonsense"), std::string::npos);
    EXPECT_TRUE(world.log.logged("Nonsense"));

    // A load let go while its server stalls ends at once, and says nothing.
    {
        auto stalled = loader("stall");
        auto h = stalled->load("BackgroundImage");
        h.onCompleted(&keeper, [&](const LoadHandle&) { ++heard; });
        // A few frames let the request get under way, so the release interrupts a waiting transfer
        // and not a load that has yet to start.
        world.settle(2);
        const auto started = std::chrono::steady_clock::now();
        h.release();
        EXPECT_FALSE(h.valid());
        ASSERT_TRUE(world.pump([&] { return stalled->inFlight() == 0; }));
        // The stalling set times out after one second, so ending within half a second shows that
        // the release stopped the transfer.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
        world.settle();
        EXPECT_EQ(heard, 1);
    }

    // The loader carries on, and a completion asked for after the end still comes, a frame later.
    auto next = finish(l->load("ALL"));
    EXPECT_TRUE(next.succeeded());
    // Registering on a finished load does not call back from inside the registration: the count is
    // still 1 right after it and becomes 2 once frames have run.
    next.onCompleted(&keeper, [&](const LoadHandle&) { ++heard; });
    EXPECT_EQ(heard, 1);
    world.settle(2);
    EXPECT_EQ(heard, 2);
}

TEST(Catalogue, RefusesEntriesThatCouldNotBeTrusted) {
    // Has the shape of a SHA-256 digest, 64 hexadecimal digits. The reader sees no file bytes
    // here, so the value needs to match nothing.
    const std::string sum(64, 'a');
    auto one = [&](const std::string& file, const std::string& kind, long long size, const std::string& sha) {
        return fmt::format(
            R"({{"entries": [{{"key": "k", "kind": "{}", "file": "{}", "size": {}, "sha256": "{}"}}]}})",
            kind, file, size, sha);
    };
    // The first entry is acceptable, and most of the others spoil one field of it, so a refusal
    // points to that field. The four backslashes become two in the JSON text and one in the file
    // name. The final cases break the shape of the document itself.
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {one("background.png", "picture", 10, sum), true},
        {one("../background.png", "picture", 10, sum), false},
        {one("/etc/passwd", "picture", 10, sum), false},
        {one("sub/background.png", "picture", 10, sum), false},
        {one(".hidden", "picture", 10, sum), false},
        {one("back\\\\ground.png", "picture", 10, sum), false},
        {one("game.so", "library", 10, sum), false},
        {one("background.png", "picture", 0, sum), false},
        {one("background.png", "picture", 1ll << 40, sum), false},
        {one("background.png", "picture", 10, "abc"), false},
        {one("background.png", "picture", 10, std::string(64, 'G')), false},
        {R"({"entries": [{"key": "", "kind": "picture", "file": "a.png", "size": 1, "sha256": ")" + sum +
             "\"}]}",
         false},
        {R"({"entries": {}})", false},
        {"[]", false},
        {"", false},
    };
    for (auto& c : cases) {
        std::string why;
        // The limit passed is 1 MiB, so 10 bytes fit while 0 and 2 to the power 40 fall outside.
        EXPECT_EQ(readCatalogue(c.text, 1 << 20, &why).has_value(), c.ok) << c.text << " " << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty());
        }
    }
    // The published digest of "abc" checks the hash function independently; the loader tests
    // compute their expected sums with that same function and would not notice a consistent error.
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Preset, ChecksRangesAndColours) {
    // An empty object is valid, so fields may be left out, and colour digits may mix upper and
    // lower case. The refused texts hold a number out of range, a colour by name, a string in
    // place of a number, and text that is not JSON.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {R"({})", true},
        {R"({"weight": 0.5, "bloom": {"tint": "#FFaa00"}})", true},
        {R"({"weight": 2})", false},
        {R"({"colorAdjustments": {"saturation": -101}})", false},
        {R"({"colorAdjustments": {"colorFilter": "orange"}})", false},
        {R"({"bloom": {"threshold": -1}})", false},
        {R"({"bloom": {"intensity": "lots"}})", false},
        {"not json", false},
    };
    for (auto& c : cases) EXPECT_EQ(readPostProcessPreset(c.text).has_value(), c.ok) << c.text;
    engine::PostProcessVolume v;
    // Applied to a volume with its default settings, so the colour and the switched-off bloom
    // checked below come from the preset.
    readPostProcessPreset(R"({"colorAdjustments": {"colorFilter": "#ff8000"}, "bloom": {"active": false}})")
        ->applyTo(v);
    EXPECT_EQ(v.colorAdjustments.colorFilter, engine::Color::hex(0xff8000));
    EXPECT_FALSE(v.bloom.active);
}
