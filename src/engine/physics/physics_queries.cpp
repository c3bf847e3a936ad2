// Queries: rays, sweeps and overlaps, filtered by layer, trigger and owner.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/physics_impl.hpp"

namespace engine {
namespace detail {

// Decides whether one collider counts for a query. wantsObject asks early for colliders that have
// their own Bullet object, and the callbacks ask again once a hit is resolved, because a body with
// several solids cannot be judged as a whole.
bool PhysicsImpl::accepts(const ColliderProxy& p, const QueryScope& s) const {
    if (p.trigger && !s.filter.hitTriggers) return false;
    const GameObject& go = p.collider->gameObject();
    if (!(s.filter.layers & layerBit(go.layer))) return false;
    if (s.filter.skipStatic && go.isStatic) return false;
    // A negative matrixLayer turns the layer matrix off, and the mask above decides alone.
    if (s.matrixLayer >= 0 && !layersMeet(s.matrixLayer, go.layer)) return false;
    if (s.self && isUnder(go, *s.self)) return false;
    // Collider, body and carrier are each tested by their own place in the hierarchy; one of them
    // under the ignored object is enough to refuse.
    if (const GameObject* ig = s.filter.ignore) {
        if (isUnder(go, *ig)) return false;
        if (p.body && isUnder(p.body->rb->gameObject(), *ig)) return false;
        if (p.carrier && isUnder(p.carrier->rb->gameObject(), *ig)) return false;
    }
    return true;
}

// Moves the point into the shape's own frame and tests it there by formula. Points on the surface
// count as inside. Shapes other than box, sphere and capsule answer false, so a query that starts
// inside a mesh is not treated as starting inside.
bool PhysicsImpl::contains(const ColliderProxy& p, const btVector3& point) const {
    const btCollisionShape* s = shapeOf(p);
    if (!s) return false;
    const btVector3 l = worldTransformOf(p).invXform(point);
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // The margin is part of the box, so the extents used here include it.
            const btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            return std::fabs(l.x()) <= h.x() && std::fabs(l.y()) <= h.y() && std::fabs(l.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape*>(s)->getRadius();
            return l.length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(s);
            const int axis = c->getUpAxis();
            btVector3 q = l;
            // Leaves the offset from the nearest point of the capsule's core segment. With half
            // height 1 and radius 0.5 along y, the point (0.3, 1.2, 0) becomes (0.3, 0.2, 0),
            // whose squared length 0.13 is within 0.25.
            q[axis] -= std::clamp(q[axis], -c->getHalfHeight(), c->getHalfHeight());
            return q.length2() <= c->getRadius() * c->getRadius();
        }
        default:
            return false;
    }
}

namespace {

// Coarse filter that runs before the costly shape tests. Objects without a user pointer are
// refused, as no collider could be found for them.
bool wantsObject(const PhysicsImpl& impl, const btBroadphaseProxy* proxy, const QueryScope& scope) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* po = static_cast<const PhysObject*>(o->getUserPointer());
    if (!po) return false;
    if (po->type == PhysObject::Type::Collider)
        return impl.accepts(*static_cast<const ColliderProxy*>(po), scope);
    auto* b = static_cast<const BodyProxy*>(po);
    if (const GameObject* ig = scope.filter.ignore; ig && isUnder(b->rb->gameObject(), *ig)) return false;
    // The solids of one body may differ in layer, so they are checked per hit in addSingleResult;
    // here it is enough that there are some.
    return !b->solids.empty();
}

// Collects ray hits: the nearest one, or with all set, the nearest one per collider. The scope is
// held by reference and must outlive the callback.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsImpl& i, const QueryScope& s, const btVector3& f, const btVector3& t, bool a)
        : impl(i), scope(s), from(f), to(t), all(a) {
        // Bullet's default ray against convex shapes strays by centimetres on big boxes.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                  btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return wantsObject(impl, proxy, scope); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const auto* po = static_cast<const PhysObject*>(r.m_collisionObject->getUserPointer());
        // For a compound this index is the child's number, for a collider with its own object it
        // is a mesh triangle. So a body uses it to find the solid and reports triangle -1.
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const bool body = po && po->type == PhysObject::Type::Body;
        ColliderProxy* p = impl.resolve(r.m_collisionObject, body ? part : -1);
        // Returning the fraction unchanged drops the hit and lets the ray go on. A ray that starts
        // inside a box, sphere or capsule therefore does not report that collider.
        if (!p || !impl.accepts(*p, scope) || impl.contains(*p, from)) return m_closestHitFraction;
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        SweepHit h{p, static_cast<float>(r.m_hitFraction), vec(from.lerp(to, r.m_hitFraction)),
                   normalizeSafe(vec(n)), body ? -1 : part};
        if (all) {
            // One collider can be reported more than once, so its nearest hit is kept. The closest
            // fraction stays untouched in this mode; lowering it would cut the ray short and lose
            // the hits behind.
            for (auto& e : hits)
                if (e.proxy == p) {
                    if (h.fraction < e.fraction) e = h;
                    return m_closestHitFraction;
                }
            hits.push_back(h);
            return m_closestHitFraction;
        }
        if (r.m_hitFraction <= m_closestHitFraction) {
            // Lowering the fraction shortens the ray for the tests still to come, so farther
            // objects drop out.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hits.assign(1, h);
        }
        return m_closestHitFraction;
    }
    const PhysicsImpl& impl;
    const QueryScope& scope;
    btVector3 from, to;
    bool all;
    std::vector<SweepHit> hits;
};

