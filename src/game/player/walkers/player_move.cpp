/*
 * Walks a character mover each frame from two named input axes, taken along the object's own
 * forward and right. The mover is looked up once at creation; without one, onFrame reports it a
 * single time and does nothing more.
 */
#include "game/player/walkers/player_move.hpp"

#include "engine/input/input.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

void PlayerMove::onCreate() { ch_ = get<engine::CharacterMover>(); }

void PlayerMove::onFrame() {
    engine::CharacterMover* mover = ch_.get();
    if (!mover) {
        if (!toldNoMover_)
            engine::logError("PlayerMove on '{}': no character controller to walk", gameObject().name);
        toldNoMover_ = true;
        return;
    }
    auto* in = engine::Input::current();
    const float v = in ? in->axis(verticalInputName) : 0.0f, h = in ? in->axis(horizontalInputName) : 0.0f;
    // Passes a speed, not a distance, so there is no frame time here. It also runs with both axes
    // at 0, which keeps the mover's own gravity working while the walker stands.
    mover->simpleMove(transform().forward() * v * movementSpeed + transform().right() * h * movementSpeed);
}
