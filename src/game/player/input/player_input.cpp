/*
 * Passes the actions of one map on to the receivers on the same game object, and tracks which kind
 * of device was used last. Enabling subscribes to the map's actions and then switches the map on;
 * disabling undoes both. Action reports reach receivers through send, while the device scheme is
 * updated separately, from pointer presses and a check each frame.
 */
#include "game/player/input/player_input.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

std::shared_ptr<engine::InputActionAsset> PlayerInput::actionsFromJson(std::string_view json) {
    return std::shared_ptr<engine::InputActionAsset>(engine::InputActionAsset::fromJson(json));
}

void PlayerInput::onEnable() {
    if (!actions) return;
    map_ = actions->findMap(defaultActionMap);
    if (!map_) {
        engine::logError("player input: the action set '{}' has no map '{}'", actions->name(),
                         defaultActionMap);
        return;
    }
    for (auto& a : map_->actions()) {
        // The lambdas below keep their own copy of the name, so it outlives this loop.
        const std::string name = a->name();
        // Messages go out when an action is performed and when it ends, as a receiver polling
        // for the current value expects; a start alone says nothing new.
        Subscription sub{a.get(), 0, 0};
        sub.performed = a->performed.subscribe(
            [this, name](const engine::InputActionContext& c) { send(name, c); }, this);
        sub.canceled = a->canceled.subscribe(
            [this, name](const engine::InputActionContext& c) {
                // The context is const, so a copy is zeroed; a receiver that stores the last value
                // then returns to rest.
                engine::InputActionContext released = c;
                released.value = 0;
                released.vector = engine::Vec2(0);
                send(name, released);
            },
            this);
        subs_.push_back(sub);
    }
    map_->enable();
    watchDevices();
}

void PlayerInput::onDisable() {
    // map_ is null when no set or map was found on enabling; the subscription list is then empty
    // too.
    if (map_) map_->disable();
    for (const Subscription& s : subs_) {
        s.action->performed.unsubscribe(s.performed);
        s.action->canceled.unsubscribe(s.canceled);
    }
    subs_.clear();
    map_ = nullptr;
    if (auto* in = engine::Input::current(); in && pointerSub_) in->pointer.unsubscribe(pointerSub_);
    // Reset even when the input object is gone, so that the next watchDevices can subscribe again.
    pointerSub_ = 0;
}

void PlayerInput::watchDevices() {
    auto* in = engine::Input::current();
    // Called on enabling and again each frame, this subscribes once an input object exists; a
    // nonzero pointerSub_ prevents a second subscription.
    if (!in || pointerSub_) return;
    pointerSub_ = in->pointer.subscribe(
        [this](const engine::PointerEvent& e) {
            if (e.phase != engine::PointerPhase::Down) return;
            scheme_ = std::string(e.isTouch() ? kTouch : kKeyboardMouse);
        },
        this);
}

void PlayerInput::onFrame() {
    auto* in = engine::Input::current();
    if (!in) return;
    watchDevices();
    // With no key newly down, a stick can still select the gamepad, but only past a length of 0.2:
    // a push of 0.3 counts, a drift of 0.1 does not. Otherwise the scheme stays.
    if (!in->anyKeyDown()) {
        if (in->gamepadConnected() && (glm::length(in->gamepadStick(engine::GamepadStick::Left)) > 0.2f ||
                                       glm::length(in->gamepadStick(engine::GamepadStick::Right)) > 0.2f))
            scheme_ = std::string(kGamepad);
        return;
    }
    // The first pressed key in numeric order decides, so if a keyboard key and a gamepad button go
    // down in the same frame, the lower number wins.
    for (int k = 1; k < engine::kKeyCount; ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (!in->keyDown(key)) continue;
        scheme_ = std::string(engine::isGamepadButton(key) ? kGamepad : kKeyboardMouse);
        return;
    }
}

void PlayerInput::send(std::string_view action, const engine::InputActionContext& ctx) {
    for (auto* r : gameObject().getAll<PlayerInputMessages>()) {
        // A receiver that is also a component is skipped while disabled; one that is not a
        // component has no such switch and gets the message.
        auto* c = dynamic_cast<engine::Component*>(r);
        if (c && !c->enabled()) continue;
        r->onPlayerInput(action, ctx);
    }
}
