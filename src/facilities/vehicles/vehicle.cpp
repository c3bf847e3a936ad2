#include "facilities/vehicles/vehicle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"

namespace facilities {

using namespace engine;

namespace {

constexpr float kGravity = 9.81f;
/// How long righting takes once it starts, and how high it lifts the vehicle.
constexpr float kRightingSeconds = 1.0f;
constexpr float kRightingLift = 1.1f;
/// The wheels feel for the road with a sphere a little narrower than the tyre, cast from a
/// little above the spring's top, so a kerb's edge is met by the tyre's round and not a line.
constexpr float kCastShare = 0.7f;
constexpr float kCastLift = 0.3f;

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

/// Spring constants for one wheel of this vehicle.
struct Spring {
    float stiffness, damping, rest, length;
};

Spring springFor(const HandlingSettings& h, std::size_t wheels) {
    const float share = h.mass / static_cast<float>(std::max<std::size_t>(1, wheels));
    const float w = 2 * kPi * std::max(0.3f, h.springHz);
    Spring s;
    s.stiffness = share * w * w;
    s.damping = 2 * h.dampingRatio * std::sqrt(s.stiffness * share);
    // At rest the spring carries its share of the weight pressed in by `rest`; its full length
    // is twice that, so it can stretch as far again into a dip.
    s.rest = kGravity / (w * w);
    s.length = 2 * s.rest;
    return s;
}

}  // namespace

float Vehicle::speed() const {
    const auto* body = get<Rigidbody>();
    return body ? length(body->velocity()) : 0.0f;
}

float Vehicle::uprightness() const { return glm::dot(transform().up(), kUp); }

bool Vehicle::overturned() const { return uprightness() < 0.45f; }

int Vehicle::groundedWheels() const {
    int n = 0;
    for (auto& s : states_) n += s.grounded ? 1 : 0;
    return n;
}

Bounds Vehicle::worldBounds() const {
    if (localBounds.empty()) return Bounds{transform().position(), transform().position()};
    return localBounds.transformed(transform().localToWorld());
}

float Vehicle::seatSide() const {
    if (!seat) return 1;
    const Vec3 local = transform().inverseTransformPoint(seat->transform().position());
    return local.x < localBounds.center().x - 1e-3f ? -1.0f : 1.0f;
}

void Vehicle::onCreate() { states_.assign(wheels.size(), WheelState{}); }

void Vehicle::onStart() {
    states_.assign(wheels.size(), WheelState{});
    ownLayer_ = gameObject().layer;
    if (auto* body = get<Rigidbody>()) {
        body->mass = handling.mass;
        body->centerOfMass = handling.centerOfMass;
        body->interpolation = RigidbodyInterpolation::Interpolate;
        body->collisionDetection = CollisionDetection::Continuous;
        body->angularDrag = std::max(body->angularDrag, 0.3f);
    }
    setLights(lightsOn_);
}

void Vehicle::onDisable() {
    if (engineSound) engineSound->stop();
}

void Vehicle::setEngineOn(bool on) {
    engineOn_ = on;
    if (!engineSound) return;
    if (on) {
        engineSound->loop = true;
        if (!engineSound->isPlaying() && engineSound->isActiveAndEnabled()) engineSound->play();
    } else {
        engineSound->stop();
    }
}

void Vehicle::setLights(bool on) {
    lightsOn_ = on;
    for (auto& l : lamps.head)
        if (l) l->setEnabled(on);
    showLamps();
}

void Vehicle::rightNow() {
    const Vec3 f = transform().forward();
    const float yaw = (f.x * f.x + f.z * f.z > 1e-6f) ? yawOf(f) : yawOf(transform().up() * -1.0f);
    transform().setPositionAndRotation(transform().position() + Vec3(0, 0.3f, 0), angleAxis(yaw, kUp));
    if (auto* body = get<Rigidbody>()) {
        body->setVelocity(Vec3(0));
        body->setAngularVelocity(Vec3(0));
    }
    tippedFor_ = 0;
    rightingLeft_ = 0;
}

// --- the physics step ----------------------------------------------------------------------

void Vehicle::onPhysicsStep() {
    if (parkedLayer >= 0) gameObject().layer = occupied ? ownLayer_ : parkedLayer;
    auto* body = get<Rigidbody>();
    if (!body || body->isKinematic) return;
    if (states_.size() != wheels.size()) states_.assign(wheels.size(), WheelState{});
    const float dt = engine::time().deltaTime;
    if (!(dt > 0)) return;

    controls.throttle = std::clamp(finiteOr(controls.throttle, 0), -1.0f, 1.0f);
    controls.brake = std::clamp(finiteOr(controls.brake, 0), 0.0f, 1.0f);
    controls.steer = std::clamp(finiteOr(controls.steer, 0), -1.0f, 1.0f);
    if (controls.throttle != 0 || controls.steer != 0) body->wakeUp();

    const Vec3 vel = body->velocity();
    forwardSpeed_ = glm::dot(vel, transform().forward());
    yawRate_ = glm::dot(body->angularVelocity(), transform().up());

    if (rightingLeft_ > 0) {
        stepRighting(*body, dt);
        return;
    }
    stepWheels(*body, dt);
    if (handling.balance) stepBalance(*body, dt);

    // Lying on a side or the roof, nearly still, for long enough: get back up. So too when it
    // hangs nearly still where no wheel can move it: beached with every wheel in the air, or
    // propped far over on a post or a wall.
    const bool hungUp = length(vel) < 1.0f && (uprightness() < 0.82f || groundedWheels() == 0);
    if ((overturned() && length(vel) < 4.0f) || hungUp)
        tippedFor_ += dt;
    else
        tippedFor_ = 0;
    if (tippedFor_ > handling.rightingDelay) {
        rightingLeft_ = kRightingSeconds;
        rightingFrom_ = transform().rotation();
        rightingStart_ = transform().position();
        rightingLift_ = rightingStart_ + Vec3(0, kRightingLift, 0);
        // Hung up, it is set down a length behind, off whatever holds it, where there is road.
        if (hungUp && !overturned())
            if (Physics* world = Physics::find()) {
                const Vec3 back = normalizeSafe(projectOnPlane(-transform().forward(), kUp));
                const Vec3 size = localBounds.empty() ? Vec3(2) : localBounds.size();
                const Vec3 spot = rightingStart_ + back * (std::max(size.x, size.z) + 0.5f);
                QueryFilter f;
                f.ignore = &gameObject();
                if (auto hit = world->raycast(spot + Vec3(0, 3, 0), -kUp, 6, f))
                    rightingLift_ = hit->point + Vec3(0, kRightingLift, 0);
            }
        tippedFor_ = 0;
    }
}

void Vehicle::stepWheels(Rigidbody& body, float dt) {
    Physics* world = Physics::find();
    if (!world) return;
    const HandlingSettings& h = handling;
    const Spring spring = springFor(h, wheels.size());
    const Quat rot = transform().rotation();
    const Vec3 up = rot * kUp;
    const Vec3 com = body.worldCenterOfMass();

    // Steering: less lock as the speed rises, turned towards at a limited rate.
    const float speedShare = clamp01(std::fabs(forwardSpeed_) / std::max(1.0f, h.topSpeed));
    const float lock = lerp(h.steerAngle, h.steerAngleAtSpeed, speedShare);
    steerNow_ = moveTowards(steerNow_, controls.steer * lock, h.steerSpeed * dt);

    // Throttle against the way of travel brakes; the brake always wins over the throttle.
    float drive = engineOn_ ? controls.throttle : 0.0f;
    float brake = controls.brake;
    if (drive > 0.01f && forwardSpeed_ < -1.0f) {
        brake = std::max(brake, drive);
        drive = 0;
    } else if (drive < -0.01f && forwardSpeed_ > 1.0f) {
        brake = std::max(brake, -drive);
        drive = 0;
    }
    if (brake > 0.05f) drive = 0;
    braking_ = brake;
    throttleShown_ = std::fabs(drive);

    float engineForce = 0;
    if (drive > 0) {
        const float v = std::max(0.0f, forwardSpeed_) / std::max(1.0f, h.topSpeed);
        engineForce = h.mass * h.acceleration * drive * std::max(0.0f, 1 - v * v);
    } else if (drive < 0) {
        const float v = std::max(0.0f, -forwardSpeed_) / std::max(0.5f, h.reverseSpeed);
        engineForce = h.mass * h.acceleration * 0.6f * drive * std::max(0.0f, 1 - v * v);
    }

    // First feel for the road under every wheel, then share out the forces.
    QueryFilter filter;
    filter.layers = h.roadLayers;
    filter.ignore = &gameObject();
    int grounded = 0, drivenGrounded = 0, brakingGrounded = 0;
    std::vector<Vec3> normals(wheels.size(), up);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelSettings& w = wheels[i];
        WheelState& s = states_[i];
        const float radius = std::max(0.05f, w.radius);
        const float ball = radius * kCastShare;
        const Vec3 top = transform().transformPoint(w.hub) + up * spring.rest;
        const Vec3 start = top + up * kCastLift;
        const float reach = spring.length + kCastLift + (radius - ball);
        auto hit = world->sphereCast(start, ball, -up, reach, filter);
        const float before = s.compression;
        s.grounded = false;
        s.load = 0;
        if (hit) {
            const float hang = hit->distance - kCastLift - (radius - ball);  // hub below the top
            s.compression = spring.length - hang;
            s.grounded = s.compression > 0;
            s.contact = top - up * (hang + radius);
            if (glm::dot(hit->normal, up) > 0.7f) normals[i] = hit->normal;
        }
        if (!s.grounded) s.compression = 0;
        s.compressionSpeed = (s.compression - before) / dt;
        if (!s.grounded) continue;
        ++grounded;
        drivenGrounded += w.driven ? 1 : 0;
        brakingGrounded += w.brakes ? 1 : 0;

        float force = spring.stiffness * s.compression + spring.damping * s.compressionSpeed;
        // Past the spring's travel a stiff bump stop takes over.
        if (s.compression > spring.length) force += 4 * spring.stiffness * (s.compression - spring.length);
        force = std::clamp(force, 0.0f, h.mass * kGravity * 4.0f);
        s.load = force;
        body.addForceAtPosition(up * force, s.contact);
    }

