#pragma once
/// The phone's and the menu's small sounds: the keypad's tones, a call's ring, the chime of a
/// hidden code, the busy tone of a number nobody answers, a tap and a pop-up.
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace content::sounds {

/// One tone per digit key, "Key 0" to "Key 9".
std::vector<engine::AudioClip> keypadTones();
/// Two rings of the line, as heard by the caller.
engine::AudioClip ringing();
/// A rising three-note bell.
engine::AudioClip cheatChime();
/// Three short busy pips.
engine::AudioClip noAnswer();
/// A soft wooden tap, for buttons.
engine::AudioClip tap();
/// A light two-note bell, for pop-ups.
engine::AudioClip popUp();

}  // namespace content::sounds
