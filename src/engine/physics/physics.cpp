#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/physics_impl.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
namespace detail {

/// Triangles copied out of a mesh with their tree, shared by every collider of that mesh.
struct MeshShapeData {
    MeshPtr mesh;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

namespace {

constexpr float kMinMass = 1e-4f;
// Solid contacts count while Bullet keeps the point; triggers only on real overlap.
constexpr float kSolidTouch = 0.02f;

bool finitePose(const Pose& p) { return isFinite(p.position) && isFinite(p.rotation); }

bool isUnder(const GameObject& o, const GameObject& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

/// Bullet damps by (1 - d)^dt; this matches a drag that takes drag * dt of the speed each step.
float dampingOf(float drag, float dt) {
    if (!(drag > 0)) return 0;
    const float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

/// Keeps pairs apart that could never report anything or push anything.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsImpl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        auto* pa = static_cast<const PhysObject*>(
            static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
        auto* pb = static_cast<const PhysObject*>(
            static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
        if (!pa || !pb) return true;
        if (pa->ownerKey == pb->ownerKey) return false;
        if (!pa->moving && !pb->moving) return false;
        if (!impl_.layersMeet(pa->layer, pb->layer)) return false;
        return pa->trigger || pb->trigger || pa->dynamic || pb->dynamic;
    }

private:
    const PhysicsImpl& impl_;
};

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
    cp.m_combinedFriction = 0.5f * (ma.friction + mb.friction);
    cp.m_combinedRestitution = 0.5f * (ma.bounciness + mb.bounciness);
    return true;
}

}  // namespace

// --- set-up ----------------------------------------------------------------------------------

PhysicsImpl::PhysicsImpl(Physics& o) : owner(&o) {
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
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    gContactAddedCallback = &combineMaterials;
}

PhysicsImpl::~PhysicsImpl() {
    for (auto& p : colliders) {
        if (!p) continue;
        if (p->object) world->removeCollisionObject(p->object.get());
        if (p->collider) {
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
    colliders.clear();
    bodies.clear();
    world.reset();
}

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
    c.proxy_ = p.get();
    colliders[slot] = std::move(p);
    structureDirty = true;
}

void PhysicsImpl::removeCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    detach(*p);
    // A collider that leaves sends no exit: its pairs are simply forgotten.
    const Handle h = c.handle();
    for (auto it = pairs.begin(); it != pairs.end();)
        it = (it->first.a == h || it->first.b == h) ? pairs.erase(it) : std::next(it);
    c.proxy_ = nullptr;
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
    b->ownerKey = b.get();
    b->layer = rb.gameObject().layer;
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, kMinMass), nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(static_cast<PhysObject*>(b.get()));
    rb.proxy_ = b.get();
    bodies[slot] = std::move(b);
    markSubtree(rb.gameObject());
    structureDirty = true;
}

void PhysicsImpl::removeBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    for (ColliderProxy* s : b->solids) {
        s->body = nullptr;
        s->childIndex = -1;
        s->dirty = true;
    }
    b->solids.clear();
    for (auto& c : colliders)
        if (c && c->carrier == b) {
            c->carrier = nullptr;
            c->dirty = true;
        }
    if (b->inWorld) {
        wakeAround(*b->body);
        world->removeRigidBody(b->body.get());
    }
    structureDirty = true;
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

Pose PhysicsImpl::shapePose(const Collider& c) {
    const Transform& t = c.transform();
    const Quat r = t.rotation();
    Vec3 scaledCenter = c.center * t.lossyScale();
    if (c.shape() == Collider::Shape::Mover) return {t.position() + r * scaledCenter, identity()};
    return {t.position() + r * scaledCenter, r};
}

btTransform PhysicsImpl::bodyFrame(const BodyProxy& b, const Pose& o) const {
    return bt(o.position + o.rotation * b.com, o.rotation);
}

Pose PhysicsImpl::objectPoseOf(const BodyProxy& b) const {
    const btTransform& t = b.body->getWorldTransform();
    const Quat r = quat(t.getRotation());
    return {vec(t.getOrigin()) - r * b.com, r};
}

btTransform PhysicsImpl::worldTransformOf(const ColliderProxy& p) const {
    if (p.body) return p.body->body->getWorldTransform() * p.body->compound->getChildTransform(p.childIndex);
    if (p.object) return p.object->getWorldTransform();
    const Pose s = shapePose(*p.collider);
    return bt(s.position, s.rotation);
}

const btCollisionShape* PhysicsImpl::shapeOf(const ColliderProxy& p) const { return p.shape.get(); }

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
            k.meshVersion = m.mesh ? m.mesh->version : 0;
            break;
        }
    }
    return k;
}

