#pragma once
/// Inside the online facilities: threads that run blocking work (transfers, disk) and are all
/// stopped and joined when their owner goes, so none outlives the runtime it hands results to.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace facilities::detail {

class Tasks {
public:
    Tasks() = default;
    /// Cancels every task and waits for them.
    ~Tasks();
    Tasks(const Tasks&) = delete;
    Tasks& operator=(const Tasks&) = delete;

    /// Runs work on a thread of its own. It should return soon once `cancelled` turns true.
    void run(std::function<void(const std::atomic<bool>& cancelled)> work);
    /// Asks every task to stop and waits for them; new tasks may be run afterwards.
    void cancelAll();
    /// Tasks still running.
    std::size_t running() const;

private:
    struct Task {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    void reap();

    mutable std::mutex mutex_;
    std::list<std::unique_ptr<Task>> tasks_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace facilities::detail
