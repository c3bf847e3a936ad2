#include "content/art/person/person_clips.hpp"

#include <cmath>

#include "content/art/person/person_body.hpp"
#include "engine/anim/pose.hpp"

namespace content {

using engine::ClipBuilder;
using engine::ClipPtr;
using engine::HumanPose;
using engine::Interpolation;
using engine::kPi;
using engine::Quat;
using engine::Side;
using engine::Vec3;

namespace {

constexpr float kTau = 2 * kPi;

const PersonBody& reference() {
    static const PersonBody b = PersonBody::measure(PersonLook{});
    return b;
}

float smoothstep01(float t) {
    t = engine::clamp01(t);
    return t * t * (3 - 2 * t);
}

/// Joint angles (Euler degrees, as a pose holds them) of a local rotation.
Vec3 anglesOf(const Quat& q) { return engine::eulerAngles(q); }

/// What a gait looks like; the feet's paths follow from it.
struct Gait {
    float speed;                  // metres per second
    float period;                 // seconds for a left and a right step
    float stance;                 // share of the cycle a foot is on the ground
    float flatFrom;               // share of the cycle at which the foot is flat after the heel strike
    float heelOff;                // share at which the heel starts to rise
    float strikePitch, offPitch;  // degrees, toes up negative
    float lift;                   // extra ankle height at mid-swing
    float narrow;                 // feet placed this share of the hip width apart
    float bob, sway;              // hips rise and side-to-side shift, metres
    float pelvisYaw, pelvisRoll, lean;
    float chestYaw;
    float armForward, armBack, armOut, elbow, elbowSwing;
    float reach;  // longest leg extension, share of the leg's length
};

struct FootState {
    Vec3 ankle;   // in the character's frame
    float pitch;  // degrees, positive toes down
    float toes;   // toe bend up, degrees
};

/// Heel and ball contacts of the reference foot, relative to the ankle.
struct FootShape {
    Vec3 heel, ball;
};
FootShape footShape() {
    const PersonBody& b = reference();
    const Vec3 ankle = b.at(HumanBone::LeftFoot), toes = b.at(HumanBone::LeftToes);
    return {Vec3(0, -ankle.y, -0.055f), Vec3(0, -ankle.y, toes.z - ankle.z)};
}

Quat pitchQuat(float degrees) { return engine::angleAxis(degrees, engine::kRight); }

/// Where a foot is at a phase of its own cycle (0 at its heel strike).
FootState footAt(const Gait& g, float phase, float x, float heelStrikeZ) {
    const FootShape f = footShape();
    auto stanceFoot = [&](float ph) {
        const float t = ph * g.period;
        // Foot pitch through the stance: heel first, flat, then rolling onto the ball.
        float pitch;
        if (ph < g.flatFrom)
            pitch = g.strikePitch * (1 - smoothstep01(ph / g.flatFrom));
        else if (ph < g.heelOff)
            pitch = 0;
        else
            pitch = g.offPitch * smoothstep01((ph - g.heelOff) / (g.stance - g.heelOff));
        // The foot is fixed to the ground: its heel contact moves back at the walking speed.
        const float heelZ = heelStrikeZ - g.speed * t;
        FootState s;
        if (pitch < 0) {
            const Vec3 heel{x, 0, heelZ};
            s.ankle = heel + pitchQuat(pitch) * (-f.heel);
        } else {
            const Vec3 ball{x, 0, heelZ + (f.ball.z - f.heel.z)};
            s.ankle = ball + pitchQuat(pitch) * (-f.ball);
        }
        s.pitch = pitch;
        s.toes = pitch > 0 ? pitch : 0;
        return s;
    };
    if (phase < g.stance) return stanceFoot(phase);

    // Swing: from toe-off to the next strike, reaching forward and settling back onto the heel.
    const FootState off = stanceFoot(g.stance);
    const FootState strike = stanceFoot(0);
    const float u = (phase - g.stance) / (1 - g.stance);
    const float swingTime = (1 - g.stance) * g.period;
    // The foot leaves and meets the ground standing still in the world: in the character's
    // frame it moves back at the walking speed at both ends of the swing.
    const float m0 = -g.speed * swingTime, m1 = -g.speed * swingTime;
    const float u2 = u * u, u3 = u2 * u;
    const float z = (2 * u3 - 3 * u2 + 1) * off.ankle.z + (u3 - 2 * u2 + u) * m0 +
                    (-2 * u3 + 3 * u2) * strike.ankle.z + (u3 - u2) * m1;
    const float y = off.ankle.y + (strike.ankle.y - off.ankle.y) * smoothstep01(u) +
                    g.lift * std::pow(std::sin(kPi * u), 0.8f);
    FootState s;
    s.ankle = {x, y, z};
    const float mid = 0.55f;
    s.pitch = u < mid ? off.pitch * (1 - smoothstep01(u / mid)) + (-4.0f) * smoothstep01(u / mid)
                      : -4.0f + (g.strikePitch + 4.0f) * smoothstep01((u - mid) / (1 - mid));
    s.toes = off.toes * (1 - smoothstep01(u / 0.3f));
    return s;
}

/// Knee position for a leg from hip to ankle with the knee towards pole.
Vec3 kneeFor(const Vec3& hip, const Vec3& ankle, float l1, float l2, const Vec3& pole) {
    Vec3 d = ankle - hip;
    float len = glm::length(d);
    len = std::clamp(len, std::fabs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
    const Vec3 n = glm::normalize(d);
    const float a = (l1 * l1 - l2 * l2 + len * len) / (2 * len);
    const float h = std::sqrt(std::max(0.0f, l1 * l1 - a * a));
    const Vec3 p = engine::normalizeSafe(pole - n * glm::dot(pole, n));
    return hip + n * a + p * h;
}

/// A whole gait cycle as posed keys.
ClipPtr gait(const char* name, const Gait& g) {
    const PersonBody& b = reference();
    const Vec3 hipsRest = b.at(HumanBone::Hips);
    const float stride = g.speed * g.period;
    const float l1 = b.length(HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg);
    const float l2 = b.length(HumanBone::LeftLowerLeg, HumanBone::LeftFoot);
    const FootShape f = footShape();
    // Strike so that the ankle travels as far ahead of the hips as behind them.
    const float stanceTravel = g.speed * g.stance * g.period;
    const FootState probeStrike = footAt(g, 0, 0, 0), probeOff = footAt(g, g.stance - 1e-4f, 0, 0);
    const float heelStrikeZ = -(probeStrike.ankle.z + probeOff.ankle.z) * 0.5f + 0.015f;
    (void)stanceTravel;
    (void)f;
    const Vec3 thighRest = glm::normalize(b.at(HumanBone::LeftLowerLeg) - b.at(HumanBone::LeftUpperLeg));
    const Vec3 shinRest = glm::normalize(b.at(HumanBone::LeftFoot) - b.at(HumanBone::LeftLowerLeg));

    ClipBuilder clip(name, g.period, kReferenceHipsHeight);
    clip.loop().rootVelocity({0, 0, g.speed});
    // Dense keys: the foot's quick lift and set-down fall between them otherwise.
    const int keys = 40;
    for (int k = 0; k < keys; ++k) {
        const float ph = static_cast<float>(k) / keys;
        const float c = std::cos(kTau * ph), s = std::sin(kTau * ph);
        HumanPose p;
        // Pelvis: turns with the forward leg, drops on the swinging side, shifts over the stance.
        const float yaw = g.pelvisYaw * c, roll = g.pelvisRoll * s;
        p.body(HumanBone::Hips, g.lean, yaw, roll);
        const Quat pelvis = engine::euler(p[HumanBone::Hips]);

        FootState feet[2];
        for (int side = 0; side < 2; ++side) {
            const float own = std::fmod(ph + (side == 0 ? 0.0f : 0.5f), 1.0f);
            const float x =
                (side == 0 ? -1.0f : 1.0f) * std::fabs(b.at(HumanBone::LeftUpperLeg).x) * g.narrow;
            feet[side] = footAt(g, own, x, heelStrikeZ);
        }
        // Hips as high as the bob asks, but never so high that a leg must stretch past its reach.
        // A walk vaults over the stance leg (highest mid-stance); a run sinks into it (lowest).
        const float wave = std::cos(2 * kTau * (ph - g.stance * 0.5f));
        const float bobY = g.bob > 0 ? -g.bob * 0.5f * (1 - wave) : g.bob * 0.5f * (1 + wave);
        float hipsY = hipsRest.y + bobY;
        const Vec3 sway{-g.sway * s, 0, 0};
        for (int side = 0; side < 2; ++side) {
            const Vec3 offset =
                pelvis * (b.at(side == 0 ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg) - hipsRest);
            const Vec3 d = feet[side].ankle - (sway + offset);
            const float flat = d.x * d.x + d.z * d.z;
            const float reach = g.reach * (l1 + l2);
            const float maxY =
                feet[side].ankle.y + std::sqrt(std::max(0.0f, reach * reach - flat)) - offset.y;
            hipsY = std::min(hipsY, maxY);
        }
        const Vec3 hips{sway.x, hipsY, 0};
        p.hipsAt(hips - hipsRest);

        for (int side = 0; side < 2; ++side) {
            const Side sd = side == 0 ? Side::Left : Side::Right;
            const HumanBone upper = side == 0 ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg;
            const Vec3 hip = hips + pelvis * (b.at(upper) - hipsRest);
            const Vec3 knee = kneeFor(hip, feet[side].ankle, l1, l2, engine::kForward);
            const Quat thigh =
                engine::fromToRotation(pelvis * thighRest, glm::normalize(knee - hip)) * pelvis;
            const Quat shin =
                engine::fromToRotation(thigh * shinRest, glm::normalize(feet[side].ankle - knee)) * thigh;
            const Quat foot = pitchQuat(feet[side].pitch);
            p.set(upper, anglesOf(glm::inverse(pelvis) * thigh));
            p.set(side == 0 ? HumanBone::LeftLowerLeg : HumanBone::RightLowerLeg,
                  anglesOf(glm::inverse(thigh) * shin));
            p.set(side == 0 ? HumanBone::LeftFoot : HumanBone::RightFoot,
                  anglesOf(glm::inverse(shin) * foot));
            p.toes(sd, feet[side].toes);
        }

        // The trunk counters the pelvis, so the shoulders turn against the hips and the head
        // stays level and looking ahead.
        p.body(HumanBone::Spine, 0, -yaw * 0.6f, -roll * 0.6f);
        p.body(HumanBone::Chest, 1.5f, -yaw * 0.5f - g.chestYaw * c, -roll * 0.3f);
        p.body(HumanBone::Neck, -g.lean * 0.4f, g.chestYaw * c * 0.4f, roll * 0.2f);
        p.body(HumanBone::Head, -g.lean * 0.5f + 2.0f * std::cos(2 * kTau * ph),
               yaw * 0.1f + g.chestYaw * c * 0.5f, 0);

        // Arms swing against the legs, a touch behind them.
        for (int side = 0; side < 2; ++side) {
            const Side sd = side == 0 ? Side::Left : Side::Right;
            const float w = std::cos(kTau * (ph - 0.04f) + (side == 0 ? 0.0f : kPi));  // +1: this arm back
            const float swing = w > 0 ? -g.armBack * w : -g.armForward * w;
            const float forward = (1 - w) * 0.5f;
            p.arm(sd, swing, g.armOut, 4);
            p.elbow(sd, g.elbow + g.elbowSwing * forward, 8);
            p.wrist(sd, -6, 4);
            p.shoulder(sd, 0, -w * 2.5f);
        }
        clip.key(g.period * ph, p);
    }
    (void)stride;
    return clip.event(0.0f, "OnFootstep", 0).event(g.period * 0.5f, "OnFootstep", 1).build();
}

// --- poses ---------------------------------------------------------------------------------

HumanPose relaxed() {
    HumanPose p;
    for (Side s : {Side::Left, Side::Right}) {
        p.arm(s, 2, 3, 6).elbow(s, 12, 10).wrist(s, -5, 6);
        p.thigh(s, 0, 2).ankle(s, 0, 0);
    }
    p.body(HumanBone::Chest, 2).body(HumanBone::Head, -2);
    return p;
}

ClipPtr idleClip() {
    // Breathing and a slow shift of weight from one foot to the other.
    HumanPose a = relaxed();
    HumanPose in = a;
    in.body(HumanBone::Chest, 0.5f)
        .body(HumanBone::Head, -1)
        .shoulder(Side::Left, 1.5f)
        .shoulder(Side::Right, 1.5f);
    in.hipsAt({0, 0.002f, 0});
    HumanPose lean = a;
    lean.hipsAt({-0.012f, -0.004f, 0}).body(HumanBone::Hips, 0, 2, -2.5f).body(HumanBone::Spine, 0, -1, 2);
    lean.thigh(Side::Left, 0, 4.5f).thigh(Side::Right, 3, -0.5f).knee(Side::Right, 6).ankle(Side::Right, 3);
    lean.body(HumanBone::Head, -1, 4, 1);
    HumanPose back = a;
    back.hipsAt({0.008f, -0.002f, 0}).body(HumanBone::Hips, 0, -1.5f, 1.5f).thigh(Side::Right, 0, 3.5f);
    back.body(HumanBone::Head, -3, -3, 0);
    return ClipBuilder("idle", 4.8f, kReferenceHipsHeight)
        .loop()
        .key(0, a)
        .key(1.2f, in)
        .key(2.4f, lean)
        .key(3.3f, in)
        .key(4.0f, back)
        .build();
}

ClipPtr jumpStartClip() {
    HumanPose crouch = relaxed();
    crouch.hipsAt({0, -0.12f, -0.02f})
        .body(HumanBone::Hips, 18)
        .body(HumanBone::Spine, 8)
        .body(HumanBone::Head, -18);
    for (Side s : {Side::Left, Side::Right})
        crouch.thigh(s, 48).knee(s, 62).ankle(s, -14).arm(s, -35, 8).elbow(s, 20);
    HumanPose push = relaxed();
    push.hipsAt({0, 0.04f, 0}).body(HumanBone::Hips, 4).body(HumanBone::Chest, -4);
    for (Side s : {Side::Left, Side::Right})
        push.thigh(s, -4).knee(s, 4).ankle(s, 32).toes(s, 20).arm(s, 55, 12).elbow(s, 30);
    return ClipBuilder("jump start", 0.3f, kReferenceHipsHeight)
        .key(0, relaxed())
        .key(0.14f, crouch)
        .key(0.3f, push, Interpolation::Smooth)
        .build();
}

ClipPtr jumpAirClip() {
    HumanPose up = relaxed();
    up.body(HumanBone::Hips, 6).body(HumanBone::Chest, 4);
    up.thigh(Side::Left, 38).knee(Side::Left, 60).ankle(Side::Left, 20);
    up.thigh(Side::Right, 12).knee(Side::Right, 42).ankle(Side::Right, 25);
    up.arm(Side::Left, 30, 25).elbow(Side::Left, 40).arm(Side::Right, 45, 22).elbow(Side::Right, 35);
    HumanPose drift = up;
    drift.thigh(Side::Left, 28).thigh(Side::Right, 20).arm(Side::Left, 38, 30).arm(Side::Right, 36, 28);
    return ClipBuilder("jump air", 0.8f, kReferenceHipsHeight).loop().key(0, up).key(0.4f, drift).build();
}

ClipPtr jumpLandClip() {
    HumanPose reach = relaxed();
    for (Side s : {Side::Left, Side::Right})
        reach.thigh(s, 22).knee(s, 30).ankle(s, 8).arm(s, 30, 25).elbow(s, 30);
    HumanPose impact = relaxed();
    impact.hipsAt({0, -0.16f, -0.03f})
        .body(HumanBone::Hips, 22)
        .body(HumanBone::Spine, 8)
        .body(HumanBone::Head, -20);
    for (Side s : {Side::Left, Side::Right})
        impact.thigh(s, 58).knee(s, 78).ankle(s, -20).arm(s, 20, 18).elbow(s, 35);
    return ClipBuilder("jump land", 0.45f, kReferenceHipsHeight)
        .key(0, reach)
        .key(0.1f, impact)
        .key(0.45f, relaxed())
        .event(0.02f, "OnLand")
        .build();
}

ClipPtr fallClip() {
    HumanPose a = relaxed();
    a.body(HumanBone::Hips, -6).body(HumanBone::Chest, -8).body(HumanBone::Head, 10);
    a.arm(Side::Left, 60, 55).elbow(Side::Left, 30).arm(Side::Right, 80, 45).elbow(Side::Right, 45);
    a.thigh(Side::Left, 30)
        .knee(Side::Left, 55)
        .thigh(Side::Right, 5)
        .knee(Side::Right, 30)
        .ankle(Side::Right, 20);
    HumanPose b = a.mirrored();
    return ClipBuilder("fall", 1.0f, kReferenceHipsHeight).loop().key(0, a).key(0.5f, b).build();
}

ClipPtr carryClip() {
    // Forearms level under a box held against the chest; for an upper-body layer.
    HumanPose p;
    p.body(HumanBone::Spine, -3).body(HumanBone::Chest, -3);
    for (Side s : {Side::Left, Side::Right})
        p.arm(s, 32, 14, -22).elbow(s, 78, 45).wrist(s, 10, 10).shoulder(s, 2, 4);
    HumanPose q = p;
    q.body(HumanBone::Chest, -2.5f).elbow(Side::Left, 76, 45).elbow(Side::Right, 80, 45);
    return ClipBuilder("carry", 2.0f, kReferenceHipsHeight)
        .loop()
        .key(0, p)
        .key(1.0f, q)
        .only({HumanBone::Spine, HumanBone::Chest, HumanBone::LeftShoulder, HumanBone::LeftUpperArm,
               HumanBone::LeftLowerArm, HumanBone::LeftHand, HumanBone::RightShoulder,
               HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand})
        .build();
}

/// Seated with the seat this far above the feet's level; thighs and knees in degrees.
HumanPose seated(float seatHeight, float thigh, float knee, float lean) {
    const PersonBody& b = reference();
    // The hip joints rest a hand's depth above the seat.
    const float drop = b.at(HumanBone::LeftUpperLeg).y - (seatHeight + 0.075f);
    HumanPose p;
    p.hipsAt({0, -drop, -0.05f});
    p.body(HumanBone::Hips, lean).body(HumanBone::Spine, 2).body(HumanBone::Head, -lean * 0.5f);
    for (Side s : {Side::Left, Side::Right}) p.thigh(s, thigh, 6).knee(s, knee).ankle(s, thigh - knee, 0);
    return p;
}

ClipPtr sitClip() {
    HumanPose p = seated(0.46f, 88, 88, -4);
    for (Side s : {Side::Left, Side::Right}) p.arm(s, 30, 6, 20).elbow(s, 45, 40).wrist(s, 5, 0);
    HumanPose q = p;
    q.body(HumanBone::Chest, 1.5f).body(HumanBone::Head, -1, 6, 0);
    return ClipBuilder("sit", 5.0f, kReferenceHipsHeight).loop().key(0, p).key(2.5f, q).build();
}

ClipPtr rideClip() {
    HumanPose p = seated(0.78f, 62, 82, 18);
    p.body(HumanBone::Spine, 6)
        .body(HumanBone::Chest, 4)
        .body(HumanBone::Neck, -10)
        .body(HumanBone::Head, -14);
    for (Side s : {Side::Left, Side::Right}) {
        p.thigh(s, 62, 16).knee(s, 84).ankle(s, -22);
        p.arm(s, 58, 22, 10).elbow(s, 35, 30).wrist(s, 10, 0);
    }
    HumanPose q = p;
    q.body(HumanBone::Chest, 4.5f).body(HumanBone::Head, -13, 3, 0);
    return ClipBuilder("ride", 3.0f, kReferenceHipsHeight).loop().key(0, p).key(1.5f, q).build();
}

ClipPtr driveClip() {
    HumanPose p = seated(0.42f, 80, 78, -8);
    for (Side s : {Side::Left, Side::Right}) {
        p.thigh(s, 80, 8).knee(s, 72).ankle(s, 8);
        p.arm(s, 48, 14, 18).elbow(s, 52, 35).wrist(s, 8, 6);
    }
    p.body(HumanBone::Head, 2);
    HumanPose q = p;
    q.body(HumanBone::Head, 1, -7, 0).arm(Side::Left, 50, 16, 18);
    return ClipBuilder("drive", 4.0f, kReferenceHipsHeight).loop().key(0, p).key(2.0f, q).build();
}

constexpr Gait kWalk{1.25f, 1.0f, 0.56f, 0.12f, 0.34f, -16, 32, 0.055f, 0.75f, 0.024f, 0.022f,
                     4.5f,  3.0f, 3.0f,  4.0f,  16,    18,  5,  14,     14,    0.992f};
constexpr Gait kRun{3.4f, 0.7f, 0.30f, 0.05f, 0.13f, -6, 38, 0.16f, 0.55f, -0.04f, 0.012f,
                    7.0f, 3.0f, 9.0f,  7.0f,  32,    34, 8,  78,    12,    0.985f};

}  // namespace

float personWalkSpeed() { return kWalk.speed; }
float personRunSpeed() { return kRun.speed; }

const PersonClips& personClips() {
    static const PersonClips clips = [] {
        PersonClips c;
        c.idle = idleClip();
        c.walk = gait("walk", kWalk);
        c.run = gait("run", kRun);
        c.jumpStart = jumpStartClip();
        c.jumpAir = jumpAirClip();
        c.jumpLand = jumpLandClip();
        c.fall = fallClip();
        c.carry = carryClip();
        c.sit = sitClip();
        c.ride = rideClip();
        c.drive = driveClip();
        return c;
    }();
    return clips;
}

engine::ControllerPtr personController() {
    const PersonClips& c = personClips();
    auto ctl = std::make_shared<engine::AnimatorController>("person");
    ctl->addFloat("Speed")
        .addFloat("MotionSpeed", 1)
        .addBool("Grounded", true)
        .addBool("Jump")
        .addBool("FreeFall")
        .addBool("PickingBox")
        .addBool("Sit")
        .addBool("Ride")
        .addBool("Drive");
    auto& base = ctl->layer(0);
    base.addState("Locomotion", engine::BlendTree::linear("Speed", {{c.idle, 0},
                                                                    {c.walk, personWalkSpeed()},
                                                                    {c.run, personRunSpeed()},
                                                                    {c.run, personRunSpeed() * 1.6f, 1.45f}}))
        .multiplySpeedBy("MotionSpeed");
    base.addState("JumpStart", c.jumpStart);
    base.addState("InAir", c.jumpAir);
    base.addState("Land", c.jumpLand);
    base.addState("Sit", c.sit);
    base.addState("Ride", c.ride);
    base.addState("Drive", c.drive);

    base.state("Locomotion").transitionTo("JumpStart").when("Jump").seconds(0.1f);
    base.state("Locomotion").transitionTo("InAir").when("FreeFall").seconds(0.25f);
    base.state("JumpStart").transitionTo("InAir").exitAt(0.9f).seconds(0.15f);
    base.state("InAir").transitionTo("Land").when("Grounded").seconds(0.08f);
    base.state("JumpStart").transitionTo("Land").when("Grounded").whenNot("Jump").exitAt(0.95f).seconds(0.1f);
    base.state("Land").transitionTo("Locomotion").exitAt(0.6f).seconds(0.2f);
    base.state("Land").transitionTo("Locomotion").greater("Speed", 1.0f).exitAt(0.25f).seconds(0.15f);
    for (const char* seat : {"Sit", "Ride", "Drive"}) {
        base.state("Locomotion").transitionTo(seat).when(seat).seconds(0.3f);
        base.state(seat).transitionTo("Locomotion").whenNot(seat).seconds(0.3f);
    }
    // Falling from anywhere on foot.
    base.anyStateTo("InAir").when("FreeFall").whenNot("Grounded").seconds(0.25f).toSelf(false);

    auto& carry = ctl->addLayer("Carry", 0);
    carry.mask = engine::AvatarMask::upperBody();
    carry.addState("Empty");
    carry.addState("Carry", c.carry);
    carry.state("Empty").transitionTo("Carry").when("PickingBox").seconds(0.25f);
    carry.state("Carry").transitionTo("Empty").whenNot("PickingBox").seconds(0.25f);
    carry.defaultWeight = 1;
    return ctl;
}

}  // namespace content