bool PhysicsImpl::buildShape(ColliderProxy& p, bool convexOnly) {
    const ShapeKey& k = p.key;
    const Vec3 s = k.scale;
    p.mesh.reset();
    p.shape.reset();
    switch (k.shape) {
        case Collider::Shape::Box: {
            const Vec3 half = glm::max(glm::abs(k.dims * s) * 0.5f, Vec3(1e-3f));
            auto box = std::make_shared<btBoxShape>(bt(half));
            // Bullet keeps its margin inside the box; a thin wall needs a thinner one.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            p.shape = box;
            break;
        }
        case Collider::Shape::Sphere:
            p.shape = std::make_shared<btSphereShape>(
                std::max(1e-3f, k.dims.x * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)})));
            break;
        case Collider::Shape::Capsule: {
            const int axis = std::clamp(k.direction, 0, 2);
            const float across = axis == 0   ? maxAbs(s.y, s.z)
                                 : axis == 1 ? maxAbs(s.x, s.z)
                                             : maxAbs(s.x, s.y);
            const float r = std::max(1e-3f, k.dims.x * across);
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
            if (convexOnly) {
                auto hull = std::make_shared<btConvexHullShape>();
                for (const Vec3& v : mc.mesh->positions) hull->addPoint(bt(v * s), false);
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                p.shape = hull;
                break;
            }
            const auto key = std::make_pair(mc.mesh.get(), mc.mesh->version);
            std::shared_ptr<MeshShapeData> data = meshCache[key].lock();
            if (!data) {
                data = std::make_shared<MeshShapeData>();
                data->mesh = mc.mesh;
                data->vertices.reserve(mc.mesh->positions.size() * 3);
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
            p.mesh = data;
            if (s == Vec3(1))
                p.shape = std::shared_ptr<btCollisionShape>(data, data->shape.get());
            else
                p.shape = std::make_shared<btScaledBvhTriangleMeshShape>(data->shape.get(), bt(s));
            // Shared shapes carry no owner; contacts find the collider through the object.
            return true;
        }
    }
    p.shape->setUserPointer(&p);
    return true;
}

BodyProxy* PhysicsImpl::ownerBody(const Collider& c) const {
    if (c.shape() == Collider::Shape::Mover) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().get<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
    return nullptr;
}

void PhysicsImpl::detach(ColliderProxy& p) {
    if (p.body) {
        BodyProxy& b = *p.body;
        if (b.direct) {
            // The body holds this very shape: out of the world until it is rebuilt.
            if (b.inWorld) world->removeRigidBody(b.body.get());
            b.inWorld = false;
            b.direct = false;
            b.body->setCollisionShape(b.compound.get());
        }
        const int i = p.childIndex;
        b.compound->removeChildShapeByIndex(i);  // moves the last child into i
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
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= p.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    p.object->setCollisionFlags(flags);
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
    p.object->setWorldTransform(bt(s.position, s.rotation));
    world->addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    wakeAround(*p.object);
}

void PhysicsImpl::removeObject(ColliderProxy& p) {
    if (!p.object) return;
    wakeAround(*p.object);
    world->removeCollisionObject(p.object.get());
    p.object.reset();
}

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
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase->aabbTest(lo - pad, hi + pad, wake);
}

