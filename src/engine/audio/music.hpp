#pragma once
/// Music on top of the synthesiser: notes by name, tempo, phrases played on instruments, a
/// drone, hand-drum patterns, keypad tones, a seamless engine loop, and long pieces streamed in
/// blocks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/synth.hpp"

namespace engine::synth {

/// The pitch of a note name: "A4" is 440 Hz, "C#3", "Bb2", "F##5" (sharps '#', flats 'b').
/// Throws std::invalid_argument for anything else.
float noteHz(std::string_view name);
/// The pitch of a swara over a tonic Sa: "Sa", "re" (komal), "Re", "ga", "Ga", "Ma", "ma"
/// (tivra), "Pa", "dha", "Dha", "ni", "Ni"; a trailing ' (or more) goes an octave up, a leading
/// '.' an octave down ("Sa'", ".Ni"). Throws std::invalid_argument for anything else.
float swaraHz(std::string_view swara, float saHz);
/// A pitch moved by semitones.
float transpose(float hz, float semitones);

struct Tempo {
    float bpm = 90;
    float beats(float n) const { return n * 60.0f / bpm; }
};

/// Makes one note: its pitch and how long it sounds.
using Instrument = std::function<Signal(float hz, float seconds)>;

struct PhraseOptions {
    /// Each note sounds for this many times its written length (more than 1 lets notes ring
    /// into the next).
    float legato = 1.2f;
    /// With a tonic, tokens may be swaras ("Sa Re Ga").
    float saHz = 0;
    float gain = 1;
};
/// Plays written notes on an instrument: "C4:1 E4:0.5 -:0.5 G4/B4:2" is note:beats, '-' a rest,
/// '/' a chord; a token without ":beats" lasts one beat. Throws std::invalid_argument on a bad
/// token, naming it.
Signal phrase(std::string_view notes, Tempo tempo, const Instrument& instrument,
              const PhraseOptions& options = {});

// --- instruments ------------------------------------------------------------------------------

/// A plucked string (sitar, santoor, guitar): bright at first, mellowing as it rings.
Signal pluck(float hz, float seconds, float brightness = 0.5f, std::uint32_t seed = 1);
/// A reed organ (harmonium): a steady, slightly nasal tone with a gentle swell.
Signal reed(float hz, float seconds);
/// A bamboo flute (bansuri): breathy, with a slow vibrato.
Signal flute(float hz, float seconds);
/// A struck bell: a cash register's ding, a temple bell, a phone's chime.
Signal bell(float hz, float seconds);

/// The ever-present drone of South-Asian music: a four-string cycle (Pa, Sa, Sa, low Sa) over
/// tonic `saHz`, buzzing and overlapping, repeated for `seconds`.
Signal drone(float saHz, float seconds, float cycleSeconds = 3.2f);

/// Hand-drum strokes, one per step: bayan (bass) "ge", "ghe"; dayan (treble) "na", "ta", "tin",
/// "tun"; both "dha", "dhin"; closed slaps "ke", "ka", "kat", "te", "ti"; "-" a rest; "|" is a
/// bar line and takes no time. `stepsPerBeat` 2 plays eighth notes. `tuneHz` is the dayan's
/// pitch. Throws std::invalid_argument on an unknown stroke, naming it.
Signal handDrum(std::string_view strokes, Tempo tempo, float tuneHz = 330, int stepsPerBeat = 2,
                std::uint32_t seed = 1);

/// A telephone keypad tone: '0'-'9', '*', '#'. Throws std::invalid_argument for other keys.
Signal keypadTone(char key, float seconds = 0.15f);

/// A loop of an engine turning over `firingHz` times a second, which repeats without a seam;
/// play it looping and move the source's pitch and volume with the throttle.
Signal engineLoop(float firingHz = 28, float seconds = 1, std::uint32_t seed = 1);

/// A long mono clip made `blockSeconds` at a time as it plays: `render(i)` makes block i (the
/// same every time it is asked; anything past `blockSeconds` rings on into the next block).
/// Radio stations and menu music that would be too big to hold whole.
AudioClip streamedBlocks(std::string name, int blocks, float blockSeconds,
                         std::function<Signal(int block)> render, int rate = kSampleRate);

}  // namespace engine::synth
