#pragma once
// The Bullet world behind `Physics`. Internal to the physics module: only its own .cpp files
// include this header, so no Bullet type reaches game code.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/character_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

namespace engine::detail {

inline btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform bt(const Vec3& p, const Quat& q) { return btTransform(bt(q), bt(p)); }

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

/// What every Bullet object's user pointer leads to: enough to filter pairs without a lookup.
struct PhysObject {
    enum class Type { Collider, Body };
    explicit PhysObject(Type t) : type(t) {}
    Type type;
    int layer = 0;
    /// Moves: a body, a mover, or a collider whose object has moved.
    bool moving = false;
    /// A dynamic (not kinematic) body.
    bool dynamic = false;
    bool trigger = false;
    /// Objects with the same key never meet (a body and the triggers it carries).
    const void* ownerKey = nullptr;
};

struct BodyProxy;
struct MeshShapeData;

/// The inputs a collider's shape was built from; a change rebuilds it.
struct ShapeKey {
    Collider::Shape shape = Collider::Shape::Box;
    Vec3 center{0};
    Vec3 dims{0};
    Vec3 scale{1};
    int direction = 1;
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    bool convex = false;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderProxy : PhysObject {
    ColliderProxy() : PhysObject(Type::Collider) {}
    Collider* collider = nullptr;
    std::uint32_t slot = 0;
    std::shared_ptr<btCollisionShape> shape;
    std::shared_ptr<MeshShapeData> mesh;
    ShapeKey key;
    PhysicsMaterial material;
    /// The body whose compound holds this solid collider, and its index there.
    BodyProxy* body = nullptr;
    int childIndex = -1;
    /// The body this trigger rides on (it keeps its own object).
    BodyProxy* carrier = nullptr;
    /// Its own object: standalone colliders, triggers and movers.
    std::unique_ptr<btCollisionObject> object;
    std::uint64_t seenVersion = 0;
    /// The hierarchy and body changes as of the last check of the owning body.
    std::uint64_t ownerSeen = 0;
    bool dirty = true;
    Pose lastGood;
};

struct BodyProxy : PhysObject {
    BodyProxy() : PhysObject(Type::Body) {}
    Rigidbody* rb = nullptr;
    std::uint32_t slot = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> solids;
    /// The body uses its one shape itself rather than the compound: Bullet sweeps only convex
    /// bodies for continuous detection.
    bool direct = false;
    bool inWorld = false;
    bool dirty = true;
    /// Body frame origin in the object's axes (the centre of mass).
    Vec3 com{0};
    std::uint64_t writtenVersion = 0;
    /// Velocity and centre of mass as the step began: what an impact reports, and where a
    /// continuous sweep starts.
    Vec3 stepVelocity{0};
    btVector3 stepOrigin{0, 0, 0};
    // Settings as last applied.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true, kinematic = false;
    std::uint32_t constraints = 0;
    CollisionDetection detection = CollisionDetection::Discrete;
    std::optional<Vec3> comSetting;
    // Requested moves.
    std::optional<Vec3> movePos;
    std::optional<Quat> moveRot;
    bool moveBoost = false;
    Vec3 boost{0};
    Vec3 boostBase{0};
    // Object poses at the last two steps, for interpolation.
    Pose prev, cur;
    std::uint64_t drawnVersion = 0;
    bool drawn = false;
};

/// Filters and resolves what queries meet.
struct QueryScope {
    QueryFilter filter;
    /// Colliders on this object (and its children) are skipped, e.g. a mover's own.
    const GameObject* self = nullptr;
    /// Skip colliders whose layer the matrix keeps away from this one (-1: no check).
    int matrixLayer = -1;
};

struct SweepHit {
    ColliderProxy* proxy = nullptr;
    float fraction = 1;
    Vec3 point{0};
    Vec3 normal{0};
    int triangle = -1;
};

struct PairKey {
    Handle a, b;
    bool operator<(const PairKey& o) const {
        if (a.slot != o.a.slot) return a.slot < o.a.slot;
        if (a.generation != o.a.generation) return a.generation < o.a.generation;
        if (b.slot != o.b.slot) return b.slot < o.b.slot;
        return b.generation < o.b.generation;
    }
};

struct PairState {
    bool trigger = false;
    std::uint64_t step = 0;
};

struct PhysicsImpl {
    explicit PhysicsImpl(Physics& owner);
    ~PhysicsImpl();

