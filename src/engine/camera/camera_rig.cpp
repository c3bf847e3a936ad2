/*
 * Turns competing virtual cameras into one eye pose per brain each frame. `updateCameras` advances
 * the rig's clock, drops finished impulses and dead references, then runs the enabled brains. A
 * brain picks its live virtual camera, has it work out a pose, blends that with the outgoing one,
 * adds shake and a last wall check, and writes the result to its own transform and `Camera`.
 * Components join the rig in `onEnable` and leave it in `onDisable`. Smoothing state lives in the
 * virtual cameras, and `fresh_` makes their next update skip the smoothing.
 */
#include "engine/camera/camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/impulse.hpp"
#include "engine/camera/wall_check.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

namespace engine {

namespace {

/// The share of a gap closed in dt when most of it (95%) closes in `seconds`.
float closeShare(float seconds, float dt) {
    // No damping closes the whole gap at once, and the division below is never reached with zero.
    if (seconds <= 0) return 1;
    // exp(-3) is about 0.05, hence the 95%. The exponential makes two half steps close as much as
    // one full step, so damping towards a still target does not depend on frame rate. At 0.25
    // seconds and dt 1/60 the share is about 0.18.
    return 1 - std::exp(-3.0f * dt / seconds);
}

// The heading alone, so offsets stay level when a target pitches or rolls. Looking straight up or
// down leaves no horizontal direction to take a heading from, and identity stands in.
Quat yawOnly(const Quat& q) {
    const Vec3 f = forwardOf(q);
    if (f.x * f.x + f.z * f.z < 1e-8f) return identity();
    return angleAxis(yawOf(f), kUp);
}

}  // namespace

CameraPose blendPoses(const CameraPose& from, const CameraPose& to, float t) {
    t = clamp01(t);
    return {lerp(from.position, to.position, t), slerp(from.rotation, to.rotation, t),
            lerp(from.fieldOfView, to.fieldOfView, t)};
}

float CameraBlend::weight(float elapsed) const {
    // Zero or negative lengths count as cuts, which also keeps the division below away from zero.
    if (style == Style::Cut || seconds <= 0) return 1;
    const float t = clamp01(elapsed / seconds);
    switch (style) {
        case Style::Linear:
            return t;
        case Style::EaseIn:
            return t * t;
        case Style::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Style::EaseInOut:
            // Smoothstep: flat at both ends. A quarter of the time gives 0.0625 * 2.5, about 0.16
            // of the way.
            return t * t * (3 - 2 * t);
        case Style::Cut:
            break;
    }
    return 1;
}

void CameraAxis::settle() {
    if (!std::isfinite(value)) value = 0;
    if (wrap) {
        const float span = max - min;
        if (span > 0) {
            // `fmod` keeps the sign of its dividend, so a value below `min` needs one span added
            // back. In -180..180, 190 becomes 10 and then -170, while -190 becomes -10, 350 and
            // then 170. Exactly `max` lands on `min`. An empty or reversed range leaves the value
            // alone.
            value = std::fmod(value - min, span);
            if (value < 0) value += span;
            value += min;
        }
    } else {
        // `std::clamp` is undefined when its low bound exceeds its high one, so a range given
        // backwards is put in order first.
        value = std::clamp(value, std::min(min, max), std::max(min, max));
    }
}

void CameraAxis::apply(float input, float dt) {
    // A non-finite input is dropped, but the axis still settles, which brings a value set by code
    // into range even without input.
    if (std::isfinite(input)) value += (invert ? -input : input) * gain * (perSecond ? dt : 1.0f);
    settle();
}

// --- virtual camera ------------------------------------------------------------------------

void VirtualCamera::onEnable() {
    fresh_ = true;
    CameraRig::get().add(*this);
}

void VirtualCamera::onDisable() {
    // Uses `find`, not `get`, so a component shutting down never creates a rig.
    if (auto* rig = CameraRig::find()) rig->remove(*this);
}

bool VirtualCamera::isLive() const {
    auto* rig = CameraRig::find();
    if (!rig || !Runtime::exists()) return false;
    for (auto* b : runtime().scene().findObjectsOfType<CameraBrain>())
        if (b->liveCamera() == this) return true;
    return false;
}

Vec3 VirtualCamera::targetPosition() const {
    return follow ? follow->transform().position() : transform().position();
}

Quat VirtualCamera::targetYaw() const {
    return follow ? yawOnly(follow->transform().rotation()) : identity();
}

// For the offset and free-look bodies the point is raised by `lookAtOffset`; the others use the
// target's own position. Without a follow target it is the last eye position.
Vec3 VirtualCamera::pivot() const {
    if (!follow) return pose_.position;
    Vec3 p = targetPosition();
    if (body == FollowMode::Offset || body == FollowMode::FreeLook) p += targetYaw() * lookAtOffset;
    return p;
}

Vec3 VirtualCamera::desiredPosition(const Quat& aimRotation) const {
    const Vec3 target = targetPosition();
    switch (body) {
        case FollowMode::None:
            return transform().position();
        case FollowMode::Hard:
            return target;
        case FollowMode::Offset:
            return target + (offsetInTargetYaw ? targetYaw() * followOffset : followOffset);
        case FollowMode::Shoulder:
            return target + aimRotation * shoulderOffset;
        case FollowMode::FreeLook: {
            // The two halves of the axis cover bottom to middle and middle to top, meeting at the
            // middle ring at 0.5. With the default rings, 0.25 gives u 0.5: height 1.3, radius
            // 3.55.
            const float t = clamp01(orbitY.value);
            const OrbitRing& a = t < 0.5f ? bottomRing : middleRing;
            const OrbitRing& b = t < 0.5f ? middleRing : topRing;
            const float u = t < 0.5f ? t * 2 : (t - 0.5f) * 2;
            const float height = lerp(a.height, b.height, u);
            const float radius = lerp(a.radius, b.radius, u);
            const float yaw = orbitX.value * kDeg2Rad;
            // Yaw 0 puts the eye on the target's -z side. The target's own rotation plays no part
            // here, so the orbit stays put while the target turns.
            return target + Vec3(-std::sin(yaw) * radius, height, -std::cos(yaw) * radius);
        }
    }
    return target;
}

Quat VirtualCamera::desiredRotation(const Vec3& from) const {
    switch (aim) {
        case AimMode::None:
            return transform().rotation();
        case AimMode::SameAsFollow:
            return follow ? follow->transform().rotation() : transform().rotation();
        case AimMode::PointOfView:
            return euler(povVertical.value, povHorizontal.value, 0);
        case AimMode::LookAt: {
            GameObject* t = lookAt ? lookAt.get() : follow.get();
            if (!t) return transform().rotation();
            const Vec3 point = t->transform().position() + yawOnly(t->transform().rotation()) * lookAtOffset;
            const Vec3 dir = point - from;
            // An eye on top of its look-at point has no direction to face, so the last rotation is
            // kept.
            if (glm::dot(dir, dir) < 1e-8f) return pose_.rotation;
            return lookRotation(dir, kUp);
        }
    }
    return identity();
}

void VirtualCamera::updatePose(float dt) {
    const std::int64_t frame = Runtime::exists() ? runtime().time().frameCount : -1;
    // Two brains may share a camera, and a blend may update it as well. A second run in one frame
    // would apply input and damping twice. Without a runtime the frame is -1 and each call runs.
    if (frame >= 0 && frame == updatedFrame_) return;
    updatedFrame_ = frame;

    CameraRig* rig = CameraRig::find();
    auto feed = [&](CameraAxis& a) { a.apply(readInput && rig ? rig->lookInput(a.inputName) : 0.0f, dt); };
    if (body == FollowMode::FreeLook) {
        feed(orbitX);
        feed(orbitY);
    }
    if (aim == AimMode::PointOfView) {
        feed(povVertical);
        feed(povHorizontal);
    }

    // A shoulder position needs the aim's rotation, while a look-at rotation needs the position.
    // Last frame's rotation breaks that circle. The other aim modes ignore the point passed in, so
    // zero will do.
    const Quat aimFirst = aim == AimMode::LookAt ? pose_.rotation : desiredRotation(Vec3(0));
    const Vec3 desired = desiredPosition(aimFirst);
    if (!isFinite(desired)) {
        logError("camera: '{}' refused a non-finite position", gameObject().name);
        return;
    }
    // Bodies other than `Offset` follow exactly. They still record the position, so a switch to
    // `Offset` starts damping from where the eye was.
    if (fresh_ || body != FollowMode::Offset) {
        dampedPosition_ = desired;
    } else {
        const Quat frameRot = offsetInTargetYaw ? targetYaw() : identity();
        // The gap is turned into the offset's own axes, so across, up and along close at their own
        // rates, then turned back to world axes.
        Vec3 local = glm::inverse(frameRot) * (desired - dampedPosition_);
        local.x *= closeShare(positionDamping.x, dt);
        local.y *= closeShare(positionDamping.y, dt);
        local.z *= closeShare(positionDamping.z, dt);
        dampedPosition_ += frameRot * local;
    }

    Vec3 eye = dampedPosition_;
    if (avoidWalls && follow) {
        QueryFilter filter;
        filter.layers = wallLayers;
        filter.ignore = &follow->transform().root().gameObject();
        const Vec3 from = pivot();
        const Vec3 safe = keepOutOfWalls(from, eye, wallRadius, filter);
        const float free = distance(from, safe);
        // A nearer wall takes effect at once, since easing in would leave the eye behind it; a
        // freed path is regained gradually. A negative distance means none has been measured yet.
        // From 2 towards 4 units, with recovery 0.4 and dt 1/60, the next distance is about 2.24.
        if (fresh_ || wallDistance_ < 0 || free < wallDistance_)
            wallDistance_ = free;
        else
            wallDistance_ += (free - wallDistance_) * closeShare(wallRecovery, dt);
        const Vec3 dir = normalizeSafe(eye - from);
        // Moves the eye along the line from the pivot without touching `dampedPosition_`, so walls
        // do not disturb the follow damping.
        eye = from + dir * std::min(wallDistance_, free);
    }

    // Aimed from the position after the wall check, so a pulled-in eye still faces its target.
    Quat rot = desiredRotation(eye);
    if (aim == AimMode::LookAt && !fresh_ && aimDamping > 0)
        rot = slerp(pose_.rotation, rot, closeShare(aimDamping, dt));
    // This rotation feeds the next frame's slerp, so it is normalised to stop rounding errors
    // building up.
    pose_ = {eye, glm::normalize(rot), fieldOfView};
    fresh_ = false;
}

// --- brain ---------------------------------------------------------------------------------

void CameraBrain::onEnable() {
    CameraRig::get().add(*this);
    // Gives `output()` the camera's present pose before the first update.
    output_ = {transform().position(), transform().rotation(), 60};
    if (auto* cam = get<Camera>()) output_.fieldOfView = cam->fieldOfView;
}

void CameraBrain::onDisable() {
    if (auto* rig = CameraRig::find()) rig->remove(*this);
    // `started_` stays set, so a brain enabled again can blend from where its camera stands
    // instead of cutting.
    live_.reset();
    blending_ = false;
}

VirtualCamera* CameraBrain::liveCamera() const { return live_.get(); }
bool CameraBrain::isBlending() const { return blending_; }

void CameraBrain::update(float dt) {
    VirtualCamera* best = nullptr;
    for (auto& r : CameraRig::get().cameras()) {
        VirtualCamera* v = r.get();
        if (!v || !v->isActiveAndEnabled()) continue;
        // Activation stamps come from a rising counter, so equal priorities still give one winner,
        // whatever the list order.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation_ > best->activation_))
            best = v;
    }

    Camera* cam = get<Camera>();
    const CameraPose here{transform().position(), transform().rotation(), cam ? cam->fieldOfView : 60.0f};

    if (best != live_.get()) {
        VirtualCamera* prev = live_.get();
        if (blending_)
            fromPose_ = output_;  // a blend cut short: go on from where the eye is
        else if (prev)
            fromPose_ = prev->pose();
        else
            fromPose_ = here;
        // A blend cut short starts from a fixed pose and needs no source camera. Otherwise the
        // outgoing camera is remembered so it can keep moving during the blend.
        from_ = (prev && !blending_) ? Ref<VirtualCamera>(prev) : Ref<VirtualCamera>();
        live_ = best;
        if (best) {
            if (!best->isLive()) best->snap();
            blend_ = best->blendIn.value_or(defaultBlend);
            blendElapsed_ = 0;
            // The first camera a brain ever has is cut to: there is nothing sensible to blend from.
            blending_ = started_ && blend_.style != CameraBlend::Style::Cut && blend_.seconds > 0;
        } else {
            blending_ = false;
        }
        // Listeners run after the live camera and blend are set but before this frame's pose is
        // worked out. The new camera may be null too, when the last candidate goes away.
        cameraActivated.invoke(best, prev);
    }
    // Set even when no camera was found, so one that turns up in a later update is blended to from
    // the camera's present pose.
    started_ = true;
    if (!best) return;

    best->updatePose(dt);
    CameraPose out = best->pose();
    if (blending_) {
        // While enabled, the outgoing camera keeps following its target, so the blend leaves a
        // moving view. If it is disabled midway, its last pose is held.
        if (VirtualCamera* f = from_.get(); f && f->isActiveAndEnabled()) {
            f->updatePose(dt);
            fromPose_ = f->pose();
        }
        blendElapsed_ += dt;
        const float w = blend_.weight(blendElapsed_);
        out = blendPoses(fromPose_, out, w);
        if (w >= 1) blending_ = false;
    }

    if (CameraRig* rig = CameraRig::find()) {
        // Shake goes onto the outgoing pose, not into the virtual camera's, so it never feeds the
        // damping or accumulates.
        const Vec3 shake = rig->impulseAt(out.position) * impulseGain;
        if (glm::dot(shake, shake) > 0) {
            out.position += shake;
            // A little turn with the jolt reads as a kick rather than a slide.
            const Vec3 local = glm::inverse(out.rotation) * shake;
            // The jolt is taken in the eye's axes, at 10 degrees per unit: 0.1 up tilts the view
            // up by 1 degree.
            out.rotation = out.rotation * euler(-local.y * 10.0f, local.x * 10.0f, 0);
        }
    }
    // Blending and shaking can carry the eye to places neither virtual camera checked. The live
    // camera's wall settings apply throughout, with a sphere of 0.2 for the default radius of
    // 0.25, a little slack against the first check.
    if (guardWalls && best->avoidWalls && best->follow) {
        QueryFilter filter;
        filter.layers = best->wallLayers;
        filter.ignore = &best->follow->transform().root().gameObject();
        out.position = keepOutOfWalls(best->pivot(), out.position, best->wallRadius * 0.8f, filter);
    }

    // Tested before anything is written, so a bad pose leaves the transform and `output_` at their
    // last good values.
    if (!isFinite(out.position) || !isFinite(out.rotation) || !std::isfinite(out.fieldOfView)) {
        logError("camera: '{}' refused a non-finite pose from '{}'", gameObject().name,
                 best->gameObject().name);
        return;
    }
    output_ = out;
    transform().setPositionAndRotation(out.position, out.rotation);
    if (cam) cam->fieldOfView = std::clamp(out.fieldOfView, 1.0f, 179.0f);
}

// --- impulses ------------------------------------------------------------------------------

float ImpulseShape::envelope(float t) const {
    if (t < 0 || t > duration()) return 0;
    if (t < attack) return attack > 0 ? t / attack : 1;
    t -= attack;
    if (t < sustain) return 1;
    t -= sustain;
    if (decay <= 0) return 0;
    const float k = 1 - t / decay;
    return k * k;
}

void ImpulseSource::generate() { generate(defaultVelocity); }
void ImpulseSource::generate(float force) { generate(defaultVelocity * force); }

void ImpulseSource::generate(const Vec3& velocity) {
    // One bad velocity would spoil the summed shake of every listener, so it is refused here,
    // where the source can still be named.
    if (!isFinite(velocity)) {
        logError("camera: impulse source '{}' refused a non-finite velocity", gameObject().name);
        return;
    }
    CameraRig::get().addImpulse(transform().position(), velocity, shape);
}

// Kept out of the header, which only declares it. `start` is on the rig's clock, and `phase`
// shifts the sideways wobble alone.
struct CameraRig::Impulse {
    Vec3 origin;
    Vec3 velocity;
    ImpulseShape shape;
    double start;
    float phase;
};

// Defined here because the vector of `Impulse` needs the complete type to be built and destroyed.
CameraRig::CameraRig() = default;
CameraRig::~CameraRig() = default;

CameraRig* CameraRig::find() { return Runtime::exists() ? runtime().findSystem<CameraRig>() : nullptr; }

// Needs a running `Runtime`; where there may be none, use `find`.
CameraRig& CameraRig::get() {
    if (CameraRig* r = find()) return *r;
    return runtime().addSystem(std::make_unique<CameraRig>());
}

void CameraRig::addImpulse(const Vec3& origin, const Vec3& velocity, const ImpulseShape& shape) {
    if (!isFinite(origin) || !isFinite(velocity)) {
        logError("camera: refused a non-finite impulse");
        return;
    }
    // Each impulse shakes a little out of step with the others, so two shots do not cancel.
    const float phase = static_cast<float>(impulses_.size()) * 1.7f;
    // Stamped with the rig's clock, so an impulse's age advances only as `updateCameras` runs.
    impulses_.push_back({origin, velocity, shape, clock_, phase});
}

// Full strength within the shape's radius, then a linear drop to nothing over `falloff`. With
// radius 10 and falloff 20, a listener 15 away feels 0.75. `velocity` acts as the swing's size, a
// displacement, and is not integrated over time.
Vec3 CameraRig::impulseAt(const Vec3& listener) const {
    Vec3 sum(0);
    for (const Impulse& i : impulses_) {
        const float t = static_cast<float>(clock_ - i.start);
        const float env = i.shape.envelope(t);
        if (env <= 0) continue;
        const float d = distance(listener, i.origin);
        float reach = 1;
        if (d > i.shape.radius)
            reach = i.shape.falloff > 0 ? std::max(0.0f, 1 - (d - i.shape.radius) / i.shape.falloff) : 0.0f;
        if (reach <= 0) continue;
        const float w = 2 * kPi * i.shape.frequency * t;
        // The first swing goes along the velocity; a smaller sideways wobble keeps it alive.
        const Vec3 side = normalizeSafe(glm::cross(i.velocity, kUp)) * length(i.velocity);
        // The cosine starts at its peak, so the first push follows the velocity. The 1.37 ratio
        // keeps the wobble from repeating in step with the main swing.
        sum += (i.velocity * std::cos(w) + side * 0.35f * std::sin(w * 1.37f + i.phase)) * (env * reach);
    }
    return sum;
}

int CameraRig::activeImpulses() const { return static_cast<int>(impulses_.size()); }

float CameraRig::lookInput(const std::string& axisName) const {
    Input* in = Input::current();
    if (!in || axisName.empty()) return 0;
    // A replaced look source wins over the drag rule and the stick. Axes with other names skip the
    // drag rule as well.
    if (in->hasLookSource()) return in->lookAxis(axisName);
    if (dragToLook && (axisName == "Mouse X" || axisName == "Mouse Y")) {
        const bool dragging =
            in->key(Key::MouseLeft) || in->key(Key::MouseRight) || in->key(Key::MouseMiddle);
        if (dragging) return in->axis(axisName);
        // A gamepad's right stick still looks; the free pointer does not.
        const Vec2 stick = in->gamepadStick(GamepadStick::Right);
        const float v = axisName == "Mouse X" ? stick.x : stick.y;
        // Stick readings up to 0.19 count as rest, so a stick slightly off centre does not turn
        // the view.
        return std::fabs(v) > 0.19f ? v : 0.0f;
    }
    return in->axis(axisName);
}

void CameraRig::updateCameras(float dt) {
    clock_ += dt;
    // Runs after the clock moves and before the brains read impulses. With dt 0 the clock stands
    // still and the shakes freeze with it.
    std::erase_if(impulses_, [&](const Impulse& i) { return clock_ - i.start > i.shape.duration(); });
    std::erase_if(cameras_, [](const Ref<VirtualCamera>& r) { return r.empty(); });
    std::erase_if(brains_, [](const Ref<CameraBrain>& r) { return r.empty(); });
    // Brains run listeners that may enable or disable other brains, changing `brains_` mid-loop.
    // The copy keeps the iteration valid, and each entry is checked again before use.
    const auto brains = brains_;
    for (auto& b : brains)
        if (CameraBrain* brain = b.get(); brain && brain->isActiveAndEnabled()) {
            Runtime& rt = runtime();
            rt.guarded(*brain, "camera update", [&] { brain->update(dt); });
        }
}

void CameraRig::sceneUnloading(Scene&) { impulses_.clear(); }

void CameraRig::add(VirtualCamera& v) {
    // Stamped before the duplicate check, so a camera already listed still counts as the latest
    // activated and wins ties.
    v.activation_ = ++stamp_;
    for (auto& r : cameras_)
        if (r.get() == &v) return;
    cameras_.emplace_back(&v);
}

void CameraRig::remove(VirtualCamera& v) {
    std::erase_if(cameras_, [&](const Ref<VirtualCamera>& r) { return r.get() == &v || r.empty(); });
}

void CameraRig::add(CameraBrain& b) {
    for (auto& r : brains_)
        if (r.get() == &b) return;
    brains_.emplace_back(&b);
}

void CameraRig::remove(CameraBrain& b) {
    std::erase_if(brains_, [&](const Ref<CameraBrain>& r) { return r.get() == &b || r.empty(); });
}

}  // namespace engine
