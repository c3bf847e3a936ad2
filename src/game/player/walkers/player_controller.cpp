/*
 * Reads two axes a frame, turns them into a velocity on the world's x and z, and uses that one
 * vector for the "Move" flag, the facing and the step of the mover. Attack relies on the flag
 * onFrame left in the animator, so a strike is refused while the walker moves. ButtonsUI finds the
 * player once at start and passes button presses on to Attack.
 */
#include "game/player/walkers/player_controller.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/walkers/mobile_controller.hpp"

engine::Vec3 turnTowards(const engine::Vec3& forward, const engine::Vec3& wanted, float maxRadians) {
    const float len = glm::length(forward), wantedLen = glm::length(wanted);
    // Too short to have a direction: dividing by such a length would give huge or undefined
    // values.
    if (len < 1e-6f || wantedLen < 1e-6f) return forward;
    const engine::Vec3 from = forward / len, to = wanted / wantedLen;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN;
    // the clamp prevents that.
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    // Within the limit the turn completes at once. With a limit of 3 radians a quarter turn (1.57)
    // lands in one call, while a half turn (3.14) stops at 3 and needs a second.
    if (angle <= maxRadians || angle < 1e-6f) return to * len;
    // Turn in the plane of the two directions; straight back turns about up.
    engine::Vec3 axis = glm::cross(from, to);
    // Parallel directions have left by the return above, so a vanishing cross product here means
    // opposite ones, which leave the axis open.
    if (glm::length(axis) < 1e-6f) axis = engine::kUp;
    const engine::Quat q = glm::angleAxis(maxRadians, glm::normalize(axis));
    return q * from * len;
}

void PlayerController::onStart() {
    ch_ = get<engine::CharacterMover>();
    animator_ = get<engine::Animator>();
    if (engine::GameObject* pad = gameObject().scene().findWithTag("Joystick"))
        mController_ = pad->get<MobileController>();
    if (!mController_.get())
        engine::logError(
            "PlayerController on '{}': no joystick (an object tagged \"Joystick\" with a "
            "MobileController); the keyboard alone steers",
            gameObject().name);
}

void PlayerController::onFrame() {
    float h = 0, v = 0;
    // With a joystick present the keyboard is still heard, through the fallback inside Horizontal
    // and Vertical.
    if (MobileController* pad = mController_.get()) {
        h = pad->Horizontal();
        v = pad->Vertical();
    } else if (auto* in = engine::Input::current()) {
        h = in->axis("Horizontal");
        v = in->axis("Vertical");
    }
    moveVector = engine::Vec3(h * moveSpeed, 0, v * moveSpeed);
    if (engine::Animator* a = animator_.get()) a->setBool("Move", moveVector.x != 0 || moveVector.z != 0);

    const float a = glm::length(moveVector) > 0 ? engine::angleBetween(engine::kForward, moveVector) : 0.0f;
    // The angle is measured from the world's forward, not from the current facing. Without input
    // it is 0 and turnTowards hands back the present forward, so the facing holds.
    if (a > 1 || a == 0) {
        const engine::Vec3 ahead = turnTowards(transform().forward(), moveVector, moveSpeed);
        transform().setRotation(engine::lookRotation(ahead));
    }
    // move takes a distance, hence the frame time: 3 metres per second over 0.02 s is 0.06 m.
    if (engine::CharacterMover* mover = ch_.get()) mover->move(moveVector * engine::time().deltaTime);
}

void PlayerController::Attack() {
    engine::Animator* a = animator_.get();
    if (!a || a->getBool("Move")) return;
    a->setTrigger("Attack");
}

void ButtonsUI::onStart() {
    if (engine::GameObject* p = gameObject().scene().findWithTag("Player"))
        player_ = p->get<PlayerController>();
}

void ButtonsUI::ClickButtonAttack() {
    if (PlayerController* p = player_.get()) {
        p->Attack();
        return;
    }
    // The flag limits this message to the first press that finds no player.
    if (!toldNoPlayer_)
        engine::logError("ButtonsUI on '{}': no player (tagged \"Player\") with a PlayerController to strike",
                         gameObject().name);
    toldNoPlayer_ = true;
}
