/*
 * Passes a rigid body's calls on to its Bullet body, which is reached through proxy_. Enabling
 * registers with the physics world, which sets proxy_; disabling or destruction removes the body
 * and clears it. Without a proxy, reads give zero or the Transform's values and changes have no
 * effect. Forces, torques and pose reads flush pending structure changes first, so that they work
 * with the current mass and centre of mass.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/physics/physics_impl.hpp"
#include "engine/scene/log.hpp"

namespace engine {

using detail::bt;
using detail::vec;

namespace {
// True means the caller must stop. It is tested before proxy_, so a bad value is logged even on a
// disabled body.
bool refuse(const Rigidbody& rb, const char* what, const Vec3& v) {
    if (isFinite(v)) return false;
    logError("physics: {} on '{}' refused a non-finite value", what, rb.gameObject().name);
    return true;
}
}  // namespace

Rigidbody::~Rigidbody() {
    // proxy_ is already null after onDisable() or once the world has been destroyed, so the body
    // isn't removed twice.
    if (proxy_ && world_) world_->impl().removeBody(*this);
}

void Rigidbody::onEnable() {
    world_ = &Physics::get();
    world_->impl().addBody(*this);
}

void Rigidbody::onDisable() {
    if (proxy_ && world_) world_->impl().removeBody(*this);
}

Vec3 Rigidbody::velocity() const { return proxy_ ? vec(proxy_->body->getLinearVelocity()) : Vec3(0); }

void Rigidbody::setVelocity(const Vec3& v) {
    if (refuse(*this, "setVelocity", v) || !proxy_ || isKinematic) return;
    proxy_->body->setLinearVelocity(bt(v));
    // Setting zero on a sleeping body leaves it asleep.
    if (v != Vec3(0)) proxy_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return proxy_ ? vec(proxy_->body->getAngularVelocity()) : Vec3(0); }

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (refuse(*this, "setAngularVelocity", w) || !proxy_ || isKinematic) return;
    // Bullet stores the spin as given, so frozen axes are masked here: (1, 2, 3) with Y frozen
    // becomes (1, 0, 3).
    proxy_->body->setAngularVelocity(bt(w) * proxy_->body->getAngularFactor());
    if (w != Vec3(0)) proxy_->body->activate(true);
}

void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    if (refuse(*this, "addForce", f) || !proxy_ || isKinematic) return;
    world_->impl().flush();  // a body added this frame takes its mass now
    btRigidBody& b = *proxy_->body;
    b.activate(true);
    // The same floor as the one given to Bullet, so that multiplying by m cancels its division by
    // mass.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(bt(f));
            break;
        case ForceMode::Acceleration:
            // For mass 2 and an acceleration of 3 the force is 6, which Bullet divides by 2 again.
            b.applyCentralForce(bt(f * m));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(bt(f));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(bt(f * m));
            break;
    }
}

void Rigidbody::addForceAtPosition(const Vec3& f, const Vec3& point, ForceMode mode) {
    if (refuse(*this, "addForceAtPosition", f) || refuse(*this, "addForceAtPosition", point) || !proxy_ ||
        isKinematic)
        return;
    world_->impl().flush();
    btRigidBody& b = *proxy_->body;
    b.activate(true);
    // Bullet expects the lever arm from the centre of mass, in world axes, and not the world point
    // itself. A force through the centre gives no spin.
    const btVector3 rel = bt(point) - b.getCenterOfMassPosition();
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(bt(f), rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(bt(f * m), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(bt(f), rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(bt(f * m), rel);
            break;
    }
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
    if (refuse(*this, "addTorque", t) || !proxy_ || isKinematic) return;
    world_->impl().flush();  // a body added this frame takes its mass now
    btRigidBody& b = *proxy_->body;
    b.activate(true);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(bt(t));
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(bt(t));
            break;
        // Mass-free modes change the spin directly: over one step, or at once.
        case ForceMode::Acceleration:
            // With a torque of 10 and a step of 0.02 the spin grows by 0.2, whatever the inertia.
            // Frozen axes are masked because this path goes round Bullet's own torque handling.
            b.setAngularVelocity(b.getAngularVelocity() +
                                 bt(t) * world_->impl().fixedDt * b.getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + bt(t) * b.getAngularFactor());
            break;
    }
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
    if (!proxy_) return Vec3(0);
    world_->impl().flush();
    const btRigidBody& b = *proxy_->body;
    // Linear velocity plus spin crossed with the offset from the centre of mass, so a spinning
    // body gives different values at different points.
    return vec(b.getVelocityInLocalPoint(bt(worldPoint) - b.getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const {
    if (!proxy_) return transform().position();
    world_->impl().flush();
    // Read from Bullet and not from the Transform, with the centre-of-mass offset taken off.
    return world_->impl().objectPoseOf(*proxy_).position;
}

Quat Rigidbody::rotation() const {
    if (!proxy_) return transform().rotation();
    world_->impl().flush();
    return world_->impl().objectPoseOf(*proxy_).rotation;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (!proxy_) return transform().position();
    world_->impl().flush();
    return vec(proxy_->body->getCenterOfMassPosition());
}

void Rigidbody::movePosition(const Vec3& p) {
    if (refuse(*this, "movePosition", p) || !proxy_) return;
    // Only stores a target; the body doesn't move during this call, and a later call replaces the
    // value. Kinematic and dynamic bodies are both accepted.
    proxy_->movePos = p;
}

void Rigidbody::moveRotation(const Quat& q) {
    // A quaternion of almost zero length can't be normalized, so it is refused along with
    // non-finite ones.
    if (!isFinite(q) || glm::length(q) < 1e-6f) {
        logError("physics: moveRotation on '{}' refused a non-finite value", gameObject().name);
        return;
    }
    if (proxy_) proxy_->moveRot = glm::normalize(q);
}

bool Rigidbody::isSleeping() const {
    // A body that is out of the world, waiting for a rebuild, counts as awake.
    return proxy_ && !isKinematic && proxy_->inWorld && !proxy_->body->isActive();
}

void Rigidbody::sleep() {
    if (!proxy_ || isKinematic) return;
    // The speeds are cleared first, so the body is at rest when something wakes it.
    proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
    proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    proxy_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (proxy_) proxy_->body->activate(true);
}

}  // namespace engine