void PhysicsImpl::place(ColliderProxy& p) {
    p.dirty = false;
    Collider& c = *p.collider;
    BodyProxy* owner = ownerBody(c);
    const bool compoundPart = owner && !c.isTrigger;
    detach(p);
    p.trigger = c.isTrigger;
    p.layer = c.gameObject().layer;
    p.material = c.material;
    ShapeKey key = shapeKeyOf(c, c.transform().lossyScale());
    key.convex = compoundPart && c.shape() == Collider::Shape::Mesh;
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
        p.childIndex = static_cast<int>(owner->solids.size());
        owner->solids.push_back(&p);
        owner->compound->addChildShape(btTransform::getIdentity(), p.shape.get());
        owner->dirty = true;
        return;
    }
    p.carrier = owner;
    p.ownerKey = owner ? static_cast<const void*>(owner) : static_cast<const void*>(&c.gameObject());
    if (owner) p.moving = true;
    addObject(p);
}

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
            const float i = 0.1f * mass;  // a ball of half a metre
            inertia = btVector3(i, i, i);
        }
    }
    body.setMassProps(kin ? 0 : mass, inertia);
    body.updateInertiaTensor();
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (kin)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
        body.forceActivationState(ACTIVE_TAG);
    body.setDamping(dampingOf(rb.drag, fixedDt), dampingOf(rb.angularDrag, fixedDt));
    if (rb.useGravity && !kin) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world->getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const std::uint32_t f = rb.constraints;
    body.setLinearFactor(btVector3(f & freeze::PositionX ? 0 : 1, f & freeze::PositionY ? 0 : 1,
                                   f & freeze::PositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(f & freeze::RotationX ? 0 : 1, f & freeze::RotationY ? 0 : 1,
                                    f & freeze::RotationZ ? 0 : 1));
    if (rb.collisionDetection == CollisionDetection::Continuous && !b.solids.empty()) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = hi - lo;
        const float r = 0.5f * std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
        body.setCcdMotionThreshold(r * 0.5f);
        body.setCcdSweptSphereRadius(r * 0.8f);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    body.setSleepingThresholds(0.1f, 0.1f);
    if (!b.solids.empty()) {
        body.setFriction(b.solids.front()->material.friction);
        body.setRestitution(b.solids.front()->material.bounciness);
    }
    b.dynamic = !kin;
    b.mass = rb.mass;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.useGravity = rb.useGravity;
    b.kinematic = kin;
    b.constraints = rb.constraints;
    b.detection = rb.collisionDetection;
}

void PhysicsImpl::rebuildBody(BodyProxy& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    const Pose obj = objectPose(rb.gameObject());
    const Quat inv = glm::inverse(obj.rotation);
    std::vector<Pose> rel;
    rel.reserve(b.solids.size());
    for (ColliderProxy* s : b.solids) {
        const Pose sp = shapePose(*s->collider);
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
            sum += rel[i].position * v;
            total += v;
        }
        b.com = total > 0 ? sum / total : Vec3(0);
    }
    b.comSetting = rb.centerOfMass;
    if (b.inWorld) {
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    auto compound = std::make_unique<btCompoundShape>();
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        compound->addChildShape(bt(rel[i].position - b.com, rel[i].rotation), b.solids[i]->shape.get());
        b.solids[i]->childIndex = static_cast<int>(i);
    }
    b.compound = std::move(compound);
    b.direct = b.solids.size() == 1 && glm::length(rel[0].position - b.com) < 1e-6f &&
               angleBetween(rel[0].rotation, identity()) < 1e-3f;
    b.body->setCollisionShape(b.direct ? b.solids[0]->shape.get() : b.compound.get());
    const btTransform frame = bodyFrame(b, obj);
    b.body->setWorldTransform(frame);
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

void PhysicsImpl::flush() {
    if (matrixChanged) {
        matrixChanged = false;
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
            world->refreshBroadphaseProxy(world->getCollisionObjectArray()[i]);
    }
    if (!structureDirty) return;
    structureDirty = false;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i] && colliders[i]->dirty) place(*colliders[i]);
    for (auto& b : bodies)
        if (b && b->dirty) rebuildBody(*b);
}

// --- the step --------------------------------------------------------------------------------

