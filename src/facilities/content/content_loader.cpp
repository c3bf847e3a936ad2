/*
 * Loads content by key or reference on a worker task and hands the outcome to the main loop. begin
 * makes a LoadState shared by the handles and the task. run finds the entry in the catalogue in
 * force, then tries the cache, the address and the shipped files as far as each applies, and a
 * copy from any of them must pass accept. The worker writes the progress atomics and, under the
 * state's lock, the result or error. A posted step then logs the notes and calls finish, which
 * places the object if asked and runs the callbacks. LoaderShared carries the catalogue from one
 * load to the next.
 */
#include "facilities/content/content_loader.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/render/environment.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/files.hpp"
#include "facilities/content/post_process_preset.hpp"
#include "facilities/rest/detail/http.hpp"
#include "facilities/rest/detail/tasks.hpp"
#include "facilities/rest/main_loop.hpp"
#include "facilities/rest/shipped.hpp"

namespace facilities::content {

namespace fs = std::filesystem;

float DownloadStatus::percent() const {
    // A finished load counts as whole even if it failed; one whose size is not yet known reads 0.
    if (isDone) return 1;
    if (totalBytes <= 0) return 0;
    // 12000 of 48000 bytes gives 0.25. The cap matters because the two counts are read one after
    // the other while the worker may be changing them.
    return std::min(
        1.0f, static_cast<float>(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes)));
}

namespace detail {

// One load, owned jointly by its handles and its task, so it outlives whichever lets go first. Its
// fields fall into three groups: atomics that both threads use while the load runs, the outcome
// under the mutex, and main-loop fields that need no lock.
struct LoadState {
    explicit LoadState(engine::Runtime& rt) : runtime(&rt) {}
    engine::Runtime* runtime;
    std::atomic<bool> cancelled{false};
    std::atomic<std::int64_t> downloaded{0};
    std::atomic<std::int64_t> total{0};
    // Written by the worker before the hand-over.
    std::mutex mutex;
    std::shared_ptr<const ContentObject> result;
    std::string error;
    // Main loop only.
    bool done = false;
    // Set by LoadHandle::release. Every handle on this state then counts as invalid, and finish
    // leaves without placing or calling anything.
    bool released = false;
    LoadStatus status = LoadStatus::Running;
    struct Callback {
        facilities::MainLoop owner;
        std::function<void(const LoadHandle&)> fn;
    };
    std::vector<Callback> callbacks;
    bool placeWhenDone = false;
    // A Ref rather than a pointer, since the parent may be destroyed while the load runs; finish
    // then skips the placing and the load still succeeds.
    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::GameObject> instance;
};

}  // namespace detail

namespace {

// Gives the callback a fresh handle on the same state. A standard exception stops here, so one
// failing callback does not keep the others from running.
void call(const std::shared_ptr<detail::LoadState>& s, const std::function<void(const LoadHandle&)>& fn) {
    try {
        fn(LoadHandle(s));
    } catch (const std::exception& e) {
        engine::logError("a content completion failed: {}", e.what());
    }
}

/// The end of a load, on the main loop.
void finish(const std::shared_ptr<detail::LoadState>& s) {
    if (s->released) return;
    {
        std::lock_guard lock(s->mutex);
        s->status = s->result ? LoadStatus::Succeeded : LoadStatus::Failed;
    }
    // Set before the placing and the callbacks, because result() and error() give nothing until
    // the load is done.
    s->done = true;
    if (s->placeWhenDone && s->result)
        if (auto* parent = s->parent.get()) s->instance = ContentLoader::place(s->result, *parent);
    // Moved out first, because a callback may release the load, which clears the state's own list;
    // this loop walks a list nobody else touches. The released test below then skips the callbacks
    // still to come.
    auto callbacks = std::move(s->callbacks);
    for (auto& c : callbacks) {
        if (s->released) break;
        if (c.owner.ownerAlive()) call(s, c.fn);
    }
}

}  // namespace

// --- handle ---------------------------------------------------------------------------------

bool LoadHandle::valid() const { return s_ && !s_->released; }
bool LoadHandle::isDone() const { return valid() && s_->done; }
// A released or empty handle reads as Failed, so code that waits for Running to end does not wait
// for ever.
LoadStatus LoadHandle::status() const { return valid() ? s_->status : LoadStatus::Failed; }

// May be polled while the load runs: the counts are atomics, and done changes only on the main
// loop.
DownloadStatus LoadHandle::downloadStatus() const {
    if (!valid()) return {};
    return {s_->downloaded.load(), s_->total.load(), s_->done};
}

float LoadHandle::percentComplete() const { return downloadStatus().percent(); }

