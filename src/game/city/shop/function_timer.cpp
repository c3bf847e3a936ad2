/*
 * Counts down on a scene object made for it: the object's hook calls Update once a frame, and the
 * frame that takes the time below zero destroys the object and runs the action.
 */
#include "game/city/shop/function_timer.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"

FunctionTimerPtr FunctionTimer::Create(std::function<void()> action, float timer) {
    auto t = std::make_shared<FunctionTimer>();
    t->action = std::move(action);
    t->timer = timer;
    engine::GameObject& host = engine::runtime().scene().create("FunctonTimer");
    t->gameObject = host.ref();
    // The hook holds the timer only weakly: whoever created the timer owns it.
    std::weak_ptr<FunctionTimer> weak = t;
    host.add<MonoBehaviourHook>().onUpdate = [weak] {
        // The locked pointer keeps the timer alive until Update returns, even when the action
        // drops the owner's reference.
        if (auto live = weak.lock()) live->Update(engine::time().deltaTime);
    };
    return t;
}

void FunctionTimer::Update(float dt) {
    if (isDestroyed) return;
    elapsed += dt;
    timer -= dt;
    if (timer < 0) {
        isDestroyed = true;
        if (auto* host = gameObject.get()) host->scene().destroy(*host);
        if (action) action();
    }
}

void FunctionTimer::DestroySelf() {
    isDestroyed = true;
    if (auto* host = gameObject.get()) host->scene().destroy(*host);
}
