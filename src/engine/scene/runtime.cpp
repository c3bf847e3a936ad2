/*
 * Drives the life of one scene: loading it, calling its components, running the frame and
 * destroying what was asked for. New components wait in pendingCreate_ during a build and in
 * pendingStart_ until their start, when runStarts enters them in the call lists that the frame
 * walks. Destruction is flagged and queued first, then carried out by runDestruction at the
 * frame's end or when the scene is replaced or shut down. The queues hold handles because a
 * callback may destroy what is still waiting. State flags are set before their callback, so code
 * re-entering from inside it does not call it again.
 */
#include "engine/scene/runtime.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/scene/detail/hierarchy_changes.hpp"
#include "engine/scene/detail/runners.hpp"
#include "engine/scene/log.hpp"

namespace engine {

namespace {
Runtime* gRuntime = nullptr;

// Gives a readable class name for log lines and falls back to the raw name when demangling fails.
// The demangler allocates its result with malloc, hence the free; freeing null does nothing.
std::string typeName(const Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : mangled;
    std::free(d);
    return out;
}

// Folds one value into the running hash. The result depends on the order of the calls, so values
// must be mixed in the same order for two hashes to be comparable.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
// For example, 1.00001 becomes 10000.1 and rounds to 10000, the same as 1.0. The value goes
// through a signed integer first because converting a negative float straight to unsigned is
// undefined.
std::uint64_t mixFloat(std::uint64_t h, float f) {
    // Quantised to a tenth of a millimetre so the hash ignores rounding noise.
    return mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(std::llround(double(f) * 10000.0))));
}

using CostClock = std::chrono::steady_clock;

/// Adds the time since the last mark to one part of the frame's cost.
class CostMeter {
public:
    // Clears the previous frame's costs, so it must be made before anything in this frame is
    // counted, physicsSteps included.
    explicit CostMeter(FrameCost& cost) : cost_(cost), last_(CostClock::now()) { cost_ = FrameCost{}; }
    void mark(FrameCost::Part part) {
        const auto now = CostClock::now();
        // Added, not assigned: the physics and sequence parts are marked again in each physics
        // step of a frame.
        cost_.ms[part] += std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
    }

private:
    FrameCost& cost_;
    CostClock::time_point last_;
};

}  // namespace

const char* FrameCost::name(int part) {
    // Indexed by part number, so the order of the names must follow the numbering of the parts.
    static const char* const names[Count] = {"input", "starts",    "physics calls", "physics",
                                             "frame", "sequences", "tweens",        "animation",
                                             "after", "cameras",   "destruction",   "end"};
    return part >= 0 && part < Count ? names[part] : "?";
}

Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)), random_(config_.seed) {
    // The second runtime is reported but still takes over, so get() returns the newer one from
    // here on.
    if (gRuntime) logError("a second runtime was made while one is live");
    gRuntime = this;
    sequences_ = std::make_unique<detail::SequenceRunner>(time_);
    tweens_ = std::make_unique<detail::TweenRunner>(time_);
}

Runtime::~Runtime() {
    // The scene goes first, while the systems and runners it calls on still exist. No onQuit is
    // sent on this path. gRuntime is cleared last, so callbacks run during the teardown can still
    // reach get().
    if (scene_) shutdown(false);
    tweens_->clear();
    sequences_->clear();
    systems_.clear();
    // A newer runtime may have taken the pointer over; the end of the older one must leave it
    // alone.
    if (gRuntime == this) gRuntime = nullptr;
}

Runtime& Runtime::get() {
    if (!gRuntime) throw StaleReference("no runtime is live");
    return *gRuntime;
}
bool Runtime::exists() { return gRuntime != nullptr; }

// Runs one component callback and turns an exception into a log line, so one failing component
// does not stop the rest of the walk. The flags set by the caller stay as they are: a component
// whose onCreate threw still counts as created and is not tried again. The handlers read c after
// the throw, so it must still exist then.
void Runtime::guarded(Component& c, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        logError("{} in {} on '{}': {}", what, typeName(c), c.gameObject().name, e.what());
    } catch (...) {
        logError("{} in {} on '{}': unknown error", what, typeName(c), c.gameObject().name);
    }
}

