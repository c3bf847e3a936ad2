// The world's structure: registering colliders and bodies, building their Bullet shapes, and
// putting each where it belongs (standing alone, or in its body's compound).
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_impl.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {
namespace detail {

/// Triangles copied out of a mesh with their tree, shared by every collider of that mesh.
struct MeshShapeData {
    // Holding the mesh keeps its address in use, so the pointer in the meshCache key can't pass to
    // another mesh while this data lives.
    MeshPtr mesh;
    std::vector<float> vertices;
    std::vector<int> indices;
    // Points into vertices and indices without copying them, so neither vector may be resized once
    // this is built.
    std::unique_ptr<btTriangleIndexVertexArray> array;
    // Declared last so that it is destroyed first: it reads the array, which in turn reads the two
    // vectors.
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

namespace {

// Bullet takes a mass of 0 to mean static, so a dynamic body needs a small positive floor.
constexpr float kMinMass = 1e-4f;

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

/// Bullet damps by (1 - d)^dt; this matches a drag that takes drag * dt of the speed each step.
float dampingOf(float drag, float dt) {
    // Written as a negated test so that a NaN drag also gives no damping.
    if (!(drag > 0)) return 0;
    const float perStep = 1.0f / (1.0f + drag * dt);
    // Solves (1 - d)^dt = perStep for d. With drag 1 and dt 0.02, perStep is 1 / 1.02 = 0.980;
    // raised to the power 50 that is 0.371, so d is 0.629, and Bullet's 0.371^0.02 gives 0.980
    // back each step.
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

/// Keeps pairs apart that could never report anything or push anything.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsImpl& impl) : impl_(impl) {}
    // Bullet asks this when two bounds begin to overlap, and the answer holds for as long as the
    // pair stays cached. A change of layers or of the matrix therefore needs the proxy refreshed,
    // as flush() does, or the object added again.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        auto* pa = static_cast<const PhysObject*>(
            static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
        auto* pb = static_cast<const PhysObject*>(
            static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
        if (!pa || !pb) return true;
        // A body and the triggers it carries share one key, and so do bodiless colliders on the
        // same game object, so none of these meet each other.
        if (pa->ownerKey == pb->ownerKey) return false;
        if (!pa->moving && !pb->moving) return false;
        if (!impl_.layersMeet(pa->layer, pb->layer)) return false;
        // Two solid kinematic objects can't push one another, so their pair is dropped unless one
        // of them is a trigger.
        return pa->trigger || pb->trigger || pa->dynamic || pb->dynamic;
    }

private:
    const PhysicsImpl& impl_;
};

// The shape is asked first, because inside a compound only the child shape tells which collider
// was hit. Shared mesh shapes have no user pointer and fall through to the object. The type test
// matters there: a body's user pointer is a BodyProxy and must not be cast to a ColliderProxy.
const ColliderProxy* proxyOfWrapper(const btCollisionObjectWrapper* w) {
    if (auto* p = static_cast<const ColliderProxy*>(w->getCollisionShape()->getUserPointer())) return p;
    auto* o = static_cast<const PhysObject*>(w->getCollisionObject()->getUserPointer());
    if (o && o->type == PhysObject::Type::Collider) return static_cast<const ColliderProxy*>(o);
    return nullptr;
}

/// Per-collider materials, even for the several shapes of one body.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const ColliderProxy* a = proxyOfWrapper(w0);
    const ColliderProxy* b = proxyOfWrapper(w1);
    const PhysicsMaterial ma = a ? a->material : PhysicsMaterial{};
    const PhysicsMaterial mb = b ? b->material : PhysicsMaterial{};
    // Plain averages: friction 0.6 against 0.2 gives 0.4. They replace the values Bullet has just
    // combined from the two objects, which know only one material each.
    cp.m_combinedFriction = 0.5f * (ma.friction + mb.friction);
    cp.m_combinedRestitution = 0.5f * (ma.bounciness + mb.bounciness);
    return true;
}

}  // namespace

// --- set-up ----------------------------------------------------------------------------------

PhysicsImpl::PhysicsImpl(Physics& o) : owner(&o) {
    // The world keeps raw pointers to the configuration, dispatcher, broadphase and solver, so
    // these are made before it and must outlive it.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // Static objects sleep for good; only what moves needs its bounds refreshed each step.
    world->setForceUpdateAllAabbs(false);
    matrix.fill(kAllLayers);
    filter = std::make_unique<PairFilter>(*this);
    // The pair cache keeps only the raw pointer, hence the filter is a member and not a local.
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // This is one global for the whole process, shared by every Bullet world. It runs only for
    // contacts where an object has CF_CUSTOM_MATERIAL_CALLBACK set.
    gContactAddedCallback = &combineMaterials;
}

PhysicsImpl::~PhysicsImpl() {
    for (auto& p : colliders) {
        if (!p) continue;
        // Solid colliders in a body's compound have no object of their own; they leave with the
        // body below.
        if (p->object) world->removeCollisionObject(p->object.get());
        if (p->collider) {
            // Components may outlive the world. With these pointers cleared, their later
            // onDisable() or destructor finds nothing to remove and doesn't call into a dead
            // world.
            p->collider->proxy_ = nullptr;
            p->collider->world_ = nullptr;
        }
    }
    for (auto& b : bodies) {
        if (!b) continue;
        if (b->inWorld) world->removeRigidBody(b->body.get());
        if (b->rb) {
            b->rb->proxy_ = nullptr;
            b->rb->world_ = nullptr;
        }
    }
    // Objects and shapes are freed only after all of them have left the world, and the world goes
    // while the dispatcher, broadphase and solver it points to still exist.
    colliders.clear();
    bodies.clear();
    world.reset();
}

// A null argument falls back to the current Physics if there is one; callers must be ready for
// null.
PhysicsImpl* implOf(Physics* world) {
    if (world) return &world->impl();
    if (Physics* p = Physics::find()) return &p->impl();
    return nullptr;
}

// --- registration ----------------------------------------------------------------------------

void PhysicsImpl::addCollider(Collider& c) {
    std::uint32_t slot;
    if (!freeColliders.empty()) {
        slot = freeColliders.back();
        freeColliders.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(colliders.size());
        colliders.emplace_back();
    }
    auto p = std::make_unique<ColliderProxy>();
    p->collider = &c;
    p->slot = slot;
    p->moving = c.shape() == Collider::Shape::Mover || c.moves_;
    // The raw pointer stays good when the vector grows, since the vector moves the unique_ptr and
    // not the proxy it owns.
    c.proxy_ = p.get();
    colliders[slot] = std::move(p);
    structureDirty = true;
}

void PhysicsImpl::removeCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    // Must come first: the compound or the world still points at the shape that the proxy owns.
    detach(*p);
    // A collider that leaves sends no exit: its pairs are simply forgotten.
    const Handle h = c.handle();
    for (auto it = pairs.begin(); it != pairs.end();)
        it = (it->first.a == h || it->first.b == h) ? pairs.erase(it) : std::next(it);
    c.proxy_ = nullptr;
    // The slot is read before the reset below, which destroys p.
    freeColliders.push_back(p->slot);
    colliders[p->slot].reset();
}

void PhysicsImpl::addBody(Rigidbody& rb) {
    std::uint32_t slot;
    if (!freeBodies.empty()) {
        slot = freeBodies.back();
        freeBodies.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies.size());
        bodies.emplace_back();
    }
    auto b = std::make_unique<BodyProxy>();
    b->rb = &rb;
    b->slot = slot;
    b->moving = true;
    b->dynamic = !rb.isKinematic;
    // The body's own address is its key; place() gives the same key to the colliders that belong
    // to it.
    b->ownerKey = b.get();
    b->layer = rb.gameObject().layer;
    b->compound = std::make_unique<btCompoundShape>();
    // There is no motion state, so poses are written to and read from the body directly. The
    // compound is still empty and the inertia zero; rebuildBody() fills in both before the body
    // enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, kMinMass), nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(static_cast<PhysObject*>(b.get()));
    rb.proxy_ = b.get();
    bodies[slot] = std::move(b);
    // Colliders on this object and below may now belong to this body, so each registered one is
    // placed again and looks up its owner anew.
    markSubtree(rb.gameObject());
    structureDirty = true;
    ++bodyChanges;
}

