#pragma once
/// The player's footsteps on the town's dusty paving, and the landing after a jump, made with the
/// synthesiser.
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace content {

/// Four steps, each a little different, all named "footstep": one sound, never twice the same.
const std::vector<engine::AudioClip>& footstepClips();
/// A heavier thud with a scuff, named "landing".
const engine::AudioClip& landingClip();

}  // namespace content