// --- scenes --------------------------------------------------------------------------------

void Runtime::registerScene(int buildIndex, std::string name, SceneBuilder build) {
    scenes_.push_back({buildIndex, std::move(name), std::move(build)});
}

// Only notes the request; serveLoad carries it out. What is stored is the position in scenes_, not
// the build index. A second request before then replaces the first, and an unknown index leaves an
// earlier request standing.
void Runtime::loadScene(int buildIndex) {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].index == buildIndex) {
            pendingLoad_ = static_cast<int>(i);
            return;
        }
    logError("no scene with build index {}", buildIndex);
}

void Runtime::loadScene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            pendingLoad_ = static_cast<int>(i);
            return;
        }
    logError("no scene named '{}'", name);
}

void Runtime::loadSceneNow(int buildIndex) {
    loadScene(buildIndex);
    serveLoad();
}
void Runtime::loadSceneNow(std::string_view name) {
    loadScene(name);
    serveLoad();
}

// Replaces the scene at once with an empty one of index -1. Unlike doLoad it spares no survivors,
// runs no builder and leaves the time scale as it was.
Scene& Runtime::newEmptyScene(std::string name) {
    if (scene_) {
        for (auto& s : systems_) s.system->sceneUnloading(*scene_);
        for (GameObject* o : scene_->roots()) requestDestroy(*o, 0);
        runDestruction();
    }
    scene_ = std::make_unique<Scene>(*this, std::move(name), -1);
    return *scene_;
}

void Runtime::serveLoad() {
    if (pendingLoad_ < 0) return;
    // Copied, because the builder may register scenes and so move the entries in memory. The
    // request is cleared before the load, so a loadScene call made by the builder is kept for the
    // next serving.
    const SceneEntry e = scenes_[static_cast<std::size_t>(pendingLoad_)];
    pendingLoad_ = -1;
    doLoad(e);
}

void Runtime::doLoad(const SceneEntry& e) {
    auto next = std::make_unique<Scene>(*this, e.name, e.index);
    if (scene_) {
        for (auto& s : systems_) s.system->sceneUnloading(*scene_);
        // Only roots are asked whether they survive; children share the fate of their root.
        for (GameObject* o : scene_->roots())
            if (!o->survivesLoad_) requestDestroy(*o, 0);
        runDestruction();
        // Survivors move to the new scene, keeping their order.
        for (auto& o : scene_->objects_) {
            // The old scene is freed below, so survivors must point at the new one before that.
            o->scene_ = next.get();
            next->objects_.push_back(std::move(o));
        }
        scene_->objects_.clear();
        delayedDestroy_.clear();
    }
    scene_ = std::move(next);
    time_.timeScale = 1;
    buildInto(*scene_, e.build);
    for (auto& s : systems_) s.system->sceneLoaded(*scene_);
#ifdef __GLIBC__
    // A build paints and merges far more than the scene keeps: hand the freed pages back now,
    // before the scene's life starts filling what is left.
    malloc_trim(0);
#endif
}

void Runtime::buildInto(Scene& scene, const SceneBuilder& build) {
    beginBuild();
    // A builder that throws a standard exception must not skip endBuild, or the depth would never
    // return to zero and later components would stay queued. What was built before the failure is
    // kept and gets its callbacks.
    try {
        build(scene);
    } catch (const std::exception& ex) {
        logError("scene '{}' failed to build: {}", scene.name(), ex.what());
    }
    endBuild();
}

// --- creation and activation ---------------------------------------------------------------

void Runtime::componentAttached(Component& c) {
    c.addIndex_ = ++nextAddIndex_;
    // During a build creation waits, so that onCreate sees the finished scene and runs in the
    // components' declared order instead of the order in which they were added.
    if (building()) {
        c.queued_ = true;
        pendingCreate_.push_back(c.handle());
        return;
    }
    if (!c.gameObject().activeInHierarchy()) return;  // created when first activated
    c.created_ = true;
    guarded(c, "onCreate", [&] { c.onCreate(); });
    // Checked again because onCreate may have disabled the component, hidden its object, or
    // toggled the object and so had onEnable called already.
    if (c.enabled_ && c.gameObject().activeInHierarchy() && !c.enableCalled_) {
        c.enableCalled_ = true;
        guarded(c, "onEnable", [&] { c.onEnable(); });
    }
    pendingStart_.push_back(c.handle());
}

