/*
 * Keeps an object's components and its own active flag, and reports to the runtime when either
 * changes what should run. The runtime, reached through scene_, makes the component calls. Whether
 * an object counts as active depends on its whole chain of parents, so it is worked out on demand
 * and not stored.
 */
#include "engine/scene/game_object.hpp"

#include "engine/scene/detail/hierarchy_changes.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {
std::uint64_t gNextSerial = 0;
}

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this), serial_(++gNextSerial) {}

GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    detail::noteLiveChange();
    const bool was = activeInHierarchy();
    active_ = on;
    const bool now = activeInHierarchy();
    // Under an inactive parent both values are false, so active_ changes without a callback;
    // activating the parent later takes the new flag into account.
    if (was == now) return;
    Runtime& rt = scene_->runtime();
    if (now)
        rt.objectActivated(*this);
    else
        rt.objectDeactivated(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    // The component is owned and stored before the runtime hears of it, because that call may run
    // onCreate at once.
    components_.push_back(std::move(c));
    scene_->runtime().componentAttached(ref);
}

GameObject* GameObject::child(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace engine
