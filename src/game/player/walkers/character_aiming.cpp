/*
 * Each physics step blends the body's rotation towards an upright one built from the camera's yaw.
 */
#include "game/player/walkers/character_aiming.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"

void CharacterAiming::onPhysicsStep() {
    engine::GameObject* cam = m_Camera.get();
    if (!cam) {
        if (!toldNoCamera_)
            engine::logError("CharacterAiming on '{}': no camera to face along", gameObject().name);
        toldNoCamera_ = true;
        return;
    }
    // Pitch and roll are left out, so a camera looking down does not tip the body over.
    const float yaw = cam->transform().eulerAngles().y;
    transform().setRotation(engine::slerp(transform().rotation(), engine::euler(0, yaw, 0),
                                          turnSpeed * engine::time().fixedDeltaTime));
}
