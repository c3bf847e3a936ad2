#pragma once
/// The content loader: downloadable objects by key or by reference, loaded off the main thread,
/// with byte progress, a cache in the data folder and the copy that ships with the game.
///
/// Where an object comes from, in order:
///  1. the cache, when its file there matches the catalogue's size and SHA-256;
///  2. the operator's address (the catalogue, then the file beside it), checked the same way
///     before it is used or cached;
///  3. the shipped copy, when there is no address, or the address fails or gives bad bytes.
/// When the address's catalogue cannot be fetched, the cached catalogue stands in for it.
///
///     auto h = loader.load("BackgroundImage");
///     h.onCompleted(this, [this](const LoadHandle& h) { if (h.succeeded()) use(*h.result()); });
///
/// Completions run on the main loop, in the order the loads finish, and only while their owner
/// lives. Progress may be read at any time on the main loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/content/catalogue.hpp"

namespace facilities::detail {
class Tasks;
}

namespace facilities::content {

struct ContentOptions {
    /// The operator's folder holding catalogue.json and its files ("https://host/khanpura").
    /// Empty, or an address of shipped files ("shipped:content"), loads only what ships.
    std::string address;
    /// The folder of shipped files with the copy that ships (its catalogue.json and files).
    std::string shippedFolder = "content";
    /// The cache, inside the data folder.
    std::string cacheFolder = "content";
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 60;
    std::int64_t catalogueLimitBytes = 256 * 1024;
    /// No entry may be larger than this.
    std::int64_t fileLimitBytes = 32 * 1024 * 1024;
};

/// A content object named in a scene by its catalogue id.
struct ContentReference {
    std::string id;
    bool empty() const { return id.empty(); }
};

enum class LoadStatus { Running, Succeeded, Failed };
enum class ContentSource { Network, Cache, Shipped };

struct DownloadStatus {
    std::int64_t downloadedBytes = 0;
    std::int64_t totalBytes = 0;
    bool isDone = false;
    /// downloadedBytes over totalBytes; 1 once done, 0 before the size is known.
    float percent() const;
};

/// A loaded object: checked bytes and what they decode to.
struct ContentObject {
    std::string key;
    std::string id;
    std::string name;
    ContentKind kind = ContentKind::Document;
    ContentSource source = ContentSource::Shipped;
    std::string bytes;
    /// The decoded picture (pictures only).
    engine::Image picture;
};

/// What `ContentLoader::place` puts on the object it makes: the content, and for a picture a
/// texture ready to draw.
class ContentInstance : public engine::Component {
public:
    std::shared_ptr<const ContentObject> content;
    engine::TexturePtr texture;
};

namespace detail {
struct LoadState;
struct LoaderShared;
}  // namespace detail

/// One load. Copies share it. Main thread only.
class LoadHandle {
public:
    LoadHandle() = default;
    explicit LoadHandle(std::shared_ptr<detail::LoadState> s) : s_(std::move(s)) {}

    /// Refers to a load that has not been released.
    bool valid() const;
    bool isDone() const;
    bool succeeded() const { return status() == LoadStatus::Succeeded; }
    LoadStatus status() const;
    /// 0 until the size is known, then the fraction of bytes in; 1 once done.
    float percentComplete() const;
    DownloadStatus downloadStatus() const;
    /// The object, once the load has succeeded.
    std::shared_ptr<const ContentObject> result() const;
    /// Why it failed (empty otherwise).
    std::string error() const;
    /// For `ContentLoader::instantiate`: the placed object, once done (empty if its parent went).
    engine::Ref<engine::GameObject> instance() const;
    /// Runs fn on the main loop when the load is done (on the next frame when it already is),
    /// unless the owner has gone or the handle was released.
    void onCompleted(const engine::Object* owner, std::function<void(const LoadHandle&)> fn);
    /// Lets go: the handle turns invalid and its callbacks are dropped.
    void release();

private:
    std::shared_ptr<detail::LoadState> s_;
};

class ContentLoader final : public engine::System {
public:
    ContentLoader(engine::Runtime& runtime, ContentOptions options);
    /// Stops and waits for every load; their completions are dropped.
    ~ContentLoader() override;

    static ContentLoader& install(engine::Runtime& runtime, ContentOptions options);
    /// The installed loader; throws when there is none.
    static ContentLoader& get();

    LoadHandle load(std::string_view key);
    LoadHandle load(const ContentReference& reference);
    /// Loads by reference, then places the object under parent (see `place`) before the
    /// handle's completions run. Nothing is placed if the parent has gone by then.
    LoadHandle instantiate(const ContentReference& reference, engine::GameObject& parent);
    /// Makes an object named after the content under parent, with a `ContentInstance`; a
    /// post-processing preset also gets its `engine::PostProcessVolume`.
    static engine::Ref<engine::GameObject> place(std::shared_ptr<const ContentObject> content,
                                                 engine::GameObject& parent);
    /// Forgets the catalogue, so the next load asks the address again.
    void refresh();

    const ContentOptions& options() const { return options_; }
    /// Loads still running on their threads.
    std::size_t inFlight() const;

private:
    LoadHandle begin(std::string lookup, bool byKey, engine::GameObject* parent);

    engine::Runtime& runtime_;
    ContentOptions options_;
    std::shared_ptr<detail::LoaderShared> shared_;
    std::unique_ptr<facilities::detail::Tasks> tasks_;
};

}  // namespace facilities::content