void PhysicsImpl::syncBody(BodyProxy& b, float dt) {
    Rigidbody& rb = *b.rb;
    if (rb.isKinematic != b.kinematic || rb.centerOfMass != b.comSetting) {
        b.dirty = true;
        structureDirty = true;
    } else if (rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
               rb.useGravity != b.useGravity || rb.constraints != b.constraints ||
               rb.collisionDetection != b.detection) {
        applyBodySettings(b);
    }
    if (rb.gameObject().layer != b.layer) {
        b.layer = rb.gameObject().layer;
        world->refreshBroadphaseProxy(b.body.get());
    }
    Transform& t = rb.transform();
    if (t.version() != b.writtenVersion) {
        const Pose obj = objectPose(rb.gameObject());
        if (!finitePose(obj)) {
            logError("physics: refused a non-finite pose for body '{}'", rb.gameObject().name);
            const Pose good = objectPoseOf(b);
            t.setPositionAndRotation(good.position, good.rotation);
        } else {
            const btTransform frame = bodyFrame(b, obj);
            b.body->setWorldTransform(frame);
            b.body->setInterpolationWorldTransform(frame);
            if (!b.kinematic) b.body->activate(true);
            world->updateSingleAabb(b.body.get());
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
        if (b.moveRot) {
            btTransform frame = bodyFrame(b, {now.position, *b.moveRot});
            b.body->setWorldTransform(frame);
            b.body->setInterpolationWorldTransform(frame);
        }
        if (b.movePos && dt > 0) {
            const Vec3 at = objectPoseOf(b).position;
            b.boost = (*b.movePos - at) / dt;
            b.boostBase = vec(b.body->getLinearVelocity());
            b.body->setLinearVelocity(bt(b.boostBase + b.boost));
            b.moveBoost = true;
        }
        b.body->activate(true);
    }
    b.movePos.reset();
    b.moveRot.reset();
}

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
    ShapeKey key = shapeKeyOf(c, moved ? t.lossyScale() : p.key.scale);
    key.convex = p.key.convex;
    if (!(key == p.key) || (!p.shape && moved)) {
        p.dirty = true;
        structureDirty = true;
        return;
    }
    if (!moved) return;
    p.seenVersion = v;
    if (ownerBody(c) != (p.body ? p.body : p.carrier)) {
        p.dirty = true;
        structureDirty = true;
        return;
    }
    const Pose pose = objectPose(go);
    if (!finitePose(pose)) {
        logError("physics: refused a non-finite pose for collider on '{}'", go.name);
        t.setPositionAndRotation(p.lastGood.position, p.lastGood.rotation);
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
            const Pose obj = objectPose(p.body->rb->gameObject());
            const Quat inv = glm::inverse(obj.rotation);
            const Pose sp = shapePose(c);
            p.body->compound->updateChildTransform(
                p.childIndex, bt(inv * (sp.position - obj.position) - p.body->com, inv * sp.rotation), true);
        }
        return;
    }
    if (!p.object) return;
    if (!p.moving) {
        // A collider that moves is kinematic from now on, so it meets static triggers.
        p.moving = true;
        c.moves_ = true;
        setObjectFlags(p);
        wakeAround(*p.object);
        world->refreshBroadphaseProxy(p.object.get());
    }
    const Pose s = shapePose(c);
    p.object->setWorldTransform(bt(s.position, s.rotation));
    world->updateSingleAabb(p.object.get());
}

void PhysicsImpl::syncBeforeStep(float dt) {
    flush();
    for (auto& b : bodies)
        if (b) syncBody(*b, dt);
    for (auto& c : colliders)
        if (c && !c->dirty) syncCollider(*c);
    flush();
    for (auto& b : bodies)
        if (b) b->stepVelocity = vec(b->body->getLinearVelocity());
}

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
                const float along = std::max(n - e, std::min(n, s));
                v += d * (along - n);
                body.setLinearVelocity(bt(v));
            }
        }
        Pose obj = objectPoseOf(b);
        if (!finitePose(obj) || !isFinite(vec(body.getLinearVelocity())) ||
            !isFinite(vec(body.getAngularVelocity()))) {
            logError("physics: body '{}' went non-finite; put back at its last pose",
                     b.rb->gameObject().name);
            body.setWorldTransform(bodyFrame(b, b.cur));
            body.setInterpolationWorldTransform(bodyFrame(b, b.cur));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            obj = b.cur;
        }
        b.prev = b.cur;
        const bool changed = obj.position != b.cur.position || obj.rotation != b.cur.rotation;
        b.cur = obj;
        if (!changed) continue;
        Transform& t = b.rb->transform();
        t.setPositionAndRotation(obj.position, obj.rotation);
        b.writtenVersion = t.version();
        for (ColliderProxy* s : b.solids) s->seenVersion = s->collider->transform().version();
    }
}

