#pragma once
/// Inside the audio module: a source's voices, the part of a sound that the system advances and
/// hands to the device.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine::detail {

/// One clip playing: a source's clip, one of its one-shots, or a clip at a point.
struct Voice {
    AudioClip clip;
    /// Play position in frames of the clip.
    double frame = 0;
    float volumeScale = 1;
    bool oneShot = false;
    bool paused = false;
    bool finished = false;

    // The device's side; 0 while the voice is not heard.
    unsigned al = 0;
    unsigned stream[4]{};
    /// The device position must be set from `frame` before it plays on.
    bool seek = true;
    std::int64_t streamNext = 0;

    /// Moves on by real seconds at a pitch; false when a clip that does not loop has ended.
    bool advance(double seconds, float pitch, bool looping);
};

struct SourceState {
    AudioClip clip;
    /// Where the clip will start when no voice plays it.
    double position = 0;
    /// Set by a seek, so a play right after it starts there rather than over.
    bool positionSet = false;
    std::vector<Voice> voices;

    Voice* main();
    const Voice* main() const;
};

/// Pitch as the device can play it.
inline float playablePitch(float p) { return !(p >= 0.05f) ? 0.05f : (p > 4.0f ? 4.0f : p); }

}  // namespace engine::detail
