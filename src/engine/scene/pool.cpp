/*
 * Reuses hidden objects before instantiating new ones. give hides an object and puts it on the
 * idle list; take pops the latest one back, poses it and shows it. Both lists hold Refs, so
 * objects destroyed elsewhere simply stop counting.
 */
#include "engine/scene/pool.hpp"

namespace engine {

GameObject& ObjectPool::take(const Vec3& position, const Quat& rotation) {
    while (!idle_.empty()) {
        Ref<GameObject> r = idle_.back();
        idle_.pop_back();
        if (GameObject* o = r.get(); o && !o->destroying()) {
            // A reused object starts clean: whatever its last life left running is stopped.
            for (auto& c : o->components()) c->stopAllSequences();
            // Posed while still hidden, so onEnable already sees the new position.
            o->transform().setPositionAndRotation(position, rotation);
            o->setActive(true);
            return *o;
        }
    }
    GameObject& o = scene_->instantiate(*t_, position, rotation, parent_);
    all_.push_back(o.ref());
    return o;
}

void ObjectPool::give(GameObject& o) {
    o.setActive(false);
    for (auto& r : idle_)
        if (r.get() == &o) return;
    idle_.push_back(o.ref());
}

int ObjectPool::size() const {
    int n = 0;
    for (auto& r : all_) n += r ? 1 : 0;
    return n;
}

int ObjectPool::idle() const {
    int n = 0;
    for (auto& r : idle_) n += r ? 1 : 0;
    return n;
}

}  // namespace engine
