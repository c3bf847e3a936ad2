/*
 * Runs timed value changes and supplies their easing curves. The builders in namespace tween pack
 * a start callback and a per-frame callback into a TweenState, which the runtime's TweenRunner
 * owns; callers get only an id in a Tween handle. Each update() advances the states by unscaled
 * time, passes the eased progress to the callbacks, drops what has ended and then calls the
 * completions. Cancelling only sets a flag, and the entry leaves the list at the end of an update.
 * Builders need a live Runtime, whereas handles check for one.
 */
#include "engine/scene/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/detail/runners.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

namespace {
// Four arcs of one parabola, each shifted to its own low point and raised so that it meets 1 at
// its edges. As d * d equals n, the first reaches 1 at t = 1 / d; the second has its low point of
// 0.75 at 1.5 / d and is back at 1 at 2 / d.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

// The input is clamped but the result isn't: the Back and Elastic curves leave the 0 to 1 range,
// so whatever consumes the result must accept values outside it.
float ease(Ease e, float t) {
    t = clamp01(t);
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The InOut curves join a halved In curve to its mirror image at t = 0.5. Here 0.25
            // gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            // The end is set by hand because the power never gets to 0: at t = 0 it would still
            // give 2^-10, about 0.001, and the value would start with a small jump.
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            // Both ends are returned directly, since the damped sine alone would miss them
            // slightly.
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            // The bounce played backwards and upside down, so the small hops come first.
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case Ease::Punch:
            // Ends back at about 0, so a tween with this curve finishes at its start value, not at
            // its target.
            return std::sin(t * kPi);
    }
    // Reached only by a value outside the enumerators, which then behaves as linear.
    return t;
}

namespace {
// Null for a default handle, an ended or cancelled tween, or when the runtime is gone; this is
// what makes the handle's setters do nothing then. Don't keep the pointer: the state is freed when
// update() drops it.
detail::TweenState* state(std::uint64_t id) {
    if (!Runtime::exists() || id == 0) return nullptr;
    return Runtime::get().tweenRunner().find(id);
}
}  // namespace

bool Tween::active() const { return state(id_) != nullptr; }
void Tween::cancel() {
    if (Runtime::exists()) Runtime::get().tweenRunner().cancel(id_);
}
Tween& Tween::setEase(Ease e) {
    if (auto* s = state(id_)) s->easing = e;
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto* s = state(id_)) s->complete = std::move(fn);
    return *this;
}
// Counts one-way legs: 2 goes there and back, while 0 and 1 both run a single leg. A negative
// count is never decremented, so it never reaches the 0 that ends the tween.
Tween& Tween::setLoopPingPong(int loops) {
    if (auto* s = state(id_)) {
        s->loop = detail::TweenState::Loop::PingPong;
        s->loopsLeft = loops;
    }
    return *this;
}

namespace detail {

std::uint64_t TweenRunner::add(std::unique_ptr<TweenState> s) {
    s->id = ++next_;
    // Copied out first, because s is null after the move below.
    const auto id = s->id;
    list_.push_back(std::move(s));
    return id;
}

TweenState* TweenRunner::find(std::uint64_t id) {
    for (auto& s : list_)
        if (s->id == id && !s->cancelled) return s.get();
    return nullptr;
}

// Only marks the entry. Callbacks may call this from inside update(), where erasing would shift
// the list under the running loop.
void TweenRunner::cancel(std::uint64_t id) {
    for (auto& s : list_)
        if (s->id == id) s->cancelled = true;
}

void TweenRunner::cancelOwner(Handle owner) {
    for (auto& s : list_)
        if (s->owner == owner) s->cancelled = true;
}

void TweenRunner::update() {
    std::vector<std::function<void()>> completions;
    // Fixed before the loop, so a tween added by a callback waits for the next update. The
    // reference s outlives such an addition, since each state has its own allocation and only the
    // pointers move.
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n && i < list_.size(); ++i) {
        TweenState& s = *list_[i];
        if (s.cancelled) continue;
        // A tween whose owner is gone ends here, without its completion call.
        if (!Object::resolve(s.owner)) {
            s.cancelled = true;
            continue;
        }
        const float dt = time_->unscaledDeltaTime;
        if (!s.began) {
            s.began = true;
            // Runs at the first update, not at creation, so the start value is read just before
            // the motion begins.
            if (s.begin) s.begin();
        }
        s.elapsed += dt;
        // Capped so the last call lands on the end: 0.98 s plus a 0.05 s frame of a 1 s tween
        // gives 1, not 1.03. A duration of 0 finishes at the first update.
        float t = s.duration > 0 ? std::min(1.0f, s.elapsed / s.duration) : 1.0f;
        // The way back retraces the same curve: InQuad a quarter into the return shows 0.75, eased
        // to 0.5625.
        const float shown = s.reversed ? 1.0f - t : t;
        if (s.apply) s.apply(ease(s.easing, shown));
        if (t < 1.0f) continue;
        if (s.loop != TweenState::Loop::None) {
            if (s.loopsLeft > 0) --s.loopsLeft;
            if (s.loopsLeft != 0) {
                // Time past the end of a leg isn't carried into the next.
                s.elapsed = 0;
                if (s.loop == TweenState::Loop::PingPong) s.reversed = !s.reversed;
                continue;
            }
        }
        // The flag also marks a finished tween, so the erase below removes both kinds.
        s.cancelled = true;
        // Moved out because the state is destroyed before the completions run. They run last so
        // that they can freely add or cancel tweens without disturbing the loop.
        if (s.complete) completions.push_back(std::move(s.complete));
    }
    std::erase_if(list_, [](const auto& s) { return s->cancelled; });
    for (auto& c : completions) c();
}

}  // namespace detail