ColliderProxy* PhysicsImpl::resolve(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    auto* po = static_cast<PhysObject*>(o->getUserPointer());
    if (!po) return nullptr;
    if (po->type == PhysObject::Type::Collider) return static_cast<ColliderProxy*>(po);
    auto* b = static_cast<BodyProxy*>(po);
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()))
        return b->solids[static_cast<std::size_t>(childIndex)];
    if (b->solids.size() == 1) return b->solids.front();
    return nullptr;
}

namespace {

struct Touch {
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // as seen by a
    Vec3 impulseOnA{0};
};

struct PendingEvent {
    enum Kind { Enter, Stay, Exit } kind;
    bool trigger;
    Ref<Collider> a, b;
    std::vector<ContactPoint> points;
    Vec3 impulseOnA{0};
    Vec3 velocityA{0}, velocityB{0};
};

Vec3 velocityOf(const ColliderProxy* p) {
    if (p && p->body) return p->body->stepVelocity;
    return Vec3(0);
}

bool resting(const ColliderProxy& p) {
    if (p.body) return !p.body->body->isActive();
    return !p.moving;
}

void deliver(Collider& self, Collider& other, const PendingEvent& e, bool selfIsA) {
    std::vector<GameObject*> targets{&self.gameObject()};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        targets.push_back(&rb->gameObject());
    Collision col;
    if (!e.trigger) {
        col.collider = Ref<Collider>(&other);
        col.rigidbody = Ref<Rigidbody>(other.attachedRigidbody());
        col.relativeVelocity = selfIsA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
        col.impulse = selfIsA ? e.impulseOnA : -e.impulseOnA;
        col.contacts = e.points;
        if (!selfIsA)
            for (auto& cp : col.contacts) cp.normal = -cp.normal;
    }
    for (GameObject* target : targets) {
        if (target->destroying()) continue;
        std::vector<Ref<Component>> comps;
        comps.reserve(target->components().size());
        for (auto& c : target->components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            // Either side may have left during an earlier call: then the pair says nothing more.
            if (e.kind != PendingEvent::Exit && (!self.inWorld() || !other.inWorld())) return;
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
            if (!ca || !cb || ca == cb || ca->dirty || cb->dirty) continue;
            const bool trigger = ca->trigger || cb->trigger;
            if (pt.getDistance() > (trigger ? 0.0f : kSolidTouch)) continue;
            if (!trigger && !(pa->dynamic || pb->dynamic)) continue;
            if (!layersMeet(ca->collider->gameObject().layer, cb->collider->gameObject().layer)) continue;
            Vec3 normal = vec(pt.m_normalWorldOnB);  // from b towards a
            Vec3 point = vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            Vec3 impulse = normal * pt.getAppliedImpulse();
            Handle ha = ca->collider->handle(), hb = cb->collider->handle();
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
        pairs[key] = PairState{t.trigger, stepCount};
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.step == stepCount) {
            ++it;
            continue;
        }
        auto* ca = static_cast<Collider*>(Object::resolve(it->first.a));
        auto* cb = static_cast<Collider*>(Object::resolve(it->first.b));
        // Two resting sides keep their contact without Bullet refreshing it.
        if (ca && cb && ca->proxy_ && cb->proxy_ && resting(*ca->proxy_) && resting(*cb->proxy_)) {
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
        if (!a || !b || !a->inWorld() || !b->inWorld()) continue;
        deliver(*a, *b, e, true);
        if (!a->inWorld() || !b->inWorld()) continue;
        deliver(*b, *a, e, false);
    }
}

// --- queries ---------------------------------------------------------------------------------

bool PhysicsImpl::accepts(const ColliderProxy& p, const QueryScope& s) const {
    if (p.trigger && !s.filter.hitTriggers) return false;
    const GameObject& go = p.collider->gameObject();
    if (!(s.filter.layers & layerBit(go.layer))) return false;
    if (s.matrixLayer >= 0 && !layersMeet(s.matrixLayer, go.layer)) return false;
    if (s.self && isUnder(go, *s.self)) return false;
    if (const GameObject* ig = s.filter.ignore) {
        if (isUnder(go, *ig)) return false;
        if (p.body && isUnder(p.body->rb->gameObject(), *ig)) return false;
        if (p.carrier && isUnder(p.carrier->rb->gameObject(), *ig)) return false;
    }
    return true;
}

bool PhysicsImpl::contains(const ColliderProxy& p, const btVector3& point) const {
    const btCollisionShape* s = shapeOf(p);
    if (!s) return false;
    const btVector3 l = worldTransformOf(p).invXform(point);
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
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
            q[axis] -= std::clamp(q[axis], -c->getHalfHeight(), c->getHalfHeight());
            return q.length2() <= c->getRadius() * c->getRadius();
        }
        default:
            return false;
    }
}

