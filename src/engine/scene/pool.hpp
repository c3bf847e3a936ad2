#pragma once
/// A pool of objects made from one template: taken objects are shown, returned ones hidden.
#include <vector>

#include "engine/scene/scene.hpp"

namespace engine {

class ObjectPool {
public:
    ObjectPool(Scene& scene, const Template& t, Transform* parent = nullptr)
        : scene_(&scene), t_(&t), parent_(parent) {}
    /// A hidden pooled object (its sequences stopped), or a new one; shown at the pose.
    GameObject& take(const Vec3& position, const Quat& rotation);
    /// Hides the object for later reuse.
    void give(GameObject& o);
    /// Objects made so far that still exist.
    int size() const;
    int idle() const;

private:
    Scene* scene_;
    const Template* t_;
    Transform* parent_;
    std::vector<Ref<GameObject>> all_;
    std::vector<Ref<GameObject>> idle_;
};

}  // namespace engine
