#pragma once
/// What a component receives in `onAnimationEvent`: the function a clip names at a time, its
/// arguments, and how strongly the clip was playing.
#include <any>
#include <string>

#include "engine/anim/clip.hpp"

namespace engine {

struct AnimationEvent {
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    /// A record the clip carries for the receiver (read it with `std::any_cast`).
    std::any objectParameter;
    /// The event's time in its clip, seconds.
    float time = 0;
    /// The clip that raised it.
    ClipPtr clip;
    /// The clip's weight in its layer when the event passed (a footstep of a clip fading out
    /// weighs little).
    float weight = 1;
    /// The layer that played it.
    int layer = 0;
    /// Its state's name hashes, time and length.
    int stateShortNameHash = 0;
    int stateFullPathHash = 0;
    float stateNormalizedTime = 0;
    bool is(std::string_view name) const { return functionName == name; }
};

}  // namespace engine