namespace {

bool wantsObject(const PhysicsImpl& impl, const btBroadphaseProxy* proxy, const QueryScope& scope) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* po = static_cast<const PhysObject*>(o->getUserPointer());
    if (!po) return false;
    if (po->type == PhysObject::Type::Collider)
        return impl.accepts(*static_cast<const ColliderProxy*>(po), scope);
    auto* b = static_cast<const BodyProxy*>(po);
    if (const GameObject* ig = scope.filter.ignore; ig && isUnder(b->rb->gameObject(), *ig)) return false;
    return !b->solids.empty();
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsImpl& i, const QueryScope& s, const btVector3& f, const btVector3& t, bool a)
        : impl(i), scope(s), from(f), to(t), all(a) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return wantsObject(impl, proxy, scope); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const auto* po = static_cast<const PhysObject*>(r.m_collisionObject->getUserPointer());
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const bool body = po && po->type == PhysObject::Type::Body;
        ColliderProxy* p = impl.resolve(r.m_collisionObject, body ? part : -1);
        if (!p || !impl.accepts(*p, scope) || impl.contains(*p, from)) return m_closestHitFraction;
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        SweepHit h{p, static_cast<float>(r.m_hitFraction), vec(from.lerp(to, r.m_hitFraction)),
                   normalizeSafe(vec(n)), body ? -1 : part};
        if (all) {
            for (auto& e : hits)
                if (e.proxy == p) {
                    if (h.fraction < e.fraction) e = h;
                    return m_closestHitFraction;
                }
            hits.push_back(h);
            return m_closestHitFraction;
        }
        if (r.m_hitFraction <= m_closestHitFraction) {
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
    bool receding = false;
    std::optional<SweepHit> best;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsImpl& i, const QueryScope& s, const btCollisionObject& p)
        : impl(i), scope(s), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return wantsObject(impl, proxy, scope); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool probeIs0 = w0->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other = probeIs0 ? w1 : w0;
        const auto* po = static_cast<const PhysObject*>(other->getCollisionObject()->getUserPointer());
        const bool body = po && po->type == PhysObject::Type::Body;
        ColliderProxy* p =
            impl.resolve(other->getCollisionObject(), body ? (probeIs0 ? index1 : index0) : -1);
        if (!p || !impl.accepts(*p, scope)) return 0;
        const float depth = -cp.getDistance();
        if (depth < 0) return 0;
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
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.proxy->slot < b.proxy->slot;
    });
    return cb.hits;
}

std::optional<SweepHit> PhysicsImpl::sweep(const btConvexShape& shape, const btTransform& from,
                                           const btTransform& to, const QueryScope& s, bool skipStartInside) {
    const btVector3 dir = to.getOrigin() - from.getOrigin();
    if (dir.length2() < 1e-12f) return std::nullopt;
    SweepCallback cb(*this, s, from.getOrigin(), dir, skipStartInside);
    cb.receding = !skipStartInside;
    world->convexSweepTest(&shape, from, to, cb, 0);
    return cb.best;
}

std::vector<PhysicsImpl::Overlap> PhysicsImpl::overlaps(btCollisionShape& shape, const btTransform& at,
                                                        const QueryScope& s) {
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
    r.distance = h.fraction * len;
    r.triangleIndex = h.triangle;
    return r;
}

}  // namespace detail

// --- the system ------------------------------------------------------------------------------

using detail::bt;
using detail::vec;