void PhysicsImpl::removeBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    // Cuts the links by hand instead of calling detach(), as the compound is about to be freed.
    // With body null, the later place() won't reach into it.
    for (ColliderProxy* s : b->solids) {
        s->body = nullptr;
        s->childIndex = -1;
        s->dirty = true;
    }
    b->solids.clear();
    // Triggers carried by the body are not in solids, so they have to be found by their carrier
    // pointer.
    for (auto& c : colliders)
        if (c && c->carrier == b) {
            c->carrier = nullptr;
            c->dirty = true;
        }
    if (b->inWorld) {
        // Before the removal, because wakeAround() needs the broadphase handle. Bodies that rested
        // on this one would otherwise sleep on in mid-air.
        wakeAround(*b->body);
        world->removeRigidBody(b->body.get());
    }
    structureDirty = true;
    ++bodyChanges;
    // From here on ownerBody() passes over this Rigidbody and climbs to the next one above it.
    rb.proxy_ = nullptr;
    freeBodies.push_back(b->slot);
    bodies[b->slot].reset();
}

void PhysicsImpl::markSubtree(GameObject& o) {
    for (Collider* c : o.getAllInChildren<Collider>(true))
        if (c->proxy_) c->proxy_->dirty = true;
    structureDirty = true;
}

// --- structure -------------------------------------------------------------------------------