std::shared_ptr<const ContentObject> LoadHandle::result() const {
    // Until finish has run this gives nothing, even if the worker has already stored its result.
    if (!isDone()) return nullptr;
    std::lock_guard lock(s_->mutex);
    return s_->result;
}

std::string LoadHandle::error() const {
    if (!isDone()) return {};
    std::lock_guard lock(s_->mutex);
    return s_->error;
}

engine::Ref<engine::GameObject> LoadHandle::instance() const { return valid() ? s_->instance : nullptr; }

void LoadHandle::onCompleted(const engine::Object* owner, std::function<void(const LoadHandle&)> fn) {
    if (!valid()) return;
    // Ties the callback to its owner: finish asks ownerAlive just before calling it and drops it
    // if the owner has gone.
    facilities::MainLoop loop(*s_->runtime, owner);
    if (!s_->done) {
        s_->callbacks.push_back({loop, std::move(fn)});
        return;
    }
    // Already done: still on a later frame, so a caller never sees its callback run inside
    // the call that registered it.
    loop.post([s = s_, fn = std::move(fn)] {
        // Tested again on the later frame, as the load may be released in between.
        if (!s->released) call(s, fn);
    });
}

// Ends the load for every copy of the handle, not only this one, as they share the state. The
// cancelled flag reaches the worker through the job's stop flags; a result that still arrives is
// ignored by finish. A second call on the same handle does nothing.
void LoadHandle::release() {
    if (!s_) return;
    s_->released = true;
    s_->cancelled = true;
    s_->callbacks.clear();
    s_.reset();
}

// --- the worker's side ----------------------------------------------------------------------

enum class Origin { Network, Cache, Shipped };

// What loads have in common, kept alive by the tasks as well as by the loader. The mutex guards
// the fields declared after it; options are set in the loader's constructor and only read from
// then on, and generation is atomic so that refresh needs no lock.
struct detail::LoaderShared {
    ContentOptions options;
    std::atomic<int> generation{0};
    std::mutex mutex;
    // Generations count from 0, so -1 matches none and means that the next load must fetch.
    int fetchedGeneration = -1;
    std::optional<Catalogue> inForce;
    Origin origin = Origin::Shipped;
    bool shippedRead = false;
    std::optional<Catalogue> shipped;
};