    Physics* owner;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::array<LayerMask, kLayerCount> matrix;
    bool matrixChanged = false;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::uint32_t> freeBodies;
    bool structureDirty = false;
    /// Rises with each body added or removed.
    std::uint64_t bodyChanges = 0;

    std::map<PairKey, PairState> pairs;
    std::uint64_t stepCount = 0;
    int stepsThisFrame = 0;
    float drawAccumulator = 0;
    float fixedDt = 0.02f;
    std::map<std::pair<const Mesh*, std::uint64_t>, std::weak_ptr<MeshShapeData>> meshCache;

    // --- registration -------------------------------------------------------------------
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    /// Marks the colliders on an object and below it for re-placing (a body came or went).
    void markSubtree(GameObject& o);

    // --- structure ----------------------------------------------------------------------
    /// Builds whatever changed shape or place since the last call.
    void flush();
    void place(ColliderProxy& p);
    void detach(ColliderProxy& p);
    void rebuildBody(BodyProxy& b);
    bool buildShape(ColliderProxy& p, bool convexOnly);
    ShapeKey shapeKeyOf(const Collider& c, const Vec3& scale) const;
    BodyProxy* ownerBody(const Collider& c) const;
    void addObject(ColliderProxy& p);
    void removeObject(ColliderProxy& p);
    void setObjectFlags(ColliderProxy& p);
    void applyBodySettings(BodyProxy& b);
    void wakeAround(const btCollisionObject& o);

    // --- the step -----------------------------------------------------------------------
    void syncBeforeStep(float dt);
    void syncCollider(ColliderProxy& p);
    void syncBody(BodyProxy& b, float dt);
    void writeBack(float dt);
    void sweepBack(BodyProxy& b);
    void sendEvents();

    // --- poses --------------------------------------------------------------------------
    /// World pose of a collider's shape (object pose and scaled, turned centre).
    static Pose shapePose(const Collider& c);
    static Pose objectPose(const GameObject& o);
    btTransform bodyFrame(const BodyProxy& b, const Pose& objectPose) const;
    Pose objectPoseOf(const BodyProxy& b) const;
    /// The collider's shape transform in the world, as Bullet has it.
    btTransform worldTransformOf(const ColliderProxy& p) const;
    const btCollisionShape* shapeOf(const ColliderProxy& p) const;

    // --- queries ------------------------------------------------------------------------
    ColliderProxy* resolve(const btCollisionObject* o, int childIndex) const;
    bool accepts(const ColliderProxy& p, const QueryScope& s) const;
    /// Whether a world point lies inside a convex collider.
    bool contains(const ColliderProxy& p, const btVector3& point) const;
    std::vector<SweepHit> rayHits(const Vec3& from, const Vec3& to, const QueryScope& s, bool all);
    std::optional<SweepHit> sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                  const QueryScope& s, bool skipStartInside);
    /// Colliders touching a shape at a pose, with the deepest contact for each.
    struct Overlap {
        ColliderProxy* proxy;
        Vec3 normal;  // pushes the probe out of the collider
        float depth;  // positive while overlapping
    };
    std::vector<Overlap> overlaps(btCollisionShape& shape, const btTransform& at, const QueryScope& s);
    RaycastHit toHit(const SweepHit& h, float length) const;

    bool layersMeet(int a, int b) const { return (matrix[a & 31] >> (b & 31)) & 1u; }
};

inline bool finitePose(const Pose& p) { return isFinite(p.position) && isFinite(p.rotation); }

/// Whether o is root or lies below it.
inline bool isUnder(const GameObject& o, const GameObject& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

/// The world of a component that registered, or the running one.
PhysicsImpl* implOf(Physics* world);

}  // namespace engine::detail