// Keeps the first hit of a moving convex shape. The child index is read as in RayCallback.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsImpl& i, const QueryScope& s, const btVector3& f, const btVector3& d,
                  bool skip)
        : impl(i), scope(s), from(f), dir(d), skipInside(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return wantsObject(impl, proxy, scope); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const auto* po = static_cast<const PhysObject*>(r.m_hitCollisionObject->getUserPointer());
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const bool body = po && po->type == PhysObject::Type::Body;
        ColliderProxy* p = impl.resolve(r.m_hitCollisionObject, body ? part : -1);
        if (!p || !impl.accepts(*p, scope)) return m_closestHitFraction;
        // Tests the centre of the shape at its start, not its whole volume.
        if (skipInside && impl.contains(*p, from)) return m_closestHitFraction;
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the shape is leaving does not stop it (it may start touching it).
        if (receding && n.dot(dir) >= 0) return m_closestHitFraction;
        if (r.m_hitFraction <= m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            // Bullet hands the hit point over in world space, whatever its name says.
            best = SweepHit{p, static_cast<float>(r.m_hitFraction), vec(r.m_hitPointLocal),
                            normalizeSafe(vec(n)), body ? -1 : part};
        }
        return m_closestHitFraction;
    }
    const PhysicsImpl& impl;
    const QueryScope& scope;
    btVector3 from, dir;
    bool skipInside;
    // Set by sweep() to the opposite of skipInside, so a sweep uses one of the two rules for
    // solids met at its start.
    bool receding = false;
    std::optional<SweepHit> best;
};

// Gathers the deepest contact between the probe and each collider it meets.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsImpl& i, const QueryScope& s, const btCollisionObject& p)
        : impl(i), scope(s), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return wantsObject(impl, proxy, scope); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may put the probe on either side of the pair, which decides whose child index is
        // read and which way the normal points.
        const bool probeIs0 = w0->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other = probeIs0 ? w1 : w0;
        const auto* po = static_cast<const PhysObject*>(other->getCollisionObject()->getUserPointer());
        const bool body = po && po->type == PhysObject::Type::Body;
        ColliderProxy* p =
            impl.resolve(other->getCollisionObject(), body ? (probeIs0 ? index1 : index0) : -1);
        if (!p || !impl.accepts(*p, scope)) return 0;
        // Bullet's distance is negative when shapes overlap: -0.1 gives a depth of 0.1. Exact
        // touching, depth 0, still counts.
        const float depth = -cp.getDistance();
        if (depth < 0) return 0;
        // The normal points from B to A, so it is flipped when the probe is B. Push then leads the
        // probe out of the other collider.
        const Vec3 push = probeIs0 ? vec(cp.m_normalWorldOnB) : -vec(cp.m_normalWorldOnB);
        for (auto& o : found)
            if (o.proxy == p) {
                if (depth > o.depth) o = {p, push, depth};
                return 0;
            }
        found.push_back({p, push, depth});
        return 0;
    }
    const PhysicsImpl& impl;
    const QueryScope& scope;
    const btCollisionObject& probe;
    std::vector<PhysicsImpl::Overlap> found;
};

}  // namespace

std::vector<SweepHit> PhysicsImpl::rayHits(const Vec3& from, const Vec3& to, const QueryScope& s, bool all) {
    RayCallback cb(*this, s, bt(from), bt(to), all);
    world->rayTest(bt(from), bt(to), cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const SweepHit& a, const SweepHit& b) {
        // Equal fractions fall back to the slot, so the order does not depend on the order in
        // which Bullet reported the hits.
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.proxy->slot < b.proxy->slot;
    });
    return cb.hits;
}

std::optional<SweepHit> PhysicsImpl::sweep(const btConvexShape& shape, const btTransform& from,
                                           const btTransform& to, const QueryScope& s, bool skipStartInside) {
    const btVector3 dir = to.getOrigin() - from.getOrigin();
    // Moves shorter than about 1e-6 units find nothing, and neither does a sweep that only
    // rotates, since dir comes from the origins.
    if (dir.length2() < 1e-12f) return std::nullopt;
    SweepCallback cb(*this, s, from.getOrigin(), dir, skipStartInside);
    cb.receding = !skipStartInside;
    world->convexSweepTest(&shape, from, to, cb, 0);
    return cb.best;
}

std::vector<PhysicsImpl::Overlap> PhysicsImpl::overlaps(btCollisionShape& shape, const btTransform& at,
                                                        const QueryScope& s) {
    // The probe is a local object that is not added to the world; it borrows the shape for the
    // length of the call.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(at);
    OverlapCallback cb(*this, s, probe);
    world->contactTest(&probe, cb);
    return cb.found;
}

RaycastHit PhysicsImpl::toHit(const SweepHit& h, float len) const {
    RaycastHit r;
    r.collider = Ref<Collider>(h.proxy->collider);
    r.point = h.point;
    r.normal = h.normal;
    // len must be the full length of the cast: fraction 0.25 of a cast of 10 is a distance of 2.5.
    r.distance = h.fraction * len;
    r.triangleIndex = h.triangle;
    return r;
}

}  // namespace detail
}  // namespace engine
