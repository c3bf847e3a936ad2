#include "facilities/ads/ad_formats.hpp"

#include "facilities/ads/detail/artwork.hpp"
#include "facilities/ads/detail/core.hpp"

namespace facilities::ads {

// --- full-screen ----------------------------------------------------------------------------

FullScreenAd::FullScreenAd(std::weak_ptr<detail::Core> core, Format format, std::string unitId,
                           HouseAd creative, bool test)
    : core_(std::move(core)),
      format_(format),
      unitId_(std::move(unitId)),
      creative_(std::move(creative)),
      test_(test) {}

FullScreenAd::~FullScreenAd() = default;

bool FullScreenAd::canShowAd() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Ready && !core_.expired();
}

bool FullScreenAd::destroyed() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Destroyed;
}

void FullScreenAd::destroy() {
    // The next frame notices and takes it down; no event follows a destroy.
    std::lock_guard lock(mutex_);
    state_ = State::Destroyed;
    onReward_ = nullptr;
}

void FullScreenAd::showWith(std::function<void(Reward)> onReward) {
    auto core = core_.lock();
    if (!core) return;
    std::lock_guard coreLock(core->mutex);
    std::optional<AdError> error;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::Destroyed)
            error = AdError{ErrorCode::Destroyed, "The ad has been destroyed."};
        else if (state_ != State::Ready)
            error = AdError{ErrorCode::AlreadyShown, "The ad has already been shown."};
        else if (core->covering || !core->toShow.empty())
            error = AdError{ErrorCode::AnotherShowing, "Another ad is showing."};
        else {
            state_ = State::Showing;
            onReward_ = std::move(onReward);
        }
    }
    if (error) {
        core->post([self = shared_from_this(), e = *error] { self->failedToShow.raise(e); });
        return;
    }
    core->covering = true;
    core->toShow.push_back(shared_from_this());
}

// --- banner ---------------------------------------------------------------------------------

BannerView::BannerView(std::weak_ptr<detail::Core> core, std::string unitId, AdSize size, AdPosition position)
    : core_(std::move(core)), unitId_(std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

void BannerView::load(const AdRequest& request) {
    auto core = core_.lock();
    if (!core) return;
    std::lock_guard lock(core->mutex);
    const double delay = core->options.loadSeconds;
    core->post(
        [weak = weak_from_this(), core = core.get(), request] {
            auto self = weak.lock();
            if (!self || self->destroyed()) return;
            AdError error;
            bool test = false;
            auto chosen = core->choose(Format::Banner, self->unitId_, request, error, test);
            if (!chosen) {
                self->failedToLoad.raise(error);
                return;
            }
            detail::artworkFor(*chosen);
            {
                std::lock_guard lock(self->mutex_);
                self->creative_ = std::move(chosen);
                self->test_ = test;
                self->impressed_ = false;
            }
            self->loaded.raise();
        },
        delay);
}

void BannerView::show() {
    std::lock_guard lock(mutex_);
    visible_ = true;
}

void BannerView::hide() {
    std::lock_guard lock(mutex_);
    visible_ = false;
}

void BannerView::destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    visible_ = false;
}

bool BannerView::isLoaded() const {
    std::lock_guard lock(mutex_);
    return creative_.has_value() && !destroyed_;
}

bool BannerView::isVisible() const {
    std::lock_guard lock(mutex_);
    return visible_ && creative_.has_value() && !destroyed_;
}

bool BannerView::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

std::optional<HouseAd> BannerView::creative() const {
    std::lock_guard lock(mutex_);
    return creative_;
}

bool BannerView::isTest() const {
    std::lock_guard lock(mutex_);
    return test_;
}

}  // namespace facilities::ads