Pose PhysicsImpl::objectPose(const GameObject& o) {
    return {o.transform().position(), o.transform().rotation()};
}

// The centre is scaled first, then turned with the object: centre (0, 1, 0) at scale 2 lies 2
// units along the object's own up axis. A Mover's centre turns too, but its capsule stays upright.
Pose PhysicsImpl::shapePose(const Collider& c) {
    const Transform& t = c.transform();
    const Quat r = t.rotation();
    Vec3 scaledCenter = c.center * t.lossyScale();
    if (c.shape() == Collider::Shape::Mover) return {t.position() + r * scaledCenter, identity()};
    return {t.position() + r * scaledCenter, r};
}

// Bullet puts a body's origin at its centre of mass, while the engine uses the object's origin.
// With com (0, 0.5, 0), an unturned object at height 3 has its Bullet origin at 3.5.
btTransform PhysicsImpl::bodyFrame(const BodyProxy& b, const Pose& o) const {
    return bt(o.position + o.rotation * b.com, o.rotation);
}

// The inverse of bodyFrame(): 3.5 in Bullet less the com of 0.5 gives the object height 3 again.
// It holds only while b.com is the value the body was last placed with.
Pose PhysicsImpl::objectPoseOf(const BodyProxy& b) const {
    const btTransform& t = b.body->getWorldTransform();
    const Quat r = quat(t.getRotation());
    return {vec(t.getOrigin()) - r * b.com, r};
}

// Three cases: a compound part takes the body's pose times its child offset, a collider with its
// own object takes that object's pose, and one with neither is worked out from its Transform.
btTransform PhysicsImpl::worldTransformOf(const ColliderProxy& p) const {
    if (p.body) return p.body->body->getWorldTransform() * p.body->compound->getChildTransform(p.childIndex);
    if (p.object) return p.object->getWorldTransform();
    const Pose s = shapePose(*p.collider);
    return bt(s.position, s.rotation);
}

const btCollisionShape* PhysicsImpl::shapeOf(const ColliderProxy& p) const { return p.shape.get(); }

// Gathers what the shape is made from, so that place() can compare keys and keep the old shape
// when only the layer, material or position changed. dims has a different meaning for each shape:
// full size for a box, radius and height for capsules.
ShapeKey PhysicsImpl::shapeKeyOf(const Collider& c, const Vec3& scale) const {
    ShapeKey k;
    k.shape = c.shape();
    k.center = c.center;
    k.scale = scale;
    switch (c.shape()) {
        case Collider::Shape::Box:
            k.dims = static_cast<const BoxCollider&>(c).size;
            break;
        case Collider::Shape::Sphere:
            k.dims = Vec3(static_cast<const SphereCollider&>(c).radius, 0, 0);
            break;
        case Collider::Shape::Capsule: {
            auto& cc = static_cast<const CapsuleCollider&>(c);
            k.dims = Vec3(cc.radius, cc.height, 0);
            k.direction = cc.direction;
            break;
        }
        case Collider::Shape::Mover: {
            auto& m = static_cast<const CharacterMover&>(c);
            k.dims = Vec3(m.radius, m.height, 0);
            break;
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            k.mesh = m.mesh.get();
            // The pointer alone would miss a mesh edited in place; the version makes the key
            // differ.
            k.meshVersion = m.mesh ? m.mesh->version : 0;
            break;
        }
    }
    return k;
}

