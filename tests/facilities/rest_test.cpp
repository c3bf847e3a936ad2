/*
 * Sends real requests to a server on the loopback address and checks what the client hands back: a
 * filled record, or an error with its kind and status. A request goes out through getJson, its
 * answer is delivered while frames are run, and the then or fail handler stores it for the test to
 * look at. A test therefore has to pump the world before it can expect an answer. Further tests
 * cover owners that are gone, cancelling, shutdown, files shipped with the game, and which links
 * may be opened or reached.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/scene/background_work.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/rest/open_link.hpp"
#include "facilities/rest/rest_client.hpp"
#include "facilities/rest/shipped.hpp"
#include "loopback.hpp"

using namespace facilities;
using rest::ErrorKind;

namespace {

// The shape of the operator's settings document, as the launcher reads it.
struct Settings {
    // A name absent from the document leaves its member at the default given here, and a name not
    // listed in fields, such as Extra, is passed over.
    std::string Description, News, Url, Version;
    bool cancelable = false;
    std::string BannerAdID;
    void fields(engine::Fields& f) {
        f.field("Description", Description);
        f.field("News", News);
        f.field("Url", Url);
        f.field("Version", Version);
        f.field("cancelable", cancelable);
        f.field("BannerAdID", BannerAdID);
    }
};

void routes(httplib::Server& s, loopback::Server& self) {
    loopback::badRoutes(s, self);
    s.Get("/news/.json", [&self](const httplib::Request&, httplib::Response& r) {
        ++self.hits;
        r.set_content(R"({"Description": "Bug fixes", "News": "The river festival is on!", "Version": "1.0",
                          "cancelable": true, "Extra": [1, 2]})",
                      "application/json");
    });
    s.Get("/forced/.json", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(
            R"({"Description": "A new town", "Url": "https://example.org/store", "Version": "1.10"})",
            "application/json");
    });
    s.Get("/moved", [&self](const httplib::Request&, httplib::Response& r) {
        r.status = 302;
        // The address is worked out when a request comes in, because the port is not yet known
        // while routes are being registered.
        r.set_header("Location", self.url("/news/.json"));
    });
    s.Get("/slow", [&self](const httplib::Request&, httplib::Response& r) {
        // Long enough for a test to act while the request is out, yet well inside the one-second
        // limit.
        self.stall(0.3);
        r.set_content(R"({"News": "late"})", "application/json");
    });
}

// The client belongs to the runtime and is only referred to here, so it must not be used once
// world.runtime is reset. World is declared first because the client is installed into its
// runtime.
struct Rest : ::testing::Test {
    loopback::World world;
    loopback::Server server{routes};
    rest::RestClient& client = rest::RestClient::install(*world.runtime, fastLimits());

    static rest::RequestOptions fastLimits() {
        rest::RequestOptions o;
        o.connectTimeoutSeconds = 2;
        o.totalTimeoutSeconds = 1;
        // The endless route sends 10 bytes and then blocks of 16 KiB, so its fourth block brings
        // the total to 65546 bytes and passes this limit of 65536.
        o.maxBytes = 64 * 1024;
        return o;
    }
    /// GETs the settings document and waits for its answer.
    std::pair<std::optional<Settings>, std::optional<rest::Error>> read(const std::string& address,
                                                                        double totalSeconds = 1) {
        std::optional<Settings> value;
        std::optional<rest::Error> error;
        auto limits = fastLimits();
        limits.totalTimeoutSeconds = totalSeconds;
        client.getJson<Settings>(address, nullptr, limits)
            .then([&](Settings& s) { value = s; })
            .fail([&](const rest::Error& e) { error = e; });
        // Either handler ends the wait. EXPECT is used because ASSERT cannot appear in a function
        // that returns a value.
        EXPECT_TRUE(world.pump([&] { return value || error; }));
        return {value, error};
    }
};

}  // namespace

TEST_F(Rest, ReadsTheDocumentIntoARecordOnTheMainLoop) {
    std::thread::id ranOn;
    std::optional<Settings> got;
    auto promise = client.getJson<Settings>(server.url("/news/.json"), nullptr);
    promise.then([&](Settings& s) {
        ranOn = std::this_thread::get_id();
        got = s;
    });
    // No frame has run yet, so even a quick server cannot have settled the promise.
    EXPECT_FALSE(promise.settled());
    ASSERT_TRUE(world.pump([&] { return got.has_value(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(got->News, "The river festival is on!");
    EXPECT_EQ(got->Version, "1.0");
    EXPECT_TRUE(got->cancelable);
    EXPECT_EQ(got->Url, "");  // absent: left empty

    // A forced update: no "cancelable", so it reads false, and the version differs as text.
    auto [forced, error] = read(server.url("/forced/.json"));
    // The message is read only if the check fails, which is when the error is the one that is set.
    ASSERT_TRUE(forced) << error->message;
    EXPECT_FALSE(forced->cancelable);
    EXPECT_EQ(forced->Version, "1.10");
    EXPECT_EQ(forced->Url, "https://example.org/store");

    // Asking after the answer has arrived still hears it, at once.
    bool late = false;
    promise.then([&](Settings&) { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(Rest, BadAnswersBreakThePromiseWithTheirReason) {
    // Has to live through the loop, as it keeps the port taken and refusing.
    loopback::ClosedPort closed;
    // A zero status means that it is not compared. A redirect to a file address is refused with
    // the 302 still reported.
    const struct {
        std::string address;
        ErrorKind kind;
        long status;
    } cases[] = {
        {server.url("/missing"), ErrorKind::Status, 404},
        {server.url("/broken"), ErrorKind::Status, 500},
        {server.url("/stall"), ErrorKind::Timeout, 0},
        {server.url("/to-file"), ErrorKind::BadAddress, 302},
        {server.url("/cut-short"), ErrorKind::CutShort, 200},
        {server.url("/endless"), ErrorKind::TooLarge, 200},
        {server.url("/not-json"), ErrorKind::NotJson, 0},
        {server.url("/not-object"), ErrorKind::NotJson, 0},
        {closed.url("/x"), ErrorKind::Unreachable, 0},
        {"file:///etc/passwd", ErrorKind::BadAddress, 0},
        {"ftp://127.0.0.1/settings.json", ErrorKind::BadAddress, 0},
        {"not an address", ErrorKind::BadAddress, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto started = std::chrono::steady_clock::now();
        // Only the stall waits for its time-out; the others get time to spare on a busy machine.
        const bool stall = c.kind == ErrorKind::Timeout;
        auto [value, error] = read(c.address, stall ? 1 : 10);
        ASSERT_FALSE(value);
        ASSERT_TRUE(error);
        // Comparing names makes a failure print readable words, and the std::string makes it a
        // comparison of text.
        EXPECT_EQ(rest::kindName(error->kind), std::string(rest::kindName(c.kind))) << error->message;
        if (c.status) {
            EXPECT_EQ(error->status, c.status);
        }
        EXPECT_NE(error->message.find(c.address), std::string::npos) << error->message;
        // The stall ends at the total time-out, not at the server's leisure.
        if (stall) {
            // The server would hold on for 10 seconds and the client's limit is 1, so a bound of 3
            // tells the two apart with time to spare.
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        }
    }
    EXPECT_TRUE(world.strayFiles().empty());
}

TEST_F(Rest, FollowsRedirectsWithinTheWeb) {
    auto [value, error] = read(server.url("/moved"));
    ASSERT_TRUE(value) << error->message;
    EXPECT_EQ(value->Description, "Bug fixes");
}

TEST_F(Rest, AnAnswerForAGoneOwnerIsDropped) {
    auto& scene = world.runtime->scene();
    auto& holder = scene.create("NewUpdateUI");
    auto& owner = holder.add<engine::Component>();
    bool called = false;
    client.getJson<Settings>(server.url("/slow"), &owner)
        .then([&](Settings&) { called = true; })
        .fail([&](const rest::Error&) { called = true; });
    // The scene goes while the request is out.
    scene.destroy(holder);
    // One frame carries out the destruction while the server still holds the answer back.
    world.settle(1);
    ASSERT_TRUE(world.pump([&] { return client.inFlight() == 0; }));
    // A handler call could still come after the request is over, so a few more frames give it the
    // chance to show up.
    world.settle();
    EXPECT_FALSE(called);

    // A cancelled promise is dropped the same way.
    auto p = client.getJson<Settings>(server.url("/slow"), nullptr);
    p.then([&](Settings&) { called = true; });
    p.cancel();
    ASSERT_TRUE(world.pump([&] { return client.inFlight() == 0; }));
    world.settle();
    EXPECT_FALSE(called);
}

TEST_F(Rest, ARequestIsBackgroundWorkUntilItsAnswerIsHandedOn) {
    // The count covers the whole program, so the test compares against what was there before.
    const int before = engine::BackgroundWork::underWay();
    bool answered = false;
    client.getJson<Settings>(server.url("/slow"), nullptr).then([&](Settings&) { answered = true; });
    EXPECT_EQ(engine::BackgroundWork::underWay(), before + 1);
    // Once nothing is under way the answer is already with the main loop.
    ASSERT_TRUE(world.pump([&] { return engine::BackgroundWork::underWay() == before; }));
    world.settle(1);
    EXPECT_TRUE(answered);
}

TEST_F(Rest, ShippedAddressesReadFilesThatShipWithTheGame) {
    static const std::string doc = R"({"News": "Offline news", "Version": "1.0"})";
    const ShippedFile files[] = {{"settings/.json", doc}};
    setShippedFiles(files);
    EXPECT_TRUE(rest::canReach("shipped:settings/.json"));
    auto [value, error] = read("shipped:settings/.json");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->News, "Offline news");

    // A shipped name that is not in the list fails through the same promise, with a kind of its
    // own.
    auto [none, missing] = read("shipped:elsewhere/.json");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind, ErrorKind::Missing);
    // The list is not tied to this test, so it is emptied to keep these files out of later ones.
    setShippedFiles({});
}

TEST_F(Rest, ShuttingDownDuringAStallIsQuickAndSilent) {
    bool called = false;
    auto opts = fastLimits();
    // With 30 seconds allowed here and 10 on the server's side, a quick end can only come from the
    // runtime going away.
    opts.totalTimeoutSeconds = 30;
    client.getJson<Settings>(server.url("/stall"), nullptr, opts).then([&](Settings&) { called = true; });
    // Gives the request time to get under way before the shutdown.
    world.settle(3);
    const auto started = std::chrono::steady_clock::now();
    world.runtime.reset();  // the client goes with its runtime
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_FALSE(called);
}

TEST(RestLinks, OnlyWebLinksMayBeOpened) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/store/khanpura", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"sms:+100", false},
        {"https://", false},
        {"", false},
        {"example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\";rm -rf ~;\"", false},
        {"https://example.org/`reboot`", false},
        {"https://example.org/\n", false},
    };
    LogCapture log;
    std::vector<std::string> opened;
    rest::setLinkOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    for (auto& c : cases) {
        EXPECT_EQ(rest::isWebLink(c.url), c.ok) << c.url;
        EXPECT_EQ(rest::openWebLink(c.url), c.ok) << c.url;
    }
    // The handler refers to the local list, so it has to be taken out before that list goes.
    rest::setLinkOpener(nullptr);
    // Only the good ones reached the opener, each as it was given.
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened.front(), "https://example.org/store/khanpura");
    EXPECT_TRUE(log.logged("refused to open"));
}

TEST(RestReach, LoopbackAndShippedAreAlwaysReachable) {
    EXPECT_TRUE(rest::canReach("http://127.0.0.1:9/x"));
    EXPECT_TRUE(rest::canReach("http://localhost/x"));
    EXPECT_TRUE(rest::canReach("shipped:settings/.json"));
    EXPECT_FALSE(rest::canReach("file:///etc/passwd"));
    // An outside address depends on the machine's network, so the test asks for agreement and not
    // for a fixed answer.
    EXPECT_EQ(rest::canReach("https://example.org/"), rest::networkReachable());
}
