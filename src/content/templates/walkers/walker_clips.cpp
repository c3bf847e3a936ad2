#include "content/templates/walkers/walker_clips.hpp"

#include <memory>

#include "content/art/person/person_body.hpp"
#include "content/art/person/person_clips.hpp"
#include "engine/anim/pose.hpp"

namespace content {

using engine::AnimationClip;
using engine::ClipPtr;
using engine::HumanBone;
using engine::HumanPose;
using engine::Quat;
using engine::Side;
using engine::Vec3;

namespace {

template <class T>
void reverseCurve(engine::Curve<T>& c, float length) {
    for (auto& k : c.keys) k.time = length - k.time;
    std::reverse(c.keys.begin(), c.keys.end());
    // The wrap from the last key to the first now starts at the clip's start: hold it there.
    if (!c.keys.empty() && c.keys.front().time > 0) {
        auto first = c.keys.back();
        first.time = 0;
        c.keys.insert(c.keys.begin(), first);
    }
}

/// A loop played in reverse, root motion and all: a walk becomes a walk backwards with the feet
/// still planted.
ClipPtr reversed(const AnimationClip& source, const char* name) {
    auto c = std::make_shared<AnimationClip>(source);
    c->name = name;
    for (auto& t : c->tracks) {
        reverseCurve(t.position, c->length);
        reverseCurve(t.rotation, c->length);
        reverseCurve(t.scale, c->length);
    }
    reverseCurve(c->rootPosition, c->length);
    // Positions along the path run back the other way.
    if (!c->rootPosition.keys.empty()) {
        const Vec3 end = c->rootPosition.keys.back().value;
        for (auto& k : c->rootPosition.keys) k.value -= end;
    }
    for (auto& e : c->events) e.time = std::fmod(c->length - e.time, c->length);
    c->finish();
    return c;
}

/// A walk turned to go sideways: the hips and legs and the path turn by `yaw` degrees while the
/// spine, chest and neck turn back, so the chest and the gaze keep facing ahead.
ClipPtr sideways(const AnimationClip& source, const char* name, float yaw) {
    auto c = std::make_shared<AnimationClip>(source);
    c->name = name;
    const Quat turn = engine::angleAxis(yaw, engine::kUp);
    struct Counter {
        HumanBone bone;
        float share;
    };
    static constexpr Counter kCounter[] = {{HumanBone::Spine, 0.35f},
                                           {HumanBone::Chest, 0.3f},
                                           {HumanBone::Neck, 0.15f},
                                           {HumanBone::Head, 0.1f}};
    for (auto& t : c->tracks) {
        if (!t.human) continue;
        if (*t.human == HumanBone::Hips) {
            for (auto& k : t.rotation.keys) k.value = turn * k.value;
            for (auto& k : t.position.keys) k.value = turn * k.value;
            continue;
        }
        for (const Counter& b : kCounter)
            if (*t.human == b.bone)
                for (auto& k : t.rotation.keys)
                    k.value = engine::angleAxis(-yaw * b.share, engine::kUp) * k.value;
    }
    for (auto& k : c->rootPosition.keys) k.value = turn * k.value;
    c->finish();
    return c;
}

/// The same clip with "Step" on every footfall.
ClipPtr withSteps(const AnimationClip& source, const char* name) {
    auto c = std::make_shared<AnimationClip>(source);
    c->name = name;
    std::vector<float> falls;
    for (const auto& e : c->events)
        if (e.functionName == "OnFootstep") falls.push_back(e.time);
    for (float t : falls) c->addEvent(t, "Step");
    c->finish();
    return c;
}

HumanPose standing() {
    HumanPose p;
    for (Side s : {Side::Left, Side::Right})
        p.arm(s, 2, 4, 6).elbow(s, 14, 10).wrist(s, -5, 6).thigh(s, 0, 2);
    p.body(HumanBone::Chest, 2).body(HumanBone::Head, -2);
    return p;
}

ClipPtr kickClip() {
    HumanPose guard = standing();
    for (Side s : {Side::Left, Side::Right}) guard.arm(s, 40, 18, 30).elbow(s, 115, 20).wrist(s, 0, 10);
    guard.body(HumanBone::Spine, 4);
    // The knee comes up first, then the foot snaps out level with the hips, the body leaning
    // back over the standing leg to balance it.
    HumanPose chamber = guard;
    chamber.hipsAt({0, -0.02f, 0}).body(HumanBone::Spine, -6).body(HumanBone::Chest, -4);
    chamber.thigh(Side::Right, 78, 4).knee(Side::Right, 105).ankle(Side::Right, 20);
    chamber.thigh(Side::Left, -4, 2).knee(Side::Left, 10);
    HumanPose strike = chamber;
    strike.body(HumanBone::Spine, -14).body(HumanBone::Chest, -6).body(HumanBone::Head, 10);
    strike.thigh(Side::Right, 84, 2).knee(Side::Right, 8).ankle(Side::Right, 25);
    strike.arm(Side::Right, 10, 30, 10).elbow(Side::Right, 70);
    return engine::ClipBuilder("kick", 0.8f, kReferenceHipsHeight)
        .key(0, standing())
        .key(0.14f, guard)
        .key(0.26f, chamber)
        .key(0.36f, strike, engine::Interpolation::Smooth, engine::Ease::OutCubic)
        .key(0.5f, chamber)
        .key(0.8f, standing())
        .build();
}

}  // namespace

const WalkerClips& walkerClips() {
    static const WalkerClips clips = [] {
        const PersonClips& person = personClips();
        WalkerClips w;
        w.walkBack = reversed(*person.walk, "walk back");
        // Legs turned most of the way round; the root's path goes that way too.
        w.strafeRight = sideways(*person.walk, "strafe right", 75);
        w.strafeLeft = sideways(*person.walk, "strafe left", -75);
        w.kick = kickClip();
        w.walkSteps = withSteps(*person.walk, "walk");
        w.runSteps = withSteps(*person.run, "run");
        return w;
    }();
    return clips;
}

}  // namespace content