// Builds from p.key and leaves the result in p.shape. Returns false for a missing or empty mesh,
// with p.shape null. The caller must have detached the collider first, because the old shape is
// released here.
bool PhysicsImpl::buildShape(ColliderProxy& p, bool convexOnly) {
    const ShapeKey& k = p.key;
    const Vec3 s = k.scale;
    p.mesh.reset();
    p.shape.reset();
    switch (k.shape) {
        case Collider::Shape::Box: {
            // abs() allows for mirrored scales, and the floor keeps a flat box from having zero
            // thickness.
            const Vec3 half = glm::max(glm::abs(k.dims * s) * 0.5f, Vec3(1e-3f));
            auto box = std::make_shared<btBoxShape>(bt(half));
            // Bullet keeps its margin inside the box; a thin wall needs a thinner one.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            p.shape = box;
            break;
        }
        case Collider::Shape::Sphere:
            // A sphere can't be stretched, so the largest of the three scales decides its radius.
            p.shape = std::make_shared<btSphereShape>(
                std::max(1e-3f, k.dims.x * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)})));
            break;
        case Collider::Shape::Capsule: {
            const int axis = std::clamp(k.direction, 0, 2);
            // The radius follows the larger scale of the two axes across the capsule; the scale
            // along it affects only the height.
            const float across = axis == 0   ? maxAbs(s.y, s.z)
                                 : axis == 1 ? maxAbs(s.x, s.z)
                                             : maxAbs(s.x, s.y);
            const float r = std::max(1e-3f, k.dims.x * across);
            // The height counts both round ends, while Bullet wants just the straight part. Radius
            // 0.5 and height 2 leave 1; height 0.5 is raised to 1, which leaves 0, a plain sphere.
            const float h = std::max(2 * r, k.dims.y * std::fabs(s[axis]));
            if (axis == 0)
                p.shape = std::make_shared<btCapsuleShapeX>(r, h - 2 * r);
            else if (axis == 1)
                p.shape = std::make_shared<btCapsuleShape>(r, h - 2 * r);
            else
                p.shape = std::make_shared<btCapsuleShapeZ>(r, h - 2 * r);
            break;
        }
        case Collider::Shape::Mover: {
            const float r = std::max(1e-3f, k.dims.x * maxAbs(s.x, s.z));
            const float h = std::max(2 * r, k.dims.y * std::fabs(s.y));
            p.shape = std::make_shared<btCapsuleShape>(r, h - 2 * r);
            break;
        }
        case Collider::Shape::Mesh: {
            auto& mc = static_cast<const MeshCollider&>(*p.collider);
            if (!mc.mesh || mc.mesh->triangleCount() == 0) return false;
            // A Bullet triangle mesh can't be part of a dynamic body, so a mesh in a compound
            // becomes its convex hull and any hollows are filled.
            if (convexOnly) {
                auto hull = std::make_shared<btConvexHullShape>();
                // The scale goes straight into the points. Passing false puts off the bounds,
                // which are then computed once after the loop.
                for (const Vec3& v : mc.mesh->positions) hull->addPoint(bt(v * s), false);
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                p.shape = hull;
                break;
            }
            const auto key = std::make_pair(mc.mesh.get(), mc.mesh->version);
            // The cache holds weak references, so the data goes when its last collider does; an
            // expired or new entry gives null and is built below.
            std::shared_ptr<MeshShapeData> data = meshCache[key].lock();
            if (!data) {
                data = std::make_shared<MeshShapeData>();
                data->mesh = mc.mesh;
                data->vertices.reserve(mc.mesh->positions.size() * 3);
                // Vertices are stored unscaled, which lets colliders of different scales share one
                // tree.
                for (const Vec3& v : mc.mesh->positions)
                    data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
                data->indices.assign(
                    mc.mesh->indices.begin(),
                    mc.mesh->indices.begin() + static_cast<long>(mc.mesh->triangleCount() * 3));
                btIndexedMesh im;
                im.m_numTriangles = static_cast<int>(data->indices.size() / 3);
                im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
                im.m_triangleIndexStride = 3 * sizeof(int);
                im.m_numVertices = static_cast<int>(mc.mesh->positions.size());
                im.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
                im.m_vertexStride = 3 * sizeof(float);
                data->array = std::make_unique<btTriangleIndexVertexArray>();
                data->array->addIndexedMesh(im, PHY_INTEGER);
                data->shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
                meshCache[key] = data;
            }
            // For a scaled mesh this is the owning reference: the scaled shape keeps only a bare
            // pointer to the shared one.
            p.mesh = data;
            // At scale 1 the shape is used as it is, through a shared_ptr that points at the shape
            // but keeps the whole data block alive.
            if (s == Vec3(1))
                p.shape = std::shared_ptr<btCollisionShape>(data, data->shape.get());
            else
                p.shape = std::make_shared<btScaledBvhTriangleMeshShape>(data->shape.get(), bt(s));
            // Shared shapes carry no owner; contacts find the collider through the object.
            return true;
        }
    }
    // Lets proxyOfWrapper() find the collider inside a compound. It relies on the proxy staying at
    // one address for its whole life.
    p.shape->setUserPointer(&p);
    return true;
}

