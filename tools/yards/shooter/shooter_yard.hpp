#pragma once
// yard-shooter: the main player with the aim-and-shoot kit in the walker courtyard. The right
// mouse button aims (the close camera takes over and the arms come up), left ctrl fires a round
// that bursts in sparks on the targets' boards.
// yard-touch-shooter: the second character on touch controls alone: the thumb joystick walks
// her and dragging the look pad behind the controls turns her view.
namespace engine {
class Scene;
}

namespace yards {

void buildShooterYard(engine::Scene& scene);
void buildTouchShooterYard(engine::Scene& scene);

}  // namespace yards
