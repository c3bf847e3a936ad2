#include "content/templates/player/player_animation.hpp"

#include "content/art/person/person_body.hpp"
#include "content/art/person/person_clips.hpp"
#include "engine/anim/pose.hpp"

namespace content {

using engine::HumanBone;
using engine::HumanPose;
using engine::Side;

namespace {
constexpr float kLandingFade = 0.03f;
}  // namespace

engine::ClipPtr aimClip() {
    static const engine::ClipPtr clip = [] {
        // Right arm straight out at the aim, the left hand coming across to cup the grip, the chest
        // turned a little into it; a slow breath moves the aim by a hair.
        HumanPose p;
        p.body(HumanBone::Spine, 2, 8).body(HumanBone::Chest, 3, 10).body(HumanBone::Neck, -2, -10);
        p.arm(Side::Right, 84, 4, 10)
            .elbow(Side::Right, 6)
            .wrist(Side::Right, 4, 0)
            .shoulder(Side::Right, 4, 6);
        p.arm(Side::Left, 70, -30, 20)
            .elbow(Side::Left, 38, 30)
            .wrist(Side::Left, 6, 12)
            .shoulder(Side::Left, 2, 10);
        HumanPose q = p;
        q.body(HumanBone::Chest, 3.5f, 10).arm(Side::Right, 83, 4, 10);
        return engine::ClipBuilder("aim", 2.4f, kReferenceHipsHeight)
            .loop()
            .key(0, p)
            .key(1.2f, q)
            .only({HumanBone::Spine, HumanBone::Chest, HumanBone::Neck, HumanBone::LeftShoulder,
                   HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand,
                   HumanBone::RightShoulder, HumanBone::RightUpperArm, HumanBone::RightLowerArm,
                   HumanBone::RightHand})
            .build();
    }();
    return clip;
}

engine::ControllerPtr playerController() {
    static const engine::ControllerPtr controller = [] {
        engine::ControllerPtr c = personController();
        c->name = "player";
        // The landing's sound is raised at the touch-down, a moment into its clip; the walker only
        // plays events of clips weighing more than half, so the fade into the landing is quick
        // enough for the clip to weigh that much by then. A landing is an impact: it reads as one.
        for (auto& t : c->layer(0).state("InAir").transitions)
            if (t.destination == "Land") t.seconds(kLandingFade);
        for (auto& t : c->layer(0).state("JumpStart").transitions)
            if (t.destination == "Land") t.seconds(kLandingFade);
        // Layer 2 is left for what the hands hold (a melee weapon's own layer, later); the shooter
        // looks for its aim at index 3.
        auto& hands = c->addLayer("Hands", 0);
        hands.mask = engine::AvatarMask::arms();
        hands.addState("Empty");
        auto& aim = c->addLayer("Aim", 0);
        aim.mask = engine::AvatarMask::upperBody();
        aim.addState("Aim", aimClip());
        c->finish();
        return c;
    }();
    return controller;
}

}  // namespace content
