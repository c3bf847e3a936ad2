#pragma once
/// Timed sequences: C++20 coroutines owned by a component.
///
/// A sequence runs at once up to its first wait, waits in scaled game time (or real time where
/// asked), and ends when it returns, when it is stopped or when its owner is destroyed. Hiding its
/// object does not end it. Awaiting another sequence runs that one as a step and resumes after it.
///
/// GCC 12 miscompiles some awaits: keep each `co_await` a plain statement (never inside an `if`
/// condition), and write sequences as member functions that take arguments by value.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

namespace engine {

using SequenceId = std::uint64_t;

namespace detail {
struct SequenceState;
}

/// Waits this many seconds of scaled game time; halts while the time scale is 0.
struct WaitSeconds {
    float seconds;
    bool realTime = false;
};
inline WaitSeconds seconds(float s) { return WaitSeconds{s, false}; }
/// Waits in real time, unaffected by the time scale.
inline WaitSeconds realSeconds(float s) { return WaitSeconds{s, true}; }
/// Resumes in the next frame's sequence phase.
struct WaitFrame {};
inline WaitFrame nextFrame() { return {}; }
/// Resumes after the next physics step.
struct WaitPhysicsStep {};
inline WaitPhysicsStep nextPhysicsStep() { return {}; }

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::SequenceState* state = nullptr;
        Handle parent;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct TimeAwaiter {
            detail::SequenceState* state;
            WaitSeconds wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        struct FrameAwaiter {
            detail::SequenceState* state;
            bool physics;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        struct NestedAwaiter {
            detail::SequenceState* state;
            Handle child;
            bool await_ready() const noexcept { return !child; }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept;
            void await_resume() const noexcept {}
        };
        TimeAwaiter await_transform(WaitSeconds w) { return {state, w}; }
        FrameAwaiter await_transform(WaitFrame) { return {state, false}; }
        FrameAwaiter await_transform(WaitPhysicsStep) { return {state, true}; }
        NestedAwaiter await_transform(Sequence&& s) { return {state, s.release()}; }
        NestedAwaiter await_transform(Sequence& s) { return {state, s.release()}; }
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(h_); }
    /// Hands the coroutine over (to the runner, or to an awaiting parent).
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

}  // namespace engine
