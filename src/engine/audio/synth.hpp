#pragma once
/// The synthesiser's building blocks: every sound in the game is made from these in code.
///
/// A `Signal` is mono samples at a rate. Oscillators make one, envelopes shape it, filters and
/// effects colour it, and `mixInto` lays signals over each other in time. `toClip` turns the
/// result into an `AudioClip`. Everything here is deterministic: noise takes a seed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine::synth {

/// The rate of every clip made here unless told otherwise.
inline constexpr int kSampleRate = 44100;

struct Signal {
    int rate = kSampleRate;
    std::vector<float> samples;

    Signal() = default;
    /// Silence of the given length.
    explicit Signal(float seconds, int rate = kSampleRate);
    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(rate); }
    std::size_t size() const { return samples.size(); }
    bool empty() const { return samples.empty(); }
    float& operator[](std::size_t i) { return samples[i]; }
    float operator[](std::size_t i) const { return samples[i]; }
};

// --- oscillators ------------------------------------------------------------------------------

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// One oscillator note. Square, saw and triangle are band-limited, so high notes do not alias.
struct Tone {
    Wave wave = Wave::Sine;
    float hz = 440;
    /// The pitch reached at the end (0: no sweep). A sweep moves evenly in pitch.
    float toHz = 0;
    float seconds = 0.5f;
    float amplitude = 1;
    /// Square: the share of each cycle spent high.
    float duty = 0.5f;
    /// Vibrato: its rate, and its depth in semitones.
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    /// Noise: which noise.
    std::uint32_t seed = 1;
};
Signal tone(const Tone& t, int rate = kSampleRate);
/// White noise.
Signal noise(float seconds, std::uint32_t seed = 1, float amplitude = 1, int rate = kSampleRate);

// --- envelopes --------------------------------------------------------------------------------

/// Rises over `attack`, falls to `sustain` over `decay`, holds, and dies away over the last
/// `release` seconds of the signal.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
};
void applyEnvelope(Signal& s, const Adsr& e);
/// A struck sound: a short attack, then halving every `halfLife` seconds.
void applyDecay(Signal& s, float halfLife, float attack = 0.002f);
void fadeIn(Signal& s, float seconds);
void fadeOut(Signal& s, float seconds);

// --- filters and effects ----------------------------------------------------------------------

enum class Filter { LowPass, HighPass, BandPass };
/// A resonant two-pole filter whose frequency glides from `hz` to `toHz` (0: stays) over the
/// signal. `q` near 0.7 is smooth; higher rings.
Signal filter(const Signal& s, Filter kind, float hz, float toHz = 0, float q = 0.707f);
inline Signal lowPass(const Signal& s, float hz, float q = 0.707f) {
    return filter(s, Filter::LowPass, hz, 0, q);
}
inline Signal highPass(const Signal& s, float hz, float q = 0.707f) {
    return filter(s, Filter::HighPass, hz, 0, q);
}
inline Signal bandPass(const Signal& s, float hz, float q = 1) {
    return filter(s, Filter::BandPass, hz, 0, q);
}

/// Echoes every `seconds`, each `feedback` times the last; the signal grows by the echoes' tail.
Signal delay(const Signal& s, float seconds, float feedback = 0.35f, float mix = 0.3f);
/// A room: `room` 0 (a small room) to 1 (a hall); `damping` takes the shine off the tail. The
/// signal grows by the tail.
Signal reverb(const Signal& s, float room = 0.5f, float damping = 0.4f, float mix = 0.25f);
/// Rounds off peaks above about 1, adding warmth (or, driven hard, grit).
void softClip(Signal& s, float drive = 1);

// --- mixing -----------------------------------------------------------------------------------

/// Adds `s` into `into` starting `atSeconds` in, lengthening `into` as needed.
void mixInto(Signal& into, const Signal& s, float atSeconds = 0, float gain = 1);
Signal concat(const Signal& a, const Signal& b);
void gain(Signal& s, float g);
/// Scales so the loudest sample is `peak`; silence stays silence.
void normalize(Signal& s, float peak = 0.9f);
float peakOf(const Signal& s);

// --- clips ------------------------------------------------------------------------------------

AudioClip toClip(std::string name, const Signal& mono);
/// Two signals as the left and right channels (the shorter is padded with silence).
AudioClip toClip(std::string name, const Signal& left, const Signal& right);

}  // namespace engine::synth
