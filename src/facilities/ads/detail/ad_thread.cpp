#include "facilities/ads/detail/ad_thread.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace facilities::ads::detail {

AdThread::AdThread() : thread_([this] { loop(); }) {}

AdThread::~AdThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdThread::post(std::function<void()> fn, double delaySeconds) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(std::max(0.0, delaySeconds)));
        queue_.push_back({due, next_++, std::move(fn), engine::BackgroundWork()});
    }
    wake_.notify_all();
}

std::size_t AdThread::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void AdThread::loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = std::min_element(queue_.begin(), queue_.end(), [](const Item& a, const Item& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (first->due > Clock::now()) {
            // A copy: the wait lets go of the lock, and a call queued meanwhile may move the
            // queue's items, the one waited for too.
            const Clock::time_point due = first->due;
            wake_.wait_until(lock, due);
            continue;
        }
        auto fn = std::move(first->fn);
        // Still counted while it runs: what it hands to the main loop is posted before this ends.
        engine::BackgroundWork work = std::move(first->work);
        queue_.erase(first);
        lock.unlock();
        try {
            fn();
        } catch (const std::exception& e) {
            // A listener's failure must not end the thread every other listener relies on.
            std::fprintf(stderr, "error: an advertising callback failed: %s\n", e.what());
        }
        lock.lock();
    }
}

}  // namespace facilities::ads::detail