void Runtime::endBuild() {
    // Builds may nest; only the end of the outermost one creates the queued components.
    if (--buildDepth_ > 0) return;
    flushCreations();
}

void Runtime::flushCreations() {
    while (!pendingCreate_.empty()) {
        std::vector<Component*> batch;
        for (Handle h : pendingCreate_)
            if (auto* c = dynamic_cast<Component*>(Object::resolve(h))) batch.push_back(c);
        // Emptied before any callback, so a build opened inside onCreate queues and flushes its
        // own components.
        pendingCreate_.clear();
        // Lower order comes first across the whole batch, ties going by age: order -10 added fifth
        // runs before order 0 added first.
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            if (a->order != b->order) return a->order < b->order;
            return a->addIndex_ < b->addIndex_;
        });
        // objectActivated skips queued components. With the mark taken off the whole batch first,
        // an onCreate that activates another object gets that object's components created at once,
        // and the created_ test below then passes over them.
        for (Component* c : batch) c->queued_ = false;
        std::vector<Handle> handles;
        for (Component* c : batch) handles.push_back(c->handle());
        for (Handle h : handles) {
            auto* c = dynamic_cast<Component*>(Object::resolve(h));
            // Components on inactive objects drop out of the queue here; objectActivated creates
            // them when their object is first shown.
            if (!c || c->created_ || c->destroying_ || !c->gameObject().activeInHierarchy()) continue;
            c->created_ = true;
            guarded(*c, "onCreate", [&] { c->onCreate(); });
            if (c->enabled_ && c->gameObject().activeInHierarchy() && !c->enableCalled_) {
                c->enableCalled_ = true;
                guarded(*c, "onEnable", [&] { c->onEnable(); });
            }
            pendingStart_.push_back(h);
        }
    }
}

namespace {
void collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* t : o.transform().children()) collectSubtree(t->gameObject(), out);
}
}  // namespace

// Brings a subtree to life after its root became active, creating what was never created. Children
// that are inactive themselves are left out. Handles are gathered before the first callback
// because callbacks may add or remove components and objects, and the state is tested again for
// each one.
void Runtime::objectActivated(GameObject& root) {
    std::vector<GameObject*> objs;
    collectSubtree(root, objs);
    std::vector<Handle> comps;
    for (GameObject* o : objs)
        if (o->activeInHierarchy())
            for (auto& c : o->components()) comps.push_back(c->handle());
    for (Handle h : comps) {
        auto* c = dynamic_cast<Component*>(Object::resolve(h));
        if (!c || c->queued_ || c->destroying_ || !c->gameObject().activeInHierarchy()) continue;
        if (!c->created_) {
            c->created_ = true;
            guarded(*c, "onCreate", [&] { c->onCreate(); });
        }
        if (c->enabled_ && !c->enableCalled_ && c->gameObject().activeInHierarchy()) {
            c->enableCalled_ = true;
            guarded(*c, "onEnable", [&] { c->onEnable(); });
        }
        // Hiding and showing an object before its start queues it twice; runStarts merges the
        // duplicates.
        if (!c->started_) pendingStart_.push_back(h);
    }
}

void Runtime::objectDeactivated(GameObject& root) {
    std::vector<GameObject*> objs;
    collectSubtree(root, objs);
    std::vector<Handle> comps;
    for (GameObject* o : objs)
        for (auto& c : o->components()) comps.push_back(c->handle());
    for (Handle h : comps) {
        auto* c = dynamic_cast<Component*>(Object::resolve(h));
        // enableCalled_ records that onEnable ran, so onDisable goes only to components that had
        // it, whatever the enabled flag says now.
        if (!c || !c->enableCalled_) continue;
        c->enableCalled_ = false;
        guarded(*c, "onDisable", [&] { c->onDisable(); });
    }
}

