#pragma once
/// Handing work from other threads to the main loop, tied to an owner.
///
/// Downloads, requests and advertising events finish on threads of their own. Game code only
/// ever touches scene objects on the main loop, so every completion crosses over through
/// `engine::Runtime::post`, and a completion whose owner was destroyed in the meantime (its
/// scene was unloaded, say) is dropped instead of run.
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/scene/ref.hpp"

namespace engine {
class Runtime;
}

namespace facilities {

/// Where a hand-over goes: the live runtime, captured on the main thread, and the owner whose
/// life bounds the call (none: it runs as long as the runtime does).
class MainLoop {
public:
    /// Binds to the live runtime. Call on the main thread.
    explicit MainLoop(const engine::Object* owner = nullptr);
    MainLoop(engine::Runtime& runtime, const engine::Object* owner);

    /// Runs fn on the main loop at the start of a coming frame, unless the owner has gone by
    /// then. Safe from any thread while the runtime lives.
    void post(std::function<void()> fn) const;
    /// Whether the owner still lives (true without one). Main thread only.
    bool ownerAlive() const;

private:
    engine::Runtime* runtime_;
    engine::Handle owner_;
    bool owned_;
};

/// Wraps a callback so that calling it from any thread runs it on the main loop with copies of
/// the arguments, or not at all once the owner has gone. Make it on the main thread:
///
///     ads.initialize(facilities::onMainLoop(this, [this](auto status) { ... }));
template <class F>
auto onMainLoop(const engine::Object* owner, F fn) {
    return [loop = MainLoop(owner), fn = std::move(fn)](auto&&... args) {
        loop.post([fn, tuple = std::make_tuple(std::decay_t<decltype(args)>(args)...)]() mutable {
            std::apply(fn, tuple);
        });
    };
}

}  // namespace facilities
