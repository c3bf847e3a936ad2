#pragma once
/// The physics world: steps bodies, reports contacts and triggers, answers ray, sweep and overlap
/// queries.
///
/// Each physics step: colliders, bodies and movers take up their transforms (a changed transform
/// is a teleport; non-finite poses are refused with a logged error), the world advances, dynamic
/// bodies write their poses back, then contacts and triggers are sent, enter once, stay every
/// step, exit once, to enabled components on both objects. A pair meets only when the layer matrix
/// lets its two layers meet, and at least one side moves. Destroying or deactivating an object
/// inside one of these calls is safe; a collider that leaves the world sends no exit.
///
/// Queries see the world as of the last step, plus colliders added or removed since. They skip
/// triggers unless asked, and a ray or sweep skips the collider it starts inside.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

namespace detail {
struct PhysicsImpl;
}

/// What a query looks at.
struct QueryFilter {
    LayerMask layers = kAllLayers;
    bool hitTriggers = false;
    /// Skip this object, its children, and the body it is the root of (a car's own shell).
    const GameObject* ignore = nullptr;
    /// Skip colliders on objects marked static (the town's fixed pieces) before their shapes
    /// are tested: for a query that wants only what moves.
    bool skipStatic = false;
};

class Physics final : public System {
public:
    Physics();
    ~Physics() override;

    /// The running engine's physics world, added to the runtime on first use.
    static Physics& get();
    /// The running engine's physics world if there is one, else null.
    static Physics* find();

    // --- settings ------------------------------------------------------------------------
    Vec3 gravity() const;
    void setGravity(const Vec3& g);
    /// Whether objects on these two layers meet (contacts, triggers). All pairs meet at first.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // --- queries -------------------------------------------------------------------------
    /// The nearest hit along a ray (direction need not be unit) within maxDistance.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = INFINITY,
                                      const QueryFilter& filter = {});
    /// Every collider along the ray, nearest first, one hit each.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = INFINITY, const QueryFilter& filter = {});
    /// The first collider a moving sphere meets; its point is on the collider's surface.
    std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance = INFINITY, const QueryFilter& filter = {});
    /// Colliders that overlap a sphere, nearest first.
    std::vector<Ref<Collider>> overlapSphere(const Vec3& center, float radius,
                                             const QueryFilter& filter = {});
    /// Colliders that overlap a box (half extents, turned by rotation), nearest first.
    std::vector<Ref<Collider>> overlapBox(const Vec3& center, const Vec3& halfExtents,
                                          const Quat& rotation = identity(), const QueryFilter& filter = {});
    /// Whether anything overlaps the sphere.
    bool checkSphere(const Vec3& center, float radius, const QueryFilter& filter = {});

    // --- counts for tools ----------------------------------------------------------------
    int bodyCount() const;
    int colliderCount() const;

    // --- System ---------------------------------------------------------------------------
    void beginFrame() override;
    void physicsStep(float dt) override;
    void animate(float dt) override;
    void hashState(std::uint64_t& h) const override;

    /// Internal: the world behind this system, for the engine's own physics code.
    detail::PhysicsImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsImpl> impl_;
};

/// The running engine's physics world (added on first use).
inline Physics& physics() { return Physics::get(); }

}  // namespace engine
