// The step: taking up transforms and settings, writing poses back, and sending contacts and
// triggers.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_impl.hpp"
#include "engine/scene/detail/hierarchy_changes.hpp"
#include "engine/scene/log.hpp"

namespace engine {
namespace detail {

namespace {
// Solid contacts count while Bullet keeps the point; triggers only on real overlap.
constexpr float kSolidTouch = 0.02f;
}  // namespace

// Carries what changed on the Rigidbody and its Transform into Bullet, then starts any requested
// move. Teleports are taken first, so a move in the same step starts from the new place.
void PhysicsImpl::syncBody(BodyProxy& b, float dt) {
    Rigidbody& rb = *b.rb;
    if (rb.isKinematic != b.kinematic || rb.centerOfMass != b.comSetting) {
        // These two changes need a rebuild, which the next flush() does. The other settings can be
        // applied to the living body.
        b.dirty = true;
        structureDirty = true;
    } else if (rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
               rb.useGravity != b.useGravity || rb.constraints != b.constraints ||
               rb.collisionDetection != b.detection) {
        applyBodySettings(b);
    }
    if (rb.gameObject().layer != b.layer) {
        b.layer = rb.gameObject().layer;
        // Bullet caches overlapping pairs, so they are thrown away and found again under the new
        // layer.
        world->refreshBroadphaseProxy(b.body.get());
    }
    Transform& t = rb.transform();
    // writeBack notes the version it leaves behind, so a different one means something else has
    // moved the transform since.
    if (t.version() != b.writtenVersion) {
        const Pose obj = objectPose(rb.gameObject());
        if (!finitePose(obj)) {
            logError("physics: refused a non-finite pose for body '{}'", rb.gameObject().name);
            // The body still holds its last usable pose, so the transform is put back from there.
            const Pose good = objectPoseOf(b);
            t.setPositionAndRotation(good.position, good.rotation);
        } else {
            const btTransform frame = bodyFrame(b, obj);
            b.body->setWorldTransform(frame);
            // Setting both transforms makes this a teleport: Bullet derives a kinematic body's
            // velocity from the gap between them, and here there is none.
            b.body->setInterpolationWorldTransform(frame);
            if (!b.kinematic) b.body->activate(true);
            world->updateSingleAabb(b.body.get());
            // Both poses take the new place, so nothing that blends prev and cur sweeps across the
            // jump.
            b.prev = b.cur = obj;
        }
        b.writtenVersion = t.version();
    }
    if (!b.movePos && !b.moveRot) return;
    const Pose now = objectPoseOf(b);
    if (b.kinematic) {
        // Bullet turns the jump from the last pose into a velocity, so the glide pushes.
        const Pose target{b.movePos.value_or(now.position), b.moveRot.value_or(now.rotation)};
        b.body->setWorldTransform(bodyFrame(b, target));
    } else {
        // On a dynamic body the rotation is set at once, while the position is reached by velocity
        // so that solids can still stop it.
        if (b.moveRot) {
            btTransform frame = bodyFrame(b, {now.position, *b.moveRot});
            b.body->setWorldTransform(frame);
            b.body->setInterpolationWorldTransform(frame);
        }
        if (b.movePos && dt > 0) {
            const Vec3 at = objectPoseOf(b).position;
            // The speed that covers the distance in one step: 0.1 units in 0.02 s gives 5 units
            // per second. The velocity from before is kept in boostBase so that writeBack can take
            // the extra out again.
            b.boost = (*b.movePos - at) / dt;
            b.boostBase = vec(b.body->getLinearVelocity());
            b.body->setLinearVelocity(bt(b.boostBase + b.boost));
            b.moveBoost = true;
        }
        b.body->activate(true);
    }
    // A request lasts for one step.
    b.movePos.reset();
    b.moveRot.reset();
}

// Brings one collider up to date with its component. Cheap changes are made in place; those that
// alter the structure mark it dirty and return, leaving the work to the next flush().
void PhysicsImpl::syncCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    GameObject& go = c.gameObject();
    if (c.isTrigger != p.trigger) {
        p.dirty = true;
        structureDirty = true;
        return;
    }
    if (c.material.friction != p.material.friction || c.material.bounciness != p.material.bounciness) {
        p.material = c.material;
        if (p.object) {
            p.object->setFriction(p.material.friction);
            p.object->setRestitution(p.material.bounciness);
        }
    }
    if (p.object && go.layer != p.layer) {
        p.layer = go.layer;
        world->refreshBroadphaseProxy(p.object.get());
    }
    Transform& t = c.transform();
    const std::uint64_t v = t.version();
    const bool moved = v != p.seenVersion;
    // Scale cannot change without the transform's version changing, so an unmoved collider reuses
    // the old one and skips the walk up its parents.
    ShapeKey key = shapeKeyOf(c, moved ? t.lossyScale() : p.key.scale);
    // The convex flag is copied from the old key so that it does not count as a difference.
    key.convex = p.key.convex;
    // A collider that has no shape is tried again whenever it moves, as a new scale may allow one.
    if (!(key == p.key) || (!p.shape && moved)) {
        p.dirty = true;
        structureDirty = true;
        return;
    }
    if (!moved) return;
    p.seenVersion = v;
    // Who holds the collider changes only with the hierarchy or the bodies: looking it up each
    // time it moves walked every crowd member's components twice a step.
    if (const std::uint64_t seen = hierarchyChanges() + bodyChanges; p.ownerSeen != seen) {
        if (ownerBody(c) != (p.body ? p.body : p.carrier)) {
            p.dirty = true;
            structureDirty = true;
            return;
        }
        // Noted once the owner has proved unchanged, so further moves skip the lookup until one of
        // the counters changes.
        p.ownerSeen = seen;
    }
    const Pose pose = objectPose(go);
    if (!finitePose(pose)) {
        logError("physics: refused a non-finite pose for collider on '{}'", go.name);
        t.setPositionAndRotation(p.lastGood.position, p.lastGood.rotation);
        // Putting the pose back changes the version too; without noting it the collider would look
        // moved again next step.
        p.seenVersion = t.version();
        return;
    }
    p.lastGood = pose;
    if (p.body) {
        // A shape on a child of the body: keep its place in the compound.
        if (&go != &p.body->rb->gameObject()) {
            if (p.body->direct) {
                p.body->dirty = true;
                structureDirty = true;
                return;
            }
            // The child's place is relative to the body's centre of mass. With an unrotated body
            // at (10, 0, 0), com (0, 0.5, 0) and the shape at (10, 2, 0), the child goes to (0,
            // 1.5, 0).
            const Pose obj = objectPose(p.body->rb->gameObject());
            const Quat inv = glm::inverse(obj.rotation);
            const Pose sp = shapePose(c);
            p.body->compound->updateChildTransform(
                p.childIndex, bt(inv * (sp.position - obj.position) - p.body->com, inv * sp.rotation), true);
        }
        // A solid on the body's own object needs nothing here, since it travels with the body.
        return;
    }
    if (!p.object) return;
    if (!p.moving) {
        // A collider that moves is kinematic from now on, so it meets static triggers.
        p.moving = true;
        c.moves_ = true;
        setObjectFlags(p);
        // Sleeping bodies nearby would otherwise not notice that their support has begun to move.
        wakeAround(*p.object);
        world->refreshBroadphaseProxy(p.object.get());
    }
    const Pose s = shapePose(c);
    p.object->setWorldTransform(bt(s.position, s.rotation));
    world->updateSingleAabb(p.object.get());
}

// Prepares the world for a step. The first flush() applies waiting structural changes before the
// proxies are read, and the second rebuilds what the sync has just marked dirty, so the step runs
// on current shapes.
void PhysicsImpl::syncBeforeStep(float dt) {
    flush();
    for (auto& b : bodies)
        if (b) syncBody(*b, dt);
    for (auto& c : colliders)
        if (c && !c->dirty) syncCollider(*c);
    flush();
    for (auto& b : bodies)
        if (b) {
            // Taken after moves have set their velocity and before the solver changes it. Events
            // report these speeds as those of the impact, and sweepBack() starts from this origin.
            b->stepVelocity = vec(b->body->getLinearVelocity());
            b->stepOrigin = b->body->getWorldTransform().getOrigin();
        }
}

// Takes the results of the step out of Bullet: removes move speed, corrects fast compounds,
// refuses broken poses and then writes the transforms. The order matters, because each stage works
// on what the one before left in the body.
void PhysicsImpl::writeBack(float dt) {
    (void)dt;
    for (auto& bp : bodies) {
        if (!bp || !bp->inWorld) continue;
        BodyProxy& b = *bp;
        btRigidBody& body = *b.body;
        if (b.moveBoost) {
            // Take the move's extra speed back out, but never turn the body around: a wall that
            // stopped the move keeps it stopped.
            b.moveBoost = false;
            const float e = length(b.boost);
            if (e > 0) {
                const Vec3 d = b.boost / e;
                Vec3 v = vec(body.getLinearVelocity());
                const float n = glm::dot(v, d);
                const float s = glm::dot(b.boostBase, d);
                // n is the speed along the move now, s the speed before it, e the speed added.
                // With s = 2 and e = 5, a free body ends at n = 7 and goes back to 2. One stopped
                // by a wall has n = 0, and max(-5, min(0, 2)) leaves it at 0.
                const float along = std::max(n - e, std::min(n, s));
                v += d * (along - n);
                body.setLinearVelocity(bt(v));
            }
        }
        // Must come before the pose is read, so that the corrected place is what reaches the
        // transform.
        if (b.detection == CollisionDetection::Continuous && !b.direct && b.dynamic) sweepBack(b);
        Pose obj = objectPoseOf(b);
        if (!finitePose(obj) || !isFinite(vec(body.getLinearVelocity())) ||
            !isFinite(vec(body.getAngularVelocity()))) {
            logError("physics: body '{}' went non-finite; put back at its last pose",
                     b.rb->gameObject().name);
            // cur is still the pose from the step before. The velocities are cleared as well, or
            // they could spoil the pose again in the next step.
            body.setWorldTransform(bodyFrame(b, b.cur));
            body.setInterpolationWorldTransform(bodyFrame(b, b.cur));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            obj = b.cur;
        }
        // Done for unchanged bodies too, so a body at rest ends with prev equal to cur.
        b.prev = b.cur;
        const bool changed = obj.position != b.cur.position || obj.rotation != b.cur.rotation;
        b.cur = obj;
        // Leaving the transform alone keeps its version, so a resting body causes no sync work in
        // the next step.
        if (!changed) continue;
        Transform& t = b.rb->transform();
        t.setPositionAndRotation(obj.position, obj.rotation);
        // Without this the next syncBody would take our own write for a teleport.
        b.writtenVersion = t.version();
        // Moving the body's transform also moves the colliders below it; noting their versions
        // stops syncCollider from treating that as a move within the body.
        for (ColliderProxy* s : b.solids) s->seenVersion = s->collider->transform().version();
    }
}

void PhysicsImpl::sweepBack(BodyProxy& b) {
    // Bullet sweeps only convex bodies; a body of several shapes gets the same sweep here: a
    // sphere from where its centre was to where it went, stopping it at the first solid.
    btRigidBody& body = *b.body;
    const btVector3 from = b.stepOrigin, to = body.getWorldTransform().getOrigin();
    const float r = body.getCcdSweptSphereRadius();
    // Slow movement is skipped, as it cannot carry the body past its threshold in one step.
    // Writing the test as !(r > 0) also turns away a NaN radius.
    if (!(r > 0) || (to - from).length() <= body.getCcdMotionThreshold()) return;
    btSphereShape sphere(r);
    QueryScope scope;
    // The body's own solids would otherwise be hit at the start of the sweep.
    scope.filter.ignore = &b.rb->gameObject();
    scope.matrixLayer = b.layer;
    auto hit = sweep(sphere, btTransform(btQuaternion::getIdentity(), from),
                     btTransform(btQuaternion::getIdentity(), to), scope, false);
    if (!hit) return;
    btTransform t = body.getWorldTransform();
    // Only the position is pulled back; rotation and velocity stay as the step left them. Going
    // from z = 0 to z = 4 with a hit at fraction 0.5 leaves the centre at z = 2.
    t.setOrigin(from.lerp(to, hit->fraction));
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
}

// Finds the collider behind a Bullet object. For a body, childIndex picks from solids, so that
// list must keep the order of the compound's children.
ColliderProxy* PhysicsImpl::resolve(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    auto* po = static_cast<PhysObject*>(o->getUserPointer());
    if (!po) return nullptr;
    if (po->type == PhysObject::Type::Collider) return static_cast<ColliderProxy*>(po);
    auto* b = static_cast<BodyProxy*>(po);
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()))
        return b->solids[static_cast<std::size_t>(childIndex)];
    // With one solid the index does not matter, so -1 or a triangle number still finds it. With
    // several and no usable index the answer is null, which callers must check.
    if (b->solids.size() == 1) return b->solids.front();
    return nullptr;
}

