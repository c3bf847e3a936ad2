/*
 * Smooth and Experiment choose how the field's movement reaches the two orbit axes. The totals
 * grow in every mode, but only the smoothed branches chase them, and both axes are settled after
 * the new values are written.
 */
#include "game/player/walkers/cinetouch.hpp"

#include <cmath>

#include "engine/camera/camera_rig.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "game/player/walker/touch_field.hpp"

void Cinetouch::onFrame() {
    engine::VirtualCamera* cam = cineCam.get();
    TouchField* field = touchField.get();
    if (!cam || !field) {
        if (!toldMissing_)
            engine::logError("Cinetouch on '{}': needs {}", gameObject().name,
                             !cam ? "a free-look camera to turn" : "a touch field to read");
        toldMissing_ = true;
        return;
    }
    const engine::Vec2 d = field->TouchDist;
    const float dt = engine::time().deltaTime;
    xRotation += d.x * SenstivityX;
    yRotation += d.y * SenstivityY;
    engine::CameraAxis& h = cam->orbitX;
    engine::CameraAxis& v = cam->orbitY;
    if (!Smooth) {
        // Moves the axis by this frame's movement alone: 1 pixel at sensitivity 2 and a 0.02 s
        // frame adds 1 * 200 * 2 * 0.02 = 8.
        h.value += d.x * 200 * SenstivityX * dt;
        v.value += SenstivityY * d.y * dt;
    } else if (!Experiment) {
        h.value = engine::smoothDamp(h.value, xRotation, xRotationV, DamPTime, dt, INFINITY);
        v.value = engine::smoothDamp(v.value, yRotation, yRotationV, DamPTime, dt, INFINITY);
    } else {
        // Blends towards this frame's movement, not the gathered total.
        h.value = engine::lerp(h.value, d.x * 100 * SenstivityX, SmothTime);
        v.value = engine::smoothDamp(v.value, yRotation, yRotationV, DamPTime, DeltaTime, MaxSpeed);
    }
    h.settle();
    v.settle();
}
