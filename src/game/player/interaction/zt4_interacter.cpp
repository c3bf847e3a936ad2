/*
 * Funnels three inputs, the E action, the F key polled each frame and the on-screen button, into
 * press(), which uses whatever target() finds at that moment. The action is made in onCreate and
 * listened to between onEnable and onDisable. No target is remembered between presses, so target()
 * casts a fresh ray on each call.
 */
#include "game/player/interaction/zt4_interacter.hpp"

#include "engine/input/actions.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "game/player/interaction/zt4_i_interactable.hpp"

// Defined here because destroying the unique_ptr needs the full InputAction type, which the header
// only forward-declares.
ZT4_Interacter::ZT4_Interacter() = default;
ZT4_Interacter::~ZT4_Interacter() = default;

void ZT4_Interacter::onCreate() {
    interactAction =
        std::make_unique<engine::InputAction>("Interact", engine::InputActionType::Button, "<Keyboard>/e");
    interactAction->enable();
}

void ZT4_Interacter::onEnable() {
    // Zero in performedSub_ means not subscribed; this check keeps a single subscription, so one E
    // press does not use the object twice.
    if (!interactAction || performedSub_) return;
    performedSub_ = interactAction->performed.subscribe(
        [this](const engine::InputActionContext& c) { Interact(c); }, this);
}

void ZT4_Interacter::onDisable() {
    if (interactAction && performedSub_) interactAction->performed.unsubscribe(performedSub_);
    performedSub_ = 0;
}

void ZT4_Interacter::onFrame() {
    if (auto* in = engine::Input::current(); in && in->keyDown(engine::Key::F)) press();
}

void ZT4_Interacter::Interact(const engine::InputActionContext&) { press(); }

void ZT4_Interacter::InterectBTN() { press(); }

ZT4_IInteractable* ZT4_Interacter::target() const {
    auto* source = InteractorSource.get();
    if (!source || InteractRange <= 0) return nullptr;
    engine::QueryFilter filter;
    filter.layers = layermask;
    const auto hit = engine::physics().raycast(source->transform().position(), source->transform().forward(),
                                               InteractRange, filter);
    if (!hit) return nullptr;
    // Only the hit collider's own object is asked, and a switched-off component there is not used:
    // a display copy whose usable part is off must not hand itself over.
    for (ZT4_IInteractable* candidate : hit->collider->gameObject().getAll<ZT4_IInteractable>()) {
        // The interface is not itself a Component, so the enabled state is reached by a
        // cross-cast.
        auto* c = dynamic_cast<engine::Component*>(candidate);
        if (c && c->enabled()) return candidate;
    }
    return nullptr;
}

void ZT4_Interacter::press() {
    if (ZT4_IInteractable* t = target()) t->Interact();
}
