#pragma once
/// Shapes that take part in physics: solid or trigger, static, moved, or carried by a body.
///
/// A collider stands alone (static; once its object moves it is treated as kinematic) or moves
/// with the nearest enabled `Rigidbody` on its object or a parent. Changes to its fields (centre,
/// size, trigger flag, material) and to its object's layer are taken up at the next physics step.
/// A collider that is disabled, deactivated or destroyed leaves the world at once and sends no
/// exit calls.
#include <cstdint>

#include "engine/math/math.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Rigidbody;
class Physics;
namespace detail {
struct ColliderProxy;
struct PhysicsImpl;
}  // namespace detail

/// Surface response, averaged between the two colliders that meet.
struct PhysicsMaterial {
    float friction = 0.6f;
    /// 0 keeps nothing of the speed of an impact, 1 bounces it all back.
    float bounciness = 0.0f;
};

class Collider : public Component {
public:
    ~Collider() override;

    enum class Shape { Box, Sphere, Capsule, Mesh, Mover };

    /// Centre of the shape in the object's space (scaled with the object).
    Vec3 center{0};
    /// Overlaps are reported (enter, stay, exit) but nothing is pushed.
    bool isTrigger = false;
    PhysicsMaterial material;

    Shape shape() const { return shape_; }
    /// The body this collider moves with (on its object or the nearest parent), or null.
    Rigidbody* attachedRigidbody() const;
    /// World bounds of the shape at the object's current pose.
    Bounds bounds() const;
    /// The point of this collider nearest to p, or p itself when it is inside. Meshes answer with
    /// their bounds.
    Vec3 closestPoint(const Vec3& p) const;
    /// Whether the physics world holds this collider now (enabled on an active object).
    bool inWorld() const { return proxy_ != nullptr; }

protected:
    explicit Collider(Shape s) : shape_(s) {}
    void onEnable() override;
    void onDisable() override;

    // The world's record of this collider, while it is in the world.
    detail::ColliderProxy* proxy_ = nullptr;
    Physics* world_ = nullptr;
    /// Has moved once: it stays kinematic, also after being switched off and on.
    bool moves_ = false;

private:
    friend class Physics;
    friend struct detail::PhysicsImpl;
    Shape shape_;
};

/// A box of `size` (full extents) about the centre.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vec3 size{1};
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;
};

/// A capsule of full `height` (caps included) along one of the object's axes.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    float radius = 0.5f;
    float height = 2.0f;
    /// 0: x, 1: y, 2: z.
    int direction = 1;
};

/// Triangles of a mesh. Standing alone it is an exact static surface (rays hit front faces
/// only); carried by a body it becomes the convex hull of its points.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Shape::Mesh) {}
    MeshPtr mesh;
};

}  // namespace engine
