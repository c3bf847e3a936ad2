/*
 * Synthesises the clips in memory from sines, plucks, bells and noise: layers are mixed at offsets
 * in seconds, shaped, then turned into a named clip. Nothing is kept here between calls, so each
 * call renders again.
 */
#include "content/screens/phone/phone_sounds.hpp"

#include <string>

#include "engine/audio/music.hpp"
#include "engine/audio/synth.hpp"

namespace content::sounds {

namespace synth = engine::synth;

namespace {
/// Two sines together, at a level a phone's earpiece would give.
synth::Signal dual(float a, float b, float seconds, float level) {
    // Levels add up: at 0.18 each, the pair can peak at 0.36.
    synth::Signal out = synth::tone({synth::Wave::Sine, a, 0, seconds, level});
    synth::mixInto(out, synth::tone({synth::Wave::Sine, b, 0, seconds, level}));
    // Shaped after mixing, so both sines rise and fade together; an abrupt edge would click.
    synth::applyEnvelope(out, {0.01f, 0.05f, 0.9f, 0.03f});
    return out;
}
}  // namespace

std::vector<engine::AudioClip> keypadTones() {
    std::vector<engine::AudioClip> out;
    // Pushed in digit order, so a clip's index equals its digit.
    for (char k = '0'; k <= '9'; ++k) {
        synth::Signal s = synth::keypadTone(k, 0.14f);
        synth::gain(s, 0.5f);
        out.push_back(synth::toClip(std::string("Key ") + k, s));
    }
    return out;
}

engine::AudioClip ringing() {
    // The line's double ring: 0.4 s on, 0.2 s off, 0.4 s on, then a pause.
    synth::Signal out(2.2f);
    // The second burst ends at 1.0 s, so 1.2 s of the 2.2 s buffer stays as the pause, which
    // spaces the rings if the clip is looped.
    for (float at : {0.0f, 0.6f}) synth::mixInto(out, dual(400, 450, 0.4f, 0.18f), at);
    return synth::toClip("Phone Ringing", synth::reverb(out, 0.2f, 0.6f, 0.1f));
}

engine::AudioClip cheatChime() {
    synth::Signal out;
    const char* notes[] = {"E5", "G#5", "B5", "E6"};
    // Notes start at 0, 0.09, 0.18 and 0.27 s, and each 1.2 s bell overlaps the next into a chord.
    for (int i = 0; i < 4; ++i)
        synth::mixInto(out, synth::bell(synth::noteHz(notes[i]), 1.2f), i * 0.09f, 0.35f);
    return synth::toClip("Phone Cheat Chime", synth::reverb(out, 0.4f, 0.4f, 0.2f));
}

engine::AudioClip noAnswer() {
    synth::Signal out;
    // Pips start at 0, 0.45 and 0.9 s, with 0.23 s between them.
    for (int i = 0; i < 3; ++i) synth::mixInto(out, dual(480, 620, 0.22f, 0.16f), i * 0.45f);
    return synth::toClip("Phone No Answer", out);
}

engine::AudioClip tap() {
    synth::Signal s = synth::pluck(synth::noteHz("A5"), 0.08f, 0.3f, 3);
    synth::mixInto(s, synth::bandPass(synth::noise(0.02f, 9, 0.4f), 2400, 2), 0);
    synth::applyDecay(s, 0.02f);
    synth::gain(s, 0.6f);
    return synth::toClip("Button Tap", s);
}

engine::AudioClip popUp() {
    synth::Signal s = synth::bell(synth::noteHz("A5"), 0.6f);
    synth::mixInto(s, synth::bell(synth::noteHz("E6"), 0.6f), 0.08f);
    synth::gain(s, 0.35f);
    return synth::toClip("Pop Up", synth::reverb(s, 0.3f, 0.5f, 0.15f));
}

}  // namespace content::sounds
