#pragma once
/// Inside the advertising facility: the thread its callbacks are raised on, with a queue of
/// calls, each due at a moment of real time (a load takes a little while, like a network's).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/scene/background_work.hpp"

namespace facilities::ads::detail {

class AdThread {
public:
    AdThread();
    /// Stops the thread; calls still queued are dropped.
    ~AdThread();
    AdThread(const AdThread&) = delete;
    AdThread& operator=(const AdThread&) = delete;

    /// Queues fn to run on the thread after delaySeconds. Calls due at the same moment run in
    /// the order queued.
    void post(std::function<void()> fn, double delaySeconds = 0);
    /// Whether the caller is the thread itself.
    bool onThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    /// Calls queued and not yet run.
    std::size_t pending() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Item {
        Clock::time_point due;
        std::uint64_t order;
        std::function<void()> fn;
        /// Counted from the post until the call has run.
        engine::BackgroundWork work;
    };
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Item> queue_;
    std::uint64_t next_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace facilities::ads::detail
