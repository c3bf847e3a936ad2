#pragma once
// The launcher's online pieces over a real HTTP server on loopback: a runtime with the REST
// client and the content loader (short time-outs), shipped files to fall back on, the bad answers
// every test shares, and helpers to serve documents and catalogues.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/files.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "facilities/content/catalogue.hpp"
#include "facilities/content/content_loader.hpp"
#include "facilities/loopback.hpp"
#include "facilities/rest/rest_client.hpp"
#include "facilities/rest/shipped.hpp"
#include "game/interface/launcher/launcher.hpp"
#include "game/interface/panels/fade_background.hpp"

namespace online {

/// A PNG of one colour.
inline std::string png(int size, engine::Color c) {
    static int n = 0;
    const auto tmp = std::filesystem::temp_directory_path() /
                     fmt::format("khanpura-launcher-png-{}-{}.png", ::getpid(), ++n);
    engine::Image(size, size, c).savePng(tmp.string());
    auto bytes = engine::storage::readFile(tmp);
    std::filesystem::remove(tmp);
    return *bytes;
}

/// One catalogue entry whose object is named `name` (its key by default).
inline std::string entry(const std::string& key, const std::string& id, const std::string& kind,
                         const std::string& file, const std::string& bytes, std::string name = {}) {
    return fmt::format(R"({{"key": "{}", "id": "{}", "name": "{}", "kind": "{}", "file": "{}", "size": {},
                            "sha256": "{}"}})",
                       key, id, name.empty() ? key : name, kind, file, bytes.size(),
                       facilities::content::sha256Hex(bytes));
}

inline std::string catalogue(const std::vector<std::string>& entries) {
    std::string list;
    for (auto& e : entries) list += (list.empty() ? "" : ",") + e;
    return R"({"version": 1, "entries": [)" + list + "]}";
}

/// What ships with the game (a blue picture) and what a good server holds (a red one), each with
/// the post-processing preset and the world document, under the launcher's ids and keys.
struct Content {
    std::string shippedPicture = png(8, {0, 0, 1, 1});
    std::string servedPicture = png(16, {1, 0, 0, 1});
    std::string preset = R"({"priority": 1, "bloom": {"intensity": 0.8}})";
    std::string world = R"({"greeting": "Welcome to Khanpura"})";
    std::string settings = R"({"Version": "1.1", "News": "Shipped news", "cancelable": true})";
    std::vector<std::string> entries(const std::string& picture, const std::string& pictureName = {}) const {
        return {entry("BackgroundImage", "bg", "picture", "background.png", picture, pictureName),
                entry("Global Volume", "volume", "post-processing", "volume.json", preset),
                entry("ALL", "world", "document", "world.json", world)};
    }
    std::string shippedCatalogue = catalogue(entries(shippedPicture));
    std::vector<facilities::ShippedFile> shipped = {{"content/catalogue.json", shippedCatalogue},
                                                    {"content/background.png", shippedPicture},
                                                    {"content/volume.json", preset},
                                                    {"content/world.json", world},
                                                    {"settings/.json", settings}};
};

/// The bad answers, for any file below "/bad-NAME/": a refusal to find it, a server error, a
/// stall, a redirect to a local file, a body cut short, one without end, and bodies that are no
/// JSON document.
inline void badAnswers(httplib::Server& s, loopback::Server& self) {
    s.Get(R"(/bad-([a-z-]+)/.*)", [&self](const httplib::Request& req, httplib::Response& r) {
        const std::string kind = req.matches[1];
        if (kind == "missing") {
            r.status = 404;
        } else if (kind == "broken") {
            r.status = 500;
            r.set_content("{\"error\": true}", "application/json");
        } else if (kind == "stall") {
            self.stall();
            r.set_content("{}", "application/json");
        } else if (kind == "to-file") {
            r.status = 302;
            r.set_header("Location", "file:///etc/passwd");
        } else if (kind == "cut-short") {
            r.set_content_provider(4000, "application/json",
                                   [](size_t offset, size_t, httplib::DataSink& sink) {
                                       if (offset == 0) sink.write("{\"News\": \"ab", 12);
                                       return false;
                                   });
        } else if (kind == "endless") {
            r.set_chunked_content_provider(
                "application/json", [&self](size_t offset, httplib::DataSink& sink) {
                    static const std::string block = [] {
                        std::string b(16 * 1024, 'a');
                        std::uint32_t x = 12345;
                        for (char& c : b)
                            c = static_cast<char>('a' + ((x = x * 1664525u + 1013904223u) >> 24) % 26);
                        return b;
                    }();
                    if (self.released || offset > (64u << 20)) return false;
                    sink.write(block.data(), block.size());
                    return true;
                });
        } else if (kind == "not-json") {
            r.set_content("<html><body>Hello</body></html>", "text/html");
        } else {
            r.set_content("[1, 2, 3]", "application/json");
        }
    });
}