// Starts waiting components in batches until no eligible one is left, so those created by an
// onStart are started in the same frame. Disabled or hidden components stay in the queue for a
// later frame.
void Runtime::runStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        std::vector<Handle> waiting;
        for (Handle h : pendingStart_) {
            auto* c = dynamic_cast<Component*>(Object::resolve(h));
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled() || !c->created_) {
                waiting.push_back(h);
                continue;
            }
            if (std::find(batch.begin(), batch.end(), c) == batch.end()) batch.push_back(c);
        }
        pendingStart_.clear();
        if (batch.empty()) {
            // The queue holds only components that cannot start now; looping again would never
            // end.
            pendingStart_ = std::move(waiting);
            return;
        }
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            if (a->order != b->order) return a->order < b->order;
            return a->addIndex_ < b->addIndex_;
        });
        std::vector<Handle> handles;
        for (Component* c : batch) handles.push_back(c->handle());
        for (Handle h : handles) {
            auto* c = dynamic_cast<Component*>(Object::resolve(h));
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            // Marked and listed before onStart, so a start that throws still leaves the component
            // receiving its frame calls.
            c->started_ = true;
            list(*c);
            guarded(*c, "onStart", [&] { c->onStart(); });
        }
        // Components that are still waiting go back, after any that the starts created.
        pendingStart_.insert(pendingStart_.end(), waiting.begin(), waiting.end());
        bool anyNew = false;
        for (Handle h : pendingStart_) {
            auto* c = dynamic_cast<Component*>(Object::resolve(h));
            if (c && !c->started_ && c->isActiveAndEnabled() && c->created_) anyNew = true;
        }
        if (!anyNew) return;
    }
}

// --- destruction ---------------------------------------------------------------------------

void Runtime::requestDestroy(GameObject& o, float delay) {
    if (delay > 0) {
        // Counted in scaled time: a delay of 2 asked for at time 10 falls due in the first frame
        // whose time reaches 12, and a time scale of 0 holds it back.
        delayedDestroy_.push_back({o.handle(), time_.time + delay});
        return;
    }
    if (o.destroying_) return;
    detail::noteLiveChange();
    std::vector<GameObject*> objs;
    collectSubtree(o, objs);
    // The whole subtree is flagged at once so that later creation and activation pass it over, but
    // only the root is queued; its children are gathered afresh when the destruction runs.
    for (GameObject* g : objs) {
        g->destroying_ = true;
        for (auto& c : g->components()) c->destroying_ = true;
    }
    destroyObjects_.push_back(o.handle());
}

void Runtime::requestDestroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    destroyComponents_.push_back(c.handle());
}

void Runtime::runDestruction() {
    // onDisable and onDestroy may request more destruction, which the next round serves. The limit
    // stops callbacks that keep requesting more from hanging the frame; what is left after 64
    // rounds waits for the next call.
    for (int guard = 0; guard < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Handle h : comps) {
            auto* c = dynamic_cast<Component*>(Object::resolve(h));
            if (!c) continue;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                guarded(*c, "onDisable", [&] { c->onDisable(); });
            }
            if (c->created_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
            GameObject& o = c->gameObject();
            std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
        }

        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        std::vector<GameObject*> doomed;
        for (Handle h : objs) {
            auto* o = dynamic_cast<GameObject*>(Object::resolve(h));
            if (!o) continue;
            std::vector<GameObject*> sub;
            collectSubtree(*o, sub);
            // The whole subtree is disabled before its first onDestroy, so an onDestroy can still
            // reach the other components of the subtree.
            for (GameObject* g : sub)
                for (auto& c : g->components()) {
                    if (c->enableCalled_) {
                        c->enableCalled_ = false;
                        guarded(*c, "onDisable", [&] { c->onDisable(); });
                    }
                }
            for (GameObject* g : sub)
                for (auto& c : g->components())
                    if (c->created_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
            for (GameObject* g : sub) tweens_->cancelOwner(g->handle());
            // Taken off its living parent now, so that parent keeps no child that is about to be
            // freed.
            if (o->transform().parent()) o->transform().setParent(nullptr, false);
            doomed.insert(doomed.end(), sub.begin(), sub.end());
        }
        if (!doomed.empty() && scene_) {
            // Sorted by address so that membership is a binary search for each object in the
            // scene; an object gathered twice is merged into one entry.
            std::sort(doomed.begin(), doomed.end());
            doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
            // Detach children from each other so no transform points at a freed parent.
            std::vector<std::unique_ptr<GameObject>> dying;
            auto& v = scene_->objects_;
            for (auto& p : v)
                if (std::binary_search(doomed.begin(), doomed.end(), p.get())) dying.push_back(std::move(p));
            // Moving an owner out left a null in the scene's list, and these are the only entries
            // removed.
            std::erase_if(v, [](const auto& p) { return !p; });
            // Children first, so each destructor sees a whole parent.
            for (auto it = dying.rbegin(); it != dying.rend(); ++it) it->reset();
        }
    }
}

