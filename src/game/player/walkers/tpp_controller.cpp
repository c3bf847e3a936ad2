/*
 * Input callbacks and the physics step meet in shared state here. OnJump adds to forceDirection,
 * and onPhysicsStep adds the camera-relative push, applies the sum as one impulse and clears it.
 * OnAttack clears CanMove and canAttack, and the recover sequence sets them again after a second.
 * The action set is built in onCreate, listened to between onEnable and onDisable, and released in
 * onDestroy.
 */
#include "game/player/walkers/tpp_controller.hpp"

#include "engine/anim/animator.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/hubs/game_manager.hpp"

namespace {

/// A direction flattened onto the ground and made unit; one too short to have a heading is zero.
engine::Vec3 flat(engine::Vec3 d) {
    // Dropping y before normalising keeps the push at full strength when the camera tilts: pitched
    // down 60 degrees, its forward has a ground part of 0.5, which is scaled back to 1.
    d.y = 0;
    const float len = glm::length(d);
    return len > 1e-5f ? d / len : engine::Vec3(0);
}

}  // namespace

void TPP_Controller::onCreate() {
    rb = get<engine::Rigidbody>();
    playerActionAssest = std::make_unique<ThirdPersonInput>();
    animator = get<engine::Animator>();
}

void TPP_Controller::onEnable() {
    // A set that failed to build, or was disposed, has no actions to listen to.
    if (!playerActionAssest || !playerActionAssest->Player.map) return;
    auto& player = playerActionAssest->Player;
    jumpSub_ = player.Jump->started.subscribe([this](const engine::InputActionContext&) { OnJump(); }, this);
    attackSub_ =
        player.Attack->started.subscribe([this](const engine::InputActionContext&) { OnAttack(); }, this);
    // A borrowed pointer: the set owns the action, so onPhysicsStep tests the set before reading
    // through it.
    move = player.Move;
    player.Enable();
}

void TPP_Controller::onDisable() {
    // The set itself stays alive here, so a later onEnable can subscribe to the same actions
    // again.
    if (!playerActionAssest) return;
    auto& player = playerActionAssest->Player;
    if (player.Jump) player.Jump->started.unsubscribe(jumpSub_);
    if (player.Attack) player.Attack->started.unsubscribe(attackSub_);
    jumpSub_ = attackSub_ = 0;
    player.Disable();
}

void TPP_Controller::onDestroy() { playerActionAssest.reset(); }

void TPP_Controller::onPhysicsStep() {
    // A disposed set has taken its actions with it.
    const bool live = move && playerActionAssest && playerActionAssest->Player.Move;
    const engine::Vec2 m = live ? move->readVec2() : engine::Vec2(0);
    movementForce = m.y >= 0.95f ? 1.0f : normalForce;
    // This return must stay ahead of the reset of forceDirection below, or an impulse collected
    // during an attack would be lost.
    if (!CanMove) return;
    engine::Rigidbody* body = rb.get();
    if (!body) {
        if (!toldNoBody_)
            engine::logError("TPP_Controller on '{}': no rigid body to push", gameObject().name);
        toldNoBody_ = true;
        return;
    }
    engine::GameObject* cam = playerCamera.get();
    if (!cam) {
        if (!toldNoCamera_)
            engine::logError("TPP_Controller on '{}': no player camera to steer by", gameObject().name);
        toldNoCamera_ = true;
    } else {
        const engine::Quat view = cam->transform().rotation();
        // Stick (0, 1) pushes forward with 1.0, while (0, 0.5) pushes with 0.5 * 0.7 = 0.35 at the
        // default normalForce.
        forceDirection += m.x * flat(engine::rightOf(view)) * movementForce;
        forceDirection += m.y * flat(engine::forwardOf(view)) * movementForce;
    }
    // Runs without a camera as well, so a collected jump still reaches the body.
    body->addForce(forceDirection, engine::ForceMode::Impulse);
    forceDirection = engine::Vec3(0);

    engine::Vec3 v = body->velocity();
    const float dt = engine::time().deltaTime;
    // With gravity at -9.81 and a dt of 0.02, this takes a further 0.196 off v.y in the step.
    if (v.y < 0) {
        // Falls faster than it rises, so a jump lands crisply.
        v -= engine::Vec3(0, -1, 0) * engine::physics().gravity().y * dt;
        body->setVelocity(v);
    }
    const engine::Vec3 h(v.x, 0, v.z);
    // Compares squares to spare a root, and leaves out y so that a fast fall does not trip the
    // limit.
    if (glm::dot(h, h) > maxSpeed * maxSpeed) {
        // At maxSpeed 5, a horizontal velocity of (6, 0, 8) has length 10: the hard limit makes it
        // (3, 0, 4) and keeps v.y, while the smoothed one heads for 0.2 of it, (1.2, 0, 1.6).
        if (SmothMove)
            v = engine::smoothDamp(v, h * SmothmaxSpeed, refVel, smoothVal, dt, INFINITY);
        else
            v = engine::normalizeSafe(h) * maxSpeed + engine::Vec3(0, v.y, 0);
        body->setVelocity(v);
    }
    turn(h, m);
}

