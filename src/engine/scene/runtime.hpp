#pragma once
/// The running engine: the scene, the clock, the frame and the systems that a frame drives.
///
/// One frame, in order:
///  1. input, and callbacks handed over from other threads (`post`);
///  2. pending `onStart` calls;
///  3. the physics steps that are due, 0.02 s each: `onPhysicsStep`, then each system's
///     `physicsStep` (simulation, triggers);
///  4. `onFrame`;
///  5. sequences whose wait has ended;
///  6. tweens;
///  7. each system's `animate` (animation events, root motion, inverse kinematics);
///  8. `onAfterFrame`;
///  9. each system's `updateCameras`;
/// 10. destruction, then any requested scene load;
/// 11. each system's `draw`.
/// A long frame is clamped to `Time::maximumDeltaTime`, so a stall never tunnels or spirals.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/math/random.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace detail {
class SequenceRunner;
class TweenRunner;
}  // namespace detail

struct Time {
    /// Scaled seconds since the last frame (the fixed step inside a physics step).
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    /// Scaled seconds since the runtime began.
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    /// The longest scaled frame that is simulated; longer ones are cut to this.
    float maximumDeltaTime = 0.1f;
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

/// A part of the engine that the frame drives (physics, animation, audio, drawing...).
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}
    virtual void physicsStep(float /*dt*/) {}
    virtual void animate(float /*dt*/) {}
    virtual void updateCameras(float /*dt*/) {}
    virtual void endFrame() {}
    virtual void draw() {}
    /// Before the objects of the outgoing scene are destroyed.
    virtual void sceneUnloading(Scene&) {}
    /// After the new scene's objects have been created, before any starts.
    virtual void sceneLoaded(Scene&) {}
    /// Folds this system's simulation state into the state hash.
    virtual void hashState(std::uint64_t& /*h*/) const {}
};

using SceneBuilder = std::function<void(Scene&)>;

/// What the last frame spent in each of its parts, in milliseconds of wall time: the benchmark
/// lists its worst frames by these.
struct FrameCost {
    enum Part {
        Input,
        Starts,
        PhysicsCalls,
        PhysicsSystems,
        Frame,
        Sequences,
        Tweens,
        Animation,
        AfterFrame,
        Cameras,
        Destruction,
        EndFrame,
        Count
    };
    double ms[Count] = {};
    /// Fixed steps the frame ran.
    int physicsSteps = 0;
    /// A short name for each part.
    static const char* name(int part);
};

struct RuntimeConfig {
    std::uint64_t seed = 1;
    /// The persistent data folder; created on demand.
    std::filesystem::path dataFolder;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The live runtime. There is at most one at a time.
    static Runtime& get();
    static bool exists();

    // --- systems -------------------------------------------------------------------------
    /// Adds a system; systems run in the order added.
    template <class S>
    S& addSystem(std::unique_ptr<S> s) {
        S& r = *s;
        systems_.push_back({typeid(S), std::move(s)});
        return r;
    }
    template <class S>
    S* findSystem() const {
        for (auto& e : systems_)
            if (auto* p = dynamic_cast<S*>(e.system.get())) return p;
        return nullptr;
    }

    // --- scenes --------------------------------------------------------------------------
    void registerScene(int buildIndex, std::string name, SceneBuilder build);
    /// Requests a load, served at the end of this frame. Unknown scenes log an error.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    /// Loads at once (for start-up and tests, outside a frame).
    void loadSceneNow(int buildIndex);
    void loadSceneNow(std::string_view name);
    Scene& scene() { return *scene_; }
    bool hasScene() const { return scene_ != nullptr; }
    /// Makes an empty scene to build into by hand (tests, yards).
    Scene& newEmptyScene(std::string name = "Empty");
    /// Runs a builder as a scene build: creations are batched and sorted by `order`.
    void buildInto(Scene& scene, const SceneBuilder& build);