// The nearest registered Rigidbody wins, starting with the collider's own object. A disabled one
// has no proxy, so the search goes on past it. A Mover has no owner, even below a body.
BodyProxy* PhysicsImpl::ownerBody(const Collider& c) const {
    if (c.shape() == Collider::Shape::Mover) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().get<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
    return nullptr;
}

// Undoes what place() did, for either kind of placement, but keeps p.shape so that it can be used
// again. Calling it on a collider that isn't placed does no harm.
void PhysicsImpl::detach(ColliderProxy& p) {
    if (p.body) {
        BodyProxy& b = *p.body;
        if (b.direct) {
            // The body holds this very shape: out of the world until it is rebuilt.
            if (b.inWorld) world->removeRigidBody(b.body.get());
            b.inWorld = false;
            b.direct = false;
            // The body must let go of the collider's shape, which may be freed next. rebuildBody()
            // puts the body back into the world.
            b.body->setCollisionShape(b.compound.get());
        }
        const int i = p.childIndex;
        b.compound->removeChildShapeByIndex(i);  // moves the last child into i
        // solids must stay in the same order as the compound's children, so it copies Bullet's
        // move: taking A out of [A, B, C] leaves [C, B], and C's childIndex becomes 0.
        const int last = static_cast<int>(b.solids.size()) - 1;
        if (i != last) {
            b.solids[static_cast<std::size_t>(i)] = b.solids[static_cast<std::size_t>(last)];
            b.solids[static_cast<std::size_t>(i)]->childIndex = i;
        }
        b.solids.pop_back();
        b.dirty = true;
        structureDirty = true;
        if (b.inWorld) b.body->activate(true);
        p.body = nullptr;
        p.childIndex = -1;
    }
    removeObject(p);
    p.carrier = nullptr;
}

void PhysicsImpl::setObjectFlags(ColliderProxy& p) {
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // A trigger still gets contacts, but the solver doesn't push anything with them.
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= p.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    p.object->setCollisionFlags(flags);
    // Sleeping static objects are skipped when bounds are refreshed each step; moving ones must
    // stay awake so that theirs follow them.
    p.object->forceActivationState(p.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsImpl::addObject(ColliderProxy& p) {
    p.object = std::make_unique<btCollisionObject>();
    p.object->setCollisionShape(p.shape.get());
    p.object->setUserPointer(static_cast<PhysObject*>(&p));
    p.object->setFriction(p.material.friction);
    p.object->setRestitution(p.material.bounciness);
    setObjectFlags(p);
    const Pose s = shapePose(*p.collider);
    // The pose is set before the object is added, as the broadphase takes its first bounds from
    // it.
    p.object->setWorldTransform(bt(s.position, s.rotation));
    // The group and mask play no part here: with an overlap callback set, Bullet leaves the
    // decision to PairFilter.
    world->addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    wakeAround(*p.object);
}

void PhysicsImpl::removeObject(ColliderProxy& p) {
    if (!p.object) return;
    // Has to precede the removal, which takes away the handle that wakeAround() checks for.
    wakeAround(*p.object);
    world->removeCollisionObject(p.object.get());
    p.object.reset();
}

// Wakes the dynamic bodies whose bounds touch those of the given object. Bullet doesn't do this by
// itself when a support appears, goes or changes.
void PhysicsImpl::wakeAround(const btCollisionObject& o) {
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (auto* rb = btRigidBody::upcast(obj); rb && !rb->isStaticOrKinematicObject())
                rb->activate(true);
            return true;
        }
    } wake;
    if (!o.getBroadphaseHandle()) return;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // Resting bodies may sit a little apart from their support. The pad catches them: a top face
    // at 0.5 reaches up to 0.55.
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase->aabbTest(lo - pad, hi + pad, wake);
}