    // Anti-roll bars: across each axle the more pressed wheel is lifted, the other pressed down.
    if (h.antiRoll > 0)
        for (std::size_t a = 0; a < wheels.size(); ++a)
            for (std::size_t b = a + 1; b < wheels.size(); ++b) {
                const Vec3 ha = wheels[a].hub, hb = wheels[b].hub;
                if (std::fabs(ha.z - hb.z) > 0.3f || ha.x * hb.x >= 0) continue;
                const float f = (states_[a].compression - states_[b].compression) * h.antiRoll;
                if (states_[a].grounded) body.addForceAtPosition(up * f, states_[a].contact);
                if (states_[b].grounded) body.addForceAtPosition(-up * f, states_[b].contact);
            }

    if (grounded == 0) return;
    const float share = h.mass / static_cast<float>(grounded);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelSettings& w = wheels[i];
        WheelState& s = states_[i];
        s.steer = w.steers ? steerNow_ : 0.0f;
        if (!s.grounded) continue;
        const Vec3 n = normals[i];
        const Vec3 heading = rot * (angleAxis(s.steer, kUp) * kForward);
        const Vec3 along = normalizeSafe(projectOnPlane(heading, n));
        const Vec3 across = glm::cross(n, along);
        const Vec3 v = body.pointVelocity(s.contact);
        const float vAlong = glm::dot(v, along);
        const float vAcross = glm::dot(v, across);

