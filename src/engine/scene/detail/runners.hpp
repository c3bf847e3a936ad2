/*
 * Declares the two schedulers that run sequences and tweens over time, together with the state
 * each keeps per entry. Both read a Time object they don't own, hand out ids for later lookup or
 * cancelling, and file entries under an owner's handle so that all of one owner's work can be
 * ended at once.
 */
#pragma once
// The runtime's sequence and tween schedulers. Internal to the scene floor.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/sequence.hpp"
#include "engine/scene/tween.hpp"

namespace engine {
class Component;
struct Time;

namespace detail {

struct SequenceState {
    enum class Wait { None, Time, RealTime, Frame, Physics };
    SequenceId id = 0;
    Handle owner;
    std::vector<Sequence::Handle> stack;
    Wait wait = Wait::None;
    double until = 0;
    std::int64_t suspendedFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
    // An exception can be kept here and rethrown later, outside the coroutine that threw it.
    std::exception_ptr error;
    const Time* time = nullptr;
};

class SequenceRunner {
public:
    explicit SequenceRunner(const Time& t) : time_(&t) {}
    ~SequenceRunner();
    SequenceId start(Component& owner, Sequence s);
    void stop(SequenceId id);
    void stopOwner(Handle owner);
    bool running(SequenceId id) const;
    /// Resumes every sequence whose time or frame wait has ended.
    void resumeDue();
    /// Resumes every sequence that waits for a physics step.
    void resumePhysics();
    std::size_t count() const { return list_.size(); }
    void clear();

private:
    void resume(SequenceState& s);
    void destroy(SequenceState& s);
    // Borrowed: the Time given to the constructor must outlive the runner.
    const Time* time_;
    // Each state has its own allocation, so a reference to one stays good when starting another
    // sequence makes the vector grow.
    std::vector<std::unique_ptr<SequenceState>> list_;
    SequenceId next_ = 0;
};

struct TweenState {
    std::uint64_t id = 0;
    Handle owner;
    float duration = 0;
    float elapsed = 0;
    Ease easing = Ease::Linear;
    bool began = false;
    enum class Loop { None, PingPong } loop = Loop::None;
    int loopsLeft = 0;  // < 0: for ever
    bool reversed = false;
    std::function<void()> begin;
    std::function<void(float)> apply;  // eased progress
    std::function<void()> complete;
    bool cancelled = false;
};

class TweenRunner {
public:
    explicit TweenRunner(const Time& t) : time_(&t) {}
    std::uint64_t add(std::unique_ptr<TweenState> s);
    // The list keeps ownership; the pointer is good only until that tween is removed.
    TweenState* find(std::uint64_t id);
    void cancel(std::uint64_t id);
    void cancelOwner(Handle owner);
    void update();
    std::size_t count() const { return list_.size(); }
    // Drops the tweens without calling their complete callbacks.
    void clear() { list_.clear(); }

private:
    const Time* time_;
    std::vector<std::unique_ptr<TweenState>> list_;
    std::uint64_t next_ = 0;
};

}  // namespace detail
}  // namespace engine