namespace {
constexpr float kFarthest = 1e5f;

bool checkQuery(const Vec3& origin, const Vec3& direction, float maxDistance, const char* what) {
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(maxDistance)) {
        logError("physics: {} refused a non-finite input", what);
        return false;
    }
    return true;
}

std::vector<Ref<Collider>> sortedByDistance(std::vector<detail::PhysicsImpl::Overlap> found,
                                            const Vec3& center, const detail::PhysicsImpl& impl) {
    std::vector<std::pair<float, detail::ColliderProxy*>> order;
    order.reserve(found.size());
    for (auto& o : found)
        order.emplace_back(distance(vec(impl.worldTransformOf(*o.proxy).getOrigin()), center), o.proxy);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->slot < b.second->slot;
    });
    std::vector<Ref<Collider>> out;
    out.reserve(order.size());
    for (auto& [d, p] : order) out.emplace_back(p->collider);
    return out;
}
}  // namespace

Physics::Physics() : impl_(std::make_unique<detail::PhysicsImpl>(*this)) {}
Physics::~Physics() = default;

Physics* Physics::find() {
    if (!Runtime::exists()) return nullptr;
    return Runtime::get().findSystem<Physics>();
}

Physics& Physics::get() {
    if (Physics* p = find()) return *p;
    return Runtime::get().addSystem(std::make_unique<Physics>());
}

Vec3 Physics::gravity() const { return vec(impl_->world->getGravity()); }

void Physics::setGravity(const Vec3& g) {
    if (!isFinite(g)) {
        logError("physics: refused a non-finite gravity");
        return;
    }
    impl_->world->setGravity(bt(g));
    for (auto& b : impl_->bodies)
        if (b && b->rb->useGravity && !b->kinematic) b->body->setGravity(bt(g));
}

void Physics::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto& m = impl_->matrix;
    if (collide) {
        m[a] |= layerBit(b);
        m[b] |= layerBit(a);
    } else {
        m[a] &= ~layerBit(b);
        m[b] &= ~layerBit(a);
    }
    impl_->matrixChanged = true;
}

bool Physics::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return impl_->layersMeet(a, b);
}

LayerMask Physics::collisionMask(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return impl_->matrix[static_cast<std::size_t>(layer)];
}

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           const QueryFilter& filter) {
    if (!checkQuery(origin, direction, maxDistance, "raycast")) return std::nullopt;
    const Vec3 d = normalizeSafe(direction);
    const float len = std::min(maxDistance, kFarthest);
    if (d == Vec3(0) || !(len > 0)) return std::nullopt;
    impl_->flush();
    detail::QueryScope scope{filter};
    auto hits = impl_->rayHits(origin, origin + d * len, scope, false);
    if (hits.empty()) return std::nullopt;
    return impl_->toHit(hits.front(), len);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            const QueryFilter& filter) {
    std::vector<RaycastHit> out;
    if (!checkQuery(origin, direction, maxDistance, "raycastAll")) return out;
    const Vec3 d = normalizeSafe(direction);
    const float len = std::min(maxDistance, kFarthest);
    if (d == Vec3(0) || !(len > 0)) return out;
    impl_->flush();
    detail::QueryScope scope{filter};
    for (auto& h : impl_->rayHits(origin, origin + d * len, scope, true)) out.push_back(impl_->toHit(h, len));
    return out;
}

std::optional<RaycastHit> Physics::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, const QueryFilter& filter) {
    if (!checkQuery(origin, direction, maxDistance, "sphereCast") || !std::isfinite(radius))
        return std::nullopt;
    const Vec3 d = normalizeSafe(direction);
    const float len = std::min(maxDistance, kFarthest);
    if (d == Vec3(0) || !(len > 0) || !(radius > 0)) return std::nullopt;
    impl_->flush();
    btSphereShape sphere(radius);
    detail::QueryScope scope{filter};
    btTransform from(btQuaternion::getIdentity(), bt(origin));
    btTransform to(btQuaternion::getIdentity(), bt(origin + d * len));
    auto hit = impl_->sweep(sphere, from, to, scope, true);
    if (!hit) return std::nullopt;
    return impl_->toHit(*hit, len);
}

