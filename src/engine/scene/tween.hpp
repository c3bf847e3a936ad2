#pragma once
/// Tweens: values moved over real time with an easing curve. They run while the game is paused.
/// Each belongs to a scene object and lapses with it.
#include <cstdint>
#include <functional>

#include "engine/math/math.hpp"

namespace engine {

class GameObject;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    /// Rises to 1 at the middle and falls back to 0.
    Punch,
};
/// The curve at t in [0, 1].
float ease(Ease e, float t);

/// A handle on one running tween; harmless once the tween has ended.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool active() const;
    /// Stops it where it is; no completion call.
    void cancel();

    Tween& setEase(Ease e);
    /// Called once when the tween finishes (after its last loop).
    Tween& onComplete(std::function<void()> fn);
    /// Runs there and back; loops < 0 repeats for ever, otherwise that many one-way legs.
    Tween& setLoopPingPong(int loops = -1);

private:
    std::uint64_t id_ = 0;
};

namespace tween {
/// Moves a float from `from` to `to`, calling `apply` each frame and at the end with the exact end.
Tween value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> apply);
Tween value(GameObject& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> apply);
Tween scale(GameObject& target, Vec3 to, float seconds);
Tween moveLocal(GameObject& target, Vec3 to, float seconds);
Tween move(GameObject& target, Vec3 to, float seconds);
Tween moveLocalY(GameObject& target, float to, float seconds);
/// Waits, then calls fn (a timer that runs in real time, like every tween).
Tween delayedCall(GameObject& owner, float seconds, std::function<void()> fn);
/// Cancels every tween that belongs to the object.
void cancelAll(GameObject& owner);
}  // namespace tween

}  // namespace engine