namespace tween {

namespace {
Tween make(GameObject& owner, float seconds, std::function<void()> begin, std::function<void(float)> apply) {
    auto s = std::make_unique<detail::TweenState>();
    s->owner = owner.handle();
    s->duration = seconds;
    s->begin = std::move(begin);
    s->apply = std::move(apply);
    return Tween(Runtime::get().tweenRunner().add(std::move(s)));
}

// The shared start value links the two callbacks: begin refreshes it and apply reads it. Captured
// by value, each would hold its own copy and the refresh would be lost.
Tween vec3(GameObject& target, Vec3 to, float seconds, Vec3 (*read)(GameObject&),
           void (*write)(GameObject&, Vec3)) {
    auto from = std::make_shared<Vec3>(read(target));
    Ref<GameObject> ref(target);
    // The unchecked dereference relies on update(), which resolves the owner, here the same
    // object, just before begin.
    return make(
        target, seconds, [ref, from, read] { *from = read(*ref); },
        [ref, from, to, write](float k) {
            if (auto* o = ref.get()) write(*o, *from + (to - *from) * k);
        });
}
}  // namespace

Tween value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> apply) {
    // The start is the caller's, so there is nothing to read at begin. The given apply must not be
    // empty: the wrapper around it passes update()'s test even then, and the call would throw.
    return make(owner, seconds, nullptr,
                [from, to, apply = std::move(apply)](float k) { apply(from + (to - from) * k); });
}

Tween value(GameObject& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> apply) {
    return make(owner, seconds, nullptr,
                [from, to, apply = std::move(apply)](float k) { apply(from + (to - from) * k); });
}

Tween scale(GameObject& t, Vec3 to, float seconds) {
    return vec3(
        t, to, seconds, [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, Vec3 v) { o.transform().setLocalScale(v); });
}

Tween moveLocal(GameObject& t, Vec3 to, float seconds) {
    return vec3(
        t, to, seconds, [](GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, Vec3 v) { o.transform().setLocalPosition(v); });
}

// Both ends are world positions and each update writes one, so a parent moving meanwhile doesn't
// carry the object off its path.
Tween move(GameObject& t, Vec3 to, float seconds) {
    return vec3(
        t, to, seconds, [](GameObject& o) { return o.transform().position(); },
        [](GameObject& o, Vec3 v) { o.transform().setPosition(v); });
}

Tween moveLocalY(GameObject& target, float to, float seconds) {
    auto from = std::make_shared<float>(target.transform().localPosition().y);
    Ref<GameObject> ref(target);
    return make(
        target, seconds, [ref, from] { *from = ref->transform().localPosition().y; },
        [ref, from, to](float k) {
            if (auto* o = ref.get()) {
                // Re-read each time so that only y is replaced, leaving x and z free for other
                // code to move.
                Vec3 p = o->transform().localPosition();
                p.y = *from + (to - *from) * k;
                o->transform().setLocalPosition(p);
            }
        });
}

// A tween with nothing to apply. With 0 seconds fn still waits for the next update, and it is
// dropped if the owner goes first.
Tween delayedCall(GameObject& owner, float seconds, std::function<void()> fn) {
    Tween t = make(owner, seconds, nullptr, nullptr);
    t.onComplete(std::move(fn));
    return t;
}

void cancelAll(GameObject& owner) { Runtime::get().tweenRunner().cancelOwner(owner.handle()); }

}  // namespace tween
}  // namespace engine