        float side = -vAcross * share / dt * h.lateralStiffness;
        float push = 0;
        if (w.driven && drivenGrounded > 0) push += engineForce / static_cast<float>(drivenGrounded);
        if (brake > 0 && w.brakes && brakingGrounded > 0) {
            float stop = brake * h.mass * h.braking / static_cast<float>(brakingGrounded);
            stop = std::min(stop, std::fabs(vAlong) * share / dt);  // never drives it backwards
            push -= stop * sign(vAlong);
        }
        if (drive == 0 && brake <= 0.05f) {
            // Rolling and engine drag; at a crawl, hold still rather than creep.
            push -= vAlong * share * (std::fabs(vAlong) < 0.6f ? 0.5f / dt : 0.25f);
        }
        const float most = h.grip * s.load;
        const float total = std::sqrt(push * push + side * side);
        if (total > most && total > 0) {
            push *= most / total;
            side *= most / total;
        }
        // The sideways push acts near the centre of mass's height, so turns lean the body little.
        const Vec3 at = s.contact + up * (glm::dot(com - s.contact, up) * (1 - h.rollInfluence));
        body.addForceAtPosition(along * push + across * side, at);
    }

    if (h.downforce > 0) body.addForce(-up * (h.downforce * forwardSpeed_ * forwardSpeed_));

    // Roll assist: a three-wheeler's narrow end would lift in a hard turn without it.
    if (h.rollAssist > 0 && !handling.balance && grounded >= 2) {
        const Vec3 fwd = rot * kForward;
        const float roll = std::asin(std::clamp(glm::dot(rot * kRight, kUp), -1.0f, 1.0f));
        const float rate = glm::dot(body.angularVelocity(), fwd);
        const float alpha = -(h.rollAssist * roll + 2 * std::sqrt(h.rollAssist) * 0.7f * rate);
        body.addTorque(fwd * alpha, ForceMode::Acceleration);
    }
}

void Vehicle::stepBalance(Rigidbody& body, float dt) {
    // The rider balances the bike: the body stays upright and the lean is drawn.
    const Quat rot = transform().rotation();
    const Vec3 fwd = rot * kForward;
    const float roll = std::asin(std::clamp(glm::dot(rot * kRight, kUp), -1.0f, 1.0f));
    const float rate = glm::dot(body.angularVelocity(), fwd);
    if (!overturned()) body.addTorque(fwd * (-(150.0f * roll + 22.0f * rate)), ForceMode::Acceleration);

    const float lateral = forwardSpeed_ * yawRate_;  // centripetal acceleration
    const float want =
        std::clamp(std::atan2(lateral, kGravity) * kRad2Deg, -handling.maxLean, handling.maxLean);
    lean_ += (want - lean_) * clamp01(dt * 6.0f);
}

