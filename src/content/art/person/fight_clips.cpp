/*
 * Builds short full-body animation clips in code and hands them out as one shared set. A builder
 * shapes a few HumanPose values, changing only the joints that matter, and strings them on a
 * ClipBuilder at times in seconds; the three deaths pass their poses through fall(), which gives
 * them common timing. fightClips() runs the builders on its first call and keeps the results until
 * the program ends. impactTime() finds a blow by comparing the clip with that set, so it answers
 * for clips taken from there and not for look-alikes built elsewhere.
 */
#include "content/art/person/fight_clips.hpp"

#include "content/art/person/person_body.hpp"
#include "engine/anim/pose.hpp"

namespace content {

using engine::ClipBuilder;
using engine::ClipPtr;
using engine::HumanPose;
using engine::Side;

namespace {

// Seconds from the start of a clip, used both as the key time of the landing pose and as the
// answer of impactTime(), so the two cannot drift apart. Each value must stay between its
// neighbouring keys: punch within 0.16 to 0.48, strike 0.25 to 0.6, shove 0.18 to 0.45, jab 0 to
// 0.5, hook 0.2 to 0.5.
constexpr float kPunchImpact = 0.3f, kStrikeImpact = 0.42f, kShoveImpact = 0.3f, kJabImpact = 0.16f,
                kHookImpact = 0.32f;

/// Standing easy, arms loose: where every clip here starts and ends.
HumanPose standing() {
    HumanPose p;
    for (Side s : {Side::Left, Side::Right})
        p.arm(s, 2, 4, 6).elbow(s, 14, 10).wrist(s, -5, 6).thigh(s, 0, 2);
    p.body(HumanBone::Chest, 2).body(HumanBone::Head, -2);
    return p;
}

/// Fists up, weight low, left foot forward.
HumanPose guard() {
    // Joints not named below, such as the chest, keep their values from standing(), so a change
    // there also shows in the punch, the jab and the hook.
    HumanPose p = standing();
    // The head's second angle is the opposite of the spine's, 10 against -10, to undo the turn of
    // the torso. jabClip() keeps the same balance with 20 against -20.
    p.hipsAt({0, -0.04f, 0}).body(HumanBone::Spine, 8, -10).body(HumanBone::Head, -6, 10);
    p.thigh(Side::Left, 14, 4)
        .knee(Side::Left, 16)
        .thigh(Side::Right, -10, 4)
        .knee(Side::Right, 14)
        .ankle(Side::Right, 8);
    for (Side s : {Side::Left, Side::Right}) p.arm(s, 40, 18, 30).elbow(s, 115, 20).wrist(s, 0, 10);
    return p;
}

ClipPtr flinchClip() {
    HumanPose hit = standing();
    hit.hipsAt({0, -0.03f, -0.05f})
        .body(HumanBone::Spine, -10, 6, 4)
        .body(HumanBone::Chest, -8)
        .body(HumanBone::Head, -16, -12);
    for (Side s : {Side::Left, Side::Right}) hit.arm(s, 55, 25, 40).elbow(s, 110, 20).wrist(s, 20);
    hit.thigh(Side::Right, -14).knee(Side::Right, 18).thigh(Side::Left, 8).knee(Side::Left, 12);
    // Copied from the hit pose, so the raised arms and bent legs stay as they are and only the
    // trunk folds: the spine goes from -10 to 12 and the head from -16 to 8.
    HumanPose hunch = hit;
    hunch.body(HumanBone::Spine, 12, 4).body(HumanBone::Head, 8, -6);
    return ClipBuilder("flinch", 0.45f, kReferenceHipsHeight)
        .key(0, standing())
        .key(0.08f, hit, engine::Interpolation::Smooth, engine::Ease::OutCubic)
        .key(0.22f, hunch)
        .key(0.45f, standing())
        .build();
}

ClipPtr punchClip() {
    // The force comes from the trunk: the spine's second angle swings from -30 here to 28 on
    // landing, and the chest's from -12 to 14, while the right elbow opens from 110 to 8. Both
    // poses start from a fresh guard(), so nothing set for the wind-up leaks into the landing.
    HumanPose wind = guard();
    wind.body(HumanBone::Spine, 4, -30).body(HumanBone::Chest, 2, -12);
    wind.arm(Side::Right, -10, 30, 10).elbow(Side::Right, 110);
    HumanPose land = guard();
    land.hipsAt({0, -0.05f, 0.08f})
        .body(HumanBone::Spine, 14, 28)
        .body(HumanBone::Chest, 4, 14)
        .body(HumanBone::Head, -10, -24);
    land.arm(Side::Right, 88, 6, -10).elbow(Side::Right, 8).wrist(Side::Right, 0);
    land.thigh(Side::Left, 26).knee(Side::Left, 28);
    return ClipBuilder("punch", 0.75f, kReferenceHipsHeight)
        .key(0, standing())
        .key(0.16f, wind)
        .key(kPunchImpact, land, engine::Interpolation::Smooth, engine::Ease::OutCubic)
        .key(0.48f, guard())
        .key(0.75f, standing())
        .build();
}

/// Keys of a fall: a buckle, then the body down on the ground in `lying`.
ClipPtr fall(const char* name, const HumanPose& buckle, const HumanPose& lying) {
    HumanPose settle = lying;
    settle.body(HumanBone::Head, lying[HumanBone::Head].x * -1 + 4);
    // The buckle is reached at 0.3 s and the ground at 0.75 s. Repeating the same lying pose at
    // 1.1 and 1.6 s keeps the body still to the end; with no key back to standing, the last frame
    // is the corpse's resting pose.
    return ClipBuilder(name, 1.6f, kReferenceHipsHeight)
        .key(0, standing())
        .key(0.3f, buckle, engine::Interpolation::Smooth, engine::Ease::OutCubic)
        .key(0.75f, lying, engine::Interpolation::Smooth, engine::Ease::InCubic)
        .key(1.1f, lying)
        .key(1.6f, lying)
        .build();
}

ClipPtr dieBackClip() {
    HumanPose buckle = standing();
    buckle.hipsAt({0, -0.22f, -0.12f}).body(HumanBone::Spine, -18).body(HumanBone::Head, -25);
    for (Side s : {Side::Left, Side::Right}) buckle.thigh(s, 30).knee(s, 55).arm(s, 60, 45).elbow(s, 40);
    // Starts from a default pose rather than standing(), so the stance's small arm, wrist and leg
    // angles do not carry over into the body on the ground.
    HumanPose lying;
    // Turning the hips by nearly a right angle lays the whole body down, since the other bones
    // follow them. The drop of 0.78 has to go with that turn, or the body would lie in the air at
    // hip height.
    lying.hipsAt({0, -0.78f, -0.75f}).body(HumanBone::Hips, -88).body(HumanBone::Head, 6, 25);
    lying.arm(Side::Left, 40, 80).elbow(Side::Left, 30).arm(Side::Right, 20, 60).elbow(Side::Right, 50);
    lying.thigh(Side::Left, 10, 10)
        .knee(Side::Left, 25)
        .thigh(Side::Right, 0, 6)
        .ankle(Side::Left, 30)
        .ankle(Side::Right, 40);
    return fall("die back", buckle, lying);
}

ClipPtr dieForwardClip() {
    HumanPose buckle = standing();
    buckle.hipsAt({0, -0.3f, 0.1f}).body(HumanBone::Spine, 30).body(HumanBone::Head, 10);
    for (Side s : {Side::Left, Side::Right}) buckle.thigh(s, 50).knee(s, 90).arm(s, 50, 20).elbow(s, 30);
    HumanPose lying;
    // The sign of the first hips angle decides which way the body topples, and the hips' shift
    // must agree with it: 86 with +0.7 here, -88 with -0.75 in dieBackClip().
    lying.hipsAt({0, -0.76f, 0.7f}).body(HumanBone::Hips, 86).body(HumanBone::Head, -30, -70);
    lying.arm(Side::Left, 150, 20).elbow(Side::Left, 40).arm(Side::Right, -10, 15).elbow(Side::Right, 10);
    lying.thigh(Side::Left, 15, 8)
        .knee(Side::Left, 40)
        .thigh(Side::Right, 0, 4)
        .ankle(Side::Left, 50)
        .ankle(Side::Right, 50);
    return fall("die forward", buckle, lying);
}

ClipPtr dieSideClip() {
    HumanPose buckle = standing();
    buckle.hipsAt({0.05f, -0.35f, 0}).body(HumanBone::Spine, 20, 0, 15).body(HumanBone::Head, 15, 0, 10);
    for (Side s : {Side::Left, Side::Right}) buckle.thigh(s, 60).knee(s, 110).arm(s, 20, 10).elbow(s, 30);
    HumanPose lying;
    // The sideways fall uses the third hips angle, 84, and shifts along x instead of z. The buckle
    // already leans that way, with 0.05 in x and a spine roll of 15, so the body does not change
    // direction on the way down.
    lying.hipsAt({0.45f, -0.72f, 0.05f})
        .body(HumanBone::Hips, 10, 0, 84)
        .body(HumanBone::Spine, 15)
        .body(HumanBone::Head, 10, 0, -20);
    for (Side s : {Side::Left, Side::Right}) lying.thigh(s, 55, 4).knee(s, 80);
    lying.arm(Side::Left, 60, 10).elbow(Side::Left, 70).arm(Side::Right, 80, -10).elbow(Side::Right, 20);
    return fall("die side", buckle, lying);
}

ClipPtr strikeClip() {
    HumanPose raise = standing();
    raise.body(HumanBone::Spine, -6, -14).body(HumanBone::Head, -4, 10);
    raise.arm(Side::Right, 165, 10, 0).elbow(Side::Right, 70).wrist(Side::Right, 25);
    raise.arm(Side::Left, 30, 20).elbow(Side::Left, 60);
    raise.thigh(Side::Left, 12).knee(Side::Left, 10);
    HumanPose down = standing();
    down.hipsAt({0, -0.07f, 0.1f}).body(HumanBone::Spine, 20, 12).body(HumanBone::Head, -16, -8);
    down.arm(Side::Right, 40, 8, 10).elbow(Side::Right, 15).wrist(Side::Right, -20);
    down.arm(Side::Left, 10, 25).elbow(Side::Left, 40);
    down.thigh(Side::Left, 30).knee(Side::Left, 34).thigh(Side::Right, -12).knee(Side::Right, 10);
    // The down pose is keyed twice, at the impact and at 0.6 s, so the arm rests at the end of the
    // blow for 0.18 s before it recovers. Moving the impact later shortens that rest.
    return ClipBuilder("strike", 0.9f, kReferenceHipsHeight)
        .key(0, standing())
        .key(0.25f, raise)
        .key(kStrikeImpact, down, engine::Interpolation::Smooth, engine::Ease::InCubic)
        .key(0.6f, down)
        .key(0.9f, standing())
        .build();
}

ClipPtr shoveClip() {
    // The hips first go back to -0.04 and then forward to 0.14, so body weight travels 0.18 behind
    // the hands while both elbows open from 110 to 12.
    HumanPose gather = standing();
    gather.body(HumanBone::Spine, 4).hipsAt({0, -0.04f, -0.04f});
    for (Side s : {Side::Left, Side::Right}) gather.arm(s, 30, 20, 20).elbow(s, 110).wrist(s, 40);
    HumanPose push = standing();
    push.hipsAt({0, -0.06f, 0.14f}).body(HumanBone::Spine, 16).body(HumanBone::Head, -12);
    for (Side s : {Side::Left, Side::Right}) push.arm(s, 80, 12, 10).elbow(s, 12).wrist(s, 55);
    push.thigh(Side::Right, 32).knee(Side::Right, 30).thigh(Side::Left, -12).knee(Side::Left, 8);
    return ClipBuilder("shove", 0.7f, kReferenceHipsHeight)
        .key(0, standing())
        .key(0.18f, gather)
        .key(kShoveImpact, push, engine::Interpolation::Smooth, engine::Ease::OutCubic)
        .key(0.45f, push)
        .key(0.7f, standing())
        .build();
}

// There is no wind-up key: the fist leaves the guard at once and lands at 0.16 s. Starting and
// ending in guard() rather than standing() lets it join up with the hook without the fists
// dropping.
ClipPtr jabClip() {
    HumanPose out = guard();
    out.body(HumanBone::Spine, 10, -20).body(HumanBone::Head, -8, 20);
    out.arm(Side::Left, 86, 4, -20).elbow(Side::Left, 6).wrist(Side::Left, 0);
    out.thigh(Side::Left, 22).knee(Side::Left, 22);
    return ClipBuilder("jab", 0.5f, kReferenceHipsHeight)
        .key(0, guard())
        .key(kJabImpact, out, engine::Interpolation::Smooth, engine::Ease::OutCubic)
        .key(0.5f, guard())
        .build();
}

ClipPtr hookClip() {
    HumanPose load = guard();
    load.body(HumanBone::Spine, 6, -34).body(HumanBone::Chest, 0, -10).hipsAt({0, -0.07f, 0});
    load.arm(Side::Right, 30, 60, 20).elbow(Side::Right, 95);
    HumanPose land = guard();
    land.body(HumanBone::Spine, 12, 36)
        .body(HumanBone::Chest, 4, 14)
        .body(HumanBone::Head, -6, -30)
        .hipsAt({0, -0.06f, 0.06f});
    // The elbow stays bent, 95 in the load and 80 here, so the fist travels with the turning
    // trunk, whose spine angle sweeps 70, from -34 to 36.
    land.arm(Side::Right, 80, 30, -40).elbow(Side::Right, 80).wrist(Side::Right, 0, -10);
    land.thigh(Side::Right, -4, 6, 20).knee(Side::Right, 20).ankle(Side::Right, 20);
    return ClipBuilder("hook", 0.8f, kReferenceHipsHeight)
        .key(0, guard())
        .key(0.2f, load)
        .key(kHookImpact, land, engine::Interpolation::Smooth, engine::Ease::OutCubic)
        .key(0.5f, land)
        .key(0.8f, guard())
        .build();
}

ClipPtr hoverClip() {
    HumanPose up;
    up.hipsAt({0, 0.22f, 0}).body(HumanBone::Spine, 12).body(HumanBone::Head, 8);
    for (Side s : {Side::Left, Side::Right}) {
        up.arm(s, 75, 12, 20).elbow(s, 20).wrist(s, -30, 0);
        up.thigh(s, -6).knee(s, 35).ankle(s, 55);
    }
    // Only the differences are set on this copy: the hips sink from 0.22 to 0.14, a bob of 0.08,
    // and the arms and knees go uneven so the two sides do not move in step.
    HumanPose down = up;
    down.hipsAt({0, 0.14f, 0})
        .body(HumanBone::Head, 14, 6)
        .arm(Side::Left, 68, 14, 20)
        .arm(Side::Right, 82, 10, 20);
    down.knee(Side::Left, 45).knee(Side::Right, 28);
    // No key stands at 2.4 s; the rise from the low pose at 1.2 s back to the first one is left to
    // the loop.
    return ClipBuilder("hover", 2.4f, kReferenceHipsHeight).loop().key(0, up).key(1.2f, down).build();
}

}  // namespace

const FightClips& fightClips() {
    // A function-local static is initialised once, even if several threads arrive together, and
    // the returned reference stays valid until the program shuts down. A clip added to FightClips
    // must be assigned in this lambda too, or its field stays as default construction leaves it.
    static const FightClips clips = [] {
        FightClips c;
        c.flinch = flinchClip();
        c.punch = punchClip();
        c.dieBack = dieBackClip();
        c.dieForward = dieForwardClip();
        c.dieSide = dieSideClip();
        c.strike = strikeClip();
        c.shove = shoveClip();
        c.jab = jabClip();
        c.hook = hookClip();
        c.hover = hoverClip();
        return c;
    }();
    return clips;
}

float impactTime(const engine::ClipPtr& clip) {
    const FightClips& c = fightClips();
    if (clip == c.punch) return kPunchImpact;
    if (clip == c.strike) return kStrikeImpact;
    if (clip == c.shove) return kShoveImpact;
    if (clip == c.jab) return kJabImpact;
    if (clip == c.hook) return kHookImpact;
    // Clips without a blow, such as the flinch, the falls and the hover, end up here, so 0 means
    // "no impact known" and not a hit on the first frame. A new hit clip needs its own line above.
    return 0;
}

}  // namespace content