/// The kinds of bad answer `badAnswers` gives.
inline const std::vector<std::string>& badKinds() {
    static const std::vector<std::string> kinds = {"missing",   "broken",  "stall",    "to-file",
                                                   "cut-short", "endless", "not-json", "not-object"};
    return kinds;
}

/// A runtime with the online facilities, a server, and the served documents by path.
struct OnlineFixture : ::testing::Test {
    loopback::World world;
    Content content;
    std::map<std::string, std::string> served;
    std::mutex servedMutex;
    std::unique_ptr<loopback::Server> server;
    engine::AudioSystem* audio = nullptr;
    std::vector<std::string> sounds;

    OnlineFixture() {
        facilities::setShippedFiles(content.shipped);
        audio = &world.runtime->addSystem(
            std::make_unique<engine::AudioSystem>(engine::AudioOptions{engine::AudioOutput::Silent}));
        audio->played.subscribe([this](const engine::AudioClip& c) { sounds.push_back(c.name()); });
        facilities::rest::RestClient::install(*world.runtime, {1, 2, 64 * 1024});
        server = std::make_unique<loopback::Server>([this](httplib::Server& s, loopback::Server& self) {
            badAnswers(s, self);
            s.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& r) {
                std::lock_guard lock(servedMutex);
                auto it = served.find(req.path);
                if (it == served.end()) {
                    r.status = 404;
                    return;
                }
                r.set_content(it->second, req.path.ends_with(".png") ? "image/png" : "application/json");
            });
        });
    }
    ~OnlineFixture() override { facilities::setShippedFiles({}); }

    void serve(const std::string& path, std::string body) {
        std::lock_guard lock(servedMutex);
        served[path] = std::move(body);
    }
    /// The content loader, reading from an address on the server ("" for the shipped copy).
    facilities::content::ContentLoader& loader(const std::string& path) {
        return loaderAt(path.empty() ? std::string() : server->url(path));
    }
    /// The same at any address.
    facilities::content::ContentLoader& loaderAt(const std::string& address) {
        facilities::content::ContentOptions o;
        o.address = address;
        o.connectTimeoutSeconds = 1;
        o.totalTimeoutSeconds = 2;
        return facilities::content::ContentLoader::install(*world.runtime, o);
    }
    engine::Scene& scene() { return world.runtime->scene(); }
    int played(const std::string& name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    /// Runs game time in frames of 1/30 s; real time passes too, for the threads.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30) {
            world.runtime->frame(1.0f / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// Lines logged at any level that contain the text.
    int logged(const std::string& text) const {
        int n = 0;
        for (auto* list : {&world.log.infos, &world.log.warnings, &world.log.errors})
            for (auto& l : *list) n += l.find(text) != std::string::npos;
        return n;
    }
};

/// A hidden object under the scene's root, the way a launcher screen is built.
inline engine::GameObject& hidden(engine::Scene& s, const std::string& name) {
    auto& o = s.create(name);
    o.setActive(false);
    return o;
}

/// The launcher and the pop-ups it shares with the settings check, wired as the scene has them.
struct Menu {
    Launcher* launcher = nullptr;
    engine::GameObject* dimming = nullptr;
    FadeBackground* fade = nullptr;
    engine::GameObject* news = nullptr;
    engine::GameObject* help = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* buttons = nullptr;
    engine::ui::Label* version = nullptr;

    Menu(engine::Scene& s, std::string gameVersion) {
        s.create("Canvas").add<engine::ui::Canvas>();
        dimming = &hidden(s, "Dimming");
        fade = &dimming->add<FadeBackground>();
        fade->CanvasGroup = engine::Ref<engine::ui::CanvasGroup>(&dimming->add<engine::ui::CanvasGroup>());
        news = &hidden(s, "News");
        news->transform().setLocalScale({0, 0, 0});
        help = &hidden(s, "Help");
        help->transform().setLocalScale({0, 0, 0});
        loading = &hidden(s, "Loading");
        buttons = &hidden(s, "Buttons");
        auto& l = s.create("Launcher");
        l.add<engine::AudioSource>();
        launcher = &l.add<Launcher>();
        launcher->GameVersion = std::move(gameVersion);
        launcher->audioSource = engine::Ref<engine::AudioSource>(l.get<engine::AudioSource>());
        launcher->_PopUPSfx = engine::AudioClip::fromSamples("pop", 1, 8000, std::vector<float>(80, 0.0f));
        launcher->_ButtonCLickSFX =
            engine::AudioClip::fromSamples("click", 1, 8000, std::vector<float>(80, 0.0f));
        launcher->fadeBackground = engine::Ref<FadeBackground>(fade);
        launcher->BlackBG = dimming->ref();
        launcher->NewsUI = news->ref();
        launcher->NewsPanel = news->ref();
        launcher->FaqPanel = help->ref();
        launcher->loadingUI = loading->ref();
        launcher->Buttons = buttons->ref();
        version = &s.create("Version").add<engine::ui::Label>();
        launcher->currentVersionTMP = engine::Ref<engine::ui::Label>(version);
    }
};

}  // namespace online
