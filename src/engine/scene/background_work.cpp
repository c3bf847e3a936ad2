/*
 * Keeps one atomic count for the whole program, raised by each new token and lowered when a token
 * that still counts ends.
 */
#include "engine/scene/background_work.hpp"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> gUnderWay{0};
}

BackgroundWork::BackgroundWork() { gUnderWay.fetch_add(1, std::memory_order_acq_rel); }

BackgroundWork::~BackgroundWork() {
    if (counted_) gUnderWay.fetch_sub(1, std::memory_order_acq_rel);
}

BackgroundWork::BackgroundWork(BackgroundWork&& other) noexcept : counted_(other.counted_) {
    // The count stays as it is: the piece of work passes to the new token, whose destructor lowers
    // it once.
    other.counted_ = false;
}

BackgroundWork& BackgroundWork::operator=(BackgroundWork&& other) noexcept {
    if (this != &other) {
        if (counted_) gUnderWay.fetch_sub(1, std::memory_order_acq_rel);
        counted_ = other.counted_;
        other.counted_ = false;
    }
    return *this;
}

int BackgroundWork::underWay() { return gUnderWay.load(std::memory_order_acquire); }

}  // namespace engine
