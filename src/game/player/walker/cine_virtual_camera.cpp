#include "game/player/walker/cine_virtual_camera.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "game/player/walker/touch_field.hpp"

void CineVirtualCamera::onAfterFrame() {
    const engine::Vec2 drag = touchField ? touchField->TouchDist : engine::Vec2(0);
    _xInput += drag.x * _Sensitivity;
    // Screen y grows upwards and positive pitch looks down: a drag up lifts the view.
    _yInput -= drag.y * _Sensitivity;
    _yInput = std::max(_MinX, std::min(_yInput, _MaxX));
    if (auto* root = _CameraRoot.get()) root->transform().setRotation(engine::euler(_yInput, _xInput, 0));
}
