#pragma once
/// The game's music: the menu's theme and the two radio stations' songs, each a real tune of a
/// melody over a drone and a hand drum, made in code and streamed a cycle of the drum at a time.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace content::tunes {

/// The lead voice of a piece.
enum class Lead { Sitar, Flute, Harmonium, Santoor };

/// A piece: cycles of a drum pattern, with one melody phrase of swaras over each cycle.
struct Piece {
    std::string name;
    /// The tonic and the tempo.
    float saHz = 220;
    float bpm = 96;
    /// Beats in one cycle of the drum (16 teental, 8 keherwa, 6 dadra).
    int beatsPerCycle = 16;
    /// Phrases of swaras with their beats ("Sa:1 Re:0.5 Ga:0.5 ..."), one cycle each, played in
    /// turn; a phrase of "-" rests.
    std::vector<std::string> melody;
    /// A second voice an octave or so below, one phrase per cycle (may be empty).
    std::vector<std::string> bass;
    /// One cycle of hand-drum strokes, and the variation played on every fourth cycle.
    std::string drum;
    std::string drumFill;
    int drumStepsPerBeat = 1;
    Lead lead = Lead::Sitar;
    /// How long it is, and how many cycles of drone and drum lead into the melody.
    int cycles = 16;
    int introCycles = 1;
    float leadGain = 0.5f;
    float bassGain = 0.3f;
    float droneGain = 0.22f;
    float drumGain = 0.45f;
};

/// The piece as a clip, made a cycle at a time while it plays.
engine::AudioClip compose(const Piece& piece);
/// Seconds one cycle of the piece lasts.
float cycleSeconds(const Piece& piece);

/// The menu's theme: a bright evening raga on sitar and flute over teental. It loops.
engine::AudioClip menuTheme();
/// The two radio stations' songs: VantX plays the town's pop on harmonium and santoor, DeshFM
/// folk songs on the bamboo flute.
std::vector<engine::AudioClip> vantxSongs();
std::vector<engine::AudioClip> deshSongs();

}  // namespace content::tunes
