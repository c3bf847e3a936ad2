/*
 * Runs each piece of work on its own thread and keeps that thread until it is joined, by reap()
 * once finished or by cancelAll().
 */
#include "facilities/rest/detail/tasks.hpp"

#include "engine/scene/background_work.hpp"

namespace facilities::detail {

Tasks::~Tasks() { cancelAll(); }

void Tasks::run(std::function<void(const std::atomic<bool>&)> work) {
    std::lock_guard lock(mutex_);
    reap();
    auto task = std::make_unique<Task>();
    Task* t = task.get();
    // The thread holds its own share of the flag, so it still sees a cancel after cancelAll()
    // swaps in a new one.
    t->thread =
        std::thread([t, flag = cancelled_, work = std::move(work), counted = engine::BackgroundWork()] {
            work(*flag);
            t->done.store(true, std::memory_order_release);
        });
    tasks_.push_back(std::move(task));
}

void Tasks::cancelAll() {
    std::list<std::unique_ptr<Task>> all;
    {
        std::lock_guard lock(mutex_);
        cancelled_->store(true);
        all.swap(tasks_);
        // Later tasks get a fresh flag, so a cancel does not reach work that starts after it.
        cancelled_ = std::make_shared<std::atomic<bool>>(false);
    }
    // Joined without the lock, so running work can still call run() or running(). This waits for
    // the work to return, so work should watch its flag and must not call cancelAll() itself.
    for (auto& t : all)
        if (t->thread.joinable()) t->thread.join();
}

std::size_t Tasks::running() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (auto& t : tasks_) n += t->done.load(std::memory_order_acquire) ? 0 : 1;
    return n;
}

// Takes no lock itself: the caller must hold the mutex.
void Tasks::reap() {
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        if ((*it)->done.load(std::memory_order_acquire)) {
            (*it)->thread.join();
            it = tasks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace facilities::detail
