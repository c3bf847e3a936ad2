/*
 * Runs coroutines as sequences owned by components. Starting one runs it at once to its first
 * wait; each awaiter then records in the shared state what it waits for, and the runner's resume
 * passes pick out those that are due. Nested sequences form a stack of frames whose top is the one
 * to resume, and a finished child hands control straight back to its parent. Stopping or failing
 * destroys the whole stack, while the emptied entry stays listed until resumeDue() sweeps it.
 */
#include "engine/scene/sequence.hpp"

#include <algorithm>

#include "engine/scene/component.hpp"
#include "engine/scene/detail/runners.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

using detail::SequenceState;

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    // Without this test a self-move would destroy the very frame it is meant to keep.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    SequenceState* st = p.state;
    // With an error stored the parent is not resumed, so a failure in a nested step ends the whole
    // sequence and the parent gets no chance to catch it.
    if (p.parent && st && !st->error) {
        // A nested step ended: drop its frame and carry on in the one that awaited it.
        Handle parent = p.parent;
        // The parent handle was copied out first because the promise lives inside the frame
        // destroyed here.
        st->stack.pop_back();
        h.destroy();
        return parent;
    }
    if (st) st->done = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    // The exception is parked, not rethrown; the coroutine goes on to its final suspend, and
    // SequenceRunner::resume() logs the error once control is back.
    if (state)
        state->error = std::current_exception();
    else
        logError("a sequence failed before it was started");
}

void Sequence::promise_type::TimeAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    if (!state) return;
    state->suspendedFrame = state->time->frameCount;
    // Zero and negative waits end at the current time, but the recorded frame still holds them
    // back: a wait of 0 taken in frame 10 resumes in frame 11. At time 12.0 a wait of 1.5 gives
    // 13.5.
    const double s = wait.seconds > 0 ? wait.seconds : 0.0;
    if (wait.realTime) {
        state->wait = SequenceState::Wait::RealTime;
        state->until = state->time->unscaledTime + s;
    } else {
        state->wait = SequenceState::Wait::Time;
        state->until = state->time->time + s;
    }
}

void Sequence::promise_type::FrameAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    if (!state) return;
    state->suspendedFrame = state->time->frameCount;
    state->wait = physics ? SequenceState::Wait::Physics : SequenceState::Wait::Frame;
}

std::coroutine_handle<> Sequence::promise_type::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().state = state;
    child.promise().parent = parent;
    // The child becomes the top of the stack, so later resumes go to it and not to the parent.
    // Returning its handle starts it immediately.
    if (state) state->stack.push_back(child);
    return child;
}

namespace detail {

SequenceRunner::~SequenceRunner() { clear(); }

void SequenceRunner::destroy(SequenceState& s) {
    // Innermost frame first, and each is popped before it is destroyed, so the stack never holds a
    // dead handle.
    while (!s.stack.empty()) {
        auto h = s.stack.back();
        s.stack.pop_back();
        h.destroy();
    }
}

void SequenceRunner::clear() {
    // The list is moved out first, so destructors of locals in the frames that reach back to the
    // runner find it empty.
    auto list = std::move(list_);
    list_.clear();
    for (auto& s : list) destroy(*s);
}

// The body runs up to its first wait before this returns, so the id may belong to a sequence that
// has already ended. An empty sequence gives 0.
SequenceId SequenceRunner::start(Component& owner, Sequence seq) {
    auto root = seq.release();
    if (!root) return 0;
    auto st = std::make_unique<SequenceState>();
    st->id = ++next_;
    st->owner = owner.handle();
    st->time = time_;
    root.promise().state = st.get();
    st->stack.push_back(root);
    SequenceState& ref = *st;
    list_.push_back(std::move(st));
    resume(ref);
    return ref.id;
}

void SequenceRunner::resume(SequenceState& s) {
    if (s.stack.empty() || s.done) return;
    // Cleared so an old wait cannot make the sequence due again; the next awaiter sets a new one.
    s.wait = SequenceState::Wait::None;
    s.running = true;
    s.stack.back().resume();
    s.running = false;
    if (s.error) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(s.error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // The owner is looked up by handle because it may be gone by now; the log then shows "?".
        auto* owner = dynamic_cast<Component*>(Object::resolve(s.owner));
        logError("sequence of {} on '{}' failed: {}", owner ? typeid(*owner).name() : "?",
                 owner ? owner->gameObject().name : "?", what);
        s.done = true;
    }
    if (s.done || s.stopRequested) {
        s.done = true;
        destroy(s);
    }
}

void SequenceRunner::stop(SequenceId id) {
    for (auto& s : list_)
        if (s->id == id && !s->done) {
            // A sequence that stops itself is still executing, and its frame cannot be destroyed
            // under it. Then only the request is noted, and resume() cleans up when the body next
            // suspends or ends.
            s->stopRequested = true;
            if (!s->running) {
                s->done = true;
                destroy(*s);
            }
        }
}

void SequenceRunner::stopOwner(Handle owner) {
    for (auto& s : list_)
        if (s->owner == owner && !s->done) {
            s->stopRequested = true;
            if (!s->running) {
                s->done = true;
                destroy(*s);
            }
        }
}

bool SequenceRunner::running(SequenceId id) const {
    for (auto& s : list_)
        if (s->id == id) return !s->done;
    return false;
}

void SequenceRunner::resumeDue() {
    // Only sequences that exist now; ones started meanwhile wait for the next frame.
    const std::size_t n = list_.size();
    // Indexed because a resumed body may start sequences and so reallocate the list; the states
    // are separate allocations, so the reference stays good.
    for (std::size_t i = 0; i < n && i < list_.size(); ++i) {
        SequenceState& s = *list_[i];
        // Whatever suspended during this frame waits for a later one, even if its time has already
        // come.
        if (s.done || s.suspendedFrame >= time_->frameCount) continue;
        bool due = false;
        switch (s.wait) {
            case SequenceState::Wait::Time:
                // The small tolerance keeps rounding in the summed clock from costing an extra
                // frame.
                due = time_->time >= s.until - 1e-9;
                break;
            case SequenceState::Wait::RealTime:
                due = time_->unscaledTime >= s.until - 1e-9;
                break;
            case SequenceState::Wait::Frame:
                due = true;
                break;
            default:
                break;
        }
        if (due) resume(s);
    }
    // Removal waits until the walk is over, so indices do not shift under it.
    std::erase_if(list_, [](const auto& s) { return s->done && s->stack.empty(); });
}

void SequenceRunner::resumePhysics() {
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n && i < list_.size(); ++i) {
        SequenceState& s = *list_[i];
        // No frame check here, unlike resumeDue(): a sequence looping on physics waits advances
        // once per call, so three calls in one frame move it three times.
        if (!s.done && s.wait == SequenceState::Wait::Physics) resume(s);
    }
}

}  // namespace detail
}  // namespace engine
