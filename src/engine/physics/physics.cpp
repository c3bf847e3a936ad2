/*
 * Steps the Bullet world and turns queries into rays, sweeps and overlap tests on it. In a frame,
 * `beginFrame` takes back the poses drawn last time, `physicsStep` advances the simulation, and
 * `animate` then draws interpolating bodies between their last two steps. Transform version
 * numbers, shared by `beginFrame` and `animate`, tell the engine's own writes from the game's.
 * Queries check their input, flush pending changes, then search; refused input gives an empty
 * result. Body and collider slots may be null, so loops skip those.
 */
#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/physics_impl.hpp"
#include "engine/scene/log.hpp"

namespace engine {

using detail::bt;
using detail::vec;

namespace {
// Caps the default infinite distance: an infinite end point, or zero times infinity, would put
// non-finite numbers into Bullet.
constexpr float kFarthest = 1e5f;

bool checkQuery(const Vec3& origin, const Vec3& direction, float maxDistance, const char* what) {
    // An infinite distance is let through, because the callers cap it; only NaN is refused.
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
    // Distance runs to the origin of the shape's transform, not to its surface.
    for (auto& o : found)
        order.emplace_back(distance(vec(impl.worldTransformOf(*o.proxy).getOrigin()), center), o.proxy);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        // Equal distances fall back to the slot, so the order does not depend on how the overlaps
        // were reported.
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
// Defaulted here, where `PhysicsImpl` is a complete type, as `unique_ptr` needs in order to delete
// it.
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
    // A Bullet body keeps its own gravity, so existing dynamic bodies are given the new value as
    // well; this loop passes over those with `useGravity` off.
    for (auto& b : impl_->bodies)
        if (b && b->rb->useGravity && !b->kinematic) b->body->setGravity(bt(g));
}

void Physics::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto& m = impl_->matrix;
    // Both rows are written because `layersMeet` reads only the row of its first argument. Turning
    // off 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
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
    // `layersMeet` wraps its arguments, so without this check layer 32 would be answered as layer
    // 0.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return impl_->layersMeet(a, b);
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
    // Fractions count along the capped ray, so `toHit` is given len rather than maxDistance.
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
    // Negative extents count as positive, and flat ones get a small thickness.
    const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
    btBoxShape box(bt(half));
    // A Bullet box counts its margin inside its extents, so the margin must stay below the
    // thinnest half. Half extents of (0.01, 1, 1) get 0.005; (1, 1, 1) gets 0.04.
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
        // Both versions are noted so that this restore is not later taken for a move by the game.
        bp->writtenVersion = t.version();
        for (auto* s : bp->solids) s->seenVersion = s->collider->transform().version();
    }
}

void Physics::physicsStep(float dt) {
    if (!(dt > 0)) return;
    auto& impl = *impl_;
    impl.fixedDt = dt;
    impl.syncBeforeStep(dt);
    // Zero substeps makes Bullet advance by exactly dt in one step, with no clock of its own.
    impl.world->stepSimulation(dt, 0);
    ++impl.stepCount;
    ++impl.stepsThisFrame;
    impl.writeBack(dt);
    // Sent last, so handlers find the new poses already on the transforms.
    impl.sendEvents();
}

void Physics::animate(float dt) {
    auto& impl = *impl_;
    // Mirror the runtime's clock: what is left after this frame's steps is how far the drawn pose
    // lies between the last two steps.
    impl.drawAccumulator += dt - impl.fixedDt * static_cast<float>(impl.stepsThisFrame);
    impl.stepsThisFrame = 0;
    // With a step of 0.02, a frame of 0.05 that ran two steps adds 0.01 to an empty accumulator,
    // so alpha is 0.5: halfway from prev to cur.
    impl.drawAccumulator = std::clamp(impl.drawAccumulator, 0.0f, impl.fixedDt);
    const float alpha = impl.fixedDt > 0 ? impl.drawAccumulator / impl.fixedDt : 1.0f;
    for (auto& bp : impl.bodies) {
        if (!bp || !bp->inWorld || bp->rb->interpolation != RigidbodyInterpolation::Interpolate) continue;
        Transform& t = bp->rb->transform();
        if (t.version() != bp->writtenVersion) continue;  // moved by the game: leave it
        // A body at rest is not written, so its transform version stays as it was.
        if (bp->prev.position == bp->cur.position && bp->prev.rotation == bp->cur.rotation) continue;
        const Vec3 p = glm::mix(bp->prev.position, bp->cur.position, alpha);
        const Quat q = glm::slerp(bp->prev.rotation, bp->cur.rotation, alpha);
        t.setPositionAndRotation(p, q);
        // Lets `beginFrame` see whether the pose is still this one before it puts cur back.
        bp->drawnVersion = t.version();
        bp->drawn = true;
    }
}

// Folds the raw bits of position and both velocities of each body in the world into h. Every value
// is mixed into the result of the one before, so slot order matters, and 0 and -0 count as
// different.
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
