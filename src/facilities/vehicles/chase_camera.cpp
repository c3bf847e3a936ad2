/*
 * Places the camera's parent behind a vehicle once per frame, after the frame's other work.
 * Heading and eye position are smoothed separately, the player's look offsets are added to the
 * heading, and the smoothed eye is then kept out of walls. A snap skips the smoothing for the next
 * placement.
 */
#include "facilities/vehicles/chase_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_rig.hpp"
#include "engine/camera/wall_check.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/vehicles/vehicle.hpp"

namespace facilities {

using namespace engine;

namespace {
// Share of the remaining gap to close this frame, independent of frame rate: after the given
// seconds about 95% is closed (1 - e^-3). Zero or negative seconds close it at once.
float closeShare(float seconds, float dt) { return seconds <= 0 ? 1.0f : 1 - std::exp(-3.0f * dt / seconds); }
}  // namespace

ChaseCamera& ChaseCamera::findOrCreate(Scene& scene) {
    if (auto* c = scene.findObjectOfType<ChaseCamera>(true)) return *c;
    return scene.create("Car Camera").add<ChaseCamera>();
}

void ChaseCamera::onAfterFrame() {
    Vehicle* car = target.get();
    if (!car) return;
    const float dt = engine::time().deltaTime;
    const Transform& t = car->transform();
    const Vec3 size = car->localBounds.empty() ? Vec3(1.6f, 1.4f, 4) : car->localBounds.size();

    // The heading swings round behind the vehicle; reversing does not swing the view about.
    Vec3 f = t.forward();
    // With the nose almost straight up or down, the forward axis has too little horizontal length
    // (under 0.01) to give a yaw.
    if (f.x * f.x + f.z * f.z < 1e-4f) f = t.up() * -1.0f;
    const float carYaw = yawOf(f);
    if (fresh_)
        heading_ = carYaw;
    else
        heading_ += deltaAngle(heading_, carYaw) * closeShare(headingDamping, dt);

    const CameraRig& rig = CameraRig::get();
    const Vec2 drag{rig.lookInput("Mouse X"), rig.lookInput("Mouse Y")};
    if (std::fabs(drag.x) + std::fabs(drag.y) > 1e-4f) {
        yawOffset_ = wrapDegrees(yawOffset_ + drag.x * lookGain + 180) - 180;
        // The lower limit cancels the base pitch, so the view never tips above level; with the
        // default 10 it ranges from 0 to 50 degrees down.
        pitchOffset_ = std::clamp(pitchOffset_ - drag.y * lookGain, -pitch, 40.0f);
        idle_ = 0;
    } else {
        idle_ += dt;
        if (idle_ > returnDelay) {
            const float k = closeShare(0.6f, dt);
            yawOffset_ -= yawOffset_ * k;
            pitchOffset_ -= pitchOffset_ * k;
        }
    }

    const Vec3 pivot = t.position() + Vec3(0, height * 0.5f + size.y * 0.6f, 0);
    const float back = distance + size.z * 0.5f;
    const Quat view = euler(pitch + pitchOffset_, heading_ + yawOffset_, 0);
    const Vec3 want = pivot + view * Vec3(0, height * 0.5f, -back);
    // Checked before eye_ takes the value: eye_ feeds its own next step, so one NaN would stay in
    // it.
    if (!isFinite(want)) {
        logError("car camera: refused a non-finite position behind '{}'", car->gameObject().name);
        return;
    }
    if (fresh_)
        eye_ = want;
    else
        eye_ += (want - eye_) * closeShare(followDamping, dt);

    QueryFilter filter;
    filter.layers = wallLayers;
    filter.ignore = &car->gameObject();
    // The corrected position goes into a local, not eye_, so a wall does not disturb the smoothing
    // of later frames.
    const Vec3 eye = keepOutOfWalls(pivot, eye_, wallRadius, filter);
    const Vec3 aim = pivot + Vec3(0, -0.2f, 0) - eye;
    transform().setPositionAndRotation(eye, glm::dot(aim, aim) > 1e-6f ? lookRotation(aim) : view);
    fresh_ = false;
}

}  // namespace facilities
