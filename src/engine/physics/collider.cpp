/*
 * Registers colliders with the physics world and answers questions about their pose from the
 * world's record of them. `onEnable` stores the world and hands the collider over; `onDisable` and
 * the destructor take it out while a proxy exists. `bounds` and `closestPoint` flush pending
 * changes first, then read the Bullet shape, and fall back to a simpler answer without one.
 * Contact and hit reports resolve their collider reference again at each call.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>

#include "engine/physics/collision.hpp"
#include "engine/physics/physics_impl.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

using detail::vec;

Collider::~Collider() {
    if (proxy_ && world_) world_->impl().removeCollider(*this);
}

void Collider::onEnable() {
    world_ = &Physics::get();
    world_->impl().addCollider(*this);
}

void Collider::onDisable() {
    if (proxy_ && world_) world_->impl().removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (proxy_) {
        if (proxy_->body) return proxy_->body->rb;
        if (proxy_->carrier) return proxy_->carrier->rb;
        // A placed proxy with neither body nor carrier stands alone; a dirty one may not be placed
        // yet, so the hierarchy is searched instead.
        if (!proxy_->dirty) return nullptr;
    }
    if (shape_ == Shape::Mover) return nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().get<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    Bounds b;
    if (proxy_ && world_) world_->impl().flush();
    if (proxy_ && proxy_->shape && world_) {
        btVector3 lo, hi;
        proxy_->shape->getAabb(world_->impl().worldTransformOf(*proxy_), lo, hi);
        b.encapsulate(vec(lo));
        b.encapsulate(vec(hi));
        return b;
    }
    b.encapsulate(detail::PhysicsImpl::shapePose(*this).position);
    return b;
}

Vec3 Collider::closestPoint(const Vec3& p) const {
    if (proxy_ && world_) world_->impl().flush();
    if (!proxy_ || !proxy_->shape || !world_) return p;
    const btTransform t = world_->impl().worldTransformOf(*proxy_);
    const btVector3 l = t.invXform(detail::bt(p));
    const btCollisionShape* s = proxy_->shape.get();
    btVector3 q = l;
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            for (int i = 0; i < 3; ++i) q[i] = std::clamp(q[i], -h[i], h[i]);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape*>(s)->getRadius();
            // A point inside is left alone, which also keeps a zero vector from being normalized.
            if (q.length2() > r * r) q = q.normalized() * r;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(s);
            const int axis = c->getUpAxis();
            btVector3 core(0, 0, 0);
            // `getHalfHeight` leaves out the caps. With half height and radius both 0.5 along y,
            // the local point (0, 3, 0) gives core (0, 0.5, 0) and the answer (0, 1, 0).
            core[axis] = std::clamp(q[axis], -c->getHalfHeight(), c->getHalfHeight());
            const btVector3 off = q - core;
            if (off.length2() > c->getRadius() * c->getRadius()) q = core + off.normalized() * c->getRadius();
            break;
        }
        default: {
            Bounds b = bounds();
            // Bounds are in world space, so p is clamped here rather than the local point.
            return glm::clamp(p, b.min, b.max);
        }
    }
    return vec(t * q);
}

GameObject* Collision::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    // Looked up now: the body the collider has at the time of this call, not at the hit.
    return c ? c->attachedRigidbody() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine
