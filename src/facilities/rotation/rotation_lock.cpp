/*
 * Holds the host's rotation query behind a mutex and the allowed orientations as an atomic mask,
 * so threads may read and set both.
 */
#include "facilities/rotation/rotation_lock.hpp"

#include <atomic>
#include <mutex>

namespace facilities::rotation {

namespace {
std::mutex queryMutex;
std::function<bool()> systemQuery;
std::atomic<std::uint32_t> allowed{Portrait | PortraitUpsideDown | LandscapeLeft | LandscapeRight};
}  // namespace

bool autoRotateAllowed() {
    // The query is copied and then called outside the lock, so it may itself call setSystemQuery
    // without deadlocking.
    std::function<bool()> q;
    {
        std::lock_guard lock(queryMutex);
        q = systemQuery;
    }
    return q ? q() : true;
}

void setSystemQuery(std::function<bool()> query) {
    std::lock_guard lock(queryMutex);
    systemQuery = std::move(query);
}

std::uint32_t allowedOrientations() { return allowed.load(); }

void setAllowedOrientations(std::uint32_t mask) {
    // The screen must always have somewhere to be.
    allowed.store(mask == 0 ? static_cast<std::uint32_t>(Portrait) : mask);
}

}  // namespace facilities::rotation