namespace {

// All contact points of one pair in this step, gathered from as many manifolds as report it. a is
// the side whose handle comes first in the pair key.
struct Touch {
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // as seen by a
    Vec3 impulseOnA{0};
};

// A message held until the manifolds and pairs have been read, since handlers may change the
// world. Colliders are held as Ref because an earlier handler may destroy them.
struct PendingEvent {
    enum Kind { Enter, Stay, Exit } kind;
    bool trigger;
    Ref<Collider> a, b;
    std::vector<ContactPoint> points;
    Vec3 impulseOnA{0};
    Vec3 velocityA{0}, velocityB{0};
};

// Colliders without a body count as still, and so does a null proxy.
Vec3 velocityOf(const ColliderProxy* p) {
    if (p && p->body) return p->body->stepVelocity;
    return Vec3(0);
}

// Tells whether Bullet may have stopped refreshing this side's contacts: its body sleeps, or it
// has no body and is not marked as moving.
bool resting(const ColliderProxy& p) {
    if (p.body) return !p.body->body->isActive();
    return !p.moving;
}

// Tells one side of a pair about an event. The collider's own object hears first, then its body's
// object if that is a different one.
void deliver(Collider& self, Collider& other, const PendingEvent& e, bool selfIsA) {
    std::vector<GameObject*> targets{&self.gameObject()};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        targets.push_back(&rb->gameObject());
    Collision col;
    if (!e.trigger) {
        col.collider = Ref<Collider>(&other);
        col.rigidbody = Ref<Rigidbody>(other.attachedRigidbody());
        // Self's velocity minus the other's: with a at 3 and b at -2 along an axis, a is told 5
        // and b is told -5. Impulse and normals were stored as seen by a, so they are negated for
        // b.
        col.relativeVelocity = selfIsA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
        col.impulse = selfIsA ? e.impulseOnA : -e.impulseOnA;
        col.contacts = e.points;
        if (!selfIsA)
            for (auto& cp : col.contacts) cp.normal = -cp.normal;
    }
    for (GameObject* target : targets) {
        if (target->destroying()) continue;
        // Handlers may add or remove components, so the loop runs over its own list of references
        // and looks each one up again before the call.
        std::vector<Ref<Component>> comps;
        comps.reserve(target->components().size());
        for (auto& c : target->components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            // A side that has left during an earlier call hears nothing more; the other side
            // still hears of a touch that happened this step.
            if (e.kind != PendingEvent::Exit && !self.inWorld()) return;
            Component* c = r.get();
            if (!c || !c->isActiveAndEnabled() || target->destroying()) continue;
            if (e.trigger) {
                if (e.kind == PendingEvent::Enter)
                    c->sendTriggerEnter(other);
                else if (e.kind == PendingEvent::Stay)
                    c->sendTriggerStay(other);
                else
                    c->sendTriggerExit(other);
            } else if (e.kind == PendingEvent::Enter) {
                c->sendCollisionEnter(col);
            } else if (e.kind == PendingEvent::Exit) {
                c->sendCollisionExit(col);
            }
        }
    }
}

}  // namespace