// --- the frame -----------------------------------------------------------------------------

template <class F>
void Runtime::eachLive(F&& f) {
    if (!scene_) return;
    auto& objs = scene_->objects_;
    // The count is fixed here so objects added by a callback are not visited in this walk. The
    // second bound covers a list that shrinks, and indexing stays valid when it reallocates.
    const std::size_t n = objs.size();
    for (std::size_t i = 0; i < n && i < objs.size(); ++i) {
        GameObject* o = objs[i].get();
        // Most objects of a crowded scene are bones with nothing to call: skip them before
        // walking up their parents.
        if (!o || o->components_.empty() || !o->activeInHierarchy()) continue;
        const std::size_t m = o->components_.size();
        for (std::size_t j = 0; j < m && j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (c->enabled_ && c->started_ && c->created_) f(*c);
        }
    }
}

namespace {
bool listedBefore(const std::uint64_t object, const std::uint64_t added, const std::uint64_t otherObject,
                  const std::uint64_t otherAdded) {
    // Objects go by age and their components by the order added: object 3 with component 9 comes
    // before object 4 with component 2.
    return object != otherObject ? object < otherObject : added < otherAdded;
}
}  // namespace

void Runtime::list(Component& c) {
    if (c.listed_) return;
    c.listed_ = true;
    const Listed e{&c, c.owner_->serial_, c.addIndex_};
    // A component enters each list at first; eachListed drops it from those whose call it lacks.
    // Appending usually keeps the order, and a sort is asked for only when the new entry belongs
    // before the last one.
    for (auto& l : calls_) {
        if (!l.empty() && !listedBefore(l.back().object, l.back().added, e.object, e.added))
            callsUnsorted_ = true;
        l.push_back(e);
    }
}

void Runtime::sortCallLists() {
    // A walk in progress goes by index, so removing or moving entries would make it skip or repeat
    // components. The flags stay set for the next sort outside a walk.
    if (walking_ > 0) return;
    for (auto& l : calls_) {
        if (callsHoles_) std::erase_if(l, [](const Listed& e) { return e.component == nullptr; });
        if (callsUnsorted_)
            std::sort(l.begin(), l.end(), [](const Listed& a, const Listed& b) {
                return listedBefore(a.object, a.added, b.object, b.added);
            });
    }
    callsHoles_ = callsUnsorted_ = false;
}

void Runtime::unlist(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    // Sorted first (once, for a whole scene's worth of destruction) so each is found by halving.
    if (callsUnsorted_ && walking_ == 0) sortCallLists();
    const std::uint64_t object = c.owner_->serial_;
    for (auto& l : calls_) {
        // A cleared entry keeps its two sort keys, so the search by halving still works in a list
        // with holes. The linear search is needed only when a walk has put off the sort.
        auto it = callsUnsorted_
                      ? std::find_if(l.begin(), l.end(), [&](const Listed& e) { return e.component == &c; })
                      : std::lower_bound(l.begin(), l.end(), c.addIndex_,
                                         [&](const Listed& e, std::uint64_t added) {
                                             return listedBefore(e.object, e.added, object, added);
                                         });
        if (it != l.end() && it->component == &c) {
            it->component = nullptr;
            callsHoles_ = true;
        }
    }
}