std::vector<Ref<Collider>> Physics::overlapSphere(const Vec3& center, float radius,
                                                  const QueryFilter& filter) {
    if (!isFinite(center) || !std::isfinite(radius)) {
        logError("physics: overlapSphere refused a non-finite input");
        return {};
    }
    if (!(radius > 0)) return {};
    impl_->flush();
    btSphereShape sphere(radius);
    detail::QueryScope scope{filter};
    return sortedByDistance(
        impl_->overlaps(sphere, btTransform(btQuaternion::getIdentity(), bt(center)), scope), center, *impl_);
}

std::vector<Ref<Collider>> Physics::overlapBox(const Vec3& center, const Vec3& halfExtents,
                                               const Quat& rotation, const QueryFilter& filter) {
    if (!isFinite(center) || !isFinite(halfExtents) || !isFinite(rotation)) {
        logError("physics: overlapBox refused a non-finite input");
        return {};
    }
    impl_->flush();
    const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
    btBoxShape box(bt(half));
    box.setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    detail::QueryScope scope{filter};
    return sortedByDistance(impl_->overlaps(box, bt(center, glm::normalize(rotation)), scope), center,
                            *impl_);
}

bool Physics::checkSphere(const Vec3& center, float radius, const QueryFilter& filter) {
    return !overlapSphere(center, radius, filter).empty();
}

int Physics::bodyCount() const {
    int n = 0;
    for (auto& b : impl_->bodies) n += b ? 1 : 0;
    return n;
}

int Physics::colliderCount() const {
    int n = 0;
    for (auto& c : impl_->colliders) n += c ? 1 : 0;
    return n;
}

void Physics::beginFrame() {
    // Put interpolated bodies back on their stepped pose, unless the game moved them since.
    for (auto& bp : impl_->bodies) {
        if (!bp || !bp->drawn) continue;
        bp->drawn = false;
        Transform& t = bp->rb->transform();
        if (t.version() != bp->drawnVersion) continue;
        t.setPositionAndRotation(bp->cur.position, bp->cur.rotation);
        bp->writtenVersion = t.version();
        for (auto* s : bp->solids) s->seenVersion = s->collider->transform().version();
    }
}

void Physics::physicsStep(float dt) {
    if (!(dt > 0)) return;
    auto& impl = *impl_;
    impl.fixedDt = dt;
    impl.syncBeforeStep(dt);
    impl.world->stepSimulation(dt, 0);
    ++impl.stepCount;
    ++impl.stepsThisFrame;
    impl.writeBack(dt);
    impl.sendEvents();
}

void Physics::animate(float dt) {
    auto& impl = *impl_;
    // Mirror the runtime's clock: what is left after this frame's steps is how far the drawn pose
    // lies between the last two steps.
    impl.drawAccumulator += dt - impl.fixedDt * static_cast<float>(impl.stepsThisFrame);
    impl.stepsThisFrame = 0;
    impl.drawAccumulator = std::clamp(impl.drawAccumulator, 0.0f, impl.fixedDt);
    const float alpha = impl.fixedDt > 0 ? impl.drawAccumulator / impl.fixedDt : 1.0f;
    for (auto& bp : impl.bodies) {
        if (!bp || !bp->inWorld || bp->rb->interpolation != Interpolation::Interpolate) continue;
        Transform& t = bp->rb->transform();
        if (t.version() != bp->writtenVersion) continue;  // moved by the game: leave it
        if (bp->prev.position == bp->cur.position && bp->prev.rotation == bp->cur.rotation) continue;
        const Vec3 p = glm::mix(bp->prev.position, bp->cur.position, alpha);
        const Quat q = glm::slerp(bp->prev.rotation, bp->cur.rotation, alpha);
        t.setPositionAndRotation(p, q);
        bp->drawnVersion = t.version();
        bp->drawn = true;
    }
}

void Physics::hashState(std::uint64_t& h) const {
    auto mix = [&h](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (auto& b : impl_->bodies) {
        if (!b || !b->inWorld) continue;
        const btTransform& t = b->body->getWorldTransform();
        const btVector3 v = b->body->getLinearVelocity(), w = b->body->getAngularVelocity();
        for (int i = 0; i < 3; ++i) {
            mix(t.getOrigin()[i]);
            mix(v[i]);
            mix(w[i]);
        }
    }
}

}  // namespace engine