// Takes the collider out of wherever it is and puts it in again from its present settings. Solids
// below a body join its compound; triggers, Movers and bodiless colliders get an object of their
// own.
void PhysicsImpl::place(ColliderProxy& p) {
    p.dirty = false;
    Collider& c = *p.collider;
    BodyProxy* owner = ownerBody(c);
    // A trigger stays out of the compound because the no-response flag belongs to a whole object
    // and can't be set for one child.
    const bool compoundPart = owner && !c.isTrigger;
    detach(p);
    p.trigger = c.isTrigger;
    p.layer = c.gameObject().layer;
    p.material = c.material;
    ShapeKey key = shapeKeyOf(c, c.transform().lossyScale());
    key.convex = compoundPart && c.shape() == Collider::Shape::Mesh;
    // After a failed build p.shape is null, so the next placing tries again even if the key is the
    // same.
    if (!p.shape || !(key == p.key)) {
        p.key = key;
        if (!buildShape(p, key.convex)) {
            p.seenVersion = c.transform().version();
            return;  // an empty mesh: nothing to collide with
        }
    }
    p.seenVersion = c.transform().version();
    p.lastGood = objectPose(c.gameObject());
    if (compoundPart) {
        p.body = owner;
        p.ownerKey = owner;
        // Taken before the push, so it matches the index the compound is about to give the child.
        p.childIndex = static_cast<int>(owner->solids.size());
        owner->solids.push_back(&p);
        // The identity is a placeholder. The real offset depends on the centre of mass, which
        // isn't known until all the solids are in, so rebuildBody() works it out.
        owner->compound->addChildShape(btTransform::getIdentity(), p.shape.get());
        owner->dirty = true;
        return;
    }
    p.carrier = owner;
    p.ownerKey = owner ? static_cast<const void*>(owner) : static_cast<const void*>(&c.gameObject());
    // A trigger that rides on a body must be kinematic, or it would be added as a sleeping static
    // object.
    if (owner) p.moving = true;
    addObject(p);
}