// Calls f for each component in one list that can receive it now. walking_ is a depth, so a walk
// started inside another does not tidy the lists under the outer one. Entries are read through
// l[i] each time because a component started by f may make the list reallocate.
template <class F>
void Runtime::eachListed(CallList which, std::uint8_t lack, F&& f) {
    sortCallLists();
    ++walking_;
    auto& l = calls_[which];
    // Components started during the walk wait for the next one, as objects made during a walk of
    // the scene would.
    const std::size_t n = l.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = l[i].component;
        if (!c) continue;
        // Gives up the entry in this list only; the component's entries in the other lists are
        // untouched.
        if (c->lacks_ & lack) {
            l[i].component = nullptr;
            callsHoles_ = true;
            continue;
        }
        if (!c->enabled_ || !c->started_ || !c->created_ || !c->owner_->activeInHierarchy()) continue;
        f(*c);
        // Read again: the call may have destroyed it at once (a scene build inside a call).
        if (Component* after = l[i].component; after && (after->lacks_ & lack)) {
            l[i].component = nullptr;
            callsHoles_ = true;
        }
    }
    --walking_;
}

void Runtime::setTimeScale(float s) {
    // Zero is allowed and stops scaled time while unscaled time runs on. A negative or non-finite
    // scale would spoil the clock, so the old value is kept.
    if (!std::isfinite(s) || s < 0) {
        logError("refused time scale {}", s);
        return;
    }
    time_.timeScale = s;
}

void Runtime::frame(float realDt) {
    // A bad step counts as zero time; the frame still runs in full.
    if (!std::isfinite(realDt) || realDt < 0) realDt = 0;
    time_.unscaledDeltaTime = std::min(realDt, 0.25f);
    // The scale applies to the raw step, not to the capped one: 0.4 seconds at scale 0.5 gives
    // 0.25 unscaled and 0.2 scaled, unless maximumDeltaTime is lower.
    time_.deltaTime = std::min(realDt * time_.timeScale, time_.maximumDeltaTime);
    const float frameDt = time_.deltaTime;
    time_.time += frameDt;
    time_.unscaledTime += time_.unscaledDeltaTime;
    ++time_.frameCount;

    CostMeter meter(cost_);
    // 1. input and hand-overs
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postMutex_);
        // Swapped out so the calls run without the lock. A call that posts another one leaves it
        // for the next frame.
        posted.swap(posted_);
    }
    for (auto& fn : posted) {
        try {
            fn();
        } catch (const std::exception& e) {
            logError("a handed-over call failed: {}", e.what());
        }
    }
    for (auto& s : systems_) s.system->beginFrame();
    meter.mark(FrameCost::Input);

    // 2. starts
    runStarts();
    meter.mark(FrameCost::Starts);

    // 3. physics
    physicsAccumulator_ += frameDt;
    const float fixed = time_.fixedDeltaTime;
    // Whole steps are taken and the rest is carried over: with steps of 0.02, a frame of 0.05 runs
    // two and keeps 0.01, and a second such frame runs three. The small margin stops rounding from
    // delaying a step that is due.
    while (physicsAccumulator_ + 1e-7 >= fixed) {
        physicsAccumulator_ -= fixed;
        time_.inPhysicsStep = true;
        // Code that reads deltaTime during the step gets the step's length; the frame's own value
        // is put back afterwards.
        time_.deltaTime = fixed;
        ++cost_.physicsSteps;
        eachListed(PhysicsCalls, Component::kLacksPhysicsStep,
                   [&](Component& c) { guarded(c, "onPhysicsStep", [&] { c.onPhysicsStep(); }); });
        meter.mark(FrameCost::PhysicsCalls);
        for (auto& s : systems_) s.system->physicsStep(fixed);
        meter.mark(FrameCost::PhysicsSystems);
        sequences_->resumePhysics();
        meter.mark(FrameCost::Sequences);
        time_.inPhysicsStep = false;
        time_.deltaTime = frameDt;
    }

    // 4. frame
    eachListed(FrameCalls, Component::kLacksFrame,
               [&](Component& c) { guarded(c, "onFrame", [&] { c.onFrame(); }); });
    meter.mark(FrameCost::Frame);
    // 5. sequences
    sequences_->resumeDue();
    meter.mark(FrameCost::Sequences);
    // 6. tweens
    tweens_->update();
    meter.mark(FrameCost::Tweens);
    // 7. animation
    for (auto& s : systems_) s.system->animate(frameDt);
    meter.mark(FrameCost::Animation);
    // 8. after frame
    eachListed(AfterFrameCalls, Component::kLacksAfterFrame,
               [&](Component& c) { guarded(c, "onAfterFrame", [&] { c.onAfterFrame(); }); });
    meter.mark(FrameCost::AfterFrame);
    // 9. cameras
    for (auto& s : systems_) s.system->updateCameras(frameDt);
    meter.mark(FrameCost::Cameras);

    // 10. destruction and scene change
    if (!delayedDestroy_.empty()) {
        std::vector<DelayedDestroy> due;
        std::erase_if(delayedDestroy_, [&](const DelayedDestroy& d) {
            if (d.at <= time_.time) {
                due.push_back(d);
                return true;
            }
            return false;
        });
        for (auto& d : due)
            if (auto* o = dynamic_cast<GameObject*>(Object::resolve(d.object))) requestDestroy(*o, 0);
    }
    runDestruction();
    // Loading comes after the component walks and the destruction, so a requested scene change
    // does not pull the scene from under them.
    serveLoad();
    meter.mark(FrameCost::Destruction);

    // 11. drawing
    for (auto& s : systems_) s.system->endFrame();
    meter.mark(FrameCost::EndFrame);
    if (drawing_)
        for (auto& s : systems_) s.system->draw();
}

