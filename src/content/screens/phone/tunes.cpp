#include "content/screens/phone/tunes.hpp"

#include <cmath>

#include "engine/audio/music.hpp"
#include "engine/audio/synth.hpp"

namespace content::tunes {

namespace synth = engine::synth;

namespace {

synth::Instrument instrument(Lead lead, std::uint32_t seed) {
    switch (lead) {
        case Lead::Sitar:
            return [seed](float hz, float s) {
                // A bright pluck with the buzz of its curved bridge, and a softer octave under it.
                synth::Signal out = synth::pluck(hz, s + 0.6f, 0.75f, seed);
                synth::softClip(out, 1.6f);
                synth::mixInto(out, synth::pluck(hz * 0.5f, s + 0.6f, 0.4f, seed + 7), 0, 0.25f);
                return synth::lowPass(out, 5200);
            };
        case Lead::Santoor:
            return [seed](float hz, float s) {
                // Two strings per note, a hair apart, struck with a light hammer.
                synth::Signal out = synth::pluck(hz, s + 0.8f, 0.95f, seed);
                synth::mixInto(out, synth::pluck(synth::transpose(hz, 0.08f), s + 0.8f, 0.9f, seed + 3),
                               0.004f, 0.8f);
                return out;
            };
        case Lead::Flute:
            return [](float hz, float s) { return synth::flute(hz, s); };
        case Lead::Harmonium:
            return [](float hz, float s) { return synth::reed(hz, s); };
    }
    return [](float hz, float s) { return synth::flute(hz, s); };
}

/// The four strings of the drone, plucked once a cycle; each rings on past the cycle's end so
/// cycles join without a seam.
synth::Signal tanpura(float saHz, float seconds, std::uint32_t seed) {
    synth::Signal out(seconds);
    const float strings[] = {saHz * 0.75f, saHz, saHz, saHz * 0.5f};
    for (int half = 0; half < 2; ++half)
        for (int s = 0; s < 4; ++s) {
            const float at = seconds * (0.5f * static_cast<float>(half) + 0.125f * static_cast<float>(s));
            synth::Signal string = synth::pluck(strings[s], seconds * 0.9f, 0.7f,
                                                seed + static_cast<std::uint32_t>(half * 4 + s));
            synth::softClip(string, 2.5f);
            synth::mixInto(out, synth::lowPass(string, 3200), at, 0.3f);
        }
    return out;
}

synth::Signal cycle(const Piece& p, int i) {
    const synth::Tempo tempo{p.bpm};
    const float seconds = cycleSeconds(p);
    const auto seed = static_cast<std::uint32_t>(i * 31 + 5);
    synth::Signal out = tanpura(p.saHz * 0.5f, seconds, seed);
    synth::gain(out, p.droneGain / 0.3f);

    // The drum comes in half way through the introduction, and fills every fourth cycle.
    if (i >= p.introCycles / 2) {
        const bool fill = !p.drumFill.empty() && i % 4 == 3;
        synth::Signal drum =
            synth::handDrum(fill ? p.drumFill : p.drum, tempo, p.saHz, p.drumStepsPerBeat, seed + 101);
        synth::mixInto(out, drum, 0, p.drumGain);
    }
    if (i >= p.introCycles && !p.melody.empty()) {
        const int line = i - p.introCycles;
        const auto& notes = p.melody[static_cast<std::size_t>(line) % p.melody.size()];
        // Every other round of the melody an octave up, so the song climbs and settles.
        const bool high = (line / static_cast<int>(p.melody.size())) % 2 == 1;
        synth::PhraseOptions lead;
        lead.saHz = high ? p.saHz * 2 : p.saHz;
        lead.legato = p.lead == Lead::Flute || p.lead == Lead::Harmonium ? 1.05f : 1.6f;
        lead.gain = high ? p.leadGain * 0.8f : p.leadGain;
        if (notes != "-") synth::mixInto(out, synth::phrase(notes, tempo, instrument(p.lead, seed), lead));
        if (!p.bass.empty()) {
            synth::PhraseOptions bass;
            bass.saHz = p.saHz * 0.5f;
            bass.legato = 1.1f;
            bass.gain = p.bassGain;
            const auto& low = p.bass[static_cast<std::size_t>(line) % p.bass.size()];
            synth::mixInto(out, synth::phrase(low, tempo, instrument(Lead::Harmonium, seed), bass));
        }
    }
    out = synth::reverb(out, 0.45f, 0.5f, 0.18f);
    synth::softClip(out, 1.1f);
    synth::gain(out, 0.8f);
    return out;
}

}  // namespace

float cycleSeconds(const Piece& p) { return static_cast<float>(p.beatsPerCycle) * 60.0f / p.bpm; }

engine::AudioClip compose(const Piece& piece) {
    return synth::streamedBlocks(piece.name, piece.cycles, cycleSeconds(piece),
                                 [piece](int i) { return cycle(piece, i); });
}

// --- the pieces --------------------------------------------------------------------------------

namespace {
const char* kTeental =
    "dha - dhin - dhin - dha - | dha - dhin - dhin - dha - | dha - tin - tin - ta - | ta - dhin - dhin - dha "
    "-";
const char* kTeentalFill =
    "dha - dhin - dhin - dha - | dha - dhin - dhin - dha - | dha te te ka dha te te ka | dha - ti ta dha - "
    "dha -";
const char* kKeherwa = "dha - ge na ti na ka - | na - ka - dhin - na -";
const char* kKeherwaFill = "dha ge na ti na ka dhin na | dha te te ka dha - dha -";
const char* kDadra = "dha - dhin - na - | dha - tin - na -";
const char* kDadraFill = "dha dhin na dha tin na | dha te te dha - -";
}  // namespace

engine::AudioClip menuTheme() {
    Piece p;
    p.name = "Menu Theme";
    p.saHz = 261.63f;
    p.bpm = 100;
    p.beatsPerCycle = 16;
    p.lead = Lead::Sitar;
    // Raag Bhupali: Sa Re Ga Pa Dha, the five notes of a festive evening.
    p.melody = {"Sa:1 Re:1 Ga:2 Pa:1 Ga:1 Re:2 Sa:1 Re:1 Ga:1 Pa:1 Dha:2 Pa:2",
                "Ga:1 Pa:1 Dha:2 Sa':2 Dha:1 Pa:1 Ga:2 Re:1 Ga:1 Pa:2 -:2",
                "Sa':1 Re':1 Sa':1 Dha:1 Pa:2 Ga:1 Pa:1 Dha:1 Pa:1 Ga:1 Re:1 Sa:2 -:2",
                "Ga:0.5 Re:0.5 Ga:1 Pa:2 Dha:1 Sa':1 Dha:1 Pa:1 Ga:2 Re:0.5 Sa:0.5 Re:1 Sa:4"};
    p.bass = {"Sa:8 Pa:8", "Ga:8 Pa:8", "Dha:8 Pa:8", "Re:8 Sa:8"};
    p.drum = kTeental;
    p.drumFill = kTeentalFill;
    p.cycles = 18;
    p.introCycles = 2;
    p.leadGain = 0.55f;
    p.bassGain = 0.16f;
    return compose(p);
}

std::vector<engine::AudioClip> vantxSongs() {
    std::vector<engine::AudioClip> songs;
    Piece a;
    a.name = "VantX: Rickshaw Raja";
    a.saHz = 293.66f;
    a.bpm = 116;
    a.beatsPerCycle = 8;
    a.drumStepsPerBeat = 2;
    a.lead = Lead::Santoor;
    a.melody = {"Sa:0.5 Ga:0.5 Pa:1 Pa:1 Dha:0.5 Pa:0.5 Ma:1 Ga:1 Re:1 Sa:1",
                "Re:0.5 Ma:0.5 Dha:1 Dha:1 Ni:0.5 Dha:0.5 Pa:1 Ma:1 Ga:1 Re:1",
                "Ga:1 Pa:0.5 Dha:0.5 Ni:1 Sa':1 Ni:0.5 Dha:0.5 Pa:1 Dha:1 Pa:1",
                "Ma:1 Ga:0.5 Re:0.5 Ga:1 Ma:0.5 Ga:0.5 Re:1 Sa:2 -:1"};
    a.bass = {"Sa:2 Sa:1 Pa:1 Sa:2 Pa:2", "Ma:2 Ma:1 Sa':1 Ma:2 Sa':2", "Pa:2 Pa:1 Re':1 Pa:2 Re':2",
              "Sa:2 Pa:2 Sa:4"};
    a.drum = kKeherwa;
    a.drumFill = kKeherwaFill;
    a.cycles = 56;
    a.introCycles = 2;
    songs.push_back(compose(a));

    Piece b = a;
    b.name = "VantX: Neon Ghat";
    b.saHz = 261.63f;
    b.bpm = 104;
    b.lead = Lead::Harmonium;
    // Raag Kafi: the flattened third and seventh of a late-night song.
    b.melody = {"Pa:1 ni:0.5 Dha:0.5 Pa:1 Ma:1 ga:1 Re:1 Sa:2",
                "Re:0.5 ga:0.5 Ma:1 Pa:1 Dha:0.5 ni:0.5 Sa':2 ni:1 Pa:1",
                "Sa':1 ni:1 Dha:1 Pa:1 Ma:0.5 Pa:0.5 ga:1 Re:2", "ga:1 Re:1 Sa:1 .ni:1 Sa:4"};
    b.bass = {"Sa:2 Sa:2 Pa:2 Pa:2", "ni:2 ni:2 Ma:2 Ma:2", "ga:2 ga:2 Pa:2 Pa:2", "Re:2 Pa:2 Sa:4"};
    b.leadGain = 0.4f;
    b.cycles = 52;
    songs.push_back(compose(b));

    Piece c = a;
    c.name = "VantX: Monsoon Disco";
    c.saHz = 329.63f;
    c.bpm = 124;
    // Raag Yaman: the raised fourth that makes a love song shine.
    c.melody = {"Ni:0.5 Re:0.5 Ga:1 ma:1 Pa:1 ma:0.5 Ga:0.5 Re:1 Sa:2",
                "Ga:1 ma:0.5 Dha:0.5 Ni:1 Sa':1 Ni:0.5 Dha:0.5 Pa:1 -:2",
                "Pa:0.5 ma:0.5 Ga:1 ma:0.5 Ga:0.5 Re:1 Ga:1 Re:0.5 Sa:0.5 .Ni:2",
                ".Ni:1 Re:1 Ga:2 Re:1 Sa:3"};
    c.bass = {"Sa:4 Pa:4", "Ga:4 Dha:4", "Re:4 Pa:4", "Sa:8"};
    c.cycles = 60;
    songs.push_back(compose(c));
    return songs;
}

std::vector<engine::AudioClip> deshSongs() {
    std::vector<engine::AudioClip> songs;
    Piece a;
    a.name = "DeshFM: Bhatiali Evening";
    a.saHz = 293.66f;
    a.bpm = 100;
    a.beatsPerCycle = 6;
    a.drumStepsPerBeat = 2;
    a.lead = Lead::Flute;
    // Raag Desh: up by Re Ma Pa Ni, down through the flattened seventh, as the boatmen sing it.
    a.melody = {"Re:1 Ma:1 Pa:1 Ni:1.5 Sa':0.5 -:1", "Sa':1 ni:1 Dha:1 Pa:2 -:1", "Ma:1 Ga:1 Re:1 Ga:1 Sa:2",
                "Re:0.5 Ma:0.5 Pa:1 Ma:1 Ga:1 Re:1 Sa:1"};
    // The two strings of the dotara under it.
    a.bass = {"Sa:1 Sa:0.5 Pa:0.5 Sa:1 Pa:1 Sa:1 Pa:1"};
    a.drum = kDadra;
    a.drumFill = kDadraFill;
    a.cycles = 36;
    a.introCycles = 2;
    a.leadGain = 0.45f;
    a.bassGain = 0.22f;
    songs.push_back(compose(a));

    Piece b = a;
    b.name = "DeshFM: Boatman's Song";
    b.saHz = 261.63f;
    b.bpm = 92;
    // Raag Bhairavi: every note but Sa, Ma and Pa flattened, the colour of dawn on the river.
    b.melody = {"Sa:1 re:1 ga:1 Ma:2 ga:1", "Pa:1 dha:1 Pa:1 Ma:1 ga:2", "Ma:1 ga:1 re:1 Sa:1 .ni:1 Sa:1",
                "re:1 ga:0.5 re:0.5 Sa:4"};
    b.cycles = 34;
    songs.push_back(compose(b));

    Piece c = a;
    c.name = "DeshFM: Harvest Dance";
    c.saHz = 329.63f;
    c.bpm = 132;
    c.lead = Lead::Sitar;
    c.melody = {"Sa:0.5 Re:0.5 Ga:1 Pa:1 Ga:0.5 Re:0.5 Sa:2", "Ga:0.5 Pa:0.5 Dha:1 Sa':1 Dha:0.5 Pa:0.5 Ga:2",
                "Pa:1 Dha:1 Pa:0.5 Ga:0.5 Re:1 Ga:2", "Re:1 Ga:0.5 Re:0.5 Sa:1 .Dha:1 Sa:2"};
    c.cycles = 44;
    songs.push_back(compose(c));
    return songs;
}

}  // namespace content::tunes
