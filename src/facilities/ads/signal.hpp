#pragma once
/// A list of callbacks that any thread may add to and raise. The advertising facility raises
/// its events through these on its own thread.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace facilities::ads {

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    /// Adds a callback; returns an id for `unsubscribe`.
    int subscribe(Callback fn) {
        std::lock_guard lock(mutex_);
        subs_.emplace_back(++next_, std::move(fn));
        return next_;
    }
    void unsubscribe(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(subs_, [id](const auto& s) { return s.first == id; });
    }
    void clear() {
        std::lock_guard lock(mutex_);
        subs_.clear();
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return subs_.size();
    }
    /// Calls every callback, in the order they were added, outside the lock (so a callback may
    /// subscribe or unsubscribe).
    void raise(Args... args) const {
        std::vector<Callback> now;
        {
            std::lock_guard lock(mutex_);
            for (auto& s : subs_) now.push_back(s.second);
        }
        for (auto& fn : now) fn(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Callback>> subs_;
    int next_ = 0;
};

}  // namespace facilities::ads