namespace {

// The worker's view of one load. Its raw pointers are good only while the task's closure lives,
// since that closure holds the shared owners.
struct Job {
    detail::LoaderShared* shared = nullptr;
    detail::LoadState* state = nullptr;
    std::string lookup;
    bool byKey = true;
    fs::path cacheDir;  // empty: nothing is cached
    facilities::detail::StopFlags stop;
    // Warnings gathered on the worker; begin's posted step logs them on the main loop.
    std::vector<std::string> notes;
};

// Drops trailing slashes, so that adding "/" and a file name gives a single slash whichever way
// the address was written.
std::string trimmedAddress(const ContentOptions& o) {
    std::string a = o.address;
    while (!a.empty() && a.back() == '/') a.pop_back();
    return a;
}

bool usesNetwork(const ContentOptions& o) { return !o.address.empty() && !isShippedAddress(o.address); }

std::string shippedFolder(const ContentOptions& o) {
    // An address of shipped files overrides the folder, so "shipped:other" reads that set.
    if (isShippedAddress(o.address)) return std::string(shippedName(o.address));
    return o.shippedFolder;
}

const CatalogueEntry* find(const Catalogue& c, const Job& job) {
    return job.byKey ? c.byKey(job.lookup) : c.byId(job.lookup);
}

/// Checks bytes against their entry and decodes them. Nothing, with the reason, when they fail.
std::shared_ptr<ContentObject> accept(const CatalogueEntry& e, std::string bytes, ContentSource source,
                                      std::string& why) {
    // Compared before hashing, so a cut-off file is refused cheaply: 48000 bytes against an entry
    // of 48213 never reach the checksum.
    if (static_cast<std::int64_t>(bytes.size()) != e.size) {
        why = fmt::format("{} bytes where the catalogue says {}", bytes.size(), e.size);
        return nullptr;
    }
    if (sha256Hex(bytes) != e.sha256) {
        why = "the checksum does not match the catalogue";
        return nullptr;
    }
    auto obj = std::make_shared<ContentObject>();
    obj->key = e.key;
    obj->id = e.id;
    obj->name = e.name.empty() ? e.key : e.name;
    // readCatalogue has already refused unknown kinds, so the fallback does not come into play for
    // entries from it.
    obj->kind = kindFromName(e.kind).value_or(ContentKind::Document);
    obj->source = source;
    switch (obj->kind) {
        case ContentKind::Picture: {
            std::string err;
            obj->picture = engine::Image::fromPng(bytes, &err, 4096);
            if (obj->picture.empty()) {
                why = "the picture is unreadable: " + err;
                return nullptr;
            }
            break;
        }
        case ContentKind::PostProcessing: {
            std::string err;
            // Only checked here, so that a bad preset fails the load; the parsed preset is dropped
            // and place reads it again from the bytes.
            if (!readPostProcessPreset(bytes, &err)) {
                why = err;
                return nullptr;
            }
            break;
        }
        case ContentKind::Document:
            if (!nlohmann::json::accept(bytes)) {
                why = "the document is not JSON";
                return nullptr;
            }
            break;
    }
    // Moved last, since the checks above still read the bytes. download later writes its cache
    // file from this member.
    obj->bytes = std::move(bytes);
    return obj;
}

// Call with sh.mutex held: it fills shared fields and returns a reference to one of them. It does
// not lock by itself, as catalogueFor already holds the lock when it calls.
const std::optional<Catalogue>& shippedCatalogue(detail::LoaderShared& sh, Job& job) {
    if (!sh.shippedRead) {
        // Set before the attempt, so a missing or refused catalogue is noted once and not read
        // again.
        sh.shippedRead = true;
        const std::string name = shippedFolder(sh.options) + "/catalogue.json";
        if (auto text = shippedFile(name)) {
            std::string why;
            sh.shipped = readCatalogue(*text, sh.options.fileLimitBytes, &why);
            if (!sh.shipped) job.notes.push_back("content: the shipped catalogue is refused: " + why);
        } else {
            job.notes.push_back("content: no catalogue ships with the game");
        }
    }
    return sh.shipped;
}

/// The catalogue in force, fetched once per generation: the address's, else the cached one,
/// else the shipped one. Returns a copy, so loads never share a catalogue being replaced.
std::pair<std::optional<Catalogue>, Origin> catalogueFor(detail::LoaderShared& sh, Job& job) {
    // Held through the fetch too, so loads that start together wait here and share one successful
    // answer. After a failure each of them asks the address for itself.
    std::lock_guard lock(sh.mutex);
    const int wanted = sh.generation.load();
    if (sh.fetchedGeneration != wanted) {
        // Taken from the value read before the fetch. If refresh moves generation from 0 to 1
        // meanwhile, this stays at 0 and the next load fetches again.
        sh.fetchedGeneration = wanted;
        sh.inForce.reset();
        sh.origin = Origin::Shipped;
        if (usesNetwork(sh.options)) {
            const std::string url = trimmedAddress(sh.options) + "/catalogue.json";
            const facilities::detail::FetchLimits limits{sh.options.connectTimeoutSeconds,
                                                         sh.options.totalTimeoutSeconds,
                                                         sh.options.catalogueLimitBytes};
            auto got = facilities::detail::fetch(url, limits, job.stop);
            if (got.error && got.error->kind == rest::ErrorKind::Cancelled) {
                // This load was let go; the next one asks the address afresh.
                sh.fetchedGeneration = -1;
                return {std::nullopt, Origin::Shipped};
            }
            std::string why;
            if (!got.error) {
                sh.inForce = readCatalogue(got.body, sh.options.fileLimitBytes, &why);
                if (sh.inForce) {
                    sh.origin = Origin::Network;
                    if (!job.cacheDir.empty()) {
                        std::string err;
                        if (!engine::storage::writeFileAtomic(job.cacheDir / "catalogue.json", got.body,
                                                              &err))
                            job.notes.push_back("content: could not cache the catalogue: " + err);
                    }
                } else {
                    job.notes.push_back(fmt::format("content: the catalogue at {} is refused: {}", url, why));
                }
            } else {
                job.notes.push_back("content: " + got.error->message);
            }
            // Reached both when the fetch failed and when its text was refused. The cached text
            // goes through the same checks as a fetched one.
            if (!sh.inForce && !job.cacheDir.empty()) {
                if (auto text = engine::storage::readFile(job.cacheDir / "catalogue.json")) {
                    sh.inForce = readCatalogue(*text, sh.options.fileLimitBytes, &why);
                    if (sh.inForce) {
                        sh.origin = Origin::Cache;
                        job.notes.push_back("content: using the cached catalogue");
                    }
                }
            }
            if (!sh.inForce) job.notes.push_back("content: using the catalogue that ships with the game");
            // A failed fetch is tried again by the next load rather than never.
            if (sh.origin != Origin::Network) sh.fetchedGeneration = -1;
        }
        // With no network address this is the only source, and the fetched generation stands, so
        // later loads reuse it until refresh is called.
        if (!sh.inForce) sh.inForce = shippedCatalogue(sh, job);
    }
    return {sh.inForce, sh.inForce ? sh.origin : Origin::Shipped};
}

std::shared_ptr<ContentObject> fromCache(const CatalogueEntry& e, Job& job) {
    if (job.cacheDir.empty()) return nullptr;
    auto bytes = engine::storage::readFile(job.cacheDir / e.file);
    if (!bytes) return nullptr;
    std::string why;
    // The entry may come from a newer catalogue than the file. A replaced file then fails on size
    // or checksum, which is how an outdated copy is noticed; run goes on to download it if the
    // catalogue came from the network.
    auto obj = accept(e, std::move(*bytes), ContentSource::Cache, why);
    if (!obj) job.notes.push_back(fmt::format("content: the cached {} is stale ({})", e.file, why));
    return obj;
}

std::shared_ptr<ContentObject> download(const CatalogueEntry& e, Job& job) {
    const ContentOptions& o = job.shared->options;
    const std::string url = trimmedAddress(o) + "/" + e.file;
    job.state->total = e.size;
    job.state->downloaded = 0;
    // The limit is the catalogue's own size: a longer body is wrong however it ends.
    const facilities::detail::FetchLimits limits{o.connectTimeoutSeconds, o.totalTimeoutSeconds, e.size};
    auto* state = job.state;
    // The progress callback captures the state pointer alone and stores into an atomic that the
    // main loop reads.
    auto got = facilities::detail::fetch(
        url, limits, job.stop, [state](std::int64_t now, std::int64_t) { state->downloaded = now; });
    if (got.error) {
        job.notes.push_back("content: " + got.error->message);
        return nullptr;
    }
    std::string why;
    auto obj = accept(e, std::move(got.body), ContentSource::Network, why);
    if (!obj) {
        job.notes.push_back(fmt::format("content: {} is refused: {}", url, why));
        return nullptr;
    }
    // Written only after accept has passed, so refused bytes never replace a cached file. A failed
    // write costs a note, not the load.
    if (!job.cacheDir.empty()) {
        std::string err;
        if (!engine::storage::writeFileAtomic(job.cacheDir / e.file, obj->bytes, &err))
            job.notes.push_back(fmt::format("content: could not cache {}: {}", e.file, err));
    }
    return obj;
}

std::shared_ptr<ContentObject> fromShipped(detail::LoaderShared& sh, Job& job) {
    std::optional<Catalogue> cat;
    {
        // Locked only for the copy; finding and decoding the entry then hold up no other load.
        std::lock_guard lock(sh.mutex);
        cat = shippedCatalogue(sh, job);
    }
    if (!cat) return nullptr;
    // Looked up anew in the shipped catalogue, because the shipped file must match its own size
    // and checksum, which may differ from those at the address.
    const CatalogueEntry* e = find(*cat, job);
    if (!e) return nullptr;
    auto bytes = shippedFile(shippedFolder(sh.options) + "/" + e->file);
    if (!bytes) {
        job.notes.push_back(fmt::format("content: the shipped {} is missing", e->file));
        return nullptr;
    }
    std::string why;
    auto obj = accept(*e, std::string(*bytes), ContentSource::Shipped, why);
    if (!obj) job.notes.push_back(fmt::format("content: the shipped {} is refused: {}", e->file, why));
    return obj;
}

void run(Job& job) {
    auto [catalogue, origin] = catalogueFor(*job.shared, job);
    std::shared_ptr<ContentObject> obj;
    const CatalogueEntry* e = catalogue ? find(*catalogue, job) : nullptr;
    // Entries of the shipped catalogue skip the cache and the address and go straight to
    // fromShipped.
    if (e && origin != Origin::Shipped) {
        job.state->total = e->size;
        obj = fromCache(*e, job);
        // A cached catalogue means this load has just failed to get one from the address, so the
        // file is not asked for there either.
        if (!obj && origin == Origin::Network && !job.stop.raised()) obj = download(*e, job);
        if (!obj && !job.stop.raised()) job.notes.push_back("content: falling back on the shipped copy");
    }
    // Also catches a key that the fetched catalogue lacks but the shipped one has.
    if (!obj && !job.stop.raised()) obj = fromShipped(*job.shared, job);
    std::lock_guard lock(job.state->mutex);
    if (obj) {
        // Set from the bytes in hand, since a shipped copy may differ in size from the entry
        // announced earlier; the two counts end equal.
        job.state->total = static_cast<std::int64_t>(obj->bytes.size());
        job.state->downloaded = job.state->total.load();
        job.state->result = std::move(obj);
    } else if (job.stop.raised()) {
        job.state->error = "the load was cancelled";
    } else {
        job.state->error = fmt::format("no content could be loaded for the {} '{}'",
                                       job.byKey ? "key" : "reference", job.lookup);
    }
}

}  // namespace