void Vehicle::stepRighting(Rigidbody& body, float dt) {
    rightingLeft_ = std::max(0.0f, rightingLeft_ - dt);
    const float t = smoothStep(0, 1, 1 - rightingLeft_ / kRightingSeconds);
    Vec3 f = rightingFrom_ * kForward;
    if (f.x * f.x + f.z * f.z < 1e-4f) f = rightingFrom_ * kUp;
    const Quat upright = angleAxis(yawOf(f), kUp);
    // Up first, then over: a car on its roof clears the ground before it turns.
    const Vec3 p = lerp(rightingStart_, rightingLift_, std::min(1.0f, t * 2));
    transform().setPositionAndRotation(p, slerp(rightingFrom_, upright, t));
    body.setVelocity(Vec3(0));
    body.setAngularVelocity(Vec3(0));
    if (rightingLeft_ <= 0) {
        for (auto& s : states_) s = WheelState{};
        lean_ = 0;
    }
}

// --- what is shown ---------------------------------------------------------------------------

void Vehicle::onFrame() {
    const float dt = engine::time().deltaTime;
    showWheels(dt);
    if (GameObject* figure = driverFigure.get(); figure && figure->activeSelf() != occupied)
        figure->setActive(occupied);
    showLamps();
    showEngine(dt);
}

void Vehicle::showWheels(float dt) {
    const Spring spring = springFor(handling, wheels.size());
    for (std::size_t i = 0; i < wheels.size() && i < states_.size(); ++i) {
        const WheelSettings& w = wheels[i];
        WheelState& s = states_[i];
        GameObject* o = w.visual.get();
        if (!o) continue;
        // Spun by the road when on it; a driven wheel in the air spins with the throttle.
        float turn = forwardSpeed_;
        if (!s.grounded && w.driven) turn = throttleShown_ * 20.0f * sign(controls.throttle);
        s.spin = wrapDegrees(s.spin + turn / std::max(0.05f, w.radius) * dt * kRad2Deg);
        const float drop = s.grounded ? s.compression - spring.rest : -spring.rest;
        o->transform().setLocalPosition(w.hub + Vec3(0, drop, 0));
        o->transform().setLocalRotation(angleAxis(s.steer, kUp));
        if (o->transform().childCount() > 0)
            o->transform().child(0).setLocalRotation(angleAxis(s.spin, kRight));
    }
    if (steeringWheel) steeringWheel->transform().setLocalRotation(angleAxis(steerNow_, steeringAxis));
    if (leanRoot) leanRoot->transform().setLocalRotation(angleAxis(-lean_, kForward));
}

void Vehicle::showLamps() {
    const float brakeGlow = braking_ > 0.05f && occupied ? 1.0f : 0.0f;
    if (lamps.headGlass) {
        lamps.headGlass->enableKeyword(Keyword::Emission);
        lamps.headGlass->emission = lightsOn_ ? lamps.headColor : Color(0, 0, 0, 1);
        lamps.headGlass->emissionStrength = 1.6f;
    }
    if (lamps.tailGlass) {
        lamps.tailGlass->enableKeyword(Keyword::Emission);
        const float glow = std::max(lightsOn_ ? 0.45f : 0.0f, brakeGlow);
        lamps.tailGlass->emission = lamps.tailColor * glow;
        lamps.tailGlass->emissionStrength = 2.0f;
    }
    for (auto& l : lamps.tail)
        if (Light* light = l.get()) {
            const bool on = lightsOn_ || brakeGlow > 0;
            if (light->enabled() != on) light->setEnabled(on);
            light->intensity = brakeGlow > 0 ? 1.6f : 0.6f;
        }
}

void Vehicle::showEngine(float dt) {
    AudioSource* src = engineSound.get();
    if (!src || !engineOn_) return;
    const float ratio = clamp01(std::fabs(forwardSpeed_) / std::max(1.0f, handling.topSpeed));
    // Four made-up gears: the pitch climbs through each and drops back at the change.
    const float gears = 4;
    const float inGear = std::fmod(ratio * gears, 1.0f);
    const float rev = ratio < 1e-3f ? 0.0f : 0.35f + 0.65f * inGear * (0.5f + 0.5f * ratio);
    const float want = idlePitch + (topPitch - idlePitch) * clamp01(0.75f * rev + 0.25f * throttleShown_);
    src->pitch += (want - src->pitch) * clamp01(dt * 8);
    src->volume = idleVolume + (1 - idleVolume) * clamp01(std::max(throttleShown_, ratio * 0.7f));
}

}  // namespace facilities
