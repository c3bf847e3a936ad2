#pragma once
/// The voices of the townspeople in trouble, and the ghost's cries. Made once, on first use.
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace content {

struct PeopleSounds {
    /// Short grunts of pain, a man's and a woman's set.
    std::vector<engine::AudioClip> hurtMan, hurtWoman;
    /// A falling cry.
    engine::AudioClip dieMan, dieWoman;
    /// The ghost: a long rising wail first, then moans and sobs.
    std::vector<engine::AudioClip> ghostCries;
};

const PeopleSounds& peopleSounds();

}  // namespace content