// --- the loader -----------------------------------------------------------------------------

ContentLoader::ContentLoader(engine::Runtime& runtime, ContentOptions options)
    : runtime_(runtime),
      options_(std::move(options)),
      shared_(std::make_shared<detail::LoaderShared>()),
      tasks_(std::make_unique<facilities::detail::Tasks>()) {
    // The tasks read this copy, so they need nothing from the loader object itself.
    shared_->options = options_;
}

ContentLoader::~ContentLoader() { tasks_->cancelAll(); }

ContentLoader& ContentLoader::install(engine::Runtime& runtime, ContentOptions options) {
    // A loader already installed is returned as it is, and the options passed this time are not
    // used.
    if (auto* l = runtime.findSystem<ContentLoader>()) return *l;
    return runtime.addSystem(std::make_unique<ContentLoader>(runtime, std::move(options)));
}

ContentLoader& ContentLoader::get() {
    auto* l = engine::Runtime::get().findSystem<ContentLoader>();
    if (!l) throw std::logic_error("the content loader is not installed");
    return *l;
}

LoadHandle ContentLoader::load(std::string_view key) { return begin(std::string(key), true, nullptr); }
LoadHandle ContentLoader::load(const ContentReference& reference) {
    return begin(reference.id, false, nullptr);
}
LoadHandle ContentLoader::instantiate(const ContentReference& reference, engine::GameObject& parent) {
    return begin(reference.id, false, &parent);
}

