#pragma once
/// Multicast notifications. A subscription may be tied to an owner and lapses when it is destroyed.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/scene/ref.hpp"

namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    /// Adds a subscriber; returns an id for unsubscribe. An owner's subscription lapses with it.
    int subscribe(Callback fn, const Object* owner = nullptr) {
        subs_.push_back({++next_, owner ? owner->handle() : Handle{}, owner != nullptr, std::move(fn)});
        return next_;
    }
    /// Safe from inside a call: the subscriber is skipped from then on, and the others still run.
    void unsubscribe(int id) {
        for (auto& s : subs_)
            if (s.id == id) s.dead = true;
        if (invoking_ == 0) prune();
    }
    /// Calls every live subscriber in the order they subscribed. Subscribers added during the
    /// call are not called until the next one.
    void invoke(Args... args) {
        const std::size_t n = subs_.size();
        ++invoking_;
        try {
            for (std::size_t i = 0; i < n && i < subs_.size(); ++i) {
                if (subs_[i].dead || (subs_[i].owned && !Object::resolve(subs_[i].owner))) continue;
                Callback fn = subs_[i].fn;  // a copy: the call may change the list
                fn(args...);
            }
        } catch (...) {
            --invoking_;
            throw;
        }
        if (--invoking_ == 0) prune();
    }
    void operator()(Args... args) { invoke(args...); }
    /// Live subscribers.
    int count() const {
        int c = 0;
        for (auto& s : subs_) c += (!s.dead && (!s.owned || Object::resolve(s.owner))) ? 1 : 0;
        return c;
    }
    bool empty() const { return count() == 0; }
    void clear() {
        for (auto& s : subs_) s.dead = true;
        if (invoking_ == 0) prune();
    }

private:
    struct Sub {
        int id;
        Handle owner;
        bool owned;
        Callback fn;
        bool dead = false;
    };
    void prune() {
        subs_.erase(
            std::remove_if(subs_.begin(), subs_.end(),
                           [](const Sub& s) { return s.dead || (s.owned && !Object::resolve(s.owner)); }),
            subs_.end());
    }
    std::vector<Sub> subs_;
    int next_ = 0;
    int invoking_ = 0;
};

}  // namespace engine
