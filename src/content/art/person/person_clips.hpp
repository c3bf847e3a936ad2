#pragma once
/// The person's clips and the standard controller that plays them.
///
/// Gaits are solved from foot paths: each foot is planted for its stance and rolls heel to toe,
/// so the stride matches the root motion and feet never slide at the clip's own speed. Every
/// clip is posed on the reference body and fits any person by its hips height.
///
/// Footsteps raise "OnFootstep" (int: 0 left, 1 right); landings raise "OnLand".
#include "engine/anim/controller.hpp"

namespace content {

struct PersonClips {
    engine::ClipPtr idle;
    /// Loops whose root motion is their speed (metres per second at the reference body).
    engine::ClipPtr walk, run;
    engine::ClipPtr jumpStart, jumpAir, jumpLand;
    engine::ClipPtr fall;
    /// Both arms holding a box in front (an upper-body layer).
    engine::ClipPtr carry;
    /// On a chair or bench whose seat is 0.46 m above the feet (reference body).
    engine::ClipPtr sit;
    /// Astride a motorbike or the rickshaw's saddle, 0.78 m above the footrests, hands on the bars.
    engine::ClipPtr ride;
    /// In a car seat 0.42 m above its floor, hands on the wheel.
    engine::ClipPtr drive;
};

/// Built once on first use.
const PersonClips& personClips();

/// Walking speed of the walk clip and running speed of the run clip, metres per second at the
/// reference body (a taller person goes proportionally faster at the same cadence).
float personWalkSpeed();
float personRunSpeed();

/// A controller for walkers: a blend of idle, walk and run by the float "Speed" (metres per
/// second), scaled by "MotionSpeed"; jump, air and landing by "Jump", "Grounded" and
/// "FreeFall"; the carrying layer by the bool "PickingBox"; and "Sit", "Ride", "Drive" bools.
engine::ControllerPtr personController();

}  // namespace content