// Fetches nothing by itself: the next load sees the new number and asks for the catalogue. Loads
// that already have their copy carry on with it.
void ContentLoader::refresh() { ++shared_->generation; }

std::size_t ContentLoader::inFlight() const { return tasks_->running(); }

LoadHandle ContentLoader::begin(std::string lookup, bool byKey, engine::GameObject* parent) {
    auto state = std::make_shared<detail::LoadState>(runtime_);
    if (parent) {
        state->placeWhenDone = true;
        state->parent = parent;
    }
    // The cache lives only in a real data folder; with none, nothing is written at all.
    fs::path cacheDir;
    // Left empty without a data folder, and an empty cacheDir is what the worker's functions test
    // before they read or write the cache.
    if (!runtime_.dataFolder().empty()) cacheDir = engine::storage::inDataFolder(options_.cacheFolder);
    if (cacheDir.empty() && !runtime_.dataFolder().empty())
        engine::logWarning("content: the cache folder '{}' is refused; nothing will be cached",
                           options_.cacheFolder);
    // The closure owns shared and state, so the job's raw pointers stay good even if every handle
    // is dropped meanwhile.
    tasks_->run([shared = shared_, state, lookup = std::move(lookup), byKey, cacheDir,
                 loop = facilities::MainLoop(runtime_, nullptr)](const std::atomic<bool>& shutdown) {
        // Either flag stops the job: the load's own, set by release, or the one the task runner
        // passes in.
        Job job{shared.get(), state.get(), lookup, byKey, cacheDir, {&state->cancelled, &shutdown}, {}};
        run(job);
        // Posted after run has returned, so the outcome is complete before finish looks at it. The
        // state is captured by value to last until that frame.
        loop.post([state, notes = std::move(job.notes)] {
            for (auto& n : notes) engine::logWarning(n);
            if (!state->released && !state->result) engine::logWarning("content: {}", state->error);
            finish(state);
        });
    });
    return LoadHandle(state);
}

engine::Ref<engine::GameObject> ContentLoader::place(std::shared_ptr<const ContentObject> content,
                                                     engine::GameObject& parent) {
    if (!content) return nullptr;
    // Created under the parent's transform, in the parent's scene, and named after the content.
    auto& obj = parent.scene().create(content->name, &parent.transform());
    auto& inst = obj.add<ContentInstance>();
    inst.content = content;
    // The worker leaves a decoded image; the texture is made here, a new one for each placed
    // object.
    if (content->kind == ContentKind::Picture)
        inst.texture = std::make_shared<engine::Texture>(content->picture, engine::TextureFilter::Linear,
                                                         engine::TextureWrap::Clamp);
    if (content->kind == ContentKind::PostProcessing)
        if (auto preset = readPostProcessPreset(content->bytes))
            preset->applyTo(obj.add<engine::PostProcessVolume>());
    return obj.ref();
}

}  // namespace facilities::content
