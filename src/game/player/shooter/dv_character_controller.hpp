#pragma once
/// The layered controller's body: a capsule and a rigid body kept to three small records, a
/// ground test at every physics step, and moves and jumps of the body.
#include <vector>

#include "engine/math/math.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace Dorvane::CharacterController {

struct CapsuleColliderData {
    bool EnableCollider = true;
    float Radius = 0.5f;
    float Height = 2;
    engine::Vec3 Center{0, 1, 0};
};

struct RigidBodyData {
    float Mass = 1;
    float Drag = 0;
    float AngularDrag = 0.05f;
};

struct GroundCheckerData {
    /// The point below the feet where ground is tested; made on the first step when none.
    engine::Ref<engine::GameObject> GroundChecker;
    float Radius = 0.1f;
    /// What counts as ground.
    engine::LayerMask Layer = engine::kNoLayers;
};

struct CharacterControllerHeler {
    static void SetCapsuleColliderData(engine::CapsuleCollider& capsule, const CapsuleColliderData& data);
    static bool CompareCollider(const engine::CapsuleCollider& capsule, const CapsuleColliderData& data);
    /// Mass, drag and angular drag; rotation frozen, continuous collision detection.
    static void SetRigidBodyData(engine::Rigidbody& body, const RigidBodyData& data);
    static bool CompareRigidBody(const engine::Rigidbody& body, const RigidBodyData& data);
};

class DVCharacterController : public engine::Component {
public:
    CapsuleColliderData _colliderData;
    engine::Ref<engine::CapsuleCollider> _oldCollider;
    std::vector<engine::Ref<engine::CapsuleCollider>> _capsuleColliders;
    RigidBodyData _rigidBodyData;
    engine::Ref<engine::Rigidbody> _oldRigidBody;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidBodies;
    GroundCheckerData _groundCheckerData;
    bool _isGrounded = false;
    /// From the checker down to ground; 100 when there is none within 100 metres.
    float _groundDistance = 0;
    engine::RaycastHit _hit;
    /// Velocity to move by at the next physics steps, metres per second.
    engine::Vec3 _moveVector{0};

    /// The capsule, set up or brought back in line with its record first.
    engine::CapsuleCollider* Collider();
    /// The body, set up or brought back in line with its record first.
    engine::Rigidbody* RigidBody();
    bool IsGrounded() const { return _isGrounded; }
    float GroundDistance() const { return _groundDistance; }

    void Move(engine::Vec3 move) { _moveVector = move; }
    /// The body's vertical speed becomes the force; its horizontal speed is kept.
    void Jump(float force);
    void SetData(const CapsuleColliderData& collider);
    void SetData(const CapsuleColliderData& collider, const RigidBodyData& body,
                 const GroundCheckerData& ground);
    void UpdateColliderData();
    void UpdateRigidBodyData();

protected:
    void onCreate() override;
    void onPhysicsStep() override;

private:
    void setUpCollider();
    void setUpRigidBody();
    void checkGround();
};

}  // namespace Dorvane::CharacterController
