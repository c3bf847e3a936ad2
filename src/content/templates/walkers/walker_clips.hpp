#pragma once
/// The clips the other walkers need beyond the person's own: the walk backwards and sideways
/// (root motion, feet planted), a front kick, and the walk and run raising "Step" on each
/// footfall as well as the person's own footstep event.
#include "engine/anim/clip.hpp"

namespace content {

struct WalkerClips {
    /// The person's walk played backwards: the same stride, stepping back.
    engine::ClipPtr walkBack;
    /// Side steps: the legs walk across while the chest keeps facing ahead.
    engine::ClipPtr strafeLeft, strafeRight;
    /// A right-footed front kick from standing, back to standing (0.8 s).
    engine::ClipPtr kick;
    /// The person's walk and run with "Step" on every footfall.
    engine::ClipPtr walkSteps, runSteps;
};

/// Built once on first use.
const WalkerClips& walkerClips();

}  // namespace content