// Copies the Rigidbody's settings into Bullet. It needs the finished compound for inertia and
// sweep size, and has to run before addRigidBody(), which looks at the flags set here.
void PhysicsImpl::applyBodySettings(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const float mass = std::max(rb.mass, kMinMass);
    const bool kin = rb.isKinematic;
    btVector3 inertia(0, 0, 0);
    if (!kin) {
        if (!b.solids.empty()) {
            b.compound->calculateLocalInertia(mass, inertia);
        } else {
            // A solid ball has inertia 2/5 * m * r^2; with r = 0.5 that is 0.1 * m. Without any
            // shape the inertia would be zero and torque would have no effect.
            const float i = 0.1f * mass;  // a ball of half a metre
            inertia = btVector3(i, i, i);
        }
    }
    body.setMassProps(kin ? 0 : mass, inertia);
    body.updateInertiaTensor();
    // Comes after setMassProps(), which marks a body of mass 0 as static; a kinematic body must
    // not keep that mark.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Kinematic bodies stay awake. One that turns dynamic has to lose that state, or it could
    // never fall asleep.
    if (kin)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
        body.forceActivationState(ACTIVE_TAG);
    body.setDamping(dampingOf(rb.drag, fixedDt), dampingOf(rb.angularDrag, fixedDt));
    if (rb.useGravity && !kin) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world->getGravity());
    } else {
        // Without this flag addRigidBody() would write the world's gravity over the zero set here.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const std::uint32_t f = rb.constraints;
    // A factor of 0 stops forces and impulses from changing the speed along that world axis.
    body.setLinearFactor(btVector3(f & freeze::PositionX ? 0 : 1, f & freeze::PositionY ? 0 : 1,
                                   f & freeze::PositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(f & freeze::RotationX ? 0 : 1, f & freeze::RotationY ? 0 : 1,
                                    f & freeze::RotationZ ? 0 : 1));
    if (rb.collisionDetection == CollisionDetection::Continuous && !b.solids.empty()) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = hi - lo;
        // Sized by the thinnest side: an extent of 0.2 gives r = 0.1, so sweeping starts when a
        // step moves the body more than 0.05, with a sphere of 0.08 that fits inside the shape.
        const float r = 0.5f * std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
        body.setCcdMotionThreshold(r * 0.5f);
        body.setCcdSweptSphereRadius(r * 0.8f);
    } else {
        // A threshold of 0 turns the sweep off.
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    body.setSleepingThresholds(0.1f, 0.1f);
    if (!b.solids.empty()) {
        // One body has room for one material, so the first solid's is used; combineMaterials()
        // sets the exact values for each contact.
        body.setFriction(b.solids.front()->material.friction);
        body.setRestitution(b.solids.front()->material.bounciness);
    }
    b.dynamic = !kin;
    // The raw setting is kept, not the floored one: a mass of 0 is stored as 0 although Bullet got
    // 0.0001.
    b.mass = rb.mass;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.useGravity = rb.useGravity;
    b.kinematic = kin;
    b.constraints = rb.constraints;
    b.detection = rb.collisionDetection;
}

// Works out the solids' offsets and the centre of mass, builds a new compound around it and adds
// the body again. The btRigidBody itself is kept, so its velocities survive.
void PhysicsImpl::rebuildBody(BodyProxy& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    const Pose obj = objectPose(rb.gameObject());
    const Quat inv = glm::inverse(obj.rotation);
    std::vector<Pose> rel;
    rel.reserve(b.solids.size());
    for (ColliderProxy* s : b.solids) {
        const Pose sp = shapePose(*s->collider);
        // The collider's pose as seen from the body's object, with world scale already applied.
        rel.push_back({inv * (sp.position - obj.position), inv * sp.rotation});
    }
    if (rb.centerOfMass) {
        b.com = *rb.centerOfMass;
    } else {
        // The centroid of the shapes, each weighed by the volume of its bounds.
        Vec3 sum(0);
        float total = 0;
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            btVector3 lo, hi;
            b.solids[i]->shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 e = hi - lo;
            const float v = std::max(1e-6f, e.x() * e.y() * e.z());
            // Volumes 1 at x = 0 and 3 at x = 4 give (0 * 1 + 4 * 3) / 4 = 3. The floor on v keeps
            // a flat shape from dropping out.
            sum += rel[i].position * v;
            total += v;
        }
        b.com = total > 0 ? sum / total : Vec3(0);
    }
    b.comSetting = rb.centerOfMass;
    // The body leaves the world before its shape changes, so that no cached pairs or contacts
    // refer to the old one.
    if (b.inWorld) {
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    auto compound = std::make_unique<btCompoundShape>();
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        // Child offsets are measured from the centre of mass, where Bullet has the body's origin.
        compound->addChildShape(bt(rel[i].position - b.com, rel[i].rotation), b.solids[i]->shape.get());
        b.solids[i]->childIndex = static_cast<int>(i);
    }
    b.compound = std::move(compound);
    // A single solid that sits on the centre of mass unturned needs no compound around it. Its
    // shape goes into the body directly, and detach() has to undo that before the shape is freed.
    b.direct = b.solids.size() == 1 && glm::length(rel[0].position - b.com) < 1e-6f &&
               angleBetween(rel[0].rotation, identity()) < 1e-3f;
    b.body->setCollisionShape(b.direct ? b.solids[0]->shape.get() : b.compound.get());
    const btTransform frame = bodyFrame(b, obj);
    b.body->setWorldTransform(frame);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the world
    // one, so an old value would show up as a sudden speed.
    b.body->setInterpolationWorldTransform(frame);
    b.layer = rb.gameObject().layer;
    applyBodySettings(b);
    world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    if (!b.kinematic) b.body->activate(true);
    b.writtenVersion = rb.transform().version();
    b.prev = b.cur = obj;
    for (ColliderProxy* s : b.solids) s->seenVersion = s->collider->transform().version();
}

// Brings Bullet up to date with all the changes marked since the last call. It costs little when
// nothing is dirty, so it can be called before any read that depends on the structure.
void PhysicsImpl::flush() {
    if (matrixChanged) {
        matrixChanged = false;
        // Refreshing a proxy drops its pairs and finds them again, which puts each one through the
        // filter with the new matrix.
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
            world->refreshBroadphaseProxy(world->getCollisionObjectArray()[i]);
    }
    if (!structureDirty) return;
    structureDirty = false;
    // Colliders go first: place() and detach() mark the bodies they touch as dirty, and the loop
    // below then rebuilds each of those once, however many solids changed.
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i] && colliders[i]->dirty) place(*colliders[i]);
    for (auto& b : bodies)
        if (b && b->dirty) rebuildBody(*b);
}
}  // namespace detail
}  // namespace engine