    // --- the frame -----------------------------------------------------------------------
    /// Runs one frame after realDeltaSeconds of real time.
    void frame(float realDeltaSeconds);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s);
    float timeScale() const { return time_.timeScale; }
    /// Frames per second the host loop aims at; 0 or less means as fast as possible.
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    Random& random() { return random_; }
    /// What the last frame spent in each part (drawing excluded).
    const FrameCost& lastFrameCost() const { return cost_; }
    /// Whether a frame ends by drawing (the scripted player draws only when it takes a picture).
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    // --- application life ----------------------------------------------------------------
    /// Asks the host to quit after this frame (quit handlers run then).
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void setFocus(bool focused);
    bool focused() const { return focused_; }
    void setPaused(bool paused);
    /// Runs every `onQuit`, then destroys the scene. The host calls it once at the end.
    void shutdown(bool runQuitHandlers = true);
    /// Hands a call to the main loop; safe from any thread.
    void post(std::function<void()> fn);
    const std::filesystem::path& dataFolder() const { return config_.dataFolder; }
    void setDataFolder(std::filesystem::path p) { config_.dataFolder = std::move(p); }

    /// A hash of the simulation: object poses and names, time, chance, and each system's state.
    std::uint64_t stateHash() const;
    /// Counts for the playtest's `stats`.
    std::size_t sequenceCount() const;
    std::size_t tweenCount() const;

    // --- used by the scene floor itself --------------------------------------------------
    void componentAttached(Component& c);
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void requestDestroy(GameObject& o, float delay);
    void requestDestroy(Component& c);
    /// Takes a component that is going away off the frame's call lists.
    void unlist(Component& c);
    bool building() const { return buildDepth_ > 0; }
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    /// Calls fn on the component, catching and logging any error with the component and object.
    void guarded(Component& c, const char* what, const std::function<void()>& fn);
    detail::SequenceRunner& sequenceRunner() { return *sequences_; }
    detail::TweenRunner& tweenRunner() { return *tweens_; }

private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<System> system;
    };
    struct SceneEntry {
        int index;
        std::string name;
        SceneBuilder build;
    };
    void serveLoad();
    void doLoad(const SceneEntry& e);
    void runStarts();
    void runDestruction();
    void flushCreations();
    template <class F>
    void eachLive(F&& f);

    // The started components that the frame calls, in the order of their objects' making and
    // then of their adding (the order of a walk over the scene), one list for each of
    // `onPhysicsStep`, `onFrame` and `onAfterFrame`. A component leaves a list once its type shows
    // that it has nothing to do there, and when it is destroyed.
    struct Listed {
        Component* component;
        std::uint64_t object;
        std::uint64_t added;
    };
    enum CallList { PhysicsCalls, FrameCalls, AfterFrameCalls, CallListCount };
    void list(Component& c);
    void sortCallLists();
    template <class F>
    void eachListed(CallList which, std::uint8_t lack, F&& f);
    std::vector<Listed> calls_[CallListCount];
    bool callsUnsorted_ = false;
    bool callsHoles_ = false;
    int walking_ = 0;

    RuntimeConfig config_;
    std::unique_ptr<detail::SequenceRunner> sequences_;
    std::unique_ptr<detail::TweenRunner> tweens_;
    Time time_;
    FrameCost cost_;
    Random random_;
    std::unique_ptr<Scene> scene_;
    std::vector<SystemEntry> systems_;
    std::vector<SceneEntry> scenes_;
    int pendingLoad_ = -1;
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
    bool drawing_ = true;
    bool focused_ = true;
    int buildDepth_ = 0;
    std::uint64_t nextAddIndex_ = 0;
    double physicsAccumulator_ = 0;
    std::vector<Handle> pendingCreate_;
    std::vector<Handle> pendingStart_;
    struct DelayedDestroy {
        Handle object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<Handle> destroyObjects_;
    std::vector<Handle> destroyComponents_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
};

inline Runtime& runtime() { return Runtime::get(); }
inline Time& time() { return Runtime::get().time(); }

}  // namespace engine