// Compares this step's touches with the remembered pairs to find what began, goes on or ended,
// then delivers the events. pairs outlives the step; now holds the current touches alone.
void PhysicsImpl::sendEvents() {
    std::map<PairKey, Touch> now;
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const auto* pa = static_cast<const PhysObject*>(m->getBody0()->getUserPointer());
        const auto* pb = static_cast<const PhysObject*>(m->getBody1()->getUserPointer());
        if (!pa || !pb) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderProxy* ca = resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* cb = resolve(m->getBody1(), pt.m_index1);
            // Dirty colliders are left out because their Bullet state no longer matches the
            // component.
            if (!ca || !cb || ca == cb || ca->dirty || cb->dirty) continue;
            const bool trigger = ca->trigger || cb->trigger;
            // A gap of 0.01 still counts for a solid pair but not for a trigger, which needs a
            // distance of zero or less.
            if (pt.getDistance() > (trigger ? 0.0f : kSolidTouch)) continue;
            // Two solids that are both not dynamic send no collision events, while triggers are
            // exempt from this rule.
            if (!trigger && !(pa->dynamic || pb->dynamic)) continue;
            if (!layersMeet(ca->collider->gameObject().layer, cb->collider->gameObject().layer)) continue;
            Vec3 normal = vec(pt.m_normalWorldOnB);  // from b towards a
            Vec3 point = vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            Vec3 impulse = normal * pt.getAppliedImpulse();
            Handle ha = ca->collider->handle(), hb = cb->collider->handle();
            // Bullet may list the two sides in either order, so the key is sorted by handle to
            // keep one entry per pair. Normal and impulse are negated along with the swap, so they
            // stay as seen by a.
            if (PairKey{hb, ha} < PairKey{ha, hb}) {
                std::swap(ca, cb);
                std::swap(ha, hb);
                normal = -normal;
                impulse = -impulse;
            }
            Touch& t = now[PairKey{ha, hb}];
            t.a = ca;
            t.b = cb;
            t.trigger = trigger;
            if (!trigger) {
                t.points.push_back({point, normal, pt.getDistance()});
                t.impulseOnA += impulse;
            }
        }
    }

    std::vector<PendingEvent> events;
    for (auto& [key, t] : now) {
        auto it = pairs.find(key);
        const bool fresh = it == pairs.end();
        // A solid pair that goes on touching sends nothing; a trigger pair sends Stay every step.
        if (fresh || t.trigger) {
            PendingEvent e{fresh ? PendingEvent::Enter : PendingEvent::Stay,
                           t.trigger,
                           Ref<Collider>(t.a->collider),
                           Ref<Collider>(t.b->collider),
                           std::move(t.points),
                           t.impulseOnA,
                           velocityOf(t.a),
                           velocityOf(t.b)};
            events.push_back(std::move(e));
        }
        // The stamp marks the pair as seen; the loop below treats older stamps as ended.
        pairs[key] = PairState{t.trigger, stepCount};
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.step == stepCount) {
            ++it;
            continue;
        }
        // Pairs keep handles rather than pointers, so a destroyed collider resolves to null and
        // its pair is dropped without an exit event.
        auto* ca = static_cast<Collider*>(Object::resolve(it->first.a));
        auto* cb = static_cast<Collider*>(Object::resolve(it->first.b));
        // Two resting sides keep their contact without Bullet refreshing it.
        if (ca && cb && ca->proxy_ && cb->proxy_ && resting(*ca->proxy_) && resting(*cb->proxy_)) {
            // Stamped as if touched, so that falling asleep does not send an exit and waking does
            // not send a second enter.
            it->second.step = stepCount;
            ++it;
            continue;
        }
        if (ca && cb) {
            PendingEvent e{PendingEvent::Exit,
                           it->second.trigger,
                           Ref<Collider>(ca),
                           Ref<Collider>(cb),
                           {},
                           Vec3(0),
                           velocityOf(ca->proxy_),
                           velocityOf(cb->proxy_)};
            events.push_back(std::move(e));
        }
        it = pairs.erase(it);
    }

    for (const PendingEvent& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // Earlier handlers may have destroyed or removed either side, so both are looked up
        // afresh. One side still in the world is enough for Enter and Stay.
        if (!a || !b || (!a->inWorld() && !b->inWorld())) continue;
        // A collider that has been switched off or destroyed sends no exit.
        if (e.kind == PendingEvent::Exit && (!a->inWorld() || !b->inWorld())) continue;
        if (a->inWorld()) deliver(*a, *b, e, true);
        // Checked again because a's handlers have just run and may have removed either side.
        if (b->inWorld() && (e.kind != PendingEvent::Exit || a->inWorld())) deliver(*b, *a, e, false);
    }
}

}  // namespace detail
}  // namespace engine
