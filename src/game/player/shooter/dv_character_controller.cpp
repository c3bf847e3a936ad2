/*
 * Keeps a capsule and a rigid body in line with their data records and moves the character by
 * them. The setup methods gather the components, adding one when there is none, and write the
 * record to the first. The accessors repeat that write only when the values have drifted. Each
 * physics step refreshes the capsule, tests for ground and then applies the stored move vector.
 */
#include "game/player/shooter/dv_character_controller.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace Dorvane::CharacterController {

namespace {
// Both the reach of the downward ray and the distance reported when it finds nothing.
constexpr float kGroundRayLength = 100;
}

void CharacterControllerHeler::SetCapsuleColliderData(engine::CapsuleCollider& capsule,
                                                      const CapsuleColliderData& data) {
    capsule.radius = data.Radius;
    capsule.height = data.Height;
    capsule.center = data.Center;
}

// Radius and height must match exactly, while the centre may be off by less than 1e-5, since the
// squared distance is compared with 1e-10.
bool CharacterControllerHeler::CompareCollider(const engine::CapsuleCollider& capsule,
                                               const CapsuleColliderData& data) {
    const engine::Vec3 d = capsule.center - data.Center;
    return capsule.radius == data.Radius && capsule.height == data.Height && glm::dot(d, d) < 1e-10f;
}

void CharacterControllerHeler::SetRigidBodyData(engine::Rigidbody& body, const RigidBodyData& data) {
    body.mass = data.Mass;
    body.drag = data.Drag;
    body.angularDrag = data.AngularDrag;
    // Added to the constraints already set, so a frozen position axis stays frozen.
    body.constraints |= engine::freeze::Rotation;
    body.collisionDetection = engine::CollisionDetection::Continuous;
}

// Looks at the three numbers only; a change to the constraints or the collision detection does not
// count as a difference.
bool CharacterControllerHeler::CompareRigidBody(const engine::Rigidbody& body, const RigidBodyData& data) {
    return body.mass == data.Mass && body.drag == data.Drag && body.angularDrag == data.AngularDrag;
}

void DVCharacterController::onCreate() {
    if (_colliderData.EnableCollider) setUpCollider();
    setUpRigidBody();
}

void DVCharacterController::setUpCollider() {
    // Setup runs again at each physics step while the collider is enabled, so the list is emptied
    // first or it would grow with duplicates.
    _capsuleColliders.clear();
    for (auto* c : gameObject().getAll<engine::CapsuleCollider>()) _capsuleColliders.emplace_back(c);
    if (_capsuleColliders.empty())
        _capsuleColliders.emplace_back(&gameObject().add<engine::CapsuleCollider>());
    // Only the first capsule follows the record; further ones are listed but keep their own
    // values.
    engine::CapsuleCollider& first = *_capsuleColliders.front();
    CharacterControllerHeler::SetCapsuleColliderData(first, _colliderData);
    _oldCollider = &first;
}

void DVCharacterController::setUpRigidBody() {
    _rigidBodies.clear();
    for (auto* b : gameObject().getAll<engine::Rigidbody>()) _rigidBodies.emplace_back(b);
    if (_rigidBodies.empty()) _rigidBodies.emplace_back(&gameObject().add<engine::Rigidbody>());
    engine::Rigidbody& first = *_rigidBodies.front();
    CharacterControllerHeler::SetRigidBodyData(first, _rigidBodyData);
    _oldRigidBody = &first;
}

// An empty list triggers setup even when EnableCollider is off, so asking for the capsule can add
// one.
engine::CapsuleCollider* DVCharacterController::Collider() {
    if (_capsuleColliders.empty())
        setUpCollider();
    else if (auto* old = _oldCollider.get();
             old && !CharacterControllerHeler::CompareCollider(*old, _colliderData))
        CharacterControllerHeler::SetCapsuleColliderData(*old, _colliderData);
    return _capsuleColliders.front().get();
}

engine::Rigidbody* DVCharacterController::RigidBody() {
    if (_rigidBodies.empty())
        setUpRigidBody();
    else if (auto* old = _oldRigidBody.get();
             old && !CharacterControllerHeler::CompareRigidBody(*old, _rigidBodyData))
        CharacterControllerHeler::SetRigidBodyData(*old, _rigidBodyData);
    return _rigidBodies.front().get();
}

void DVCharacterController::Jump(float force) {
    engine::Rigidbody* body = RigidBody();
    if (!body) return;
    // The velocity is read, changed in y and written back, so the run-up carries into the jump.
    // Whether the character is grounded is left to the caller.
    engine::Vec3 v = body->velocity();
    v.y = force;
    body->setVelocity(v);
}

void DVCharacterController::SetData(const CapsuleColliderData& collider) { _colliderData = collider; }

void DVCharacterController::SetData(const CapsuleColliderData& collider, const RigidBodyData& body,
                                    const GroundCheckerData& ground) {
    _colliderData = collider;
    _rigidBodyData = body;
    _groundCheckerData = ground;
}

// Writes the record without comparing; before setup there is no capsule to write to and nothing
// happens.
void DVCharacterController::UpdateColliderData() {
    if (auto* c = _oldCollider.get()) CharacterControllerHeler::SetCapsuleColliderData(*c, _colliderData);
}

void DVCharacterController::UpdateRigidBodyData() {
    if (auto* b = _oldRigidBody.get()) CharacterControllerHeler::SetRigidBodyData(*b, _rigidBodyData);
}

void DVCharacterController::checkGround() {
    GroundCheckerData& g = _groundCheckerData;
    // The checker is made once as a child at the character's own position, and the reference is
    // kept in the record. Replacing the record through SetData replaces that reference too.
    if (!g.GroundChecker) {
        engine::GameObject& checker = gameObject().scene().create("GroundChecker", &transform());
        checker.transform().setPosition(transform().position());
        g.GroundChecker = &checker;
    }
    engine::Transform& at = g.GroundChecker->transform();
    engine::QueryFilter filter;
    filter.layers = g.Layer;
    _isGrounded = engine::physics().checkSphere(at.position(), g.Radius, filter);
    // The ray is needed only off the ground; while grounded, the hit and the distance keep the
    // values of the last airborne step.
    if (_isGrounded) return;
    // The ray follows the checker's own down direction, so it tilts with the checker.
    if (auto hit = engine::physics().raycast(at.position(), -at.up(), kGroundRayLength, filter)) {
        _hit = *hit;
        _groundDistance = hit->distance;
    } else {
        _hit = engine::RaycastHit();
        _groundDistance = kGroundRayLength;
    }
}

void DVCharacterController::onPhysicsStep() {
    if (_colliderData.EnableCollider) setUpCollider();
    checkGround();
    // Move vectors of 0.1 or shorter are ignored. The vector stays in force until Move changes it:
    // (0, 0, 3) with a step of 0.02 s shifts the body 0.06 along z at every step.
    if (engine::length(_moveVector) > 0.1f)
        if (engine::Rigidbody* body = RigidBody())
            body->movePosition(body->position() + _moveVector * engine::time().fixedDeltaTime);
}

}  // namespace Dorvane::CharacterController
