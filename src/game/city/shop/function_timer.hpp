#pragma once
/// A one-shot countdown: runs its action once when the time is up, then removes its host object.
#include <functional>
#include <memory>

#include "engine/scene/component.hpp"

class FunctionTimer {
public:
    /// Calls `onUpdate` every frame while it is set.
    class MonoBehaviourHook : public engine::Component {
    public:
        std::function<void()> onUpdate;

    private:
        void onFrame() override {
            if (onUpdate) onUpdate();
        }
    };

    std::function<void()> action;
    /// Seconds left, counting down.
    float timer = 0;
    bool isDestroyed = false;
    engine::Ref<engine::GameObject> gameObject;
    /// Seconds run.
    float elapsed = 0;

    /// A timer on a new scene object named "FunctonTimer", ticking from the next frame.
    static std::shared_ptr<FunctionTimer> Create(std::function<void()> action, float timer);
    /// Seconds left before the action runs, never below 0.
    float GetRemainingTime() const { return timer > 0 ? timer : 0; }
    /// Stops the timer without running its action and removes its host.
    void DestroySelf();
    /// One frame of `dt` seconds.
    void Update(float dt);
};
using FunctionTimerPtr = std::shared_ptr<FunctionTimer>;