// --- application life ----------------------------------------------------------------------

void Runtime::setFocus(bool focused) {
    focused_ = focused;
    eachLive([&](Component& c) { guarded(c, "onFocus", [&] { c.onFocus(focused); }); });
}

void Runtime::setPaused(bool paused) {
    eachLive([&](Component& c) { guarded(c, "onPause", [&] { c.onPause(paused); }); });
}

void Runtime::shutdown(bool runQuitHandlers) {
    // Makes a second call harmless, as when the destructor follows an explicit shutdown.
    if (!scene_) return;
    if (runQuitHandlers) eachLive([&](Component& c) { guarded(c, "onQuit", [&] { c.onQuit(); }); });
    for (auto& s : systems_) s.system->sceneUnloading(*scene_);
    for (GameObject* o : scene_->roots()) requestDestroy(*o, 0);
    runDestruction();
    sequences_->clear();
    tweens_->clear();
    scene_.reset();
}

// Takes the lock, so other threads may hand work over; it runs at the start of a later frame on
// the thread that calls frame.
void Runtime::post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

// Condenses the state into one number for comparing runs. It takes in the frame count, the random
// state and, in scene order, each object's name, active flag, local position and rotation, and
// number of components. Fields inside components are not read here; systems add their own state at
// the end.
std::uint64_t Runtime::stateHash() const {
    std::uint64_t h = 1469598103934665603ull;
    h = mix(h, static_cast<std::uint64_t>(time_.frameCount));
    h = mix(h, random_.state());
    if (scene_) {
        for (auto& o : scene_->objects_) {
            for (char ch : o->name) h = mix(h, static_cast<unsigned char>(ch));
            h = mix(h, o->activeSelf() ? 1 : 2);
            const Vec3 p = o->transform().localPosition();
            h = mixFloat(mixFloat(mixFloat(h, p.x), p.y), p.z);
            const Quat q = o->transform().localRotation();
            h = mixFloat(mixFloat(mixFloat(mixFloat(h, q.x), q.y), q.z), q.w);
            h = mix(h, o->components().size());
        }
    }
    for (auto& s : systems_) s.system->hashState(h);
    return h;
}

std::size_t Runtime::sequenceCount() const { return sequences_->count(); }
std::size_t Runtime::tweenCount() const { return tweens_->count(); }

}  // namespace engine
