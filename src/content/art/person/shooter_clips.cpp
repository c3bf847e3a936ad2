#include "content/art/person/shooter_clips.hpp"

#include <memory>
#include <string>

#include "content/art/person/person_body.hpp"
#include "content/art/person/person_clips.hpp"
#include "engine/anim/pose.hpp"
#include "game/player/weapons/dv_weapon_steps.hpp"

namespace content {

using engine::ClipBuilder;
using engine::ClipPtr;
using engine::HumanBone;
using engine::HumanPose;
using engine::Side;

namespace {

constexpr float kH = kReferenceHipsHeight;

const std::vector<HumanBone>& upperBody() {
    static const std::vector<HumanBone> bones{
        HumanBone::Spine,         HumanBone::Chest,         HumanBone::Neck,          HumanBone::Head,
        HumanBone::LeftShoulder,  HumanBone::LeftUpperArm,  HumanBone::LeftLowerArm,  HumanBone::LeftHand,
        HumanBone::RightShoulder, HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand};
    return bones;
}

/// Arms at rest by the sides, a little bent: where every reach starts and ends.
HumanPose relaxed() {
    HumanPose p;
    p.arm(Side::Left, 4, 6, 4).elbow(Side::Left, 14);
    p.arm(Side::Right, 4, 6, 4).elbow(Side::Right, 14);
    return p;
}

/// A long gun across the body: the right hand at the grip by the hip, the forearm forward; the
/// left hand goes to the fore-end by IK.
HumanPose rifleHold() {
    HumanPose p;
    p.body(HumanBone::Spine, 3, 6).body(HumanBone::Chest, 2, 8).body(HumanBone::Neck, 0, -12);
    p.arm(Side::Right, 18, 14, 8)
        .elbow(Side::Right, 88, 4)
        .wrist(Side::Right, 6, -6)
        .shoulder(Side::Right, 3, 4);
    p.arm(Side::Left, 42, -28, 30).elbow(Side::Left, 62, 40).wrist(Side::Left, 4, 10);
    return p;
}

/// A pistol at the low ready, both hands on it.
HumanPose pistolHold() {
    HumanPose p;
    p.body(HumanBone::Spine, 2, 4).body(HumanBone::Chest, 2, 5);
    p.arm(Side::Right, 40, 6, 10).elbow(Side::Right, 46, 6).wrist(Side::Right, 4);
    p.arm(Side::Left, 38, -22, 26).elbow(Side::Left, 58, 34).wrist(Side::Left, 6, 12);
    return p;
}

/// A blade held up and forward in the right hand, the left hand loose.
HumanPose bladeHold() {
    HumanPose p;
    p.body(HumanBone::Chest, 1, 6);
    p.arm(Side::Right, 22, 12, 6).elbow(Side::Right, 76, 10).wrist(Side::Right, 22, 6);
    p.arm(Side::Left, 10, 10, 4).elbow(Side::Left, 28);
    return p;
}

/// The right hand at a holster.
HumanPose reach(int holster) {
    HumanPose p = relaxed();
    switch (holster) {
        case 1:  // over the right shoulder, to the long gun on the back
            p.body(HumanBone::Chest, -4, -10).arm(Side::Right, 168, 18, -10).elbow(Side::Right, 118);
            p.shoulder(Side::Right, 12, -4).wrist(Side::Right, -10);
            break;
        case 2:  // over the left shoulder, to the other long gun
            p.body(HumanBone::Chest, -4, 14).arm(Side::Right, 160, -22, 16).elbow(Side::Right, 128);
            p.shoulder(Side::Right, 14, 6).wrist(Side::Right, -8, 10);
            break;
        case 3:  // across to the holster on the left thigh
            p.body(HumanBone::Spine, 16, -18).body(HumanBone::Chest, 8, -10);
            p.arm(Side::Right, 24, -34, 30).elbow(Side::Right, 34, 20).wrist(Side::Right, 10, 8);
            break;
        case 4:  // back and down to the sheath at the small of the back
            p.body(HumanBone::Chest, 2, 16)
                .arm(Side::Right, -34, 14, -24)
                .elbow(Side::Right, 64)
                .wrist(Side::Right, 16);
            break;
        default:
            break;
    }
    return p;
}

ClipPtr hold(const char* name, const HumanPose& pose) {
    HumanPose breath = pose;
    breath.add(HumanBone::Chest, {1.2f, 0, 0});
    return ClipBuilder(name, 2.4f, kH).loop().key(0, pose).key(1.2f, breath).only(upperBody()).build();
}

ClipPtr walkWithFootSteps() {
    auto c = std::make_shared<engine::AnimationClip>(*personClips().walk);
    c->name = "walk";
    std::vector<float> steps;
    for (const auto& e : c->events)
        if (e.functionName == "OnFootstep") steps.push_back(e.time);
    for (float t : steps) c->addEvent(t, "FootSteps");
    c->finish();
    return c;
}

ClipPtr pickUp() {
    HumanPose stand;
    HumanPose low;
    low.hipsAt({0, -0.36f, 0.04f});
    low.thigh(Side::Left, 72, 4).knee(Side::Left, 104).ankle(Side::Left, -30);
    low.thigh(Side::Right, 40, 6).knee(Side::Right, 118).ankle(Side::Right, 10);
    low.body(HumanBone::Spine, 26).body(HumanBone::Chest, 14).body(HumanBone::Neck, -20);
    low.arm(Side::Right, 58, 8, 6).elbow(Side::Right, 8).wrist(Side::Right, 12);
    low.arm(Side::Left, 20, 10).elbow(Side::Left, 30);
    return ClipBuilder("pick-up", 1.1f, kH)
        .key(0, stand)
        .key(0.45f, low)
        .key(0.6f, low)
        .key(1.1f, stand)
        .event(0.5f, "OnItemEquip")
        .build();
}

ClipPtr reload(const char* name, const HumanPose& held, bool longGun) {
    // The left hand leaves the grip for the magazine well, pulls the magazine, brings a fresh one
    // and slaps it in, then (a long gun) racks the bolt at the right side.
    HumanPose well = held;
    well.arm(Side::Left, longGun ? 30 : 28, -16, 24).elbow(Side::Left, longGun ? 78 : 70, 30);
    HumanPose out = held;
    out.arm(Side::Left, 14, 4, 10).elbow(Side::Left, 52, 20).wrist(Side::Left, -10);
    HumanPose bolt = held;
    bolt.arm(Side::Left, 52, -46, 34).elbow(Side::Left, 104, 30).body(HumanBone::Chest, 2, 12);
    ClipBuilder b(name, longGun ? 1.7f : 1.2f, kH);
    b.key(0, held).key(0.25f, well).key(0.45f, out).key(0.75f, well).key(0.85f, held);
    b.event(0.4f, "OnMagOut").event(0.78f, "OnMagIn");
    if (longGun) {
        b.key(1.2f, bolt).key(1.35f, bolt).key(1.7f, held).event(1.3f, "OnBolt");
    } else {
        HumanPose slide = held;
        slide.arm(Side::Left, 44, -30, 26).elbow(Side::Left, 66, 20);
        b.key(1.0f, slide).key(1.2f, held).event(1.0f, "OnBolt");
    }
    return b.only(upperBody()).build();
}

/// A downward chop from over the right shoulder, the body turning into it.
ClipBuilder chop(const char* name, const HumanPose& ready) {
    HumanPose up = ready;
    up.body(HumanBone::Spine, -4, 14).body(HumanBone::Chest, -4, 12);
    up.arm(Side::Right, 150, 26, -6).elbow(Side::Right, 84).wrist(Side::Right, -20);
    HumanPose down = ready;
    down.body(HumanBone::Spine, 12, -16).body(HumanBone::Chest, 10, -12);
    down.arm(Side::Right, 48, -12, 10).elbow(Side::Right, 10).wrist(Side::Right, 20);
    ClipBuilder b(name, 0.9f, kH);
    b.key(0, ready).key(0.28f, up).key(0.42f, down, engine::Interpolation::Eased, engine::Ease::InQuad);
    b.key(0.55f, down).key(0.9f, ready);
    return b;
}

}  // namespace

engine::ClipPtr switchClip(int trigger, const std::vector<int>& holsters) {
    // Reach each holster in turn: a weapon leaves the hand or comes into it at each reach.
    const float step = 0.4f;
    const float length = 0.25f + step * static_cast<float>(holsters.size()) + 0.3f;
    ClipBuilder b("switch-" + std::to_string(trigger), length, kH);
    b.key(0, relaxed()).event(0.02f, "OnSwitchStart");
    float t = 0.25f;
    for (int h : holsters) {
        b.key(t, reach(h)).event(t, "OnWeaponSwitch", h);
        t += step;
    }
    b.key(length, relaxed()).event(length - 0.06f, "OnSwitchEnd");
    return b.only(upperBody()).build();
}

const ShooterClips& shooterClips() {
    static const ShooterClips clips = [] {
        ShooterClips c;
        c.holdRifle = hold("hold-rifle", rifleHold());
        c.holdPistol = hold("hold-pistol", pistolHold());
        c.holdBlade = hold("hold-blade", bladeHold());
        c.walk = walkWithFootSteps();
        for (int t = 1; t <= 16; ++t)
            c.switches[static_cast<std::size_t>(t)] =
                switchClip(t, Dorvane::ThirdPersonController::switchEvents(t));
        c.pickUp = pickUp();
        c.reloadRifle = reload("reload-rifle", rifleHold(), true);
        c.reloadPistol = reload("reload-pistol", pistolHold(), false);
        c.strike = chop("strike", bladeHold()).event(0.42f, "OnMeleeAttack").only(upperBody()).build();
        c.crowbarSwing = chop("crowbar-swing", relaxed())
                             .event(0.42f, "ActivateWeapon")
                             .event(0.85f, "EndAttack")
                             .only(upperBody())
                             .build();
        HumanPose belt = relaxed();
        belt.arm(Side::Left, 10, -8, 20).elbow(Side::Left, 70, 30).body(HumanBone::Chest, 4, -6);
        c.gunReload = ClipBuilder("gun-reload", 1.0f, kH)
                          .key(0, relaxed())
                          .key(0.3f, belt)
                          .key(0.6f, belt)
                          .key(1.0f, relaxed())
                          .only(upperBody())
                          .build();
        return c;
    }();
    return clips;
}

}  // namespace content
