#pragma once
/// Inside the audio module: what a clip handle shares.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

struct AudioClip::Data {
    std::string name;
    int channels = 1;
    int sampleRate = 44100;
    std::int64_t frames = 0;
    std::vector<float> floats;
    std::vector<std::int16_t> pcm16;
    Fill fill;

    // The sound device's copy, made when the clip first plays there; `device` tells which
    // opening of the device made it, so a copy from a closed device is never touched.
    unsigned buffer = 0;
    std::uint64_t device = 0;

    ~Data();
};

namespace detail {
/// Frees a device copy of a clip if its device is still open (the audio system installs it).
extern void (*releaseClipBuffer)(std::uint64_t device, unsigned buffer);
}  // namespace detail

}  // namespace engine