void TPP_Controller::turn(const engine::Vec3& h, engine::Vec2 m) {
    // Needs a live rb; onPhysicsStep has already returned if there is none.
    engine::Rigidbody& body = *rb.get();
    // Both thresholds are squared lengths, so stick and speed must each exceed about 0.32. Below
    // that the heading is too vague to face, and the other branch stops any spin.
    if (glm::dot(m, m) > 0.1f && glm::dot(h, h) > 0.1f) {
        const engine::Quat target = engine::lookRotation(engine::projectOnPlane(h, engine::kUp), engine::kUp);
        if (SmothRotate)
            body.moveRotation(
                engine::slerp(body.rotation(), target, rotaionMulti * engine::time().fixedDeltaTime));
        else
            transform().setRotation(target);
    } else {
        body.setAngularVelocity(engine::Vec3(0));
    }
}

bool TPP_Controller::IsGrounded() const {
    // Starting 0.25 above the position with a length of 0.3, the ray reaches 0.05 below it.
    const engine::Vec3 from = transform().position() + engine::kUp * 0.25f;
    return engine::physics().raycast(from, engine::Vec3(0, -1, 0), 0.3f).has_value();
}

void TPP_Controller::OnJump() {
    if (IsGrounded()) forceDirection += engine::kUp * jumpForce;
}

void TPP_Controller::OnAttack() {
    if (GameManager* hub = GameManager::Vantor.get(); hub && hub->busy) return;
    if (!canAttack) return;
    SmothRotate = false;
    if (engine::GameObject* cam = gameObject().scene().findWithTag("MainCamera")) {
        engine::Vec3 e = transform().eulerAngles();
        // Takes the camera's yaw alone, so the body keeps its own pitch and roll.
        e.y = cam->transform().eulerAngles().y;
        transform().setEulerAngles(e);
    } else if (!toldNoMainCamera_) {
        engine::logError("TPP_Controller on '{}': no main camera to face for the blow", gameObject().name);
        toldNoMainCamera_ = true;
    }
    static constexpr const char* kBlows[] = {"attack", "attack2", "attack4", "attack5"};
    const int pick = engine::random().intRange(0, 3);
    if (pick == 0) rightPunching = true;
    if (pick == 1) kicking = true;
    if (engine::Animator* a = animator.get()) a->setTrigger(kBlows[pick]);
    CanMove = false;
    canAttack = false;
    // canAttack is already false, so OnAttack cannot start a second recovery while this one waits.
    start(recover());
}

engine::Sequence TPP_Controller::recover() {
    co_await engine::seconds(1);
    CanMove = true;
    canAttack = true;
    // Smoothing ends up on after an attack, whatever it was before.
    SmothRotate = true;
    rightPunching = false;
    kicking = false;
}
