/*
 * Connects a component to the runtime: enabling and disabling, sequences, and the calls that
 * physics and animation make on it. The send methods reach their handler through the runtime's
 * guard, and only while the component is enabled on an active object. Sequences are filed under
 * the component's handle, which lets the destructor stop them all.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/detail/runners.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

Component::~Component() {
    // A component can outlive the runtime, and then there is no runner or call list left to leave.
    if (!Runtime::exists()) return;
    Runtime& rt = Runtime::get();
    rt.sequenceRunner().stopOwner(handle());
    if (listed_) rt.unlist(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before creation, or under an inactive object, only the flag changes and no handler runs
    // here.
    if (!created_ || !owner_->activeInHierarchy()) return;
    Runtime& rt = Runtime::get();
    if (on && !enableCalled_) {
        // Set before the call, so an onEnable that disables its own component still gets the
        // matching onDisable. The flag keeps the two calls in pairs.
        enableCalled_ = true;
        rt.guarded(*this, "onEnable", [this] { onEnable(); });
        if (!started_) rt.objectActivated(*owner_);
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        rt.guarded(*this, "onDisable", [this] { onDisable(); });
    }
}

SequenceId Component::start(Sequence s) { return Runtime::get().sequenceRunner().start(*this, std::move(s)); }
void Component::stop(SequenceId id) { Runtime::get().sequenceRunner().stop(id); }
void Component::stopAllSequences() { Runtime::get().sequenceRunner().stopOwner(handle()); }
bool Component::running(SequenceId id) const { return Runtime::get().sequenceRunner().running(id); }

void Component::sendTriggerEnter(Collider& c) {
    if (isActiveAndEnabled()) Runtime::get().guarded(*this, "onTriggerEnter", [&] { onTriggerEnter(c); });
}
void Component::sendTriggerStay(Collider& c) {
    if (isActiveAndEnabled()) Runtime::get().guarded(*this, "onTriggerStay", [&] { onTriggerStay(c); });
}
void Component::sendTriggerExit(Collider& c) {
    if (isActiveAndEnabled()) Runtime::get().guarded(*this, "onTriggerExit", [&] { onTriggerExit(c); });
}
void Component::sendCollisionEnter(const Collision& c) {
    if (isActiveAndEnabled()) Runtime::get().guarded(*this, "onCollisionEnter", [&] { onCollisionEnter(c); });
}
void Component::sendCollisionExit(const Collision& c) {
    if (isActiveAndEnabled()) Runtime::get().guarded(*this, "onCollisionExit", [&] { onCollisionExit(c); });
}
void Component::sendInverseKinematics(int layer) {
    if (isActiveAndEnabled())
        Runtime::get().guarded(*this, "onInverseKinematics", [&] { onInverseKinematics(layer); });
}
bool Component::sendAnimatorMove() {
    // Stays false when the component is inactive or its handler throws, which reads as root motion
    // not handled.
    bool handled = false;
    if (isActiveAndEnabled())
        Runtime::get().guarded(*this, "onAnimatorMove", [&] { handled = onAnimatorMove(); });
    return handled;
}
void Component::sendAnimationEvent(const AnimationEvent& e) {
    if (isActiveAndEnabled()) Runtime::get().guarded(*this, "onAnimationEvent", [&] { onAnimationEvent(e); });
}

}  // namespace engine
