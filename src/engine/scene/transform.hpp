#pragma once
/// Where an object stands: local position, rotation and scale under an optional parent.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return engine::eulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(euler(deg)); }

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return engine::eulerAngles(rotation()); }
    /// The scale of the whole chain, ignoring any skew.
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& deg) { setRotation(euler(deg)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    /// Turns so that forward points along dir (ignored when dir is zero).
    void setForward(const Vec3& dir);

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    void translate(const Vec3& delta, bool worldSpace = false);
    /// Rotates by Euler degrees, about the object's own axes unless worldSpace.
    void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void lookAt(const Vec3& target, const Vec3& up = kUp);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Moves under a new parent (null for the top level), keeping the world pose unless told not to.
    void setParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int i) const { return *children_.at(static_cast<std::size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// A descendant by name, or by a path of names separated by '/'; null when absent.
    Transform* find(std::string_view path) const;
    /// A descendant at any depth with this name (depth first), or null.
    Transform* findDeep(std::string_view name) const;
    int siblingIndex() const;
    void setSiblingIndex(int i);
    bool isChildOf(const Transform& other) const;
    Transform& root();

    /// Bumped on every change of this transform or an ancestor's: lets physics and cameras tell a
    /// teleport from their own motion.
    std::uint64_t version() const;

private:
    void markDirty();
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable Mat4 world_{1};
    mutable bool dirty_ = true;
    std::uint64_t version_ = 1;
};

}  // namespace engine
