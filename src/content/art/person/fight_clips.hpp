#pragma once
/// The townspeople's clips for trouble: flinching, punching, falling dead three ways, the
/// police's two strikes, the fighters' jab and hook, and the ghost's hover. Posed on the
/// reference body like the walking clips, so they fit any person.
///
/// The hits carry no events: whoever plays a clip adds the one its receiver listens for, at the
/// clip's `impact` time.
#include "engine/anim/clip.hpp"

namespace content {

struct FightClips {
    /// A recoil from a blow, back to standing (0.45 s).
    engine::ClipPtr flinch;
    /// A townsman's wild right-handed punch.
    engine::ClipPtr punch;
    /// Dropping dead: backwards, face down, and sideways with the knees giving. Each ends lying
    /// still on the ground.
    engine::ClipPtr dieBack, dieForward, dieSide;
    /// An officer's overhead baton blow, and a two-handed shove.
    engine::ClipPtr strike, shove;
    /// A fighter's quick left jab and heavy right hook.
    engine::ClipPtr jab, hook;
    /// Floating a hand's breadth off the ground, arms reaching (a loop).
    engine::ClipPtr hover;
};

/// Built once on first use.
const FightClips& fightClips();

/// Seconds into a hit clip at which the blow lands.
float impactTime(const engine::ClipPtr& clip);

}  // namespace content
